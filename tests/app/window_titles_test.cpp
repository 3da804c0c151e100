// Every window of the program, opened in each of the three languages, carries its user-facing
// name as its title: a text of that language's caption file, never the window's internal name
// or a date. With TINCTOR_WINDOW_SHOTS naming a folder, each window is also written there as
// <window>_<language>.png inside a drawn frame (title bar and borders), which must fit a
// 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "tests/app/registered_windows_fixture.h"
#include "colour/caption_table.h"
#include "mainwindow/main_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/titled_shot.h"
#include "tests/support/window_modules.h"
#include "tools/lib/caption_builder.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

constexpr int ScreenWidth = 1920, ScreenHeight = 1080;

// Each registered window: the text number of its title and the name of its picture. The main
// window's title is the product and its two title lines (0 here).
struct TitledWindow {
    int title;
    const char* picture;
};
const std::map<std::string, TitledWindow>& titledWindows() {
    static const std::map<std::string, TitledWindow> table = {
        {"MPPPM", {0, "main_window"}},
        {"RRRGET", {3350, "stored_measurements"}},
        {"GET420", {3351, "phrases"}},
        {"PATHDIR", {3352, "reflectance_files"}},
        {"zqma1", {45, "dye_data"}},
        {"YRB31", {3353, "basis_curves"}},
        {"ZQdata", {3354, "auxiliaries"}},
        {"KS31ZQ", {97, "ks_factors"}},
        {"print48", {3355, "dilution_series"}},
        {"KSYRB", {3356, "ks_ladder"}},
        {"DAT420", {3357, "dye_selection"}},
        {"TO25B", {2596, "dye_table"}},
        {"COD999", {1451, "dye_sets"}},
        {"TO25", {2589, "automatic_search"}},
        {"MIVRL", {3358, "metamerism_list"}},
        {"VRL333", {3359, "matching_run"}},
        {"k1199", {2726, "combination_counter"}},
        {"CIERRR", {3360, "record_table"}},
        {"KSSKSS", {2591, "correction"}},
        {"DCH3131", {2759, "colour_description"}},
        {"DCHDAT", {2448, "hue_circle_dye_data"}},
        {"MODZQ", {3361, "concepts"}},
        {"SWAP9", {1415, "recipe_workbench"}},
        {"CCSAAA", {53, "colour_library"}},
        {"LIST9", {3362, "recipe_sheet"}},
        {"qc", {2720, "quality_control"}},
        {"WIYI", {3363, "whiteness"}},
        {"LABQC", {3364, "live_cielab"}},
    };
    return table;
}

class WindowTitles : public RegisteredWindowsTest, public ::testing::WithParamInterface<int16_t> {
protected:
    void SetUp() override {
        RegisteredWindowsTest::SetUp();
        colour::captions().reset();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    }
    void TearDown() override {
        RegisteredWindowsTest::TearDown();
        colour::captions().reset();
    }
};

TEST_P(WindowTitles, EveryRegisteredWindowShowsItsUserFacingNameInTheChosenLanguage) {
    const int16_t language = GetParam();
    const tools::CaptionSource source =
        tools::readCaptionSource(tools::captionSourcePath(testing::sourceDataDir(), language), language);
    std::set<std::string> texts;
    for (const auto& [number, text] : source.texts) texts.insert(text);
    const char* shots = std::getenv("TINCTOR_WINDOW_SHOTS");
    if (shots) QDir().mkpath(QString::fromLocal8Bit(shots));

    ui::chooseLanguage(language);
    Program program;
    ASSERT_TRUE(startProgram(program));
    std::vector<std::string> names;  // a copy: opening a window may register more
    for (const auto& [name, make] : ui::windows().registry) names.push_back(name);
    ASSERT_EQ(names.size(), titledWindows().size());
    const QRegularExpression date(QStringLiteral("\\d{4} \\d\\d \\d\\d"));

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto known = titledWindows().find(name);
        ASSERT_NE(known, titledWindows().end()) << "a registered window without a title in this table";
        ui::Form* form = ui::windows().registry.at(name)();
        ASSERT_NE(form, nullptr);
        form->Show();  // as the user opens it: some windows set their captions when activated
        // What follows the name is a held note or a refusal's reason (a record a new root lacks),
        // each after a dash and its own caption text.
        const QString whole = form->windowTitle();
        const QString dash = QStringLiteral("  \u2014  ");
        const QStringList notes = whole.split(dash);
        const QString title = notes.front();
        for (qsizetype n = 1; n < notes.size(); ++n) {
            const std::string note = notes[n].toStdString();
            const bool held = note.rfind(source.texts.at(ui::HeldText), 0) == 0;
            const bool refused = note.rfind(source.texts.at(ui::RefusedText), 0) == 0;
            EXPECT_TRUE(held || refused) << whole.toStdString();
        }
        const std::string shown = title.toStdString();
        EXPECT_FALSE(title.trimmed().isEmpty());
        EXPECT_NE(shown, name);
        EXPECT_NE(shown, "Form1");
        EXPECT_FALSE(date.match(title).hasMatch()) << shown;
        if (known->second.title == 0) {
            // The product name, then the two title lines of the language, apart by blanks.
            const QStringList parts = title.split(QRegularExpression(QStringLiteral(" {2,}")), Qt::SkipEmptyParts);
            ASSERT_EQ(parts.size(), 3) << shown;
            EXPECT_EQ(parts[0].toStdString(), mainwindow::ProductTitle);
            EXPECT_EQ(parts[1].toStdString(), source.texts.at(2718));
            EXPECT_EQ(parts[2].toStdString(), source.texts.at(2719));
        } else {
            EXPECT_TRUE(texts.count(shown)) << shown << " is no caption of language " << language;
            EXPECT_EQ(shown, source.texts.at(known->second.title));
        }
        const QImage picture = testing::withTitleBar(*form);
        EXPECT_LE(picture.height(), ScreenHeight) << name << " is " << picture.height() << " px high with its frame";
        EXPECT_LE(picture.width(), ScreenWidth) << name << " is " << picture.width() << " px wide with its frame";
        if (shots) {
            const QString file = QStringLiteral("%1/%2_%3.png")
                                     .arg(QString::fromLocal8Bit(shots), QString::fromLatin1(known->second.picture),
                                          QString::fromLatin1(testing::languageTag(language)));
            EXPECT_TRUE(picture.save(file)) << file.toStdString();
        }
    }
}

