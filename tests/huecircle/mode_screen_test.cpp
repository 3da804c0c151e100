// The illuminant mode on the demo material as the screen shows it: once the mode has run and
// the program is back in its event loop, the screen shows the mode's end state (the diagram
// as drawn, the window's ground after the search), and the window looks the same whether the
// diagram was drawn afresh or copied from the drawing the window kept, in all three languages.
#include <QImage>
#include <QScreen>
#include <QWindow>

#include "colour/caption_table.h"
#include "engine/state/search_control.h"
#include "huecircle/description_window_layout.h"
#include "tests/huecircle/demo_description_fixture.h"
#include "tests/support/demo_material_setup.h"
#include "tests/support/weighting_table.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::huecircle::test {
namespace {

class ModeScreen : public DemoDescription {
protected:
    void SetUp() override {
        DemoDescription::SetUp();
        if (HasFatalFailure()) return;
        auto& s = shared();
        // A standard of one dye and a dyeing of it 15 % weak; the recipe of four dyes.
        const tools::DemoDye* yellow = tools::findDemoDye(demo, "Golden Yellow GR");
        ASSERT_NE(yellow, nullptr);
        s.StandardReflectance = tools::demoLevelCurve(demo, *yellow, 1.0f);
        s.BatchReflectance = tools::demoLevelCurve(demo, *yellow, 0.85f);
        for (int r = 1; r <= 4; ++r) {
            s.RecipeDyeNames[r] = DemoCodes[r - 1];
            s.RecipeConcentrations[r] = DemoAmounts[r - 1];
            s.RecipeLevelConcentrations[r] = 1;
        }
        s.DescriptionMode = 1;
        ui::setRecipeGrid(&grid);
    }
    // Back in the event loop until what was asked to repaint has been painted.
    static void settle() {
        for (int k = 0; k < 30; ++k) QApplication::processEvents();
    }
    // What the screen shows of the window.
    QImage screen() const { return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32); }
};

// After a mode the diagram on the screen is the diagram drawn, and the ground is the one after
// the search; with the recipe changed between two modes the screen follows it (a diagram left
// from the mode before would show the old markers).
TEST_F(ModeScreen, TheScreenShowsTheModesEndState) {
    testing::ScreenRepaints repaints;
    w = std::make_unique<DCH3131>();
    w->Show();
    settle();
    QImage before;
    for (const char* amount : {"0.1", "0.4"}) {
        SCOPED_TRACE(amount);
        w->Text1[10].setText(amount);  // row 2's used amount
        click(&w->Label2[65]);
        ASSERT_EQ(w->ModeLabel, 65);
        settle();
        const QImage shown = screen();
        const QRect diagram = w->Picture1->geometry();
        EXPECT_EQ(shown.copy(diagram), w->Picture1->image().convertToFormat(QImage::Format_RGB32));
        // The ground right of the diagram, between it and the controls beside it.
        EXPECT_EQ(shown.pixelColor(diagram.right() + 2, diagram.top() + diagram.height() / 2), QColor(60, 60, 60));
        if (!before.isNull()) {
            EXPECT_NE(shown.copy(diagram), before.copy(diagram)) << "the markers moved";
        }
        before = shown;
    }
    EXPECT_GT(w->KeptDiagram.copies, 0);
}

// The window after the mode with its diagram copied from the kept drawing, and with the
// diagram drawn afresh: the same pixels in every language (kept as PNG for a look).
TEST_F(ModeScreen, TheWindowLooksTheSameWithTheKeptDrawing) {
    // The focused entry box's text cursor blinks on the clock, not with the drawing: held
    // steady, the two grabs show it alike.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    struct FlashBack {
        int time;
        ~FlashBack() { QApplication::setCursorFlashTime(time); }
    } flashBack{flashTime};
    w = std::make_unique<DCH3131>();
    w->Show();
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        ui::chooseLanguage(static_cast<int16_t>(language));
        ui::loadCaptions(*w, descriptionWindowCaptions());
        w->KeptDiagram.enabled = true;
        const int copies = w->KeptDiagram.copies;
        click(&w->Label2[65]);
        EXPECT_EQ(w->KeptDiagram.copies, copies + 1);
        const QImage kept = w->grab().toImage();
        w->KeptDiagram.enabled = false;
        click(&w->Label2[65]);
        const QImage afresh = w->grab().toImage();
        EXPECT_EQ(kept, afresh);
        kept.save(QString::fromStdString((root.path() / ("mode_" + std::to_string(language) + ".png")).string()));
        if (const char* out = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            kept.save(QString("%1/colour_description_illuminant_mode_%2.png").arg(out).arg(language));
    }
}

}  // namespace
}  // namespace tinctor::huecircle::test
