/*
 * Checks how a material's dye headers, dye levels and the substrate curve are stored, by calling
 * the access routines and comparing both their answers and the raw bytes on disk. Each routine
 * takes an operation code and also answers through its record and material arguments, so the tests
 * pass variables and look at them after the call. Header contents travel through the one
 * DyeHeaderBuffer: a write stores what it holds and a search leaves the header it read there, so
 * the order of calls matters. Used marks, candidates and the substrate curve come back through
 * shared(). Records count from 1 while file offsets count from 0, hence the "- 1" in the byte
 * positions.
 */
#include "engine/dyes/dye_database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/dyes/dye_records.h"
#include "platform/le_codec.h"
#include "tests/engine/dyes/dye_fixture.h"
#include "tests/support/no_write_override.h"

namespace tinctor::engine::test {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Copies n bytes from offset at. Nothing checks the range, so a caller must know that at + n lies
// inside the bytes; the tests that cut up a whole file mostly assert its size first.
std::vector<uint8_t> slice(const std::vector<uint8_t>& bytes, std::size_t at, std::size_t n) {
    return {bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n)};
}
// The expected bytes of a text field: s, then blanks up to width. A longer s would be cut to
// width. It takes bytes, not characters, so Chinese text has to be given in its stored encoding.
std::vector<uint8_t> text(const std::string& s, std::size_t width) {
    std::vector<uint8_t> v(s.begin(), s.end());
    v.resize(width, ' ');
    return v;
}

