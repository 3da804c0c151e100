// DAT420's list and rows: the list build, the page display with swatches, chroma and hue
// angle, the tick toggle and recolouring, the row click, and the hue points confirm hands on.
#include <algorithm>
#include <cmath>

#include "colour/display_colour.h"
#include "colour/hue_circle_model.h"
#include "dyedata/dye_selection.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/recipes/three_band_sums.h"
#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/record_file.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {

// The row's caption is the only record of which dye it shows. An empty caption converts to 0 and a
// number past DyesPerMaterial also gives 0, so a result above 0 can index the per-dye arrays.
int16_t rowNumber(const ui::Label& label) {
    const double n = label.caption().toDouble();
    return n >= 1 && n <= engine::DyesPerMaterial ? static_cast<int16_t>(n) : int16_t{0};
}

// The colour of a hue wavelength against the wavelengths another window marked: 11 on one,
// 15 within a step, the later marks overriding the earlier.
int markedColour(int16_t hue) {
    // With marks 550 and 560, a dye at 550 gets 11 from the first and then 15 from the second (10
    // apart). A mark 12 or more away changes nothing.
    int u = 7;
    for (int f = 1; f <= 3; ++f) {
        const int16_t flag = shared().SharedFlags[f];
        if (flag <= 0) continue;
        const int w = std::abs(flag - hue);
        if (w == 0) u = 11;
        else if (w < 12) u = 15;
    }
    return u;
}

// Whether a hue wavelength is one of the standard's curve features. Only counts 1..6 are
// features; any other value (the matching run's hand-off mark) compares none.
bool isCurveFeature(int16_t hue) {
    const auto& shape = shared().CurveShape;
    const int count = shape[0];
    // The count is checked before it bounds the loop: the mark 12345 taken as a count would walk
    // thousands of elements.
    if (count < 1 || count > 6) return false;
    for (int i = 1; i <= count; ++i)
        if (shape[i] == hue) return true;
    return false;
}

}  // namespace

// Fills List for the material in force: the record count is read first because the list build
// needs it. Label6_Click draws from List, so this has to run after a material change and before
// the page is shown.
void DAT420::PRINT9() {
    auto& s = shared();
    int32_t count = 0;
    int16_t material = s.CurrentMaterial;
    engine::DyeHeaderFile(engine::CountRecords, count, "", material);
    engine::buildDyeHueList(s.CurrentMaterial, count, List);
}

