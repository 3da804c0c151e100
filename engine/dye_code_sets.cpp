/*
 * Converts the 20-character fields of the code set records, each a dye name and a two-digit
 * material, and finds the display colour of a dye so named. readCodeSetRecords decodes the
 * requested records slot by slot through readCodeSetField. CodeSetSwatches goes from name to dye
 * number, to a level record, to its curve and then to a colour. It keeps each material's files
 * open for later calls, so its lifetime is also that of the open files.
 */
#include "engine/dye_code_sets.h"

#include <algorithm>

#include "colour/display_colour.h"
#include "engine/dye_database.h"
#include "engine/list_records.h"
#include "engine/typed_record_file.h"
#include "platform/cp950.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

CodeSetSlot readCodeSetField(const platform::FixedText<20>& field) {
    CodeSetSlot slot;
    slot.name = platform::trimmed(field.chars(1, CodeSetNameWidth));
    const int32_t m = platform::toInt32(field.number(19, 2));
    // Numbers below 1 are read as material 1 and those above 99 as 99.
    slot.material = static_cast<int16_t>(m < 1 ? 1 : std::min<int32_t>(m, 99));
    return slot;
}

platform::FixedText<20> codeSetField(std::string_view name, int16_t material) {
    std::string text = platform::trimmed(name);
    platform::blankControlChars(text, text.size());
    platform::FixedText<20> field;
    field.setChars(1, CodeSetNameWidth, text);  // cut at a whole character
    // Clamped to fit two characters: 120 is written as 99. A material of 0 is written as 00, which
    // readCodeSetField reads back as 1.
    field.setChars(19, 2, platform::formatNumber(std::clamp<int16_t>(material, 0, 99), "00"));
    return field;
}

std::vector<CodeSetSlots9> readCodeSetRecords(const std::filesystem::path& path, std::span<const int32_t> records) {
    std::vector<CodeSetSlots9> out(records.size());
    std::vector<uint8_t> blank(DyeCodeSetRecord::Size, ' ');
    if (!RecordFile::exists(path)) {
        // Without a file each request gets the slots of a decoded blank record, the same answer a
        // record past the end gives below.
        const CodeSetSlots9 empty = [&] {
            CodeSetSlots9 slots;
            const DyeCodeSetRecord record = DyeCodeSetRecord::decode(blank);
            for (int k = 1; k <= CodeSetSlots; ++k) slots[k - 1] = readCodeSetField(record.Fields[k]);
            return slots;
        }();
        std::fill(out.begin(), out.end(), empty);
        return out;
    }
    RecordFile file(path, blank, RecordFile::Open::ReadOnly);
    std::vector<uint8_t> image(DyeCodeSetRecord::Size);
    for (std::size_t i = 0; i < records.size(); ++i) {
        file.read(records[i], image);  // below 1, past the end or torn: the blank record
        const DyeCodeSetRecord record = DyeCodeSetRecord::decode(image);
        for (int k = 1; k <= CodeSetSlots; ++k) out[i][static_cast<std::size_t>(k - 1)] = readCodeSetField(record.Fields[k]);
    }
    return out;
}

struct CodeSetSwatches::MaterialFiles {
    std::filesystem::path headerPath;
    std::unique_ptr<RecordFile> header;
    std::unique_ptr<RecordFile> level;
};

// Constructor and destructor are defined here because MaterialFiles must be complete where its
// unique_ptr is destroyed.
CodeSetSwatches::CodeSetSwatches() = default;
CodeSetSwatches::~CodeSetSwatches() = default;

DyeSwatchColour CodeSetSwatches::swatch(int16_t material, std::string_view name) {
    DyeSwatchColour out;
    const int16_t m = headerMaterial(material);
    auto& kept = files_[m];
    if (!kept) {
        kept = std::make_unique<MaterialFiles>();
        kept->headerPath = dyeHeaderPath(m);
        kept->header = openDyeHeaderFile(kept->headerPath);
    }
    int32_t dye = 0;
    if (kept->header->ok()) findDyeByName(kept->headerPath, *kept->header, name, dye);
    // `dye` is still 0 when the header file did not open, so that case ends here too, before a
    // level file is opened.
    if (dye < 1 || dye > DyesPerMaterial) {
        out.text = 7;
        return out;
    }
    // The dye's middle level, its count trusted only within 0..24.
    const int32_t valid = std::clamp<int32_t>(dyeDatabase().DyeHeaderBuffer.validLevels, 0, LevelsPerDye);
    // The valid count comes from the shared header buffer, so no other header may be loaded
    // between the search and this point. Dye 2 with 9 valid levels gives 2 * 24 + 4 + 1 = 53, its
    // fifth level; a count of 0 gives the first.
    const int32_t record = dye * LevelsPerDye + valid / 2 + 1;
    if (!kept->level) {
        // A copy, since levelMaterial may change its argument; the level file can then be that of
        // another material number than the header file.
        int16_t lm = m;
        levelMaterial(lm);
        kept->level = std::make_unique<RecordFile>(dyeLevelPath(lm), blankLevelImage());
        if (kept->level->ok()) {
            const int64_t length = kept->level->byteLength();
            const int32_t size = levelFileRecords(lm);
            // Compared in 64 bits, so the product of record count and record size cannot overflow.
            if (length <= 0 || length < static_cast<int64_t>(size) * static_cast<int64_t>(DyeLevelRecord::Size))
                extendToSize(*kept->level, size);
        }
    }
    colour::Curve curve;
    if (kept->level->ok()) {
        std::vector<uint8_t> image(DyeLevelRecord::Size);
        kept->level->read(record, image);
        DyeLevelRecord level;
        decodeLevel(image, level);
        for (int i = 1; i <= 31; ++i) curve[i] = level.reflectance[i];
    }
    colour::CurveSwatch(curve, out.R, out.G, out.B, out.text);
    return out;
}

}  // namespace tinctor::engine
