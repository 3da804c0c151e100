#pragma once
// Text fields on disk are code page 950 (Traditional Chinese), blank-padded to a fixed width;
// in memory they are UTF-8. Writing blanks NUL, LF and CR and never cuts a double-byte
// character in half; reading never throws, whatever bytes the file holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/le_codec.h"

namespace tinctor::platform {

// UTF-8 to code page 950; a character that code page 950 cannot hold becomes "?".
std::vector<uint8_t> encodeCp950(std::string_view utf8);

// Code page 950 to UTF-8; a byte that does not decode becomes "?".
std::string decodeCp950(ConstBytes bytes);

// Bytes of a code-page-950 string cut to at most `width` bytes without splitting a
// double-byte character (a lead byte that would lose its trail byte is dropped too). Code
// page 936 has the same lead bytes, so this serves its texts too.
std::size_t cp950FitLength(ConstBytes bytes, std::size_t width);

// Writes `utf8` into bytes [at, at + width): control characters blanked, cut, blank-padded.
void putText(Bytes record, std::size_t at, std::size_t width, std::string_view utf8,
             CodePage codePage = CodePage::Cp950);

// Reads bytes [at, at + width) as text, trimmed of blanks (and NULs) at both ends.
std::string getText(ConstBytes record, std::size_t at, std::size_t width, CodePage codePage = CodePage::Cp950);

// The characters a text field never holds: NUL, LF and CR are written (and read) as blanks.
inline bool isBlankedControl(char c) { return c == '\0' || c == '\n' || c == '\r'; }

// Replaces NUL, LF and CR among the first `length` characters of `text` by blanks.
void blankControlChars(std::string& text, std::size_t length);

// Trims blanks at both ends.
std::string trimmed(std::string_view text);

}  // namespace tinctor::platform
