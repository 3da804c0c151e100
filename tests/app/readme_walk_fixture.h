#pragma once
// The README's sections walked as a new user takes them: a data root made by the real data
// installer (as scripts/run makes it), the whole program started through its title window, the
// real stand-in measuring program reading its default queue, and the sample measurements
// shipped in data/measurements/. Controls are found by the caption the user reads (and, where
// two read alike, by where they sit), never by their internal names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "platform/host_path.h"
#include "platform/process.h"
#include "search/auto_search.h"
#include "search/matching_run.h"
#include "search/mi_list.h"
#include "tests/support/command_output.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::app::readme {

namespace fs = std::filesystem;

inline std::string textOf(const QWidget& w) { return ui::caption(&w).trimmed().toStdString(); }
inline double numberOf(const QWidget& w) { return std::atof(textOf(w).c_str()); }

// Where a control sits on the screen, for telling apart two that read alike.
inline QPoint placeOf(const QWidget* w) { return w->mapToGlobal(QPoint(0, 0)); }

// The 31 percent values of a measurement shipped in data/measurements/ ("STD_R=" and the
// values, each ended by a comma).
inline colour::Curve shippedMeasurement(const char* name) {
    std::ifstream in(testing::sourceDataDir() / "measurements" / name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    colour::Curve out;
    std::stringstream values(text.substr(text.find('=') + 1));
    std::string value;
    for (int i = 1; i <= 31 && std::getline(values, value, ','); ++i) out[i] = static_cast<float>(std::atof(value.c_str()));
    return out;
}

// The three dyes of "A first match".
inline const char* const FirstMatchDyes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};

