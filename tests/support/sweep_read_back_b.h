#pragma once
// The unfiled-work sweep's readings of the recipe sheet's layout profiles (LIST9), the MI list's
// jobs (MIVRL), the reflectance-file picker's hand-over (PATHDIR), quality control's standards
// (qc), the workbench's hand-over (SWAP9) and the basis curves (YRB31): for each item of the work
// held, what the record files (or the main window's grid) hold of it now, read through the
// engine's access routines, never the window's work functions. Only the records the held items
// name are read.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/layout_profile.h"
#include "engine/qc/qc_chain.h"
#include "engine/qc/qc_files.h"
#include "engine/qc/qc_records.h"
#include "engine/records/text_record_file.h"
#include "library/recipe_sheet_window.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "qc/qc_window.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/recipe_grid_writer.h"
#include "ui/windows.h"
#include "ui/work_image.h"

namespace tinctor::testing::readback {

// The part of `name` after `prefix`, empty when `name` does not start with it.
inline std::string textAfter(const std::string& name, const std::string& prefix) {
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : std::string();
}

// The recipe sheet: the profile file in use, records 1-84 by the boxes' names ("Y of field 3",
// "layout box 61") and the switch records 98-100, as the file holds them.
inline ui::WorkImage layoutProfile(const library::LIST9& window) {
    ui::WorkImage out;
    const engine::LayoutProfile p = engine::readLayoutProfile(window.CurrentProfileFile);
    static const char* const parts[3] = {"Y", "size", "X"};
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) {
        const std::string box = r <= 60 ? std::string(parts[r % 3]) + " of field " + std::to_string((r + 2) / 3)
                                        : "layout box " + std::to_string(r);
        out.add(box, platform::trimmed(p.boxTexts[static_cast<std::size_t>(r)]));
    }
    out.add("field switches", engine::fieldSwitchRecord(p));
    out.add("illuminant switches", engine::illuminantSwitchRecord(p));
    out.add("sheet options", engine::optionsRecord(p));
    return out;
}

// The MI list: each line's job as the month's job file of the book in force holds it. A line
// that files nothing reads so; for a line with a job, the newest job of the month that holds
// every item of the line (else the newest of its colour number, so that what differs shows).
inline ui::WorkImage miListJobs(const ui::WorkImage& held) {
    ui::WorkImage out;
    std::map<std::string, ui::WorkImage> lines;  // "line 3" → its held items, named without the line
    std::vector<std::string> order;
    for (const ui::WorkItem& item : held.items()) {
        const std::string rest = textAfter(item.name, "line ");
        const std::size_t space = rest.find(' ');
        const std::string line = "line " + rest.substr(0, space);
        if (space == std::string::npos) {
            if (item.value == "files nothing") out.add(item.name, item.value);
            continue;
        }
        if (!lines.count(line)) order.push_back(line);
        lines[line].add(rest.substr(space + 1), item.value);
    }
    if (lines.empty()) return out;
    const platform::DateTime t = platform::clock().now();
    const std::string y = platform::formatPattern(t.year, "0000");
    const std::string month = y.substr(y.size() - 2) + platform::formatPattern(t.month, "00");
    auto& buffer = engine::jobArchive().JobBuffer;
    const engine::JobRecord kept = buffer;
    int32_t count = 0;
    engine::JobArchiveFile(engine::CountRecords, count, month);
    // Newest first, until every line has its job: the records the lines name, no others.
    std::map<std::string, ui::WorkImage> exact, sameNumber;
    for (int32_t r = count; r >= 1 && exact.size() < lines.size(); --r) {
        int32_t record = r;
        if (!engine::JobArchiveFile(engine::ReadRecord, record, month)) continue;
        const engine::JobRecord& job = buffer;
        if (platform::trimmed(job.DeletionMark) == "1") continue;
        ui::WorkImage image;
        image.add("colour number", job.ColourNumber);
        image.add("product name", job.ProductName);
        image.add("material text", job.Material);
        image.add("free text", job.FreeText);
        for (int d = 1; d <= 9; ++d)
            if (!job.DyeCodes[d].empty()) {
                image.add(job.DyeCodes[d], job.Amounts[d]);
                image.add(job.DyeCodes[d] + " material", static_cast<int>(job.DyeMaterials[d]));
            }
        for (const auto& [line, want] : lines) {
            if (exact.count(line)) continue;
            if (image == want) exact[line] = image;
            else if (!sameNumber.count(line) && !want.empty() && want.items().front() == image.items().front())
                sameNumber[line] = image;
        }
    }
    buffer = kept;
    for (const std::string& line : order) {
        if (exact.count(line)) out.addAll(line + " ", exact.at(line));
        else if (sameNumber.count(line)) out.addAll(line + " ", sameNumber.at(line));
    }
    return out;
}

