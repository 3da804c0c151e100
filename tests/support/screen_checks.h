#pragma once
// Checks of a window's screen that every window test can run: each caption fits its control
// at the control's font, and no two controls overlap or leave the window.
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ui/caption_loader.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tinctor::testing {

// Why a caption does not fit its control; empty when it fits.
inline std::string captionMisfit(QWidget* w) {
    const QString text = ui::caption(w);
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
    const int room = w->width() - 4, needed = fm.horizontalAdvance(text);
    if (needed > room || fm.height() > w->height() - 2)
        return "needs " + std::to_string(needed) + "x" + std::to_string(fm.height()) + ", has " + std::to_string(room) +
               "x" + std::to_string(w->height() - 2);
    return {};
}

// Every caption of the window's control arrays that does not fit, as "Label5(3) "text" why".
inline std::vector<std::string> captionMisfits(const ui::Form& form) {
    std::vector<std::string> out;
    for (const auto& [name, array] : form.arrays())
        for (int i : array->indices()) {
            QWidget* c = array->widget(i);
            const std::string why = captionMisfit(c);
            if (!why.empty())
                out.push_back(name + "(" + std::to_string(i) + ") \"" + ui::caption(c).toStdString() + "\" " + why);
        }
    return out;
}

// Every pair of controls that overlap, and every control outside the window.
inline std::vector<std::string> overlaps(const ui::Form& form) {
    std::vector<std::pair<std::string, QRect>> placed;
    for (const auto& [name, array] : form.arrays())
        for (int i : array->indices()) placed.push_back({name + "(" + std::to_string(i) + ")", array->widget(i)->geometry()});
    std::vector<std::string> out;
    for (std::size_t a = 0; a < placed.size(); ++a) {
        if (!form.rect().contains(placed[a].second)) out.push_back(placed[a].first + " lies outside the window");
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            if (placed[a].second.intersects(placed[b].second)) out.push_back(placed[a].first + " overlaps " + placed[b].first);
    }
    return out;
}

// `w` shown in each of the three languages (chosen, then its captions loaded): every caption
// fits, and its picture is `size` pixels, saved as `stem`_<language>.png in `folder` and, where
// TINCTOR_SCREENSHOT_DIR names a folder, there too.
template <class Window>
void expectEachLanguageFitsAndPictured(Window& w, QSize size, const std::filesystem::path& folder,
                                       const std::string& stem) {
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w.pvbvb();
        EXPECT_EQ(captionMisfits(w), std::vector<std::string>{}) << "language " << language;
        const QPixmap shot = w.grab();
        EXPECT_EQ(shot.size(), size);
        const std::string name = stem + "_" + std::to_string(language) + ".png";
        ASSERT_TRUE(shot.save(QString::fromStdString((folder / name).string())));
        if (keep) shot.save(QString::fromStdString((std::filesystem::path(keep) / name).string()));
    }
}

}  // namespace tinctor::testing
