#pragma once
// The texts of the concept pages window: a UTF-8 text file of pages keyed by name, each a
// list of numbered lines with a palette colour. The file:
//   # a comment
//   [MOD019]
//   2 15 "a heading"
//   4 14 "  text with its blanks kept"
// A line number that is missing is a blank line; a page's count is its last line. The window
// has 48 text lines: a line numbered outside 1..48, coloured outside 0..15, given twice or not
// written as above is dropped and reported, so no page ever lays out more than 48 lines.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded.h"

namespace tinctor::engine {

inline constexpr int ConceptPageLines = 48;   // text lines of the window
inline constexpr std::size_t ConceptFileLimit = 1 << 20;  // a larger file is not a page file
inline constexpr std::size_t ConceptPageLimit = 200;      // pages kept of one file (the window shows 29)

// A page as the page builder takes it: line k is texts[k] in palette colour colours[k], for
// k = 1 .. count; element 0 is unused; an empty or all-blank text is a blank line.
struct ConceptPage {
    platform::Bounded<std::string, 0, 200> texts;
    platform::Bounded<int16_t, 0, 200> colours;
    int16_t count = 0;
};

struct ConceptPages {
    std::map<std::string, ConceptPage, std::less<>> pages;
    std::vector<std::string> problems;  // dropped lines, with their line numbers in the file
};

ConceptPages parseConceptPages(std::string_view text);

// The installed page file: D:\DOZI\modzq_pages.txt.
std::filesystem::path conceptPagesPath();

enum class ConceptRead { Found, NoFile, NoPage };
// Reads the page `name` from the installed file (read afresh on every call); `problems`
// receives what was dropped from the file.
ConceptRead readConceptPage(std::string_view name, ConceptPage& page, std::vector<std::string>* problems = nullptr);

}  // namespace tinctor::engine
