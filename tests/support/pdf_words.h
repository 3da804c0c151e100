#pragma once
// The words of a printed page as the PDF tools read them back (`pdftotext -bbox`): each word's
// text and box in points from the page's top left, and the page's size, so that a test checks
// what lies where on paper: that no word is printed over another and none leaves the page.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/command_output.h"

namespace tinctor::testing {

struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

namespace pdf_words_detail {
inline double attribute(const std::string& tag, const std::string& name) {
    const std::string key = name + "=\"";
    const std::size_t at = tag.find(key);
    return at == std::string::npos ? 0.0 : std::atof(tag.c_str() + at + key.size());
}
inline std::string unescaped(std::string t) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
            t.replace(at, std::string(from).size(), to);
    return t;
}
}  // namespace pdf_words_detail

// Page `page` (from 1) of `pdf`; no words and no size when the tools cannot read it.
inline PdfPage pdfPageWords(const std::string& pdf, int page = 1) {
    const std::string n = std::to_string(page);
    const std::string html = commandOutput("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
    PdfPage out;
    const std::size_t p = html.find("<page ");
    if (p == std::string::npos) return out;
    const std::string pageTag = html.substr(p, html.find('>', p) - p);
    out.width = pdf_words_detail::attribute(pageTag, "width");
    out.height = pdf_words_detail::attribute(pageTag, "height");
    for (std::size_t at = html.find("<word ", p); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::size_t close = html.find('>', at), end = html.find("</word>", at);
        if (close == std::string::npos || end == std::string::npos) break;
        const std::string tag = html.substr(at, close - at);
        out.words.push_back({pdf_words_detail::unescaped(html.substr(close + 1, end - close - 1)),
                             pdf_words_detail::attribute(tag, "xMin"), pdf_words_detail::attribute(tag, "yMin"),
                             pdf_words_detail::attribute(tag, "xMax"), pdf_words_detail::attribute(tag, "yMax")});
    }
    return out;
}

// Whether two word boxes share more than `slack` points both across and down (boxes of the
// same line that merely touch, or lines whose boxes graze, do not count).
inline bool wordsOverlap(const PdfWord& a, const PdfWord& b, double slack = 0.5) {
    const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return across > slack && down > slack;
}

// Every pair of words printed over each other, as "a / b" texts, and every word that leaves the page.
inline std::vector<std::string> layoutFaults(const PdfPage& page) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < page.words.size(); ++i) {
        const PdfWord& a = page.words[i];
        if (a.xMin < 0 || a.yMin < 0 || a.xMax > page.width || a.yMax > page.height)
            faults.push_back("\"" + a.text + "\" leaves the page");
        for (std::size_t j = i + 1; j < page.words.size(); ++j)
            if (wordsOverlap(a, page.words[j])) faults.push_back("\"" + a.text + "\" over \"" + page.words[j].text + "\"");
    }
    return faults;
}

// The words of the line of `first` that follow it, left to right (a line: boxes whose middles
// lie within half a box's height).
inline std::vector<std::string> wordsAfter(const PdfPage& page, const PdfWord& first) {
    std::vector<const PdfWord*> line;
    const double middle = (first.yMin + first.yMax) / 2, half = (first.yMax - first.yMin) / 2;
    for (const PdfWord& w : page.words)
        if (std::abs((w.yMin + w.yMax) / 2 - middle) < half && w.xMin > first.xMin) line.push_back(&w);
    std::sort(line.begin(), line.end(), [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
    std::vector<std::string> out;
    for (const PdfWord* w : line) out.push_back(w->text);
    return out;
}

}  // namespace tinctor::testing
