// Every printout the program makes, printed from the program as a colourist prints it, with a
// long colour number and a dyed sample far from its standard (its blue end at 30 %), judged on
// the page as printed: the PDF rendered to pixels (poppler's pdftoppm) and its words read back
// (pdftotext). Every page carries ink; every word stands inside the page, clear of every other,
// in clear paper (inked, not under a box); no ink at the paper's edges. On the job sheets and
// the candidate sheets, sheet by sheet on every page, the printer's record is checked against
// the pixels (its texts are the page's words, its frames outlines on the paper), then: no word
// straddles the graph's or the diagram's frame, no line, box or disc is drawn over a field,
// and each figure is the one its caption names, computed here from the curves put in, with the
// CIE tables and the published formulas (tests/support/printed_figures.h), to a tolerance of
// its printed places: the ΔE*ab under each illuminant, CMC(2:1), the standard's L*, a*, b* and
// screen colour, ΔL* to ΔH*, the strength, the MI, the graph's two figures and the cost of the
// recipe printed; the colour number whole; the CIELAB point's red rim found in the pixels
// within half a point of where Δa* and Δb* put it on the ±6.5-unit grid (held on the frame
// when beyond it), the ΔL* mark's black disc within half a point of where ΔL* puts it on its
// strip. Printouts: the job sheet in the three languages, two bookmarked jobs' sheets on two
// pages, three candidate sheets of the metamerism-index list on three pages, the bracketing
// trials of the colour description (each amount of the eight trials worked out from the
// adjusted recipe and the dyes' hue-circle data, tests/support/bracketing_figures.h), and the
// whiteness report with lines of both whiteness views and of both grey scales, each figure
// and grade computed from the samples measured. The matching run and the automatic search
// print nothing (they hand their picks to the list, whose print is the candidate sheets).
#include <QLabel>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "colour/colorimetry.h"
#include "colour/curve.h"
#include "engine/qc/grey_scale_grading.h"
#include "engine/qc/whiteness_indices.h"
#include "huecircle/description_window.h"
#include "library/recipe_sheet_window.h"
#include "qc/whiteness_window.h"
#include "search/auto_search.h"
#include "search/code_sets.h"
#include "search/mi_list.h"
#include "ui/draw_record.h"
#include "tests/app/printed_sheet_judges.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/bracketing_figures.h"
#include "tests/support/cie_reference.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/printed_figures.h"
#include "tests/support/pdf_words.h"
#include "tests/support/printed_page.h"

