#pragma once
// The whole program over the README's first match, for the program-wide sweeps: the registered
// windows they take, and a use's aftermath put to rest (a measurement it started awaited, the
// windows it opened closed).
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/app/readme_walk_fixture.h"
#include "tests/support/sweep_program_windows.h"

namespace tinctor::app::readme {

// The registered windows this sweep takes, and the main window, whose sweeps
// (main_window_unfiled_work_sweep_test.cpp) arrange its work by measuring and typing the job.
inline const std::vector<std::string>& sweptWindows() {
    static const std::vector<std::string> names = {
        "CCSAAA", "CIERRR", "COD999", "DAT420", "DCH3131", "DCHDAT", "GET420", "k1199", "KS31ZQ", "KSSKSS",
        "KSYRB",  "LABQC",  "LIST9",  "MIVRL",  "MODZQ",   "PATHDIR", "print48", "qc", "RRRGET", "SWAP9",
        "TO25",   "TO25B",  "VRL333", "WIYI",   "YRB31",   "ZQdata", "zqma1",
    };
    return names;
}
inline constexpr const char* MainWindowName = "MPPPM";

class ProgramSweep : public ReadmeWalk {
protected:
    // Clicks a control found by its caption; nothing (the finder has failed the test) when none.
    static void press(QWidget* w) {
        if (w) testing::click(w);
    }
    // The job list's row reading `colourNumber` (not the colour-number box that may read the same).
    QWidget* jobRow(const char* colourNumber) {
        for (QWidget* w : allCaptioned(main, QString::fromUtf8(colourNumber)))
            if (!w->inherits("QLineEdit")) return w;
        ADD_FAILURE() << "no job row reads " << colourNumber;
        return nullptr;
    }
    // Every text the main window shows in its boxes, its panel labels and its two curve rows.
    std::map<std::string, std::string> mainScreen() const {
        std::map<std::string, std::string> out;
        for (const auto& [i, w] : main->Text1) out["Text1(" + std::to_string(i) + ")"] = textOf(*w);
        for (const auto& [i, w] : main->Label1) out["Label1(" + std::to_string(i) + ")"] = textOf(*w);
        for (const auto& [i, w] : main->Label8) out["Label8(" + std::to_string(i) + ")"] = textOf(*w);
        for (const auto& [i, w] : main->Label17) out["Label17(" + std::to_string(i) + ")"] = textOf(*w);
        for (const auto& [i, w] : main->Label20) out["Label20(" + std::to_string(i) + ")"] = textOf(*w);
        return out;
    }
    // Waits for a measurement a use started, so that the next use starts from rest.
    void awaitMeasurements() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (main && main->Measurement && main->Measurement->waiting() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        if (main && main->Measurement) started.push_back(main->Measurement->programId());
    }
    // Closes every window but the main window and `keep` (a close its work refuses is forced:
    // the sweep judges `keep`'s work, and no other window must stay over the next use), and
    // `alsoKeep`, the window `keep` was opened from where it works from it.
    void closeOthers(const ui::Form* keep, const ui::Form* alsoKeep = nullptr) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<ui::Form*>(top);
            if (!form || form == main || form == keep || form == alsoKeep || !form->isVisible()) continue;
            form->Unload();
            if (form->isVisible()) form->hide();
        }
        QApplication::processEvents();
    }
};

}  // namespace tinctor::app::readme
