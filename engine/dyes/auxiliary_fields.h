#pragma once
// The fields of an auxiliaries record (168 bytes, little-endian numbers, code-page-950 texts
// blank-padded) as the auxiliaries editor shows and stores them. The reserved stretches and
// the list value are not fields here: a store writes the edited fields into the image of the
// record as it was loaded, so that those bytes go back to the file as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/records/list_records.h"

namespace tinctor::engine {

struct AuxiliaryFields {
    std::string Code;           //   0, 20 characters: the search key
    int32_t Value1to8 = 0;      //  20
    int32_t Value1to20 = 0;     //  24
    float Concentration = 0;    //  28
    std::string UnitLetter;     //  32, 1 character: "%" or "g"
    std::string DaLetter;       //  33, "D" or "A"
    std::string StateDigit;     //  34, "0", "1" or "2"
    std::string Name;           //  35, 50 characters
    int32_t XValue = 0;         //  89
    int32_t ZValue = 0;         //  93
    int16_t Value192 = 0;       //  97
    std::string DashText;       // 101, 24 characters
    float Factor1n = 0;         // 127
    int16_t DashValue1 = 0;     // 131
    int16_t DashValue2 = 0;     // 133
    int16_t DashValue3 = 0;     // 135
    int16_t ChemicalPercent = 0;  // 137
    int16_t HotWaterPercent = 0;  // 139
    int16_t ListValue = 0;      // 141 (shown, never stored from the edit row)
    std::string FourDigitCode;  // 145, 4 characters

    static AuxiliaryFields read(const AuxiliaryChemicalRecord& record);
    // Writes every field but ListValue into the record's image; other bytes stay.
    void writeInto(AuxiliaryChemicalRecord& record) const;
};

// Byte offsets of the stretches a store keeps as they were (reserved and the list value).
struct ByteStretch {
    std::size_t at, width;
};
inline constexpr ByteStretch AuxiliaryKeptStretches[] = {{85, 4}, {99, 2}, {125, 2}, {141, 2}, {143, 2}, {149, 19}};

// Records first .. first + out.size() - 1 of the auxiliaries file, read in one open that never
// creates the file: a missing file, a record past the end or below 1 gives an empty record.
// False when the file exists but cannot be opened.
bool readAuxiliaryRecords(int32_t first, std::vector<AuxiliaryChemicalRecord>& out);

// The numbers of the records among 1..min(count, lastRecord) whose trimmed code equals `key`
// exactly, in order, at most `maxHits` of them; the file is opened once. False when the file
// exists but cannot be read.
bool auxiliaryCodeHits(const std::string& key, int32_t lastRecord, std::size_t maxHits, std::vector<int32_t>& hits);

}  // namespace tinctor::engine