void DAT420::Label6_Click(int page) {
    auto& s = shared();
    // Refused before CurrentPage or a row is touched, so a bad page leaves the display as it was.
    if (page < 0 || page >= SelectionPages) throw platform::IndexError("DAT420: no page " + std::to_string(page));
    CurrentPage = page;
    allRowsBack(7);
    // The picked dye and its detail belong to the rows about to be blanked.
    s.SharedFlags[4] = 0;
    for (int i : {0, 1, 4}) Label5[i].setCaption({});
    for (int r = 0; r < SelectionRows; ++r) {
        for (ui::LabelArray* a : {&Label1, &Label2, &Label3, &Label7, &Label8}) (*a)[r].setCaption({});
        tableBack(Label2[r], 0);
    }
    for (int p = 0; p < SelectionPages; ++p) tableBack(Label6[p], p == page ? 11 : 7);
    if (List.listedDyes[0] < 1) return;

    // The dyes of the page and their hue wavelengths.
    std::vector<int16_t> dyes(SelectionRows, 0), hues(SelectionRows, 0);
    for (int r = 1; r <= SelectionRows; ++r) {
        // Page 2, row 5 is position 138 * 2 + 5 = 281. The four pages have 552 rows; positions
        // past DyesPerMaterial keep dye 0 and are drawn blank.
        const int m = SelectionRows * page + r;
        if (m > engine::DyesPerMaterial) continue;
        // In file order the position is itself the record number; otherwise listedDyes gives the
        // record at that position and listedHues runs parallel to it.
        if (FileOrder == 1) {
            dyes[r - 1] = static_cast<int16_t>(m);
            hues[r - 1] = List.recordHues[m];
        } else {
            dyes[r - 1] = List.listedDyes[m];
            hues[r - 1] = List.listedHues[m];
        }
    }
    const std::vector<engine::DyeRowData> rows = engine::readDyeRows(s.CurrentMaterial, dyes, true);
    for (int r = 1; r <= SelectionRows; ++r) {
        const engine::DyeRowData& d = rows[static_cast<std::size_t>(r - 1)];
        const int16_t h = hues[static_cast<std::size_t>(r - 1)];
        QString number, name, hueText, chroma, angle;
        // A row without a dye keeps these colours and its empty texts.
        QColor swatch(80, 80, 80), text = ui::qb(15);
        if (d.dye > 0) {
            name = QString::fromStdString(d.name);
            number = shown(d.dye, "##0");
            hueText = shown(h, "##0");
            ui::setForeColour(&Label3[r - 1], ui::qb(markedColour(h)));
            int16_t R = 0, G = 0, B = 0, tc = 0;
            colour::CurveSwatch(d.curve, R, G, B, tc);
            swatch = QColor(R, G, B);
            text = ui::qb(tc);
            // Chroma and hue angle come from the curve's K/S values summed under the chosen weight
            // set, which is why Label5_Click redraws the page after a change of set.
            colour::KsCurve ks;
            engine::ReflectanceToKs(d.curve, ks);
            int16_t set = s.WeightSetNumber;
            float a = 0, b = 0, c = 0, hue = 0, chromaValue = 0, total = 0;
            engine::ThreeBandSums(set, ks, a, b, c);
            colour::PrimariesToHueSaturation(1, a, b, c, hue, chromaValue, total);
            // A dye without band sums has no shade: its chroma and hue stay empty.
            if (total > 0 && std::isfinite(total)) {
                // A computed chroma of 40 is displayed as 38.0.
                chroma = shown(chromaValue * 0.95, "#00.0");
                angle = shown(hue, "##0");
            }
        }
        Label1[r - 1].setCaption(number);
        Label2[r - 1].setCaption(name);
        ui::setBackColour(&Label2[r - 1], swatch);
        ui::setForeColour(&Label2[r - 1], text);
        Label3[r - 1].setCaption(hueText);
        Label7[r - 1].setCaption(chroma);
        Label8[r - 1].setCaption(angle);
        // Comes after markedColour so that a curve feature's 14 wins over the colour of a mark.
        if (d.dye > 0 && isCurveFeature(h)) {
            ui::setForeColour(&Label3[r - 1], ui::qb(14));
            // PPEEZZ toggles, so the pre-tick runs only during the first activation, which shows
            // page 0 and then resets PreTickPending. The row's caption is already set here, as the
            // recolouring inside PPEEZZ reads it.
            if (PreTickPending == -1) PPEEZZ(d.dye, 0);
        }
    }
    recolourRows();
}

int DAT420::slotsInUse() const { return mode() == Mode::RecipePick ? RecipeTickSlots : TickSlots; }

// Flag 1 recolours without toggling. While dyes are being marked or browsed no tick is made here,
// whatever the flag.
void DAT420::PPEEZZ(int16_t n, int flag) {
    const Mode m = mode();
    if (m == Mode::RecipePick) {
        PPEEZZ24(n, flag);
        return;
    }
    if (m == Mode::CandidatePick && flag != 1) toggleTick(n, TickSlots);
    recolourRows();
}

void DAT420::PPEEZZ24(int16_t n, int flag) {
    if (flag != 1) toggleTick(n, RecipeTickSlots);
    recolourRows();
}

// Unticking leaves a gap that the next tick fills. With 5, 9 and 12 ticked, unticking 9 and
// ticking 30 gives 5, 30, 12, and confirm hands them on in that slot order. With all slots filled,
// a further dye is ignored.
void DAT420::toggleTick(int16_t n, int slotCount) {
    if (n <= 0) return;
    for (int k = 1; k <= slotCount; ++k)
        if (TickList[k] == n) {
            TickList[k] = 0;
            return;
        }
    for (int k = 1; k <= slotCount; ++k)
        if (TickList[k] == 0) {
            TickList[k] = n;
            return;
        }
}

