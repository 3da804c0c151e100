#pragma once
// The phrase lists: text list `PhraseListNumber` (bbmm<nn>, 40-character records) shown in
// six pages of 70 texts, text t being record t. The phrase picker reads and saves a page
// through these, and hands a picked text to its caller cleaned of line ends.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tinctor::engine {

inline constexpr int PhrasePages = 6;
inline constexpr int PhrasesPerPage = 70;
// The bytes of a phrase record (code page 950): a longer text is no phrase of the list.
inline constexpr std::size_t PhraseWidth = 40;

using PhrasePage = std::array<std::string, PhrasesPerPage>;

// Record number of the first text of page p (1-6).
inline int32_t firstPhraseRecord(int page) { return PhrasesPerPage * (page - 1) + 1; }

// The texts of page p of list `PhraseListNumber`, trimmed; a record past the end of the list
// reads blank. List 10 is pre-sized to 420 blank texts when it holds none. False when the
// list file could not be used (the texts it could not read are empty).
bool readPhrasePage(int page, PhrasePage& texts);

// Writes the texts of page p to their records, each trimmed, cut or padded to 40 characters,
// NUL, LF and CR blanked, all of them or none. False when the change failed or was refused:
// the list is then as it was.
bool savePhrasePage(int page, const PhrasePage& texts);

// The text a pick returns: trimmed, NUL, LF and CR made blanks, trimmed again.
std::string phrasePickText(std::string_view text);

}  // namespace tinctor::engine
