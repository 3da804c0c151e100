// Every caption that a window lists (its caption loader's table and the caption-table texts of
// its layout table), and every text a window reads by number, exists in all three languages.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "conversion/recipe_workbench_layout.h"
#include "correction/correction_window_layout.h"
#include "correction/record_table_layout.h"
#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_editor.h"
#include "dyedata/dye_selection.h"
#include "dyedata/ks_factor_editor.h"
#include "dyedata/ks_ladder.h"
#include "huecircle/description_window_layout.h"
#include "huecircle/dye_data_editor_layout.h"
#include "library/colour_library_layout.h"
#include "library/recipe_sheet_layout.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/phrase_picker.h"
#include "mainwindow/reflectance_file_picker.h"
#include "mainwindow/stored_measurement_picker.h"
#include "mainwindow/title_window_layout.h"
#include "qc/qc_window_layout.h"
#include "qc/whiteness_window_layout.h"
#include "search/auto_search.h"
#include "search/code_sets.h"
#include "search/combination_counter.h"
#include "search/dye_table.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "tests/support/temp_root.h"
#include "tools/lib/caption_builder.h"

namespace tinctor::app {
namespace {

// One row serves both tests below. The spans only view the windows' tables and own nothing, so the
// arrays behind them must outlive the vector that holds these rows.
struct WindowCaptions {
    const char* window;
    // Empty for a window that takes its caption numbers from the layout alone; the loader test
    // then has nothing to check for it.
    std::span<const ui::CaptionEntry> loader;
    std::span<const ui::ControlSpec> layout;
};

// The list is kept by hand and is not compared with the window registry here: a window without a
// row is checked by neither test, and nothing fails to say so.
std::vector<WindowCaptions> everyWindow() {
    return {
        {"main window", mainwindow::mainWindowCaptions(), mainwindow::mainWindowLayout()},
        {"title window", {}, mainwindow::titleWindowLayout()},
        {"stored-measurement picker", {}, mainwindow::storedMeasurementPickerLayout()},
        {"phrase picker", {}, mainwindow::phrasePickerLayout()},
        {"reflectance file picker", {}, mainwindow::reflectanceFilePickerLayout()},
        {"dye editor", dyedata::dyeEditorCaptions(), dyedata::dyeEditorLayout()},
        {"dye selection", dyedata::dyeSelectionCaptions(), dyedata::dyeSelectionLayout()},
        {"auxiliaries", dyedata::auxiliariesWindowCaptions(), dyedata::auxiliariesWindowLayout()},
        {"dilution series", dyedata::dilutionSeriesCaptions(), dyedata::dilutionSeriesLayout()},
        {"basis curves", dyedata::basisCurveWindowCaptions(), dyedata::basisCurveWindowLayout()},
        {"K/S factors", {}, dyedata::ksFactorEditorLayout()},
        {"K/S ladder", {}, dyedata::ksLadderLayout()},
        {"dye table", search::dyeTableCaptions(), search::dyeTableLayout()},
        {"code sets", search::codeSetCaptions(), search::codeSetLayout()},
        {"matching run", search::matchingRunCaptions(), search::matchingRunLayout()},
        {"combination counter", search::counterCaptions(), search::counterLayout()},
        {"metamerism-index list", search::miListCaptions(), search::miListLayout()},
        {"automatic search", search::autoSearchCaptions(), search::autoSearchLayout()},
        {"correction window", correction::correctionWindowCaptions(), correction::correctionWindowLayout()},
        {"record table", correction::recordTableCaptions(), correction::recordTableLayout()},
        {"recipe workbench", conversion::recipeWorkbenchCaptions(), conversion::recipeWorkbenchLayout()},
        {"colour description", huecircle::descriptionWindowCaptions(), huecircle::descriptionWindowLayout()},
        {"hue-circle dye data editor", huecircle::dyeDataEditorCaptions(), huecircle::dyeDataEditorLayout()},
        {"quality control", qc::qcWindowCaptions(), qc::qcWindowLayout()},
        {"whiteness window", qc::whitenessWindowCaptions(), qc::whitenessWindowLayout()},
        {"colour library", library::libraryWindowCaptions(), library::libraryWindowLayout()},
        {"recipe sheet", library::recipeSheetCaptions(), library::recipeSheetLayout()},
    };
}

// Texts read by number outside the loaders: the title lines, the difference words and the
// main window's replaced concentration and liquor headers.
std::vector<int> textsReadByNumber() {
    std::vector<int> numbers = {2718, 2719, 2720, 1412, 1303, 1329, 2531};
    // Both ends are included, so this adds 14 numbers to the 7 above, 21 in all.
    for (int n = 1571; n <= 1584; ++n) numbers.push_back(n);
    return numbers;
}

// The numbers are gathered from all windows first and looked up afterwards, so a text shared by
// several windows is reported once per language and not once per control.
TEST(WindowCaptions, EveryListedCaptionExistsInAllThreeLanguages) {
    std::map<int16_t, tools::CaptionSource> sources;
    for (int16_t language = 1; language <= 3; ++language)
        sources[language] = tools::readCaptionSource(
            tools::captionSourcePath(tinctor::testing::sourceDataDir(), language), language);

    std::map<int, std::set<std::string>> users;  // text number -> the windows that show it
    for (const WindowCaptions& w : everyWindow()) {
        // Loader entries are taken without a test for 0, unlike the layout rows below, so an entry
        // numbered 0 would be looked up like any other.
        for (const ui::CaptionEntry& entry : w.loader) users[entry.textNumber].insert(w.window);
        // A layout row with number 0 names no text of the caption table and is passed over.
        for (const ui::ControlSpec& row : w.layout)
            if (row.textNumber != 0) users[row.textNumber].insert(w.window);
    }
    // A number that no window lists gets its entry here, so it is looked up with the rest.
    for (int n : textsReadByNumber()) users[n].insert("read by number");
    // Empty tables would leave the loop below little to check and let it pass. At least 151
    // distinct numbers are needed, and 21 at most come from the numbers read directly, so 130 or
    // more must come from the windows' tables.
    ASSERT_GT(users.size(), 150u);  // the tables above are all there

    for (const auto& [number, windows] : users)
        for (int16_t language = 1; language <= 3; ++language) {
            const auto& texts = sources[language].texts;
            // A text counts as missing when its number is absent and also when its entry is empty;
            // the end test comes first because the iterator may be read only after it.
            const auto it = texts.find(number);
            // The check does not stop the loop, so one run lists every gap. The message names just
            // the first user in alphabetical order: a number held by "quality control" and "read
            // by number" shows the former.
            EXPECT_TRUE(it != texts.end() && !it->second.empty())
                << "text " << number << " (" << *windows.begin() << ") is missing in language " << language;
        }
}

// A window's loader lists only controls that its layout has (and its title).
TEST(WindowCaptions, EveryLoaderRowNamesAControlOfItsLayout) {
    for (const WindowCaptions& w : everyWindow())
        for (const ui::CaptionEntry& entry : w.loader) {
            // The title is no control and has no layout row to match, so it counts as found from
            // the start.
            bool found = entry.array == ui::WindowTitle;
            // Array and index must agree in the same row: an entry for Label2(46) is not met by a
            // row for Label2(47). The reverse is not checked, so a layout control may go without a
            // loader entry.
            for (const ui::ControlSpec& row : w.layout)
                found = found || (row.array == entry.array && row.index == entry.index);
            EXPECT_TRUE(found) << w.window << ": " << entry.array << "(" << entry.index << ")";
        }
}

}  // namespace
}  // namespace tinctor::app
