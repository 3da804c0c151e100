/*
 * Checks the conversions between program values and the bytes or digits of fixed-width records:
 * code page text, number parsing and formatting, rounding, little-endian fields and positioned
 * characters. The tables pair an input with its exact result, and the edge cases matter more than
 * the plain ones: a character cut by the field's end, halves, overflow and text that is no number.
 * Buffers and results start from marker values such as 'x' or -7, so that an unwanted write shows.
 */
#include <gtest/gtest.h>

#include "platform/cp950.h"
#include "platform/fixed_text.h"
#include "platform/le_codec.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"

namespace tinctor::platform {
namespace {

TEST(Cp950, KnownCharactersEncodeToTheirCodePoints) {
    // 中 = A4 A4, 文 = A4 E5 in code page 950.
    EXPECT_EQ(encodeCp950("中文A"), std::vector<uint8_t>({0xA4, 0xA4, 0xA4, 0xE5, 'A'}));
    std::vector<uint8_t> bytes{0xA4, 0xA4, 0xA4, 0xE5};
    EXPECT_EQ(decodeCp950(bytes), "中文");
}

TEST(Cp936, SimplifiedCharactersHaveTheirOwnCodePointsAndCutLikeCodePage950) {
    // 电 = B5 E7, 脑 = C4 D4 in code page 936; code page 950 has neither.
    EXPECT_EQ(encodeText("电脑A", CodePage::Cp936), std::vector<uint8_t>({0xB5, 0xE7, 0xC4, 0xD4, 'A'}));
    EXPECT_EQ(decodeText(std::vector<uint8_t>{0xB5, 0xE7, 0xC4, 0xD4}, CodePage::Cp936), "电脑");
    // A character the code page lacks becomes one question mark, so the encoded length shrinks
    // from two bytes to one.
    EXPECT_EQ(encodeText("电", CodePage::Cp950), std::vector<uint8_t>({'?'}));
    // 中 is D6 D0 in code page 936 and A4 A4 in code page 950.
    EXPECT_EQ(decodeText(std::vector<uint8_t>{0xD6, 0xD0}, CodePage::Cp936), "中");
    std::vector<uint8_t> record(5, 'x');
    // AB and the first character take 4 of the 5 bytes. The second needs two, so the last byte
    // becomes a blank and not half a character.
    putText(record, 0, 5, "AB电脑", CodePage::Cp936);
    EXPECT_EQ(record, std::vector<uint8_t>({'A', 'B', 0xB5, 0xE7, ' '}));
    EXPECT_EQ(getText(record, 0, 5, CodePage::Cp936), "AB电");
}

TEST(Cp950, SingleByteTextsDecodeAsTheyStandAndMixedOnesThroughTheCodePage) {
    // Every single-byte character is its ASCII self; one double-byte character in a text makes
    // the whole text go through the code page (中 = A4 A4), with a lone lead byte as "?".
    std::vector<uint8_t> ascii;
    // Control characters and NUL are included: decoding keeps them, whereas putText turns them
    // into blanks.
    for (int b = 0; b < 0x80; ++b) ascii.push_back(static_cast<uint8_t>(b));
    const std::string text = decodeCp950(ascii);
    ASSERT_EQ(text.size(), 128u);
    for (int b = 0; b < 0x80; ++b) EXPECT_EQ(static_cast<uint8_t>(text[static_cast<std::size_t>(b)]), b);
    EXPECT_EQ(decodeCp950(std::vector<uint8_t>{'R', 'e', 'd', ' ', 0xA4, 0xA4, '3'}), "Red 中3");
    EXPECT_EQ(decodeCp950(std::vector<uint8_t>{'A', 0xA4}), "A?");
}

TEST(Cp950, CutAtFieldWidthKeepsWholeCharacters) {
    std::vector<uint8_t> record(5, 'x');
    putText(record, 0, 5, "AB中文");  // A B A4 A4 | A4 E5 : the second character does not fit
    EXPECT_EQ(record, std::vector<uint8_t>({'A', 'B', 0xA4, 0xA4, ' '}));
    EXPECT_EQ(getText(record, 0, 5), "AB中");
}

TEST(Cp950, ControlCharactersBecomeBlanksAndPaddingIsBlank) {
    std::vector<uint8_t> record(8, 0);
    // The length 7 is given because the text holds a NUL, at which a plain literal would end. The
    // eighth byte is padding.
    putText(record, 0, 8, std::string("a\nb\rc\0d", 7));
    EXPECT_EQ(std::string(record.begin(), record.end()), "a b c d ");
}

TEST(Cp950, AsciiLongerThanTheFieldIsCutAtItsWidthAndTouchesNothingAfter) {
    std::vector<uint8_t> record(5, 'x');
    // The field covers bytes 1 to 3; the x on either side shows that neither neighbour is written.
    putText(record, 1, 3, "ABCDE");
    EXPECT_EQ(record, std::vector<uint8_t>({'x', 'A', 'B', 'C', 'x'}));
    EXPECT_EQ(encodeCp950("ABC"), std::vector<uint8_t>({'A', 'B', 'C'}));
}

TEST(Cp950, UndecodableBytesNeverThrow) {
    // Only the z is required to survive; how the invalid bytes around it come out is left open.
    std::vector<uint8_t> junk{0xFF, 0x80, 'z', 0xA4};  // a lead byte without its trail at the end
    std::string text;
    EXPECT_NO_THROW(text = decodeCp950(junk));
    EXPECT_NE(text.find('z'), std::string::npos);
}

TEST(Cp950, ReadingTrimsBlanksAndNuls) {
    // The leading blank goes too, and the NUL between the trailing blanks does not stop the
    // trimming.
    std::vector<uint8_t> record{' ', 'a', 'b', ' ', 0, ' '};
    EXPECT_EQ(getText(record, 0, 6), "ab");
}

TEST(BlankControlChars, OnlyTheGivenLengthChanges) {
    std::string text("\n\n\n\n\n\n\n\n\n\n", 10);
    blankControlChars(text, 5);
    EXPECT_EQ(text, std::string("     \n\n\n\n\n"));
}

TEST(NumericValue, LeadingNumberOrZero) {
    struct Case { const char* text; double value; };
    // Parsing stops at the first character that cannot continue the number: "7e" has no exponent
    // digits and gives 7, and "  4 5" gives 4. Text without a leading number gives 0, so a caller
    // cannot tell it from a real zero.
    for (Case c : {Case{"12.5kg", 12.5}, {"  -3", -3}, {"---", 0}, {"-", 0}, {"", 0}, {"abc", 0},
                   {"0.001", 0.001}, {"1e2", 100}, {"7e", 7}, {".5", 0.5}, {"  4 5", 4}, {"+2", 2}})
        EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << c.text;
}

TEST(WholeNumber, TheWholeTextIsOneFiniteNumberOrNothing) {
    struct Case { const char* text; bool taken; double value; };
    // Stricter than numericValue: trailing text is refused, and so is "1e2", which numericValue
    // reads as 100. Blanks or a tab around the number are accepted.
    for (Case c : {Case{"12", true, 12}, {" -3.5 ", true, -3.5}, {".5", true, 0.5}, {"1e2", false, 0},
                   {"+2", true, 2}, {"\t0.65", true, 0.65}, {"", false, 0}, {"   ", false, 0}, {"0.8x", false, 0},
                   {"12.5kg", false, 0}, {"abc", false, 0}, {"4 5", false, 0}, {"1e400", false, 0},
                   {"inf", false, 0}, {"nan", false, 0}, {"-", false, 0}, {"1,5", false, 0}}) {
        double v = -7;
        EXPECT_EQ(wholeNumber(c.text, v), c.taken) << c.text;
        EXPECT_DOUBLE_EQ(v, c.taken ? c.value : -7) << c.text << ": a refused text leaves the value alone";
    }
}

TEST(FormatNumber, PatternsOfTheTextRecords) {
    struct Case { double value; const char* pattern; const char* text; };
    // 12.125 and 12.375 are exact in binary, so they are true halves and go to the even digit:
    // 12.12 and 12.38. The zeros set a minimum width, so 123 under "00" keeps its three digits,
    // and a minus sign comes on top of them.
    for (Case c : {Case{5, "00", "05"}, {123, "00", "123"}, {4700, "00000", "04700"}, {1.5, "0.00", "1.50"},
                   {12.125, "000.00", "012.12"}, {12.375, "000.00", "012.38"}, {2.5, "00", "02"},
                   {-1, "00", "-01"}, {0.004, "0.00", "0.00"}})
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

TEST(Rounding, HalvesToEvenAndSaturation) {
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(-2.5), -2);
    // Values out of range stop at the nearest limit instead of wrapping round; not-a-number
    // becomes 0.
    EXPECT_EQ(toInt16(40000.0), 32767);
    EXPECT_EQ(toInt16(-40000.0), -32768);
    EXPECT_EQ(toInt16(std::nan("")), 0);
    EXPECT_EQ(toInt16(HUGE_VAL), 32767);
    EXPECT_EQ(toInt16(-HUGE_VAL), -32768);
    EXPECT_EQ(toInt32(HUGE_VAL), 2147483647);
    // 400 percent is 40000 hundredths, beyond 32767, so it stops at that limit.
    EXPECT_EQ(percentToHundredths(400.0f), 32767);
    double q = 0;
    // The return value reports the zero divisor, so it must be checked before the quotient is
    // used.
    EXPECT_FALSE(safeDivide(1, 0, q));
}

TEST(LittleEndian, FieldsAtTheirOffsets) {
    std::vector<uint8_t> b(10, 0);
    // -999 is 0xFC19, stored low byte first as 19 FC; 1.0f is 0x3F800000, stored as 00 00 80 3F.
    // The fields are packed without padding, which puts the 4-byte ones at offsets 2 and 6, not
    // multiples of 4.
    putI16(b, 0, -999);
    putI32(b, 2, 0x01020304);
    putF32(b, 6, 1.0f);
    EXPECT_EQ(b, std::vector<uint8_t>({0x19, 0xFC, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(getI16(b, 0), -999);
    EXPECT_EQ(getI32(b, 2), 0x01020304);
    EXPECT_EQ(getF32(b, 6), 1.0f);
}

TEST(FixedText, CharactersAtPositionsFromOne) {
    FixedText<20> t;
    t.setChars(3, 2, "07");
    // Positions count from 1, so only 19 and 20 remain in a record of 20: A and B are kept, C to E
    // dropped. Positions never set read as blanks.
    t.setChars(19, 5, "ABCDE");  // never beyond the record
    EXPECT_EQ(std::string(t.bytes().begin(), t.bytes().end()), std::string("  07              AB"));
    EXPECT_EQ(t.number(3, 2), 7);
    EXPECT_EQ(t.chars(19, 2), "AB");
}

}  // namespace
}  // namespace tinctor::platform
