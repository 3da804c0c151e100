#include "engine/dyes/dye_file_change.h"

#include <algorithm>
#include <memory>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/records/typed_record_file.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t HeaderSize = DyeHeaderRecord::Size;
constexpr std::size_t LevelSize = DyeLevelRecord::Size;

// A change being committed: an open of a dye file from within it (none is made) must not take
// its journal for one left behind.
bool& committing() {
    static bool flag = false;
    return flag;
}

// The whole file as records (blank past its end), `atLeast` records at least; `onFile` := the
// whole records on disk.
bool readAllRecords(const RecordFile& file, int32_t atLeast, int32_t& onFile, std::vector<uint8_t>& out) {
    if (!file.ok()) return false;
    // A partial last record is read as blank and written whole by a change that touches it.
    const int32_t whole = static_cast<int32_t>(file.byteLength() / static_cast<int64_t>(file.recordLength()));
    onFile = whole;
    out.resize(static_cast<std::size_t>(std::max(whole, atLeast)) * file.recordLength());
    file.readRun(1, out);  // fills every byte: blank past the end
    return true;
}

// Records of `size` bytes where `after` differs from `before` or lies past `onFile`, staged
// as runs.
template <class Stage>
void stageRuns(platform::ConstBytes before, platform::ConstBytes after, std::size_t size, int32_t onFile, Stage stage) {
    const int32_t records = static_cast<int32_t>(after.size() / size);
    int32_t runStart = 0;
    auto flush = [&](int32_t end) {  // records runStart .. end - 1
        if (runStart == 0) return;
        const std::size_t at = static_cast<std::size_t>(runStart - 1) * size;
        stage(runStart, after.subspan(at, static_cast<std::size_t>(end - runStart) * size));
        runStart = 0;
    };
    for (int32_t r = 1; r <= records; ++r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * size;
        const bool differs = r > onFile || at + size > before.size() ||
                             !std::equal(after.begin() + static_cast<long>(at), after.begin() + static_cast<long>(at + size),
                                         before.begin() + static_cast<long>(at));
        if (differs && runStart == 0) runStart = r;
        if (!differs) flush(r);
    }
    flush(records + 1);
}

int16_t levelFileMaterial(int16_t material) { return material >= 100 ? int16_t{100} : material; }

}  // namespace

void recoverDyeFileChanges(const fs::path& folder) {
    if (committing() || folder.empty()) return;
    if (recoverFileChanges(folder, DyeJournalName) != Recovery::Nothing) {
        committing() = true;  // the cache drop opens nothing, but stays off the journal anyway
        dropDyeFileCaches();
        committing() = false;
    }
}

platform::Bytes MaterialImage::header(int32_t dye) {
    return platform::Bytes(headers).subspan(static_cast<std::size_t>(dye - 1) * HeaderSize, HeaderSize);
}

void MaterialImage::coverLevels(int32_t records) {
    if (levels.size() < static_cast<std::size_t>(records) * LevelSize) levels.resize(static_cast<std::size_t>(records) * LevelSize, 0);
}

platform::Bytes MaterialImage::dyeLevels(int32_t dye) {
    coverLevels(dye * LevelsPerDye + LevelsPerDye);
    return platform::Bytes(levels).subspan(static_cast<std::size_t>(dye * LevelsPerDye) * LevelSize, LevelsPerDye * LevelSize);
}

bool sizeMaterialFiles(int16_t material) {
    const int16_t lm = levelFileMaterial(material);
    RecordFile headers(dyeHeaderPath(material), blankHeaderImage());
    RecordFile levels(dyeLevelPath(lm), blankLevelImage());
    if (!headers.ok() || !levels.ok()) return false;
    extendToSize(headers, DyesPerMaterial);
    extendToSize(levels, levelFileRecords(lm));
    return true;
}

bool loadMaterialImage(int16_t material, MaterialImage& image) {
    // The vectors keep their room from an earlier load: no fresh pages for every change.
    image.material = material;
    image.headerRecords = image.levelRecords = 0;
    const int16_t lm = levelFileMaterial(material);
    RecordFile headers(dyeHeaderPath(material), blankHeaderImage());
    RecordFile levels(dyeLevelPath(lm), blankLevelImage());
    if (!headers.ok() || !levels.ok()) return false;
    extendToSize(headers, DyesPerMaterial);
    extendToSize(levels, levelFileRecords(lm));
    return readAllRecords(headers, DyesPerMaterial, image.headerRecords, image.headers) &&
           readAllRecords(levels, levelFileRecords(lm), image.levelRecords, image.levels);
}

void DyeFileChange::stage(const fs::path& file, int64_t offset, platform::ConstBytes bytes) {
    const fs::path folder = file.parent_path();
    if (!set_) {
        folder_ = folder;
        set_ = std::make_unique<FileChangeSet>(folder, DyeJournalName);
    } else if (folder != folder_) {
        mixedFolders_ = true;  // one journal serves one folder: such a change is refused
    }
    set_->write(file.filename().string(), offset, bytes);
}

void DyeFileChange::headers(int16_t material, int32_t first, platform::ConstBytes images) {
    if (first < 1) return;
    stage(dyeHeaderPath(material), static_cast<int64_t>(first - 1) * static_cast<int64_t>(HeaderSize), images);
}

void DyeFileChange::levels(int16_t material, int32_t first, platform::ConstBytes images) {
    if (first < 1) return;
    stage(dyeLevelPath(levelFileMaterial(material)), static_cast<int64_t>(first - 1) * static_cast<int64_t>(LevelSize), images);
}

void DyeFileChange::differences(const MaterialImage& before, const MaterialImage& after) {
    const int16_t m = after.material;
    stageRuns(before.headers, after.headers, HeaderSize, before.headerRecords,
              [&](int32_t first, platform::ConstBytes run) { headers(m, first, run); });
    stageRuns(before.levels, after.levels, LevelSize, before.levelRecords,
              [&](int32_t first, platform::ConstBytes run) { levels(m, first, run); });
}

void DyeFileChange::removeFiles(int16_t material) {
    const fs::path header = dyeHeaderPath(material), level = dyeLevelPath(levelFileMaterial(material));
    for (const fs::path& file : {header, level}) {
        if (!set_) {
            folder_ = file.parent_path();
            set_ = std::make_unique<FileChangeSet>(folder_, DyeJournalName);
        } else if (file.parent_path() != folder_) {
            mixedFolders_ = true;
        }
        set_->remove(file.filename().string());
    }
}

bool DyeFileChange::commit() {
    if (empty()) return true;
    if (mixedFolders_) return false;
    committing() = true;
    const bool ok = set_->commit();
    committing() = false;
    dropDyeFileCaches();
    return ok;
}

}  // namespace tinctor::engine
