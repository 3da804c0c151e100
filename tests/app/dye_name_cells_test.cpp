// Every cell that shows a dye's name shows each demo dye's name whole, in every language: the
// real windows are opened, each demo name is put into each name cell as the window puts it,
// and the text must fit the cell at the font the cell shows it in.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "conversion/recipe_workbench.h"
#include "conversion/recipe_workbench_layout.h"
#include "correction/correction_window.h"
#include "correction/correction_window_layout.h"
#include "huecircle/description_window.h"
#include "huecircle/description_window_layout.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/qt_app.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tinctor::app {
namespace {

struct NameCells {
    const char* window;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<std::span<const ui::CaptionEntry>()> captions;
    const char* array;
    int first, last;
};

template <typename Window>
std::unique_ptr<ui::Form> opened() {
    return std::make_unique<Window>();
}

std::vector<NameCells> nameCells() {
    const auto main = [] { return std::span<const ui::CaptionEntry>(mainwindow::mainWindowCaptions()); };
    const auto correction = [] { return std::span<const ui::CaptionEntry>(correction::correctionWindowCaptions()); };
    const auto workbench = [] { return std::span<const ui::CaptionEntry>(conversion::recipeWorkbenchCaptions()); };
    const auto description = [] { return std::span<const ui::CaptionEntry>(huecircle::descriptionWindowCaptions()); };
    using mainwindow::MPPPM;
    using correction::KSSKSS;
    using conversion::SWAP9;
    using huecircle::DCH3131;
    return {
        {"main window's recipe grid", opened<MPPPM>, main, "Text1", 7, 15},
        {"correction window's slots", opened<KSSKSS>, correction, "Text1", 0, 8},
        {"workbench column A", opened<SWAP9>, workbench, "Text1", 0, 8},
        {"workbench column B", opened<SWAP9>, workbench, "Text1", 18, 26},
        {"workbench substitute list", opened<SWAP9>, workbench, "Label15", 0, 47},
        {"description rows", opened<DCH3131>, description, "Text1", 0, 8},
        {"description bracketing codes", opened<DCH3131>, description, "Label4", 0, 8},
        {"description demonstration codes", opened<DCH3131>, description, "Label17", 26, 30},
    };
}

// Why the cell does not show its text whole; empty when it does.
std::string cutText(QWidget* cell) {
    const QString text = ui::caption(cell);
    QFontMetrics fm(cell->font());
    if (auto* box = qobject_cast<QLineEdit*>(cell)) {
        const int needed = fm.horizontalAdvance(text), room = ui::entryRoom(*box);
        return needed <= room ? std::string() : "needs " + std::to_string(needed) + " px, has " + std::to_string(room);
    }
    if (ui::captionFits(cell)) return {};
    return "does not fit at " + std::to_string(cell->font().pointSizeF()) + " pt in " +
           std::to_string(cell->contentsRect().width()) + "x" + std::to_string(cell->contentsRect().height());
}

TEST(DyeNameCells, EveryDemoDyeNameShowsWholeInEveryNameCellInEveryLanguage) {
    testing::qtApp();
    testing::TempRoot root;
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    tools::DemoMaterial demo;
    ASSERT_TRUE(testing::startOnDemoMaterial(demo));
    ASSERT_FALSE(demo.dyes.empty());
    std::string longest;
    for (const tools::DemoDye& dye : demo.dyes)
        if (dye.name.size() > longest.size()) longest = dye.name;
    for (const NameCells& cells : nameCells()) {
        const std::unique_ptr<ui::Form> window = cells.open();
        ui::Form& form = *window;
        for (int language : {1, 2, 3}) {
            ui::chooseLanguage(static_cast<int16_t>(language));
            ui::loadCaptions(form, cells.captions());
            for (int i = cells.first; i <= cells.last; ++i) {
                QWidget* cell = form.control(cells.array, i);
                ASSERT_NE(cell, nullptr) << cells.window << " " << cells.array << "(" << i << ")";
                for (const tools::DemoDye& dye : demo.dyes) {
                    ui::setCaption(cell, QString::fromStdString(dye.name));
                    EXPECT_EQ(cutText(cell), "") << cells.window << " " << cells.array << "(" << i << ") \""
                                                 << dye.name << "\", language " << language;
                }
                ui::setCaption(cell, QString::fromStdString(longest));
            }
            // The window with the longest name in its name cells, for a look at it.
            if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR"))
                form.grab().save(QString("%1/dye_name_cells_%2_%3_%4.png")
                                     .arg(out, form.formName().c_str(), cells.array)
                                     .arg(language));
        }
    }
}

}  // namespace
}  // namespace tinctor::app
