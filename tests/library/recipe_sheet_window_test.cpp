// The recipe sheet window, headless, by clicking: the profile each request loads, SAVE with
// and without the access code (bytes on disk), copying stored records, the switches and
// arrangement options, the entry boxes, the picture shift, END, and the screen in three
// languages.
#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/jobs/layout_profile.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "library/recipe_sheet_window.h"
#include "library/registration.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "tests/support/no_write_override.h"
#include "tests/support/qt_app.h"
#include "tests/support/screen_checks.h"
#include "tests/support/temp_root.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::library {
namespace {

using engine::shared;

std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }
QColor back(const QWidget& w) { return ui::backColour(&w); }

class FixedClock : public platform::Clock {
public:
    platform::DateTime now() const override { return {2024, 1, 31, 8, 5, 0}; }
};

class RecipeSheetWindowTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        shared().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        ui::windows().reset();
        tools::installCaptions(testing::sourceDataDir());
        platform::setClock(&clock);
        registerLibraryWindow();
    }
    void TearDown() override {
        releaseRecipeSheetWindow();
        ui::windows().reset();
        platform::setClock(nullptr);
    }
    std::filesystem::path file(int n) { return root.path() / ("d/zq18vrl/zqks/zqqc" + std::to_string(n) + ".dat"); }
    std::string record(int n, int r) {
        auto bytes = testing::readBytes(file(n));
        return std::string(bytes.begin() + 20 * (r - 1), bytes.begin() + 20 * r);
    }
    // A profile file of 100 records with record 1 naming the file.
    void writeProfile(int n, const std::vector<std::pair<int, std::string>>& texts) {
        std::string image(2000, ' ');
        for (auto& [r, t] : texts) image.replace(static_cast<std::size_t>(20 * (r - 1)), t.size(), t);
        testing::writeBytes(file(n), std::vector<uint8_t>(image.begin(), image.end()));
    }
    void request(const std::string& kind) {
        shared().ListRequest.clear();
        shared().ListRequest.setChars(99, 2, kind);
    }
    LIST9* open() {
        EXPECT_TRUE(ui::showForm("LIST9"));
        LIST9* w = recipeSheetWindow();
        w->activateWindow();
        QApplication::processEvents();
        if (w->ListActivated == 0) w->noteActivated();
        QApplication::processEvents();
        return w;
    }
    QWidget* enterIn(ui::EntryBox& box, Qt::Key key = Qt::Key_Return) {
        box.setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(&box, &press);
        QApplication::processEvents();
        return QApplication::focusWidget();
    }
    // Types `s` into box i as the user would: focus in, replace the text, focus out.
    void edit(LIST9* w, int i, const QString& s) {
        w->Text1[i].setFocus();
        QApplication::processEvents();
        w->Text1[i].setText(s);
        w->Text1[0].setFocus();
        QApplication::processEvents();
    }
    FixedClock clock;
};

TEST_F(RecipeSheetWindowTest, FirstActivationLoadsTheProfileTheRequestAsksFor) {
    struct Case { const char* kind; int16_t option; int16_t index; int file; };
    for (Case c : {Case{"AA", 0, 0, 71}, {"BB", 0, 1, 72}, {"BB", 3, 1, 73}, {"AA", 5, 2, 73}}) {
        for (int n = 71; n <= 76; ++n) writeProfile(n, {{1, "F" + std::to_string(n)}});
        request(c.kind);
        shared().ListOption = c.option;
        shared().ListProfileIndex = c.index;
        LIST9* w = open();
        EXPECT_EQ(text(w->Text1[1]), "F" + std::to_string(c.file)) << c.kind << c.option;
        EXPECT_EQ(w->CurrentProfileFile, c.file);
        EXPECT_EQ(back(w->Label13[c.file - 71]), ui::qb(11));
        EXPECT_EQ(text(w->Label1[21]), "2024:01:31  08:05");
        EXPECT_EQ(w->ListActivated, 1);
        // A second activation loads nothing new.
        writeProfile(c.file, {{1, "CHANGED"}});
        w->noteActivated();
        EXPECT_EQ(text(w->Text1[1]), "F" + std::to_string(c.file));
        w->Command1_Click(0);
        releaseRecipeSheetWindow();
    }
}

