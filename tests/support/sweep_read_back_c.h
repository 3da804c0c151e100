#pragma once
// The sweep's own reading of what the pick windows hand over (their filing is a hand-over): the
// main window's recipe rows once it is active again ("OK", "ok 1"), or the metamerism-index list
// it opens over the candidate list ("ok 8"), read from the screen and the list file, never from
// the window's work functions. Each item of the work held reads back only where the receiving
// side holds it; an item it does not hold is left out (a loss).
#include <string>
#include <vector>

#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "search/matching_run.h"
#include "tests/support/sweep_pick_work.h"
#include "ui/windows.h"
#include "ui/work_image.h"

namespace tinctor::testing::readback {

inline const std::string* heldValue(const ui::WorkImage& held, const std::string& name) {
    for (const ui::WorkItem& item : held.items())
        if (item.name == name) return &item.value;
    return nullptr;
}

// The dye table's "OK": "slot k" (a dye) and "slot k material" read back where a row of the main
// window's grid shows that dye with that material.
inline ui::WorkImage dyeTableHandOver(const ui::WorkImage& held) {
    ui::WorkImage out;
    const std::vector<SweepGridRow> grid = sweepMainGridRows();
    for (const ui::WorkItem& item : held.items()) {
        if (item.name.rfind("slot ", 0) != 0 || item.name.find(" material") != std::string::npos) continue;
        const std::string* material = heldValue(held, item.name + " material");
        if (!material || !sweepGridHolds(grid, item.value, std::atoi(material->c_str()))) continue;
        out.add(item.name, item.value);
        out.add(item.name + " material", *material);
    }
    return out;
}

// The candidate list's lines while the metamerism-index list is shown over it (what "ok 8"
// handed), each as the list file holds it; none while the list is not shown.
inline std::vector<std::string> candidateLinesShown() {
    std::vector<std::string> lines;
    ui::Form* list = ui::openForm("MIVRL");
    if (!list || !list->isVisible()) return lines;
    auto& buffer = engine::shared().TextListBuffer;
    const auto kept = buffer;
    for (int32_t k = 1; k <= 8; ++k) {
        int32_t record = k;
        if (!engine::TextListFileBySet(engine::ReadRecord, record, 99)) break;
        const std::string line = platform::trimmed(buffer.text());
        if (line.empty()) break;
        lines.push_back(line);
    }
    buffer = kept;
    return lines;
}

// The matching run's "ok 1" / "ok 8": "result picked" (a result's record) reads back where the
// main window's rows show its three dyes with its material, or where the last line of the
// candidate list the metamerism-index list was opened over names it; "picks" as the number of
// picks the receiving side holds (the grid one, the list its lines).
inline ui::WorkImage matchingRunHandOver(const search::VRL333& run, const ui::WorkImage& held) {
    ui::WorkImage out;
    const std::string* picked = heldValue(held, "result picked");
    if (!picked) return out;
    const int result = std::atoi(picked->c_str());
    const engine::MatchRunResults results = engine::readMatchRunResults();
    if (result < 1 || result > int(results.records.size())) return out;
    const engine::MatchRunResultRecord& r = results.records[std::size_t(result - 1)];
    const int16_t material = sweepMatchResultMaterial(run);
    // The main window active again takes the hand-over: the rows, or the list opened over the picks.
    const std::vector<SweepGridRow> grid = sweepMainGridRows();
    const std::vector<std::string> lines = candidateLinesShown();
    if (!lines.empty()) {
        std::string line = platform::formatPattern(material, "00");
        for (int k = 1; k <= 3; ++k) line += platform::formatPattern(r.DyeRecords[k], "0000");
        out.add("picks", static_cast<int>(lines.size()));
        if (lines.back() == line) out.add("result picked", *picked);
        return out;
    }
    bool all = true;
    for (const std::string& dye : engine::matchRunDyeNames(engine::dyeHeaderPath(material), r))
        all = all && sweepGridHolds(grid, platform::trimmed(dye), material);
    if (!all) return out;
    out.add("picks", 1);
    out.add("result picked", *picked);
    return out;
}

}  // namespace tinctor::testing::readback
