/*
 * Converts text between UTF-8 and the two code pages through iconv. ASCII input is copied and
 * returns before a converter is opened; other text goes through a per-thread converter chosen by
 * direction and page. The converter's loop puts "?" for what does not convert and carries on, and
 * the caller's skip function decides how far to move past it: a whole character when encoding, one
 * byte when decoding.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <algorithm>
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
        // The handle is reused between calls, so it is put back to its initial state before new
        // text.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            std::size_t r = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            in = inPtr;
            if (r == static_cast<std::size_t>(-1)) {
                // E2BIG only means that the 256-byte buffer is full. The input position has
                // already moved past what was converted, so the next pass continues from there.
                if (errno == E2BIG) continue;
                // EILSEQ or EINVAL: an unconvertible or incomplete sequence.
                out.push_back('?');
                // The cap keeps inLeft, which is unsigned, from wrapping below zero.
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
    // The lead byte gives the length: 0xE4 gives 3, and a stray continuation byte such as 0x85
    // gives 1. The result stays between 1 and the bytes left, so the loop in run moves on.
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::max<std::size_t>(1, std::min(n, left));
}

template <class Text>
bool allAscii(const Text& text) {
    // Without the cast, a signed char of 0x80 or above would be negative and pass as ASCII.
    return std::all_of(text.begin(), text.end(), [](auto c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Most dye names, numbers, codes and every blank field are ASCII.
bool isAscii(ConstBytes bytes) { return allAscii(bytes); }
bool isAscii(std::string_view text) { return allAscii(text); }

std::vector<uint8_t> encodeText(std::string_view utf8, CodePage codePage) {
    if (isAscii(utf8)) return {utf8.begin(), utf8.end()};
    // One handle cannot serve two threads at once, hence thread_local. Both are opened when a
    // thread first gets here, whichever page is asked for.
    thread_local Converter toCp950("CP950", "UTF-8");
    thread_local Converter toCp936("CP936", "UTF-8");
    Converter& converter = codePage == CodePage::Cp936 ? toCp936 : toCp950;
    std::string out = converter.run(utf8.data(), utf8.size(), utf8SequenceLength);
    return {out.begin(), out.end()};
}

std::string decodeText(ConstBytes bytes, CodePage codePage) {
    if (isAscii(bytes)) return std::string(bytes.begin(), bytes.end());
    thread_local Converter fromCp950("UTF-8", "CP950");
    thread_local Converter fromCp936("UTF-8", "CP936");
    Converter& converter = codePage == CodePage::Cp936 ? fromCp936 : fromCp950;
    // Skipping a single byte gives the byte after a bad lead byte its own try, so a plain letter
    // there survives.
    return converter.run(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                         [](const char*, std::size_t) -> std::size_t { return 1; });
}

}  // namespace tinctor::platform