class ReadmeWalk : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        const char* build = std::getenv("TINCTOR_BUILD_DIR");
        ASSERT_NE(build, nullptr) << "TINCTOR_BUILD_DIR names the build folder";
        // The installer of scripts/run on this test's data root; the stand-in reads the queue
        // beside it, as the README says.
        ::unsetenv("TINCTOR_MEASURE_QUEUE");
        const std::string install = (fs::path(build) / "tools" / "install_data").string() + " '" +
                                    testing::sourceDataDir().string() + "' > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        queue = platform::hostPath("d:\\dozi\\measure_queue");
        ASSERT_TRUE(fs::is_directory(queue)) << queue;

        testing::resetWindowModules();
        engine::jobArchive().reset();
        colour::captions().reset();
        engine::searchControl().PumpEvents = [] { ui::doEvents(); };
        ASSERT_TRUE(startProgram(program));
        ASSERT_TRUE(program.title);
        testing::click(&program.title->Label1[0]);  // a click on a title line
        ASSERT_TRUE(program.main);
        main = program.main.get();
        main->Timer1.setInterval(0);  // the prompts' blinking is not what these walks read
    }
    void TearDown() override {
        for (int pid : started)
            if (pid > 0 && platform::isRunning(pid)) ::kill(pid, SIGKILL);  // only what this test started
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != main) top->hide();
        releaseProgramWindows();
        program.main.reset();
        program.title.reset();
        engine::searchControl().reset();
        ui::windows().reset();
    }

    // Every shown control of `window` whose caption reads `caption`, top to bottom, then left to right.
    static std::vector<QWidget*> allCaptioned(QWidget* window, const QString& caption) {
        std::vector<QWidget*> out;
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible() && ui::caption(w).trimmed() == caption) out.push_back(w);
        std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) {
            const QPoint pa = placeOf(a), pb = placeOf(b);
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return out;
    }
    // The one shown control reading `caption`; a test failure (and null) when none or several.
    static QWidget* captioned(QWidget* window, const char* caption) {
        const auto found = allCaptioned(window, QString::fromUtf8(caption));
        EXPECT_EQ(found.size(), 1u) << "controls reading \"" << caption << "\"";
        return found.size() == 1 ? found.front() : nullptr;
    }
    // Of several controls reading alike, the one the README names by where it sits.
    enum class Where { Top, Bottom, Left, Right };
    static QWidget* captioned(QWidget* window, const char* caption, Where where) {
        auto found = allCaptioned(window, QString::fromUtf8(caption));
        EXPECT_FALSE(found.empty()) << "controls reading \"" << caption << "\"";
        if (found.empty()) return nullptr;
        auto x = [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); };
        switch (where) {
            case Where::Top: return found.front();
            case Where::Bottom: return found.back();
            case Where::Left: return *std::min_element(found.begin(), found.end(), x);
            case Where::Right: return *std::max_element(found.begin(), found.end(), x);
        }
        return nullptr;
    }
    // The button reading `caption` (a push button, not a label of the same words).
    static QWidget* button(QWidget* window, const char* caption) {
        std::vector<QWidget*> buttons;
        for (QWidget* w : allCaptioned(window, QString::fromUtf8(caption)))
            if (w->inherits("QPushButton")) buttons.push_back(w);
        EXPECT_EQ(buttons.size(), 1u) << "buttons reading \"" << caption << "\"";
        return buttons.size() == 1 ? buttons.front() : nullptr;
    }
    // A click on `control`; a test failure, not a crash, when it is not there.
    static void press(QWidget* control) {
        if (!control) {
            ADD_FAILURE() << "no control to click";
            return;
        }
        testing::click(control);
    }
    // In the colour library open on the screen: its index built, searched, the hit
    // `colourNumber` picked and OK. Returns the OK clicked (null when the hit is not listed).
    static QWidget* pickLibraryHit(QWidget* library, const char* colourNumber) {
        press(captioned(library, "Build library"));
        press(captioned(library, "Search", Where::Right));  // the button, not the order switch
        QWidget* hit = captioned(library, colourNumber);
        if (!hit) return nullptr;
        testing::click(hit);
        QWidget* ok = captioned(library, "OK");
        press(ok);
        return ok;
    }
    static bool shows(QWidget* window, const char* caption) {
        return !allCaptioned(window, QString::fromUtf8(caption)).empty();
    }
    // The shown control of `window` nearest right of `of` on its row (reading `caption` when
    // one is given).
    static QWidget* rightOf(QWidget* window, QWidget* of, const char* caption = nullptr) {
        if (!of) return nullptr;
        QWidget* best = nullptr;
        const QPoint o = placeOf(of);
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QPoint p = placeOf(w);
            if (!w->isVisible() || std::abs(p.y() - o.y()) > of->height() / 2 || p.x() <= o.x()) continue;
            if (caption && ui::caption(w).trimmed() != QString::fromUtf8(caption)) continue;
            if (!best || p.x() < placeOf(best).x()) best = w;
        }
        EXPECT_TRUE(best) << "a control" << (caption ? std::string(" reading \"") + caption + "\"" : std::string())
                          << " right of \"" << textOf(*of) << "\"";
        return best;
    }
    // The entry boxes of `window` below `header` and in its column, top to bottom.
    static std::vector<QWidget*> boxesBelow(QWidget* window, QWidget* header) {
        std::vector<QWidget*> out;
        if (!header) return out;
        const QPoint h = placeOf(header);
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            const QPoint p = placeOf(box);
            if (box->isVisible() && p.y() > h.y() && p.x() < h.x() + header->width() && p.x() + box->width() > h.x())
                out.push_back(box);
        }
        std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return placeOf(a).y() < placeOf(b).y(); });
        return out;
    }
    // The main window takes back what a closed window handed it, as at its next activation.
    void settleMain() {
        main->activateWindow();
        for (int k = 0; k < 20; ++k) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
    }

    static std::set<QWidget*> shownWindows() {
        std::set<QWidget*> out;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) out.insert(top);
        return out;
    }
    // Clicks `control` and returns the window that appeared (null, with a failure, when none did).
    QWidget* clickOpens(QWidget* control) {
        if (!control) return nullptr;
        const auto before = shownWindows();
        testing::click(control);
        QApplication::processEvents();
        for (QWidget* top : shownWindows())
            if (!before.count(top)) return top;
        ADD_FAILURE() << "no window appeared at a click on \"" << textOf(*control) << "\"";
        return nullptr;
    }

    // Lets the program run until `done` holds (a window's once-a-second timer, a search), at
    // most `seconds`; whether it holds.
    // The metamerism-index list the main window, brought forward, opens over the picks after an
    // "ok 8" (at most 20 s); nullptr when none came up that was not shown `before`.
    search::MIVRL* miListOpenedSince(const std::set<QWidget*>& before) {
        search::MIVRL* list = nullptr;
        main->activateWindow();
        waitFor(
            [&] {
                for (QWidget* top : shownWindows())
                    if (!before.count(top)) list = dynamic_cast<search::MIVRL*>(top);
                return list != nullptr;
            },
            20);
        return list;
    }
    static bool waitFor(const std::function<bool()>& done, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        return done();
    }

    // Types into a box and leaves it with Enter, as the user does.
    static void type(QWidget* box, const std::string& text) {
        auto* edit = qobject_cast<QLineEdit*>(box);
        ASSERT_TRUE(edit);
        edit->window()->activateWindow();
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        edit->setText(QString::fromStdString(text));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit, &enter);
        QApplication::processEvents();
    }

    // A box of a window, an entry typed into it, and whether the box takes it.
    struct BoxEntry {
        int box;
        const char* name;
        std::string typed;
        bool taken;
    };
    // Each entry typed into its box of `boxes` (window `window`'s): a box takes what fits its
    // record (it shows it, with no refusal) and refuses the rest (its refusal look, what it
    // showed kept). Each verdict is printed as a row of the entry table.
    static void expectEntryVerdicts(const char* window, ui::TextArray& boxes, const std::vector<BoxEntry>& table) {
        for (const BoxEntry& e : table) {
            QWidget* box = &boxes[e.box];
            const std::string before = textOf(*box);
            type(box, e.typed);
            const bool refused = ui::showsRefusalLook(*box);
            std::printf("ENTRY | %s | %s | %s | %s\n", window, e.name, e.typed.c_str(), refused ? "refused" : "taken");
            if (e.taken) {
                EXPECT_FALSE(refused) << e.name << " \"" << e.typed << "\"";
                EXPECT_EQ(textOf(*box), e.typed) << e.name;
            } else {
                EXPECT_TRUE(refused) << e.name << " \"" << e.typed << "\"";
                EXPECT_EQ(textOf(*box), before) << e.name << ": the value kept";
            }
        }
    }

    // "Copy data/measurements/<name> into the queue" and click `button`; lets the window's
    // timer poll until the stand-in has taken the file and `done` holds (at most 20 s).
    void measure(const char* name, QWidget* button, const std::function<bool()>& done) {
        ASSERT_TRUE(button);
        fs::copy_file(testing::sourceDataDir() / "measurements" / name, queue / name,
                      fs::copy_options::overwrite_existing);
        testing::click(button);
        if (main->Measurement) started.push_back(main->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((fs::exists(queue / name) || !done()) && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QApplication::processEvents();
        EXPECT_FALSE(fs::exists(queue / name)) << "the stand-in took the file";
        EXPECT_TRUE(done()) << name << " was measured";
    }
    void measureInMain(const char* name, const char* caption) {
        measure(name, button(main, caption), [this] { return main->Measurement && !main->Measurement->waiting(); });
    }

    // Step 1 of "A first match": the job list's "狀態" header switches to English.
    void toEnglish() {
        const auto states = allCaptioned(main, QStringLiteral("狀態"));
        ASSERT_FALSE(states.empty());
        // The job list's header: the leftmost of the two.
        QWidget* header = *std::min_element(states.begin(), states.end(),
                                            [](QWidget* a, QWidget* b) { return placeOf(a).x() < placeOf(b).x(); });
        testing::click(header);
        QApplication::processEvents();
        ASSERT_TRUE(shows(main, "Standard")) << "the captions are English";
    }
    // The box under a header caption of the main window (the first one below it).
    QWidget* boxUnder(const char* header) {
        QWidget* h = captioned(main, header);
        if (!h) return nullptr;
        QWidget* best = nullptr;
        for (QLineEdit* box : main->findChildren<QLineEdit*>()) {
            if (!box->isVisible()) continue;
            const QPoint p = placeOf(box), hp = placeOf(h);
            if (p.y() <= hp.y() || std::abs(p.x() - hp.x()) > h->width() / 2) continue;
            if (!best || p.y() < placeOf(best).y()) best = box;
        }
        EXPECT_TRUE(best) << "a box under \"" << header << "\"";
        return best;
    }
    // The boxes of the recipe grid's "Dyes" column, top to bottom.
    std::vector<QWidget*> dyeBoxes(const char* header = "Dyes") {
        std::vector<QWidget*> out;
        // The column header with boxes under it (the teal "Dyes" left of it stands over the
        // row numbers).
        for (QWidget* h : allCaptioned(main, QString::fromUtf8(header))) {
            for (QLineEdit* box : main->findChildren<QLineEdit*>()) {
                const QPoint p = placeOf(box), hp = placeOf(h);
                if (box->isVisible() && p.y() > hp.y() && p.x() >= hp.x() - 4 && p.x() < hp.x() + h->width())
                    out.push_back(box);
            }
            if (!out.empty()) break;
        }
        std::sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) { return placeOf(a).y() < placeOf(b).y(); });
        return out;
    }

    // The three dyes of "A first match" typed into the first three of `boxes`.
    static void typeTheDyes(const std::vector<QWidget*>& boxes) {
        ASSERT_GE(boxes.size(), 3u);
        for (int r = 0; r < 3; ++r) type(boxes[static_cast<std::size_t>(r)], FirstMatchDyes[r]);
    }
    // "A first match" with English captions, up to its prediction: the standard measured, the
    // three dyes typed, VRL, 10 kg of fabric.
    void predictTheFirstMatch() {
        measureInMain("standard.txt", "Standard");
        ASSERT_NO_FATAL_FAILURE(typeTheDyes(dyeBoxes()));
        testing::click(button(main, "VRL"));
        type(boxUnder("kg"), "10");  // the fabric weight, in the job header
    }
    // "A first match", steps 1 to 6: the standard measured, the three dyes typed, VRL, 10 kg of fabric,
    // a colour number, Adjust, the trial dyeing measured.
    void firstMatch(bool dyed = true) {
        toEnglish();
        ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
        if (!dyed) return;
        type(boxUnder("Colour no."), "BR-001");
        // The "Adjust" at the top, beside "Add".
        testing::click(captioned(main, "Adjust", Where::Top));
        measureInMain("trial_dyeing.txt", "Dyed");
    }

    // The next caption language: a click on the job list's "State" header (English, then
    // Traditional, then Simplified Chinese).
    void nextLanguage() {
        QWidget* header = nullptr;
        for (const char* caption : {"State", "狀態", "状态"})
            for (QWidget* w : allCaptioned(main, QString::fromUtf8(caption)))
                if (!header || placeOf(w).x() < placeOf(header).x()) header = w;
        ASSERT_TRUE(header);
        testing::click(header);
        QApplication::processEvents();
    }

    // "Dye sets": the three dyes of "A first match" typed into its first boxes under "Dyes"
    // (nine of them) and saved as a set, and the window ended.
    void storeTheDyesAsASet() {
        QWidget* sets = clickOpens(captioned(main, "Dye sets"));
        ASSERT_TRUE(sets);
        const auto boxes = boxesBelow(sets, captioned(sets, "Dyes"));
        ASSERT_EQ(boxes.size(), 9u);
        ASSERT_NO_FATAL_FAILURE(typeTheDyes(boxes));
        press(captioned(sets, "save"));
        press(captioned(sets, "end"));
        ASSERT_FALSE(sets->isVisible());
    }
    // The standard measured, English captions, "CCN (3)" and its run ("VRL"): the matching run
    // on its results (nullptr, with a failure, when it did not open).
    search::VRL333* matchingRunOnTheStandard() {
        measureInMain("standard.txt", "標準樣");
        toEnglish();
        auto* run = dynamic_cast<search::VRL333*>(clickOpens(captioned(main, "CCN (3)", Where::Left)));
        EXPECT_TRUE(run) << "the matching run";
        if (run) press(captioned(run, "VRL"));
        return run;
    }
    // "Auto" combines the stored dye sets; its best pick, handed on by "Ok 8" once it lights,
    // opens the metamerism-index list, which is `list`.
    void listTheAutomaticSearchsPick(search::MIVRL*& list) {
        list = nullptr;
        auto* automatic = dynamic_cast<search::TO25*>(clickOpens(captioned(main, "Auto", Where::Left)));
        ASSERT_TRUE(automatic);
        testing::click(automatic->Picture1[0]);
        QWidget* ok8 = captioned(automatic, "Ok 8");
        ASSERT_TRUE(ok8);
        ASSERT_TRUE(waitFor([ok8] { return ok8->isEnabled(); }, 10));
        testing::click(ok8);
        list = miListOpenedSince(shownWindows());
        ASSERT_TRUE(list) << "the metamerism-index list";
    }

    testing::QtAppFirst qt;
    Program program;
    mainwindow::MPPPM* main = nullptr;
    fs::path queue;
    std::vector<int> started;
};

