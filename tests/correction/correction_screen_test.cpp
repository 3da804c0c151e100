// The correction window after a search, in the three languages: every caption fits its
// control, and a picture of each screen (set TINCTOR_SCREENSHOT_DIR to keep them).
#include <QFontMetrics>
#include <QPixmap>
#include <cstdlib>

#include "correction/correction_window.h"
#include "tests/correction/correction_fixture.h"
#include "ui/caption_loader.h"

namespace tinctor::correction::test {
namespace {

// Why a caption does not fit its control; empty when it fits.
std::string misfit(QWidget* w) {
    QString text = ui::caption(w);
    if (text.isEmpty() || !w->isVisible()) return {};
    QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QRect room = label->contentsRect();
        QRect needed = fm.boundingRect(room, Qt::AlignCenter, text);
        if (needed.width() > room.width() || needed.height() > room.height())
            return "needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + ", has " +
                   std::to_string(room.width()) + "x" + std::to_string(room.height());
        return {};
    }
    int room = w->width() - 4, needed = fm.horizontalAdvance(text);
    if (needed > room || fm.height() > w->height() - 2)
        return "needs " + std::to_string(needed) + "x" + std::to_string(fm.height()) + ", has " + std::to_string(room) +
               "x" + std::to_string(w->height() - 2);
    return {};
}

class Screen : public DemoMaterial {};

TEST_F(Screen, EveryCaptionFitsInEveryLanguage) {
    handOver(dyedRecipe(), dyeing(dyedRecipe(), 1.0), dyeing(dyedRecipe(), 0.9));
    KSSKSS w;
    w.Show();
    testing::click(&w.Label2[99]);  // slow mode: the search shows its trials
    testing::click(&w.Command1[32]);
    testing::click(&w.Label1[1]);   // a slot selected: its level table
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        for (const auto& [name, array] : w.arrays())
            for (int i : array->indices()) {
                QWidget* c = array->widget(i);
                const std::string why = misfit(c);
                EXPECT_TRUE(why.empty()) << "language " << language << ": " << name << "(" << i << ") \""
                                         << ui::caption(c).toStdString() << "\" " << why;
            }
        QPixmap shot = w.grab();
        EXPECT_EQ(shot.size(), QSize(1320, 847));
        ASSERT_TRUE(shot.save(QString::fromStdString((root.path() / "correction_window.png").string())));
        if (keep)
            shot.save(QString::fromStdString(std::string(keep) + "/correction_window_" + std::to_string(language) + ".png"));
    }
}

}  // namespace
}  // namespace tinctor::correction::test
