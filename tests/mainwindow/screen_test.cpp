// The main window on the shipped data: every caption of every language fits its control, and
// a picture of the screen (set TINCTOR_SCREENSHOT to a file name to keep it).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/curve_plot.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

namespace fs = std::filesystem;

// Installs the shipped data files into the test's data root; false when the installer has
// not been built.
bool installShippedData() {
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    if (!build) return false;
    // The installer is looked up below the build directory, so without TINCTOR_BUILD_DIR the
    // result is false and SetUp skips the test.
    fs::path installer = fs::path(build) / "tools" / "install_data";
    fs::path data = tinctor::testing::sourceDataDir();
    if (!fs::exists(installer) || !fs::is_directory(data)) return false;
    std::string command = "'" + installer.string() + "' '" + data.string() + "' >/dev/null 2>&1";
    // A non-zero exit still counts as installed when the caption file is there afterwards.
    return std::system(command.c_str()) == 0 || fs::exists(colour::captionFilePath(2));
}

// Why a caption does not fit its control; empty when it fits.
std::string misfit(QWidget* w) {
    QString text = ui::caption(w);
    // Visibility needs a shown window: before Show() every control would pass as fitting.
    if (text.isEmpty() || !w->isVisible()) return {};
    QFontMetrics fm(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QRect room = label->contentsRect();
        // The text wraps at the label's width, so a long caption shows up as too much height; the
        // width is exceeded only by a piece that cannot be broken, such as one long word.
        QRect needed = fm.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, text);
        if (needed.width() > room.width() || needed.height() > room.height())
            return "needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height()) + ", has " +
                   std::to_string(room.width()) + "x" + std::to_string(room.height());
        return {};
    }
    // Other controls get a single unwrapped line, less 4 pixels of width and 2 of height: a
    // control 100 wide takes a caption of up to 96.
    int room = w->width() - 4, needed = fm.horizontalAdvance(text);
    if (needed > room || fm.height() > w->height() - 2)
        return "needs " + std::to_string(needed) + "x" + std::to_string(fm.height()) + ", has " +
               std::to_string(room) + "x" + std::to_string(w->height() - 2);
    return {};
}

class MainWindowScreenTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        // The skip returns from SetUp, so the test body never runs with a null window.
        if (!installShippedData()) GTEST_SKIP() << "install_data not built";
        // The shared state outlives a single test, so it is reset before the window is built on
        // it.
        engine::shared().reset();
        colour::captions().reset();
        colour::colorimetry().reset();
        ui::windows().reset();
        ui::windows().EndProgram = [] {};
        window = std::make_unique<MPPPM>();
        window->Show();
    }
    std::unique_ptr<MPPPM> window;
};

TEST_F(MainWindowScreenTest, EveryCaptionOfEveryLanguageFitsItsControl) {
    for (int16_t language = 1; language <= 3; ++language) {
        window->LanguageCycle = language;
        window->pvbvb();
        for (const auto& [name, array] : window->arrays())
            for (int i : array->indices()) {
                QWidget* w = array->widget(i);
                // Qt also reports controls beyond the window's right edge as visible, so misfit
                // would measure them; they are left out here, as are those lying wholly within
                // Picture2.
                if (w->x() >= window->width() || window->Picture2->geometry().contains(w->geometry())) continue;
                std::string why = misfit(w);
                // EXPECT rather than ASSERT, so one run lists the misfits of all three languages.
                EXPECT_TRUE(why.empty()) << "language " << language << ": " << name << "(" << i << ") \""
                                         << ui::caption(w).toStdString() << "\" " << why;
            }
    }
}

TEST_F(MainWindowScreenTest, ScreenPicture) {
    window->LanguageCycle = 2;
    window->pvbvb();
    // A standard and a dyed sample on the graphs, as the evaluation draws them.
    colour::Curve standard, sample;
    for (int i = 1; i <= 31; ++i) {
        double nm = 400 + 10 * (i - 1);
        // An S-shaped curve from about 8 to 78 with its middle at 600 nm: point 21 gives 8 + 70 /
        // 2 = 43, where the sample has about 47.4.
        standard[i] = float(8 + 70 / (1 + std::exp(-(nm - 600) / 15)));
        sample[i] = float(10 + 66 / (1 + std::exp(-(nm - 596) / 15)));
    }
    window->ZQ03C(ui::PlotGridAndCurve, standard, 11, 0);
    window->ZQ03C(ui::PlotCurve, sample, 12, 1);
    float chroma = 62;
    window->PPCCB(0, 0, chroma, 118, 11);
    chroma = 55;
    window->PPCCB(1, 0, chroma, 124, 15);
    QPixmap shot = window->grab();
    // The pixmap is measured in device pixels, so this size presumes a pixel ratio of 1.
    EXPECT_EQ(shot.size(), QSize(1400, 980));
    auto file = root.path() / "main_window.png";
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT")) shot.save(QString::fromUtf8(keep));
}

}  // namespace
}  // namespace tinctor::mainwindow