// A hand-over of the reflectance-file picker, opened for the standard (the main window's
// Label1(121), as the sweep opens it): the main window's standard row (Label17), each value as
// the picker shows it ("00.00").
inline ui::WorkImage pickedStandard() {
    ui::WorkImage out;
    const ui::Form* main = ui::openForm("MPPPM");
    if (!main) return out;
    for (int i = 1; i <= 31; ++i) {
        const std::string cell = ui::caption(main->control("Label17", i - 1)).trimmed().toStdString();
        bool number = false;
        const double v = QString::fromStdString(cell).toDouble(&number);
        out.add("value " + std::to_string(i), number && v > 0 ? platform::formatNumber(v, "00.00") : std::string());
    }
    return out;
}

// A hand-over of the workbench, read from the main window's grid. Column B's recipe is read by
// its dyes: "row r: dye of column B" is the dye held there where a row of the grid holds it (over
// a dyed job a dye not dyed takes a free row), with that row's amount (in the corrected-recipe
// cells where the grid holds a corrected recipe, else in the concentration cells); a row that
// column B leaves empty reads back a grid row's dye and amount that column B does not name, if
// one has an amount (the recipe to dye next holding a dye column B dropped). The panel's
// adjusted amounts are column A's rows, which are the grid's: "row r: adjusted amount" is row r's
// corrected-recipe cell. Each amount as a confirm hands it (its exact number).
inline ui::WorkImage workbenchGrid(const ui::WorkImage& held) {
    ui::WorkImage out;
    ui::RecipeGridWriter* grid = ui::recipeGrid();
    if (!grid) return out;
    auto amount = [](const std::string& text) {
        bool number = false;
        const double v = QString::fromStdString(text).trimmed().toDouble(&number);
        return number && v > 0 ? ui::exactText(static_cast<float>(v)) : std::string();
    };
    bool corrected = false;
    for (int r = 1; r <= 9; ++r) corrected = corrected || !amount(grid->cellText(r, ui::GridCell::CorrectedRecipe)).empty();
    const ui::GridCell amounts = corrected ? ui::GridCell::CorrectedRecipe : ui::GridCell::Concentration;
    auto heldValue = [&held](const std::string& name) {
        for (const ui::WorkItem& item : held.items())
            if (item.name == name) return item.value;
        return std::string();
    };
    std::vector<std::string> dyesB;
    for (int r = 1; r <= 9; ++r) dyesB.push_back(heldValue("row " + std::to_string(r) + ": dye of column B"));
    // The grid's rows with an amount whose dye column B does not name.
    std::vector<int> notNamed;
    for (int g = 1; g <= 9; ++g) {
        const std::string code = platform::trimmed(grid->cellText(g, ui::GridCell::DyeCode));
        if (!amount(grid->cellText(g, amounts)).empty() && std::find(dyesB.begin(), dyesB.end(), code) == dyesB.end())
            notNamed.push_back(g);
    }
    std::size_t nextNotNamed = 0;
    for (int r = 1; r <= 9; ++r) {
        const std::string& dye = dyesB[static_cast<std::size_t>(r - 1)];
        int row = 0;
        for (int g = 1; g <= 9 && row == 0 && !dye.empty(); ++g)
            if (platform::trimmed(grid->cellText(g, ui::GridCell::DyeCode)) == dye) row = g;
        if (dye.empty() && nextNotNamed < notNamed.size()) row = notNamed[nextNotNamed++];
        const std::string code = row ? platform::trimmed(grid->cellText(row, ui::GridCell::DyeCode)) : std::string();
        out.add("row " + std::to_string(r) + ": dye of column B", code);
        out.add("row " + std::to_string(r) + ": amount of column B", row ? amount(grid->cellText(row, amounts)) : std::string());
    }
    for (int r = 1; r <= 9; ++r)
        out.add("row " + std::to_string(r) + ": adjusted amount", amount(grid->cellText(r, ui::GridCell::CorrectedRecipe)));
    return out;
}

// The basis curves: "<set word> N (b): <curve word> W" is point W of curve set N's curve, read
// from its record of the basis-curve file (never the kept image).
inline ui::WorkImage basisCurves(const ui::WorkImage& held) {
    ui::WorkImage out;
    const std::string setWord = colour::captionText(3603) + " ";
    std::map<int32_t, engine::YrbBasisRecord> sets;
    auto& buffer = engine::basisCurveFiles().YrbBasisBuffer;
    const engine::YrbBasisRecord kept = buffer;
    for (const ui::WorkItem& item : held.items()) {
        const std::string rest = textAfter(item.name, setWord);
        const int32_t set = std::atoi(rest.c_str());
        if (set < 1 || sets.count(set)) continue;
        int32_t record = set;
        if (engine::YrbTableFile(engine::ReadRecord, record)) sets[set] = buffer;
    }
    buffer = kept;
    const int curveWords[3] = {3604, 3605, 3606};
    for (const ui::WorkItem& item : held.items()) {
        const std::string rest = textAfter(item.name, setWord);
        const int32_t set = std::atoi(rest.c_str());
        if (!sets.count(set)) continue;
        const std::string point = rest.substr(rest.find(": ") + 2);
        for (int c = 0; c < 3; ++c) {
            const std::string curve = textAfter(point, colour::captionText(curveWords[c]) + " ");
            if (curve.empty()) continue;
            const int i = (std::atoi(curve.c_str()) - 400) / 10 + 1;
            const platform::Bounded<float, 1, 31>* curves[3] = {&sets[set].Yellow, &sets[set].Red, &sets[set].Blue};
            if (i >= 1 && i <= 31) out.add(item.name, (*curves[c])[i]);
        }
    }
    return out;
}

