// A refusal's reason on the title bar of its window: read in the language in use (English where
// that table lacks the text), beside a held note, kept as long as the refusal look and no
// longer, redrawn at a language switch, and dropped when the control is refused again without one.
#include <gtest/gtest.h>

#include "colour/caption_table.h"
#include "platform/host_path.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::ui {
namespace {

constexpr int Why = 4590, OnlyEnglish = 4591;

void writeText(int16_t language, int32_t n, const std::string& text) {
    colour::captions().TextRecord.Text.setText(text, colour::captionCodePage(language));
    colour::CaptionTableFile(colour::CaptionWrite, n, language);
}

class RefusalReasonTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        windows().reset();
        colour::captions().reset();
        writeText(1, RefusedText, "refused:");
        writeText(3, RefusedText, "拒绝:");
        writeText(1, Why, "no standard to match");
        writeText(3, Why, "没有标准");
        writeText(1, OnlyEnglish, "only in English");
        colour::captions().CurrentLanguage = 1;
        form.build(table);
        form.setCaption("Sample");
    }
    static constexpr ControlSpec table[] = {
        {ControlKind::Button, "Command1", 0, "OK", 0, 0, 0, 900, 375},
        {ControlKind::Button, "Command1", 1, "Cancel", 0, 0, 400, 900, 375},
    };
    testing::QtAppFirst qt;
    struct ReasonForm : Form {
        ReasonForm() : Form("REASONS", FormLook{}) {}
        ButtonArray Command1{*this, "Command1"};
    } form;
    void passingClick() { form.click(nullptr, "", -1, [] {}); }
};

TEST_F(RefusalReasonTest, AReasonShowsOnTheTitleAsLongAsTheRefusalOfItsAction) {
    form.click(&form.Command1[0], "Command1", 0, [&] { refuse(form.Command1[0], {Why, {}}); });
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Sample  \u2014  refused: no standard to match"));
    EXPECT_EQ(refusalReasonOnTitle(form), "no standard to match");
    passingClick();
    EXPECT_FALSE(showsRefusalLook(form.Command1[0]));
    EXPECT_EQ(form.windowTitle(), "Sample");
    EXPECT_EQ(refusalReasonOnTitle(form), "");
}

TEST_F(RefusalReasonTest, AReasonWithACauseStaysWhileItHoldsAndIsReadInTheLanguageInUse) {
    bool holds = true;
    colour::captions().CurrentLanguage = 3;
    form.click(&form.Command1[0], "Command1", 0, [&] { refuseWhile(form.Command1[0], {Why, "3"}, [&] { return holds; }); });
    EXPECT_EQ(refusalReasonOnTitle(form), QString::fromUtf8("没有标准 3"));
    EXPECT_TRUE(form.windowTitle().contains(QString::fromUtf8("拒绝:")));
    passingClick();
    EXPECT_EQ(refusalReasonOnTitle(form), QString::fromUtf8("没有标准 3")) << "the cause holds";
    colour::captions().CurrentLanguage = 1;
    form.redrawTitle();  // as a language switch redraws it
    EXPECT_EQ(refusalReasonOnTitle(form), "no standard to match 3");
    holds = false;
    passingClick();
    EXPECT_EQ(form.windowTitle(), "Sample");
}

TEST_F(RefusalReasonTest, ATextTheLanguageLacksReadsInEnglishAndTheLatestRefusalIsNamed) {
    colour::captions().CurrentLanguage = 3;
    form.click(&form.Command1[0], "Command1", 0, [&] {
        refuse(form.Command1[0], {Why, {}});
        refuse(form.Command1[1], {OnlyEnglish, {}});
    });
    EXPECT_EQ(refusalReasonOnTitle(form), "only in English");
    EXPECT_EQ(colour::captions().CurrentLanguage, 3) << "reading the English text keeps the language in use";
    clearRefusal(form.Command1[1]);
    EXPECT_EQ(refusalReasonOnTitle(form), QString::fromUtf8("没有标准")) << "the other refusal still shows";
}

TEST_F(RefusalReasonTest, ARefusalPaintedAgainWithoutAReasonShowsNoneAndAFailedHandlerSaysSo) {
    writeText(1, HandlerFailedText, "could not be done");
    form.click(&form.Command1[0], "Command1", 0, [&] {
        refuse(form.Command1[0], {Why, {}});
        setBackColour(&form.Command1[0], qb(RefusalColour));
    });
    EXPECT_EQ(refusalReasonOnTitle(form), "");
    form.click(&form.Command1[1], "Command1", 1, [] { throw std::runtime_error("disk"); });
    EXPECT_TRUE(showsRefusalLook(form.Command1[1]));
    EXPECT_EQ(refusalReasonOnTitle(form), "could not be done");
}

TEST_F(RefusalReasonTest, AHeldNoteAndAReasonShowSideBySide) {
    form.showHeld();
    form.click(&form.Command1[0], "Command1", 0, [&] { refuse(form.Command1[0], {Why, {}}); });
    EXPECT_TRUE(form.windowTitle().startsWith(QString::fromUtf8("Sample  \u2014  ")));
    EXPECT_EQ(refusalReasonOnTitle(form), "no standard to match");
}

}  // namespace
}  // namespace tinctor::ui
