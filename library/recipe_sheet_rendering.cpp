// The recipe sheet's drawing primitives: one text, the twenty printable fields, the sheet's
// curve graph, and LIST with its printer. Every primitive draws on Picture1 and, while a LIST
// prints, the same at the same coordinates on the printer.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "library/library_text.h"
#include "library/library_reasons.h"
#include "library/recipe_sheet_window.h"
#include "ui/colour_settings.h"
#include "platform/rounding.h"
#include "ui/busy_state.h"
#include "ui/curve_plot.h"
#include "ui/lab_difference_diagram.h"
#include "ui/palette.h"

namespace tinctor::library {

namespace {

// The largest font size a surface is asked for.
constexpr int LargestFontSize = 200;

}  // namespace

int16_t LIST9::layoutDefault(int i, int least, int most, int fallback) {
    const int16_t v = engine::layoutNumber(textOf(Text1[i]));
    if (v < least || v > most) {
        showDrawnDefault(i, format(fallback, "0"));
        return static_cast<int16_t>(fallback);
    }
    return v;
}

int printedTextSize(int size) { return size == 0 ? 9 : std::clamp(size, 0, LargestFontSize); }

QRectF LIST9::sheetTextArea(const std::string& text, double x, double y, int size) {
    // Blanks that pad a text to its column carry no ink.
    QString t = QString::fromStdString(text);
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    Picture1->FontSize = printedTextSize(size);
    double width = Picture1->TextWidth(t), height = Picture1->TextHeight(t);
    if (printer) {
        printer->FontSize = printedTextSize(size);
        width = std::max(width, printer->TextWidth(t));
        height = std::max(height, printer->TextHeight(t));
    }
    return {x + SheetShiftX, y + SheetShiftY, width, height};
}

void LIST9::printOneText(const std::string& text, double x, double y, int size) {
    if (text.empty() || !(x > 0) || !(y > 0) || size < 0) return;
    SheetInk.push_back(sheetTextArea(text, x, y, size));
    size = printedTextSize(size);
    const QString t = QString::fromStdString(text);
    auto draw = [&](ui::Canvas& c, double paperShift) {
        c.FontSize = size;
        c.ForeColor = ui::qb(0);
        c.CurrentX = x + SheetShiftX;
        c.CurrentY = y + SheetShiftY + paperShift;
        c.Print(t);
    };
    Picture1->record = pictureRecord;
    draw(*Picture1, 0);
    if (printer) {
        printer->record = printerRecord;
        draw(*printer, PaperShiftY);
    }
}

std::vector<LIST9::FieldText> LIST9::fieldTexts(int k, bool illuminantHeading) {
    auto number = [&](int box) { return platform::numericValue(textOf(Text1[box])); };
    const int size = engine::layoutNumber(textOf(Text1[3 * k - 2]));
    const double x = number(3 * k - 1), y = number(3 * k);
    const std::string name = textOf(Label3[k - 1]);
    std::vector<FieldText> out;
    auto one = [&](const std::string& text, double atX, double atY) { out.push_back({text, atX, atY, size}); };
    auto nameAndValue = [&](const QWidget& value) { one(name + "  " + textOf(value), x, y); };
    switch (k) {
        case 1: nameAndValue(Label1[21]); break;
        case 2: nameAndValue(Label1[22]); break;
        case 3: nameAndValue(Label1[23]); break;
        case 4: nameAndValue(Label1[52]); break;
        case 5: nameAndValue(Label1[53]); break;
        case 6: nameAndValue(Label1[54]); break;
        case 7: case 8: case 9: one(name, x, y); break;
        case 10: {
            const double d = [&] {
                const double v = number(81);
                if (v < 100) {
                    showDrawnDefault(81, "800");
                    return 800.0;
                }
                return v;
            }();
            const int s = layoutDefault(80, 10, 1500, 200);
            auto six = [](std::string t) {
                t = t.substr(0, 6);
                return t + std::string(6 - t.size(), ' ');
            };
            // The figures are CIE 1976 differences, not CMC ones like the field beside them:
            // the field's name heads them, on a line above the first illuminant.
            bool any = false;
            for (int j = 1; j <= 6; ++j) any = any || IlluminantFlags[static_cast<std::size_t>(j)] == 1;
            if (any && illuminantHeading) one(name, x, y);
            double line = illuminantHeading ? y + s : y;
            for (int j = 1; j <= 6; ++j) {
                if (IlluminantFlags[static_cast<std::size_t>(j)] != 1) continue;
                one(six(textOf(Label5[j - 1])), x, line);
                one(six(textOf(Label7[j - 1])), x + d, line);
                line += s;
            }
            break;
        }
        case 11: nameAndValue(Label1[18]); break;
        case 12: nameAndValue(Label1[19]); break;
        case 13: nameAndValue(Label1[20]); break;
        case 14: case 15: {
            const int s = layoutDefault(80, 10, 1500, 200);
            static const char* const lab[3] = {"L:", "A:", "B:"};
            static const char* const dlab[5] = {"DL:", "DA:", "DB:", "DC:", "DH:"};
            const int lines = k == 14 ? 3 : 5;
            for (int i = 0; i < lines; ++i)
                one(std::string(k == 14 ? lab[i] : dlab[i]) + " " + textOf(Label1[(k == 14 ? 44 : 47) + i]), x, y + i * s);
            break;
        }
        case 16: nameAndValue(Label1[70]); break;
        case 17:
            one(name + "  " + textOf(Label1[66]) + " " + textOf(Label1[67]) + " " + textOf(Label1[68]), x, y);
            break;
        default: one(textOf(Text1[57 + k]), x, y); break;  // 18-20: boxes 75-77
    }
    return out;
}

void LIST9::print3() {
    std::array<std::vector<FieldText>, 21> fields;
    for (int k = 1; k <= 20; ++k)
        if (FieldFlags[static_cast<std::size_t>(k)] == 1) fields[static_cast<std::size_t>(k)] = fieldTexts(k, true);
    // The illuminant table's heading takes a line of its own only where the layout leaves it
    // free: a table whose lines, moved down for it, would meet more of the other fields, or of
    // what the sheet has drawn already, than at its own place stands there without the heading.
    auto printed = [](const FieldText& t) { return !t.text.empty() && t.x > 0 && t.y > 0 && t.size >= 0; };
    auto meets = [](const QRectF& a, const QRectF& b) { return a.adjusted(1, 1, -1, -1).intersects(b); };
    auto crowding = [&](const std::vector<FieldText>& table) {
        int met = 0;
        for (const FieldText& t : table) {
            if (!printed(t)) continue;
            const QRectF area = sheetTextArea(t.text, t.x, t.y, t.size);
            for (const QRectF& ink : SheetInk) met += meets(area, ink);
            for (int k = 1; k <= 20; ++k)
                if (k != 10)
                    for (const FieldText& other : fields[static_cast<std::size_t>(k)])
                        met += printed(other) && meets(area, sheetTextArea(other.text, other.x, other.y, other.size));
        }
        return met;
    };
    if (!fields[10].empty()) {
        std::vector<FieldText> plain = fieldTexts(10, false);
        if (crowding(plain) < crowding(fields[10])) fields[10] = std::move(plain);
    }
    for (const auto& field : fields)
        for (const FieldText& t : field) printOneText(t.text, t.x, t.y, t.size);
    SheetInk.clear();
}

void LIST9::ZQ03C(int mode, const colour::Curve& curve, int& colour, int lineStyle, int paperStyle) {
    const int16_t gx = layoutDefault(65, 1, 32767, 100), gy = layoutDefault(66, 1, 32767, 100);
    const int16_t w = layoutDefault(63, 1, 32767, 1600), h = layoutDefault(64, 1, 32767, 1200);
    GraphX = static_cast<int16_t>(std::clamp(platform::roundHalfEven(gx + SheetShiftX), -32768.0, 32767.0));
    GraphY = static_cast<int16_t>(std::clamp(platform::roundHalfEven(gy + SheetShiftY), -32768.0, 32767.0));
    if (mode != ui::PlotCurve && mode != ui::PlotGridAndCurve) return;
    const QRectF area(GraphX, GraphY, w, h);
    if (mode == ui::PlotGridAndCurve) SheetInk.push_back(area);
    Picture1->record = pictureRecord;
    ui::ZQ03C(*Picture1, mode, curve, colour, lineStyle, ui::SheetCurvePlot, &area);
    if (!printer) return;
    // The paper copy is black (the caller's colour stays as it was): paper may be printed
    // without colour, so its curves are told apart by their line only.
    printer->record = printerRecord;
    const QRectF paperArea = area.translated(0, PaperShiftY);
    if (paperStyle != ui::DrawDash) {
        ui::ZQ03C(*printer, mode, curve, 0, ui::DrawSolid, ui::SheetPaperCurvePlot, &paperArea);
        return;
    }
    if (mode == ui::PlotGridAndCurve) ui::ZQ03C(*printer, ui::PlotGrid, curve, 0, ui::DrawSolid, ui::SheetPaperCurvePlot, &paperArea);
    dashOnPaper(curve, paperArea);
}

void LIST9::dashOnPaper(const colour::Curve& curve, const QRectF& paperArea) {
    // The plot's own segments, taken from a surface that is never printed; the printer's dash
    // pattern is a few printer dots long (a thin line on paper), so the dashes are drawn as
    // pieces of a paper length: 90 twips drawn, 60 left out, the pattern running on from one
    // segment into the next.
    constexpr double Drawn = 90, Period = 150;
    ui::Printer scratch;
    ui::DrawRecord segments;
    scratch.record = &segments;
    ui::ZQ03C(scratch, ui::PlotCurve, curve, 0, ui::DrawSolid, ui::SheetPaperCurvePlot, &paperArea);
    printer->DrawWidth = 1;
    printer->DrawStyle = ui::DrawSolid;
    double phase = 0;
    for (const ui::DrawOp& op : segments) {
        if (op.kind != ui::DrawKind::Line) continue;
        const double dx = op.x2 - op.x1, dy = op.y2 - op.y1, length = std::hypot(dx, dy);
        if (!std::isfinite(length) || length <= 0) continue;
        for (double at = 0; at < length;) {
            const double inPattern = std::fmod(phase + at, Period);
            const double step = std::min(length - at, inPattern < Drawn ? Drawn - inPattern : Period - inPattern);
            if (inPattern < Drawn)
                printer->Line(op.x1 + dx * at / length, op.y1 + dy * at / length, op.x1 + dx * (at + step) / length,
                              op.y1 + dy * (at + step) / length, ui::qb(0));
            at += step;
        }
        phase = std::fmod(phase + length, Period);
    }
}

void LIST9::print4(int16_t& mode) {
    if (LabDiagramOn != 1) return;
    mode = 1;
    const auto dL = static_cast<float>(numberOf(Label1[47]));
    const auto da = static_cast<float>(numberOf(Label1[48]));
    const auto db = static_cast<float>(numberOf(Label1[49]));
    auto position = [&](int box, float shift) {
        int32_t v = platform::toInt32(platform::numericValue(textOf(Text1[box])) + shift);
        if (v == 0) {
            v = 300;
            showDrawnDefault(box, "300");
        }
        return v;
    };
    const int32_t x = position(83, SheetShiftX), y = position(84, SheetShiftY);
    LINE1(1, -x, -y, dL, da, db);
}

void LIST9::LINE1(int16_t mode, int32_t originX, int32_t originY, float dL, float da, float db) {
    if (mode != 1) return;
    int16_t side = engine::layoutNumber(textOf(Text1[82]));
    if (side == 0) {
        side = 2500;
        showDrawnDefault(82, "2500");
    }
    if (side < 0) return;  // no diagram of a side that is not above 0
    auto draw = [&](ui::Canvas& c, bool paper, ui::DrawRecord* r) {
        c.record = r;
        c.ScaleLeft = originX;
        c.ScaleTop = paper ? originY - static_cast<double>(PaperShiftY) : originY;
        ui::drawSheetLabDifference(c, side, paper, dL, da, db);
    };
    draw(*Picture1, false, pictureRecord);
    if (printer) draw(*printer, true, printerRecord);
    // The square, the lightness strip and their letters ("+L" above, "-L" below).
    const double letterHeight = side / 330.0 * 20 * 1.5;
    SheetInk.push_back(QRectF(QPointF(-originX, -originY - side / 15.0),
                              QPointF(-originX + 1.128 * side + letterHeight, -originY + side + side / 70.0 + letterHeight)));
}

void LIST9::drawSheet() {
    SheetShiftX = static_cast<float>(platform::numericValue(textOf(Text1[61])));
    SheetShiftY = static_cast<float>(platform::numericValue(textOf(Text1[62])));
    drawSheetAtShift();
}

void LIST9::drawSheetAtShift() {
    SheetInk.clear();
    DE666B();
    PRINT2();
    int16_t diagram = 0;
    print4(diagram);
    PRINT1();
    print3();
}

void LIST9::drawRequestedSheets() {
    const std::string kind = engine::shared().ListRequest.chars(99, 2);
    if (kind != "AA" && kind != "BB") return;
    ui::BusyScope busy(busyState());
    // The sheets are computed under the sheet's settings (a job's forecast in its own
    // material); whatever was in force before is in force again afterwards.
    ui::computeUnder(sheetSettings(), [&] {
        if (kind == "AA")
            P8888L();
        else
            PRINT000();
    });
}

void LIST9::printSheets() {
    paint(Command1[2], 7);
    // LIST with printer output on prints the page's sheets as one document.
    if (PrinterOutput != 1) {
        drawRequestedSheets();
        return;
    }
    // The printing is part of the drawing: END waits for both.
    ui::BusyScope busy(busyState());
    lastPrintTarget.clear();
    setStatusTip({});
    Command1[2].setToolTip({});
    const QString target = ui::printTarget("LIST9");
    ui::Printer paper(target);
    printer = &paper;
    drawRequestedSheets();
    printer = nullptr;
    // Nothing drawn (no request, the MI list closed, a drawing refused): no blank page, and
    // the command says that nothing was printed; so does a printer or file that failed.
    if (!paper.hasDrawing() || !paper.EndDoc()) {
        ui::refuse(Command1[2], {SheetNothingPrintedText, {}});
        return;
    }
    // Where the document went, when it became a file.
    lastPrintTarget = target;
    setStatusTip(target);
    Command1[2].setToolTip(target);
}

}  // namespace tinctor::library