// A header has a name when its name field holds anything but blanks and 0s: the same answer
// as decoding the name and looking whether it is empty, which the scans over all headers skip.
TEST(DyeHeaderName, IsPresentExactlyWhenTheDecodedNameIsNotEmpty) {
    // Each case lists only the bytes that differ from a blank header, as pairs of position and
    // value. Positions count from the start of the name field, so 39 is its last byte.
    struct Case {
        std::vector<std::pair<std::size_t, uint8_t>> bytes;  // name field positions set
        bool named;
    } cases[] = {
        {{}, false},                                  // 40 blanks
        {{{0, 0}, {7, 0}, {39, 0}}, false},           // blanks and 0s
        {{{0, 'A'}}, true},
        {{{39, 'z'}}, true},                          // only the last character
        {{{5, 0x81}}, true},                          // a lead byte without its second byte
        {{{12, 0xFF}, {13, 0}}, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> image = blankHeaderImage();
        for (auto [at, b] : c.bytes) image[header_at::Name + at] = b;
        EXPECT_EQ(headerHasName(image), c.named) << c.bytes.size();
        // The quick test must agree with the decoder for the same image, not just with the table
        // above, or scans would skip or count other dyes than a reader of the names sees.
        EXPECT_EQ(headerHasName(image), !headerName(image).empty()) << c.bytes.size();
    }
    // Fields around the name do not count.
    std::vector<uint8_t> image = blankHeaderImage();
    // The bytes on either side of the name belong to the hue point (offsets 96 and 97) and the
    // price (from 138). A test of the name that ran one byte too far either way would answer true
    // here.
    image[header_at::Name - 1] = 'X';
    image[header_at::Name + NameWidth] = 'X';
    EXPECT_FALSE(headerHasName(image));
}

TEST_F(DyeDatabaseTest, NewMaterialIs420BlankHeadersAnd10080ZeroLevels) {
    int32_t count = 0;
    int16_t material = 0;  // replaced by CurrentMaterial
    // The count comes back in the record argument and the material really used in the last one,
    // which is why both are variables.
    ASSERT_TRUE(DyeHeaderFile(CountRecords, count, "", material));
    EXPECT_EQ(count, 420);
    EXPECT_EQ(material, 1);
    colour::Curve curve;
    float concentration = 0;
    ASSERT_TRUE(DyeLevelFile(CountRecords, count, curve, concentration, material));
    EXPECT_EQ(count, 10080);

    auto headers = readBytes(vrl("vrla001.dat"));
    auto levels = readBytes(vrl("vrlb001.dat"));
    // 420 headers of 348 bytes make 146160, and 420 dyes of 24 levels make 10080 records of 66
    // bytes, 665280 in all. The slices below rely on the header size asserted here.
    ASSERT_EQ(headers.size(), 146160u);
    ASSERT_EQ(levels.size(), 665280u);
    EXPECT_EQ(levels, std::vector<uint8_t>(665280, 0));
    // Each header: 24 zero summaries and hue point, 40 blank name bytes, zero price, blank
    // texts and unit, zero counts, blank date.
    std::vector<uint8_t> blank(348, ' ');
    // The first 98 bytes are 24 summaries of 4 bytes and the 2 bytes of the hue point. These
    // numeric fields are binary zeros, whereas an empty text is blanks, so a blank header is not a
    // run of one byte value.
    std::fill(blank.begin(), blank.begin() + 98, 0);
    std::fill(blank.begin() + 138, blank.begin() + 142, 0);
    std::fill(blank.begin() + 334, blank.begin() + 340, 0);
    for (int d : {0, 1, 419}) EXPECT_EQ(slice(headers, 348u * d, 348), blank) << d;
}

TEST_F(DyeDatabaseTest, WrittenHeaderFieldsAtTheirOffsets) {
    // This is a reference to the shared buffer, not a copy: WriteRecord takes the header from
    // there, and the call itself passes only the record number and material.
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "紅 Red 3B";
    h.unitPrice = 12.5f;
    h.description1 = "reactive";
    h.unit = "%";
    h.validLevels = 7;
    h.threeQuarterRecord = 77;
    h.huePoint = 14;
    h.levelSummary[2] = 0.75f;
    int32_t record = 3;
    int16_t material = 1;
    ASSERT_TRUE(DyeHeaderFile(WriteRecord, record, "", material));

    auto bytes = readBytes(vrl("vrla001.dat"));
    // Record 3 starts after two whole headers, at 2 * 348 = 696.
    auto r = slice(bytes, 2 * 348, 348);
    // The Chinese character takes two bytes in code page 950, so the name fills 9 bytes and 31
    // blanks follow.
    EXPECT_EQ(slice(r, 98, 40), text("\xAC\xF5 Red 3B", 40));
    EXPECT_EQ(slice(r, 138, 4), (std::vector<uint8_t>{0x00, 0x00, 0x48, 0x41}));  // 12.5f
    EXPECT_EQ(slice(r, 142, 30), text("reactive", 30));
    EXPECT_EQ(r[333], '%');
    EXPECT_EQ(slice(r, 334, 2), (std::vector<uint8_t>{7, 0}));
    EXPECT_EQ(slice(r, 336, 2), (std::vector<uint8_t>{77, 0}));
    EXPECT_EQ(slice(r, 96, 2), (std::vector<uint8_t>{14, 0}));
    // Summaries are indexed from 1, so level 2 lies at (2 - 1) * 4 = 4.
    EXPECT_EQ(slice(r, 4, 4), (std::vector<uint8_t>{0x00, 0x00, 0x40, 0x3F}));  // level 2: 0.75f
    // The test sets no date, yet the record has one: writing a header stamps it, as eight digits.
    EXPECT_EQ(slice(r, 340, 8), text("20260314", 8));

    auto back = header(1, 3);
    EXPECT_EQ(back.name, "紅 Red 3B");
    EXPECT_EQ(back.unitPrice, 12.5f);
    EXPECT_EQ(back.date, "20260314");
}

TEST_F(DyeDatabaseTest, HeaderWritesOutsideTheTableAreRefused) {
    int16_t material = 1;
    int32_t record = 421;
    EXPECT_FALSE(DyeHeaderFile(WriteRecord, record, "", material));
    // Record 0 answers true although nothing is stored, so a true result alone does not prove a
    // write. Record 421 is refused instead of making the file longer, as the unchanged size shows.
    record = 0;
    EXPECT_TRUE(DyeHeaderFile(WriteRecord, record, "", material));  // skipped
    EXPECT_EQ(readBytes(vrl("vrla001.dat")).size(), 146160u);
}

// A curve value is stored as a signed 16-bit number of hundredths. The ties use 12.125 and 12.375,
// which a float holds exactly, so they really test rounding to the even neighbour; 400 would be
// 40000 and stops at 32767 instead of wrapping round to a negative value.
TEST_F(DyeDatabaseTest, LevelValuesRoundHalfEvenAndSaturate) {
    colour::Curve curve = flatCurve(50);
    curve[1] = 12.125f;   // 1212.5 -> 1212
    curve[2] = 12.375f;   // 1237.5 -> 1238
    curve[3] = 400.0f;    // beyond 16 bits -> 32767
    curve[4] = -400.0f;   // -> -32768
    curve[31] = 0.005f;   // 0.5 -> 0
    putLevel(1, 2, 5, curve, 0.25f);

    auto bytes = readBytes(vrl("vrlb001.dat"));
    // Level k of dye d is record d * 24 + k. Here that is 2 * 24 + 5 = 53, which starts at byte 52
    // * 66 = 3432.
    const std::size_t at = (2 * 24 + 5 - 1) * 66u;
    // Points count from 1 and take two bytes each. The 31 points fill 62 bytes, and the
    // concentration follows at 62 as a 4-byte float.
    auto value = [&](int point) { return platform::getI16(bytes, at + 2 * (point - 1)); };
    EXPECT_EQ(value(1), 1212);
    EXPECT_EQ(value(2), 1238);
    EXPECT_EQ(value(3), 32767);
    EXPECT_EQ(value(4), -32768);
    EXPECT_EQ(value(5), 5000);
    EXPECT_EQ(value(31), 0);
    EXPECT_EQ(platform::getF32(bytes, at + 62), 0.25f);

    colour::Curve back;
    float concentration = 0;
    int32_t record = 2 * 24 + 5;
    int16_t material = 1;
    DyeLevelFile(ReadRecord, record, back, concentration, material);
    // Reading divides the stored hundredths, so 12.125 comes back as 12.12: a curve loses its
    // finer digits when stored. The concentration is kept as a float and returns unchanged.
    EXPECT_EQ(back[1], 12.12f);
    EXPECT_EQ(back[2], 12.38f);
    EXPECT_EQ(concentration, 0.25f);
}

TEST_F(DyeDatabaseTest, MaterialsFrom100ShareOneLevelFileOf4100Records) {
    int16_t material = 137;
    int32_t count = 0;
    colour::Curve curve;
    float concentration = 0;
    ASSERT_TRUE(DyeLevelFile(CountRecords, count, curve, concentration, material));
    // The number is brought down to 100 in the caller's variable as well, so code that goes on
    // using it after the call works with the shared material.
    EXPECT_EQ(material, 100);
    EXPECT_EQ(count, 4100);
    EXPECT_EQ(readBytes(vrl("vrlb100.dat")).size(), 4100u * 66);
}

TEST_F(DyeDatabaseTest, ShortFilesAreExtendedKeepingTheirRecords) {
    // Five headers with a dye in record 3, and a level file holding two records.
    std::vector<uint8_t> headers = blankHeaderImage();
    std::vector<uint8_t> five;
    for (int i = 0; i < 5; ++i) five.insert(five.end(), headers.begin(), headers.end());
    // Record 3 starts at 2 * 348 and its name 98 bytes further on.
    std::copy_n("Kept Blue", 9, five.begin() + 2 * 348 + 98);
    writeBytes(vrl("vrla001.dat"), five);
    std::vector<uint8_t> levels(2 * 66, 0);
    // Only the highest byte of the little-endian float is set: 00 00 00 3F is 0.5.
    levels[66 + 62 + 3] = 0x3F;  // record 2 concentration 0.5f
    writeBytes(vrl("vrlb001.dat"), levels);

    int32_t record = 0;
    int16_t material = 1;
    // A mere search is enough to bring the short file to its full 420 headers. The old five must
    // stay byte for byte and the added ones must equal a blank header.
    ASSERT_TRUE(DyeHeaderFile(FindByName, record, "Kept Blue", material));
    EXPECT_EQ(record, 3);
    auto after = readBytes(vrl("vrla001.dat"));
    ASSERT_EQ(after.size(), 146160u);
    EXPECT_EQ(slice(after, 0, 5 * 348), five);
    EXPECT_EQ(slice(after, 419 * 348, 348), headers);

    colour::Curve curve;
    float concentration = 0;
    record = 2;
    ASSERT_TRUE(DyeLevelFile(ReadRecord, record, curve, concentration, material));
    EXPECT_EQ(concentration, 0.5f);
    EXPECT_EQ(readBytes(vrl("vrlb001.dat")).size(), 665280u);
}

TEST_F(DyeDatabaseTest, FindByNameComparesStoredNamesTrimmed) {
    putDye(1, 4, "Navy R");
    putDye(1, 9, "Navy R");  // a later duplicate is never found
    putDye(1, 420, "Last Yellow");
    // record is the expected answer, 0 for not found, and buffer is the name the shared header
    // buffer should hold afterwards.
    struct Case {
        const char* name;
        int32_t record;
        const char* buffer;
    };
    // Stored names lose their padding but the name asked for is compared as given, so a trailing
    // blank or another letter case finds nothing. A failed search has read through to record 420
    // and leaves that header in the buffer, so callers must look at record before using the
    // buffer.
    for (Case c : {Case{"Navy R", 4, "Navy R"}, {"Navy R ", 0, "Last Yellow"}, {"navy r", 0, "Last Yellow"},
                   {"Last Yellow", 420, "Last Yellow"}}) {
        // Starting at -1 shows that the 0 of a failed search is written by the call; the call
        // itself still returns true.
        int32_t record = -1;
        int16_t material = 1;
        ASSERT_TRUE(DyeHeaderFile(FindByName, record, c.name, material));
        EXPECT_EQ(record, c.record) << c.name;
        EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.name, c.buffer) << c.name;
    }
    // An empty name reads nothing: the buffer keeps what it held.
    dyeDatabase().DyeHeaderBuffer.name = "untouched";
    int32_t record = 5;
    int16_t material = 1;
    DyeHeaderFile(FindByName, record, "", material);
    EXPECT_EQ(record, 0);
    EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.name, "untouched");
}

