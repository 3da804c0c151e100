#pragma once
// The sweep's own reading of what the pick windows hand over (their filing is a hand-over): the
// main window's recipe rows once it is active again ("OK", "ok 1"), or the metamerism-index list
// it opens over the candidate list ("ok 8"), read from the screen and the list file, never from
// the window's work functions. Each item of the work held reads back only where the receiving
// side holds it; an item it does not hold is left out (a loss).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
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

// The dye names of a candidate line ("MM" and four digits a dye record of material MM), read
// from the material's dye headers.
inline std::vector<std::string> candidateLineDyes(const std::string& line) {
    std::vector<std::string> names;
    if (line.size() < 2) return names;
    const int16_t material = static_cast<int16_t>(std::atoi(line.substr(0, 2).c_str()));
    auto& db = engine::dyeDatabase();
    const engine::DyeHeaderRecord kept = db.DyeHeaderBuffer;
    for (std::size_t at = 2; at + 4 <= line.size(); at += 4) {
        int32_t record = std::atoi(line.substr(at, 4).c_str());
        int16_t m = material;
        if (record > 0 && engine::DyeHeaderFile(engine::ReadRecord, record, "", m))
            names.push_back(platform::trimmed(db.DyeHeaderBuffer.name));
    }
    db.DyeHeaderBuffer = kept;
    return names;
}

// The automatic search's "Ok 1" / "Ok 8": "picked row r" (a dye) and its material read back where
// a row of the main window's grid shows that dye with that material, or where the last line of the
// candidate list the metamerism-index list was opened over names that dye; "picks" as the number
// of picks the receiving side holds (the grid one, the list its lines).
inline ui::WorkImage automaticSearchHandOver(const ui::WorkImage& held) {
    ui::WorkImage out;
    const std::vector<SweepGridRow> grid = sweepMainGridRows();
    const std::vector<std::string> lines = candidateLinesShown();
    const std::vector<std::string> listed = lines.empty() ? std::vector<std::string>{} : candidateLineDyes(lines.back());
    bool all = true;
    ui::WorkImage rows;
    for (const ui::WorkItem& item : held.items()) {
        if (item.name.rfind("picked row ", 0) != 0 || item.name.find(" material") != std::string::npos) continue;
        const std::string* material = heldValue(held, item.name + " material");
        const bool there = lines.empty()
                               ? material && sweepGridHolds(grid, item.value, std::atoi(material->c_str()))
                               : std::find(listed.begin(), listed.end(), item.value) != listed.end();
        all = all && there;
        if (!there) continue;
        rows.add(item.name, item.value);
        if (material) rows.add(item.name + " material", *material);
    }
    if (!lines.empty()) out.add("picks", static_cast<int>(lines.size()));
    else if (all) out.add("picks", 1);
    return out.addAll("", rows);
}

// The dye selection table's confirm in its recipe-pick mode hands its ticks to its opener, the
// automatic search, through the shared selection the search then runs AUTO over: "tick k" (a
// record) reads back where that selection holds the record, "material" where each of its rows
// names that material.
inline ui::WorkImage dyeSelectionHandOver(const ui::WorkImage& held) {
    ui::WorkImage out;
    const auto& s = engine::shared();
    const int count = std::clamp<int>(s.SelectionDyeRecords[0], 0, 24);
    for (const ui::WorkItem& item : held.items()) {
        if (item.name.rfind("tick ", 0) != 0) continue;
        const int record = std::atoi(item.value.c_str());
        for (int k = 1; k <= count; ++k)
            if (s.SelectionDyeRecords[k] == record) {
                out.add(item.name, item.value);
                break;
            }
    }
    if (const std::string* material = heldValue(held, "material"); material && count > 0) {
        bool same = true;
        for (int k = 1; k <= count; ++k) same = same && s.DyeMaterials[k] == std::atoi(material->c_str());
        if (same) out.add("material", *material);
    }
    return out;
}

}  // namespace tinctor::testing::readback
