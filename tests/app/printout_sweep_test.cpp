// Every printout the program makes, printed from the program as a colourist prints it, with a
// long colour number and a dyed sample far from its standard (its blue end at 30 %), judged on
// the page as printed: the PDF rendered to pixels (poppler's pdftoppm) and its words read back
// (pdftotext). Every page carries ink; every word stands inside the page, clear of every other,
// in clear paper (inked, not under a box); no ink at the paper's edges. On the job sheet and the
// candidate sheets the printer's record is checked against the pixels (its texts are the page's
// words, its frames outlines on the paper), then: no word straddles the graph's or the
// diagram's frame, no line, box or disc is drawn over a field, and each figure is the one its
// caption names, computed here from the curves and the CIE tables: the ΔE*ab under each
// illuminant, and on the job sheet CMC(2:1), the standard's L*, a*, b*, the differences and
// the CIELAB point's quadrant (its red rim found in the pixels); the colour number whole.
// Printouts: the job sheet in the three languages, the candidate sheets of the metamerism-index
// list, the bracketing trials of the colour description, and the whiteness report with lines
// of both whiteness views and of both grey scales. The matching run and the automatic search
// print nothing (they hand their picks to the list, whose print is the candidate sheets).
#include <QLabel>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "colour/colorimetry.h"
#include "colour/curve.h"
#include "engine/qc/grey_scale_grading.h"
#include "engine/qc/whiteness_indices.h"
#include "library/recipe_sheet_window.h"
#include "qc/whiteness_window.h"
#include "search/auto_search.h"
#include "search/mi_list.h"
#include "ui/draw_record.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/cie_reference.h"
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

// A printout's own checks of its first page (a sheet's frames and figures), adding its faults.
using PageJudge = std::function<void(const testing::PrintedPage&, const testing::PdfPage&, std::vector<std::string>&)>;