// A level's summary is the lowest value of its curve, and the hue point is the position of that
// lowest value at one chosen level. The two curves have their dips at different points and depths,
// 20 at point 12 and 10 at point 20, so the results tell which level was used.
TEST_F(DyeDatabaseTest, SummariesCountValidLevelsAndTakeTheHuePointOfLevelNHalf) {
    colour::Curve dip = flatCurve(60);
    dip[12] = 20;  // lowest at point 12
    colour::Curve dip2 = flatCurve(60);
    dip2[20] = 10;
    putDye(1, 2, "Four Levels");
    putLevel(1, 2, 1, dip, 0.1f);
    putLevel(1, 2, 2, dip2, 0.2f);
    putLevel(1, 2, 3, dip, 0.4f);
    putLevel(1, 2, 4, dip, 0.0f);        // no concentration: not valid
    putLevel(1, 2, 5, dip, 0.8f);
    colour::Curve absent = dip;
    absent[3] = 0;
    putLevel(1, 2, 6, absent, 1.6f);     // no curve at 420 nm: not valid
    putDye(1, 3, "Only Level Five");
    putLevel(1, 3, 5, dip2, 1.0f);
    putDye(1, 4, "No Levels");
    auto& h = dyeDatabase().DyeHeaderBuffer;
    // A mark in the header of a dye without levels. It survives only if the recompute leaves such
    // a header alone.
    h.levelSummary[1] = 33;
    int32_t record = 4;
    int16_t material = 1;
    DyeHeaderFile(WriteRecord, record, "", material);

    record = 0;
    ASSERT_TRUE(DyeHeaderFile(RecomputeSummaries, record, "", material));
    auto four = header(1, 2);
    // Levels 1, 2, 3 and 5 count; 4 and 6 do not, and their summaries stay 0. A gap therefore does
    // not end the count.
    EXPECT_EQ(four.validLevels, 4);
    EXPECT_EQ(four.threeQuarterRecord, 2 * 24 + 3);  // 4 x 0.75 = 3rd valid level = level 3
    EXPECT_EQ(four.huePoint, 20);                      // level 4 \ 2 = 2
    EXPECT_EQ(four.levelSummary[1], 20.0f);
    EXPECT_EQ(four.levelSummary[2], 10.0f);
    EXPECT_EQ(four.levelSummary[4], 0.0f);
    EXPECT_EQ(four.levelSummary[6], 0.0f);
    auto one = header(1, 3);
    EXPECT_EQ(one.validLevels, 1);
    // With one valid level the three-quarter level is that level itself, here level 5, so the
    // record is 3 * 24 + 5 = 77.
    EXPECT_EQ(one.threeQuarterRecord, 3 * 24 + 5);
    EXPECT_EQ(one.huePoint, 0);  // level 1 is empty
    EXPECT_EQ(header(1, 4).levelSummary[1], 33.0f);  // not rewritten
}

