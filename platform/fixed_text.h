#pragma once
// A text record of exactly N bytes of code page 950 (the 20- and 40-character records of
// the settings store, factor sets and lists). Settings sit at fixed character positions;
// positions count from 1 as the record layouts give them.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp950.h"
#include "platform/numeric_text.h"

namespace tinctor::platform {

template <std::size_t N>
class FixedText {
public:
    FixedText() { clear(); }

    void clear() { bytes_.fill(' '); }
    bool isBlank() const {
        for (uint8_t b : bytes_)
            if (b != ' ') return false;
        return true;
    }

    // The whole record as trimmed UTF-8 text, and its replacement (cut, blank-padded); code
    // page 950 unless the record's file says otherwise.
    std::string text(CodePage codePage = CodePage::Cp950) const { return getText(bytes_, 0, N, codePage); }
    void setText(std::string_view utf8, CodePage codePage = CodePage::Cp950) { putText(bytes_, 0, N, utf8, codePage); }

    // Characters pos .. pos + len - 1 as text (not trimmed), and their numeric value.
    std::string chars(std::size_t pos, std::size_t len) const {
        if (pos < 1 || pos > N) return {};
        len = std::min(len, N - (pos - 1));
        return decodeCp950(ConstBytes(bytes_).subspan(pos - 1, len));
    }
    double number(std::size_t pos, std::size_t len) const { return numericValue(chars(pos, len)); }

    // Replaces characters from pos with the (single-byte) characters of `text`, at most
    // `len` of them and never beyond the record; the record keeps its length.
    void setChars(std::size_t pos, std::size_t len, std::string_view text) {
        if (pos < 1 || pos > N) return;
        std::vector<uint8_t> encoded = encodeCp950(text);
        std::size_t n = std::min<std::size_t>({len, encoded.size(), N - (pos - 1)});
        n = cp950FitLength(encoded, n);
        for (std::size_t i = 0; i < n; ++i) bytes_[pos - 1 + i] = encoded[i] == 0 ? ' ' : encoded[i];
    }

    Bytes bytes() { return bytes_; }
    ConstBytes bytes() const { return bytes_; }
    bool operator==(const FixedText&) const = default;

private:
    std::array<uint8_t, N> bytes_;
};

}  // namespace tinctor::platform
