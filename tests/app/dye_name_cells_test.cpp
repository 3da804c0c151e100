// Every cell that shows a dye's name (or a dye or standard code a colourist reads) shows each
// demo dye's name whole, in every language: the real windows are opened, each demo name is put
// into each name cell as the window puts it (a label's caption, an entry box's text), and the
// text must fit the cell at the font the cell shows it in. The longest text the cell's record
// field holds must be readable whole on the same screen: in the cell, or in its tool tip where
// the cell is narrower. The result pictures of the matching run and of the automatic search
// print every demo name whole, clear of the amounts.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <cstdlib>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "conversion/recipe_workbench.h"
#include "conversion/recipe_workbench_layout.h"
#include "correction/correction_window.h"
#include "correction/correction_window_layout.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "dyedata/dye_editor.h"
#include "dyedata/dye_selection.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "huecircle/description_window_layout.h"
#include "huecircle/dye_data_editor.h"
#include "huecircle/dye_data_editor_layout.h"
#include "library/recipe_sheet_layout.h"
#include "library/recipe_sheet_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "qc/qc_window.h"
#include "qc/qc_window_layout.h"
#include "search/auto_search.h"
#include "search/code_sets.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "tests/search/matching_run_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/qt_app.h"
#include "tests/support/window_modules.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/draw_record.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tinctor::app {
namespace {

// The widest text of each record field a name cell shows (characters).
constexpr int DyeNameChars = 40;       // a dye header's name
constexpr int CodeSetChars = 18;       // a code-set field's name part
constexpr int RecordCodeChars = 20;    // a job's or a hue-circle dye's code
constexpr int QcNameChars = 30;        // a QC standard's name

struct NameCells {
    const char* window;
    std::function<std::unique_ptr<ui::Form>()> open;
    std::function<std::span<const ui::CaptionEntry>()> captions;
    const char* array;
    int first, last, step;
    int longest;  // characters of the longest text the cell's field holds
};

template <typename Window>
std::unique_ptr<ui::Form> opened() {
    return std::make_unique<Window>();
}

template <auto Captions>
std::span<const ui::CaptionEntry> captionsOf() {
    return std::span<const ui::CaptionEntry>(Captions());
}

std::vector<NameCells> nameCells() {
    const auto main = captionsOf<mainwindow::mainWindowCaptions>;
    const auto kss = captionsOf<correction::correctionWindowCaptions>;
    const auto records = captionsOf<correction::recordTableCaptions>;
    const auto workbench = captionsOf<conversion::recipeWorkbenchCaptions>;
    const auto description = captionsOf<huecircle::descriptionWindowCaptions>;
    const auto dchdat = captionsOf<huecircle::dyeDataEditorCaptions>;
    const auto dyeTable = captionsOf<search::dyeTableCaptions>;
    const auto codeSets = captionsOf<search::codeSetCaptions>;
    const auto miList = captionsOf<search::miListCaptions>;
    const auto selection = captionsOf<dyedata::dyeSelectionCaptions>;
    const auto editor = captionsOf<dyedata::dyeEditorCaptions>;
    const auto sheet = captionsOf<library::recipeSheetCaptions>;
    const auto qcWindow = captionsOf<qc::qcWindowCaptions>;
    return {
        {"main window's recipe grid", opened<mainwindow::MPPPM>, main, "Text1", 7, 15, 1, DyeNameChars},
        {"correction window's slots", opened<correction::KSSKSS>, kss, "Text1", 0, 8, 1, DyeNameChars},
        {"record table's recipe codes", opened<correction::CIERRR>, records, "Text1", correction::CodeBox0 + 1, correction::CodeBox0 + 9, 1,
         RecordCodeChars},
        {"record table's list", opened<correction::CIERRR>, records, "Label4", 0, 39, 1, DyeNameChars},
        {"workbench column A", opened<conversion::SWAP9>, workbench, "Text1", 0, 8, 1, DyeNameChars},
        {"workbench column B", opened<conversion::SWAP9>, workbench, "Text1", 18, 26, 1, DyeNameChars},
        {"workbench substitute list", opened<conversion::SWAP9>, workbench, "Label15", 0, 47, 1, DyeNameChars},
        {"description rows", opened<huecircle::DCH3131>, description, "Text1", 0, 8, 1, DyeNameChars},
        {"description bracketing codes", opened<huecircle::DCH3131>, description, "Label4", 0, 8, 1, DyeNameChars},
        {"description demonstration codes", opened<huecircle::DCH3131>, description, "Label17", 26, 30, 1, DyeNameChars},
        {"hue-circle dye data codes", opened<huecircle::DCHDAT>, dchdat, "Text1", 1, 116, 5, RecordCodeChars},
        {"hue-circle dye data slots", opened<huecircle::DCHDAT>, dchdat, "Label1", 16, 18, 1, RecordCodeChars},
        {"hue-circle dye sets, first", opened<huecircle::DCHDAT>, dchdat, "Label6", 0, 39, 1, RecordCodeChars},
        {"hue-circle dye sets, second", opened<huecircle::DCHDAT>, dchdat, "Label7", 0, 39, 1, RecordCodeChars},
        {"hue-circle dye sets, third", opened<huecircle::DCHDAT>, dchdat, "Label8", 0, 39, 1, RecordCodeChars},
        {"dye table's list", opened<search::TO25B>, dyeTable, "Label4", 0, search::ListRowsPerPage - 1, 1, DyeNameChars},
        {"dye table's picks", opened<search::TO25B>, dyeTable, "Label2", 0, search::Slots - 1, 1, DyeNameChars},
        {"code sets' boxes", opened<search::COD999>, codeSets, "Text1", 0, 8, 1, CodeSetChars},
        {"code sets' blocks", opened<search::COD999>, codeSets, "Label3", 0, 9 * search::CodeSetBlocks - 1, 1, CodeSetChars},
        {"metamerism-index list", opened<search::MIVRL>, miList, "Label1", 0, 9 * search::MiRows - 1, 1, DyeNameChars},
        {"dye selection table", opened<dyedata::DAT420>, selection, "Label2", 0, dyedata::SelectionRows - 1, 1, DyeNameChars},
        {"dye editor's name", opened<dyedata::zqma1>, editor, "Text1", 24, 24, 1, DyeNameChars},
        {"dye editor's list", opened<dyedata::zqma1>, editor, "Label9", 0, dyedata::ListRows - 1, 1, DyeNameChars},
        {"dye editor's copied name", opened<dyedata::zqma1>, editor, "Text1", 30, 30, 1, DyeNameChars},
        {"recipe sheet's dyes", opened<library::LIST9>, sheet, "Label2", 0, 8, 1, RecordCodeChars},
        {"QC standard's name", opened<qc::qc>, qcWindow, "Text1", 0, 0, 1, QcNameChars},
        {"QC list of names", opened<qc::qc>, qcWindow, "Text2", 0, 15, 1, QcNameChars},
    };
}

// Puts a text into a cell as the windows do: a label's caption, an entry box's text.
void putInto(QWidget* cell, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(cell))
        box->setText(text);
    else
        ui::setCaption(cell, text);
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

// A dye name of `chars` characters, as long as its field allows.
QString longestName(int chars) {
    QString name;
    while (name.size() < chars) name += QStringLiteral("Reactive Golden Yellow GR ");
    return name.left(chars).trimmed();
}

class DyeNameCells : public ::testing::Test {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
        ASSERT_TRUE(testing::startOnDemoMaterial(demo));
        ASSERT_FALSE(demo.dyes.empty());
    }
    void TearDown() override {
        ui::chooseLanguage(2);
        testing::resetWindowModules();
    }
    // The window as a PNG named `name`, when screenshots are asked for.
    static void keep(QWidget& window, const QString& name) {
        if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            window.grab().save(QString("%1/%2.png").arg(out, name));
    }
    testing::TempRoot root;
    tools::DemoMaterial demo;
};

