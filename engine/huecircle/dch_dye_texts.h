#pragma once
// The hue-circle dye data as the dye data editor shows it: a page of dye rows (code, D, C, H,
// reference amount as texts), a page of three-dye sets, the texts of one set, and which typed
// texts each entry box keeps. Reading and writing go through DchDyeFile and DchDyeSetFile.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "engine/records/list_records.h"

namespace tinctor::engine {

// The dye table is shown in 30 pages of 24 rows, the sets in 6 pages of 40.
inline constexpr int DyePageRows = 24, DyePages = 30;
inline constexpr int SetPageEntries = 40, SetPages = 6;

// The code that unlocks the editor's two SAVE buttons (the system's one access code).
inline constexpr std::string_view DchDataAccessCode = "4172039586*";

// Row 1..24 of page 0..29, entry 1..40 of set page 0..5.
constexpr int32_t dyePageRecord(int page, int row) { return DyePageRows * page + row; }
constexpr int32_t setPageRecord(int page, int entry) { return SetPageEntries * page + entry; }

// The five boxes of a dye row. A record with a blank code shows five empty boxes whatever
// numbers it holds; a number stored not finite shows an empty box.
struct DyeRowTexts {
    std::string Code, Depth, Chroma, Hue, Reference;
    bool operator==(const DyeRowTexts&) const = default;
};
DyeRowTexts dyeRowTexts(const DchDyeRecord& dye);

// Reads record `record` of DCHR.dat into `texts`; false when the file failed.
bool readDyeRow(int32_t record, DyeRowTexts& texts);
// Writes the boxes into record `record`: code trimmed, numbers as the boxes hold them (empty
// or no number = 0); a box whose text is still the stored value as dyeRowTexts shows it keeps
// the stored value, so an untouched row is written back as it was read. Everything else of
// the record (its unused bytes) stays as it is on disk.
bool writeDyeRow(int32_t record, const DyeRowTexts& boxes);
// The rows of a page SAVE (record and boxes), each written as writeDyeRow writes it, all of
// them landing together or none (engine/records/record_batch.h). False when a record could not
// be read or the change failed: the file is then as it was.
bool writeDyeRows(const std::vector<std::pair<int32_t, DyeRowTexts>>& rows);

// The boxes and slot codes of a set: target D, C, H and the amounts that reached it, each
// empty unless above 0.
struct DyeSetTexts {
    std::array<std::string, 3> Codes;
    std::string TargetDepth, TargetChroma, TargetHue;
    std::array<std::string, 3> Amounts;
    bool operator==(const DyeSetTexts&) const = default;
};
DyeSetTexts dyeSetTexts(const DchDyeSetRecord& set);

// An entry of the set list: the codes and the correction factors above 0.
struct DyeSetListTexts {
    std::array<std::string, 3> Codes;
    std::array<std::string, 3> Factors;
    bool operator==(const DyeSetListTexts&) const = default;
};
DyeSetListTexts dyeSetListTexts(const DchDyeSetRecord& set);

// The editor's entry boxes: 0 the access code; 5 i - 4 .. 5 i the code, D, C, H and R of
// row i (1..24); 121-123 the calculator's target D, C, H; 124-126 the amounts that reached it.
inline constexpr int AccessBox = 0, TargetDepthBox = 121, TargetChromaBox = 122, TargetHueBox = 123,
                     FirstAmountBox = 124, LastAmountBox = 126;
constexpr int rowBox(int row, int column) { return 5 * row - 4 + column; }  // column 0 code .. 4 R

// Whether box `index` keeps the typed `text` on leaving: an empty box is kept; a number must
// be the whole text and lie in the box's range (row D 26-52, C 0-100, H 0-360, R 0.01-60;
// target D 26-42, C 0-70, H from 0 to below 360); a code no longer than its 20-byte field;
// an amount a number of 0 and above.
inline constexpr std::size_t DchCodeBytes = 20;
bool editorBoxKeeps(int index, std::string_view text);

// The value of a box as the saves and the calculator read it: the leading number, 0 when
// there is none or it is not finite.
float boxNumber(std::string_view text);

}  // namespace tinctor::engine
