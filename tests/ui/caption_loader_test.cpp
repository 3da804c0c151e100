// The caption loader: texts of the current language set in table order; the language step.
#include <gtest/gtest.h>

#include "colour/caption_table.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/busy_state.h"
#include "ui/caption_loader.h"
#include "ui/form.h"
#include "ui/windows.h"

namespace tinctor::ui {
namespace {

// Writes a text in the code page of its language's file (936 for language 3).
void writeCaption(int16_t language, int32_t n, const std::string& text) {
    // CaptionTableFile is given no text: it writes what the shared TextRecord holds, so the record
    // must be filled first, in the code page of the same language.
    colour::captions().TextRecord.Text.setText(text, colour::captionCodePage(language));
    colour::CaptionTableFile(colour::CaptionWrite, n, language);
}

class CaptionLoaderTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        // The window list, caption table and working state are shared by all tests. A refusal left
        // over from an earlier test would upset the exact count of one below.
        windows().reset();
        colour::captions().reset();
        engine::shared().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        form.build(table);
    }
    // Label1 exists only at index 3, so an entry for any other index of it addresses a missing
    // control.
    static constexpr ControlSpec table[] = {
        {ControlKind::Label, "Label1", 3, "stored", 0, 0, 0, 900, 255},
        {ControlKind::Button, "Command1", 0, "END", 0, 0, 300, 900, 375},
    };
    // Must stay above the form: members are constructed in declaration order, and a Qt widget
    // needs the application object first.
    testing::QtAppFirst qt;
    struct CaptionForm : Form {
        CaptionForm() : Form("CAPTIONS", FormLook{}) {}
        LabelArray Label1{*this, "Label1"};
        ButtonArray Command1{*this, "Command1"};
    } form;
};

TEST_F(CaptionLoaderTest, SetsTextsOfTheCurrentLanguageAndSkipsAMissingControl) {
    writeCaption(2, 18, "代碼");
    writeCaption(2, 80, "結束");
    writeCaption(3, 18, "代码 3");
    colour::captions().CurrentLanguage = 2;
    // Each entry gives control, index and text number. Label1(9) is not in the table, so two of
    // the three are set and one refusal is recorded; the entry after it is still handled.
    const CaptionEntry entries[] = {{"Label1", 3, 18}, {"Label1", 9, 80}, {"Command1", 0, 80}};
    EXPECT_EQ(loadCaptions(form, entries), 2);
    EXPECT_EQ(form.Label1[3].caption(), "代碼");
    EXPECT_EQ(form.Command1[0].caption(), "結束");
    EXPECT_EQ(windows().refusals.size(), 1u);
    colour::captions().CurrentLanguage = 3;
    // Language 3 was given text 18 but not text 80, so the button's caption comes back empty
    // rather than keeping the one from language 2.
    loadCaptions(form, entries);
    EXPECT_EQ(form.Label1[3].caption(), "代码 3");
    EXPECT_EQ(form.Command1[0].caption(), "");  // an empty text empties the caption
}

TEST_F(CaptionLoaderTest, ChosenLanguageIsStoredInTheTableAndSettingsFile56) {
    chooseLanguage(3);
    EXPECT_EQ(colour::captions().CurrentLanguage, 3);
    auto table = testing::readBytes(colour::captionFilePath(1));
    ASSERT_GE(table.size(), 1000u * 82);
    // Records are 82 bytes. The thousandth starts at 999 * 82 = 81918, and its last two bytes hold
    // the language as a 16-bit number, low byte first: 3, 0.
    EXPECT_EQ(table[999 * 82 + 80], 3);
    EXPECT_EQ(table[999 * 82 + 81], 0);
    auto settings = testing::readBytes(engine::settingsFilePath(56));
    ASSERT_GE(settings.size(), 20u);
    EXPECT_EQ(std::string(settings.begin(), settings.begin() + 20), "3                   ");
}

TEST_F(CaptionLoaderTest, CycleBelowOneOnlyRereadsTheStoredChoice) {
    chooseLanguage(3);
    // Memory now differs from the stored 3, so getting 3 back proves a reread. With the settings
    // file removed, the 3 cannot come from there, and any write would recreate it.
    colour::captions().CurrentLanguage = 1;
    std::filesystem::remove(engine::settingsFilePath(56));
    chooseLanguage(0);
    EXPECT_EQ(colour::captions().CurrentLanguage, 3);
    EXPECT_FALSE(std::filesystem::exists(engine::settingsFilePath(56)));
}

// A language chosen (the main window's switch) reaches every loaded window at once, a window
// not loaded not at all, and a window whose loop runs once, after its loop.
TEST_F(CaptionLoaderTest, ALanguageChosenReachesEveryLoadedWindowAndABusyOneAfterItsLoop) {
    struct Relabelling : Form {
        Relabelling() : Form("RELABEL", FormLook{}) {}
        int relabelled = 0;
        void languageChanged() override { ++relabelled; }
    } shown, busy, unloaded;
    shown.Show();
    busy.Show();
    {
        // The scope's end releases the held notice: two switches inside it reach the busy window
        // as one.
        BusyScope loop(busy.busyState());
        chooseLanguage(1);
        chooseLanguage(3);
        EXPECT_EQ(shown.relabelled, 2);
        EXPECT_EQ(busy.relabelled, 0) << "not while its loop runs";
    }
    EXPECT_EQ(busy.relabelled, 1) << "once after the loop, in the language then in force";
    EXPECT_EQ(unloaded.relabelled, 0);
    chooseLanguage(0);  // the stored language read again: no switch
    EXPECT_EQ(shown.relabelled, 2);
    shown.Unload();
    chooseLanguage(2);
    EXPECT_EQ(shown.relabelled, 2) << "a closed window is told nothing";
    // Going from 1 to 2 shows that this switch was announced, so the closed window's unchanged
    // count means something.
    EXPECT_EQ(busy.relabelled, 2);
}

}  // namespace
}  // namespace tinctor::ui