void DAT420::recolourRows() {
    const auto& s = shared();
    const Mode m = mode();
    // Browsing has no ticks; its single highlighted row is set by Label1_Click and must not be
    // painted over.
    if (m == Mode::Browse) return;
    const int slotCount = slotsInUse();
    for (int r = 0; r < SelectionRows; ++r) {
        const int16_t n = rowNumber(Label1[r]);
        bool on = false;
        if (n > 0) {
            if (m == Mode::UsedDyeMarking) on = s.UsedDyeIndex[n] > 0;
            else on = std::find(&TickList[1], &TickList[1] + slotCount, n) != &TickList[1] + slotCount;
        }
        tableBack(Label1[r], on ? 11 : 7);
    }
    if (m == Mode::UsedDyeMarking) {
        int marks = 0;
        for (int i = 1; i <= 420; ++i) marks += s.UsedDyeIndex[i] > 0 ? 1 : 0;
        Label5[5].setCaption(shown(marks, "###0"));
    } else {
        // The filled slots: every tick counts, whichever page it was made on.
        int filled = 0;
        for (int k = 1; k <= slotCount; ++k) filled += TickList[k] > 0 ? 1 : 0;
        Label5[5].setCaption(shown(filled, "####"));
    }
}

void DAT420::Label1_Click(int index) {
    auto& s = shared();
    const int16_t n = rowNumber(Label1[index]);
    const Mode m = mode();
    if (m == Mode::UsedDyeMarking) {
        // Element 0 of UsedDyeIndex holds the mode, so a click on an empty row must not reach the
        // toggle below: it would set that element to 0 and end the marking.
        if (n <= 0) return;
        if (s.UsedDyeIndex[n] < 1) {
            // A marked dye stores its own number, an unmarked one 0; element 421 carries the
            // number of marked dyes.
            s.UsedDyeIndex[n] = n;
            tableBack(Label1[index], 11);
        } else {
            s.UsedDyeIndex[n] = 0;
            tableBack(Label1[index], 7);
        }
        int16_t count = 0;
        for (int i = 1; i <= 420; ++i) count += s.UsedDyeIndex[i] >= 1 ? 1 : 0;
        Label5[5].setCaption(shown(count, "###0"));
        s.UsedDyeIndex[421] = count;
        return;
    }
    if (RangeArmed == 1) {
        tableBack(Label1[index], 14);
        // The range is kept in the two captions as row positions on the page, not dye numbers. The
        // first click stores the start, the second the end.
        const int start = static_cast<int>(Label5[8].caption().toDouble());
        if (start < 1 || start > SelectionRows) {
            Label5[8].setCaption(shown(index + 1, "##0"));
            return;
        }
        if (Label5[10].caption().toDouble() < 1) {
            Label5[10].setCaption(shown(index + 1, "##0"));
            // The ends may be clicked in either order: 20 then 12 covers rows 12 to 20. Each dye
            // in between is toggled, so one already ticked loses its tick.
            const int a = std::min(start, index + 1), b = std::max(start, index + 1);
            for (int r = a; r <= b; ++r) {
                const int16_t d = rowNumber(Label1[r - 1]);
                if (d > 0) PPEEZZ(d, 0);
            }
            RangeArmed = 0;
            tableBack(Label5[7], 7);
        }
        tableBack(Command1[1], 11);
        return;
    }
    if (m == Mode::RecipePick || m == Mode::CandidatePick) {
        tableBack(Command1[1], 11);
        PPEEZZ(n, 0);
        return;
    }
    allRowsBack(7);
    tableBack(Label1[index], 11);
    // Publishes the picked dye, 0 for an empty row. Timer1_Timer takes a negative value here as
    // the request to drop the highlight.
    s.SharedFlags[4] = n;
    Label5[0].setCaption(Label2[index].caption());
    Label5[1].setCaption(Label3[index].caption());
    Label5[4].setCaption(Label1[index].caption());
}

// Runs after confirm has packed CandidateDyeList and zeroed the hues: each hue goes to the same
// index as its dye, and unused slots stay 0. The headers are read from CurrentMaterial, so it must
// be the material the dyes were ticked in.
void DAT420::PZZZZPQ() {
    auto& s = shared();
    platform::RecordFile headers(engine::dyeHeaderPath(s.CurrentMaterial), engine::blankHeaderImage(),
                                 platform::RecordFile::Open::ReadOnly);
    std::vector<uint8_t> header(engine::DyeHeaderRecord::Size);
    for (int k = 1; k <= TickSlots; ++k) {
        const int16_t d = s.CandidateDyeList[k];
        if (d <= 0) continue;
        headers.read(d, header);
        s.CandidateDyeHues[k] = platform::getI16(header, engine::header_at::HuePoint);
    }
}

}  // namespace tinctor::dyedata