TEST_F(DyeNameCells, EveryDemoDyeNameShowsWholeInEveryNameCellInEveryLanguage) {
    for (const NameCells& cells : nameCells()) {
        const std::unique_ptr<ui::Form> window = cells.open();
        ui::Form& form = *window;
        const QString longest = longestName(cells.longest);
        for (int language : {1, 2, 3}) {
            ui::chooseLanguage(static_cast<int16_t>(language));
            ui::loadCaptions(form, cells.captions());
            for (int i = cells.first; i <= cells.last; i += cells.step) {
                QWidget* cell = form.control(cells.array, i);
                ASSERT_NE(cell, nullptr) << cells.window << " " << cells.array << "(" << i << ")";
                const std::string where = std::string(cells.window) + " " + cells.array + "(" + std::to_string(i) +
                                          "), language " + std::to_string(language);
                for (const tools::DemoDye& dye : demo.dyes) {
                    putInto(cell, QString::fromStdString(dye.name));
                    EXPECT_EQ(cutText(cell), "") << where << " \"" << dye.name << "\"";
                }
                // The longest text the field holds: whole in the cell, or in its tool tip.
                putInto(cell, longest);
                if (!cutText(cell).empty()) {
                    EXPECT_EQ(cell->toolTip(), longest) << where << ": " << cutText(cell);
                }
                // A name that fits again takes the tip of the cut one away.
                putInto(cell, QString::fromStdString(demo.dyes.front().name));
                EXPECT_NE(cell->toolTip(), longest) << where;
                putInto(cell, QString::fromStdString(demo.dyes[2].name));
            }
            keep(form, QString("dye_name_cells_%1_%2_%3").arg(form.formName().c_str(), cells.array).arg(language));
        }
    }
}

