#pragma once
// The program-wide unfiled-work sweep's own reading of what a window files: for each item of the
// work a window held, what the record files hold of it now, read through the engine's access
// routines (never the window's work functions). A use of a filing control counts as filed only
// where every item reads back equal (unfiled_work_sweep.h). A window with none here cannot be
// judged filed: its filing uses are losses until its reading is written.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/depth_scale.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_factor_editor.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/records/list_files.h"
#include "platform/cp950.h"
#include "tests/support/sweep_read_back_a.h"
#include "search/matching_run.h"
#include "tests/support/sweep_read_back_c.h"
#include "tests/support/sweep_read_back_b.h"
#include "tests/support/sweep_stored_fields.h"
#include "tests/support/unfiled_work_sweep.h"
#include "ui/form.h"
#include "ui/work_image.h"

namespace tinctor::testing {

using SweepReadBack = std::function<ui::WorkImage(const ui::WorkImage& held)>;

namespace readback {

// The number after `prefix` at the start of `name` ("set 12 dye 3" → 12), 0 when none.
inline int numberAfter(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) return 0;
    return std::atoi(name.c_str() + prefix.size());
}

// The code sets: "set N dye k" is slot k of set record N, "… material" its material.
inline ui::WorkImage codeSets(const ui::WorkImage& held) {
    ui::WorkImage out;
    std::vector<int32_t> sets;
    for (const ui::WorkItem& item : held.items())
        if (const int n = numberAfter(item.name, "set "); n >= 1 && std::find(sets.begin(), sets.end(), n) == sets.end())
            sets.push_back(n);
    if (sets.empty()) return out;
    const std::vector<engine::CodeSetSlots9> read = engine::readCodeSetRecords(engine::dyeCodeSetPath(), sets);
    for (std::size_t s = 0; s < sets.size() && s < read.size(); ++s)
        for (int k = 0; k < 9; ++k) {
            const engine::CodeSetSlot& slot = read[s][static_cast<std::size_t>(k)];
            const std::string box = "set " + std::to_string(sets[s]) + " dye " + std::to_string(k + 1);
            out.add(box, platform::trimmed(slot.name));
            out.add(box + " material", platform::trimmed(slot.name).empty() ? 0 : static_cast<int>(slot.material));
        }
    return out;
}

// The auxiliaries: "<record word> N" is the record's bytes, as hexadecimal digits.
inline ui::WorkImage auxiliaries(const ui::WorkImage& held) {
    ui::WorkImage out;
    // The caption word that names an auxiliary record (3595) and the record's number.
    const std::string word = colour::captionText(3595) + " ";
    const int record = held.empty() ? 0 : numberAfter(held.items().front().name, word);
    if (record < 1) return out;
    std::vector<engine::AuxiliaryChemicalRecord> one(1);
    if (!engine::readAuxiliaryRecords(record, one)) return out;
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : one[0].Image) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return out.add(word + std::to_string(record), hex);
}

// The dilution series: the record on show, field by field, under the captions that name them.
inline ui::WorkImage dilutionSeries(const dyedata::print48& window) {
    ui::WorkImage out;
    auto& buffer = colour::depthScale().DepthScaleRecord;
    const colour::DepthScaleFileRecord kept = buffer;
    int32_t n = window.CurrentRecord;
    const bool read = colour::DepthScaleFile(1, n);
    const colour::DepthScaleFileRecord r = buffer;
    buffer = kept;
    if (!read) return out;
    auto word = [](int text) { return colour::captionText(text); };
    out.add(word(3598), platform::trimmed(r.name));
    out.add(word(3599), r.firstStep);
    out.add(word(3600), r.ratio);
    for (int i = 1; i <= dyedata::SeriesPatches; ++i) out.add(word(3596) + " " + std::to_string(i), r.measured[i]);
    for (int i = 1; i <= dyedata::SeriesPatches; ++i) out.add(word(3597) + " " + std::to_string(i), r.working[i]);
    out.add(word(3601), static_cast<int>(r.point));
    return out;
}

// The K/S factor sets: "<factor word> S / W" is set S's factor at wavelength W.
inline ui::WorkImage ksFactors(const dyedata::KS31ZQ& window) {
    ui::WorkImage out;
    engine::KsFactorValues factors;
    if (!engine::ReadKsFactorSet(window.CurrentSet, factors)) return out;
    for (int i = 1; i <= 31; ++i)
        out.add(colour::captionText(3602) + " " + std::to_string(window.CurrentSet) + " / " + std::to_string(400 + 10 * (i - 1)),
                engine::ksFactorText(factors[i]));
    return out;
}