// Every page of `pdf` as printed: it carries ink, its words inside the page, none over another
// and each in clear paper, no ink at the edges; then `judge` on page 1.
std::vector<std::string> pageFaults(const fs::path& pdf, const std::string& printout, const std::string& language,
                                    const PageJudge& judge = {}) {
    std::vector<std::string> faults;
    const int count = [&] {
        const std::string info = testing::commandOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
    }();
    std::size_t words = 0;
    for (int p = 1; p <= count; ++p) {
        const std::string on = "page " + std::to_string(p) + ": ";
        const testing::PdfPage page = testing::pdfPageWords(pdf.string(), p);
        const testing::PrintedPage paper = testing::renderedPage(pdf, p, 100, pageImageOf(pdf, p));
        if (paper.image.isNull()) {
            faults.push_back(on + "no page image");
            continue;
        }
        words += page.words.size();
        if (!testing::carriesInk(paper)) faults.push_back(on + "carries no ink");
        for (const std::string& f : testing::layoutFaults(page)) faults.push_back(on + f);
        for (const std::string& f : testing::wordInkFaults(paper, page)) faults.push_back(on + f);
        if (const std::string ink = edgeInk(paper, 0.1); !ink.empty()) faults.push_back(on + ink);
        if (p == 1 && judge) {
            std::vector<std::string> own;
            judge(paper, page, own);
            for (const std::string& f : own) faults.push_back(on + f);
        }
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR"))
            fs::copy_file(pageImageOf(pdf, p),
                          fs::path(keep) / (printout + "_" + language + "_page" + std::to_string(p) + ".png"),
                          fs::copy_options::overwrite_existing);
    }
    if (count == 0) faults.push_back("no page read");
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

bool readsAsNumber(const std::string& t, double& value) {
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return !t.empty() && end == t.c_str() + t.size();
}

std::string figureText(double v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", v);
    return t;
}

// The illuminant table: its names in one column (the column holding most of them), each
// followed on its line by the ΔE*ab computed for it.
void illuminantFigureFaults(const testing::PdfPage& page, const std::map<std::string, double>& byIlluminant,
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
        if (rest.empty() || !readsAsNumber(rest.front(), printed))
            faults.push_back("the " + name->text + " line carries no figure");
        else if (std::abs(printed - byIlluminant.at(name->text)) > tolerance)
            faults.push_back("the " + name->text + " figure reads " + figureText(printed) + ", ΔE*ab under " + name->text +
                             " is " + figureText(byIlluminant.at(name->text)));
    }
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

// The differences under the six illuminants of `sample` against `standard` (none without the CIE tables).
std::optional<std::map<std::string, double>> illuminantDifferences(const colour::Curve& standard, const colour::Curve& sample) {
    const std::pair<const char*, int16_t> illuminants[6] = {{"D65", colour::IlluminantD65},   {"A", colour::IlluminantA},
                                                            {"TL84", colour::IlluminantTL84}, {"CWF", colour::IlluminantCWF},
                                                            {"U3000", colour::IlluminantU3000}, {"C", colour::IlluminantC}};
    std::map<std::string, double> out;
    for (const auto& [name, code] : illuminants) {
        const auto s = testing::cieReferenceColour(standard, code), b = testing::cieReferenceColour(sample, code);
        if (!s || !b) return std::nullopt;
        out[name] = testing::cie76Difference(*s, *b);
    }
    return out;
}

// The figures a job sheet must print, computed here from the measured curves and the CIE tables
// under D65 and the 10-degree observer (the sheet's own settings): ΔE*ab by illuminant name, CMC
// (2:1), the standard's L*, a*, b* and the differences.
struct SheetFigures {
    std::map<std::string, double> byIlluminant;
    std::map<std::string, double> byCaption;  // "L:", "A:", "B:", "DL:", "DA:", "DB:", "DC:", "CMC 2:1"
    double da = 0, db = 0;
};

std::optional<SheetFigures> sheetFigures(const colour::Curve& standard, const colour::Curve& sample) {
    SheetFigures f;
    const auto differences = illuminantDifferences(standard, sample);
    if (!differences) return std::nullopt;
    f.byIlluminant = *differences;
    const auto s = testing::cieReferenceColour(standard), b = testing::cieReferenceColour(sample);
    if (!s || !b) return std::nullopt;
    f.da = b->a - s->a;
    f.db = b->b - s->b;
    f.byCaption = {{"L:", s->L},       {"A:", s->a},       {"B:", s->b},        {"DL:", b->L - s->L},
                   {"DA:", f.da},      {"DB:", f.db},      {"DC:", b->C() - s->C()}, {"CMC 2:1", testing::cmc21Difference(*s, *b)}};
    return f;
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
SheetFrames frameFaults(const testing::PrintedPage& paper, const testing::PdfPage& page, const ui::DrawRecord& ops,
                        QSizeF graphSide, double diagramSide, std::vector<std::string>& faults) {
    for (const ui::DrawOp& op : ops) {
        if (op.kind != ui::DrawKind::Text || op.text.trimmed().isEmpty()) continue;
        const std::string first = op.text.trimmed().split(QLatin1Char(' ')).front().toStdString();
        const bool found = std::any_of(page.words.begin(), page.words.end(), [&](const testing::PdfWord& w) {
            return w.text == first && std::abs(w.xMin - op.x1 / 20) < 3 && w.yMin > op.y1 / 20 - 3 && w.yMin < op.y1 / 20 + 8;
        });
        if (!found) faults.push_back("the recorded \"" + op.text.toStdString() + "\" is not on the paper at " +
                                     figureText(op.x1 / 20) + ", " + figureText(op.y1 / 20) + " pt");
    }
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

// The job sheet's paper: its frames (frameFaults), then each figure the one its caption names:
// `figures` computed from the curves, `colourNumber` the job's whole colour number, the CIELAB
// point in the quadrant of the computed Δa* and Δb*.
void judgeJobSheet(const fs::path& pdf, const testing::PrintedPage& paper, const testing::PdfPage& page,
                   const ui::DrawRecord& ops, QSizeF graphSide, double diagramSide, const SheetFigures& figures,
                   const std::string& colourNumber, std::vector<std::string>& faults) {
    const std::optional<QRectF> square = frameFaults(paper, page, ops, graphSide, diagramSide, faults).square;
    // Each figure the one its caption names.
    auto after = [&](const testing::PdfWord& w, std::size_t k, double& value) {
        const auto rest = testing::wordsAfter(page, w);
        return rest.size() > k && readsAsNumber(rest[k], value);
    };
    illuminantFigureFaults(page, figures.byIlluminant, 0.012, faults);
    for (const auto& [caption, expected] : figures.byCaption) {
        const bool cmc = caption == "CMC 2:1";
        bool seen = false;
        for (const testing::PdfWord& w : page.words) {
            double v = 0;
            if (w.text != (cmc ? "CMC" : caption) || !after(w, cmc ? 1 : 0, v)) continue;
            seen = true;
            if (std::abs(v - expected) > 0.012)
                faults.push_back("\"" + caption + "\" reads " + figureText(v) + ", computed " + figureText(expected));
        }
        if (!seen) faults.push_back("no figure after \"" + caption + "\"");
    }
    colourNumberFaults(page, colourNumber, faults);
    // The CIELAB point in the quadrant of Δa* and Δb*: its red rim found in the pixels.
    if (square) {
        const QPointF centre(square->left() + diagramSide / 40, square->top() + diagramSide / 40);
        // The point's rim is a point or two wide: its part of the page at 600 dots an inch.
        const QRectF part = square->adjusted(-4, -4, 4, 4);
        const testing::PrintedPage fine = testing::renderedPart(pdf, 1, 600, part, pdf.parent_path() / "diagram_part.png");
        const auto rim = testing::reddishMiddle(fine, part);
        if (!rim)
            faults.push_back("no CIELAB point on the paper");
        else {
            const double right = rim->x() - centre.x(), up = centre.y() - rim->y();
            if ((std::abs(figures.da) > 0.3 && (right > 0) != (figures.da > 0)) ||
                (std::abs(figures.db) > 0.3 && (up > 0) != (figures.db > 0)))
                faults.push_back("the CIELAB point stands " + figureText(right) + " pt right and " + figureText(up) +
                                 " pt up of the centre, for Δa* " + figureText(figures.da) + " and Δb* " + figureText(figures.db));
        }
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

class PrintoutSweep : public PrintingWalk {
protected:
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

TEST_F(PrintoutSweep, TheJobSheetOfAFarOffTrialStaysInsideThePageAndItsDiagramInsideItsFrameInEveryLanguage) {
    toEnglish();
    ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
    type(boxUnder("Colour no."), LongColourNumber);
    testing::click(captioned(main, "Adjust", Where::Top));
    const colour::Curve farOff = measureFarOff("trial_dyeing.txt", "Dyed");
    const auto figures = sheetFigures(shippedMeasurement("standard.txt"), farOff);
    ASSERT_TRUE(figures) << "the CIE tables";
    testing::click(captioned(main, "SAVE", Where::Left));
    // The saved job in the job list: the label that begins with its colour number.
    QWidget* job = nullptr;
    for (QLabel* label : main->findChildren<QLabel*>())
        if (label->isVisible() && textOf(*label).rfind("BR-001-W", 0) == 0) job = label;
    ASSERT_TRUE(job) << "the saved job in the list";
    testing::click(job);
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List")));
    ASSERT_TRUE(sheet);
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    // The diagram on: the job's far-off point is what the sheet must keep in its frame.
    if (sheet->LabDiagramOn != 1) testing::click(&sheet->Label1[84]);
    ASSERT_EQ(sheet->LabDiagramOn, 1);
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
        const PageJudge judge = [&](const testing::PrintedPage& p, const testing::PdfPage& w, std::vector<std::string>& f) {
            judgeJobSheet(pdf, p, w, paper, graphSide, side, *figures, LongColourNumber, f);
        };
        for (const std::string& f : pageFaults(pdf, "job_sheet", languages[language], judge))
            ADD_FAILURE() << languages[language] << ": " << f;
        if (language == 0) keepGraphPicture(pdf, paper, graphSide, "job_sheet_graph.png");
        int diagrams = 0;
        for (const std::string& f : diagramFaults(paper, side, diagrams)) ADD_FAILURE() << languages[language] << ": " << f;
        EXPECT_EQ(diagrams, 1) << "the job's sheet carries its diagram";
        // The CMC of the far-off trial is large: the point lies far beyond ±6.5 units.
        EXPECT_GT(std::atof(textOf(sheet->Label1[18]).c_str()), 10) << textOf(sheet->Label1[18]);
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
    SheetFigures three = *figures;
    for (const char* off : {"CWF", "U3000", "C"}) three.byIlluminant.erase(off);
    const PageJudge judge = [&](const testing::PrintedPage& p, const testing::PdfPage& w, std::vector<std::string>& f) {
        judgeJobSheet(tight, p, w, paper, QSizeF(numberOf(sheet->Text1[63]), numberOf(sheet->Text1[64])),
                      std::atof(textOf(sheet->Text1[82]).c_str()), three, LongColourNumber, f);
    };
    for (const std::string& f : pageFaults(tight, "job_sheet_tight_layout", "English", judge)) ADD_FAILURE() << f;
    sheet->printerRecord = nullptr;
}

TEST_F(PrintoutSweep, TheCandidateSheetsOfTheMetamerismListStayInsideThePage) {
    measureInMain("standard.txt", "標準樣");
    toEnglish();
    // "Dye sets": the standard's three dyes stored, then "Auto" combines them; "Ok 8" hands the
    // pick to the metamerism-index list.
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
    search::MIVRL* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(listTheAutomaticSearchsPick(list));
    type(rightOf(list, captioned(list, "Colour no.", Where::Top)), LongColourNumber);
    testing::click(&list->Label3[0]);   // row 1
    testing::click(&list->Label10[0]);  // print line 1
    auto* sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(list, "Print")));
    ASSERT_TRUE(sheet) << "the recipe sheet of the candidates";
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    ui::DrawRecord paper;
    sheet->printerRecord = &paper;
    const fs::path pdf = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
    sheet->printerRecord = nullptr;
    ASSERT_FALSE(pdf.empty());
    // The candidate's figures computed here from its predicted curve as the list shows it.
    colour::Curve predicted;
    for (int k = 1; k <= 31; ++k) predicted[k] = static_cast<float>(numberOf(list->Label9[k - 1]));
    const auto differences = illuminantDifferences(shippedMeasurement("standard.txt"), predicted);
    ASSERT_TRUE(differences) << "the CIE tables";
    const PageJudge judge = [&](const testing::PrintedPage& p, const testing::PdfPage& w, std::vector<std::string>& f) {
        frameFaults(p, w, paper, QSizeF(numberOf(sheet->Text1[63]), numberOf(sheet->Text1[64])), 0, f);
        illuminantFigureFaults(w, *differences, 0.02, f);
        colourNumberFaults(w, LongColourNumber, f);
    };
    for (const std::string& f : pageFaults(pdf, "candidate_sheets", "English", judge)) ADD_FAILURE() << f;
}

TEST_F(PrintoutSweep, TheBracketingTrialsStayInsideThePage) {
    firstMatch();
    QWidget* description = clickOpens(captioned(main, "Adjust", Where::Left));
    ASSERT_TRUE(description);
    const fs::path pdf = printedBy([&] { testing::click(captioned(description, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    for (const std::string& f : pageFaults(pdf, "bracketing_trials", "English")) ADD_FAILURE() << f;
}

// The whiteness report: a line of the CIE view and one of the ASTM view of a fabric with a
// long name, then both grey-scale lines; END prints it.
TEST_F(PrintoutSweep, TheWhitenessReportOfBothViewsStaysInsideThePage) {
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
    colour::Curve faded = white;
    for (int k = 1; k <= 9; ++k) faded[k] = 30;
    const char* name = "Bleached cotton poplin, winter lot 2027-09, roll 114";
    for (int view = 1; view <= 2; ++view) {
        w->Sample1 = white;
        w->Indices = engine::whitenessIndices(w->Sample1);
        w->Text1[0].setText(QString::fromUtf8(name));
        testing::click(&w->Label1[0]);
        if (w->WhitenessView != view) testing::click(&w->Label2[0]);
        ASSERT_EQ(w->WhitenessView, view);
        testing::click(&w->Command1[2]);  // PRINT
    }
    for (int row : {2, 3}) {  // the grey scales: colour change, staining
        w->Sample1 = white;
        w->Sample2 = faded;
        w->Grades = engine::gradeSamples(w->Sample1, w->Sample2, 100);
        w->Text1[0].setText(QString::fromUtf8(name));
        testing::click(&w->Label1[row]);
        testing::click(&w->Command1[2]);
    }
    testing::click(&w->Command1[1]);  // END prints the report
    ASSERT_TRUE(fs::exists(pdf));
    // This row passes once the report's own layout keeps its rules and names inside the page
    // (the whiteness window's files); until then it fails here, as it should.
    for (const std::string& f : pageFaults(pdf, "whiteness_report", "English"))
        ADD_FAILURE() << "whiteness report (its layout is the whiteness window's): " << f;
    const testing::PdfPage page = testing::pdfPageWords(pdf.string());
    int lines = 0;
    for (const testing::PdfWord& word : page.words) lines += word.text == "Name";
    EXPECT_EQ(lines, 4) << "four report entries";
}

}  // namespace
}  // namespace tinctor::app::readme
