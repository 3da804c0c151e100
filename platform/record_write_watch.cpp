/*
 * Keeps one shared tally of record write steps and committed changes, cleared when the outermost
 * user action begins and judged when it ends.
 */
#include "platform/record_write_watch.h"

#include <utility>

namespace tinctor::platform {

RecordWriteWatch& recordWriteWatch() {
    static RecordWriteWatch watch;
    return watch;
}

bool noteRecordWriteStep(RecordStep step) {
    RecordWriteWatch& watch = recordWriteWatch();
    if (step == RecordStep::Records) ++watch.stepsThisAction;
    // The step is already counted here, so one that beforeStep refuses still adds to the action's
    // total.
    return !watch.beforeStep || watch.beforeStep();
}

void noteChangeCommit() { ++recordWriteWatch().changesThisAction; }

UserAction::UserAction(std::string name) : name_(std::move(name)) {
    RecordWriteWatch& watch = recordWriteWatch();
    if (watch.actionDepth++ == 0) watch.stepsThisAction = watch.changesThisAction = 0;
}

UserAction::~UserAction() {
    RecordWriteWatch& watch = recordWriteWatch();
    // An inner action ends without judging; its writes stay in the outermost action's sum.
    if (--watch.actionDepth > 0) return;
    const int32_t writes = watch.stepsThisAction + watch.changesThisAction;
    if (writes > 1) watch.severalStepActions.push_back(name_ + " " + std::to_string(writes));
}

}  // namespace tinctor::platform
