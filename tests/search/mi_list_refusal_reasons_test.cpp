// The MI list's refusals provoked through its own controls show their reason on the window's
// title bar in each of the three languages as the shipped caption files give it, and its held
// note names the line's item in the language in use.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colour/caption_table.h"
#include "search/refusal_reasons.h"
#include "tests/search/mi_list_fixture.h"
#include "tests/support/reason_on_screen.h"
#include "tests/support/titled_shot.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::search::test {
namespace {

class MiListRefusalReasons : public MiListTest {
protected:
    void SetUp() override {
        MiListTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
        putCandidate(1, 1, {2, 5});
    }
    void TearDown() override {
        MiListTest::TearDown();
        colour::captions().reset();
    }
    void reopen() {
        w.reset();
        open();
    }
};

struct MiRefusalRow {
    const char* what;
    std::function<void()> provoke;
    std::function<QWidget&()> control;
    int reason;
};

TEST_F(MiListRefusalReasons, EveryRefusalShowsItsReasonInTheLanguageInUse) {
    const MiRefusalRow rows[] = {
        {"a line clicked without a colour number",
         [this] {
             testing::click(&w->Label3[0]);
             testing::click(&w->Label10[0]);
         },
         [this]() -> QWidget& { return w->Label10[0]; }, reason::NoColourNumber},
        {"select all without a colour number", [this] { testing::click(&w->Label6[33]); },
         [this]() -> QWidget& { return w->Label6[33]; }, reason::NoColourNumber},
        {"a row recorded in a second line",
         [this] {
             w->Text1[0].setText("K-3");
             testing::click(&w->Label3[0]);
             testing::click(&w->Label10[0]);
             testing::click(&w->Label10[1]);
         },
         [this]() -> QWidget& { return w->Label10[1]; }, reason::RowRecordedAlready},
    };
    for (const MiRefusalRow& row : rows)
        for (int16_t language = 1; language <= 3; ++language) {
            SCOPED_TRACE(std::string(row.what) + ", " + testing::languageTag(language));
            ui::chooseLanguage(language);
            reopen();
            row.provoke();
            ui::recheckRefusals();
            EXPECT_TRUE(ui::showsRefusalLook(row.control())) << "the control used shows the refusal";
            EXPECT_EQ(testing::reasonFault(*w, language, row.reason), "");
            if (row.reason == reason::RowRecordedAlready) testing::keepTitledShot(*w, "mi_list_line_refused", language);
        }
}

// A row recorded in a line and END: the title names the line's colour number not saved, in the
// language in use ("保留: 行 1 色號 未存檔").
TEST_F(MiListRefusalReasons, TheHeldNoteNamesTheLinesItemInTheLanguageInUse) {
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(testing::languageTag(language));
        ui::chooseLanguage(language);
        reopen();
        w->Text1[0].setText("K-3");
        testing::click(&w->Label3[0]);
        testing::click(&w->Label10[0]);
        testing::click(&w->Command1[0]);
        ASSERT_TRUE(w->isVisible()) << "END is refused over the recorded line";
        const std::string item = testing::shippedCaption(language, word::Line) + " 1 " +
                                 testing::shippedCaption(language, word::ColourNumber);
        EXPECT_EQ(testing::heldItemFault(*w, language, item), "");
    }
}

}  // namespace
}  // namespace tinctor::search::test
