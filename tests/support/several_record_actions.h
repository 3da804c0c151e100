#pragma once
// The check that no window action writes several records outside the all-or-nothing change.
// The record file layer counts the write steps each click takes (platform/record_write_watch.h,
// reset by the window's click dispatch); the change writes past that layer, so a click that
// took more than one step there wrote several records one after another, and a kill between
// them leaves some old and some new. A sweep that uses every control of every window reads the
// list after its uses: a new writer of several records fails it even before it has a row in
// the kill sweep (tests/app/several_record_writers_kill_sweep_test.cpp).
#include <set>
#include <string>
#include <vector>

#include "platform/record_write_watch.h"

namespace tinctor::testing {

// Actions ("window.control(index)") that still write several records one by one: they are
// printed as open and do not fail the sweeps. Each is a writer not yet put through the change;
// the lead decides when this list must be empty.
inline const std::set<std::string>& notYetAtomicActions() {
    static const std::set<std::string> open = {
        // The colour library's search: its result list (c:\swpsNN.dat) cut to nothing, then
        // written whole in one write; a kill between leaves an empty list. Every control that
        // runs the search again does the same.
        "CCSAAA.Command1(3)", "CCSAAA.Label1(6)", "CCSAAA.Label1(7)", "CCSAAA.Label1(8)", "CCSAAA.Label1(9)",
        "CCSAAA.Label1(10)", "CCSAAA.Label1(11)", "CCSAAA.Label1(16)",
        // A measurement asked for: the exchange file's request records (c:\rrr41.rrr) written
        // one at a time, in every window that measures.
        "print48.Command1(2)", "YRB31.Command1(2)", "zqma1.Command1(2)",
        // The quality-control window opened from the correction window: its scratch list
        // (qc0000.r41) written whole twice, then its first record, then a settings record.
        "KSSKSS.Command1(28)",
        // The dye editor's 清除: the 24 working levels cleared one record at a time.
        "zqma1.Command1(6)",
    };
    return open;
}

// Starts the count afresh: nothing noted before this counts.
inline void forgetSeveralRecordActions() { platform::recordWriteWatch().severalStepActions.clear(); }

// The actions since the last forget that wrote more than one record outside a change, each
// with its count of write steps; those on notYetAtomicActions() go to `open`.
inline std::vector<std::string> severalRecordActions(std::vector<std::string>* open = nullptr) {
    std::vector<std::string> out;
    for (const std::string& noted : platform::recordWriteWatch().severalStepActions) {
        const std::string action = noted.substr(0, noted.rfind(' '));
        if (notYetAtomicActions().count(action)) {
            if (open) open->push_back(noted);
        } else {
            out.push_back(noted);
        }
    }
    return out;
}

}  // namespace tinctor::testing