namespace tinctor::app::readme {
namespace {

// A long colour number: as many characters as the job's box keeps.
const char* const LongColourNumber = "BR-001-WINTER-NAVY-LOT-2027-09";

// One row of the printouts' table, printed with the test's output.
void tableRow(const std::string& printout, const std::string& language, int pages, std::size_t words,
              const std::vector<std::string>& faults) {
    std::printf("PRINTOUT | %s | %s | %d page(s) | %zu words | %s\n", printout.c_str(), language.c_str(), pages, words,
                faults.empty() ? "clear" : (std::to_string(faults.size()) + " fault(s): " + faults.front()).c_str());
}

// Ink within `marginInch` of the paper's edge: a drawing that the edge cuts (or would).
std::string edgeInk(const testing::PrintedPage& page, double marginInch) {
    const int m = static_cast<int>(marginInch * page.dpi);
    const QImage& image = page.image;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < m || y < m || x >= image.width() - m || y >= image.height() - m;
            if (edge && testing::inked(image.pixel(x, y)))
                return "ink at " + std::to_string(x) + ", " + std::to_string(y) + " of " + std::to_string(image.width()) +
                       " x " + std::to_string(image.height()) + " pixels";
        }
    return {};
}

// A print's own checks of its pages (the sheets' frames and figures), adding its faults:
// `paper` and `words` hold every page, page 1 first.
using PrintJudge = std::function<void(const std::vector<testing::PrintedPage>& paper,
                                      const std::vector<testing::PdfPage>& words, std::vector<std::string>&)>;

// Every page of `pdf` as printed: it carries ink, its words inside the page, none over another
// and each in clear paper, no ink at the edges; then `judge` on all the pages.
std::vector<std::string> pageFaults(const fs::path& pdf, const std::string& printout, const std::string& language,
                                    const PrintJudge& judge = {}) {
    std::vector<std::string> faults;
    const int count = [&] {
        const std::string info = testing::commandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
    }();
    std::size_t words = 0;
    std::vector<testing::PrintedPage> papers;
    std::vector<testing::PdfPage> pages;
    for (int p = 1; p <= count; ++p) {
        const std::string on = "page " + std::to_string(p) + ": ";
        pages.push_back(testing::pdfPageWords(pdf.string(), p));
        papers.push_back(testing::renderedPage(pdf, p, 100, pageImageOf(pdf, p)));
        const testing::PdfPage& page = pages.back();
        const testing::PrintedPage& paper = papers.back();
        if (paper.image.isNull()) {
            faults.push_back(on + "no page image");
            continue;
        }
        words += page.words.size();
        if (!testing::carriesInk(paper)) faults.push_back(on + "carries no ink");
        for (const std::string& f : testing::layoutFaults(page)) faults.push_back(on + f);
        for (const std::string& f : testing::wordInkFaults(paper, page)) faults.push_back(on + f);
        if (const std::string ink = edgeInk(paper, 0.1); !ink.empty()) faults.push_back(on + ink);
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            fs::copy_file(pageImageOf(pdf, p),
                          fs::path(keep) / (printout + "_" + language + "_page" + std::to_string(p) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
    if (count == 0) faults.push_back("no page read");
    else if (judge) judge(papers, pages, faults);
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
        fs::copy_file(pdf, fs::path(keep) / (printout + "_" + language + ".pdf"), fs::copy_options::overwrite_existing);
    tableRow(printout, language, count, words, faults);
    return faults;
}

// The CIELAB diagrams drawn on paper, read from the printer's record: each frame (a black box
// `side` wide and side - 80 high), the point's disc and line, and the lightness mark, which
// stand inside the square and the lightness strip. Returns the faults and counts the diagrams.
std::vector<std::string> diagramFaults(const ui::DrawRecord& ops, double side, int& diagrams) {
    std::vector<std::string> faults;
    const double r = side / 60, e = 1e-6;
    auto inside = [&](const QRectF& f, double x, double y) {
        return x >= f.left() - e && x <= f.right() + e && y >= f.top() - e && y <= f.bottom() + e;
    };
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const ui::DrawOp& box = ops[i];
        if (box.kind != ui::DrawKind::Box || std::abs(std::abs(box.x2 - box.x1) - side) > e ||
            std::abs(std::abs(box.y2 - box.y1) - (side - 80)) > e)
            continue;
        ++diagrams;
        const QRectF square = QRectF(QPointF(box.x1, box.y1), QPointF(box.x2, box.y2)).normalized();
        const QRectF strip(QPointF(square.left() + 1.03 * side, square.top()),
                           QPointF(square.left() + 1.128 * side, square.bottom()));
        const QPointF centre(square.left() + side / 2, square.top() + side / 2);
        int marks = 0;
        for (std::size_t j = i + 1; j < ops.size() && marks < 2; ++j) {
            const ui::DrawOp& op = ops[j];
            if (op.kind == ui::DrawKind::Circle && std::abs(op.x2 - r) < e) {
                if (!inside(marks == 0 ? square : strip, op.x1, op.y1))
                    faults.push_back((marks == 0 ? "the point at " : "the lightness mark at ") + std::to_string(op.x1) +
                                     ", " + std::to_string(op.y1) + " twips lies outside its frame");
                ++marks;
            }
            if (op.kind == ui::DrawKind::Line && std::abs(op.x1 - centre.x()) < e && std::abs(op.y1 - centre.y()) < e &&
                !inside(square, op.x2, op.y2))
                faults.push_back("the point's line runs to " + std::to_string(op.x2) + ", " + std::to_string(op.y2));
        }
        if (marks < 2) faults.push_back("a diagram without its point and mark");
    }
    return faults;
}

std::string figureText(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", v);
    return t;
}

// The colour number printed whole.
void colourNumberFaults(const testing::PdfPage& page, const std::string& colourNumber, std::vector<std::string>& faults) {
    if (std::any_of(page.words.begin(), page.words.end(), [&](const testing::PdfWord& w) { return w.text == colourNumber; }))
        return;
    std::string printed;
    for (const testing::PdfWord& w : page.words)
        if (w.text.rfind(colourNumber.substr(0, 6), 0) == 0) printed = w.text;
    faults.push_back("the colour number is printed as \"" + printed + "\", not whole \"" + colourNumber + "\"");
}

// A recorded operation's rectangle in points (twips / 20).
QRectF recordedPoints(double x1, double y1, double x2, double y2) {
    return QRectF(QPointF(x1 / 20, y1 / 20), QPointF(x2 / 20, y2 / 20)).normalized();
}

// Whether a recorded line, box or disc puts ink inside `word` (points; its outer half point left out).
bool drawnOver(const ui::DrawOp& op, const QRectF& word) {
    const QRectF inner = word.adjusted(0.5, 0.5, -0.5, -0.5);
    auto lineCrosses = [&](double x1, double y1, double x2, double y2) {
        for (int i = 0; i <= 64; ++i)
            if (inner.contains(QPointF((x1 + (x2 - x1) * i / 64) / 20, (y1 + (y2 - y1) * i / 64) / 20))) return true;
        return false;
    };
    switch (op.kind) {
        case ui::DrawKind::Line: return lineCrosses(op.x1, op.y1, op.x2, op.y2);
        case ui::DrawKind::FilledBox: return recordedPoints(op.x1, op.y1, op.x2, op.y2).intersects(inner);
        case ui::DrawKind::Box:
            return (op.filledInside && recordedPoints(op.x1, op.y1, op.x2, op.y2).intersects(inner)) ||
                   lineCrosses(op.x1, op.y1, op.x2, op.y1) || lineCrosses(op.x2, op.y1, op.x2, op.y2) ||
                   lineCrosses(op.x2, op.y2, op.x1, op.y2) || lineCrosses(op.x1, op.y2, op.x1, op.y1);
        case ui::DrawKind::Circle:
            return recordedPoints(op.x1 - op.x2, op.y1 - op.x2, op.x1 + op.x2, op.y1 + op.x2).intersects(inner);
        case ui::DrawKind::Point: return inner.contains(QPointF(op.x1 / 20, op.y1 / 20));
        case ui::DrawKind::Text: return false;
    }
    return false;
}

// The frames a sheet's paper carries: the graph's, and the CIELAB diagram's square.
struct SheetFrames {
    std::optional<QRectF> graph, square;
};

// A sheet's paper against the printer's record of it (`ops`): each recorded text is a word at
// its place, each frame an outline in the pixels; no word straddles a frame, and no line, box or
// disc is drawn over a word outside them. `graphSide` (W, H) and `diagramSide` are the layout's
// sizes in twips; a diagram side of 0: the sheet has none.
// Each recorded text of `ops` a word of `page` at its place.
void recordedTextFaults(const testing::PdfPage& page, const ui::DrawRecord& ops, std::vector<std::string>& faults) {
    for (const ui::DrawOp& op : ops) {
        if (op.kind != ui::DrawKind::Text || op.text.trimmed().isEmpty()) continue;
        const std::string first = op.text.trimmed().split(QLatin1Char(' ')).front().toStdString();
        const bool found = std::any_of(page.words.begin(), page.words.end(), [&](const testing::PdfWord& w) {
            return w.text == first && std::abs(w.xMin - op.x1 / 20) < 3 && w.yMin > op.y1 / 20 - 3 && w.yMin < op.y1 / 20 + 8;
        });
        if (!found) faults.push_back("the recorded \"" + op.text.toStdString() + "\" is not on the paper at " +
                                     figureText(op.x1 / 20) + ", " + figureText(op.y1 / 20) + " pt");
    }
}

SheetFrames frameFaults(const testing::PrintedPage& paper, const testing::PdfPage& page, const ui::DrawRecord& ops,
                        QSizeF graphSide, double diagramSide, std::vector<std::string>& faults) {
    recordedTextFaults(page, ops, faults);
    SheetFrames f;
    for (const ui::DrawOp& op : ops) {
        if (op.kind != ui::DrawKind::Box || op.filledInside) continue;
        const QRectF r = recordedPoints(op.x1, op.y1, op.x2, op.y2);
        if (std::abs(r.width() * 20 - graphSide.width()) < 1 && std::abs(r.height() * 20 - graphSide.height()) < 1) f.graph = r;
        if (diagramSide > 0 && std::abs(r.width() * 20 - diagramSide) < 1 && std::abs(r.height() * 20 - (diagramSide - 80)) < 1)
            f.square = r;
    }
    if (!f.graph) faults.push_back("no graph frame recorded");
    if (diagramSide > 0 && !f.square) faults.push_back("no diagram frame recorded");
    for (const auto& [frame, name] : {std::pair{f.graph, "graph"}, std::pair{f.square, "diagram"}})
        if (frame && testing::outlineInked(paper, *frame) < 0.8)
            faults.push_back(std::string("the ") + name + "'s frame is not on the paper");
    // The diagram's region: its square, the lightness strip to its right, their letters above and below.
    const std::optional<QRectF> diagram =
        f.square ? std::optional<QRectF>(QRectF(f.square->left(), f.square->top() - diagramSide / 15 / 20 - 2,
                                                1.2 * diagramSide / 20, diagramSide / 20 + diagramSide / 15 / 20 + 12))
                 : std::nullopt;
    for (const testing::PdfWord& w : page.words) {
        const QRectF area = testing::wordArea(w);
        bool inFrame = false;
        for (const auto& [frame, name] : {std::pair{f.graph, "graph"}, std::pair{f.square, "diagram"}}) {
            if (!frame || !frame->intersects(area)) continue;
            inFrame = true;
            const double past = std::max({frame->left() - area.left(), area.right() - frame->right(),
                                          frame->top() - area.top(), area.bottom() - frame->bottom()});
            if (past > 0.5)
                faults.push_back("\"" + w.text + "\" runs " + figureText(past) + " pt past the " + name + "'s frame");
        }
        if (inFrame || (diagram && diagram->intersects(area))) continue;
        for (const ui::DrawOp& op : ops)
            if (op.kind != ui::DrawKind::Text && drawnOver(op, area)) {
                faults.push_back("a drawing over \"" + w.text + "\"");
                break;
            }
    }
    return f;
}

// How far the CIELAB point's middle, and the lightness mark's, may stand from where their
// differences put them, in points: the printed differences are rounded to 0.005 units (0.05
// points at 2500 twips a side) and the middles are found in pixels of 0.12 points.
constexpr double PointTolerance = 0.5;

// The CIELAB point and the ΔL* mark on page `page` (from 1) of `pdf`, the diagram's square at
// `square` (points) and `side` twips a side: the point's red rim found in the pixels, its middle
// where Δa* and Δb* put it; the mark's black disc in the lightness strip (1.03 to 1.128 sides
// from the square's left), its middle 190 twips into the strip (or as far in as keeps the disc
// inside a narrow strip) and ΔL* units (a thirteenth of a side each) above the centre, held
// within the square's height.
void pointAndMarkFaults(const fs::path& pdf, int page, const QRectF& square, double side, double dL, double da, double db,
                 std::vector<std::string>& faults) {
    // The marks are a point or two wide: the diagram's part of the page at 600 dots an inch.
    const double S = side / 20;
    const QRectF part(square.left() - 4, square.top() - 4, 1.128 * S + 8, square.height() + 8);
    const testing::PrintedPage fine = testing::renderedPart(pdf, page, 600, part, pdf.parent_path() / "diagram_part.png");
    const QPointF centre(square.left() + S / 2, square.top() + S / 2);
    if (const auto rim = testing::reddishMiddle(fine, square.adjusted(-4, -4, 4, 4)); !rim) {
        faults.push_back("no CIELAB point on the paper");
    } else {
        const QPointF expected = printed_sheets::expectedPointPlace(square, S, da, db);
        const double off = std::hypot(rim->x() - expected.x(), rim->y() - expected.y());
        if (!(off <= PointTolerance))
            faults.push_back("the CIELAB point stands " + figureText(rim->x() - centre.x()) + " pt right and " +
                             figureText(centre.y() - rim->y()) + " pt up of the centre, " + figureText(off) +
                             " pt from where Δa* " + figureText(da) + " and Δb* " + figureText(db) + " put it (" +
                             figureText(expected.x() - centre.x()) + ", " + figureText(centre.y() - expected.y()) + ")");
    }
    // The mark's disc is a sixtieth of a side in radius: a column of black at least that long.
    const double radius = S / 60;
    const QRectF strip(QPointF(square.left() + 1.03 * S, square.top() - radius), QPointF(square.left() + 1.128 * S, square.bottom() + radius));
    const auto mark = testing::blackDiscMiddle(fine, strip, radius);
    if (!mark) {
        faults.push_back("no ΔL* mark on the paper");
        return;
    }
    const QPointF expected(std::min(strip.left() + 190.0 / 20, strip.right() - radius),
                           std::clamp(centre.y() - S / 13 * dL, square.top(), square.bottom()));
    const double off = std::hypot(mark->x() - expected.x(), mark->y() - expected.y());
    if (!(off <= PointTolerance))
        faults.push_back("the ΔL* mark stands " + figureText(centre.y() - mark->y()) + " pt up of the centre and " +
                         figureText(mark->x() - square.left()) + " pt right of the square's left, " + figureText(off) +
                         " pt from where ΔL* " + figureText(dL) + " puts it (" + figureText(centre.y() - expected.y()) + ", " +
                         figureText(expected.x() - square.left()) + ")");
}

// What a job sheet must print, computed from its curves: the figures after their captions
// (the strength under `strength`, its name in the language printed), the ΔE*ab of the listed
// illuminants, the graph's figures and the standard's screen colour.
struct JobSheetFigures {
    testing::SampleFigures figures;
    std::map<std::string, double> byIlluminant;
    std::string strength = "Strength", cost = "Cost";
};

// The job sheet's paper: its frames (frameFaults), then each figure the one its caption names,
// the cost that of the recipe printed, the colour number whole, the CIELAB point where the
// computed Δa* and Δb* put it and the ΔL* mark where the computed ΔL* puts it.
void judgeJobSheet(const fs::path& pdf, const testing::PrintedPage& paper, const testing::PdfPage& page,
                   const ui::DrawRecord& ops, QSizeF graphSide, double diagramSide, const JobSheetFigures& expected,
                   const std::string& colourNumber, std::vector<std::string>& faults, int pageNumber = 1,
                   const testing::PdfPage* sheet = nullptr) {
    const SheetFrames frames = frameFaults(paper, page, ops, graphSide, diagramSide, faults);
    // The figures are read from the sheet's own words where the page holds several sheets.
    const testing::PdfPage& words = sheet ? *sheet : page;
    const testing::SampleFigures& f = expected.figures;
    // The job sheet prints its differences "##0.00", the first three illuminants "##0.000".
    testing::sheetFigureFaults({words}, {printed_sheets::captionFigures(f, expected.strength, 2, true)}, faults);
    printed_sheets::illuminantFigureFaults(words, expected.byIlluminant, printed_sheets::toleranceOfPlaces(2), faults);
    if (frames.graph) printed_sheets::graphFigureFaults(words, *frames.graph, f, faults);
    printed_sheets::screenColourFaults(words, f, faults);
    printed_sheets::costFaults(words, printed_sheets::demoPrices(), faults, expected.cost);
    colourNumberFaults(words, colourNumber, faults);
    if (frames.square) pointAndMarkFaults(pdf, pageNumber, *frames.square, diagramSide, f.dL, f.da, f.db, faults);
}

// The page (from 0) that carries the recorded texts of one sheet (`ops`): the page on which
// most of them are found at their places; -1 when none is.
int pageOfSheet(const std::vector<testing::PdfPage>& pages, const ui::DrawRecord& ops) {
    int best = -1;
    std::size_t most = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<std::string> missing;
        std::size_t texts = 0;
        for (const ui::DrawOp& op : ops) texts += op.kind == ui::DrawKind::Text && !op.text.trimmed().isEmpty();
        ui::DrawRecord textsOnly;
        for (const ui::DrawOp& op : ops)
            if (op.kind == ui::DrawKind::Text) textsOnly.push_back(op);
        recordedTextFaults(pages[p], textsOnly, missing);
        const std::size_t found = texts - std::min(texts, missing.size());
        if (found > most) {
            most = found;
            best = static_cast<int>(p);
        }
    }
    return best;
}

// The words of `page` that one sheet's recorded texts (`ops`) put there: for each text, the
// words of its line from its place on, as many as it has.
testing::PdfPage sheetWords(const testing::PdfPage& page, const ui::DrawRecord& ops) {
    testing::PdfPage out;
    out.width = page.width;
    out.height = page.height;
    for (const ui::DrawOp& op : ops) {
        if (op.kind != ui::DrawKind::Text) continue;
        const auto parts = op.text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<const testing::PdfWord*> line;
        for (const testing::PdfWord& w : page.words)
            if (w.xMin > op.x1 / 20 - 3 && w.yMin > op.y1 / 20 - 3 && w.yMin < op.y1 / 20 + 8) line.push_back(&w);
        std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->xMin < b->xMin; });
        for (std::size_t k = 0; k < line.size() && k < static_cast<std::size_t>(parts.size()); ++k) out.words.push_back(*line[k]);
    }
    return out;
}

