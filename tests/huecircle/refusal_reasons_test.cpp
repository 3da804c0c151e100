// Each refusal of the colour description window and the hue-circle dye data editor provoked
// through the window's own controls shows its reason on the window's title bar, in each of the
// three languages as the shipped caption files give it (never the English text under Chinese).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colour/caption_table.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "huecircle/refusal_reasons.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/huecircle/dye_data_editor_fixture.h"
#include "tests/huecircle/workbench_fixture.h"
#include "tests/support/reason_on_screen.h"
#include "tests/support/titled_shot.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/refusal.h"

namespace tinctor::huecircle::test {
namespace {

// A refusal as a row: what the colourist types or clicks, the control that shows the refusal
// and the reason (with its detail) the title bar shows for it.
struct RefusalRow {
    const char* what;
    std::function<void()> provoke;
    std::function<QWidget&()> control;
    int reason;
    std::string detail;
};

// The shipped captions installed, as the program's installer leaves them, before a window opens.
void installShippedCaptions() {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
}

// Each row under each language, in the window `open` opens afresh in that language, judged on
// the title bar of the window `window` gives; the first row's window kept as `shot`.
void judgeRows(const std::function<void()>& open, const std::function<QWidget&()>& window,
               const std::vector<RefusalRow>& rows, const char* shot) {
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        for (const RefusalRow& row : rows) {
            SCOPED_TRACE(std::string(row.what) + ", " + testing::languageTag(language));
            open();
            row.provoke();
            ui::recheckRefusals();
            EXPECT_TRUE(ui::showsRefusalLook(row.control())) << "the control used shows the refusal";
            EXPECT_EQ(testing::reasonFault(window(), language, row.reason, row.detail), "");
            if (&row == &rows.front()) testing::keepTitledShot(window(), shot, language);
        }
    }
    colour::captions().reset();
}

// The description window over yellow, red and blue in rows 1 to 3, no standard.
class DescriptionRefusalReasons : public Workbench {
protected:
    void SetUp() override {
        installShippedCaptions();
        Workbench::SetUp();
    }
};

TEST_F(DescriptionRefusalReasons, EveryRefusalShowsItsReasonInTheLanguageInUse) {
    judgeRows([this] {
                  Workbench::TearDown();
                  Workbench::SetUp();
              },
              [this]() -> QWidget& { return *w; },
              {
                  {"+ on row 5, which holds no dye", [this] { click(&w->Command1[5]); },
                   [this]() -> QWidget& { return w->Command1[5]; }, reason::NoDyeToStep, "5"},
                  {"a used amount of -3", [this] { type(9, "-3"); }, [this]() -> QWidget& { return w->Text1[9]; },
                   reason::OutsideBoxRange, ""},
                  {"a used amount in row 5, which holds no dye", [this] { type(13, "0.5"); },
                   [this]() -> QWidget& { return w->Text1[13]; }, reason::NoDyeNoAmount, "5"},
                  {"the addition page without a dyed sample", [this] { click(&w->Label2[139]); },
                   [this]() -> QWidget& { return w->Label2[139]; }, reason::AdditionNeedsSample, ""},
                  {"the addition page without a standard",
                   [this] {
                       shared().BatchReflectance[3] = 40;
                       click(&w->Label2[139]);
                       shared().BatchReflectance[3] = 0;
                   },
                   [this]() -> QWidget& { return w->Label2[139]; }, reason::AdditionNeedsStandard, ""},
              },
              "description_step_refused");
}

// The hue-circle dye data editor over the three primaries.
class EditorRefusalReasons : public DyeDataEditorTest {
protected:
    void SetUp() override {
        prepareDataRoot();
        installShippedCaptions();
        testing::writeBytes(dyes(), testing::dyeFileImage(720, {{1, {"Y", 40, 100, 0, 1, 11}},
                                                                {2, {"R", 40, 100, 120, 1, 22}},
                                                                {3, {"B", 40, 100, 240, 1, 33}}}));
        testing::writeBytes(sets(), testing::setFileImage(240, {{1, {{"Y", "R", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}, {0, 0, 0}}}}));
        showEditor();
    }
};

TEST_F(EditorRefusalReasons, EveryRefusalShowsItsReasonInTheLanguageInUse) {
    judgeRows([this] { showEditor(); }, [this]() -> QWidget& { return *w; },
              {
                  {"a depth of 53 in a dye row", [this] { type(engine::rowBox(3, 1), "53"); },
                   [this]() -> QWidget& { return w->Text1[engine::rowBox(3, 1)]; }, reason::OutsideBoxRange, ""},
                  {"a target of 43", [this] { type(121, "43"); }, [this]() -> QWidget& { return w->Text1[121]; },
                   reason::OutsideBoxRange, ""},
              },
              "hue_circle_editor_entry_refused");
}

}  // namespace
}  // namespace tinctor::huecircle::test
