// Each refusal of the recipe workbench provoked through the window's own controls shows its
// reason on the window's title bar, in each of the three languages as the shipped caption files
// give it (never the English text under Chinese).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colour/caption_table.h"
#include "conversion/refusal_reasons.h"
#include "tests/conversion/workbench_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/reason_on_screen.h"
#include "tests/support/titled_shot.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::conversion::test {
namespace {

class WorkbenchRefusalReasons : public HandedWorkbench {};

// A refusal as a row: what the colourist does on the workbench opened over one dye, the control
// that shows the refusal and the reason (with its detail) the title bar shows for it.
struct RefusalRow {
    const char* what;
    std::function<void()> provoke;
    const char* array;
    int index;
    int reason;
    std::string detail;
};

TEST_F(WorkbenchRefusalReasons, EveryRefusalShowsItsReasonInTheLanguageInUse) {
    if (IsSkipped()) return;
    const auto type = [this](int index, const char* text) {
        return [this, index, text] { typeInto(index, text); };
    };
    const RefusalRow rows[] = {
        {"an amount of -3 in column A", type(9, "-3"), "Text1", 9, reason::OutsideBoxRange, "0 - 999.99999"},
        {"a hue direction of 361", type(29, "361"), "Text1", 29, reason::OutsideBoxRange, "0 - 360"},
        {"column B's amount of column A's dye", type(31, "2.5"), "Text1", 31, reason::AmountIsTheSolves, ""},
        {"a column B code that names no dye", type(19, "Nope 9"), "Text1", 19, reason::CodeNamesNoDye, ""},
        {"an amount in a row without a dye", type(13, "0.5"), "Text1", 13, reason::AmountWithoutDye, ""},
        {"a substitute clicked with no row chosen",
         [this] { testing::click(&workbench->Label15[0]); }, "Label15", 0,
         reason::NoRowForSubstitute, ""},
    };
    for (const RefusalRow& row : rows)
        for (int16_t language = 1; language <= 3; ++language) {
            SCOPED_TRACE(std::string(row.what) + ", " + testing::languageTag(language));
            ui::chooseLanguage(language);
            SWAP9& w = openWith({{"Alpha", 1.0f}});
            row.provoke();
            ui::recheckRefusals();
            EXPECT_TRUE(ui::showsRefusalLook(*w.control(row.array, row.index))) << "the control used shows the refusal";
            EXPECT_EQ(testing::reasonFault(w, language, row.reason, row.detail), "");
            if (row.index == 9) testing::keepTitledShot(w, "recipe_workbench_amount_refused", language);
        }
}

}  // namespace
}  // namespace tinctor::conversion::test