// A print of several sheets: its PDF, what was drawn on paper, and where each sheet's drawing ends.
struct SheetsPrinted {
    fs::path pdf;
    ui::DrawRecord paper;
    std::vector<std::size_t> sheetEnds;
};

// Judges each sheet of `printed` on the page that carries it (`judgeSheet(k, page, ops, own)`,
// k from 0), each fault named by its sheet and page; the pages used are added to `pagesUsed`.
void judgeEachSheet(const SheetsPrinted& printed, const std::vector<testing::PdfPage>& pages, std::set<int>& pagesUsed,
                    std::vector<std::string>& faults,
                    const std::function<void(std::size_t, int, const ui::DrawRecord&, std::vector<std::string>&)>& judgeSheet) {
    std::size_t from = 0;
    for (std::size_t k = 0; k < printed.sheetEnds.size(); ++k) {
        const ui::DrawRecord ops(printed.paper.begin() + static_cast<long>(from),
                                 printed.paper.begin() + static_cast<long>(printed.sheetEnds[k]));
        from = printed.sheetEnds[k];
        const std::string on = "sheet " + std::to_string(k + 1) + ": ";
        const int p = pageOfSheet(pages, ops);
        if (p < 0) {
            faults.push_back(on + "its texts are on no page");
            continue;
        }
        pagesUsed.insert(p);
        std::vector<std::string> own;
        judgeSheet(k, p, ops, own);
        for (const std::string& f : own) faults.push_back(on + "page " + std::to_string(p + 1) + ": " + f);
    }
}

