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

namespace {
// The widest of `texts` at the list's font on every surface the list goes to.
double widestOf(const std::vector<QString>& texts, const std::vector<ui::Canvas*>& canvases, double fontSize) {
    double widest = 0;
    for (ui::Canvas* canvas : canvases) {
        canvas->FontSize = fontSize;
        for (const QString& t : texts) widest = std::max(widest, canvas->TextWidth(t));
    }
    return widest;
}
QString trialHeader(int k) { return QStringLiteral("  <  %1  >").arg(k); }
}  // namespace

void DCH3131::LIST8(ui::Printer* printer) {
    Picture1->setBackColor(ui::qb(7));
    Picture1->Cls();
    const auto value = [this](int box) {
        const double v = platform::numericValue(Text1[box].text().toStdString());
        return std::isfinite(v) ? std::nearbyint(std::clamp(v, -1e6, 1e6)) : 0.0;
    };
    if (ListFontSize < 1) ListFontSize = 9;
    std::vector<ui::Canvas*> canvases{Picture1};
    if (printer) canvases.push_back(printer);
    std::vector<QString> codes;
    for (int r = 1; r <= 9; ++r)
        if (const QString code = ui::caption(&Label4[r - 1]).trimmed(); !code.isEmpty()) codes.push_back(code);
    std::vector<QString> columnTexts;
    std::size_t longestColumn = codes.size();
    for (int k = 1; k <= BracketTrials; ++k) {
        std::size_t lines = 0;
        for (int r = 1; r <= 9; ++r)
            if (const QString amount = ui::caption(&Label5[9 * (k - 1) + r - 1]).trimmed(); !amount.isEmpty()) {
                columnTexts.push_back(amount);
                ++lines;
            }
        columnTexts.push_back(trialHeader(k));
        longestColumn = std::max(longestColumn, lines);
    }
    // The layout boxes place the list; where a text would reach into its neighbour (a long dye
    // name into the first amounts, an amount into the next column, a column's header into the
    // next block) the neighbour moves away, on the picture and on paper alike.
    const double gap = widestOf({QStringLiteral("  ")}, canvases, ListFontSize);
    // A line step below the font's size (20 twips a point) would print lines into each other.
    const double lineHeight = 20.0 * ListFontSize;
    const double a = std::max(value(39), lineHeight), x0 = value(40), top = value(41);
    const double b = std::max(value(42), std::ceil(x0 + widestOf(codes, canvases, ListFontSize) + gap));
    const double w = std::max(value(43), std::ceil(widestOf(columnTexts, canvases, ListFontSize) + gap));
    const double h = std::max(ListFontSize == 9 ? 1100.0 : 1500.0,
                              static_cast<double>(longestColumn) * a + lineHeight + a);
    const auto print = [&](double x, double y, const QString& text) {
        for (ui::Canvas* canvas : canvases) {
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
        for (const QString& code : codes) {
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
            print(x, yy, trialHeader(k));
        }
    }
}

}  // namespace tinctor::huecircle
