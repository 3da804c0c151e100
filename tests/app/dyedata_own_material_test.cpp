// A material clicked in the dye editor or the dye selection table chooses what that window
// shows, and nothing else: the main window's recipe, evaluated again (VRL) while the window shows
// material 3 and after its END, gives the figures it gave before, and the material in force is
// the main window's. Through the real program on the installed demo data, after the README's
// first match.
#include <QLabel>
#include <QLineEdit>

#include "dyedata/dye_editor.h"
#include "dyedata/dye_selection.h"
#include "tests/app/readme_walk_fixture.h"

namespace tinctor::app::readme {
namespace {

class DyeDataOwnMaterial : public ReadmeWalk {
protected:
    // Every text the main window shows, in a fixed order.
    std::vector<std::string> mainFigures() {
        std::vector<std::string> out;
        for (QWidget* w : main->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w))) out.push_back(textOf(*w));
        return out;
    }
};

TEST_F(DyeDataOwnMaterial, AMaterialClickedInTheDyeEditorOrTheSelectionTableStaysInThatWindow) {
    firstMatch(false);
    const int16_t inForce = engine::shared().CurrentMaterial;
    testing::click(button(main, "VRL"));
    const std::vector<std::string> figures = mainFigures();
    ASSERT_FALSE(figures.empty());

    struct Look {
        const char* window;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> material3, end;
    };
    const Look looks[] = {
        {"the dye editor", [&] { return clickOpens(captioned(main, "Dye data")); },
         [](QWidget* w) { testing::click(&static_cast<dyedata::zqma1*>(w)->Label17[2]); },
         [](QWidget* w) { testing::click(&static_cast<dyedata::zqma1*>(w)->Command1[0]); }},
        {"the selection table", [&] { testing::click(&main->Command1[14]); return static_cast<QWidget*>(ui::openForm("DAT420")); },
         [](QWidget* w) { testing::click(&static_cast<dyedata::DAT420*>(w)->Label4[2]); },
         [](QWidget* w) { testing::click(&static_cast<dyedata::DAT420*>(w)->Command1[0]); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.window);
        QWidget* w = look.open();
        ASSERT_TRUE(w && w->isVisible());
        look.material3(w);
        EXPECT_EQ(engine::shared().CurrentMaterial, inForce) << "while it shows material 3";
        testing::click(button(main, "VRL"));
        EXPECT_EQ(mainFigures(), figures) << "VRL while the window shows material 3";
        look.end(w);
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
        EXPECT_EQ(engine::shared().CurrentMaterial, inForce) << "after its END";
        testing::click(button(main, "VRL"));
        EXPECT_EQ(mainFigures(), figures) << "VRL after its END";
    }
}

}  // namespace
}  // namespace tinctor::app::readme