// The job sheet's graph and diagram as printed, kept as `name` in TINCTOR_SCREENSHOT_DIR: the
// page rendered at 200 dots an inch, cut to the graph's frame and what stands right of it.
void keepGraphPicture(const fs::path& pdf, const ui::DrawRecord& ops, QSizeF graphSide, const std::string& name) {
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    if (!keep) return;
    for (const ui::DrawOp& op : ops) {
        const QRectF r = recordedPoints(op.x1, op.y1, op.x2, op.y2);
        if (op.kind != ui::DrawKind::Box || std::abs(r.width() * 20 - graphSide.width()) > 1 ||
            std::abs(r.height() * 20 - graphSide.height()) > 1)
            continue;
        const testing::PrintedPage page = testing::renderedPage(pdf, 1, 200, pdf.parent_path() / "graph_page.png");
        const QRect cut = page.pixels(r.adjusted(-3, -12, 130, 12));
        page.image.copy(cut).save(QString::fromStdString((fs::path(keep) / name).string()));
        return;
    }
}

// The candidates: three sets of three dyes of the demo material.
const char* const CandidateSets[3][3] = {{"Golden Yellow GR", "Red 3B", "Blue BR"},
                                         {"Yellow 3R", "Rubine 5B", "Navy R"},
                                         {"Golden Yellow GR", "Scarlet 2G", "Royal Blue R"}};

