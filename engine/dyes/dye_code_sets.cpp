#include "engine/dyes/dye_code_sets.h"

#include <algorithm>
#include <unordered_map>

#include "colour/display_colour.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/records/file_identity.h"
#include "engine/records/list_records.h"
#include "engine/records/typed_record_file.h"
#include "platform/cp950.h"
#include "platform/le_codec.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

CodeSetSlot readCodeSetField(const platform::FixedText<20>& field) {
    CodeSetSlot slot;
    slot.name = platform::trimmed(field.chars(1, CodeSetNameWidth));
    const int32_t m = platform::toInt32(field.number(19, 2));
    slot.material = static_cast<int16_t>(m < 1 ? 1 : std::min<int32_t>(m, 99));
    return slot;
}

platform::FixedText<20> codeSetField(std::string_view name, int16_t material) {
    std::string text = platform::trimmed(name);
    platform::blankControlChars(text, text.size());
    platform::FixedText<20> field;
    field.setChars(1, CodeSetNameWidth, text);  // cut at a whole character
    field.setChars(19, 2, platform::formatNumber(std::clamp<int16_t>(material, 0, 99), "00"));
    return field;
}

std::vector<CodeSetSlots9> readCodeSetRecords(const std::filesystem::path& path, std::span<const int32_t> records) {
    std::vector<CodeSetSlots9> out(records.size());
    std::vector<uint8_t> blank(DyeCodeSetRecord::Size, ' ');
    if (!RecordFile::exists(path)) {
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
    // A page asks for consecutive records: one run read (below 1, past the end or torn: the
    // blank record); other lists are read record by record.
    bool consecutive = !records.empty();
    for (std::size_t i = 1; i < records.size() && consecutive; ++i)
        consecutive = static_cast<int64_t>(records[i]) == static_cast<int64_t>(records[i - 1]) + 1;
    std::vector<uint8_t> run;
    if (consecutive) {
        run.resize(records.size() * DyeCodeSetRecord::Size);
        file.readRun(records[0], run);
    }
    std::vector<uint8_t> image(DyeCodeSetRecord::Size);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (consecutive)
            std::copy_n(run.begin() + static_cast<long>(i * DyeCodeSetRecord::Size), DyeCodeSetRecord::Size, image.begin());
        else
            file.read(records[i], image);
        const DyeCodeSetRecord record = DyeCodeSetRecord::decode(image);
        for (int k = 1; k <= CodeSetSlots; ++k) out[i][static_cast<std::size_t>(k - 1)] = readCodeSetField(record.Fields[k]);
    }
    return out;
}

// What a page needs of one material, read in one run per file: the 420 headers with each
// name's first record, and the level file. It is kept for later pages while the dye-file
// generation and both files' identities stay as they were when read, and only when the files
// had settled by then (a write within the same file-time tick could leave the identity alike).
struct CodeSetSwatches::MaterialFiles {
    std::filesystem::path headerPath, levelPath;
    FileIdentity headerId, levelId;
    bool headerSettled = false, levelSettled = false;
    uint64_t generation = 0;
    bool headersRead = false;
    std::vector<uint8_t> headers;
    std::unordered_map<std::string, int32_t> firstRecord;
    bool levelsTried = false;
    bool levelsRead = false;
    std::vector<uint8_t> levels;

    // Still what the files hold: looked at once per page.
    bool current() const {
        if (generation != dyeFileGeneration() || !headerSettled || identityOf(headerPath) != headerId) return false;
        return !levelsTried || (levelSettled && identityOf(levelPath) == levelId);
    }
};

namespace {
// The materials read by earlier pages, by header file path (the data root is in the path).
std::map<std::string, std::shared_ptr<CodeSetSwatches::MaterialFiles>>& keptMaterials() {
    static std::map<std::string, std::shared_ptr<CodeSetSwatches::MaterialFiles>> kept;
    return kept;
}
}  // namespace

bool& codeSetSwatchKeeping() {
    static bool on = true;
    return on;
}

CodeSetSwatches::CodeSetSwatches() = default;
CodeSetSwatches::~CodeSetSwatches() = default;

DyeSwatchColour CodeSetSwatches::swatch(int16_t material, std::string_view name) {
    DyeSwatchColour out;
    const int16_t m = headerMaterial(material);
    auto& kept = files_[m];
    if (!kept) {
        const std::filesystem::path path = dyeHeaderPath(m);
        auto& earlier = keptMaterials()[path.string()];
        if (codeSetSwatchKeeping() && earlier && earlier->current()) {
            kept = earlier;
        } else {
            // Opened and brought to size as the header routine does, read whole, and its names
            // found through the header file's name index.
            kept = std::make_shared<MaterialFiles>();
            kept->generation = dyeFileGeneration();
            kept->headerPath = path;
            int16_t lm = m;
            levelMaterial(lm);
            kept->levelPath = dyeLevelPath(lm);
            const std::unique_ptr<RecordFile> file = openDyeHeaderFile(path);
            if (file->ok()) {
                kept->headerId = identityOf(*file);
                kept->headerSettled = identitySettled(kept->headerId, wallClockNs());
                kept->headers.resize(static_cast<std::size_t>(DyesPerMaterial) * DyeHeaderRecord::Size);
                file->readRun(1, kept->headers);
                kept->firstRecord = dyeDatabase().nameIndex.names(path, *file);
                kept->headersRead = true;
            }
            earlier = kept;
        }
    }
    if (!kept->headersRead) {
        out.text = 7;
        return out;
    }
    const auto hit = name.empty() ? kept->firstRecord.end() : kept->firstRecord.find(std::string(name));
    if (hit == kept->firstRecord.end()) {
        out.text = 7;
        return out;
    }
    const int32_t dye = hit->second;
    const platform::ConstBytes header =
        platform::ConstBytes(kept->headers).subspan(static_cast<std::size_t>(dye - 1) * DyeHeaderRecord::Size,
                                                    DyeHeaderRecord::Size);
    // The dye's middle level, its count trusted only within 0..24.
    const int32_t valid = std::clamp<int32_t>(platform::getI16(header, header_at::ValidLevels), 0, LevelsPerDye);
    const int32_t record = dye * LevelsPerDye + valid / 2 + 1;
    if (!kept->levelsTried) {
        kept->levelsTried = true;
        int16_t lm = m;
        levelMaterial(lm);
        RecordFile file(kept->levelPath, blankLevelImage());
        if (file.ok()) {
            const int64_t length = file.byteLength();
            const int32_t size = levelFileRecords(lm);
            if (length <= 0 || length < static_cast<int64_t>(size) * static_cast<int64_t>(DyeLevelRecord::Size))
                extendToSize(file, size);
            kept->levelId = identityOf(file);
            kept->levelSettled = identitySettled(kept->levelId, wallClockNs());
            kept->levelsRead = true;
            kept->levels.resize(static_cast<std::size_t>(LastLevelRecord) * DyeLevelRecord::Size);
            file.readRun(1, kept->levels);  // records past the end read blank
        }
    }
    colour::Curve curve;
    if (kept->levelsRead) {
        DyeLevelRecord level;
        decodeLevel(platform::ConstBytes(kept->levels)
                        .subspan(static_cast<std::size_t>(record - 1) * DyeLevelRecord::Size, DyeLevelRecord::Size),
                    level);
        for (int i = 1; i <= 31; ++i) curve[i] = level.reflectance[i];
    }
    colour::CurveSwatch(curve, out.R, out.G, out.B, out.text);
    return out;
}

}  // namespace tinctor::engine