TEST_F(DyeDatabaseTest, SummariesUseTheLevelsOfTheHeadersOwnMaterial) {
    colour::Curve dip = flatCurve(60);
    dip[7] = 30;
    putDye(2, 1, "Material Two Dye");
    putLevel(2, 1, 1, dip, 0.5f);
    // The current material differs from the one asked for on purpose: levels taken from the
    // current one would give dye 1 no valid level at all.
    shared().CurrentMaterial = 1;  // material 1 has no levels for dye 1
    int32_t record = 0;
    int16_t material = 2;
    ASSERT_TRUE(DyeHeaderFile(RecomputeSummaries, record, "", material));
    auto h = header(2, 1);
    EXPECT_EQ(h.validLevels, 1);
    EXPECT_EQ(h.levelSummary[1], 30.0f);
}

TEST_F(DyeDatabaseTest, UsedIndexCandidatesAndInversion) {
    // 200 dyes with a valid level count, one named dye without levels, one without a name.
    std::vector<uint8_t> image(348);
    std::vector<uint8_t> file;
    for (int d = 1; d <= 420; ++d) {
        DyeHeaderRecord h;
        // A dye is usable only with both a name and a valid level count. Dyes 201 and 202 each
        // lack one of the two, and the rest up to 420 lack both.
        if (d <= 200) {
            h.name = "Dye " + std::to_string(d);
            h.validLevels = 3;
            h.huePoint = static_cast<int16_t>(d % 31);
        } else if (d == 201) {
            h.name = "Unmeasured";
        } else if (d == 202) {
            h.validLevels = 2;
        }
        encodeHeader(h, image);
        file.insert(file.end(), image.begin(), image.end());
    }
    writeBytes(vrl("vrla001.dat"), file);
    auto& s = shared();
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(DyeHeaderFile(BuildUsedIndex, record, "", material));
    // Slot 421 holds the number of marked dyes. Slots 1 to 420 hold the dye's own number when it
    // is marked and 0 when it is not.
    EXPECT_EQ(s.UsedDyeIndex[421], 200);
    EXPECT_EQ(s.UsedDyeIndex[200], 200);
    EXPECT_EQ(s.UsedDyeIndex[201], 0);
    EXPECT_EQ(s.UsedDyeIndex[202], 0);

    // The candidate list keeps its count in slot 0, but slot 0 of the hues has no meaning; this
    // mark shows that building the list leaves it alone.
    s.CandidateDyeHues[0] = 777;
    ASSERT_TRUE(DyeHeaderFile(BuildCandidates, record, "", material));
    // The list stops at 150 of the 200 usable dyes, taken in file order, and the count in slot 421
    // drops to 150 with it. The last one taken, dye 150, has hue point 150 % 31 = 26.
    EXPECT_EQ(s.CandidateDyeList[0], 150);
    EXPECT_EQ(s.UsedDyeIndex[421], 150);
    EXPECT_EQ(s.CandidateDyeList[150], 150);
    EXPECT_EQ(s.CandidateDyeHues[150], 150 % 31);
    EXPECT_EQ(s.CandidateDyeHues[0], 777);

    // Unmark all but dye 5: inversion marks only dye 5 of the usable ones.
    for (int d = 1; d <= 420; ++d) s.UsedDyeIndex[d] = static_cast<int16_t>(d == 5 ? 0 : d);
    // Going in, slot 5 is 0 and every other slot is marked. Dye 5 is usable and unmarked, so it
    // becomes marked; dye 6 was marked and is cleared; dye 300 is not usable, so it ends at 0 as
    // well.
    ASSERT_TRUE(DyeHeaderFile(InvertUsedIndex, record, "", material));
    EXPECT_EQ(s.UsedDyeIndex[421], 1);
    EXPECT_EQ(s.UsedDyeIndex[5], 5);
    EXPECT_EQ(s.UsedDyeIndex[6], 0);
    EXPECT_EQ(s.UsedDyeIndex[300], 0);

    // A second material read right after: nothing of the first one's headers shows through.
    // Its file holds 7 headers (brought to 420 blank ones on open); only dye 7 is usable.
    std::vector<uint8_t> seven;
    for (int d = 1; d <= 7; ++d) {
        DyeHeaderRecord h;
        if (d == 7) {
            h.name = "Seven";
            h.validLevels = 1;
            h.huePoint = 12;
        }
        encodeHeader(h, image);
        seven.insert(seven.end(), image.begin(), image.end());
    }
    writeBytes(vrl("vrla002.dat"), seven);
    material = 2;
    ASSERT_TRUE(DyeHeaderFile(BuildUsedIndex, record, "", material));
    EXPECT_EQ(s.UsedDyeIndex[421], 1);
    EXPECT_EQ(s.UsedDyeIndex[7], 7);
    // Slot 5 was left marked by the inversion for material 1, so a 0 here shows that the index is
    // rebuilt and not added to.
    EXPECT_EQ(s.UsedDyeIndex[5], 0);
    ASSERT_TRUE(DyeHeaderFile(BuildCandidates, record, "", material));
    EXPECT_EQ(s.CandidateDyeList[0], 1);
    EXPECT_EQ(s.CandidateDyeList[1], 7);
    EXPECT_EQ(s.CandidateDyeHues[1], 12);
    EXPECT_EQ(dyeDatabase().DyeHeaderBuffer.name, "Seven") << "the buffer holds the last candidate read";
    EXPECT_EQ(readBytes(vrl("vrla002.dat")).size(), 420u * 348u);
}