// The whiteness window's "~ 1" and "~ 2".
constexpr int WhitenessMeasure1 = 4, WhitenessMeasure2 = 0;

class PrintoutSweep : public PrintingWalk {
protected:
    // LIST of `sheet` printed, rows of sheets 9000 twips apart (the second row starts a new
    // page). LIST draws the sheets on the screen once more before it prints them: only the
    // printing is recorded.
    SheetsPrinted printSheets(library::LIST9& sheet) {
        sheet.Text1[79].setText(QStringLiteral("9000"));
        SheetsPrinted printed;
        sheet.printerRecord = &printed.paper;
        sheet.sheetDrawn = [&] { printed.sheetEnds.push_back(printed.paper.size()); };
        printed.pdf = printedBy([&] {
            printed.paper.clear();
            printed.sheetEnds.clear();
            testing::click(captioned(&sheet, "LIST"));
        });
        sheet.printerRecord = nullptr;
        sheet.sheetDrawn = nullptr;
        return printed;
    }
    // The job of the job list whose label begins with `colourNumber`, its recipe sheet opened
    // by "List", printing ("List" beside LIST on) with the CIELAB diagram on; null with a failure.
    library::LIST9* jobSheetOfTheSavedJob(const char* colourNumber) {
        QWidget* job = nullptr;
        for (QLabel* label : main->findChildren<QLabel*>())
            if (label->isVisible() && textOf(*label).rfind(colourNumber, 0) == 0) job = label;
        EXPECT_TRUE(job) << "the saved job in the list";
        if (!job) return nullptr;
        testing::click(job);
        auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List")));
        EXPECT_TRUE(sheet) << "the job's recipe sheet";
        if (!sheet) return nullptr;
        testing::click(captioned(sheet, "List"));  // the toggle beside LIST
        if (sheet->LabDiagramOn != 1) testing::click(&sheet->Label1[84]);
        EXPECT_EQ(sheet->LabDiagramOn, 1);
        return sheet->LabDiagramOn == 1 ? sheet : nullptr;
    }
    // `curve` measured by the whiteness window's `button` through the stand-in.
    void measureInWhiteness(qc::WIYI* w, int button, const colour::Curve& curve) {
        testing::queueReflectance(queue, ++queued, curve);
        testing::click(&w->Command1[button]);
        ASSERT_TRUE(w->Measurement);
        started.push_back(w->Measurement->programId());
        testing::awaitMeasurement(*w->Measurement);
        ASSERT_EQ(w->Measurement->state(), colour::MeasureState::Answered);
    }
    int queued = 900;

    // "Dye sets": each of CandidateSets typed into its own set (sets 1, 2, 3) and saved; the
    // window ended.
    void storeDyeSets() {
        QWidget* sets = clickOpens(captioned(main, "Dye sets"));
        ASSERT_TRUE(sets);
        auto* window = dynamic_cast<search::COD999*>(sets);
        ASSERT_TRUE(window);
        for (std::size_t k = 0; k < std::size(CandidateSets); ++k) {
            testing::click(&window->Label1[static_cast<int>(k)]);
            const auto boxes = boxesBelow(sets, captioned(sets, "Dyes"));
            ASSERT_EQ(boxes.size(), 9u);
            for (std::size_t d = 0; d < 3; ++d) type(boxes[d], CandidateSets[k][d]);
            press(captioned(sets, "save"));
        }
        press(captioned(sets, "end"));
        ASSERT_FALSE(sets->isVisible());
    }
    // "Auto" shows the stored sets; the first `picks` of them picked, "Ok 8" hands them to the
    // metamerism-index list, which is `list`.
    void listTheAutomaticSearchsPicks(search::MIVRL*& list, int picks) {
        list = nullptr;
        auto* automatic = dynamic_cast<search::TO25*>(clickOpens(captioned(main, "Auto", Where::Left)));
        ASSERT_TRUE(automatic);
        QWidget* ok8 = captioned(automatic, "Ok 8");
        ASSERT_TRUE(ok8);
        for (int k = 0; k < picks; ++k) {
            testing::click(automatic->Picture1[static_cast<std::size_t>(k)]);
            ASSERT_TRUE(waitFor([&] { return automatic->PickCount == k + 1 && ok8->isEnabled(); }, 10)) << "pick " << k + 1;
        }
        testing::click(ok8);
        list = miListOpenedSince(shownWindows());
        ASSERT_TRUE(list) << "the metamerism-index list";
    }
    // A measurement whose curve is the file's with its points 400-480 nm at 30 %: far from the
    // standard in its blue end.
    // Returns the curve measured.
    colour::Curve measureFarOff(const char* file, const char* caption) {
        std::ifstream in(testing::sourceDataDir() / "measurements" / file);
        std::string line;
        std::getline(in, line);
        std::stringstream values(line.substr(line.find('=') + 1));
        std::string out = "STD_R=";
        int k = 0;
        for (std::string v; std::getline(values, v, ',');)
            if (!v.empty()) out += (k++ < 9 ? std::string("30.00") : v) + ",";
        const fs::path far = queue / "far_off_trial.txt";
        std::ofstream(far) << out << "\n";
        testing::click(button(main, caption));
        if (main->Measurement) started.push_back(main->Measurement->programId());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((fs::exists(far) || !main->Measurement || main->Measurement->waiting()) &&
               std::chrono::steady_clock::now() < end) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        QApplication::processEvents();
        EXPECT_FALSE(fs::exists(far)) << "the stand-in took the far-off trial";
        colour::Curve curve = shippedMeasurement(file);
        for (int k = 1; k <= 9; ++k) curve[k] = 30;
        return curve;
    }
};

// The names of the strength and the cost on the sheet in each language the sweep prints.
const char* const StrengthCaption[3] = {"Strength", "力度", "力度"};
const char* const CostCaption[3] = {"Cost", "成本", "成本"};

// The job sheet's figures of `sample` against `standard`, every illuminant listed.
std::optional<JobSheetFigures> jobSheetFigures(const colour::Curve& standard, const colour::Curve& sample) {
    const auto f = testing::sampleFigures(standard, sample);
    if (!f) return std::nullopt;
    return JobSheetFigures{*f, f->byIlluminant};
}

