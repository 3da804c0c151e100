// The unfiled-work sweep's judgement of an editing control: an edit leaves every item that was
// not filed either as it was or at a value the files do not hold; a use that puts an unfiled
// item back to what the files hold, or takes it away, lost it.
#include <gtest/gtest.h>

#include "tests/support/unfiled_work_sweep.h"

namespace tinctor::testing {
namespace {

ui::WorkImage image(std::initializer_list<std::pair<const char*, const char*>> items) {
    ui::WorkImage out;
    for (const auto& [name, value] : items) out.add(name, value);
    return out;
}

struct EditCase {
    const char* what;
    ui::WorkImage workAfter, filedAfter;
    bool edit;
};

TEST(SweepEditJudgement, OnlyAChangeThatKeepsEveryUnfiledValueIsAnEdit) {
    // Before the use: factor at 500 nm typed 1.25 (the file holds 1.00), 510 nm as filed.
    const ui::WorkImage before = image({{"factor 500", "1.25"}, {"factor 510", "1.00"}});
    const ui::WorkImage filed = image({{"factor 500", "1.00"}, {"factor 510", "1.00"}});
    const std::vector<EditCase> cases = {
        {"a step of the typed value", image({{"factor 500", "1.26"}, {"factor 510", "1.00"}}), filed, true},
        {"a filed value edited beside the typed one", image({{"factor 500", "1.25"}, {"factor 510", "0.90"}}), filed,
         true},
        {"the typed value back to the file's", image({{"factor 500", "1.00"}, {"factor 510", "1.00"}}), filed, false},
        {"the typed value gone", image({{"factor 510", "1.00"}}), filed, false},
        {"another set shown over it", image({{"set 2 factor 500", "0.80"}}), image({{"set 2 factor 500", "0.70"}}),
         false},
        {"nothing left unfiled", image({{"factor 500", "1.25"}, {"factor 510", "1.00"}}),
         image({{"factor 500", "1.25"}, {"factor 510", "1.00"}}), false},
        {"no record of the files", image({{"factor 500", "1.26"}}), ui::WorkImage{}, false},
    };
    for (const EditCase& c : cases)
        EXPECT_EQ(detail::notAnEditFor(before, filed, c.workAfter, c.filedAfter).empty(), c.edit) << c.what;
}

}  // namespace
}  // namespace tinctor::testing
