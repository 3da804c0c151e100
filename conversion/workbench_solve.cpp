// The window side of the recipe workbench's solve: column A's level labels, reflectances and
// curve; the rows read from the entry boxes; each accepted trial and the figures shown.
#include <QString>

#include "colour/display_colour.h"
#include "conversion/recipe_workbench.h"
#include "conversion/workbench_text.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "ui/busy_state.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"

namespace tinctor::conversion {

using engine::SolveEntry;

// Text1 holds the columns one after another, counted from 0: codes A in 0 to 8, amounts A in 9 to
// 17, codes B in 18 to 26 and amounts B in 31 to 39. Cells 27 to 30 are skipped, hence the jump
// from r + 17 to r + 30.
engine::ConversionRows SWAP9::readRows() const {
    engine::ConversionRows rows;
    for (int r = 1; r <= 9; ++r) {
        rows.codeA[r] = textOf(Text1[r - 1]);
        rows.amountA[r] = numberIn(Text1[r + 8]);
        rows.codeB[r] = textOf(Text1[r + 17]);
        rows.amountB[r] = numberIn(Text1[r + 30]);
    }
    return rows;
}

void SWAP9::ZQ03C(int picture, int mode, const colour::Curve& curve, int colour, int width) {
    // The workbench draws curves only: no frame, no grid, the picture not cleared here.
    const ui::CurvePlotVariant look{false, false, false, width, width, width};
    ui::ZQ03C(*Picture1[static_cast<size_t>(picture)], mode == 3 ? ui::PlotCurve : mode, curve, colour, 0, look);
}

// The picture is cleared here because ZQ03C does not do it. The received curve goes first, so the
// working curve stays visible on top of its wider line.
void SWAP9::plotCurves(int receivedWidth) {
    ui::PictureBox& plot = *Picture1[0];
    plot.setBackColor(ui::qb(0));
    plot.Cls();
    ZQ03C(0, 2, m.ReceivedKsNorm, 11, receivedWidth);
    ZQ03C(0, 2, m.WorkingKsScaled, 12, 2);
}

void SWAP9::showColumnA() {
    for (int r = 1; r <= 9; ++r) {
        // These defaults remain for a row without a level; otherwise CurveSwatch replaces them
        // through its reference arguments.
        int16_t red = 8, green = 8, blue = 8, text = 15;
        const int16_t level = m.RowLevelA[r];
        if (level > 0) colour::CurveSwatch(m.RowLevelReflectance[static_cast<size_t>(r)], red, green, blue, text);
        putText(Label1[r + 16], level > 0 ? std::to_string(level) : std::string());
        paintRgb(Label1[r + 16], red, green, blue);
        paintText(Label1[r + 16], text);
    }
    // A point without a positive reflectance is skipped, so its cell keeps the text it had.
    for (int i = 1; i <= 31; ++i)
        if (m.ReceivedReflectance[i] > 0) putText(Label8[i - 1], formatOr(m.ReceivedReflectance[i], "00.00"));
    Picture1[0]->Cls();
    ZQ03C(0, 2, m.ReceivedKsNorm, 11, 2);
}

void SWAP9::PRINT1() {
    engine::prepareReceivedRecipe(m, readRows());
    showColumnA();
}

// Runs for each trial the solver accepts and once more from showFigures, so it must be able to
// repeat: the plot is cleared and drawn anew every time.
void SWAP9::showAccepted(SolveEntry entry) {
    putText(Label1[28], formatOr(m.ReceivedStrength, "#0.000"));
    putText(Label1[29], formatOr(m.WorkingStrength, "#0.000"));
    plotCurves(4);
    for (int r = 1; r <= 9; ++r) {
        if (m.RowInColumnB[r] != 1) continue;
        // In a Window solve the amount box of an added row is left alone; a Substitute solve fills
        // it in as well.
        if (entry == SolveEntry::Window && m.RowAdded[r] == 1) continue;
        putText(Text1[r + 30], amountText(m.WorkingAmounts[r]));
        paint(Text1[r + 30], m.WorkingAmounts[r] < 0 ? 13 : 7);
    }
    for (int i = 1; i <= 31; ++i) putText(Label9[i - 1], formatOr(m.WorkingReflectance[i], "#0.00"));
}

void SWAP9::showFigures(const engine::ConversionRows& rows, SolveEntry entry) {
    for (int r = 1; r <= 9; ++r) {
        if (rows.codeB[r].empty()) {
            putText(Text1[r + 17], "");
            putText(Text1[r + 30], "");
            continue;
        }
        // Replaces the column A level that showColumnA put in this label with the level of column
        // B.
        putText(Label1[r + 16], m.RowLevelB[r] > 0 ? std::to_string(m.RowLevelB[r]) : std::string());
        if (entry == SolveEntry::Window && rows.codeB[r] != rows.codeA[r]) {
            int16_t red = 8, green = 8, blue = 8, text = 15;
            colour::CurveSwatch(m.RowLevelReflectance[static_cast<size_t>(r)], red, green, blue, text);
            paintRgb(Text1[r + 17], red, green, blue);
            paintText(Text1[r + 17], text);
        }
    }
    showAccepted(entry);
    putText(Label1[93], formatOr(m.IlluminantDifference, "#0.000"));
    putText(Label1[94], formatOr(m.LastStep, "#0.000000"));
    putText(Label1[27], formatOr(m.MetamerismIndexValue, "#0.00"));
    for (int k = 0; k < 6; ++k) putText(Label1[11 + k], formatOr(m.Differences[static_cast<size_t>(k)], "#0.00"));
    // These two figures are printed after showAccepted because its plotCurves call clears the
    // picture and would wipe them.
    ui::PictureBox& plot = *Picture1[0];
    plot.FontSize = 24;
    plot.ForeColor = ui::qb(15);
    plot.CurrentX = 7500;
    plot.CurrentY = 150;
    plot.Print(QString::fromStdString(formatOr(m.PlotMismatch, "#0.00")));
    plot.CurrentX = 150;
    plot.CurrentY = 150;
    plot.Print(QString::fromStdString(formatOr(m.ShapeDifference, "#0.000")));
}

void SWAP9::solve(SolveEntry entry) {
    // Busy from the start: drawing column A may already let events through.
    ui::BusyScope busy(busyState());
    if (entry == SolveEntry::Window) paint(Command1[6], 7);
    engine::ConversionRows rows = readRows();
    engine::prepareReceivedRecipe(m, rows);
    showColumnA();
    // Written as a negated comparison so that a NaN strength also ends the solve here, not just
    // zero or less.
    if (!(m.ReceivedStrength > 0)) {
        Command1[6].setEnabled(true);  // nothing to solve: the button is not left dead
        return;
    }
    if (entry == SolveEntry::Window) {
        engine::checkConversionRows(m, rows);
        for (int r = 1; r <= 9; ++r) {
            if (rows.codeA[r].empty()) putText(Text1[r + 8], "");
            if (rows.codeA[r].empty() || rows.amountA[r] == 0) paint(Label3[r - 1], 7);
            if (m.RowAdded[r] == 1) paint(Label6[r - 1], 14);
        }
    }
    setBackColour(ui::qb(2));
    // The callbacks show progress while solveConversion runs. They capture this window, so they
    // are emptied straight after the call and a later use of m cannot reach back into it through
    // them.
    m.onAccepted = [this, entry] { showAccepted(entry); };
    // The trial mismatch is shown divided by 100, so 25 reads 0.250. After a successful solve
    // showFigures overwrites the same label with the illuminant difference.
    m.onTrialMismatch = [this](float mismatch) { putText(Label1[93], formatOr(mismatch / 100, "#0.000")); };
    m.onStepHalved = [this] { putText(Label1[94], formatOr(m.LastStep, "#0.000000")); };
    const bool solved = engine::solveConversion(m, rows, entry);
    m.onAccepted = {};
    m.onTrialMismatch = {};
    m.onStepHalved = {};
    // If the solve fails, the figures of the last accepted trial stay on screen.
    if (solved) showFigures(rows, entry);
    Command1[6].setEnabled(true);
    setBackColour(QColor(60, 60, 60));
}

// Both entries share solve; the Window one also repaints the button, checks the rows and marks the
// added ones.
void SWAP9::P3333W() { solve(SolveEntry::Window); }
void SWAP9::P3333() { solve(SolveEntry::Substitute); }

}  // namespace tinctor::conversion