TEST_F(PrintoutSweep, TheJobSheetOfAFarOffTrialStaysInsideThePageAndItsDiagramInsideItsFrameInEveryLanguage) {
    toEnglish();
    ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
    type(boxUnder("Colour no."), LongColourNumber);
    testing::click(captioned(main, "Adjust", Where::Top));
    const colour::Curve farOff = measureFarOff("trial_dyeing.txt", "Dyed");
    auto figures = jobSheetFigures(shippedMeasurement("standard.txt"), farOff);
    ASSERT_TRUE(figures) << "the CIE tables";
    testing::click(captioned(main, "SAVE", Where::Left));
    auto* sheet = jobSheetOfTheSavedJob("BR-001-W");
    ASSERT_TRUE(sheet);
    ui::DrawRecord paper;
    sheet->printerRecord = &paper;
    const char* languages[3] = {"English", "Traditional Chinese", "Simplified Chinese"};
    for (int language = 0; language < 3; ++language) {
        if (language > 0) nextLanguage();
        paper.clear();
        const fs::path pdf = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
        ASSERT_FALSE(pdf.empty());
        const double side = std::atof(textOf(sheet->Text1[82]).c_str());
        const QSizeF graphSide(numberOf(sheet->Text1[63]), numberOf(sheet->Text1[64]));
        figures->strength = StrengthCaption[language];
        figures->cost = CostCaption[language];
        const PrintJudge judge = [&](const auto& p, const auto& w, std::vector<std::string>& f) {
            if (p.size() != 1) f.push_back(std::to_string(p.size()) + " pages for one sheet");
            judgeJobSheet(pdf, p.front(), w.front(), paper, graphSide, side, *figures, LongColourNumber, f);
        };
        for (const std::string& f : pageFaults(pdf, "job_sheet", languages[language], judge))
            ADD_FAILURE() << languages[language] << ": " << f;
        if (language == 0) keepGraphPicture(pdf, paper, graphSide, "job_sheet_graph.png");
        int diagrams = 0;
        for (const std::string& f : diagramFaults(paper, side, diagrams)) ADD_FAILURE() << languages[language] << ": " << f;
        EXPECT_EQ(diagrams, 1) << "the job's sheet carries its diagram";
        // The far-off trial lies far beyond the diagram's ±6.5 units: its point stands on the frame.
        EXPECT_GT(std::hypot(figures->figures.da, figures->figures.db), 10);
        // The illuminant figures stand under their name.
        const testing::PdfPage page = testing::pdfPageWords(pdf.string());
        const bool headed = std::any_of(page.words.begin(), page.words.end(), [](const testing::PdfWord& w) {
            return w.text.find("E*ab") != std::string::npos;
        });
        EXPECT_TRUE(headed) << "the ΔE*ab heading of the illuminant figures";
    }
    // A tight layout typed into the sheet: the illuminant table of D65, A and TL84 at (200, 2700)
    // and the CMC figure three line steps below it, at 8 points; the table must keep its lines.
    nextLanguage();  // English again
    for (auto [box, value] : {std::pair{28, "8"}, {29, "200"}, {30, "2700"}, {31, "8"}, {32, "200"}, {33, "3400"}})
        sheet->Text1[box].setText(QString::fromLatin1(value));
    for (int off : {3, 4, 5})
        if (sheet->IlluminantFlags[static_cast<std::size_t>(off + 1)] == 1) testing::click(&sheet->Label5[off]);
    paper.clear();
    const fs::path tight = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
    ASSERT_FALSE(tight.empty());
    JobSheetFigures three = *figures;
    three.strength = StrengthCaption[0];
    three.cost = CostCaption[0];
    for (const char* off : {"CWF", "U3000", "C"}) three.byIlluminant.erase(off);
    const PrintJudge judge = [&](const auto& p, const auto& w, std::vector<std::string>& f) {
        judgeJobSheet(tight, p.front(), w.front(), paper, QSizeF(numberOf(sheet->Text1[63]), numberOf(sheet->Text1[64])),
                      std::atof(textOf(sheet->Text1[82]).c_str()), three, LongColourNumber, f);
    };
    for (const std::string& f : pageFaults(tight, "job_sheet_tight_layout", "English", judge)) ADD_FAILURE() << f;
    sheet->printerRecord = nullptr;
}

// The job label of the job list whose text is `colourNumber` followed by nothing but blanks
// or other columns (not a longer colour number); null when there is none.
QWidget* jobLabel(QWidget* main, const std::string& colourNumber) {
    for (QLabel* label : main->findChildren<QLabel*>()) {
        const std::string t = textOf(*label);
        if (label->isVisible() && t.rfind(colourNumber, 0) == 0 && (t.size() == colourNumber.size() || t[colourNumber.size()] == ' '))
            return label;
    }
    return nullptr;
}

