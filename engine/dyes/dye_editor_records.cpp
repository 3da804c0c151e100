/*
 * Collects the dye editor's changes in memory as encoded record images and puts them on disk
 * together in one commit. The put, clear, fill and remove calls only stage. Reads look at the
 * staged images first and then at the files, so an edit can be read back before it is saved. The
 * commit compares staged images with their files and batches only the differences, changed
 * settings records included.
 */
#include "engine/dyes/dye_editor_records.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/records/record_batch.h"
#include "engine/records/settings_store.h"
#include "platform/clock.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {

using platform::RecordFile;

// Works on a copy because levelMaterial writes the number back into its argument. Materials 100
// and 130 both give 100, so their levels share one key; a material below 1 gives the current one.
int16_t editorLevelFile(int16_t material) {
    int16_t m = material;
    return levelMaterial(m);
}

// The file of a record kind, opened for reading alone (not made, not pre-sized; missing: not ok).
RecordFile openEditorFileToRead(int kind, int16_t material) {
    return kind == 0 ? RecordFile(dyeHeaderPath(material), blankHeaderImage(), RecordFile::Open::ReadOnly)
                     : RecordFile(dyeLevelPath(material), blankLevelImage(), RecordFile::Open::ReadOnly);
}

// Record `record` as the file holds it (blank past its end or without a file).
std::vector<uint8_t> editorRecordOnFile(const RecordFile& file, int32_t record, const std::vector<uint8_t>& blank) {
    std::vector<uint8_t> image = blank;
    if (file.ok()) file.read(record, image);  // gives the blank record past the end
    return image;
}

}  // namespace

// Handles are kept per kind and material until the dye-file generation moves, which
// dropDyeFileCaches brings about; then all are closed before the next open. The returned reference
// therefore ends at the first call that finds a newer generation.
const RecordFile& DyeEditorRecords::openToRead(int kind, int16_t material) const {
    if (openGeneration_ != dyeFileGeneration()) {
        open_.clear();
        openGeneration_ = dyeFileGeneration();
    }
    auto& file = open_[{kind, material}];
    if (!file) file = std::make_unique<RecordFile>(openEditorFileToRead(kind, material));
    return *file;
}

void DyeEditorRecords::putLevel(int16_t material, int32_t record, const DyeLevelRecord& level) {
    std::vector<uint8_t> image(DyeLevelRecord::Size);
    encodeLevel(level, image);
    staged_[{Level, editorLevelFile(material), record}] = std::move(image);
}

// The header comes by value, so the date stamp reaches the staged image but not the caller's
// record.
void DyeEditorRecords::putHeader(int16_t material, int32_t dye, DyeHeaderRecord header) {
    header.date = platform::date8(platform::clock().now());
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    encodeHeader(header, image);
    staged_[{Header, material, dye}] = std::move(image);
}

void DyeEditorRecords::clearWorking(int16_t material) {
    const std::vector<uint8_t> blank = blankLevelImage();
    for (int32_t k = 1; k <= LevelsPerDye; ++k) staged_[{Level, editorLevelFile(material), k}] = blank;
}

void DyeEditorRecords::fillWorking(int16_t material, int32_t dye) {
    // The range test comes first, so a header is looked up only for dyes 1-420.
    const bool named = dye >= 1 && dye <= DyesPerMaterial && !header(material, dye).name.empty();
    if (!named) {
        clearWorking(material);
        return;
    }
    const int16_t lm = editorLevelFile(material);
    const RecordFile& file = openToRead(Level, lm);
    const std::vector<uint8_t> blank = blankLevelImage();
    // Each level as a read and a write of it through the level file's routine leave it.
    DyeLevelRecord level;
    for (int32_t k = 1; k <= LevelsPerDye; ++k) {
        // Level 5 of dye 3 comes from record 3 * 24 + 5 = 77 and goes to working record 5. Sources
        // start at record 25, so the loop cannot read back a working record it has just staged.
        const int32_t from = dye * LevelsPerDye + k;
        const auto staged = staged_.find({Level, lm, from});
        decodeLevel(staged != staged_.end() ? staged->second : editorRecordOnFile(file, from, blank), level);
        putLevel(material, k, level);
    }
}

void DyeEditorRecords::clearDye(int16_t material, int32_t dye) {
    DyeHeaderRecord h = header(material, dye);
    h.name.clear();
    h.huePoint = 0;
    h.date.clear();
    h.levelSummary.fill(0.0f);
    // Encoded here and not through putHeader, which would stamp today's date over the cleared one.
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    encodeHeader(h, image);
    staged_[{Header, material, dye}] = std::move(image);
    for (int32_t k = 1; k <= LevelsPerDye; ++k) putLevel(material, dye * LevelsPerDye + k, DyeLevelRecord{});
}

void DyeEditorRecords::putSettings(int16_t file, int32_t record, const platform::FixedText<20>& text) {
    settings_[{file, record}] = text;
}

