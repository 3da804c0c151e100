#pragma once
// The double-byte code pages a text field can be stored in: 950 (Traditional Chinese, every
// data file and the caption files of languages 1 and 2) and 936 (Simplified Chinese, the
// caption file of language 3). Both take a lead byte 0x81..0xFE and one trail byte.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/le_codec.h"

namespace tinctor::platform {

enum class CodePage { Cp950, Cp936 };

// Whether every byte is ASCII: such a text reads the same in both code pages and in UTF-8,
// and needs no conversion either way.
bool isAscii(ConstBytes bytes);
bool isAscii(std::string_view text);

// UTF-8 to the code page; a character that the code page cannot hold becomes "?".
std::vector<uint8_t> encodeText(std::string_view utf8, CodePage codePage);

// The code page to UTF-8; a byte that does not decode becomes "?".
std::string decodeText(ConstBytes bytes, CodePage codePage);

}  // namespace tinctor::platform