// Two jobs bookmarked, each printed on a job sheet of its own, the second row of sheets on a
// second page: the trial of "A first match", near its standard, whose point stands inside the
// diagram where its Δa* and Δb* put it, and the far-off trial, whose point stands on the
// frame on the line towards them. Every figure of each sheet is the one its curves give.
TEST_F(PrintoutSweep, TheJobSheetsOfTwoBookmarkedJobsPrintEveryFigureAndTheirPointsWhereTheCurvesPutThemOnEveryPage) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
    type(boxUnder("Colour no."), LongColourNumber);
    testing::click(captioned(main, "Adjust", Where::Top));
    const colour::Curve farOff = measureFarOff("trial_dyeing.txt", "Dyed");
    testing::click(captioned(main, "SAVE", Where::Left));
    const auto near = jobSheetFigures(shippedMeasurement("standard.txt"), shippedMeasurement("trial_dyeing.txt"));
    const auto far = jobSheetFigures(shippedMeasurement("standard.txt"), farOff);
    ASSERT_TRUE(near && far) << "the CIE tables";
    // The near point inside the ±6.5 units, and far enough from the centre that a point drawn
    // at another scale stands points away.
    ASSERT_LT(std::max(std::abs(near->figures.da), std::abs(near->figures.db)), 6);
    ASSERT_GT(std::hypot(near->figures.da, near->figures.db), 0.3);
    // Both lightness marks inside their strip, and far enough from its middle that a mark
    // drawn at another scale stands points away.
    ASSERT_GT(std::abs(near->figures.dL), 0.3);
    ASSERT_LT(std::max(std::abs(near->figures.dL), std::abs(far->figures.dL)), 6);
    // Each job clicked in the job list, then a bookmark cell of its own.
    const std::pair<std::string, int> bookmarks[2] = {{"BR-001", 0}, {LongColourNumber, 1}};
    for (const auto& [number, cell] : bookmarks) {
        QWidget* job = jobLabel(main, number);
        ASSERT_TRUE(job) << number << " in the job list";
        testing::click(job);
        testing::click(&main->Label29[cell]);
        ASSERT_EQ(main->Bookmarks[static_cast<std::size_t>(cell)].record > 0, true) << number << " bookmarked";
    }
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List")));
    ASSERT_TRUE(sheet) << "the job sheets";
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    if (sheet->LabDiagramOn != 1) testing::click(&sheet->Label1[84]);
    ASSERT_EQ(sheet->LabDiagramOn, 1);
    const SheetsPrinted printed = printSheets(*sheet);
    const fs::path& pdf = printed.pdf;
    ASSERT_FALSE(pdf.empty());
    ASSERT_EQ(printed.sheetEnds.size(), 2u) << "a sheet for each bookmark";
    const double side = std::atof(textOf(sheet->Text1[82]).c_str());
    const QSizeF graphSide(numberOf(sheet->Text1[63]), numberOf(sheet->Text1[64]));
    const JobSheetFigures* expected[2] = {&*near, &*far};
    std::set<int> pagesUsed;
    const PrintJudge judge = [&](const auto& papers, const auto& pages, std::vector<std::string>& faults) {
        judgeEachSheet(printed, pages, pagesUsed, faults, [&](std::size_t k, int p, const ui::DrawRecord& ops, auto& own) {
            const auto at = static_cast<std::size_t>(p);
            const testing::PdfPage words = sheetWords(pages[at], ops);
            judgeJobSheet(pdf, papers[at], pages[at], ops, graphSide, side, *expected[k], bookmarks[k].first, own, p + 1, &words);
            int diagrams = 0;
            for (const std::string& f : diagramFaults(ops, side, diagrams)) own.push_back(f);
            if (diagrams != 1) own.push_back(std::to_string(diagrams) + " diagrams on the sheet");
        });
    };
    for (const std::string& f : pageFaults(pdf, "job_sheets_two_pages", "English", judge)) ADD_FAILURE() << f;
    EXPECT_EQ(pagesUsed.size(), 2u) << "the second sheet on a page of its own";
}

// The colour number of print line `line` (from 1): as long as the box keeps, ending in the line's number.
std::string lineColourNumber(int line) {
    std::string n = LongColourNumber;
    n.replace(n.size() - 2, 2, (line < 10 ? "0" : "") + std::to_string(line));
    return n;
}

TEST_F(PrintoutSweep, EveryCandidateSheetOfTheMetamerismListPrintsItsOwnFiguresOnEveryPage) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    // "Dye sets": three sets of three dyes stored, then "Auto" shows them; each picked, "Ok 8"
    // hands the picks to the metamerism-index list.
    ASSERT_NO_FATAL_FAILURE(storeDyeSets());
    search::MIVRL* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(listTheAutomaticSearchsPicks(list, static_cast<int>(std::size(CandidateSets))));
    QWidget* colourNumber = rightOf(list, captioned(list, "Colour no.", Where::Top));
    // Every row the list predicted, each in a print line of its own colour number.
    std::vector<int> rows;
    for (int r = 1; r <= search::MiRows; ++r)
        if (numberOf(list->Label9[31 * (r - 1) + 2]) > 0) rows.push_back(r);
    ASSERT_EQ(rows.size(), std::size(CandidateSets)) << "a row for each pick";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        type(colourNumber, lineColourNumber(static_cast<int>(k) + 1));
        testing::click(&list->Label3[rows[k] - 1]);
        testing::click(&list->Label10[k]);
    }
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(list, "Print")));
    ASSERT_TRUE(sheet) << "the recipe sheet of the candidates";
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    const SheetsPrinted printed = printSheets(*sheet);
    const fs::path& pdf = printed.pdf;
    ASSERT_FALSE(pdf.empty());
    ASSERT_EQ(printed.sheetEnds.size(), rows.size()) << "a sheet for each print line";
    // Each candidate's figures computed here from its predicted curve as the list shows it.
    const auto prices = printed_sheets::demoPrices();
    std::vector<testing::SampleFigures> figures;
    for (int r : rows) {
        colour::Curve predicted;
        for (int k = 1; k <= 31; ++k) predicted[k] = static_cast<float>(numberOf(list->Label9[31 * (r - 1) + k - 1]));
        const auto f = testing::sampleFigures(shippedMeasurement("standard.txt"), predicted);
        ASSERT_TRUE(f) << "the CIE tables";
        figures.push_back(*f);
    }
    const QSizeF graphSide(numberOf(sheet->Text1[63]), numberOf(sheet->Text1[64]));
    std::set<int> pagesUsed;
    const PrintJudge judge = [&](const auto& papers, const auto& pages, std::vector<std::string>& faults) {
        judgeEachSheet(printed, pages, pagesUsed, faults, [&](std::size_t k, int p, const ui::DrawRecord& ops, auto& own) {
            const auto at = static_cast<std::size_t>(p);
            const SheetFrames frames = frameFaults(papers[at], pages[at], ops, graphSide, 0, own);
            const testing::PdfPage words = sheetWords(pages[at], ops);
            printed_sheets::candidateSheetFaults(words, figures[k], prices, lineColourNumber(static_cast<int>(k) + 1), own);
            if (frames.graph) printed_sheets::graphFigureFaults(words, *frames.graph, figures[k], own);
        });
    };
    for (const std::string& f : pageFaults(pdf, "candidate_sheets", "English", judge)) ADD_FAILURE() << f;
    EXPECT_GE(pagesUsed.size(), 2u) << "the sheets run onto a second page";
}

