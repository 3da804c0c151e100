/*
 * Turns a text of named pages into tables of numbered, coloured lines and fetches single pages
 * from the installed file. Parsing is one pass that carries the current page and the line numbers
 * it already has; a line that breaks a rule is reported and skipped, and the pass goes on. A text
 * line is stored only after its last check, so a kept page holds valid lines only. readConceptPage
 * parses the whole file on each call and moves the wanted page out.
 */
#include "engine/concept/concept_pages.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/host_path.h"

namespace tinctor::engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmedView(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Well-formed UTF-8 without control characters: what a label can show as it stands.
bool showableText(std::string_view s) {
    // Indexed by the number of continuation bytes. A code below its entry had a shorter form: C0
    // 80 decodes to 0, below 0x80, and is refused.
    static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};  // shortest form of each length
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return false;
            ++i;
            continue;
        }
        std::size_t extra = 0;
        uint32_t code = 0;
        if ((c & 0xe0) == 0xc0) {
            extra = 1;
            code = c & 0x1fu;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            code = c & 0x0fu;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            code = c & 0x07u;
        } else {
            return false;
        }
        // The lead byte and its `extra` followers must all be there: with 2 bytes left and extra =
        // 2, the sequence is cut off and refused.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xc0) != 0x80) return false;
            code = (code << 6) | (t & 0x3fu);
        }
        // Besides overlong forms, this refuses codes past the last Unicode code point and the
        // surrogate halves, which UTF-8 may not encode.
        if (code < least[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        if (code < 0xa0) return false;  // the second set of control characters
        i += extra + 1;
    }
    return true;
}

// A whole number of at most six digits at the start of `s`; false otherwise.
bool takeNumber(std::string_view& s, long& value) {
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    // Six digits fit even a 32-bit long, so the conversion cannot overflow. On failure `s` and
    // `value` are left as they were.
    if (digits == 0 || digits > 6) return false;
    std::from_chars(s.data(), s.data() + digits, value);
    s.remove_prefix(digits);
    return true;
}

bool validName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

}  // namespace

ConceptPages parseConceptPages(std::string_view text) {
    ConceptPages out;
    if (text.size() > ConceptFileLimit) {
        out.problems.push_back("the file is larger than a page file can be");
        return out;
    }
    // A byte order mark left in place would keep a first line from being seen as a comment or a
    // heading.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    ConceptPage* page = nullptr;
    std::array<bool, ConceptPageLines + 1> given{};  // the current page's line numbers so far
    long fileLine = 0;
    auto drop = [&](std::string_view why) {
        out.problems.push_back("line " + std::to_string(fileLine) + ": " + std::string(why));
    };
    while (!text.empty()) {
        ++fileLine;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view content = trimmedView(line);
        if (content.empty() || content.front() == '#') continue;
        if (content.front() == '[') {
            // Cleared before the heading is checked, so that the lines under a refused heading are
            // dropped instead of joining the page before it.
            page = nullptr;
            if (content.back() != ']' || content.size() < 3) {
                drop("a page name is written [NAME]");
                continue;
            }
            const std::string_view name = content.substr(1, content.size() - 2);
            if (!validName(name)) {
                drop("not a page name");
                continue;
            }
            // A name already present passes even when the limit is reached, so it is reported as a
            // repeat and not as one page too many.
            if (out.pages.size() >= ConceptPageLimit && !out.pages.count(name)) {
                drop("more pages than a page file holds");
                continue;
            }
            auto [it, added] = out.pages.try_emplace(std::string(name));
            if (!added) {
                drop("the page " + std::string(name) + " is given twice; the first one holds");
                continue;
            }
            // Map nodes do not move, so this pointer stays valid while later pages are added.
            page = &it->second;
            given.fill(false);
            continue;
        }
        if (!page) {
            drop("a text line outside a page");
            continue;
        }
        std::string_view rest = content;
        long number = 0, colour = 0;
        // The number must be followed by a blank and more text: both "2x" and a bare "2" are
        // dropped here.
        if (!takeNumber(rest, number) || rest.empty() || !isBlank(rest.front())) {
            drop("no line number");
            continue;
        }
        rest = trimmedView(rest);
        if (!takeNumber(rest, colour) || rest.empty() || !isBlank(rest.front())) {
            drop("no colour");
            continue;
        }
        rest = trimmedView(rest);
        // A lone quote is both front and back, hence the length test. Only the outer pair is taken
        // off, so quotes inside the text need no escape.
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
            drop("the text is not in double quotes");
            continue;
        }
        const std::string_view shown = rest.substr(1, rest.size() - 2);
        if (number < 1 || number > ConceptPageLines) {
            drop("line number " + std::to_string(number) + " is outside 1.." + std::to_string(ConceptPageLines));
            continue;
        }
        if (colour > 15) {
            drop("colour " + std::to_string(colour) + " is outside 0..15");
            continue;
        }
        if (!showableText(shown)) {
            drop("the text is not plain UTF-8");
            continue;
        }
        if (given[static_cast<std::size_t>(number)]) {
            drop("line " + std::to_string(number) + " is given twice; the first one holds");
            continue;
        }
        // A line of blanks stays a blank line; it keeps its text, which the builder skips.
        given[static_cast<std::size_t>(number)] = true;
        page->texts[number] = std::string(shown);
        page->colours[number] = static_cast<int16_t>(colour);
        if (number > page->count) page->count = static_cast<int16_t>(number);
    }
    return out;
}

std::filesystem::path conceptPagesPath() { return platform::hostPath("d:\\dozi\\modzq_pages.txt"); }

// `page` is written only when the result is Found. `problems` is left alone when the file is
// missing or cannot be opened.
ConceptRead readConceptPage(std::string_view name, ConceptPage& page, std::vector<std::string>* problems) {
    const std::filesystem::path file = conceptPagesPath();
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return ConceptRead::NoFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) return ConceptRead::NoFile;
    std::string text;
    char buffer[8192];
    // The last block usually comes up short, which fails the stream; gcount still tells how many
    // bytes of it arrived.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > ConceptFileLimit) break;
    }
    ConceptPages pages = parseConceptPages(text);
    if (problems) *problems = std::move(pages.problems);
    // Tested after the parse, so that the caller still receives the message about the size.
    if (text.size() > ConceptFileLimit) return ConceptRead::NoFile;
    auto it = pages.pages.find(name);
    if (it == pages.pages.end()) return ConceptRead::NoPage;
    page = std::move(it->second);
    return ConceptRead::Found;
}

}  // namespace tinctor::engine
