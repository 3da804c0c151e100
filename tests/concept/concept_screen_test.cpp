// What the concept pages window shows: every button caption and every line of every page
// whole, no button over another, and a picture of a text page (set TINCTOR_SCREENSHOT_DIR to
// keep it).
#include <QPixmap>
#include <cstdlib>

#include "tests/concept/concept_fixture.h"
#include "ui/controls.h"

namespace tinctor::concepts::test {
namespace {

TEST_F(ConceptWindow, EveryCaptionAndLineShowsWholeAndNoButtonCoversAnother) {
    MODZQ& w = open();
    for (int i = 0; i <= 31; ++i) {
        EXPECT_TRUE(ui::captionFits(&w.Command1[i])) << i << " " << w.Command1[i].text().toStdString();
        EXPECT_GE(w.Command1[i].font().pointSizeF(), 9.0) << i;
        // Neighbours in a row share at most their one-pixel edge, as the table places them.
        for (int j = i + 1; j <= 31; ++j) {
            const QRect both = w.Command1[i].geometry() & w.Command1[j].geometry();
            EXPECT_TRUE(both.isEmpty() || both.width() <= 1) << i << " and " << j;
        }
        EXPECT_TRUE(QRect(0, 0, w.width(), px(1200)).contains(w.Command1[i].geometry())) << i;
    }
    for (int i = 2; i <= 31; ++i) {
        if (i == 28) continue;
        testing::click(&w.Command1[i]);
        for (int k = 0; k < 48; ++k) {
            const ui::Label& line = w.Label1[k];
            if (line.text().isEmpty()) continue;
            EXPECT_TRUE(ui::captionFits(&line)) << pageOfButton(i) << " line " << k + 1;
            EXPECT_GE(line.font().pointSizeF(), 16.0) << pageOfButton(i) << " line " << k + 1;  // readable at a glance
        }
        // The lowest band stays inside the window as it is sized.
        for (int k = 0; k < 48; ++k)
            if (!w.Label1[k].text().isEmpty()) {
                EXPECT_LE(w.Label1[k].geometry().bottom(), w.height()) << i;
            }
    }

    testing::click(&w.Command1[27]);
    QPixmap shot = w.grab();
    EXPECT_EQ(shot.size(), QSize(px(21000), px(13700)));
    ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / "concept_pages_window.png").string())));
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        shot.save(QString::fromStdString(std::string(keep) + "/concept_pages_window.png"));
        testing::click(&w.Command1[1]);
        w.grab().save(QString::fromStdString(std::string(keep) + "/concept_pages_title.png"));
    }
}

}  // namespace
}  // namespace tinctor::concepts::test
