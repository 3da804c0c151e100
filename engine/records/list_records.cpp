/*
 * Turns the fixed-length records of the search, list and library files into their bytes on disk
 * and back. Each encode writes into a buffer the caller supplies and each decode builds a fresh
 * record from the bytes given, so no state is shared between calls. Offsets are written out by
 * hand because the disk layouts are packed, and static_asserts tie them to each record's Size, so
 * a width that changes in one place stops the build. Most records are taken apart into numbers and
 * texts, while the auxiliaries record stays a byte image that is only copied.
 */
#include "engine/records/list_records.h"

#include <algorithm>
#include <utility>

#include "engine/records/record_codec.h"

namespace tinctor::engine {

using namespace codec;
using platform::getI16;
using platform::getI32;
using platform::putI16;
using platform::putI32;
using platform::putText;

namespace library {
// The packed offsets end at 17 + 4 = 21 bytes, an odd length that the struct in memory does not
// have, so a record cannot be copied to disk as it lies.
constexpr std::size_t L = 0, A = 4, B = 8, JobRecord = 12, Book = 16, Month = 17;
static_assert(JobRecord == B + 4 && Book == JobRecord + 4 && Month == Book + 1);
static_assert(Month + 4 == ColourLibraryRecord::Size);
}  // namespace library

// Names qualified with library:: are byte offsets and the bare ones are the members; several are
// spelled alike, so dropping the qualifier would still compile in places.
void ColourLibraryRecord::encode(Bytes out) const {
    putSingle(out, library::L, L);
    putSingle(out, library::A, a);
    putSingle(out, library::B, b);
    putI32(out, library::JobRecord, JobRecord);
    putText(out, library::Book, 1, Book);
    putText(out, library::Month, 4, Month);
}

ColourLibraryRecord ColourLibraryRecord::decode(ConstBytes in) {
    ColourLibraryRecord r;
    r.L = getSingle(in, library::L);
    r.a = getSingle(in, library::A);
    r.b = getSingle(in, library::B);
    r.JobRecord = getI32(in, library::JobRecord);
    r.Book = getCleanText(in, library::Book, 1);
    r.Month = getCleanText(in, library::Month, 4);
    return r;
}

static_assert(9 * 20 == DyeCodeSetRecord::Size);

void DyeCodeSetRecord::encode(Bytes out) const {
    // Fields count from 1, so field k starts at 20 * (k - 1): field 9 covers bytes 160 to 179, the
    // end of the record.
    for (int k = 1; k <= 9; ++k) std::ranges::copy(Fields[k].bytes(), out.begin() + 20 * (k - 1));
}

DyeCodeSetRecord DyeCodeSetRecord::decode(ConstBytes in) {
    DyeCodeSetRecord r;
    // The bytes are taken as they lie, without trimming, because the last two characters of a
    // field have a fixed place.
    for (int k = 1; k <= 9; ++k) std::ranges::copy(in.subspan(20 * (k - 1), 20), r.Fields[k].bytes().begin());
    return r;
}

namespace matchrun {
// Three 2-byte numbers fill bytes 0 to 5, so the score starts at 6 and the last number at 10,
// giving 12 bytes.
constexpr std::size_t DyeRecords = 0, Score = 6, PeakDifference = 10;
static_assert(Score == DyeRecords + 3 * 2 && PeakDifference == Score + 4);
static_assert(PeakDifference + 2 == MatchRunResultRecord::Size);
}  // namespace matchrun

void MatchRunResultRecord::encode(Bytes out) const {
    putInt16s(out, matchrun::DyeRecords, DyeRecords);
    putSingle(out, matchrun::Score, Score);
    putI16(out, matchrun::PeakDifference, PeakDifference);
}

MatchRunResultRecord MatchRunResultRecord::decode(ConstBytes in) {
    MatchRunResultRecord r;
    getInt16s(in, matchrun::DyeRecords, r.DyeRecords);
    r.Score = getSingle(in, matchrun::Score);
    r.PeakDifference = getI16(in, matchrun::PeakDifference);
    return r;
}

static_assert(2 + 4 == ResultPairRecord::Size);

void ResultPairRecord::encode(Bytes out) const {
    putI16(out, 0, Index);
    putSingle(out, 2, Value);
}

// The braces fill the members in the order the struct declares them, so Index must stay declared
// before Value.
ResultPairRecord ResultPairRecord::decode(ConstBytes in) { return {getI16(in, 0), getSingle(in, 2)}; }

namespace dch {
constexpr std::size_t Code = 0, Depth = 20, Chroma = 24, Hue = 28, Reference = 32, Unused = 36;
static_assert(Depth == Code + 20 && Unused == Reference + 4 && Unused + 44 == DchDyeRecord::Size);
constexpr std::size_t SetCodes = 0, SetTarget = 60, SetAmounts = 72, SetFactors = 84;
static_assert(SetTarget == SetCodes + 3 * 20 && SetAmounts == SetTarget + 3 * 4 && SetFactors == SetAmounts + 3 * 4);
static_assert(SetFactors + 3 * 4 == DchDyeSetRecord::Size);
}  // namespace dch

void DchDyeRecord::encode(Bytes out) const {
    putText(out, dch::Code, 20, Code);
    putSingle(out, dch::Depth, Depth);
    putSingle(out, dch::Chroma, Chroma);
    putSingle(out, dch::Hue, Hue);
    putSingle(out, dch::Reference, ReferenceAmount);
    std::copy(Unused.begin(), Unused.end(), out.begin() + dch::Unused);
}

DchDyeRecord DchDyeRecord::decode(ConstBytes in) {
    DchDyeRecord r;
    r.Code = getCleanText(in, dch::Code, 20);
    r.Depth = getSingle(in, dch::Depth);
    r.Chroma = getSingle(in, dch::Chroma);
    r.Hue = getSingle(in, dch::Hue);
    r.ReferenceAmount = getSingle(in, dch::Reference);
    std::copy_n(in.begin() + dch::Unused, DchDyeRecord::UnusedSize, r.Unused.begin());
    // The stored bytes are tested again through getF32 because the members already hold the
    // readable values. The order of this array sets the bits: Depth and Hue not finite give 1 + 4
    // = 5.
    const std::size_t numbers[4] = {dch::Depth, dch::Chroma, dch::Hue, dch::Reference};
    for (int k = 0; k < 4; ++k)
        if (!std::isfinite(platform::getF32(in, numbers[k]))) r.NotFinite |= static_cast<uint8_t>(1u << k);
    return r;
}

void DchDyeSetRecord::encode(Bytes out) const {
    putTexts(out, dch::SetCodes, 20, Codes);
    // The three target numbers lie at 60, 64 and 68, and the amounts follow at 72.
    putSingle(out, dch::SetTarget, TargetDepth);
    putSingle(out, dch::SetTarget + 4, TargetChroma);
    putSingle(out, dch::SetTarget + 8, TargetHue);
    putSingles(out, dch::SetAmounts, Amounts);
    putSingles(out, dch::SetFactors, CorrectionFactors);
}

DchDyeSetRecord DchDyeSetRecord::decode(ConstBytes in) {
    DchDyeSetRecord r;
    getTexts(in, dch::SetCodes, 20, r.Codes);
    r.TargetDepth = getSingle(in, dch::SetTarget);
    r.TargetChroma = getSingle(in, dch::SetTarget + 4);
    r.TargetHue = getSingle(in, dch::SetTarget + 8);
    getSingles(in, dch::SetAmounts, r.Amounts);
    getSingles(in, dch::SetFactors, r.CorrectionFactors);
    return r;
}

namespace auxiliary {
// The text fields of the record (offset, width); every other byte belongs to a number.
constexpr std::pair<std::size_t, std::size_t> Texts[] = {{0, 20},  {32, 1},  {33, 1}, {34, 1}, {35, 50},
                                                         {85, 4},  {101, 24}, {145, 4}, {149, 19}};
static_assert(149 + 19 == AuxiliaryChemicalRecord::Size);
constexpr std::size_t CodeWidth = 20;
}  // namespace auxiliary

// An empty record: blank texts and zero numbers.
AuxiliaryChemicalRecord::AuxiliaryChemicalRecord() {
    // The zero fill must come first, since after the blanks it would wipe them out again.
    Image.fill(0);
    for (auto [at, width] : auxiliary::Texts) putBlanks(Image, at, width);
}

std::string AuxiliaryChemicalRecord::code() const { return getCleanText(Image, 0, auxiliary::CodeWidth); }

void AuxiliaryChemicalRecord::setCode(std::string_view code) { putText(Image, 0, auxiliary::CodeWidth, code); }

void AuxiliaryChemicalRecord::encode(Bytes out) const { std::ranges::copy(Image, out.begin()); }

AuxiliaryChemicalRecord AuxiliaryChemicalRecord::decode(ConstBytes in) {
    // The constructor's blank record is overwritten in full, and input longer than Size is cut to
    // its first 168 bytes.
    AuxiliaryChemicalRecord r;
    std::ranges::copy(in.first(Size), r.Image.begin());
    return r;
}

}  // namespace tinctor::engine
