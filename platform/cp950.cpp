#include "platform/cp950.h"

#include <algorithm>

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace tinctor::platform {
namespace {

// One conversion handle per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible; on a byte sequence that does not convert, appends
    // `replacement` and skips `skip(in)` bytes of input.
    template <typename Skip>
    std::string run(const char* in, std::size_t inLeft, Skip skip) {
        std::string out;
        char buffer[256];
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            std::size_t r = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            in = inPtr;
            if (r == static_cast<std::size_t>(-1)) {
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: an unconvertible or incomplete sequence.
                out.push_back('?');
                std::size_t n = std::min(skip(in, inLeft), inLeft);
                in += n;
                inLeft -= n;
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    iconv_t handle_;
};

std::size_t utf8SequenceLength(const char* p, std::size_t left) {
    auto c = static_cast<unsigned char>(*p);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::max<std::size_t>(1, std::min(n, left));
}

bool isLeadByte(uint8_t b) { return b >= 0x81 && b <= 0xFE; }

template <class Text>
bool allAscii(const Text& text) {
    return std::all_of(text.begin(), text.end(), [](auto c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Most dye names, numbers, codes and every blank field are ASCII.
bool isAscii(ConstBytes bytes) { return allAscii(bytes); }
bool isAscii(std::string_view text) { return allAscii(text); }

std::vector<uint8_t> encodeCp950(std::string_view utf8) {
    if (isAscii(utf8)) return {utf8.begin(), utf8.end()};
    thread_local Converter toCp950("CP950", "UTF-8");
    std::string out = toCp950.run(utf8.data(), utf8.size(), utf8SequenceLength);
    return {out.begin(), out.end()};
}

std::string decodeCp950(ConstBytes bytes) {
    if (isAscii(bytes)) return std::string(bytes.begin(), bytes.end());
    thread_local Converter fromCp950("UTF-8", "CP950");
    return fromCp950.run(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                         [](const char*, std::size_t) -> std::size_t { return 1; });
}

std::size_t cp950FitLength(ConstBytes bytes, std::size_t width) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t n = (isLeadByte(bytes[i]) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + n > width) break;
        i += n;
    }
    return i;
}

void putText(Bytes record, std::size_t at, std::size_t width, std::string_view utf8) {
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
    std::vector<uint8_t> encoded = encodeCp950(clean);
    std::size_t n = cp950FitLength(encoded, width);
    for (std::size_t i = 0; i < width; ++i) record[at + i] = i < n ? encoded[i] : ' ';
}

std::string getText(ConstBytes record, std::size_t at, std::size_t width) {
    std::size_t begin = at, end = at + width;
    auto blank = [](uint8_t b) { return b == ' ' || b == 0; };
    while (begin < end && blank(record[begin])) ++begin;
    while (end > begin && blank(record[end - 1])) --end;
    return decodeCp950(record.subspan(begin, end - begin));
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
