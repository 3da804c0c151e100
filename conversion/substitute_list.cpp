// The substitute list of the recipe workbench: for one row of column A, the dyes of the
// material closest in hue and chroma, each scored by a quick fit of the received recipe with
// it in the row's place, ranked by that score; a pick puts it into column B and solves.
#include <QColor>
#include <stdexcept>
#include <string>
#include <vector>

#include "colour/display_colour.h"
#include "conversion/recipe_workbench.h"
#include "conversion/workbench_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/state/working_state.h"
#include "ui/busy_state.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "conversion/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::conversion {

using engine::shared;

namespace {

// A dye found by print5, carried through two orderings: by difference as the search returns it,
// then by score once its fit has run. The score stays 0 until then.
struct Candidate {
    int32_t record = 0;
    float difference = 0;
    int32_t levelRecord = 0;
    float score = 0;
    // Read once, when the candidate is scored, and shown again from here when the list is
    // put in order: the name scored and the swatch of its level.
    std::string name;
    SubstituteSwatch swatch;
};

// Reads the dye's header record into the shared DyeHeaderBuffer and returns a trimmed copy of the
// name, so the result survives the next read into that buffer.
std::string dyeName(int32_t record, int16_t material) {
    int32_t r = record;
    int16_t mat = material;
    engine::DyeHeaderFile(engine::ReadRecord, r, "", mat);
    return trimmed(engine::dyeDatabase().DyeHeaderBuffer.name);
}

// Position of the smallest key among the entries not yet taken; among equals the first.
template <typename Key>
std::vector<size_t> orderBy(size_t n, Key key) {
    std::vector<bool> taken(n, false);
    std::vector<size_t> order;
    for (size_t q = 0; q < n; ++q) {
        // Also the upper limit of a key: one of 999999 or more, or NaN, is not picked, so the loop
        // can stop early and return fewer than n positions. Keys 3, 1, 1 give the order 1, 2, 0.
        float best = 999999;
        size_t at = n;
        for (size_t k = 0; k < n; ++k)
            if (!taken[k] && key(k) < best) best = key(k), at = k;
        if (at == n) break;
        taken[at] = true;
        order.push_back(at);
    }
    return order;
}

}  // namespace

void SWAP9::Label2_Click(int index) {
    if (m.SolveSearching == 1) {
        ui::refuse(Label2[index], {reason::NoSubstitutesWhileSearching, {}});
        return;
    }
    for (int r = 0; r < 9; ++r) paint(Label2[r], 7);
    paint(Label2[index], 11);
    // Rows count from 1 here (label 0 gives row 1), which leaves 0 for no row picked, refused by
    // Label15_Click. Set before print5, which scores the candidates in this row.
    SubstituteRow = static_cast<int16_t>(index + 1);
    const std::string code = textOf(Text1[index]);
    if (!code.empty()) print5(0, code);
    for (int p = 0; p < 45; ++p) paint(Label15[p], 1);
}

// A record of 0 or a failed read gives back the default swatch instead of stopping the list.
SubstituteSwatch SWAP9::swatchOf(int32_t levelRecord) {
    colour::Curve level{};
    float concentration = 0;
    int32_t record = levelRecord;
    int16_t material = shared().CurrentMaterial;
    SubstituteSwatch w;
    if (record > 0 && engine::DyeLevelFile(engine::ReadRecord, record, level, concentration, material))
        colour::CurveSwatch(level, w.red, w.green, w.blue, w.text);
    return w;
}

void SWAP9::showSubstitute(int position, const std::string& name, float score, const SubstituteSwatch& swatch) {
    putText(Label15[position - 1], name);
    putText(Label12[position - 1], formatOr(score, "#0.00"));
    paintRgb(Label12[position - 1], swatch.red, swatch.green, swatch.blue);
    paintText(Label12[position - 1], swatch.text);
}

// A material of 0 means the current one. Candidates are shown twice: first by closeness as they
// are scored, then rearranged by score.
void SWAP9::print5(int16_t material, std::string name) {
    auto& s = shared();
    if (material == 0) material = s.CurrentMaterial;
    // Held to the end of the method: doEvents below lets clicks in, and refuseWhileBusy turns them
    // away from the description panel meanwhile.
    ui::BusyScope busy(busyState());
    setBackColour(ui::qb(13));
    clearSubstitutes();
    engine::SubstituteList list;
    engine::FindSubstituteDyes(name, list);
    SubstituteRecords.fill(0);
    std::vector<Candidate> found;
    for (int k = 1; k <= engine::SubstituteSlots; ++k)
        if (list.dyeRecords[k] > 0) found.push_back({list.dyeRecords[k], list.differences[k], list.levelRecords[k], 0, {}, {}});
    std::vector<Candidate> first;
    for (size_t k : orderBy(found.size(), [&](size_t k) { return found[k].difference; })) first.push_back(found[k]);
    PRINT1();
    for (size_t p = 0; p < first.size(); ++p) {
        Candidate& c = first[p];
        c.name = dyeName(c.record, material);
        // The fit puts this dye in the place of the one in SubstituteRow; a lower score ranks
        // higher.
        c.score = engine::fitSubstitute(m, SubstituteRow, c.name) / 10;
        c.swatch = swatchOf(c.levelRecord);
        showSubstitute(static_cast<int>(p + 1), c.name, c.score, c.swatch);
        ui::doEvents();
    }
    const auto final = orderBy(first.size(), [&](size_t k) { return first[k].score; });
    for (size_t q = 0; q < final.size(); ++q) {
        const Candidate& c = first[final[q]];
        // The record goes to the position where its name now stands. Until this pass the records
        // are 0, so a click on a name still being scored starts no solve.
        SubstituteRecords[static_cast<int>(q + 1)] = static_cast<int16_t>(c.record);
        showSubstitute(static_cast<int>(q + 1), c.name, c.score, c.swatch);
        ui::doEvents();
    }
    setBackColour(QColor(60, 60, 60));
}

void SWAP9::clearSubstitutes() {
    for (int p = 0; p < 48; ++p) {
        putText(Label15[p], "");
        paint(Label15[p], 0);
        putText(Label12[p], "");
        paint(Label12[p], 7);
    }
    SubstituteRecords.fill(0);
}

void SWAP9::Label15_Click(int index) {
    if (m.SolveRunning == 1 || SubstituteRow < 1) {
        ui::refuse(Label15[index], {m.SolveRunning == 1 ? reason::NoSubstituteWhileSolving : reason::NoRowForSubstitute, {}});
        return;
    }
    for (int p = 0; p < 48; ++p) paint(Label15[p], 0);
    paint(Label15[index], 9);
    PickedSubstitute = static_cast<int16_t>(index + 1);
    // An empty position can be highlighted, but it has no dye to place, so the method ends before
    // column B is touched.
    if (SubstituteRecords[PickedSubstitute] < 1) {
        Command1[2].setEnabled(false);
        return;
    }
    paint(Command1[2], 11);
    paint(Command1[6], 7);
    // A pick drops the row toggles set by Label6_Click.
    for (int r = 1; r <= 9; ++r) {
        m.RowAdded[r] = 0;
        paint(Label6[r - 1], 7);
    }
    // Column B's codes start at Text1[18]: row 1 goes to box 18, row 9 to box 26. The code must be
    // in place before P3333 runs.
    putText(Text1[SubstituteRow + 17], textOf(Label15[PickedSubstitute - 1]));
    Command1[2].setEnabled(false);
    P3333();
}

}  // namespace tinctor::conversion
