#pragma once
// The whole program over the README's first match, for the walks where the main window's grid
// moves under an open tool window: the grid's cells as the colourist reads them, the refusal
// as seen (magenta, the title naming the moved grid), the dyed job reloaded with its round,
// and what a window shows, to compare before and after.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cstdlib>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "correction/correction_window.h"
#include "tests/support/sweep_program_fixture.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tinctor::app::readme {

inline constexpr int GridCorrectionButton = 3, GridConvertButton = 24, GridMainSave = 6, GridMainClear = 20;

class GridMovedWalk : public ProgramSweep {
protected:
    // Row by row the main window's code, dyed amount, addition and corrected amount.
    std::vector<std::string> gridCells() const {
        std::vector<std::string> out;
        for (int r = 1; r <= 9; ++r)
            for (const QWidget* cell : {static_cast<const QWidget*>(&main->Text1[6 + r]), static_cast<const QWidget*>(&main->Text1[15 + r]),
                                        static_cast<const QWidget*>(&main->Label8[r - 1]), static_cast<const QWidget*>(&main->Label8[35 + r])})
                out.push_back(textOf(*cell));
        return out;
    }
    static bool magenta(const QWidget* w) { return ui::backColour(w) == ui::qb(ui::RefusalColour); }
    static bool titleNamesMovedGrid(const QWidget* w) {
        return w->windowTitle().contains(QString::fromStdString(colour::captionText(ui::HeldForMovedGridText)));
    }
    // The dyed first match, saved and loaded again from its row with its round.
    void dyedJobReloaded() {
        firstMatch(true);
        testing::click(&main->Command1[GridMainSave]);
        press(jobRow("BR-001"));
        testing::click(&main->Label18[0]);
        settleMain();
        ASSERT_NE(textOf(main->Label20[3]), "-") << "the round's dyed sample on display";
    }
    correction::KSSKSS* openCorrection() {
        testing::click(&main->Command1[GridCorrectionButton]);
        correction::KSSKSS* k = correction::correctionWindow();
        EXPECT_TRUE(k->isVisible());
        return k->isVisible() ? k : nullptr;
    }
    // Everything a window shows in its labels and boxes, and what its pictures draw.
    static std::vector<std::string> readingOf(const ui::Form& form, const std::vector<ui::PictureBox*>& pictures) {
        std::vector<std::string> out;
        for (const auto& [name, array] : form.arrays())
            for (int i : array->indices())
                if (array->widget(i)->isVisible())
                    out.push_back(name + "(" + std::to_string(i) + ") " + textOf(*array->widget(i)));
        for (const ui::PictureBox* p : pictures) {
            const QImage drawn = p->image();
            out.push_back("picture " + std::to_string(qHashBits(drawn.constBits(), size_t(drawn.sizeInBytes()))));
        }
        return out;
    }
    // The window as grabbed, under a strip that shows its title bar's text, kept as `name`.png
    // where TINCTOR_SCREENSHOT_DIR names a folder.
    static void keepWithTitle(QWidget* window, const std::string& name) {
        const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
        if (!keep) return;
        const QPixmap body = window->grab();
        QImage out(body.width(), body.height() + 28, QImage::Format_RGB32);
        out.fill(QColor(0, 0, 128));
        QPainter paint(&out);
        paint.setPen(Qt::white);
        paint.drawText(QRect(6, 0, out.width() - 12, 28), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
        paint.drawPixmap(0, 28, body);
        paint.end();
        EXPECT_TRUE(out.save(QString::fromStdString(std::string(keep) + "/" + name + ".png")));
    }
    static std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i]) return a[i] + " -> " + b[i];
        return a.size() == b.size() ? std::string() : "the number of controls shown";
    }
};

}  // namespace tinctor::app::readme