// The name texts a picture printed at x = `nameX`, by their line's y.
std::map<double, const ui::DrawOp*> namesAt(const ui::DrawRecord& drawn, double nameX) {
    std::map<double, const ui::DrawOp*> names;
    for (const ui::DrawOp& op : drawn)
        if (op.kind == ui::DrawKind::Text && op.x1 == nameX) names[op.y1] = &op;
    return names;
}

// The x of the first text printed right of `x` on the line at `y` (the amount of a name).
double nextOnLine(const ui::DrawRecord& drawn, double x, double y) {
    double next = 1e9;
    for (const ui::DrawOp& op : drawn)
        if (op.kind == ui::DrawKind::Text && op.y1 == y && op.x1 > x) next = std::min(next, op.x1);
    return next;
}

// The width a recorded text takes on `picture` at the size it was printed.
double printedWidth(ui::PictureBox& picture, const ui::DrawOp& op) {
    const double size = picture.FontSize;
    picture.FontSize = op.fontSize;
    const double width = picture.TextWidth(op.text);
    picture.FontSize = size;
    return width;
}

void writeDye(int32_t record, const std::string& name) {
    auto& h = engine::dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = name;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
}

colour::Curve greyStandard() {
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) curve[i] = 30.0f + static_cast<float>(i);
    return curve;
}

// The search window laid out afresh in `language`, each of its pictures recording into its
// entry of `drawn` (emptied) from here on.
template <class Window, std::size_t Pictures>
void relaidRecording(Window& w, std::array<ui::DrawRecord, Pictures>& drawn, int language) {
    ui::chooseLanguage(static_cast<int16_t>(language));
    w.pvbvb();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        drawn[i].clear();
        w.Picture1[i]->record = &drawn[i];
    }
}