void DyeEditorRecords::removeHeaders(int16_t material) {
    removed_.insert(material);
    // Without this, header() would still find the headers staged earlier, as it looks there before
    // it looks at removals. Staged levels of the material stay.
    std::erase_if(staged_, [material](const auto& s) { return std::get<0>(s.first) == Header && std::get<1>(s.first) == material; });
}

DyeLevelRecord DyeEditorRecords::level(int16_t material, int32_t record) const {
    const int16_t lm = editorLevelFile(material);
    DyeLevelRecord out;
    const auto staged = staged_.find({Level, lm, record});
    if (staged != staged_.end()) decodeLevel(staged->second, out);
    else decodeLevel(editorRecordOnFile(openToRead(Level, lm), record, blankLevelImage()), out);
    return out;
}

DyeHeaderRecord DyeEditorRecords::header(int16_t material, int32_t dye) const {
    DyeHeaderRecord out;
    const auto staged = staged_.find({Header, material, dye});
    if (staged != staged_.end()) decodeHeader(staged->second, out);
    else if (removed_.count(material)) decodeHeader(blankHeaderImage(), out);
    else decodeHeader(editorRecordOnFile(openToRead(Header, material), dye, blankHeaderImage()), out);
    return out;
}

// Counts the records on file; staged headers do not add to it.
int32_t DyeEditorRecords::headerCount(int16_t material) const {
    if (removed_.count(material)) return 0;
    const RecordFile& file = openToRead(Header, material);
    return file.ok() ? file.count() : 0;
}

bool DyeEditorRecords::commit() {
    // The stage is emptied before anything can fail, so after a false return the changes must be
    // staged again.
    const auto staged = std::move(staged_);
    const auto removed = std::move(removed_);
    const auto settings = std::move(settings_);
    staged_.clear();
    removed_.clear();
    settings_.clear();
    // The folder's batch under the dye folder's journal name: every open of a dye file
    // completes or removes what a kill left of it.
    RecordBatch batch(DyeJournalName);
    bool any = false;
    // The staged records come file by file (the key's order): each file opened once.
    std::pair<int, int16_t> opened{-1, 0};
    std::optional<RecordFile> file;
    for (int16_t material : removed) {
        if (!RecordFile::exists(dyeHeaderPath(material))) continue;
        if (dyeFilesBusy(material)) return false;
        batch.removeFile(dyeHeaderPath(material));
        any = true;
    }
    for (const auto& [key, image] : staged) {
        const auto [kind, material, record] = key;
        if (kind == Header && removed.count(material)) continue;
        const std::vector<uint8_t> blank = kind == Header ? blankHeaderImage() : blankLevelImage();
        if (opened != std::pair<int, int16_t>{kind, material}) {
            file.emplace(openEditorFileToRead(kind, material));
            opened = {kind, material};
        }
        // An unchanged record needs neither a write nor the busy check. Without a file the
        // comparison is with a blank record, so staging a blank there adds nothing to the batch.
        if (editorRecordOnFile(*file, record, blank) == image) continue;
        // A dye's own records wait while a maintenance operation holds its material.
        if ((kind == Header || record > LevelsPerDye) && dyeFilesBusy(material)) return false;
        // For levels the sized count is 10080, or 4100 from material 100 on, and the highest
        // record is 420 * 24 + 24 = 10104.
        const RecordFileShape shape = kind == Header ? RecordFileShape{0, DyesPerMaterial, DyesPerMaterial}
                                                     : RecordFileShape{0, levelFileRecords(material), LastLevelRecord};
        batch.put(kind == Header ? dyeHeaderPath(material) : dyeLevelPath(material), record, image, blank, shape);
        any = true;
    }
    // The settings records that differ from their files: beside the dye records (the dye folder's
    // journal the commit point), or alone in the settings folder's own batch.
    RecordBatch settingsAlone;
    bool anySettings = false;
    for (const auto& [at, text] : settings) {
        const std::vector<uint8_t> blank = platform::blankText(20);
        const RecordFile onFile(settingsFilePath(at.first), blank, RecordFile::Open::ReadOnly);
        const std::vector<uint8_t> image(text.bytes().begin(), text.bytes().end());
        if (editorRecordOnFile(onFile, at.second, blank) == image) continue;
        // This loop does not change `any`, so all the settings records go into the same batch.
        putSettingsRecords(any ? batch : settingsAlone, at.first, at.second, {text});
        anySettings = true;
    }
    // With no difference found at all, the result is true and nothing is committed.
    if (!any) return !anySettings || settingsAlone.commit();
    // The second drop, after the commit, also discards what was read between the two, and it runs
    // whether or not the commit succeeded.
    dropDyeFileCaches();
    const bool ok = batch.commit();
    dropDyeFileCaches();
    return ok;
}

}  // namespace tinctor::engine
