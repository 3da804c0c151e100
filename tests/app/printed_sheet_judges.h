#pragma once
// The printout sweep's judges of a recipe sheet's figures as printed: each figure read after
// its caption on the paper and compared with the one computed here from the curves put in
// (tests/support/printed_figures.h), to a tolerance of the printed places; the graph's two
// figures read inside the graph's frame; the CIELAB point's red rim found in the pixels and
// its place compared with where Δa* and Δb* put it on the diagram's ±6.5-unit grid; the
// whiteness report's figures, line by line; and the bracketing trials' amounts, trial by trial.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_root.h"
#include "tests/support/pdf_words.h"
#include "tests/support/printed_figure_words.h"
#include "tests/support/printed_figures.h"
#include "tests/support/printed_page.h"

namespace tinctor::app::printed_sheets {

// The places a figure is printed to: "#0.00" and "##0.00" two, "##0.0" one, "##0.000" three.
// A figure printed to p places lies within half a unit of its last place of the computed one,
// with a little more for the single-precision sums of the program's weighting tables.
inline double toleranceOfPlaces(int places) { return 0.5 * std::pow(10.0, -places) + 0.007; }

// A whiteness index sums Y and 800 and 1700 times the chromaticity's distance from the white
// point: a hundred-thousandth in x or y is 0.02 of it. Printed to two places, the index may
// differ from the one computed from the published tables by this much.
constexpr double WhitenessTolerance = 0.05;

// The figures a sheet prints after its captions, computed from the curves: the standard's L*,
// a*, b*, the differences ΔL* to ΔH*, CMC 2:1, the strength (caption `strength`) and, where
// `withMetamerism`, the metamerism index; `places` of the differences as the sheet prints them.
inline std::vector<testing::ExpectedFigure> captionFigures(const testing::SampleFigures& f, const std::string& strength,
                                                           int places, bool withMetamerism) {
    const double t = toleranceOfPlaces(places);
    std::vector<testing::ExpectedFigure> out = {
        {"L:", f.L, t},   {"A:", f.a, t},   {"B:", f.b, t},   {"DL:", f.dL, t},   {"DA:", f.da, t},
        {"DB:", f.db, t}, {"DC:", f.dC, t}, {"DH:", f.dH, t}, {"CMC 2:1", f.cmc, t}, {strength, f.strength, toleranceOfPlaces(1)}};
    if (withMetamerism) out.push_back({"MI", f.metamerism, t});
    return out;
}

// The words of `page` that lie inside `area` (points).
inline testing::PdfPage wordsWithin(const testing::PdfPage& page, const QRectF& area) {
    testing::PdfPage out;
    out.width = page.width;
    out.height = page.height;
    for (const testing::PdfWord& w : page.words)
        if (area.contains(testing::wordArea(w))) out.words.push_back(w);
    return out;
}

// The graph's two figures, printed inside its frame `graph` (points) at its top: the
// curve-shape difference on the left, the summed difference of the normalised K/S curves on
// the right, each "#0.00".
inline void graphFigureFaults(const testing::PdfPage& page, const QRectF& graph, const testing::SampleFigures& f,
                              std::vector<std::string>& faults) {
    std::vector<const testing::PdfWord*> inside;
    for (const testing::PdfWord& w : page.words)
        if (graph.contains(testing::wordArea(w))) inside.push_back(&w);
    std::sort(inside.begin(), inside.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
    if (inside.size() != 2) {
        faults.push_back("the graph's frame holds " + std::to_string(inside.size()) + " words, not its two figures");
        return;
    }
    const std::pair<const char*, double> expected[2] = {{"curve-shape difference", f.shape}, {"summed K/S difference", f.summedKs}};
    for (std::size_t k = 0; k < 2; ++k) {
        double v = 0;
        if (!testing::readsAsNumber(inside[k]->text, v) || !(std::abs(v - expected[k].second) <= toleranceOfPlaces(2)))
            faults.push_back(std::string("the graph's ") + expected[k].first + " reads \"" + inside[k]->text + "\", computed " +
                             testing::printedFigure(expected[k].second));
    }
}

// The illuminant table of one sheet: each name in `byIlluminant` in one column (the column
// holding most of them), followed on its line by the ΔE*ab computed for it.
inline void illuminantFigureFaults(const testing::PdfPage& page, const std::map<std::string, double>& byIlluminant,
                                   double tolerance, std::vector<std::string>& faults) {
    std::map<long, std::vector<const testing::PdfWord*>> columns;  // illuminant names by left edge
    for (const testing::PdfWord& w : page.words)
        if (byIlluminant.count(w.text)) columns[std::lround(w.xMin)].push_back(&w);
    const auto table = std::max_element(columns.begin(), columns.end(),
                                        [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    if (table == columns.end() || table->second.size() != byIlluminant.size()) {
        faults.push_back("the " + std::to_string(byIlluminant.size()) + " illuminant names are not found in one column");
        return;
    }
    for (const testing::PdfWord* name : table->second) {
        const auto rest = testing::wordsAfter(page, *name);
        double printed = 0;
        if (rest.empty() || !testing::readsAsNumber(rest.front(), printed))
            faults.push_back("the " + name->text + " line carries no figure");
        else if (!(std::abs(printed - byIlluminant.at(name->text)) <= tolerance))
            faults.push_back("the " + name->text + " figure reads " + rest.front() + ", ΔE*ab under " + name->text + " is " +
                             testing::printedFigure(byIlluminant.at(name->text)));
    }
}

// The standard's screen colour R, G, B as printed after "RGB", against the one formed from its
// L*, a*, b* (hue sectors, brightness, grey shared 1.07 : 1.03 : 1), each within 1.
inline void screenColourFaults(const testing::PdfPage& page, const testing::SampleFigures& f, std::vector<std::string>& faults) {
    const std::vector<testing::PdfPage> pages{page};  // the words found point into it
    const auto found = testing::captionsInReadingOrder(pages, "RGB");
    if (found.size() != 1) {
        faults.push_back("\"RGB\" is printed " + std::to_string(found.size()) + " times");
        return;
    }
    const auto rest = testing::wordsAfter(page, *found.front().word);
    const auto rgb = testing::screenColour(f.L, f.a, f.b);
    for (std::size_t k = 0; k < 3; ++k) {
        double v = -1;
        if (rest.size() <= k || !testing::readsAsNumber(rest[k], v) || std::abs(v - rgb[k]) > 1)
            faults.push_back("the standard's screen colour " + std::string(1, "RGB"[k]) + " reads \"" +
                             (rest.size() > k ? rest[k] : std::string()) + "\", formed " + std::to_string(rgb[k]));
    }
}

// Where the CIELAB point must stand on paper (points): the diagram's square has its top left
// at `square`'s and `side` points a side, the centre half a side in from there, 13 units to a
// side; a point beyond the frame (the square, its bottom 4 points short of a side) is held
// where the line from the centre towards it meets the frame.
inline QPointF expectedPointPlace(const QRectF& square, double side, double da, double db) {
    const QPointF centre(square.left() + side / 2, square.top() + side / 2);
    const double u = side / 13, dx = u * da, dy = -u * db;
    double t = 1;
    if (centre.x() + dx > square.right()) t = std::min(t, (square.right() - centre.x()) / dx);
    if (centre.x() + dx < square.left()) t = std::min(t, (square.left() - centre.x()) / dx);
    if (centre.y() + dy > square.bottom()) t = std::min(t, (square.bottom() - centre.y()) / dy);
    if (centre.y() + dy < square.top()) t = std::min(t, (square.top() - centre.y()) / dy);
    return centre + QPointF(t * dx, t * dy);
}


// The demo material's unit prices by dye name, read from the file the installer builds the dyes from.
inline std::map<std::string, double> demoPrices() {
    std::map<std::string, double> prices;
    std::ifstream in(testing::sourceDataDir() / "demo_material" / "dyes.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("dye", 0) != 0) continue;
        std::vector<std::string> fields;
        std::stringstream s(line);
        for (std::string f; std::getline(s, f, '|');) fields.push_back(QString::fromStdString(f).trimmed().toStdString());
        if (fields.size() > 2) prices[fields[1]] = std::atof(fields[2].c_str());
    }
    return prices;
}

// The cost a recipe table prints for one kg of fabric: each dye's amount after its whole name
// (% of the fabric weight) times its unit price. Names not in `prices` make no cost; none
// when no dye of `prices` is printed.
inline std::optional<double> recipeTableCost(const testing::PdfPage& page, const std::map<std::string, double>& prices) {
    std::optional<double> cost;
    const std::vector<testing::PdfPage> pages{page};  // the words found point into it
    for (const auto& [name, price] : prices)
        for (const testing::PrintWord& at : testing::captionsInReadingOrder(pages, name)) {
            double amount = 0;
            if (!testing::readsAsNumber(testing::wordPrintedAfter(pages, at), amount)) continue;
            cost = cost.value_or(0) + amount / 100 * price;
        }
    return cost;
}

// The cost printed after `caption` (two places) the cost of the recipe the table prints.
inline void costFaults(const testing::PdfPage& sheet, const std::map<std::string, double>& prices,
                       std::vector<std::string>& faults, const std::string& caption = "Cost") {
    const auto cost = recipeTableCost(sheet, prices);
    const std::vector<testing::PdfPage> pages{sheet};  // the words found point into it
    const auto costs = testing::captionsInReadingOrder(pages, caption);
    double printed = 0;
    if (!cost)
        faults.push_back("no dye of the recipe table is priced");
    else if (costs.size() != 1 || !testing::readsAsNumber(testing::wordPrintedAfter(pages, costs.front()), printed))
        faults.push_back("no figure after \"" + caption + "\"");
    else if (!(std::abs(printed - *cost) <= toleranceOfPlaces(2)))
        faults.push_back("\"" + caption + "\" reads " + testing::printedFigure(printed, 2) + ", the printed recipe costs " +
                         testing::printedFigure(*cost));
}

// One candidate sheet's words (`sheet`): the figures after their captions as the sheet's own
// evaluation prints them ("#0.00", the strength "###0.0"), the illuminant table and the MI as
// the MI list hands them over ("#0.00" of its unrounded curve: the printed curve's figures may
// differ by a unit of the last place more), the standard's screen colour, the cost of the
// printed recipe at the dyes' prices and the colour number of the sheet's line, whole.
inline void candidateSheetFaults(const testing::PdfPage& sheet, const testing::SampleFigures& f,
                                 const std::map<std::string, double>& prices, const std::string& colourNumber,
                                 std::vector<std::string>& faults) {
    const double listed = toleranceOfPlaces(2) + 0.01;
    auto figures = captionFigures(f, "Strength", 2, false);
    figures.push_back({"MI", f.metamerism, listed});
    testing::sheetFigureFaults({sheet}, {figures}, faults);
    illuminantFigureFaults(sheet, f.byIlluminant, listed, faults);
    screenColourFaults(sheet, f, faults);
    costFaults(sheet, prices, faults);
    if (std::none_of(sheet.words.begin(), sheet.words.end(), [&](const testing::PdfWord& w) { return w.text == colourNumber; }))
        faults.push_back("the colour number \"" + colourNumber + "\" is not printed whole");
}

// The whiteness report's entries in the order printed: each whiteness line (its figures
// `whiteness`, "##0.00" of the panel's "##0.##", each printed to its two places), then each
// grey-scale line (its grade text, `grades`), read after the line's colon.
inline void whitenessReportFaults(const std::vector<testing::PdfPage>& pages, const std::vector<std::vector<double>>& whiteness,
                                  const std::vector<std::string>& grades, std::vector<std::string>& faults) {
    const auto lines = testing::captionsInReadingOrder(pages, "Whiteness");
    if (lines.size() != whiteness.size()) {
        faults.push_back(std::to_string(lines.size()) + " whiteness lines printed, not " + std::to_string(whiteness.size()));
        return;
    }
    auto afterColon = [&](const testing::PrintWord& at) {
        auto rest = testing::wordsAfter(pages[static_cast<std::size_t>(at.page) - 1], *at.word);
        const auto colon = std::find(rest.begin(), rest.end(), ":");
        return colon == rest.end() ? std::vector<std::string>{} : std::vector<std::string>(colon + 1, rest.end());
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto printed = afterColon(lines[k]);
        const std::string on = "whiteness line " + std::to_string(k + 1) + ": ";
        if (printed.size() != whiteness[k].size()) {
            faults.push_back(on + std::to_string(printed.size()) + " figures printed, not " + std::to_string(whiteness[k].size()));
            continue;
        }
        for (std::size_t j = 0; j < printed.size(); ++j) {
            // Printed to two places: a figure rounded further may still lie within the tolerance.
            double v = 0;
            if (!testing::readsAsNumber(printed[j], v) || !(std::abs(v - whiteness[k][j]) <= WhitenessTolerance) ||
                testing::printedPlaces(printed[j]) != 2)
                faults.push_back(on + "figure " + std::to_string(j + 1) + " reads \"" + printed[j] + "\", computed " +
                                 testing::printedFigure(whiteness[k][j]) + ", to two places");
        }
    }
    const auto scales = testing::captionsInReadingOrder(pages, "Grey Scale");
    if (scales.size() != grades.size()) {
        faults.push_back(std::to_string(scales.size()) + " grey-scale lines printed, not " + std::to_string(grades.size()));
        return;
    }
    for (std::size_t k = 0; k < scales.size(); ++k) {
        const auto printed = afterColon(scales[k]);
        const std::string expected = QString::fromStdString(grades[k]).trimmed().toStdString();
        if (printed.size() != 1 || printed.front() != expected)
            faults.push_back("grey-scale line " + std::to_string(k + 1) + " reads \"" + (printed.empty() ? "" : printed.front()) +
                             "\", graded \"" + expected + "\"");
    }
}

// How far a printed trial amount ("#0.00000") may stand from the one worked out here: two
// units of its fifth place, half a unit of rounding and what the program's single-precision
// depth scale, shares and solve leave in the fifth place of amounts near 1 %.
constexpr double TrialAmountTolerance = 0.00002;

// The list of bracketing trials as printed: for each trial k (1 to 8) its column header
// "< k >", and above it, on the line of each dye's name nearest above the header, in the
// header's column, the amount of that dye in trial k (`trials[k - 1][row]`, `dyes[row]` the
// dye's name as printed), within TrialAmountTolerance.
inline void bracketingTrialFaults(const testing::PdfPage& page, const std::vector<std::string>& dyes,
                                  const std::array<std::vector<double>, 8>& trials, std::vector<std::string>& faults) {
    const std::vector<testing::PdfPage> pages{page};  // the words found point into it
    const auto middle = [](const testing::PdfWord& w) { return (w.yMin + w.yMax) / 2; };
    for (int k = 1; k <= 8; ++k) {
        const std::string trial = "trial " + std::to_string(k) + ": ";
        std::vector<const testing::PdfWord*> headers;
        for (const testing::PdfWord& w : page.words) {
            const auto rest = testing::wordsAfter(page, w);
            if (w.text == "<" && rest.size() >= 2 && rest[0] == std::to_string(k) && rest[1] == ">") headers.push_back(&w);
        }
        if (headers.size() != 1) {
            faults.push_back(trial + "its header \"< " + std::to_string(k) + " >\" is printed " + std::to_string(headers.size()) +
                             " times");
            continue;
        }
        const testing::PdfWord& header = *headers.front();
        for (std::size_t row = 0; row < dyes.size(); ++row) {
            // The dye's name on the nearest line above the header: the line of its amount.
            const testing::PdfWord* name = nullptr;
            for (const testing::PrintWord& at : testing::captionsInReadingOrder(pages, dyes[row]))
                if (middle(*at.word) < middle(header) - 1 && (!name || middle(*at.word) > middle(*name))) name = at.word;
            if (!name) {
                faults.push_back(trial + "no line of " + dyes[row] + " above its header");
                continue;
            }
            // The amount stands where the header's text begins: its "<" follows two blanks.
            const testing::PdfWord* amount = nullptr;
            for (const testing::PdfWord& w : page.words)
                if (std::abs(middle(w) - middle(*name)) < 2 && w.xMin > header.xMin - 12 && w.xMin < header.xMin + 1) amount = &w;
            double v = 0;
            const double expected = trials[static_cast<std::size_t>(k - 1)][row];
            if (!amount || !testing::readsAsNumber(amount->text, v))
                faults.push_back(trial + "no amount of " + dyes[row] + " in its column (worked out " +
                                 testing::printedFigure(expected, 5) + ")");
            else if (!(std::abs(v - expected) <= TrialAmountTolerance))
                faults.push_back(trial + dyes[row] + " reads " + amount->text + ", worked out " + testing::printedFigure(expected, 5));
        }
    }
}

}  // namespace tinctor::app::printed_sheets