TEST_F(DyeNameCells, TheMatchingRunPrintsEveryDemoDyeNameWholeBeforeItsAmount) {
    // Each demo dye in each of the three rows, and one dye with the longest name a dye has.
    const auto dyes = static_cast<int16_t>(demo.dyes.size());
    const auto longRecord = static_cast<int16_t>(dyes + 1);
    const QString longest = longestName(DyeNameChars);
    writeDye(longRecord, longest.toStdString());
    std::vector<testing::MatchResult> results;
    for (int16_t k = 0; k < dyes; ++k)
        results.push_back({static_cast<int16_t>(1 + k), static_cast<int16_t>(1 + (k + 1) % dyes),
                           static_cast<int16_t>(1 + (k + 2) % dyes), 0.001f * static_cast<float>(k + 1), 0});
    results.push_back({longRecord, 1, 2, 0.5f, 0});
    testing::writeMatchResults(results, 1);
    engine::shared().StandardReflectance = greyStandard();
    engine::matchRunWindow().reset();
    search::VRL333 w;
    std::array<ui::DrawRecord, search::MatchPictures> drawn;
    for (int language : {1, 2, 3}) {
        relaidRecording(w, drawn, language);
        w.VRLPRINT2(1);
        for (std::size_t r = 0; r < results.size(); ++r) {
            ui::PictureBox& p = *w.Picture1[r];
            const auto names = namesAt(drawn[r], 30);
            ASSERT_EQ(names.size(), 3u) << "picture " << r;
            const int16_t records[3] = {results[r].a, results[r].b, results[r].c};
            int row = 0;
            for (const auto& [y, op] : names) {
                const int16_t record = records[row++];
                const QString whole = record == longRecord ? longest
                                                           : QString::fromStdString(demo.dyes[static_cast<std::size_t>(record - 1)].name);
                const std::string what = "picture " + std::to_string(r) + " \"" + whole.toStdString() + "\", language " +
                                         std::to_string(language);
                EXPECT_LT(op->x1 + printedWidth(p, *op), nextOnLine(drawn[r], op->x1, y)) << what;
                EXPECT_GE(op->fontSize, 6) << what;
                if (record == longRecord) {
                    // Too long even at the smallest size: cut with a mark, whole in the tip.
                    EXPECT_TRUE(op->text.endsWith(QChar(0x2026))) << what;
                    EXPECT_TRUE(longest.startsWith(op->text.chopped(1))) << what;
                    EXPECT_TRUE(p.toolTip().contains(longest)) << what;
                } else {
                    EXPECT_EQ(op->text, whole) << what;
                }
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) w.Picture1[i]->record = nullptr;
        keep(w, QString("matching_run_demo_names_%1").arg(language));
    }
}

TEST_F(DyeNameCells, TheAutomaticSearchPrintsEveryDemoDyeNameWholeBeforeItsConcentration) {
    // Code-set records 1 to 9 with one to nine demo dyes (each layout row of the page), record
    // 10 with the widest name a code set holds.
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    std::vector<std::vector<std::string>> sets;
    for (std::size_t k = 1; k <= 9; ++k) {
        std::vector<std::string> set;
        for (std::size_t j = 0; j < k; ++j) set.push_back(demo.dyes[(3 * k + j) % demo.dyes.size()].name);
        sets.push_back(set);
    }
    sets.push_back({std::string(CodeSetChars, 'W'), demo.dyes[0].name});
    for (std::size_t m = 0; m < sets.size(); ++m) {
        buffer = engine::DyeCodeSetRecord{};
        for (std::size_t l = 0; l < sets[m].size(); ++l)
            buffer.Fields[static_cast<long>(l + 1)] = engine::codeSetField(sets[m][l], 1);
        int32_t record = static_cast<int32_t>(m + 1);
        ASSERT_TRUE(engine::DyeCodeSetFile(engine::WriteRecord, record));
    }
    engine::shared().StandardReflectance = greyStandard();
    search::TO25 w;
    std::array<ui::DrawRecord, search::AutoPictures> drawn;
    for (int language : {1, 2, 3}) {
        relaidRecording(w, drawn, language);
        w.PPC5AUTO(1, 1);
        for (std::size_t m = 0; m < sets.size(); ++m) {
            ui::PictureBox& p = *w.Picture1[m];
            const auto names = namesAt(drawn[m], 50);
            ASSERT_EQ(names.size(), sets[m].size()) << "picture " << m;
            std::size_t row = 0;
            for (const auto& [y, op] : names) {
                const QString whole = QString::fromStdString(sets[m][row++]);
                const std::string what = "picture " + std::to_string(m) + " \"" + whole.toStdString() + "\", language " +
                                         std::to_string(language);
                EXPECT_EQ(op->text, whole) << what;
                EXPECT_GE(op->fontSize, 6) << what;
                EXPECT_LT(op->x1 + printedWidth(p, *op), nextOnLine(drawn[m], op->x1, y)) << what;
            }
        }
        for (std::size_t i = 0; i < drawn.size(); ++i) w.Picture1[i]->record = nullptr;
        keep(w, QString("auto_search_demo_names_%1").arg(language));
    }
}

}  // namespace
}  // namespace tinctor::app
