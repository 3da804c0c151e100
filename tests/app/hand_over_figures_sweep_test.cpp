// Every hand-over of a tool window (its confirm, take or OK, the recipe changed there first) over
// the README's first match in four states: predicted and not saved, saved and reloaded from its
// job row (waiting for its next dyed sample), dyed (the trial dyeing measured, not saved), and
// dyed, saved and reloaded with its round. After it the main window is read as the colourist
// reads it, once as the confirm left it and once its next activation has taken the hand-over up
// (a hand-over that files the job is judged on the job as filed, its round recalled):
// - its standard and dyed-sample rows are as they were (no hand-over here carries a curve);
// - the rows dyed keep their dye code and amount text, character for character, in their rows;
// - the additions (in every row, a dye that was not dyed included: "---" where one is worked out
//   departs), "+%", "100", grams and price are those worked out in the test from the grid
//   (tests/app/hand_over_figures.h), not the program's own figures.
// A table (hand-over | job | curves | dyed | figures) is printed for the closing note.
#include <cctype>
#include <cstdint>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/jobs/job_archive.h"
#include "tests/app/hand_over_jobs.h"
#include "ui/windows.h"

namespace tinctor::app::readme {
namespace hand_over_figures_sweep {

using Job = HandOverJob;
const char* jobName(Job job) { return handOverJobName(job); }

class HandOverFiguresSweep : public HandOverJobs, public ::testing::WithParamInterface<std::tuple<std::string, Job>> {};

TEST_P(HandOverFiguresSweep, EveryFigureIsWorkedOutAgainAndWhatWasDyedStays) {
    const auto [name, job] = GetParam();
    ASSERT_NO_FATAL_FAILURE(jobOnDisplay(job));
    const std::vector<std::string> curves = curveRows(), dyed = dyedRows();
    const bool dyedJob = job == Job::Dyed || job == Job::DyedRound;
    ASSERT_EQ(dyed.size(), dyedJob ? 3u : 0u) << "the dyes dyed";
    const std::uintmax_t roundBytes = fs::exists(roundFile()) ? fs::file_size(roundFile()) : 0;
    // The colour description works on a dyed sample: without one it does not open.
    const bool opens = dyedJob || name.rfind("description", 0) != 0;
    std::string used = "closed without a dyed sample";
    if (opens) {
        used = useHandOver(name);
    } else {
        press(captioned(main, "Adjust", Where::Left));
        EXPECT_FALSE(ui::openForm("DCH3131")) << name;
    }
    // The main window as the confirm left it, before its next activation takes the hand-over up
    // (the colour description's OK files the job only then).
    const std::string atConfirm = figures::departuresFromTheRules(*main);
    closeOthers(nullptr);
    settleMain();
    // A hand-over that files the job as well (the colour description's OK saves it, and the
    // window is then ready for the next job) is judged on the job as filed: its row and its
    // round recalled, as the colourist brings it back.
    const bool filed = fs::exists(roundFile()) && fs::file_size(roundFile()) > roundBytes;
    if (filed) {
        used += used.empty() ? "filed; its round recalled" : "; filed, its round recalled";
        press(jobRow("BR-001"));
        testing::click(&main->Label18[job == Job::DyedRound ? 1 : 0]);  // the round just filed
        settleMain();
    }
    const bool curvesKept = curveRows() == curves, dyedKept = sameRows(dyed) == dyed;
    const std::string figures = figures::departuresFromTheRules(*main);
    std::cout << "| " << name << " | " << jobName(job) << " | " << (curvesKept ? "kept" : "CHANGED") << " | "
              << (dyed.empty() ? "none dyed" : dyedKept ? "kept" : "CHANGED") << " | "
              << (atConfirm.empty() ? "" : "AT THE CONFIRM: DEPART; ") << (figures.empty() ? "as worked out" : "DEPART")
              << (used.empty() ? "" : " (" + used + ")") << " |" << std::endl;
    EXPECT_TRUE(curvesKept) << name;
    EXPECT_EQ(sameRows(dyed), dyed) << name;
    EXPECT_EQ(atConfirm, "") << name << ", as the confirm left the main window";
    EXPECT_EQ(figures, "") << name;
}

std::string sweepCaseName(const ::testing::TestParamInfo<std::tuple<std::string, Job>>& info) {
    std::string out = std::get<0>(info.param) + "_" + jobName(std::get<1>(info.param));
    for (char& ch : out) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryHandOver, HandOverFiguresSweep,
                         ::testing::Combine(::testing::ValuesIn(handOvers()),
                                            ::testing::Values(Job::Unsaved, Job::Saved, Job::Dyed, Job::DyedRound)),
                         sweepCaseName);

}  // namespace hand_over_figures_sweep
}  // namespace tinctor::app::readme
