/*
 * Writes dyes into a material's header and level files by building the records in memory and
 * handing them to one DyeFileChange, whose commit decides the result. Storing and clearing a dye
 * share a routine that replaces its header and all 24 levels together; the other two functions
 * write only the working levels or only headers. Dye d owns level records 24 d + 1 to 24 d + 24,
 * which leaves records 1..24 for the working levels.
 */
#include "engine/dyes/dye_store.h"

#include <string>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_file_generation.h"
#include "platform/clock.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {

bool storeWhole(int16_t material, int32_t dye, const DyeHeaderRecord& header,
                const std::array<DyeLevelRecord, LevelsPerDye>& levels) {
    if (dye < 1 || dye > DyesPerMaterial || material < 1) return false;
    if (dyeFilesBusy(material)) return false;
    // The files are opened as the access routines open them (made and brought to size), so
    // that the change writes into files of their full length.
    if (!sizeMaterialFiles(material)) return false;
    std::vector<uint8_t> headerImage(DyeHeaderRecord::Size);
    encodeHeader(header, headerImage);
    std::vector<uint8_t> levelImages(static_cast<std::size_t>(LevelsPerDye) * DyeLevelRecord::Size);
    for (int k = 0; k < LevelsPerDye; ++k)
        encodeLevel(levels[static_cast<std::size_t>(k)],
                    platform::Bytes(levelImages).subspan(static_cast<std::size_t>(k) * DyeLevelRecord::Size, DyeLevelRecord::Size));
    DyeFileChange change;
    // Dye 1 starts at level record 25 and dye 420 ends at 10104, so the working levels are never
    // touched here.
    change.levels(material, dye * LevelsPerDye + 1, levelImages);
    change.headers(material, dye, headerImage);
    return change.commit();
}

}  // namespace

// The header comes by value: today's date replaces whatever date it held, and the caller's record
// stays as it was.
bool StoreDye(int16_t material, int32_t dye, DyeHeaderRecord header, const std::array<DyeLevelRecord, LevelsPerDye>& levels) {
    header.date = platform::date8(platform::clock().now());
    return storeWhole(material, dye, header, levels);
}

bool ClearDyeEntry(int16_t material, int32_t dye) {
    if (dye < 1 || dye > DyesPerMaterial || material < 1) return false;
    int32_t record = dye;
    int16_t m = material;
    if (!DyeHeaderFile(ReadRecord, record, "", m)) return false;
    // A copy of the shared buffer that the read filled, so the clearing does not show there. Price
    // and descriptions stay as read, while the levels are replaced by default ones of
    // concentration 0. The result goes straight to storeWhole, because StoreDye would put a date
    // back in.
    DyeHeaderRecord header = dyeDatabase().DyeHeaderBuffer;
    header.name.clear();
    header.huePoint = 0;
    header.date.clear();
    header.levelSummary.fill(0.0f);
    return storeWhole(material, dye, header, {});
}

bool FillWorkingLevels(int16_t material, int32_t dye) {
    if (material < 1 || !sizeMaterialFiles(material)) return false;
    const std::vector<uint8_t> blank = blankLevelImage();
    std::vector<uint8_t> images;
    images.reserve(static_cast<std::size_t>(LevelsPerDye) * blank.size());
    for (int k = 0; k < LevelsPerDye; ++k) images.insert(images.end(), blank.begin(), blank.end());
    // Stays false for a dye outside 1..420, a failed header read or an unnamed entry; the working
    // levels are then written blank instead of keeping earlier contents.
    bool named = false;
    if (dye >= 1 && dye <= DyesPerMaterial) {
        int32_t record = dye;
        int16_t m = material;
        named = DyeHeaderFile(ReadRecord, record, "", m) && !dyeDatabase().DyeHeaderBuffer.name.empty();
    }
    if (named) {
        int16_t m = material;
        const platform::RecordFile levels(dyeLevelPath(levelMaterial(m)), blank, platform::RecordFile::Open::ReadOnly);
        if (!levels.ok()) return false;
        // Each level as a read and a write of it through the level file's routine leave it.
        DyeLevelRecord level;
        std::vector<uint8_t> image(DyeLevelRecord::Size);
        for (int k = 1; k <= LevelsPerDye; ++k) {
            // For dye 2 this reads records 49..72, which end up in working records 1..24.
            levels.read(dye * LevelsPerDye + k, image);
            decodeLevel(image, level);
            encodeLevel(level, platform::Bytes(images).subspan(static_cast<std::size_t>(k - 1) * DyeLevelRecord::Size,
                                                              DyeLevelRecord::Size));
        }
    }
    DyeFileChange change;
    change.levels(material, 1, images);
    return change.commit();
}

bool StoreDyeHeaders(int16_t material, std::vector<std::pair<int32_t, DyeHeaderRecord>> headers) {
    if (material < 1 || dyeFilesBusy(material)) return false;
    if (headers.empty()) return true;
    if (!sizeMaterialFiles(material)) return false;
    // Taken once, so that all headers of a call carry the same date even when it runs over
    // midnight.
    const std::string today = platform::date8(platform::clock().now());
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    DyeFileChange change;
    for (auto& [dye, header] : headers) {
        // One dye number out of range ends the call before the commit, so headers added ahead of
        // it are not written either.
        if (dye < 1 || dye > DyesPerMaterial) return false;
        header.date = today;
        encodeHeader(header, image);
        change.headers(material, dye, image);
    }
    return change.commit();
}

}  // namespace tinctor::engine