// Captions that once stayed in the layout's own language: opened in each language, each of
// these controls shows the text of its number in that language.
TEST_P(WindowTitles, FormerlyFixedCaptionsFollowTheChosenLanguage) {
    const int16_t language = GetParam();
    const tools::CaptionSource source =
        tools::readCaptionSource(tools::captionSourcePath(testing::sourceDataDir(), language), language);
    struct Shown {
        const char* window;
        const char* array;
        int index;
        int text;
    };
    const Shown cases[] = {
        {"YRB31", "Label2", 46, 3365},   {"YRB31", "Label2", 47, 3366},  {"DCH3131", "Label2", 23, 3367},
        {"DCH3131", "Label2", 36, 2933}, {"LIST9", "Label1", 26, 3368},  {"KSSKSS", "Label2", 32, 1316},
        {"KSSKSS", "Label2", 60, 1316},
        // The English words that stayed in the Chinese windows, and the QC review orders' captions.
        {"MPPPM", "Label1", 114, 3369},  {"MPPPM", "Command1", 8, 3373}, {"MPPPM", "Command1", 29, 3375},
        {"MPPPM", "Label1", 116, 3377},  {"MPPPM", "Label1", 61, 3378},  {"GET420", "Command1", 0, 3370},
        {"PATHDIR", "Label4", 0, 3374},  {"PATHDIR", "Label4", 32, 3373}, {"zqma1", "Command1", 1, 3369},
        {"zqma1", "Label4", 22, 3369},   {"zqma1", "Label4", 2, 3373},    {"YRB31", "Label2", 45, 3372},
        {"KS31ZQ", "Label3", 1, 3372},   {"KS31ZQ", "Command1", 0, 3370}, {"KS31ZQ", "Command1", 1, 3369},
        {"print48", "Label6", 2, 3371},  {"print48", "Command1", 0, 3370}, {"print48", "Command1", 99, 3369},
        {"DAT420", "Label5", 9, 3371},   {"COD999", "Command1", 0, 3370}, {"COD999", "Command1", 1, 3369},
        {"TO25B", "Command1", 4, 3372},  {"TO25B", "Label6", 6, 3369},    {"TO25B", "Label6", 13, 3372},
        {"TO25B", "Label6", 17, 3373},   {"MIVRL", "Label6", 37, 3372},   {"MIVRL", "Label6", 36, 3373},
        {"DCH3131", "Label2", 142, 3376}, {"LIST9", "Label1", 82, 3376},  {"qc", "Label7", 71, 3379},
        {"qc", "Label7", 72, 3380},      {"qc", "Label7", 73, 3381},
        // The upper-case SAVE and END, the dye table's range word and the auxiliaries' code header.
        {"MPPPM", "Command1", 0, 80},    {"MPPPM", "Command1", 6, 41},   {"MPPPM", "Command1", 9, 41},
        {"TO25B", "Command1", 0, 80},    {"TO25B", "Label6", 20, 3371},  {"TO25", "Command1", 0, 80},
        {"TO25", "Label1", 12, 41},      {"k1199", "Command1", 0, 80},   {"k1199", "Command1", 1, 80},
        {"VRL333", "Command1", 0, 80},   {"CCSAAA", "Command1", 0, 80},  {"LIST9", "Command1", 1, 41},
        {"YRB31", "Command1", 0, 80},    {"YRB31", "Label2", 44, 41},    {"YRB31", "Command1", 3, 41},
        {"YRB31", "Command1", 1, 41},    {"ZQdata", "Command1", 0, 80},  {"ZQdata", "Command1", 1, 41},
        {"ZQdata", "Label1", 22, 41},    {"ZQdata", "Label1", 0, 302},   {"DAT420", "Command1", 0, 80},
        {"KSSKSS", "Command1", 0, 80},   {"KSSKSS", "Label2", 90, 41},   {"WIYI", "Command1", 1, 80},
        {"KSYRB", "Command1", 0, 80},    {"RRRGET", "Command1", 0, 80},  {"GET420", "Command1", 2, 41},
        {"PATHDIR", "Command1", 0, 80},  {"zqma1", "Command1", 0, 80},   {"qc", "Label7", 3, 1552},
        {"LIST9", "Label1", 80, 3372},   {"zqma1", "Command1", 7, 3373},  {"TO25", "Command1", 5, 607},
        {"WIYI", "Command1", 2, 1527},
    };
    ui::chooseLanguage(language);
    Program program;
    ASSERT_TRUE(startProgram(program));
    for (const Shown& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.array + "(" + std::to_string(c.index) + ")");
        ui::Form* form = ui::windows().registry.at(c.window)();
        ASSERT_NE(form, nullptr);
        form->Show();
        QWidget* control = form->control(c.array, c.index);
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(source.texts.at(c.text).empty());
        EXPECT_EQ(ui::caption(control).toStdString(), source.texts.at(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTitles, ::testing::Values(int16_t{1}, int16_t{2}, int16_t{3}));

}  // namespace
}  // namespace tinctor::app