// A walk that leaves no refusal behind: every step it takes is one the program accepts.
class RefusalFreeWalk : public ReadmeWalk {
protected:
    void TearDown() override {
        EXPECT_TRUE(ui::windows().refusals.empty()) << ui::windows().refusals.front();
        ReadmeWalk::TearDown();
    }
};

// The PDFs under `root` now.
inline std::vector<fs::path> pdfsUnder(const fs::path& root) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.path().extension() == ".pdf") out.push_back(e.path());
    return out;
}

// Where inkNearTheEdges leaves page p of `pdf` rendered.
inline fs::path pageImageOf(const fs::path& pdf, int p) {
    return pdf.parent_path() / ("page_" + std::to_string(p) + ".png");
}

// Page p (from 1) of `pdf` rendered at 72 dots an inch (kept at pageImageOf): ink within
// `marginInch` of an edge is a drawing that the edge cuts (or one that would pass it). Empty
// when there is none.
inline std::string inkNearTheEdges(const fs::path& pdf, int p, double marginInch) {
    const fs::path png = pageImageOf(pdf, p);
    testing::commandOutput("pdftoppm -r 72 -f " + std::to_string(p) + " -l " + std::to_string(p) + " -singlefile -png '" +
                           pdf.string() + "' '" + fs::path(png).replace_extension().string() + "'");
    QImage image(QString::fromStdString(png.string()));
    if (image.isNull()) return "no page image";
    const int m = static_cast<int>(marginInch * 72);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < m || y < m || x >= image.width() - m || y >= image.height() - m;
            if (edge && qGray(image.pixel(x, y)) < 200)
                return "ink at " + std::to_string(x) + ", " + std::to_string(y) + " of " +
                       std::to_string(image.width()) + " x " + std::to_string(image.height());
        }
    return {};
}

// A walk that prints and reads the PDFs back: skipped where poppler's tools are missing.
class PrintingWalk : public ReadmeWalk {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (testing::commandOutput("command -v pdftotext").empty() || testing::commandOutput("command -v pdftoppm").empty())
            GTEST_SKIP() << "no pdftotext / pdftoppm (scripts/setup installs poppler-utils)";
    }
    // The one PDF that `print` adds (a failure and an empty path when none or several).
    fs::path printedBy(const std::function<void()>& print) {
        const auto before = pdfsUnder(root.path());
        print();
        std::vector<fs::path> added;
        for (const fs::path& p : pdfsUnder(root.path()))
            if (std::find(before.begin(), before.end(), p) == before.end()) added.push_back(p);
        EXPECT_EQ(added.size(), 1u) << "one PDF a print";
        return added.size() == 1 ? added.front() : fs::path();
    }
};

}  // namespace tinctor::app::readme
