#pragma once
// The unfiled-work sweep's own reading of the files (or, for a hand-over, of the window that
// takes it) for the phrase picker, the hue-circle dye data editor, the record table, the colour
// description workbench, the correction window and the colour library: what they hold now of
// each item of the work a window held, by the item's name. Only the records the held items name
// are read. A number reads back as the text held where the record keeps that number (the
// record's own precision); otherwise as the record shows it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "colour/curve.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "engine/qc/qc_job_record.h"
#include "engine/records/list_files.h"
#include "engine/records/list_records.h"
#include "engine/records/phrase_list.h"
#include "engine/state/working_state.h"
#include "huecircle/dye_data_editor.h"
#include "mainwindow/main_window.h"
#include "platform/cp950.h"
#include "platform/le_codec.h"
#include "platform/numeric_text.h"
#include "ui/form.h"
#include "ui/recipe_grid_writer.h"
#include "ui/windows.h"
#include "ui/work_image.h"

namespace tinctor::testing::readback {

// The number after `prefix` at the start of `name` ("phrase 12" → 12), 0 when none.
inline int numberIn(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0 ? std::atoi(name.c_str() + prefix.size()) : 0;
}

// `size` bytes of `path` from `at` (fewer where the file ends sooner).
inline std::vector<uint8_t> fileBytes(const std::filesystem::path& path, std::size_t at, std::size_t size) {
    std::vector<uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    bytes.resize(in ? size : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// A text field of a record: bytes [at, at + width) in code page 950, trimmed; blank past the end.
inline std::string textAt(const std::vector<uint8_t>& record, std::size_t at, std::size_t width) {
    if (record.size() < at + width) return {};
    return platform::getText(platform::ConstBytes(record), at, width);
}

// The number a held text stands for (an empty text 0), and whether it reads as one.
inline bool heldNumber(const std::string& text, double& value) {
    const std::string t = platform::trimmed(text);
    if (t.empty()) {
        value = 0;
        return true;
    }
    return platform::wholeNumber(t, value);
}

// The held text where the record keeps the same number as `stored`, else `shown`.
inline std::string sameNumberOr(const std::string& held, bool same, const std::string& shown) {
    return same ? held : shown;
}

inline std::string twoPlaces(double v) {
    if (v == 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// ---- The phrase picker: "phrase N" is record N of phrase list "phrase list" (40 bytes each).

inline ui::WorkImage phrasePicker(const ui::WorkImage& held) {
    ui::WorkImage out;
    const std::string* listText = nullptr;
    for (const ui::WorkItem& item : held.items())
        if (item.name == "phrase list") listText = &item.value;
    if (!listText) return out;
    out.add("phrase list", *listText);
    const auto list = static_cast<int16_t>(std::atoi(listText->c_str()));
    const std::filesystem::path path = engine::textListPath(list);
    constexpr std::size_t Width = engine::PhraseWidth;
    // The records named, read as one run from the first to the last.
    int first = 0, last = 0;
    for (const ui::WorkItem& item : held.items())
        if (const int n = numberIn(item.name, "phrase "); n >= 1) {
            first = first == 0 ? n : std::min(first, n);
            last = std::max(last, n);
        }
    if (first < 1) return out;
    const std::vector<uint8_t> run = fileBytes(path, (first - 1) * Width, (last - first + 1) * Width);
    for (const ui::WorkItem& item : held.items())
        if (const int n = numberIn(item.name, "phrase "); n >= 1) {
            const std::string stored = textAt(run, (n - first) * Width, Width);
            out.add(item.name, platform::trimmed(item.value) == stored ? item.value : stored);
        }
    return out;
}

// ---- The hue-circle dye data editor: its work is its boxes ("Text1(N)"). Box 5 i - 4 + c is
// field c (code, D, C, H, R) of row i of the page shown, a record of DCHR.dat; boxes 121-126
// the target D, C, H and the three amounts of the set selected, a record of DCHR2.dat.

inline ui::WorkImage dyeDataEditor(const huecircle::DCHDAT& window, const ui::WorkImage& held) {
    ui::WorkImage out;
    auto& files = engine::listFiles();
    const engine::DchDyeRecord keptDye = files.DchDyeBuffer;
    const engine::DchDyeSetRecord keptSet = files.DchDyeSetBuffer;
    std::map<int32_t, engine::DchDyeRecord> rows;
    std::optional<engine::DchDyeSetRecord> set;
    for (const ui::WorkItem& item : held.items()) {
        const int box = numberIn(item.name, "Text1(");
        if (item.name == "Text1(" + std::to_string(engine::AccessBox) + ")") {
            out.add(item.name, item.value);  // the access code: no work (the sweep's own table)
            continue;
        }
        double typed = 0;
        const bool number = heldNumber(item.value, typed);
        if (box >= 1 && box <= 5 * engine::DyePageRows) {
            const int row = (box - 1) / 5 + 1, field = (box - 1) % 5;
            int32_t record = engine::dyePageRecord(window.CurrentPage, row);
            if (!rows.count(record)) {
                files.DchDyeBuffer = engine::DchDyeRecord{};
                if (!engine::DchDyeFile(1, record, "")) continue;
                rows[record] = files.DchDyeBuffer;
            }
            const engine::DchDyeRecord& r = rows[record];
            const engine::DyeRowTexts shown = engine::dyeRowTexts(r);
            const std::string* texts[5] = {&shown.Code, &shown.Depth, &shown.Chroma, &shown.Hue, &shown.Reference};
            const float values[5] = {0, r.Depth, r.Chroma, r.Hue, r.ReferenceAmount};
            if (field == 0)
                out.add(item.name, sameNumberOr(item.value, platform::trimmed(item.value) == platform::trimmed(r.Code), *texts[0]));
            else
                out.add(item.name, sameNumberOr(item.value, number && static_cast<float>(typed) == values[field], *texts[field]));
            continue;
        }
        if (box >= engine::TargetDepthBox && box <= engine::LastAmountBox) {
            if (!set) {
                int32_t record = window.selectedSetRecord();
                files.DchDyeSetBuffer = engine::DchDyeSetRecord{};
                if (!engine::DchDyeSetFile(1, record)) continue;
                set = files.DchDyeSetBuffer;
            }
            const engine::DyeSetTexts shown = engine::dyeSetTexts(*set);
            float value = 0;
            std::string text;
            if (box == engine::TargetDepthBox) value = set->TargetDepth, text = shown.TargetDepth;
            if (box == engine::TargetChromaBox) value = set->TargetChroma, text = shown.TargetChroma;
            if (box == engine::TargetHueBox) value = set->TargetHue, text = shown.TargetHue;
            if (box >= engine::FirstAmountBox) {
                const int k = box - engine::FirstAmountBox + 1;
                value = set->Amounts[k];
                text = shown.Amounts[static_cast<std::size_t>(k - 1)];
            }
            out.add(item.name, sameNumberOr(item.value, number && static_cast<float>(typed) == value, text));
        }
    }
    files.DchDyeBuffer = keptDye;
    files.DchDyeSetBuffer = keptSet;
    return out;
}

inline std::function<ui::WorkImage(const ui::WorkImage&)> dyeDataEditorOf(const ui::Form* form) {
    return [form](const ui::WorkImage& held) { return dyeDataEditor(*static_cast<const huecircle::DCHDAT*>(form), held); };
}

// ---- The record table: SAVE appends the grid as the newest record of RRRRR.dat (1168 bytes:
// name 0/40, five text lines 40/20, nine codes 140/20, nine levels 320/4 and dyed amounts 356/4
// as singles, the grid 394/2 as 341 shorts of the value x 100, the stamp 1076/12).

inline ui::WorkImage recordTable(const ui::WorkImage& held) {
    ui::WorkImage out;
    constexpr std::size_t Size = engine::QcJobRecord::Size;
    const std::filesystem::path path = engine::qcJobRecordPath();
    std::error_code ec;
    const auto length = std::filesystem::file_size(path, ec);
    if (ec || length < Size) return out;
    const std::vector<uint8_t> r = fileBytes(path, (length / Size - 1) * Size, Size);
    if (r.size() < Size) return out;
    const platform::ConstBytes bytes(r);
    for (const ui::WorkItem& item : held.items()) {
        const std::string& n = item.name;
        double typed = 0;
        const bool number = heldNumber(item.value, typed);
        if (n == "name") {
            out.add(n, textAt(r, 0, 40));
        } else if (const int k = numberIn(n, "text line "); k >= 1) {
            out.add(n, textAt(r, 40 + 20 * (k - 1), 20));
        } else if (const int a = numberIn(n, "code of row "); a >= 1) {
            out.add(n, textAt(r, 140 + 20 * (a - 1), 20));
        } else if (const int l = numberIn(n, "level of row "); l >= 1) {
            const float v = platform::getF32(bytes, 320 + 4 * (l - 1));
            out.add(n, sameNumberOr(item.value, number && static_cast<float>(typed) == v, v > 0 ? std::to_string(v) : ""));
        } else if (const int d = numberIn(n, "dyed amount of row "); d >= 1) {
            const float v = platform::getF32(bytes, 356 + 4 * (d - 1));
            out.add(n, sameNumberOr(item.value, number && static_cast<float>(typed) == v, v > 0 ? std::to_string(v) : ""));
        } else if (const std::size_t at = n.find(" at "); at != std::string::npos && n.ends_with(" nm")) {
            const std::string curve = n.substr(0, at);
            const int column = curve == "standard" ? 1 : curve == "dyed sample" ? 2 : numberIn(curve, "dye ") + 2;
            const int point = (std::atoi(n.c_str() + at + 4) - 400) / 10 + 1;
            const int16_t v = platform::getI16(bytes, 394 + 2 * static_cast<std::size_t>(engine::gridElement(column, point) - 1));
            out.add(n, sameNumberOr(item.value, number && engine::storedGridValue(typed) == v, twoPlaces(v / 100.0)));
        }
    }
    return out;
}

// ---- A hand-over to the main window: what its grid and its reflectance rows show now.

// The amount a grid cell shows, as the held text where both are the same number to the five
// places a hand-over writes.
inline std::string sameAmountOr(const std::string& held, const std::string& cell) {
    const std::string h = platform::trimmed(held), c = platform::trimmed(cell);
    if (h == c) return held;
    if (h.empty() || c.empty()) return c;
    const double a = platform::numericValue(h), b = platform::numericValue(c);
    return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) < 0.5e-5 ? held : c;
}

// The main window's standard (row 17) or dyed-sample (row 20) reflectance at point `p`.
inline std::string mainRowPoint(bool standard, int p) {
    auto* main = ui::windows().registry.count("MPPPM")
                     ? dynamic_cast<mainwindow::MPPPM*>(ui::windows().registry.at("MPPPM")())
                     : nullptr;
    if (!main) return {};
    const ui::LabelArray& row = standard ? main->Label17 : main->Label20;
    return ui::caption(&row[p - 1]).trimmed().toStdString();
}

// The wavelength point (1-31) of an item named "… at N nm", 0 when none.
inline int pointOf(const std::string& name) {
    const std::size_t at = name.rfind(" at ");
    if (at == std::string::npos || !name.ends_with(" nm")) return 0;
    const int p = (std::atoi(name.c_str() + at + 4) - 400) / 10 + 1;
    return p >= 1 && p <= 31 ? p : 0;
}

// The correction window's confirm: "code of row k", "amount of row k" (the grid's amount
// used), "corrected amount of row k", "standard at N nm", "dyed sample at N nm".
inline ui::WorkImage correctionHandOver(const ui::WorkImage& held) {
    ui::WorkImage out;
    const ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) return out;
    for (const ui::WorkItem& item : held.items()) {
        const std::string& n = item.name;
        if (const int k = numberIn(n, "code of row "); k >= 1)
            out.add(n, platform::trimmed(grid->cellText(k, ui::GridCell::DyeCode)));
        else if (const int a = numberIn(n, "amount of row "); a >= 1)
            out.add(n, sameAmountOr(item.value, grid->cellText(a, ui::GridCell::Concentration)));
        else if (const int c = numberIn(n, "corrected amount of row "); c >= 1)
            out.add(n, sameAmountOr(item.value, grid->cellText(c, ui::GridCell::CorrectedRecipe)));
        else if (const int p = pointOf(n); p >= 1)
            out.add(n, sameAmountOr(item.value, mainRowPoint(n.rfind("standard", 0) == 0, p)));
    }
    return out;
}

// The job the main window's SAVE wrote last into its save month (of its records, the one stamped
// last), and of the rounds it links the one stamped last, decoded from the files' bytes.
struct SweepSavedJob {
    engine::JobRecord job;
    std::optional<engine::CorrectionRoundRecord> round;
};
inline std::optional<SweepSavedJob> lastSavedJob(const mainwindow::MPPPM& main) {
    std::error_code ec;
    const std::filesystem::path jobs = engine::jobFilePath(main.SaveBook, main.SaveMonthId);
    const std::size_t jobCount = std::filesystem::file_size(jobs, ec) / engine::JobRecord::Size;
    if (ec || jobCount == 0) return std::nullopt;
    std::optional<SweepSavedJob> saved;
    for (std::size_t k = 0; k < jobCount; ++k) {
        const std::vector<uint8_t> bytes = fileBytes(jobs, k * engine::JobRecord::Size, engine::JobRecord::Size);
        if (bytes.size() < engine::JobRecord::Size) break;
        engine::JobRecord job = engine::JobRecord::decode(platform::ConstBytes(bytes));
        if (!saved || job.Stamp >= saved->job.Stamp) saved = SweepSavedJob{std::move(job), std::nullopt};
    }
    const std::filesystem::path rounds = engine::roundFilePath(main.SaveBook, main.SaveMonthId);
    for (int k = 1; saved && k <= 10; ++k) {
        const int32_t slot = saved->job.RoundRecords[k];
        if (slot < 1) continue;
        const std::vector<uint8_t> bytes = fileBytes(rounds, std::size_t(slot - 1) * engine::CorrectionRoundRecord::Size,
                                                     engine::CorrectionRoundRecord::Size);
        if (bytes.size() < engine::CorrectionRoundRecord::Size) continue;
        engine::CorrectionRoundRecord round = engine::CorrectionRoundRecord::decode(platform::ConstBytes(bytes));
        if (!saved->round || round.Stamp >= saved->round->Stamp) saved->round = std::move(round);
    }
    return saved;
}

// Whether the main window shows a cleared job: no colour number and no dye code in its grid.
inline bool gridCleared(const ui::RecipeGridWriter& grid) {
    if (!platform::trimmed(grid.headerText(0)).empty()) return false;
    for (int r = 1; r <= 9; ++r)
        if (!platform::trimmed(grid.cellText(r, ui::GridCell::DyeCode)).empty()) return false;
    return true;
}

inline std::string savedAmount(float v) { return v > 0 ? ui::exactText(v) : std::string(); }

// The hand-over as the main window's save kept it, once that save cleared its screen: the job
// record holds the codes and two rows of amounts (after an adjustment over a dyed sample the
// corrected recipe and the recipe dyed, otherwise the recipe and the additions); the round it
// appended over a dyed sample the codes, the recipe dyed and its result (the corrected recipe
// when adjusting, else the additions). An item both hold reads back only where both agree; an
// item neither keeps is left out.
inline ui::WorkImage descriptionSaved(const ui::WorkImage& held) {
    ui::WorkImage out;
    auto* main = ui::windows().registry.count("MPPPM")
                     ? dynamic_cast<mainwindow::MPPPM*>(ui::windows().registry.at("MPPPM")())
                     : nullptr;
    const std::optional<SweepSavedJob> saved = main ? lastSavedJob(*main) : std::nullopt;
    if (!saved) return out;
    const engine::JobRecord& job = saved->job;
    const bool adjusted = colour::isPresent(job.BatchReflectance) && job.WorkingMode == 1;
    const engine::CorrectionRoundRecord* round = saved->round ? &*saved->round : nullptr;
    for (const ui::WorkItem& item : held.items()) {
        const std::string& n = item.name;
        const int r = numberIn(n, "row ");
        if (r < 1 || r > 9) continue;
        const std::string field = n.substr(n.find(": ") + 2);
        std::vector<std::string> kept;  // what each record that keeps the item holds of it
        if (field == "dye") {
            kept.push_back(platform::trimmed(job.DyeCodes[r]));
            if (round) kept.push_back(platform::trimmed(round->DyeCodes[r]));
        } else if (field == "amount") {
            kept.push_back(savedAmount(adjusted ? job.SecondAmounts[r] : job.Amounts[r]));
            if (round) kept.push_back(savedAmount(round->Amounts[r]));
        } else if (field == "adjusted amount") {
            if (adjusted) kept.push_back(savedAmount(job.Amounts[r]));
            if (round && round->Mode == 1) kept.push_back(savedAmount(round->Result[r]));
        } else if (field == "addition") {
            if (!adjusted) kept.push_back(savedAmount(job.SecondAmounts[r]));
            if (round && round->Mode != 1) kept.push_back(savedAmount(round->Result[r]));
        }
        if (kept.empty()) continue;
        // Each record's value, as the held text where it is the same amount; records that
        // disagree read back as the job's value and the round's, which no held text equals.
        for (std::string& k : kept)
            if (field != "dye") k = sameAmountOr(item.value, k);
        out.add(n, kept.size() == 2 && kept[0] != kept[1] ? "job " + kept[0] + ", round " + kept[1] : kept.front());
    }
    return out;
}

// The colour description workbench's OK: "row r: dye", "… amount", "… adjusted amount"
// (the grid's corrected recipe), "… addition"; read from the grid while it holds the job, and
// from the job as saved once the main window's save (which OK's hand-over asks for) cleared it.
inline ui::WorkImage descriptionHandOver(const ui::WorkImage& held) {
    ui::WorkImage out;
    const ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) return out;
    if (gridCleared(*grid)) return descriptionSaved(held);
    for (const ui::WorkItem& item : held.items()) {
        const std::string& n = item.name;
        const int r = numberIn(n, "row ");
        if (r < 1) continue;
        const std::string field = n.substr(n.find(": ") + 2);
        if (field == "dye") out.add(n, platform::trimmed(grid->cellText(r, ui::GridCell::DyeCode)));
        if (field == "amount") out.add(n, sameAmountOr(item.value, grid->cellText(r, ui::GridCell::Concentration)));
        if (field == "adjusted amount") out.add(n, sameAmountOr(item.value, grid->cellText(r, ui::GridCell::CorrectedRecipe)));
        if (field == "addition") out.add(n, sameAmountOr(item.value, grid->cellText(r, ui::GridCell::Addition)));
    }
    return out;
}

// The colour library's confirm: "hits" are what the main window lists (the library and the
// count it shows, "none" where it lists no hits), "standard" the target it keeps for them.
inline ui::WorkImage libraryHandOver(const ui::WorkImage& held) {
    ui::WorkImage out;
    auto* main = ui::windows().registry.count("MPPPM")
                     ? dynamic_cast<mainwindow::MPPPM*>(ui::windows().registry.at("MPPPM")())
                     : nullptr;
    if (!main || held.empty()) return out;
    const bool lists = main->LibraryListMode == 1;
    out.add("hits", lists ? "library " + std::to_string(engine::shared().LibraryPickList) + ", " +
                                ui::caption(&main->Label1[0]).trimmed().toStdString()
                          : std::string("none"));
    std::vector<float> target(31);
    for (int p = 1; p <= 31; ++p) target[std::size_t(p - 1)] = main->LibraryTargetCurve[p];
    out.add("standard", std::span<const float>(target));
    return out;
}

}  // namespace tinctor::testing::readback