// Any other request draws nothing; the boxes show the profile in use (SAVE's file), here a
// missing one, made of 100 blank records as every profile load makes it.
TEST_F(RecipeSheetWindowTest, AnyOtherRequestDrawsNothingAndShowsTheProfileInUse) {
    request("XX");
    LIST9* w = open();
    EXPECT_EQ(text(w->Text1[1]), "");
    EXPECT_EQ(testing::readBytes(file(71)), std::vector<uint8_t>(2000, ' '));
    EXPECT_EQ(w->ListActivated, 1);
    EXPECT_EQ(text(w->Label8[0]), "400");
    EXPECT_EQ(text(w->Label8[30]), "700");
}

// Opened with no sheet asked for, the boxes show the profile SAVE writes to, and values typed
// there are held against it: End is refused, so is another profile, and the profile's own
// button loads it again from its file and drops them; SAVE files the value typed beside the
// stored ones, never blanks.
TEST_F(RecipeSheetWindowTest, WithNoSheetAskedForTypedValuesAreHeldAgainstTheProfileSaveWritesTo) {
    writeProfile(71, {{1, "9"}, {2, "200"}, {3, "300"}});
    writeProfile(72, {{1, "OTHER"}});
    request("XX");
    LIST9* w = open();
    EXPECT_EQ(text(w->Text1[1]), "9");
    EXPECT_EQ(text(w->Text1[2]), "200");
    EXPECT_EQ(back(w->Label13[0]), ui::qb(11));
    EXPECT_FALSE(w->holdsUnfiledWork());
    edit(w, 2, "2000");
    EXPECT_TRUE(w->holdsUnfiledWork());
    testing::click(&w->Command1[0]);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[0]));
    const auto other = testing::readBytes(file(72));
    testing::click(&w->Label13[1]);
    EXPECT_TRUE(ui::showsRefusalLook(w->Label13[1]));
    EXPECT_EQ(w->CurrentProfileFile, 71);
    EXPECT_EQ(text(w->Text1[2]), "2000");
    EXPECT_EQ(testing::readBytes(file(72)), other);
    // The profile's own button: the stored value again, nothing held.
    testing::click(&w->Label13[0]);
    EXPECT_EQ(text(w->Text1[2]), "200");
    EXPECT_FALSE(w->holdsUnfiledWork());
    edit(w, 3, "700");
    testing::click(&w->Label1[43]);
    testing::click(&w->Command1[1]);
    EXPECT_EQ(record(71, 1), "9                   ");
    EXPECT_EQ(record(71, 2), "200                 ");
    EXPECT_EQ(record(71, 3), "700                 ");
    EXPECT_FALSE(w->holdsUnfiledWork());
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RecipeSheetWindowTest, SaveWritesOnlyWithTheAccessCode) {
    writeProfile(71, {{1, "9"}, {85, "KEEP"}, {100, "1111"}});
    request("AA");
    LIST9* w = open();
    EXPECT_FALSE(w->Command1[1].isEnabled());
    edit(w, 2, "1500");
    const auto before = testing::readBytes(file(71));
    w->Command1_Click(1);  // no code: nothing happens
    EXPECT_EQ(testing::readBytes(file(71)), before);

    w->Text1[0].setText("4172039586");  // ten digits without the asterisk is not the code
    edit(w, 3, "700");
    EXPECT_FALSE(w->Command1[1].isEnabled());
    testing::click(&w->Label1[43]);
    EXPECT_EQ(text(w->Text1[0]), "4172039586*");
    ASSERT_TRUE(w->Command1[1].isEnabled());
    testing::click(&w->Label12[4]);   // field 5 on
    testing::click(&w->Label5[2]);    // TL84 on
    testing::click(&w->Label1[71]);   // graph on
    testing::click(&w->Label1[84]);   // diagram on
    testing::click(&w->Label11[1]);   // option 4 off, option 2 on: two per row
    testing::click(&w->Command1[1]);
    EXPECT_FALSE(w->Command1[1].isEnabled());
    EXPECT_EQ(record(71, 1), "9                   ");
    EXPECT_EQ(record(71, 2), "1500                ");
    EXPECT_EQ(record(71, 3), "700                 ");
    EXPECT_EQ(record(71, 85), "KEEP                ");
    EXPECT_EQ(record(71, 98), "    1               ");
    EXPECT_EQ(record(71, 99), "  1                 ");
    EXPECT_EQ(record(71, 100), "11                11");
}

