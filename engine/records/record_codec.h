#pragma once
// Field helpers shared by the record codecs of the job archive and the list files: text
// fields, rows of singles and integers, and the rule that a single on file or in a buffer is
// never inf or NaN (a non-finite value is stored and read as 0).
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bounded.h"
#include "platform/cp950.h"
#include "platform/le_codec.h"

namespace tinctor::engine::codec {

using platform::Bytes;
using platform::ConstBytes;

inline float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

inline void putSingle(Bytes b, std::size_t at, float v) { platform::putF32(b, at, finite(v)); }
inline float getSingle(ConstBytes b, std::size_t at) { return finite(platform::getF32(b, at)); }

// The rows below walk the row's items in order (item k of Lo..Hi at `at` + width * (k - Lo)):
// every record of the files goes through them, and an index check per item cost more than the
// byte codec itself.
template <long Lo, long Hi>
void putSingles(Bytes b, std::size_t at, const platform::Bounded<float, Lo, Hi>& row) {
    for (std::size_t i = 0; i < row.size; ++i) putSingle(b, at + 4 * i, row.data()[i]);
}
template <long Lo, long Hi>
void getSingles(ConstBytes b, std::size_t at, platform::Bounded<float, Lo, Hi>& row) {
    for (std::size_t i = 0; i < row.size; ++i) row.data()[i] = getSingle(b, at + 4 * i);
}

template <long Lo, long Hi>
void putInt16s(Bytes b, std::size_t at, const platform::Bounded<int16_t, Lo, Hi>& row) {
    for (std::size_t i = 0; i < row.size; ++i) platform::putI16(b, at + 2 * i, row.data()[i]);
}
template <long Lo, long Hi>
void getInt16s(ConstBytes b, std::size_t at, platform::Bounded<int16_t, Lo, Hi>& row) {
    for (std::size_t i = 0; i < row.size; ++i) row.data()[i] = platform::getI16(b, at + 2 * i);
}

template <long Lo, long Hi>
void putInt32s(Bytes b, std::size_t at, const platform::Bounded<int32_t, Lo, Hi>& row) {
    for (std::size_t i = 0; i < row.size; ++i) platform::putI32(b, at + 4 * i, row.data()[i]);
}
template <long Lo, long Hi>
void getInt32s(ConstBytes b, std::size_t at, platform::Bounded<int32_t, Lo, Hi>& row) {
    for (std::size_t i = 0; i < row.size; ++i) row.data()[i] = platform::getI32(b, at + 4 * i);
}

// A text field as the routines hand it out: control characters blanked (as they are before
// every write), then trimmed, so that a record read and written back keeps its texts.
inline std::string getCleanText(ConstBytes b, std::size_t at, std::size_t width) {
    const ConstBytes field = b.subspan(at, width);
    if (platform::isAscii(field)) {
        // Most fields: blanked and trimmed in one pass (the ends of the general path below
        // trim blanks, NULs and what the blanking turns into blanks).
        auto control = [](uint8_t c) { return platform::isBlankedControl(static_cast<char>(c)); };
        std::size_t begin = 0, end = field.size();
        while (begin < end && (field[begin] == ' ' || control(field[begin]))) ++begin;
        while (end > begin && (field[end - 1] == ' ' || control(field[end - 1]))) --end;
        std::string text(field.begin() + static_cast<long>(begin), field.begin() + static_cast<long>(end));
        for (char& c : text)
            if (control(static_cast<uint8_t>(c))) c = ' ';
        return text;
    }
    std::string text = platform::getText(b, at, width);
    platform::blankControlChars(text, text.size());
    return platform::trimmed(text);
}

// Consecutive text fields of `width` bytes each.
template <long Lo, long Hi>
void putTexts(Bytes b, std::size_t at, std::size_t width, const platform::Bounded<std::string, Lo, Hi>& row) {
    for (long k = Lo; k <= Hi; ++k) platform::putText(b, at + width * static_cast<std::size_t>(k - Lo), width, row[k]);
}
template <long Lo, long Hi>
void getTexts(ConstBytes b, std::size_t at, std::size_t width, platform::Bounded<std::string, Lo, Hi>& row) {
    for (long k = Lo; k <= Hi; ++k) row[k] = getCleanText(b, at + width * static_cast<std::size_t>(k - Lo), width);
}

// Blanks over a stretch of a record (the fields marked "not used").
inline void putBlanks(Bytes b, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) b[at + i] = ' ';
}

// The file image of a record type's blank record: what Record{} encodes to, encoded once (the
// file routines open a record file with it at every call, and encoding the texts of a blank
// record costs more than many a read).
template <class Record>
const std::vector<uint8_t>& blankImage() {
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> encoded(Record::Size);
        Record{}.encode(encoded);
        return encoded;
    }();
    return image;
}

}  // namespace tinctor::engine::codec
