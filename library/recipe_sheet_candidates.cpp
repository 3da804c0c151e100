// The candidate sheets of an "AA" request: one sheet for each candidate the MI list put into
// a print slot, read from a snapshot of the list's texts; the slot preview; the recipe table
// and the two figures of the graph, which the job sheets use as well.
#include <algorithm>
#include <cmath>

#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "library/library_text.h"
#include "library/mi_list_snapshot.h"
#include "library/recipe_sheet_window.h"
#include "library/recipe_table.h"
#include "ui/busy_state.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"

namespace tinctor::library {

namespace {

// The largest and smallest font sizes the figures are drawn at.
constexpr double LargestFigureSize = 200, SmallestFigureSize = 1;
// The least room, in twips, between the graph's right-hand figure and the frame's edge (a point).
constexpr double FigureGap = 20;

// The candidate of MI-list row r into the sheet's labels: dye names and concentrations, cost,
// MI and the differences under the six illuminants (over those the evaluation wrote).
void copyCandidateRow(LIST9& w, const MiListRow& row) {
    for (int j = 0; j < 9; ++j) {
        display(w.Label2[j], row.dyes[static_cast<std::size_t>(j)]);
        display(w.Label2[j + 9], row.amounts[static_cast<std::size_t>(j)]);
        // A candidate has no corrected recipe: nothing of a job sheet drawn before stays in
        // the table's second amount column.
        display(w.Label2[j + 18], "");
    }
    display(w.Label1[54], row.cost);
    display(w.Label1[20], row.metamerism);
    for (int n = 0; n < 6; ++n) display(w.Label7[n], row.differences[static_cast<std::size_t>(n)]);
}

void showCandidateCurve(LIST9& w, const MiListRow& row) {
    for (int k = 0; k < 31; ++k) display(w.Label10[k], row.reflectance[static_cast<std::size_t>(k)]);
}

void lightSlot(LIST9& w, int index) {
    for (int i = 0; i < 8; ++i) paint(w.Label6[i], 7);
    if (index >= 0) paint(w.Label6[index], 11);
}

}  // namespace

void LIST9::P8888L() {
    // The MI list's texts as they stand now; with the list closed nothing is drawn and the
    // picture stays as it is.
    MiListSnapshot list;
    if (!takeMiListSnapshot(list)) return;
    ui::BusyScope busy(busyState());
    Picture1->Cls();
    if (printer) printer->Cls();
    display(Label1[23], list.productName);
    display(Label1[52], list.material);
    display(Label1[53], list.secondText);
    const auto firstX = static_cast<float>(numberOf(Text1[61]));
    const auto firstY = static_cast<float>(numberOf(Text1[62]));
    SheetShiftX = firstX;
    SheetShiftY = firstY;
    PaperShiftY = 0;
    const int right = layoutDefault(78, 500, 32767, 3500);
    const int down = layoutDefault(79, 500, 32767, 3500);
    const int perRow = engine::sheetsPerRow(SheetOptions);
    lightSlot(*this, -1);
    SheetInk.clear();
    int count = 0;
    for (int slot = 1; slot <= 8; ++slot) {
        // The first empty slot ends the page.
        const int r = requestedRow(slot);
        if (r < 1) break;
        const MiListRow& row = list.rows[static_cast<std::size_t>(r)];
        showCandidateCurve(*this, row);
        DE666B();
        // No standard, or no predicted curve for the row: no sheet, and no gap.
        if (!(SheetStandardCurve[3] > 0 && SheetSampleCurve[3] > 0)) continue;
        if (count > 0 && count % perRow == 0) placeRowOnPaper(firstY, down);
        lightSlot(*this, slot - 1);
        display(Label1[22], list.slotColourNumbers[static_cast<std::size_t>(slot)]);
        PRINT2();
        copyCandidateRow(*this, row);
        PRINT1();
        print3();
        ++count;
        moveToNextSheet(count, perRow, right, down);
        if (sheetDrawn) sheetDrawn();
    }
    SheetShiftX = firstX;
    SheetShiftY = firstY;
    PaperShiftY = 0;
}

void LIST9::Label6_Click(int index) {
    if (engine::shared().ListRequest.chars(99, 2) != "AA") return;
    const int r = requestedRow(index + 1);
    if (r < 1) return;
    // With the list closed there is nothing to show: the labels stay as they are.
    MiListSnapshot list;
    if (!takeMiListSnapshot(list)) return;
    display(Label1[58], format(r, "0"));
    lightSlot(*this, index);
    display(Label1[22], list.slotColourNumbers[static_cast<std::size_t>(index + 1)]);
    getlist(static_cast<int16_t>(r), 1);
}

void LIST9::getlist(int16_t r, int16_t /*mode*/) {
    if (r < 1 || r > 8) return;
    MiListSnapshot list;
    if (!takeMiListSnapshot(list)) return;
    const MiListRow& row = list.rows[static_cast<std::size_t>(r)];
    showCandidateCurve(*this, row);
    DE666B();
    copyCandidateRow(*this, row);
}

void LIST9::PRINT1() {
    const int16_t font = layoutDefault(67, 1, 32767, 9);
    const int16_t pitch = layoutDefault(70, 1, 32767, 150);
    const int16_t w1 = layoutDefault(71, 1, 32767, 15);
    const int16_t w2 = layoutDefault(72, 1, 32767, 10);
    const int16_t w3 = layoutDefault(73, 1, 32767, 10);
    const double x = engine::layoutNumber(textOf(Text1[68]));
    double y = engine::layoutNumber(textOf(Text1[69]));
    std::vector<RecipeTableRow> rows;
    for (int i = 1; i <= 9; ++i) {
        const QString name = QString::fromStdString(textOf(Label2[i - 1]));
        if (name.isEmpty()) continue;  // the table closes up
        rows.push_back(recipeTableRow(name, QString::fromStdString(textOf(Label2[i + 8])),
                                      QString::fromStdString(textOf(Label2[i + 17])), w1, w2, w3));
    }
    if (rows.empty()) return;
    // The columns are measured once, at the size the table is printed at, on the picture and
    // on paper: the wider of the two places them on both.
    Picture1->FontSize = printedTextSize(font);
    if (printer) printer->FontSize = printedTextSize(font);
    const RecipeTableColumns columns = recipeTableColumns(rows, w1, w2, [this](const QString& t) {
        return std::max(Picture1->TextWidth(t), printer ? printer->TextWidth(t) : 0.0);
    });
    for (const RecipeTableRow& row : rows) {
        // printOneText draws only at a place whose X and Y are both above 0.
        if (x > 0) {
            printOneText(row.name.toStdString(), x, y, font);
            printOneText(row.first.toStdString(), x + columns.first, y, font);
            printOneText(row.second.toStdString(), x + columns.second, y, font);
        }
        y += pitch;
    }
}

void LIST9::PRINT2() {
    if (GraphOn != 1) return;
    const auto& e = engine::sampleEvaluation();
    int standardColour = 11, sampleColour = 13;
    if (e.QcStandardKsNorm[3] > 0) {
        // On paper the standard is a solid line and the sample a dashed one.
        ZQ03C(ui::PlotGridAndCurve, e.QcStandardKsNorm, standardColour, ui::DrawDash, ui::DrawSolid);
        if (e.QcBatchKsNorm[3] > 0) ZQ03C(ui::PlotCurve, e.QcBatchKsNorm, sampleColour, ui::DrawDash, ui::DrawDash);
    }
    const double w = numberOf(Text1[63]), h = numberOf(Text1[64]), gx = numberOf(Text1[65]), gy = numberOf(Text1[66]);
    const double margin = w / 36;
    const QString summed = QString::fromStdString(format(e.QcResultVector[38], "#0.00"));
    const QString shape = QString::fromStdString(format(e.QcResultVector[39], "#0.00"));
    // The figures stand inside the graph's frame: the summed difference at the top right starts
    // where the sheet puts it unless it would come within a point of the frame's right edge, and
    // then ends a point short of it; figures too large for the frame are printed smaller, never
    // past it.
    auto widest = [&](const QString& t, double atSize) {
        Picture1->FontSize = atSize;
        double width = Picture1->TextWidth(t);
        if (printer) {
            printer->FontSize = atSize;
            width = std::max(width, printer->TextWidth(t));
        }
        return width;
    };
    auto tallest = [&](double atSize) {
        Picture1->FontSize = atSize;
        double height = Picture1->TextHeight(summed);
        if (printer) {
            printer->FontSize = atSize;
            height = std::max(height, printer->TextHeight(summed));
        }
        return height;
    };
    double size = std::clamp(w / 200, SmallestFigureSize, LargestFigureSize);
    while (size > SmallestFigureSize &&
           (widest(shape, size) + widest(summed, size) + margin > w - 2 * margin || tallest(size) > h - 2 * margin))
        size = std::max(SmallestFigureSize, size - 0.5);
    const double y = gy + margin + SheetShiftY;
    const double rightX = std::min(gx + w - w / 4.5, gx + w - FigureGap - widest(summed, size)) + SheetShiftX;
    auto figures = [&](ui::Canvas& c, ui::DrawRecord* r, double paperShift) {
        c.record = r;
        c.FontSize = size;
        c.ForeColor = ui::qb(0);
        c.CurrentX = rightX;
        c.CurrentY = y + paperShift;
        c.Print(summed);
        c.CurrentX = gx + margin + SheetShiftX;
        c.CurrentY = y + paperShift;
        c.Print(shape);
    };
    SheetInk.push_back(QRectF(rightX, y, widest(summed, size), tallest(size)));
    SheetInk.push_back(QRectF(gx + margin + SheetShiftX, y, widest(shape, size), tallest(size)));
    figures(*Picture1, pictureRecord, 0);
    if (printer) figures(*printer, printerRecord, PaperShiftY);
}

}  // namespace tinctor::library