TEST_F(DyeDatabaseTest, ClearRecordBlanksNameHueDateAndSummaries) {
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = "Gone";
    h.huePoint = 9;
    h.levelSummary[3] = 44;
    int32_t record = 6;
    int16_t material = 1;
    DyeHeaderFile(WriteRecord, record, "", material);
    ASSERT_TRUE(DyeHeaderFile(ClearRecord, record, "", material));
    auto back = header(1, 6);
    EXPECT_EQ(back.name, "");
    EXPECT_EQ(back.huePoint, 0);
    EXPECT_EQ(back.date, "");
    EXPECT_EQ(back.levelSummary[3], 0.0f);
    // Unlike a write, which skips record 0 and answers true, clearing record 0 is refused.
    record = 0;
    EXPECT_FALSE(DyeHeaderFile(ClearRecord, record, "", material));
}

TEST_F(DyeDatabaseTest, SubstrateOutside80To95ReadsAs90) {
    auto& s = shared();
    s.SubstrateReflectance = flatCurve(85);
    // Points 1 and 2 lie just outside the range and points 3 and 4 exactly on its ends, which
    // still count as inside.
    s.SubstrateReflectance[1] = 79.99f;
    s.SubstrateReflectance[2] = 95.01f;
    s.SubstrateReflectance[3] = 80.0f;
    s.SubstrateReflectance[4] = 95.0f;
    float value = 3.5f;
    int32_t record = 2;
    ASSERT_TRUE(SubstrateCurve(WriteRecord, record, value, 0));
    EXPECT_EQ(readBytes(vrl("vrlb000.dat")).size(), 12u * 66);

    // Wiping the curve and the value makes sure that what is checked below came from the file.
    s.SubstrateReflectance = flatCurve(0);
    value = 0;
    ASSERT_TRUE(SubstrateCurve(ReadRecord, record, value, 0));
    EXPECT_EQ(value, 3.5f);
    // Only the points out of range are replaced; their neighbours keep their own values.
    EXPECT_EQ(s.SubstrateReflectance[1], 90.0f);
    EXPECT_EQ(s.SubstrateReflectance[2], 90.0f);
    EXPECT_EQ(s.SubstrateReflectance[3], 80.0f);
    EXPECT_EQ(s.SubstrateReflectance[4], 95.0f);
    // K/S with the default factors: (1 - 0.9)^2 / 1.8 and (1 - 0.8)^2 / 1.6.
    EXPECT_NEAR(s.SubstrateKs[1], 0.01 / 1.8, 1e-7);
    // K/S is (1 - R)^2 / (2R) with R as a fraction, worked out after the replacement: point 1 uses
    // 0.9, not 0.7999, and point 5 uses its own 0.85.
    EXPECT_NEAR(s.SubstrateKs[3], 0.04 / 1.6, 1e-7);
    EXPECT_NEAR(s.SubstrateKs[5], 0.0225 / 1.7, 1e-7);
}

