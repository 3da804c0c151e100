#pragma once
// The check that no window action writes several records outside the one all-or-nothing change.
// The record file layer counts the write steps each click takes outside a change, and the
// change tells it each commit (platform/record_write_watch.h, reset by the window's click
// dispatch). A click whose steps and changes together were more than one wrote several records
// a kill can part: one after another, one beside a change, or in two changes; a kill between
// them leaves some old and some new. A sweep that uses every control of every window reads the
// list after its uses: a new writer of several records fails it even before it has a row in
// the kill sweep (tests/app/several_record_writers_kill_sweep_test.cpp).
#include <set>
#include <string>
#include <vector>

#include "platform/record_write_watch.h"

namespace tinctor::testing {

// Actions ("window.control(index)") that still write several records a kill can part: they are
// printed as open and do not fail the sweeps. Each is a writer not yet put through one change,
// with what it writes.
// An entry "window.Array(*)" stands for every control of that array.
inline const std::set<std::string>& notYetAtomicActions() {
    static const std::set<std::string> open = {
    };
    return open;
}

inline bool notYetAtomic(const std::string& action) {
    if (notYetAtomicActions().count(action)) return true;
    const auto paren = action.find('(');
    return paren != std::string::npos && notYetAtomicActions().count(action.substr(0, paren) + "(*)");
}

// Starts the count afresh: nothing noted before this counts.
inline void forgetSeveralRecordActions() { platform::recordWriteWatch().severalStepActions.clear(); }

// The actions since the last forget whose writes outside a change and changes were more than
// one, each with that count; those on notYetAtomicActions() go to `open`.
inline std::vector<std::string> severalRecordActions(std::vector<std::string>* open = nullptr) {
    std::vector<std::string> out;
    for (const std::string& noted : platform::recordWriteWatch().severalStepActions) {
        const std::string action = noted.substr(0, noted.rfind(' '));
        if (notYetAtomic(action)) {
            if (open) open->push_back(noted);
        } else {
            out.push_back(noted);
        }
    }
    return out;
}

}  // namespace tinctor::testing
