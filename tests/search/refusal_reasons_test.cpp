// Each refusal of the dye table, the code sets and the MI list provoked through the window's own
// controls shows its reason on the window's title bar, in each of the three languages as the
// shipped caption files give it (never the English text under Chinese); and a held note names
// the code sets' item in the language in use.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "colour/caption_table.h"
#include "search/code_sets.h"
#include "search/refusal_reasons.h"
#include "search/registration.h"
#include "tests/search/dye_table_fixture.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/reason_on_screen.h"
#include "tests/support/titled_shot.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::search::test {
namespace {

class SearchRefusalReasons : public DyeFilesTest {
protected:
    void SetUp() override {
        DyeFilesTest::SetUp();
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
    }
    void TearDown() override {
        cs.reset();
        searchWindows().reset();
        DyeFilesTest::TearDown();
        colour::captions().reset();
    }
    // The code sets over material 1, whose dye 1 is "Red 3B".
    void openSets() {
        putDye(1, 1, "Red 3B");
        engine::shared().CurrentMaterial = 1;
        cs = std::make_unique<COD999>();
        cs->Show();
    }
    std::unique_ptr<COD999> cs;
};

// A refusal as a row: what the colourist does, the control that shows the refusal and the
// reason the window's title bar shows for it.
struct RefusalRow {
    const char* what;
    std::function<void()> provoke;
    std::function<QWidget&()> window;
    std::function<QWidget&()> control;
    int reason;
    std::string detail;
};

TEST_F(SearchRefusalReasons, EveryRefusalShowsItsReasonInTheLanguageInUse) {
    const auto openTable = [this] {
        putDyes(1, 3);
        reopen();
    };
    const auto table = [this]() -> QWidget& { return *w; };
    const auto sets = [this]() -> QWidget& { return *cs; };
    const RefusalRow rows[] = {
        {"a slot clicked without 清除 armed", [&] { openTable(); testing::click(&w->Label1[0]); }, table,
         [this]() -> QWidget& { return w->Label1[0]; }, reason::EmptySlotNeedsClear, ""},
        {"a list row without a dye clicked", [&] { openTable(); testing::click(&w->Label4[10]); }, table,
         [this]() -> QWidget& { return w->Label3[10]; }, reason::NoDyeToPick, ""},
        {"插入 armed without save", [&] { openTable(); testing::click(&w->Label6[9]); }, table,
         [this]() -> QWidget& { return w->Label6[9]; }, reason::InsertNeedsSave, ""},
        {"copy armed without a pick or a range", [&] { openTable(); testing::click(&w->Label6[13]); }, table,
         [this]() -> QWidget& { return w->Label6[13]; }, reason::CopyNeedsPickOrRange, ""},
        {"a row clicked with DEL armed alone",
         [&] {
             openTable();
             testing::click(&w->Label6[17]);
             testing::click(&w->Label4[0]);
         },
         table, [this]() -> QWidget& { return w->Label3[0]; }, reason::DeleteNeedsBothArmed, ""},
        {"Adjust with DEL armed and no range",
         [&] {
             openTable();
             testing::click(&w->Label6[17]);
             testing::click(&w->Command1[5]);
         },
         table, [this]() -> QWidget& { return w->Command1[5]; }, reason::RangeDeleteNeeds, ""},
        {"a code that names no dye typed into a set",
         [&] {
             openSets();
             testing::typeInto(cs->Text1[0], "Nope 9");
         },
         sets, [this]() -> QWidget& { return cs->Text1[0]; }, reason::CodeNamesNoDye, "Nope 9"},
    };
    for (const RefusalRow& row : rows)
        for (int16_t language = 1; language <= 3; ++language) {
            SCOPED_TRACE(std::string(row.what) + ", " + testing::languageTag(language));
            ui::chooseLanguage(language);
            row.provoke();
            ui::recheckRefusals();
            EXPECT_TRUE(ui::showsRefusalLook(row.control())) << "the control used shows the refusal";
            EXPECT_EQ(testing::reasonFault(row.window(), language, row.reason, row.detail), "");
            if (row.reason == reason::RangeDeleteNeeds) testing::keepTitledShot(*w, "dye_table_delete_refused", language);
            if (row.reason == reason::CodeNamesNoDye) testing::keepTitledShot(*cs, "code_sets_code_refused", language);
            cs.reset();
        }
}

// Codes typed into a set and END: the title bar names the first box not saved, in the language
// in use ("保留: 代號組 1 染料 1 未存檔"); the window stays open.
TEST_F(SearchRefusalReasons, TheCodeSetsHeldNoteNamesTheBoxInTheLanguageInUse) {
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(testing::languageTag(language));
        ui::chooseLanguage(language);
        openSets();
        testing::typeInto(cs->Text1[0], "Red 3B");
        testing::click(&cs->Command1[0]);
        ASSERT_TRUE(cs->isVisible()) << "END is refused over the typed code";
        const std::string item = testing::shippedCaption(language, word::Set) + " 1 " +
                                 testing::shippedCaption(language, word::Dye) + " 1";
        EXPECT_EQ(testing::heldItemFault(*cs, language, item), "");
        testing::keepTitledShot(*cs, "code_sets_end_held", language);
        cs.reset();
    }
}

}  // namespace
}  // namespace tinctor::search::test