TEST_F(RecipeSheetWindowTest, CopyTakesTheStoredRecordsNotTheEdits) {
    writeProfile(71, {{1, "STORED"}, {90, "X90"}});
    writeProfile(73, {{1, "OTHER"}});
    request("AA");
    LIST9* w = open();
    edit(w, 2, "1500");
    testing::click(&w->Label1[80]);  // no code: copy mode stays off
    EXPECT_EQ(w->ProfileCopyMode, 0);
    EXPECT_EQ(back(w->Label1[80]), ui::qb(7));
    w->Text1[0].setText("4172039586*");
    testing::click(&w->Label1[80]);
    EXPECT_EQ(w->ProfileCopyMode, 1);
    EXPECT_EQ(back(w->Label1[80]), ui::qb(14));
    // Over edits not saved the copy, which loads the copied profile, is refused: nothing is
    // copied and the edits stay. The profile's own button drops them (copy mode goes off).
    const auto other = testing::readBytes(file(73));
    testing::click(&w->Label13[2]);
    EXPECT_TRUE(ui::showsRefusalLook(w->Label13[2]));
    EXPECT_EQ(testing::readBytes(file(73)), other);
    EXPECT_EQ(text(w->Text1[2]), "1500");
    EXPECT_EQ(w->CurrentProfileFile, 71);
    EXPECT_EQ(w->ProfileCopyMode, 1);
    testing::click(&w->Label13[0]);
    EXPECT_EQ(text(w->Text1[2]), "");
    EXPECT_EQ(w->ProfileCopyMode, 0);
    testing::click(&w->Label1[80]);
    ASSERT_EQ(w->ProfileCopyMode, 1);
    testing::click(&w->Label13[2]);
    EXPECT_EQ(testing::readBytes(file(73)), testing::readBytes(file(71)));
    EXPECT_EQ(text(w->Text1[1]), "STORED");
    EXPECT_EQ(w->CurrentProfileFile, 73);
    EXPECT_EQ(w->ProfileCopyMode, 0);
    EXPECT_EQ(back(w->Label1[80]), ui::qb(7));
    // Copy mode and the profile in use: nothing copied, copy mode off.
    testing::click(&w->Label1[80]);
    testing::click(&w->Label1[80]);  // a second click switches it off
    EXPECT_EQ(w->ProfileCopyMode, 0);
}

