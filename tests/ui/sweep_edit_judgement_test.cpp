// The unfiled-work sweep's judgement of an editing control: an edit leaves every item that was
// not filed either as it was or at a value the files do not hold; a use that puts an unfiled
// item back to what the files hold, or takes it away, lost it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <set>

#include "tests/support/qt_app.h"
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

// A toggle's use that took an unfiled item away is an edit only where the same use once more
// gives the work back exactly: a row's tick clicked again unticks it and a third click ticks it
// again; an untick that also drops the other tick cannot be given back by a click.
class SweepToggleJudgement : public ::testing::Test, public QtAppFirst {};

TEST_F(SweepToggleJudgement, AToggleIsAnEditOnlyWhereUsedAgainItGivesTheWorkBack) {
    struct ToggleCase {
        const char* what;
        bool untickDropsTheOthers;
        bool edit;
    };
    for (const ToggleCase& t : {ToggleCase{"an untick of the row's tick", false, true},
                                ToggleCase{"an untick that drops every tick", true, false}}) {
        std::set<int> ticks{1, 2};
        QPushButton row;
        row.show();
        QObject::connect(&row, &QPushButton::clicked, [&ticks, &t] {
            if (!ticks.count(1)) ticks.insert(1);
            else if (t.untickDropsTheOthers) ticks.clear();
            else ticks.erase(1);
        });
        UnfiledWorkCase c;
        c.work = [&ticks] {
            ui::WorkImage out;
            for (int k : ticks) out.add("tick " + std::to_string(k), k);
            return out;
        };
        const detail::Evidence before = detail::evidence(c);
        detail::use(&row);
        ASSERT_EQ(ticks.count(1), 0u) << t.what;
        EXPECT_EQ(detail::undoneByUseAgain(c, &row, before).empty(), t.edit) << t.what;
    }
}

}  // namespace
}  // namespace tinctor::testing