// The bracketing trials of "A first match" printed from the colour description's LIST: each of
// the eight trials' amounts the one worked out here from the adjusted recipe on screen, the
// dyes' hue-circle data on disk and the gap shown (tests/support/bracketing_figures.h).
TEST_F(PrintoutSweep, TheBracketingTrialsStayInsideThePageAndPrintTheAmountsTheirPointsGive) {
    firstMatch();
    auto* description = dynamic_cast<huecircle::DCH3131*>(clickOpens(captioned(main, "Adjust", Where::Left)));
    ASSERT_TRUE(description);
    ASSERT_EQ(description->YrbSource, 1) << "the demo dyes' colours from their hue-circle data";
    // The three dyes and the adjusted recipe as the window shows them, each dye's data as stored.
    std::vector<std::string> dyes;
    std::vector<double> adjusted;
    std::vector<testing::HueCircleDye> data;
    for (int r = 1; r <= 3; ++r) {
        dyes.push_back(textOf(description->Text1[r - 1]));
        adjusted.push_back(numberOf(description->Text1[17 + r]));
        const auto dye = testing::hueCircleDyeOnDisk(platform::hostPath("D:\\ZQ18VRL\\DCHR.dat"), dyes.back());
        ASSERT_TRUE(dye) << dyes.back() << " in the hue-circle dye data";
        data.push_back(*dye);
    }
    ASSERT_GT(adjusted[0] * adjusted[1] * adjusted[2], 0) << "an adjusted recipe of the three dyes";
    const colour::DiagramGeometry& g = description->DiagramGeometry;
    const auto trials = testing::bracketingTrials(data, adjusted, numberOf(description->Label2[53]), {g[0], g[1], g[2]});
    const fs::path pdf = printedBy([&] { testing::click(captioned(description, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    const PrintJudge judge = [&](const auto&, const auto& pages, std::vector<std::string>& faults) {
        if (pages.size() != 1) faults.push_back(std::to_string(pages.size()) + " pages for the list");
        printed_sheets::bracketingTrialFaults(pages.front(), dyes, trials, faults);
    };
    for (const std::string& f : pageFaults(pdf, "bracketing_trials", "English", judge)) ADD_FAILURE() << f;
}

// The whiteness report: a line of the CIE view of a white and a faded white, one of the ASTM
// view of the white, then the grey-scale lines of a stained white against the white, each
// measured as a colourist measures (the window computes every figure itself); END prints it.
// Each line's figures are the ones the curves give: the CIE whiteness of both samples, the
// ASTM whiteness, the grade texts of both grey scales.
TEST_F(PrintoutSweep, TheWhitenessReportOfBothViewsStaysInsideThePageAndPrintsTheFiguresOfItsSamples) {
    firstMatch();
    QWidget* qcWindow = clickOpens(captioned(main, "QC"));
    ASSERT_TRUE(qcWindow);
    auto* w = dynamic_cast<qc::WIYI*>(clickOpens(captioned(qcWindow, "Z", Where::Left)));
    ASSERT_TRUE(w);
    const fs::path pdf = root.path() / "whiteness_report.pdf";
    w->ReportTarget = QString::fromStdString(pdf.string());
    const colour::Curve white = [] {
        colour::Curve c;
        for (int k = 1; k <= 31; ++k) c[k] = static_cast<float>(88 + 14 * std::exp(-(k - 4) * (k - 4) / 8.0));
        return c;
    }();
    colour::Curve faded = white, stained = white;
    for (int k = 1; k <= 9; ++k) faded[k] = 30;
    // Stained a little in its blue end: a grade within both scales, each of its own.
    for (int k = 1; k <= 9; ++k) stained[k] -= 6;
    const char* name = "Bleached cotton poplin, winter lot 2027-09, roll 114";
    const auto measured = [&](int button, const colour::Curve& curve) {
        // The curve as the stand-in hands it over: two places.
        colour::Curve sent;
        for (int k = 1; k <= 31; ++k) sent[k] = static_cast<float>(std::nearbyint(curve[k] * 100) / 100);
        measureInWhiteness(w, button, sent);
        return sent;
    };
    colour::Curve first, second, stainedSent;
    for (int view = 1; view <= 2; ++view) {
        first = measured(WhitenessMeasure1, white);
        if (view == 1) second = measured(WhitenessMeasure2, faded);
        w->Text1[0].setText(QString::fromUtf8(name));
        testing::click(&w->Label1[0]);
        if (w->WhitenessView != view) testing::click(&w->Label2[0]);
        ASSERT_EQ(w->WhitenessView, view);
        testing::click(&w->Command1[2]);  // PRINT
    }
    for (int row : {2, 3}) {  // the grey scales: colour change, staining
        first = measured(WhitenessMeasure1, white);
        stainedSent = measured(WhitenessMeasure2, stained);
        w->Text1[0].setText(QString::fromUtf8(name));
        testing::click(&w->Label1[row]);
        testing::click(&w->Command1[2]);
    }
    testing::click(&w->Command1[1]);  // END prints the report
    ASSERT_TRUE(fs::exists(pdf));
    const auto whiteFigures = testing::whitenessFigures(first), fadedFigures = testing::whitenessFigures(second);
    const auto grades = testing::greyScaleGrades(first, stainedSent);
    ASSERT_TRUE(whiteFigures && fadedFigures && grades) << "the CIE tables";
    EXPECT_NE(grades->first.text, grades->second.text) << "each scale its own grade";
    const PrintJudge judge = [&](const auto&, const auto& pages, std::vector<std::string>& faults) {
        printed_sheets::whitenessReportFaults(pages, {{whiteFigures->wiCie, fadedFigures->wiCie}, {whiteFigures->wiAstm}},
                              {grades->first.text, grades->second.text}, faults);
    };
    // This row passes once the report's own layout keeps its rules and names inside the page
    // (the whiteness window's files); until then it fails here, as it should.
    for (const std::string& f : pageFaults(pdf, "whiteness_report", "English", judge))
        ADD_FAILURE() << "whiteness report: " << f;
    const testing::PdfPage page = testing::pdfPageWords(pdf.string());
    int lines = 0;
    for (const testing::PdfWord& word : page.words) lines += word.text == "Name";
    EXPECT_EQ(lines, 4) << "four report entries";
}

}  // namespace
}  // namespace tinctor::app::readme
