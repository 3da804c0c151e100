// Each refusal of the record table and the correction window provoked through the window's own
// controls shows its reason on the window's title bar, in each of the three languages as the
// shipped caption files give it (never the English text under Chinese); and the record table's
// held note names the box not saved in the language in use.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "colour/caption_table.h"
#include "correction/correction_window.h"
#include "correction/record_table.h"
#include "correction/record_table_layout.h"
#include "correction/refusal_reasons.h"
#include "engine/qc/qc_job_record.h"
#include "tests/correction/correction_fixture.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/reason_on_screen.h"
#include "tests/support/titled_shot.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::correction::test {
namespace {

class CorrectionRefusalReasons : public DemoMaterial {
protected:
    void SetUp() override {
        DemoMaterial::SetUp();
        if (IsSkipped()) return;
        engine::qcJobFile().reset();
        fs::create_directories(engine::qcJobRecordPath().parent_path());
        colour::captions().reset();
    }
    void TearDown() override {
        t.reset();
        w.reset();
        colour::captions().reset();
        DemoMaterial::TearDown();
    }
    void openTable() {
        t = std::make_unique<CIERRR>();
        ui::registerForm("CIERRR", [this]() -> ui::Form* { return t.get(); });
        t->Show();
    }
    // The correction window over the three demo dyes, dyed 10 % weak.
    void openCorrection() {
        handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
        w = std::make_unique<KSSKSS>();
        w->Show();
    }
    std::unique_ptr<CIERRR> t;
    std::unique_ptr<KSSKSS> w;
};

// A refusal as a row: what the colourist does, the control that shows the refusal and the
// reason the window's title bar shows for it.
struct RefusalRow {
    const char* what;
    std::function<void()> provoke;
    std::function<QWidget&()> window;
    std::function<QWidget&()> control;
    int reason;
};

TEST_F(CorrectionRefusalReasons, EveryRefusalShowsItsReasonInTheLanguageInUse) {
    const auto table = [this]() -> QWidget& { return *t; };
    const auto correction = [this]() -> QWidget& { return *w; };
    const auto tableBox = [this](int index) { return [this, index]() -> QWidget& { return t->Text1[index]; }; };
    const auto correctionBox = [this](int index) { return [this, index]() -> QWidget& { return w->Text1[index]; }; };
    const auto typeInTable = [this](int index, const char* text) {
        return [this, index, text] {
            openTable();
            testing::typeInto(t->Text1[index], text);
        };
    };
    const auto typeInCorrection = [this](int index, const char* text) {
        return [this, index, text] {
            openCorrection();
            testing::typeInto(w->Text1[index], text);
        };
    };
    static const std::string longName(41, 'N');
    const RefusalRow rows[] = {
        {"record table: SAVE of an empty grid",
         [this] {
             openTable();
             testing::click(&t->Command1[5]);
             testing::click(&t->Command1[1]);
         },
         table, [this]() -> QWidget& { return t->Command1[1]; }, reason::EmptyGrid},
        {"record table: a reflectance of 150.01", typeInTable(gridBox(1, 1), "150.01"), table, tableBox(gridBox(1, 1)),
         reason::ReflectanceOutside},
        {"record table: a dyed amount of 120", typeInTable(DyedBox0 + 3, "120"), table, tableBox(DyedBox0 + 3),
         reason::AmountOutside},
        {"record table: a name of 41 characters", typeInTable(NameBox, longName.c_str()), table,
         tableBox(NameBox), reason::TextTooLong},
        {"record table: a start record below 0", typeInTable(StartBox, "-1"), table, tableBox(StartBox),
         reason::RecordNumberOutside},
        {"correction: a code that names no dye", typeInCorrection(3, "Nope 9"), correction, correctionBox(3),
         reason::CodeNamesNoDye},
        {"correction: an amount in a row without a dye", typeInCorrection(13, "0.5"), correction, correctionBox(13),
         reason::AmountWithoutDye},
        {"correction: a used amount of 100", typeInCorrection(9, "100"), correction, correctionBox(9),
         reason::AmountOutside},
        {"correction: a correction of 100", typeInCorrection(20, "100"), correction, correctionBox(20),
         reason::CorrectionOutside},
        {"correction: a standard point of 400", typeInCorrection(30, "400"), correction, correctionBox(30),
         reason::ReflectanceOutside},
    };
    for (const RefusalRow& row : rows)
        for (int16_t language = 1; language <= 3; ++language) {
            SCOPED_TRACE(std::string(row.what) + ", " + testing::languageTag(language));
            ui::chooseLanguage(language);
            row.provoke();
            ui::recheckRefusals();
            EXPECT_TRUE(ui::showsRefusalLook(row.control())) << "the control used shows the refusal";
            EXPECT_EQ(testing::reasonFault(row.window(), language, row.reason), "");
            if (row.reason == reason::CodeNamesNoDye) testing::keepTitledShot(*w, "correction_code_refused", language);
            if (row.reason == reason::EmptyGrid) testing::keepTitledShot(*t, "record_table_save_refused", language);
            t.reset();
            w.reset();
        }
}

// A standard point typed and END: the title bar names the box not saved in the language in use
// ("保留: 標準色 於 400 nm 未存檔"), and it still does after a switch of the language.
TEST_F(CorrectionRefusalReasons, TheRecordTablesHeldNoteNamesTheBoxInTheLanguageInUse) {
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(testing::languageTag(language));
        ui::chooseLanguage(language == 1 ? 3 : 1);  // the grid as it stood under another language
        openTable();
        testing::click(&t->Command1[5]);
        ui::chooseLanguage(language);
        testing::typeInto(t->Text1[gridBox(1, 1)], "45.5");
        testing::click(&t->Command1[0]);
        ASSERT_TRUE(t->isVisible()) << "END is refused over the typed point";
        const std::string item = testing::shippedCaption(language, word::Standard) + " " +
                                 testing::shippedCaption(language, word::At) + " 400 nm";
        EXPECT_EQ(testing::heldItemFault(*t, language, item), "");
        testing::keepTitledShot(*t, "record_table_end_held", language);
        t.reset();
    }
}

}  // namespace
}  // namespace tinctor::correction::test