// The dye editor: the dye's header (name, price, three texts) and its levels as SAVE keeps them
// (concentration above 0 and below 9999, a measured curve; ascending), under the held names.
inline ui::WorkImage dyeEditor(const dyedata::zqma1& window, const ui::WorkImage& held) {
    ui::WorkImage out;
    if (window.SelectedDye < 1 || held.empty()) return out;
    const std::string& first = held.items().front().name;
    const std::string dye = first.substr(0, first.find(": "));
    int16_t material = window.Own.material;
    auto& db = engine::dyeDatabase();
    const engine::DyeHeaderRecord keptHeader = db.DyeHeaderBuffer;
    const engine::DyeLevelRecord keptLevel = db.DyeLevelBuffer;
    int32_t record = window.SelectedDye;
    engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
    const engine::DyeHeaderRecord h = db.DyeHeaderBuffer;
    std::vector<engine::DyeLevelRecord> levels;
    for (int k = 1; k <= dyedata::Levels; ++k) {
        engine::DyeLevelRecord level;
        int32_t at = window.SelectedDye * dyedata::Levels + k;
        int16_t m = window.Own.material;
        engine::DyeLevelFile(engine::ReadRecord, at, level.reflectance, level.concentration, m);
        if (level.concentration > 0 && level.concentration < 9999 && level.reflectance[3] > 0) levels.push_back(level);
    }
    db.DyeHeaderBuffer = keptHeader;
    db.DyeLevelBuffer = keptLevel;
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.concentration < b.concentration; });
    auto word = [](int text) { return colour::captionText(text); };
    auto field = [](const std::string& text, std::size_t width) {
        std::string t = text.substr(0, std::min(text.size(), width));
        return platform::trimmed(t);
    };
    out.add(dye + ": " + word(3590), field(h.name, engine::NameWidth));
    out.add(dye + ": " + word(3591), h.unitPrice);
    const std::string* texts[3] = {&h.description1, &h.description2, &h.description3};
    const std::size_t widths[3] = {30, 30, 80};
    for (int t = 0; t < 3; ++t) out.add(dye + ": " + word(3593) + " " + std::to_string(t + 1), field(*texts[t], widths[t]));
    out.add(dye + ": " + word(3592), static_cast<int>(levels.size()));
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::string level = dye + ": " + word(3592) + " " + std::to_string(k + 1);
        out.add(level, levels[k].concentration);
        out.add(level + " %", std::span<const float>(levels[k].reflectance.data() + 1, 31));
    }
    return out;
}

}  // namespace readback

// The windows that keep typed work across a close and so hold none by their own rule (their
// workOnFile() is their work): what the files hold of it is the sweep's own reading instead,
// so that typing not yet saved counts as unfiled and a use that drops it as a loss.
inline bool sweepReadsOnFileItself(const std::string& window) {
    return window == "GET420";  // the phrase page keeps its typed texts for the next opening
}

// The reading of `window`'s filed work, none where the sweep has none yet.
inline SweepReadBack sweepReadBackOf(const std::string& window, const ui::Form* form) {
    if (window == "COD999") return readback::codeSets;
    if (window == "ZQdata") return readback::auxiliaries;
    if (window == "print48")
        return [form](const ui::WorkImage&) { return readback::dilutionSeries(*static_cast<const dyedata::print48*>(form)); };
    if (window == "KS31ZQ")
        return [form](const ui::WorkImage&) { return readback::ksFactors(*static_cast<const dyedata::KS31ZQ*>(form)); };
    if (window == "TO25B") return readback::dyeTableHandOver;
    if (window == "TO25") return readback::automaticSearchHandOver;
    if (window == "DAT420") return readback::dyeSelectionHandOver;
    if (window == "VRL333")
        return [form](const ui::WorkImage& held) { return readback::matchingRunHandOver(*static_cast<const search::VRL333*>(form), held); };
    if (window == "zqma1")
        return [form](const ui::WorkImage& held) { return readback::dyeEditor(*static_cast<const dyedata::zqma1*>(form), held); };
    if (window == "GET420") return readback::phrasePicker;
    if (window == "DCHDAT") return readback::dyeDataEditorOf(form);
    if (window == "CIERRR") return readback::recordTable;
    if (window == "KSSKSS") return readback::correctionHandOver;
    if (window == "DCH3131") return readback::descriptionHandOver;
    if (window == "CCSAAA") return readback::libraryHandOver;
    if (window == "LIST9") return [form](const ui::WorkImage&) { return readback::layoutProfile(*static_cast<const library::LIST9*>(form)); };
    if (window == "MIVRL") return readback::miListJobs;
    if (window == "PATHDIR") return [](const ui::WorkImage&) { return readback::pickedStandard(); };
    if (window == "qc") return [form](const ui::WorkImage& held) { return readback::qcStandard(*static_cast<const qc::qc*>(form), held); };
    if (window == "SWAP9") return readback::workbenchGrid;
    if (window == "YRB31") return readback::basisCurves;
    return {};
}

// The filing controls that write a record of their own, by window, each with the work's items it
// writes and its reading of that record: QC's Print hands the standard to the QC list program.
inline std::map<ControlName, UnfiledWorkCase::OwnReadBack> sweepReadBacksByControlOf(const std::string& window) {
    if (window == "qc")
        return {{{"Command1", 2}, {{"name", "kind", "field 1", "field 2", "field 3", "field 4", "standard"}, readback::qcHandOff}}};
    // The dye table's set 3 clicked with save armed stores the picks as that set in settings
    // file 25 (every slot), read back by its offsets.
    if (window == "TO25B") {
        std::set<std::string> slotItems;
        for (int k = 1; k <= 24; ++k) slotItems.insert({"slot " + std::to_string(k), "slot " + std::to_string(k) + " material"});
        return {{{"Label10", 2}, {slotItems, [](const ui::WorkImage&) { return pickSetStored(3); }}}};
    }
    return {};
}

}  // namespace tinctor::testing
