#pragma once
// What the record file layer tells about its writes. Every write step of a RecordFile (a run of
// records in one positioned write, a pre-size, a cut, a removal) is seen here before it is
// carried out: a kill test stops its process at a chosen step, and the steps one user action
// takes are counted. The all-or-nothing folder change writes past this layer and tells it only
// that it commits (noteChangeCommit). An action is a writer of several records that a kill can
// leave half done when its steps outside a change and its changes together are more than one:
// two records written one after another, a record written beside a change, or two changes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tinctor::platform {

struct RecordWriteWatch {
    // Called before each write step; false makes the step fail as a full or failing disk would
    // (nothing written, the write reported failed). Null: every step is carried out.
    std::function<bool()> beforeStep;
    // The write steps outside a change, and the changes committed, since the current user
    // action began (see UserAction).
    int32_t stepsThisAction = 0;
    int32_t changesThisAction = 0;
    // The actions whose steps outside a change and changes were more than one, with their sum
    // ("window.control(index) 3").
    std::vector<std::string> severalStepActions;
    void reset() {
        beforeStep = nullptr;
        stepsThisAction = 0;
        changesThisAction = 0;
        severalStepActions.clear();
        actionDepth = 0;
    }
    int actionDepth = 0;  // actions within an action count as the outermost one
};
RecordWriteWatch& recordWriteWatch();

// The record file layer's note of one write step about to be carried out; false: the step
// fails (see beforeStep). Blanks: a file that holds no record pre-sized with blank ones, or
// removed, which reads as before: a step for the kill tests, not counted for the action.
enum class RecordStep { Records, Blanks };
bool noteRecordWriteStep(RecordStep step = RecordStep::Records);

// The all-or-nothing folder change's note that it is about to commit a change that writes
// something: one change counts as one write of the action, however many records it holds.
void noteChangeCommit();

// One user action (a click as the window's dispatch runs it): the counts start at 0, and an
// action whose write steps outside a change and changes were more than one is noted under
// `name` at its end.
class UserAction {
public:
    explicit UserAction(std::string name);
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    std::string name_;
};

}  // namespace tinctor::platform
