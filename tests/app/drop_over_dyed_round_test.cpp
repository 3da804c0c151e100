// A drop over a moved grid starts a window again from the job as it stands: what was dyed is
// the dyed recipe of the recalled round on screen, never a prediction. Walked through the real
// program over the README's first match, dyed (row 1's amount typed over, so that what was dyed
// is no prediction), saved and recalled with its round: a window is
// opened and moved by hand, another window's confirm moves the main window's grid under it, its
// own confirm is refused, and its drop is clicked. Each window that has such a drop is a row of
// the table: after the drop its dyed (used) column reads the round's dyed amounts exactly as the
// grid shows them, read before anything moved the grid.
#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include "conversion/recipe_workbench.h"
#include "correction/correction_window.h"
#include "huecircle/description_window.h"
#include "tests/app/grid_moved_fixture.h"
#include "tests/support/titled_shot.h"

namespace tinctor::app::readme {
namespace drop_over_dyed_round {

class DropOverDyedRound : public GridMovedWalk {
public:
    using GridMovedWalk::gridCells;
    using GridMovedWalk::openCorrection;
    using GridMovedWalk::type;
    // The README's first match dyed with row 1's amount typed over (1.3, not the prediction), saved
    // and loaded again from its row with its round.
    void typedDyedRoundReloaded() {
        firstMatch(true);
        type(&main->Text1[16], "1.3");
        settleMain();
        testing::click(&main->Command1[GridMainSave]);
        press(jobRow("BR-001"));
        testing::click(&main->Label18[0]);
        settleMain();
        ASSERT_NE(textOf(main->Label20[3]), "-") << "the round's dyed sample on display";
        ASSERT_EQ(textOf(main->Text1[16]), "1.3") << "the round dyed 1.3 in row 1";
    }
    // The round's dyed amounts as the recalled grid shows them (rows with a dye).
    std::vector<std::string> dyedAmounts() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r)
            if (!textOf(main->Text1[6 + r]).empty()) out.push_back(textOf(main->Text1[15 + r]));
        return out;
    }
    conversion::SWAP9* openWorkbench() {
        return dynamic_cast<conversion::SWAP9*>(clickOpens(&main->Command1[GridConvertButton]));
    }
    huecircle::DCH3131* openDescription() {
        return dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
    }
    // The correction window's confirm, taken over the grid it was opened on: the grid moves.
    void correctionConfirms() {
        correction::KSSKSS* k = openCorrection();
        ASSERT_TRUE(k);
        testing::click(&k->Command1[1]);  // "+" on row 1
        testing::click(&k->Command1[23]);
        settleMain();
        ASSERT_FALSE(k->isVisible()) << "the correction window's confirm went over";
    }
    // The description window's confirm, over the grid it was opened on: the grid moves.
    void descriptionConfirms() {
        huecircle::DCH3131* d = openDescription();
        ASSERT_TRUE(d);
        testing::click(&d->Command1[1]);  // "+" on row 1
        testing::click(&d->Command1[24]);
        settleMain();
        ASSERT_FALSE(d->isVisible()) << "the description window's OK went over";
    }
};

struct DropRow {
    const char* window;
    // Opens the window and moves its work by hand.
    std::function<ui::Form*(DropOverDyedRound&)> open;
    int confirmButton, dropButton;  // Command1 indexes (-1: the button captioned "Cls")
    std::function<void(DropOverDyedRound&)> anotherConfirm;
    // The window's recipe amount of row r as it shows it, and the grid cell it starts from.
    std::function<double(ui::Form&, int)> shown;
    std::function<std::string(const DropOverDyedRound&, int)> fromGrid;
};

std::string dyedCell(const DropOverDyedRound& t, int r) { return t.gridCells()[size_t(4 * (r - 1) + 1)]; }
std::string correctedCell(const DropOverDyedRound& t, int r) { return t.gridCells()[size_t(4 * (r - 1) + 3)]; }