// A material's files as another program named them, in upper case: every lookup reads them,
// a store writes into them, and no second file of the lower-case name comes into being.
TEST_F(DyeDatabaseTest, FilesNamedInAnotherLetterCaseAreTheMaterialsOwn) {
    std::vector<uint8_t> headers;
    for (int i = 0; i < 420; ++i) {
        const std::vector<uint8_t> blank = blankHeaderImage();
        headers.insert(headers.end(), blank.begin(), blank.end());
    }
    std::copy_n("Upper Red", 9, headers.begin() + 1 * 348 + 98);  // record 2's name
    writeBytes(vrl("VRLA001.DAT"), headers);
    int32_t record = 0;
    int16_t material = 1;
    ASSERT_TRUE(DyeHeaderFile(FindByName, record, "Upper Red", material));
    EXPECT_EQ(record, 2);
    int32_t count = 0;
    ASSERT_TRUE(DyeHeaderFile(CountRecords, count, "", material));
    EXPECT_EQ(count, 420);
    EXPECT_EQ(header(1, 2).name, "Upper Red");
    // This tells something only on a file system that keeps letter cases apart; elsewhere both
    // names are the same file.
    EXPECT_FALSE(std::filesystem::exists(vrl("vrla001.dat")));
    putDye(1, 3, "Upper Blue");
    const auto after = readBytes(vrl("VRLA001.DAT"));
    ASSERT_EQ(after.size(), 146160u);
    // Record 3's name lies at 2 * 348 + 98 = 794. Finding it in the upper-case file shows that the
    // write went there.
    EXPECT_EQ(slice(after, 2 * 348 + 98, 10), std::vector<uint8_t>({'U', 'p', 'p', 'e', 'r', ' ', 'B', 'l', 'u', 'e'}));
    EXPECT_FALSE(std::filesystem::exists(vrl("vrla001.dat")));
}

