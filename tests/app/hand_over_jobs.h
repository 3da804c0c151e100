#pragma once
// The jobs the hand-over sweeps work over, and what they read of the main window before and
// after a use: the README's first match predicted and not saved, saved and reloaded from its job
// row (waiting for its next dyed sample), dyed (the trial dyeing measured, not saved), and dyed,
// saved and reloaded with its round.
#include <map>
#include <string>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "tests/app/hand_over_figures.h"
#include "tests/app/hand_over_uses.h"

namespace tinctor::app::readme {

enum class HandOverJob { Unsaved, Saved, Dyed, DyedRound };

inline const char* handOverJobName(HandOverJob job) {
    switch (job) {
        case HandOverJob::Unsaved: return "unsaved";
        case HandOverJob::Saved: return "saved";
        case HandOverJob::Dyed: return "dyed";
        case HandOverJob::DyedRound: return "dyed round";
    }
    return "";
}

class HandOverJobs : public HandOverUses {
protected:
    // The main window active again and every event the activation posts delivered: no window of
    // the program waits on a clock here (the main window's guidance timer is stopped), so the
    // events are drained rather than waited for.
    void settleMain() {
        main->activateWindow();
        for (int k = 0; k < 4; ++k) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    void jobOnDisplay(HandOverJob job) {
        if (job == HandOverJob::Dyed || job == HandOverJob::DyedRound) {
            ASSERT_NO_FATAL_FAILURE(firstMatch());
            if (job == HandOverJob::DyedRound) {
                press(captioned(main, "SAVE", Where::Left));
                press(jobRow("BR-001"));
                testing::click(&main->Label18[0]);  // its round: the dyed sample and what dyed it
            }
        } else {
            ASSERT_NO_FATAL_FAILURE(toEnglish());
            ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
            type(boxUnder("Colour no."), "BR-001");
            if (job == HandOverJob::Saved) {
                press(captioned(main, "SAVE", Where::Left));
                press(jobRow("BR-001"));
            }
        }
        settleMain();
    }
    static bool dyedJob(HandOverJob job) { return job == HandOverJob::Dyed || job == HandOverJob::DyedRound; }
    fs::path roundFile() const { return engine::roundFilePath(engine::archiveBook(), main->ArchiveMonthId); }
    fs::path jobFile() const { return engine::jobFilePath(engine::archiveBook(), main->ArchiveMonthId); }
    std::vector<std::string> curveRows() const {
        std::vector<std::string> out;
        for (int p = 0; p < 31; ++p) out.push_back(textOf(main->Label17[p]) + " / " + textOf(main->Label20[p]));
        return out;
    }
    // The rows dyed (a code and an amount beside a measured dyed sample), as the grid shows them.
    std::vector<std::string> dyedRows() const {
        std::vector<std::string> out;
        if (!(figures::figure(main->Label20[2]) > 0)) return out;
        for (int r = 1; r <= 9; ++r)
            if (!textOf(main->Text1[6 + r]).empty() && figures::figure(main->Text1[15 + r]) > 0)
                out.push_back(std::to_string(r) + ": " + textOf(main->Text1[6 + r]) + " " +
                              textOf(main->Text1[15 + r]));
        return out;
    }
    // The same rows after the hand-over: each row dyed before, read again.
    std::vector<std::string> sameRows(const std::vector<std::string>& dyed) const {
        std::vector<std::string> out;
        for (const std::string& row : dyed) {
            const int r = std::stoi(row);
            out.push_back(std::to_string(r) + ": " + textOf(main->Text1[6 + r]) + " " + textOf(main->Text1[15 + r]));
        }
        return out;
    }
    static std::string changes(const std::map<std::string, std::string>& was,
                               const std::map<std::string, std::string>& is) {
        std::string out;
        for (const auto& [name, text] : was) {
            const auto now = is.find(name);
            if (now != is.end() && now->second != text) out += name + " \"" + text + "\" -> \"" + now->second + "\"; ";
        }
        return out;
    }
};

}  // namespace tinctor::app::readme
