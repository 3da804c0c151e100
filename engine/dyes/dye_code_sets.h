#pragma once
// The dye-code sets as the code-set window lists and stores them: a set is one 180-byte record
// of D9D9D9A.DAT, nine 20-character fields; characters 1-18 of field k hold the dye name of
// slot k, characters 19-20 its material ("00"). The page listing reads the 25 records of a
// page straight from the file (one open, read only), and finds the 225 swatches with the dye
// files of each material opened once per page and names found through the name index.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed_text.h"

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

inline constexpr int CodeSetSlots = 9;
inline constexpr std::size_t CodeSetNameWidth = 18;

// One slot of a set as read: the trimmed name (empty: the slot is empty) and the material,
// the value of characters 19-20 to the nearest integer, below 1 taken as 1.
struct CodeSetSlot {
    std::string name;
    int16_t material = 1;
    bool operator==(const CodeSetSlot&) const = default;
};
using CodeSetSlots9 = std::array<CodeSetSlot, CodeSetSlots>;  // element k - 1 is slot k

CodeSetSlot readCodeSetField(const platform::FixedText<20>& field);
// The field that storing writes: the name (control characters blanked) cut to 18 characters
// at whole code-page-950 characters, blanks, then the material as "00".
platform::FixedText<20> codeSetField(std::string_view name, int16_t material);

// Reads the records `records` (each a record number; below 1 or past the end reads blank)
// straight from the code-set file at `path`, opened once and read only; a missing file reads
// as blank records and is not created.
std::vector<CodeSetSlots9> readCodeSetRecords(const std::filesystem::path& path, std::span<const int32_t> records);

// A dye's swatch as DyeSwatchByDyeName gives it.
struct DyeSwatchColour {
    int16_t R = 0, G = 0, B = 0, text = 0;
    bool operator==(const DyeSwatchColour&) const = default;
};

// The swatches of one page listing: the header and level files of each material are opened
// at their first use, as the access routines open them, and read whole in one run each; a
// name is found through the header file's name index. What was read is kept for the next
// pages while the dye-file generation and both files' identities stay as they were when read
// (looked at once per page and material), and only when the files had settled by then. Gives
// what DyeSwatchByDyeName gives; the swatch colour is formed anew for every slot (it follows
// the current illuminant).
class CodeSetSwatches {
public:
    CodeSetSwatches();
    ~CodeSetSwatches();
    DyeSwatchColour swatch(int16_t material, std::string_view name);

    struct MaterialFiles;

private:
    std::map<int16_t, std::shared_ptr<MaterialFiles>> files_;
};

// Off: every page reads the dye files afresh (the path the tests compare with).
bool& codeSetSwatchKeeping();

}  // namespace tinctor::engine