const std::vector<DropRow>& dropRows() {
    static const std::vector<DropRow> rows = {
        {"description",
         [](DropOverDyedRound& t) -> ui::Form* {
             huecircle::DCH3131* d = t.openDescription();
             if (d) testing::click(&d->Command1[1]);  // "+" on row 1
             return d;
         },
         24, 23, [](DropOverDyedRound& t) { t.correctionConfirms(); },
         [](ui::Form& f, int r) { return numberOf(dynamic_cast<huecircle::DCH3131&>(f).Text1[r + 8]); }, dyedCell},
        {"correction",
         [](DropOverDyedRound& t) -> ui::Form* {
             correction::KSSKSS* k = t.openCorrection();
             if (k) testing::click(&k->Command1[1]);
             return k;
         },
         23, 22, [](DropOverDyedRound& t) { t.descriptionConfirms(); },
         [](ui::Form& f, int r) { return numberOf(dynamic_cast<correction::KSSKSS&>(f).Text1[r + 8]); }, dyedCell},
        // The workbench converts the recipe the grid hands it: the corrected one, where there is one.
        {"workbench",
         [](DropOverDyedRound& t) -> ui::Form* {
             conversion::SWAP9* b = t.openWorkbench();
             if (b) {
                 DropOverDyedRound::type(&b->Text1[20], "Navy R");  // column B's third dye another
                 testing::click(&b->Command1[6]);  // Calculate
             }
             return b;
         },
         1, -1, [](DropOverDyedRound& t) { t.descriptionConfirms(); },
         [](ui::Form& f, int r) { return numberOf(dynamic_cast<conversion::SWAP9&>(f).Text1[r + 8]); },
         correctedCell},
    };
    return rows;
}

class DropOverDyedRoundRow : public DropOverDyedRound, public ::testing::WithParamInterface<size_t> {};

TEST_P(DropOverDyedRoundRow, TheDropOverAMovedGridStartsFromTheGridsRecipeNeverAPrediction) {
    const DropRow& row = dropRows()[GetParam()];
    ASSERT_NO_FATAL_FAILURE(typedDyedRoundReloaded());
    const std::vector<std::string> dyed = dyedAmounts();
    ASSERT_FALSE(dyed.empty());
    ui::Form* form = row.open(*this);
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->holdsUnfiledWork()) << "the window was moved by hand";
    ASSERT_NO_FATAL_FAILURE(row.anotherConfirm(*this));
    ASSERT_EQ(dyedAmounts(), dyed) << "another window's confirm keeps what was dyed in the grid";

    form->activateWindow();
    QApplication::processEvents();
    QWidget* confirm = form->control("Command1", row.confirmButton);
    testing::click(confirm);
    settleMain();
    ASSERT_TRUE(form->isVisible()) << "the confirm over the moved grid was refused";
    EXPECT_TRUE(magenta(confirm));
    QWidget* drop = row.dropButton >= 0 ? form->control("Command1", row.dropButton) : captioned(form, "Cls");
    ASSERT_TRUE(drop);
    testing::click(drop);
    QApplication::processEvents();
    EXPECT_FALSE(titleNamesMovedGrid(form)) << form->windowTitle().toStdString();
    for (int r = 1; r <= int(dyed.size()); ++r) {
        const std::string cell = row.fromGrid(*this, r);
        ASSERT_FALSE(cell.empty()) << "row " << r;
        EXPECT_NEAR(row.shown(*form, r), std::atof(cell.c_str()), 5e-6) << "row " << r << ": the grid reads " << cell;
    }
    // The window started again, as the colourist sees it in each language.
    for (int16_t language = 1; language <= 3; ++language) {
        QApplication::processEvents();
        testing::keepTitledShot(*form, std::string(row.window) + "_after_drop_over_dyed_round", language);
        nextLanguage();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, DropOverDyedRoundRow, ::testing::Range<size_t>(0, 3),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(dropRows()[info.param].window);
                         });

}  // namespace drop_over_dyed_round
}  // namespace tinctor::app::readme
