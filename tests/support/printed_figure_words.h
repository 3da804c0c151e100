#pragma once
// Figures read from printed pages as a reader finds them: a caption's words, then the number
// printed after it on its line. A print of several sheets (side by side, row under row, onto
// further pages) repeats each caption once a sheet, so the occurrences of a caption taken in
// reading order (page by page, top to bottom, left to right) are the sheets in the order they
// were printed; each is judged against that sheet's own figure.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pdf_words.h"

namespace tinctor::testing {

// A word of a print: its page (from 1) and the word.
struct PrintWord {
    int page = 0;
    const PdfWord* word = nullptr;
};

inline bool readsAsNumber(const std::string& t, double& value) {
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return !t.empty() && end == t.c_str() + t.size();
}

// The places a printed figure shows after its point (0 without a point).
inline int printedPlaces(const std::string& t) {
    const std::size_t point = t.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
}

inline std::string printedFigure(double v, int places = 3) {
    char t[32];
    std::snprintf(t, sizeof t, "%.*f", places, v);
    return t;
}

// The words of `caption` (one or more words, blank-separated) as printed, in reading order:
// each occurrence named by its last word. Lines are words whose middles lie within 2 points.
inline std::vector<PrintWord> captionsInReadingOrder(const std::vector<PdfPage>& pages, const std::string& caption) {
    std::vector<std::string> parts;
    std::istringstream in(caption);
    for (std::string w; in >> w;) parts.push_back(w);
    std::vector<PrintWord> out;
    if (parts.empty()) return out;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const PdfWord& w : pages[p].words) {
            if (w.text != parts.front()) continue;
            const PdfWord* last = &w;
            if (parts.size() > 1) {
                const auto rest = wordsAfter(pages[p], w);
                if (rest.size() < parts.size() - 1 || !std::equal(parts.begin() + 1, parts.end(), rest.begin())) continue;
                for (const PdfWord& x : pages[p].words)
                    if (&x != &w && x.text == parts.back() && std::abs((x.yMin + x.yMax) / 2 - (w.yMin + w.yMax) / 2) < 2 &&
                        x.xMin > w.xMin && (last == &w || x.xMin < last->xMin))
                        last = &x;
            }
            out.push_back({static_cast<int>(p) + 1, last});
        }
    std::sort(out.begin(), out.end(), [](const PrintWord& a, const PrintWord& b) {
        if (a.page != b.page) return a.page < b.page;
        const double ya = (a.word->yMin + a.word->yMax) / 2, yb = (b.word->yMin + b.word->yMax) / 2;
        if (std::abs(ya - yb) >= 2) return ya < yb;
        return a.word->xMin < b.word->xMin;
    });
    return out;
}

// The first word printed after `at` on its line; empty when there is none.
// The words found point into `pages`, which must outlive them: no temporary.
std::vector<PrintWord> captionsInReadingOrder(std::vector<PdfPage>&& pages, const std::string& caption) = delete;

inline std::string wordPrintedAfter(const std::vector<PdfPage>& pages, const PrintWord& at) {
    const auto rest = wordsAfter(pages[static_cast<std::size_t>(at.page) - 1], *at.word);
    return rest.empty() ? std::string() : rest.front();
}

// One figure a sheet must print: the number after `caption`, within `tolerance` of `value`.
struct ExpectedFigure {
    std::string caption;
    double value = 0;
    double tolerance = 0;
};

// Each sheet's figures (`sheets`, in the order printed) against the print: every caption of a
// sheet printed once a sheet, the k-th occurrence followed by sheet k's figure.
inline void sheetFigureFaults(const std::vector<PdfPage>& pages, const std::vector<std::vector<ExpectedFigure>>& sheets,
                              std::vector<std::string>& faults) {
    if (sheets.empty()) return;
    for (std::size_t f = 0; f < sheets.front().size(); ++f) {
        const std::string& caption = sheets.front()[f].caption;
        const auto found = captionsInReadingOrder(pages, caption);
        if (found.size() != sheets.size()) {
            faults.push_back("\"" + caption + "\" is printed " + std::to_string(found.size()) + " times for " +
                             std::to_string(sheets.size()) + " sheet(s)");
            continue;
        }
        for (std::size_t k = 0; k < sheets.size(); ++k) {
            const ExpectedFigure& e = sheets[k][f];
            const std::string printed = wordPrintedAfter(pages, found[k]);
            const std::string where =
                sheets.size() == 1 ? std::string() : "sheet " + std::to_string(k + 1) + " (page " + std::to_string(found[k].page) + "): ";
            double v = 0;
            if (!readsAsNumber(printed, v))
                faults.push_back(where + "no figure after \"" + caption + "\" (\"" + printed + "\")");
            else if (!(std::abs(v - e.value) <= e.tolerance))
                faults.push_back(where + "\"" + caption + "\" reads " + printed + ", computed " + printedFigure(e.value) +
                                 " (tolerance " + printedFigure(e.tolerance) + ")");
        }
    }
}

}  // namespace tinctor::testing