// A QC record's curve as the 31 points the window's work holds.
inline std::vector<float> qcCurvePoints(const engine::QcCurve& stored) {
    colour::Curve c;
    engine::loadReflectance(stored, c);
    std::vector<float> p;
    for (int i = 1; i <= 31; ++i) p.push_back(c[i]);
    return p;
}

// Quality control's Print: the hand-off record the QC list program reads (record 1 of list 0),
// its name, kind, fields and standard curve.
inline ui::WorkImage qcHandOff(const ui::WorkImage& /*held*/) {
    ui::WorkImage out;
    auto& q = engine::qcFiles();
    const engine::QcStandardRecord kept = q.QcStandardBuffer;
    int32_t record = engine::HandOffRecord;
    if (engine::AccessQcStandard(engine::ReadRecord, record, 0)) {
        const engine::QcStandardRecord handOff = q.QcStandardBuffer;
        out.add("name", platform::trimmed(handOff.Name.text()));
        out.add("kind", platform::trimmed(handOff.Kind.text()));
        for (int k = 1; k <= 4; ++k) out.add("field " + std::to_string(k), platform::trimmed(handOff.Fields[k].text()));
        out.add("standard", qcCurvePoints(handOff.Curve));
    }
    q.QcStandardBuffer = kept;
    return out;
}

// Quality control: the tolerance of the settings record; the standard of the held name in the
// window's year (its texts, its curve, and each batch of its chain by the slot it was filed
// from). A name that two standards of the year hold reads back with the count, since a find by
// name cannot tell them apart.
inline ui::WorkImage qcStandard(const qc::qc& window, const ui::WorkImage& held) {
    ui::WorkImage out;
    auto& q = engine::qcFiles();
    const engine::QcStandardRecord keptStandard = q.QcStandardBuffer;
    const engine::QcBatchRecord keptBatch = q.QcBatchBuffer;
    const engine::QcSettingRecord keptSetting = q.QcSettingBuffer;
    std::string name, tolerance;
    for (const ui::WorkItem& item : held.items()) {
        if (item.name == "name") name = item.value;
        if (item.name == "tolerance") tolerance = item.value;
    }
    {
        // The tolerance as the settings record holds it: "Pass/fail" behind the access code
        // files it, never Save (a Save leaves it held, and is not asked for it).
        int32_t record = 1;
        engine::AccessQcSettingRecord(engine::ReadRecord, record);
        out.add("tolerance", ui::exactText(engine::toleranceOrDefault(q.QcSettingBuffer.Tolerance)));
    }
    int32_t count = 0;
    engine::AccessQcStandard(engine::CountRecords, count, window.QcYear);
    std::vector<engine::QcStandardRecord> found;
    for (int32_t r = 1; !name.empty() && r <= count; ++r) {
        int32_t record = r;
        if (engine::AccessQcStandard(engine::ReadRecord, record, window.QcYear) &&
            platform::trimmed(q.QcStandardBuffer.Name.text()) == name)
            found.push_back(q.QcStandardBuffer);
    }
    if (!found.empty()) {
        const engine::QcStandardRecord standard = found.back();
        out.add("name", found.size() == 1 ? name : name + " (" + std::to_string(found.size()) + " standards)");
        out.add("kind", platform::trimmed(standard.Kind.text()));
        for (int k = 1; k <= 4; ++k) out.add("field " + std::to_string(k), platform::trimmed(standard.Fields[k].text()));
        out.add("standard", qcCurvePoints(standard.Curve));
        std::vector<engine::QcChainEntry> chain;
        engine::walkQcChain(window.QcYear, standard, chain);
        for (const engine::QcChainEntry& e : chain) {
            int32_t record = e.record;
            if (!engine::AccessQcBatchCurve(engine::ReadRecord, record, window.QcYear)) continue;
            const std::string row = "batch " + std::to_string(e.slot);
            out.add(row + " name", platform::trimmed(q.QcBatchBuffer.Name.text()));
            out.add(row, qcCurvePoints(q.QcBatchBuffer.Curve));
        }
    }
    q.QcStandardBuffer = keptStandard;
    q.QcBatchBuffer = keptBatch;
    q.QcSettingBuffer = keptSetting;
    return out;
}

}  // namespace tinctor::testing::readback
