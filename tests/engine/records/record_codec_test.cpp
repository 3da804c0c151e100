#include "engine/records/record_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinctor::engine {
namespace {

// A text field as the routines hand it out: NUL, LF and CR blanked, blanks trimmed at both ends,
// code page 950 decoded. Fields of ASCII and fields with double-byte characters alike.
TEST(RecordCodec, CleanTextBlanksControlCharactersAndTrims) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {std::string("  ab\ncd\0 ", 10), "ab cd"},
        {std::string("\n\r\0 x \r  ", 9), "x"},
        {std::string("\0\0\0\0", 4), ""},
        {std::string("a\0\0b", 4), "a  b"},
        {"    ", ""},
        {"exactly8", "exactly8"},
        {std::string("\n\xA4\xA4\r\0", 5), "\xE4\xB8\xAD"},        // 中 between control characters
        {std::string(" \xA4\xA4\nx ", 6), "\xE4\xB8\xAD x"},       // 中, a blanked LF, x
    };
    for (const Case& c : cases) {
        // The field sits between other bytes, which must not show through.
        std::vector<uint8_t> record(2, 'Z');
        record.insert(record.end(), c.bytes.begin(), c.bytes.end());
        record.push_back('Z');
        EXPECT_EQ(codec::getCleanText(record, 2, c.bytes.size()), c.text) << "field of " << c.bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace tinctor::engine
