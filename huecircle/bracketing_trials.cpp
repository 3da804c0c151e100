// The bracketing trials: their points, the table of their recipes (M4444M) and the list of
// that table on the picture and on paper (LIST8).
#include "huecircle/bracketing_trials.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "colour/hue_circle_difference.h"
#include "engine/state/working_state.h"
#include "huecircle/description_window.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/printer.h"

namespace tinctor::huecircle {

namespace {
// Far beyond any gap the window allows (1.5) on the whole depth and chroma scales.
constexpr int StepCap = 200000;

float total(const engine::DchPoint& a, const engine::DchPoint& b) {
    float chromatic = 0, depthPart = 0, sum = 0;
    colour::SolidColourDifference(a.H, a.C, a.D, b.H, b.C, b.D, chromatic, depthPart, sum);
    return sum;
}
int16_t rounded(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f))); }
}  // namespace

BracketSteps bracketSteps(const engine::DchPoint& a, float gap) {
    BracketSteps steps;
    if (!std::isfinite(gap) || !std::isfinite(a.D) || !std::isfinite(a.C) || !std::isfinite(a.H)) return steps;
    // The depth walk compares greys, the chroma walk points of the adjusted hue; both count
    // whole steps, so that the results are exact multiples of the step.
    int n = 1;
    while (n < StepCap && !(total({a.D, 0, 0}, {a.D + static_cast<float>(n) * BracketStep, 0, 0}) > gap)) ++n;
    steps.depth = static_cast<float>(n - 1) * BracketStep;
    int m = 1;
    while (m < StepCap && !(total(a, {a.D, a.C + static_cast<float>(m) * BracketStep, a.H}) > gap)) ++m;
    steps.chroma = static_cast<float>(m) * BracketStep;
    return steps;
}

std::array<engine::DchPoint, BracketTrials> bracketPoints(const colour::DiagramGeometry& g,
                                                          const engine::DchPoint& a, const BracketSteps& steps) {
    std::array<engine::DchPoint, BracketTrials> points;
    const int16_t cx = rounded(g[0]), cy = rounded(g[1]);
    float hue = a.H, chroma = a.C, x0 = 0, y0 = 0;
    colour::DiagramPolar(2, hue, chroma, g[2], cx, cy, x0, y0);
    for (int k = 1; k <= 6; ++k) {
        float angle = static_cast<float>((k - 1) * 60), step = steps.chroma, x = 0, y = 0;
        colour::DiagramPolar(2, angle, step, g[2], rounded(x0), rounded(y0), x, y);
        float h = a.H, c = a.C;
        colour::DiagramPolar(1, h, c, g[2], cx, cy, x, y);
        points[static_cast<std::size_t>(k - 1)] = {a.D, c, h};
    }
    points[6] = {a.D - steps.depth, a.C, a.H};
    points[7] = {a.D + steps.depth, a.C, a.H};
    return points;
}

void DCH3131::M4444M(float D2, float C2, float H2) {
    for (int r = 1; r <= 9; ++r) Label4[r - 1].setCaption(Text1[r - 1].text().trimmed());
    const float gap = static_cast<float>(platform::numericValue(ui::caption(&Label2[53]).toStdString()));
    const engine::DchPoint adjusted{D2, C2, H2};
    const auto points = bracketPoints(DiagramGeometry, adjusted, bracketSteps(adjusted, gap));
    // Without an adjusted recipe there is nothing to bracket: the trials stay empty.
    const std::optional<engine::Triad> triad = AdjustedDescribed ? chosenTriad() : std::nullopt;
    for (int k = 1; k <= BracketTrials; ++k) {
        engine::DescriptionAmounts amounts;
        const bool solved = triad && engine::solveForPoint(RowYrbTable, points[static_cast<std::size_t>(k - 1)],
                                                           *triad, engine::shared().RecipeConcentrations,
                                                           engine::shared().RecipeLevelConcentrations, amounts);
        for (int r = 1; r <= 9; ++r)
            Label5[9 * (k - 1) + r - 1].setCaption(solved ? QString::fromStdString(engine::amountBoxText(amounts[r]))
                                                          : QString());
    }
}

void DCH3131::LIST8(ui::Printer* printer) {
    Picture1->setBackColor(ui::qb(7));
    Picture1->Cls();
    const auto value = [this](int box) {
        const double v = platform::numericValue(Text1[box].text().toStdString());
        return std::isfinite(v) ? std::nearbyint(std::clamp(v, -1e6, 1e6)) : 0.0;
    };
    const double a = value(39), x0 = value(40), top = value(41), b = value(42), w = value(43);
    if (ListFontSize < 1) ListFontSize = 9;
    const double h = ListFontSize == 9 ? 1100 : 1500;
    const auto print = [&](double x, double y, const QString& text) {
        for (ui::Canvas* canvas : {static_cast<ui::Canvas*>(Picture1), static_cast<ui::Canvas*>(printer)}) {
            if (!canvas) continue;
            canvas->FontSize = ListFontSize;
            canvas->ForeColor = ui::qb(0);
            canvas->CurrentX = x;
            canvas->CurrentY = y;
            canvas->Print(text);
        }
    };
    const std::array<std::vector<int>, 3> blocks = {{{1, 3, 5}, {2, 4, 6}, {7, 8}}};
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const double y = top + static_cast<double>(n) * h;
        double yy = y;
        for (int r = 1; r <= 9; ++r) {
            const QString code = ui::caption(&Label4[r - 1]).trimmed();
            if (code.isEmpty()) continue;
            print(x0, yy, code);
            yy += a;
        }
        for (std::size_t column = 0; column < blocks[n].size(); ++column) {
            const int k = blocks[n][column];
            const double x = b + static_cast<double>(column) * w;
            yy = y;
            for (int r = 1; r <= 9; ++r) {
                const QString amount = ui::caption(&Label5[9 * (k - 1) + r - 1]).trimmed();
                if (amount.isEmpty()) continue;
                print(x, yy, amount);
                yy += a;
            }
            print(x, yy, QStringLiteral("  <  %1  >").arg(k));
        }
    }
}

}  // namespace tinctor::huecircle
