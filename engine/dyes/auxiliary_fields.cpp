/*
 * Converts auxiliaries records between their file image and editable fields, and reads or searches
 * the file that holds them. Reading and writing fields use the same fixed byte offsets, so a
 * change to one side must be made in the other. Both file functions open the file read-only, fetch
 * the records in one run and decode each from its slice; a missing file counts as success with
 * nothing found.
 */
#include "engine/dyes/auxiliary_fields.h"

#include <algorithm>

#include "engine/records/list_files.h"
#include "engine/records/record_codec.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {
using platform::getI16;
using platform::getI32;
using platform::putI16;
using platform::putI32;
}  // namespace

AuxiliaryFields AuxiliaryFields::read(const AuxiliaryChemicalRecord& record) {
    const platform::ConstBytes b(record.Image);
    AuxiliaryFields f;
    f.Code = record.code();
    f.Value1to8 = getI32(b, 20);
    f.Value1to20 = getI32(b, 24);
    f.Concentration = codec::getSingle(b, 28);
    f.UnitLetter = codec::getCleanText(b, 32, 1);
    f.DaLetter = codec::getCleanText(b, 33, 1);
    f.StateDigit = codec::getCleanText(b, 34, 1);
    f.Name = codec::getCleanText(b, 35, 50);
    f.XValue = getI32(b, 89);
    f.ZValue = getI32(b, 93);
    f.Value192 = getI16(b, 97);
    f.DashText = codec::getCleanText(b, 101, 24);
    f.Factor1n = codec::getSingle(b, 127);
    f.DashValue1 = getI16(b, 131);
    f.DashValue2 = getI16(b, 133);
    f.DashValue3 = getI16(b, 135);
    f.ChemicalPercent = getI16(b, 137);
    f.HotWaterPercent = getI16(b, 139);
    f.ListValue = getI16(b, 141);
    f.FourDigitCode = codec::getCleanText(b, 145, 4);
    return f;
}

// `record` should be the one the fields were loaded from, because bytes that aren't written here
// keep whatever its image holds.
void AuxiliaryFields::writeInto(AuxiliaryChemicalRecord& record) const {
    const platform::Bytes b(record.Image);
    record.setCode(Code);
    putI32(b, 20, Value1to8);
    putI32(b, 24, Value1to20);
    codec::putSingle(b, 28, Concentration);
    platform::putText(b, 32, 1, UnitLetter);
    platform::putText(b, 33, 1, DaLetter);
    platform::putText(b, 34, 1, StateDigit);
    platform::putText(b, 35, 50, Name);
    putI32(b, 89, XValue);
    putI32(b, 93, ZValue);
    putI16(b, 97, Value192);
    platform::putText(b, 101, 24, DashText);
    codec::putSingle(b, 127, Factor1n);
    putI16(b, 131, DashValue1);
    putI16(b, 133, DashValue2);
    putI16(b, 135, DashValue3);
    putI16(b, 137, ChemicalPercent);
    putI16(b, 139, HotWaterPercent);
    // Bytes 141 to 144, between the last percentage and this text, are left out on purpose: they
    // hold the list value and a reserved stretch.
    platform::putText(b, 145, 4, FourDigitCode);
}

namespace {
// A default record's image serves as the blank that RecordFile is given for this file.
std::vector<uint8_t> blankAuxiliaryImage() {
    AuxiliaryChemicalRecord blank;
    return {blank.Image.begin(), blank.Image.end()};
}
}  // namespace

bool readAuxiliaryRecords(int32_t first, std::vector<AuxiliaryChemicalRecord>& out) {
    // Cleared before any return, so the caller never sees records from an earlier call, even when
    // the open fails.
    for (auto& r : out) r = AuxiliaryChemicalRecord{};
    const auto path = auxiliaryChemicalPath();
    if (out.empty() || !platform::RecordFile::exists(path)) return true;
    platform::RecordFile file(path, blankAuxiliaryImage(), platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) return false;
    std::vector<uint8_t> run(out.size() * AuxiliaryChemicalRecord::Size);
    file.readRun(first, run);
    // Element k takes the slice that starts at k times the record size: with 168 bytes, k = 2
    // starts at byte 336 and holds record first + 2.
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = AuxiliaryChemicalRecord::decode(
            platform::ConstBytes(run).subspan(k * AuxiliaryChemicalRecord::Size, AuxiliaryChemicalRecord::Size));
    return true;
}

bool auxiliaryCodeHits(const std::string& key, int32_t lastRecord, std::size_t maxHits, std::vector<int32_t>& hits) {
    hits.clear();
    const auto path = auxiliaryChemicalPath();
    // An empty key gives no hits rather than matching every record with an empty code.
    if (key.empty() || !platform::RecordFile::exists(path)) return true;
    platform::RecordFile file(path, blankAuxiliaryImage(), platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) return false;
    // The search ends at the smaller bound: 12 records with lastRecord 10 give 10.
    const int32_t last = std::min(file.count(), lastRecord);
    // This return also keeps a zero or negative bound out of the unsigned size below.
    if (last < 1) return true;
    std::vector<uint8_t> run(static_cast<std::size_t>(last) * AuxiliaryChemicalRecord::Size);
    file.readRun(1, run);
    // Stops as soon as maxHits numbers are found, so a full list doesn't tell whether more records
    // match.
    for (int32_t r = 1; r <= last && hits.size() < maxHits; ++r) {
        const auto at = static_cast<std::size_t>(r - 1) * AuxiliaryChemicalRecord::Size;
        const auto record = AuxiliaryChemicalRecord::decode(platform::ConstBytes(run).subspan(at, AuxiliaryChemicalRecord::Size));
        if (record.code() == key) hits.push_back(r);
    }
    return true;
}

}  // namespace tinctor::engine