// A profile file the program may not write: SAVE and a copy into it show the refusal and
// leave its bytes as they were.
TEST_F(RecipeSheetWindowTest, ASaveOrCopyThatCannotBeWrittenIsRefusedAndChangesNoByte) {
    writeProfile(71, {{1, "9"}, {85, "KEEP"}});
    writeProfile(73, {{1, "OTHER"}});
    request("AA");
    LIST9* w = open();
    std::filesystem::permissions(file(71), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    std::filesystem::permissions(file(73), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    testing::WithoutWriteOverride noOverride;
    if (testing::WithoutWriteOverride::writable(file(71))) GTEST_SKIP() << "read-only files are writable here";
    const auto saved71 = testing::readBytes(file(71)), saved73 = testing::readBytes(file(73));
    edit(w, 2, "1500");
    testing::click(&w->Label1[43]);  // the access code: SAVE enabled
    testing::click(&w->Command1[1]);
    EXPECT_EQ(back(w->Command1[1]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(testing::readBytes(file(71)), saved71);
    // Copy mode into profile 3 over the edit not saved: refused, nothing copied, the edit kept.
    testing::click(&w->Label1[80]);
    ASSERT_EQ(w->ProfileCopyMode, 1);
    testing::click(&w->Label13[2]);
    EXPECT_TRUE(ui::showsRefusalLook(w->Label13[2]));
    EXPECT_EQ(w->CurrentProfileFile, 71);
    EXPECT_EQ(text(w->Text1[2]), "1500");
    EXPECT_EQ(testing::readBytes(file(73)), saved73);
    // The edit dropped (the profile's own button, copy mode off), the copy into the file that
    // cannot be written: refused, profile 1 stays loaded.
    testing::click(&w->Label13[0]);
    testing::click(&w->Label1[80]);
    ASSERT_EQ(w->ProfileCopyMode, 1);
    testing::click(&w->Label13[2]);
    EXPECT_EQ(back(w->Label13[2]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(back(w->Label13[0]), ui::qb(11));
    EXPECT_EQ(w->CurrentProfileFile, 71);
    EXPECT_EQ(text(w->Text1[1]), "9");
    EXPECT_EQ(w->ProfileCopyMode, 0);
    EXPECT_EQ(testing::readBytes(file(73)), saved73);
}

TEST_F(RecipeSheetWindowTest, ArrangementOptionsNormaliseOnEveryClick) {
    request("AA");
    LIST9* w = open();
    auto shown = [&] {
        std::string s;
        for (int i = 0; i < 4; ++i) s += text(w->Label11[i]).empty() ? '.' : '1';
        return s;
    };
    EXPECT_EQ(shown(), "11..");  // blank record: two per row
    EXPECT_EQ(back(w->Label11[0]), ui::qb(9));
    EXPECT_EQ(back(w->Label11[2]), ui::qb(0));
    struct Step { int click; const char* after; };
    for (Step s : {Step{2, "111."}, {2, "11.."}, {3, "1..1"}, {2, "1..1"}, {1, "11.."}, {2, "111."},
                   {1, "111."}, {0, "111."}, {3, "1..1"}, {3, "11.."}})
        {
            testing::click(&w->Label11[s.click]);
            EXPECT_EQ(shown(), s.after) << "click " << s.click;
        }
}

TEST_F(RecipeSheetWindowTest, SwitchesToggleAndShowTheirColours) {
    writeProfile(71, {{98, "1                  1"}, {99, "     1"}, {100, "                  1 "}});
    request("AA");
    LIST9* w = open();
    EXPECT_EQ(back(w->Label12[0]), ui::qb(11));
    EXPECT_EQ(back(w->Label12[1]), ui::qb(7));
    EXPECT_EQ(back(w->Label12[19]), ui::qb(11));
    EXPECT_EQ(back(w->Label5[5]), ui::qb(11));
    EXPECT_EQ(back(w->Label1[84]), ui::qb(11));
    EXPECT_EQ(back(w->Label1[71]), ui::qb(7));
    testing::click(&w->Label12[0]);
    EXPECT_EQ(w->FieldFlags[1], 0);
    EXPECT_EQ(back(w->Label12[0]), ui::qb(7));
    testing::click(&w->Label5[5]);
    EXPECT_EQ(w->IlluminantFlags[6], 0);
    testing::click(&w->Label1[82]);
    EXPECT_EQ(w->PrinterOutput, 1);
    EXPECT_EQ(back(w->Label1[82]), ui::qb(11));
    testing::click(&w->Label1[82]);
    EXPECT_EQ(w->PrinterOutput, 0);
}

TEST_F(RecipeSheetWindowTest, EntryBoxesRestoreEmptyClearZeroRefuseOutOfRangeAndMove) {
    writeProfile(71, {{5, "1200"}, {6, "800"}, {7, "300"}, {8, "400"}, {71, "15"}});
    request("AA");
    LIST9* w = open();
    edit(w, 5, "");
    EXPECT_EQ(text(w->Text1[5]), "1200");  // an emptied box gets its text back
    edit(w, 6, "0");
    EXPECT_EQ(text(w->Text1[6]), "");  // "0" empties it
    // A number beyond 16 bits, or a column wider than 255 characters, is refused: the box keeps
    // what it showed.
    edit(w, 7, "99999");
    EXPECT_EQ(text(w->Text1[7]), "300");
    EXPECT_TRUE(ui::showsRefusalLook(w->Text1[7]));
    edit(w, 8, "-40000");
    EXPECT_EQ(text(w->Text1[8]), "400");
    edit(w, 71, "300");
    EXPECT_EQ(text(w->Text1[71]), "15");
    ui::windows().refusals.clear();
    EXPECT_EQ(enterIn(w->Text1[78]), &w->Text1[79]);
    EXPECT_EQ(enterIn(w->Text1[79]), &w->Text1[0]);
    EXPECT_EQ(enterIn(w->Text1[84]), &w->Text1[0]);
    EXPECT_EQ(enterIn(w->Text1[0]), &w->Text1[1]);
    EXPECT_EQ(enterIn(w->Text1[40], Qt::Key_Up), &w->Text1[39]);
}

TEST_F(RecipeSheetWindowTest, PictureClickShiftsTheSheetAndBack) {
    request("AA");
    LIST9* w = open();
    const int left = w->Picture1->x();
    testing::click(w->Picture1);
    EXPECT_EQ(w->PictureShift, 6120 + 2500);
    EXPECT_NEAR(w->Picture1->x() - left, 2500 / 15.0, 1.0);
    testing::click(w->Picture1);
    EXPECT_EQ(w->PictureShift, 0);
    EXPECT_EQ(w->Picture1->x(), left);
}

TEST_F(RecipeSheetWindowTest, EndLeavesNinetyNineBlanksAndC) {
    request("BB");
    LIST9* w = open();
    testing::click(&w->Command1[0]);
    EXPECT_EQ(shared().ListRequest.chars(1, 100), std::string(99, ' ') + "c");
    EXPECT_FALSE(w->isVisible());
}

TEST_F(RecipeSheetWindowTest, StandardShownWithDashesWhereNotPositive) {
    for (int i = 1; i <= 31; ++i) shared().StandardReflectance[i] = i == 3 ? 0.f : 12.345f;
    request("AA");
    LIST9* w = open();
    EXPECT_EQ(text(w->Label9[0]), "12.35");
    EXPECT_EQ(text(w->Label9[2]), "-");
}

TEST_F(RecipeSheetWindowTest, NothingOverlapsAndEveryCaptionFitsInEveryLanguage) {
    writeProfile(71, {{98, "11111111111111111111"}, {99, "111111"}, {100, "111               11"}});
    request("AA");
    LIST9* w = open();
    for (int i = 0; i < 9; ++i) {
        w->Label2[i].setCaption(QStringLiteral("Reactive Red 195"));
        w->Label2[9 + i].setCaption(QStringLiteral("1.23456"));
    }
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{}) << "language " << language;
        EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
        EXPECT_TRUE(w->rect().contains(w->Picture1->geometry()));
        QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(1372, 833));
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/recipe_sheet_window_" + std::to_string(language) + ".png"));
    }
}

// Another profile's button refused over typed layout values: the refusal shows on the button in
// every language, and nothing overlaps or is cut.
TEST_F(RecipeSheetWindowTest, AProfileButtonRefusedOverTypedValuesShowsInEveryLanguage) {
    writeProfile(71, {{1, "9"}, {2, "200"}});
    request("XX");
    LIST9* w = open();
    edit(w, 2, "2000");
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        testing::click(&w->Label13[1]);
        EXPECT_TRUE(ui::showsRefusalLook(w->Label13[1])) << "language " << language;
        EXPECT_EQ(text(w->Text1[2]), "2000");
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{}) << "language " << language;
        EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
        if (keep)
            w->grab().save(QString::fromStdString(std::string(keep) + "/recipe_sheet_profile_refused_" +
                                                  std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::library
