/*
 * Moves text between UTF-8 strings and fixed-width record fields. putText writes ASCII directly
 * and sends the rest through encodeText, filling the whole width either way, while getText trims
 * the raw bytes before it decodes them. Callers must pass a record that holds at least at + width
 * bytes.
 */
#include "platform/cp950.h"

#include <algorithm>

namespace tinctor::platform {
namespace {

bool isLeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

std::vector<uint8_t> encodeCp950(std::string_view utf8) { return encodeText(utf8, CodePage::Cp950); }

std::string decodeCp950(ConstBytes bytes) { return decodeText(bytes, CodePage::Cp950); }

std::size_t cp950FitLength(ConstBytes bytes, std::size_t width) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        // With a double-byte character, a letter and another double-byte character cut to width 4,
        // i goes to 2, then 3, and stops there because 3 + 2 exceeds 4.
        std::size_t n = (isLeadByte(bytes[i]) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + n > width) break;
        i += n;
    }
    return i;
}

void putText(Bytes record, std::size_t at, std::size_t width, std::string_view utf8, CodePage codePage) {
    // ASCII is written straight, its control characters blanked as below.
    if (isAscii(utf8)) {
        for (std::size_t i = 0; i < width; ++i) {
            const char c = i < utf8.size() ? utf8[i] : ' ';
            record[at + i] = isBlankedControl(c) ? uint8_t{' '} : static_cast<uint8_t>(c);
        }
        return;
    }
    std::string clean(utf8);
    blankControlChars(clean, clean.size());
    std::vector<uint8_t> encoded = encodeText(clean, codePage);
    std::size_t n = cp950FitLength(encoded, width);
    // A byte left over when a double-byte character did not fit becomes a blank too.
    for (std::size_t i = 0; i < width; ++i) record[at + i] = i < n ? encoded[i] : ' ';
}

std::string getText(ConstBytes record, std::size_t at, std::size_t width, CodePage codePage) {
    std::size_t begin = at, end = at + width;
    auto blank = [](uint8_t b) { return b == ' ' || b == 0; };
    while (begin < end && blank(record[begin])) ++begin;
    while (end > begin && blank(record[end - 1])) --end;
    // Trimming before decoding is sound because trail bytes start at 0x40, so a blank or NUL is
    // not half of a character.
    return decodeText(record.subspan(begin, end - begin), codePage);
}

void blankControlChars(std::string& text, std::size_t length) {
    for (std::size_t i = 0; i < length && i < text.size(); ++i)
        if (isBlankedControl(text[i])) text[i] = ' ';
}

std::string trimmed(std::string_view text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = text.find_last_not_of(' ');
    return std::string(text.substr(b, e - b + 1));
}

}  // namespace tinctor::platform
