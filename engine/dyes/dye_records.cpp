/*
 * Turns dye headers and level records into fixed byte images and back, and answers small questions
 * about such images and curves. Header encoding and decoding share the offsets in header_at, so a
 * field changed on one side must change on the other too. The blank images define what an unused
 * entry looks like, and the name test lets a scan pass over such entries without decoding them.
 */
#include "engine/dyes/dye_records.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "colour/curve_codec.h"
#include "engine/records/record_codec.h"
#include "platform/cp950.h"

// The curve fills bytes 0..61 and the concentration follows at 62; a curve encoding of another
// length would overlap it or leave a gap.
static_assert(tinctor::colour::CurveBytes == tinctor::engine::DyeLevelRecord::ConcentrationAt);

namespace tinctor::engine {

using namespace platform;
using codec::getSingle;
using codec::putSingle;

// The constructor relies on this to give spare its first value. Spare is copied out as raw bytes,
// so it needs real blanks here, where the text fields can simply be empty.
void DyeHeaderRecord::clear() {
    levelSummary.fill(0.0f);
    huePoint = 0;
    name.clear();
    unitPrice = 0;
    description1.clear();
    description2.clear();
    description3.clear();
    spare.fill(' ');
    unit.clear();
    validLevels = 0;
    threeQuarterRecord = 0;
    spare338 = 0;
    date.clear();
}

void encodeHeader(const DyeHeaderRecord& r, Bytes out) {
    // k counts from 1 and the offsets from 0: level 24 goes to bytes 92..95, right before the hue
    // point at 96.
    for (int k = 1; k <= 24; ++k)
        putSingle(out, header_at::LevelSummary + 4 * static_cast<std::size_t>(k - 1), r.levelSummary[k]);
    putI16(out, header_at::HuePoint, r.huePoint);
    putText(out, header_at::Name, 40, r.name);
    putSingle(out, header_at::UnitPrice, r.unitPrice);
    putText(out, header_at::Description1, 30, r.description1);
    putText(out, header_at::Description2, 30, r.description2);
    putText(out, header_at::Description3, 80, r.description3);
    std::copy(r.spare.begin(), r.spare.end(), out.begin() + header_at::Spare);
    putText(out, header_at::Unit, 1, r.unit);
    putI16(out, header_at::ValidLevels, r.validLevels);
    putI16(out, header_at::ThreeQuarterRecord, r.threeQuarterRecord);
    putI16(out, header_at::Spare338, r.spare338);
    putText(out, header_at::Date, 8, r.date);
}

void decodeHeader(ConstBytes in, DyeHeaderRecord& r) {
    for (int k = 1; k <= 24; ++k)
        r.levelSummary[k] = getSingle(in, header_at::LevelSummary + 4 * static_cast<std::size_t>(k - 1));
    r.huePoint = getI16(in, header_at::HuePoint);
    r.name = getText(in, header_at::Name, 40);
    r.unitPrice = getSingle(in, header_at::UnitPrice);
    r.description1 = getText(in, header_at::Description1, 30);
    r.description2 = getText(in, header_at::Description2, 30);
    r.description3 = getText(in, header_at::Description3, 80);
    std::copy(in.begin() + header_at::Spare, in.begin() + header_at::Unit, r.spare.begin());
    r.unit = getText(in, header_at::Unit, 1);
    r.validLevels = getI16(in, header_at::ValidLevels);
    r.threeQuarterRecord = getI16(in, header_at::ThreeQuarterRecord);
    r.spare338 = getI16(in, header_at::Spare338);
    r.date = getText(in, header_at::Date, 8);
}

std::string headerName(ConstBytes in) { return getText(in, header_at::Name, 40); }

bool headerHasName(ConstBytes in) {
    // getText trims blanks and 0s; what remains decodes to at least one character. Most
    // headers of a file are unused ones, their name all blanks: one comparison tells those.
    static const std::array<uint8_t, NameWidth> blanks = [] {
        std::array<uint8_t, NameWidth> b{};
        b.fill(' ');
        return b;
    }();
    const auto field = in.subspan(header_at::Name, NameWidth);
    if (std::memcmp(field.data(), blanks.data(), blanks.size()) == 0) return false;
    // A field of 0 bytes, or of blanks and 0s mixed, gets past the comparison above and is still
    // found empty here.
    return std::any_of(field.begin(), field.end(), [](uint8_t b) { return b != ' ' && b != 0; });
}

void encodeLevel(const DyeLevelRecord& r, Bytes out) {
    colour::putCurve(out, 0, r.reflectance);
    putSingle(out, DyeLevelRecord::ConcentrationAt, r.concentration);
}

void decodeLevel(ConstBytes in, DyeLevelRecord& r) {
    colour::getCurve(in, 0, r.reflectance);
    r.concentration = getSingle(in, DyeLevelRecord::ConcentrationAt);
}

std::vector<uint8_t> blankHeaderImage() {
    // Encoded once: every open of a header file names its blank record.
    static const std::vector<uint8_t> blank = [] {
        std::vector<uint8_t> image(DyeHeaderRecord::Size);
        encodeHeader(DyeHeaderRecord{}, image);
        return image;
    }();
    // Returned by value, so a caller may alter its copy without touching the shared image.
    return blank;
}

std::vector<uint8_t> blankLevelImage() { return std::vector<uint8_t>(DyeLevelRecord::Size, 0); }

LowestPoint lowestPoint(const colour::Curve& curve) {
    LowestPoint low;
    // Only a strictly lower value replaces the current one, so the first of equal points wins: 12,
    // 9, 9 at points 1..3 gives point 2. A curve with nothing below 99999 leaves the point at 0.
    for (int i = 1; i <= 31; ++i)
        if (curve[i] < low.value) {
            low.value = curve[i];
            low.point = static_cast<int16_t>(i);
        }
    return low;
}

}  // namespace tinctor::engine