TEST_F(DyeDatabaseTest, MissingFolderIsAnEmptyMaterialNotACrash) {
    shared().DataRoot = "D:\\NOWHERE";
    // Starts at 7 so that the 0 checked below must have been set by the failing call.
    int32_t record = 7;
    int16_t material = 1;
    EXPECT_FALSE(DyeHeaderFile(CountRecords, record, "", material));
    EXPECT_EQ(record, 0);
    record = 0;
    // Here the search returns false, while a name absent from an existing file gives true with
    // record 0. The result thus tells a missing material from a missing dye.
    EXPECT_FALSE(DyeHeaderFile(FindByName, record, "Any", material));
    EXPECT_EQ(record, 0);
}

// Deleting a material's header or level file says what happened: true when no file is left
// (it went, or there was none), false when the folder refused, with the file kept byte for
// byte. The folder is made read-only and the power to write past permissions taken away, so
// that the refusal holds for root too.
TEST_F(DyeDatabaseTest, DeletingADyeFileReportsWhetherItWent) {
    // deleted is the expected answer. It is true for an absent file too, so only a refused
    // deletion counts as a failure.
    struct Case {
        const char* what;
        bool header;  // the header file, else the level file
        bool present, readOnly, deleted;
    };
    const Case cases[] = {
        {"header file removed", true, true, false, true},   {"no header file", true, false, false, true},
        {"header file kept", true, true, true, false},      {"level file removed", false, true, false, true},
        {"no level file", false, false, false, true},       {"level file kept", false, true, true, false},
    };
    const std::filesystem::path folder = vrl("");
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without either file, since a case that keeps its file would otherwise
        // hand it to the next. Removing an absent file is not an error.
        std::filesystem::remove(vrl("vrla001.dat"));
        std::filesystem::remove(vrl("vrlb001.dat"));
        if (c.present) {
            putDye(1, 1, "Navy");
            putLevel(1, 1, 1, colour::Curve{}, 1);
        }
        const std::filesystem::path file = vrl(c.header ? "vrla001.dat" : "vrlb001.dat");
        ASSERT_EQ(std::filesystem::exists(file), c.present);
        const std::vector<uint8_t> before = c.present ? readBytes(file) : std::vector<uint8_t>{};
        const auto kept = std::filesystem::status(folder).permissions();
        bool deleted = false;
        {
            // Deleting a file needs write permission on its folder, not on the file, so the folder
            // is what gets locked. The files must be in place before this.
            if (c.readOnly) std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
            testing::WithoutWriteOverride noOverride;
            const std::filesystem::path probe = vrl("probe.tmp");
            // Tries the folder instead of relying on the permission bits, which not every system
            // or user is bound by. The temporary stream is closed at the end of the statement,
            // before the probe is removed.
            const bool writable = static_cast<bool>(std::ofstream(probe));
            std::filesystem::remove(probe);
            if (writable == !c.readOnly) {
                int32_t record = 0;
                int16_t material = 1;
                colour::Curve curve;
                float concentration = 0;
                deleted = c.header ? DyeHeaderFile(DeleteFile, record, "", material)
                                   : DyeLevelFile(DeleteFile, record, curve, concentration, material);
            }
            // The permissions come back before the skip or any check below can leave the test; a
            // folder left read-only would hinder later cases and the clean-up.
            std::filesystem::permissions(folder, kept);
            // The skip returns from the whole test, so the cases after this one do not run either.
            if (writable != !c.readOnly) GTEST_SKIP() << "a read-only folder is writable here";
        }
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(std::filesystem::exists(file), c.present && !c.deleted);
        if (c.present && !c.deleted) {
            EXPECT_EQ(readBytes(file), before);
        }
    }
}

}  // namespace
}  // namespace tinctor::engine::test
