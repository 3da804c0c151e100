#include "engine/dyes/dye_database.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_level_lookup.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/typed_record_file.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/drive_file.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

DyeDatabase& dyeDatabase() {
    static DyeDatabase state;
    return state;
}

namespace {

platform::DrivePath vrlDrivePath(const std::string& stem, int16_t number) {
    return {shared().DataRoot + "\\vrl\\" + stem + platform::formatNumber(number, "000") + ".dat"};
}

std::filesystem::path vrlPath(const std::string& stem, int16_t number) {
    return platform::hostPath(vrlDrivePath(stem, number).text);
}

// Every open of a dye file names it here first: a change left half made in the folder is
// completed or removed before anything is read.
std::filesystem::path vrlFile(const std::string& stem, int16_t number) {
    std::filesystem::path path = vrlPath(stem, number);
    recoverDyeFileChanges(path.parent_path());
    return path;
}

// The count after bringing a file just opened to its size (extendToSize): the open's own look
// gives the length of a file at its size, as it is after its first open.
int32_t sizedCount(RecordFile& file, int32_t records) { return extendToSize(file, records); }

// The header file for a mode that only reads it. A file at its full size is opened for
// reading alone; a missing or short one is opened as every other mode opens it (made, and
// filled up to 420 records), so a material's files still come into being at its first access.
RecordFile openHeadersToRead(int16_t material, std::filesystem::path& opened) {
    RecordFile file = openDyeFile("vrla", material, blankHeaderImage(), RecordFile::Open::ReadOnly, opened);
    if (!file.ok() || file.lengthSinceOpen() < static_cast<int64_t>(DyesPerMaterial * DyeHeaderRecord::Size))
        file = openDyeFile("vrla", material, blankHeaderImage(), RecordFile::Open::CreateIfMissing, opened);
    return file;
}

// The 420 headers of an open header file in one run read (a record not on file reads blank),
// into a buffer kept from call to call: the run fills every byte, so nothing of an earlier
// call shows through.
platform::ConstBytes allHeaders(const RecordFile& file) {
    static std::vector<uint8_t> headers(DyesPerMaterial * DyeHeaderRecord::Size);
    file.readRun(1, headers);
    return headers;
}

platform::ConstBytes headerOf(platform::ConstBytes headers, int32_t dye) {
    return headers.subspan(static_cast<std::size_t>(dye - 1) * DyeHeaderRecord::Size, DyeHeaderRecord::Size);
}

// A dye is in use when its header has a name and at least one valid level.
bool isUsedHeader(platform::ConstBytes header) {
    return headerHasName(header) && platform::getI16(header, header_at::ValidLevels) >= 1;
}

int16_t raisedCurrentMaterial() {
    auto& current = shared().CurrentMaterial;
    if (current < 1) current = 1;
    return current;
}

}  // namespace

void dropDyeFileCaches() {
    dyeDatabase().nameIndex.dropAll();
    dropDyeLevelCache();
    raiseDyeFileGeneration();
}

std::filesystem::path dyeHeaderPath(int16_t material) { return vrlFile("vrla", material); }
std::filesystem::path dyeLevelPath(int16_t material) { return vrlFile("vrlb", material); }
std::filesystem::path substratePath(int16_t file) { return vrlFile("vrlb", file); }

RecordFile openDyeFile(const char* stem, int16_t number, const std::vector<uint8_t>& blank, RecordFile::Open how,
                       std::filesystem::path& opened, bool journalLooked) {
    const platform::DrivePath drive = vrlDrivePath(stem, number);
    const std::filesystem::path lowered = platform::lowerCaseHostPath(drive.text);
    // The journal is looked for in the folder of the lower-case name, where the file is opened
    // first; a path resolved on the disk into another folder has that folder looked at too.
    if (!journalLooked) recoverDyeFileChanges(lowered.parent_path());
    return platform::openDriveFile(drive, lowered, blank, how, opened, [&lowered](const std::filesystem::path& resolved) {
        if (resolved.parent_path() != lowered.parent_path()) recoverDyeFileChanges(resolved.parent_path());
    });
}

int32_t levelFileRecords(int16_t material) { return material >= 100 ? 4100 : DyesPerMaterial * LevelsPerDye; }

int16_t headerMaterial(int16_t& material) {
    const int16_t current = raisedCurrentMaterial();
    if (material < 1) material = current;
    return material;
}

int16_t levelMaterial(int16_t& material) {
    if (material >= 100) {
        material = 100;
        return material;
    }
    const int16_t current = raisedCurrentMaterial();
    if (material < 1) material = current;
    return material;
}

std::unique_ptr<RecordFile> openDyeHeaderFile(const std::filesystem::path& path) {
    auto file = std::make_unique<RecordFile>(path, blankHeaderImage());
    sizedCount(*file, DyesPerMaterial);
    return file;
}

namespace {

// findDyeByName with the file's identity taken by the caller.
void findDyeByName(const std::filesystem::path& path, const RecordFile& file, const FileIdentity& identity,
                   std::string_view name, int32_t& record) {
    auto& db = dyeDatabase();
    const std::string wanted(name);
    if (wanted.empty()) {
        record = 0;
        return;
    }
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    auto readHeader = [&](int32_t r) {
        file.read(r, image);
        decodeHeader(image, db.DyeHeaderBuffer);
    };
    if (db.nameIndexEnabled) {
        int32_t hit = db.nameIndex.find(path, file, identity, wanted);
        readHeader(hit > 0 ? hit : DyesPerMaterial);
        if (hit == 0 || db.DyeHeaderBuffer.name == wanted) {
            record = hit;
            return;
        }
        db.nameIndex.drop(path);  // a stale index: fall back on the scan
    }
    for (int32_t d = 1; d <= DyesPerMaterial; ++d) {
        readHeader(d);
        if (db.DyeHeaderBuffer.name == wanted) {
            record = d;
            return;
        }
    }
    record = 0;
}

// Removes a material's dye file; true only when no file is left at its path (the material had
// none, or it went). A removal the folder refuses leaves the file as it was and says so.
bool removeDyeFile(const std::filesystem::path& path) {
    dropDyeFileCaches();
    std::error_code ec;
    if (path.empty()) return false;
    std::filesystem::remove(path, ec);
    return !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

void findDyeByName(const std::filesystem::path& path, const RecordFile& file, std::string_view name,
                   int32_t& record) {
    findDyeByName(path, file, identityOf(file), name, record);
}

bool DyeHeaderFile(int16_t mode, int32_t& record, std::string_view name, int16_t& material) {
    auto& db = dyeDatabase();
    auto& s = shared();
    const int16_t m = headerMaterial(material);
    // While a maintenance operation holds the material, nothing of its dye files is written.
    const bool writes = mode == DeleteFile || mode == WriteRecord || mode == RecomputeSummaries || mode == ClearRecord;
    if (writes && dyeFilesBusy(m)) return false;
    if (mode == DeleteFile) return removeDyeFile(dyeHeaderPath(m));
    const bool readsOnly = mode == CountRecords || mode == ReadRecord || mode == FindByName ||
                           mode == BuildUsedIndex || mode == BuildCandidates || mode == InvertUsedIndex;
    std::filesystem::path path;
    RecordFile file = readsOnly ? openHeadersToRead(m, path)
                                : openDyeFile("vrla", m, blankHeaderImage(), RecordFile::Open::CreateIfMissing, path);
    const int32_t count = sizedCount(file, DyesPerMaterial);
    if (!file.ok()) {
        // A missing folder reads as an empty material.
        if (mode == CountRecords) record = 0;
        return false;
    }
    std::vector<uint8_t> image(DyeHeaderRecord::Size);
    auto readHeader = [&](int32_t r) {
        file.read(r, image);
        decodeHeader(image, db.DyeHeaderBuffer);
    };
    auto writeBuffer = [&](int32_t r) {
        dropDyeFileCaches();
        encodeHeader(db.DyeHeaderBuffer, image);
        return file.write(r, image, DyesPerMaterial);
    };

    switch (mode) {
        case CountRecords:
            record = count;
            return true;
        case ReadRecord:
            if (record >= 1) readHeader(record);
            return true;
        case WriteRecord:
            if (record < 1) return true;
            db.DyeHeaderBuffer.date = platform::date8(platform::clock().now());
            return writeBuffer(record);
        case FindByName:
            // The file was opened just now: the open's own look is its identity.
            findDyeByName(path, file, identityAtOpen(file), name, record);
            return true;
        case RecomputeSummaries: {
            // The levels come from this header's own material. Both files are read in one run
            // each; a header is written back only where its summary changed.
            int16_t levelM = m;
            levelMaterial(levelM);
            RecordFile levels(dyeLevelPath(levelM), blankLevelImage());
            sizedCount(levels, levelFileRecords(levelM));
            // Kept from call to call: a run read fills every byte (a record not on file reads
            // blank), so nothing of an earlier call shows through.
            const platform::ConstBytes headers = allHeaders(file);
            static std::vector<uint8_t> levelImages(static_cast<std::size_t>(LastLevelRecord) * DyeLevelRecord::Size);
            levels.readRun(1, levelImages);
            std::array<DyeLevelRecord, LevelsPerDye> dyeLevels;
            bool ok = true;
            for (int32_t d = 1; d <= DyesPerMaterial; ++d) {
                const platform::ConstBytes stored = headerOf(headers, d);
                if (!headerHasName(stored)) continue;
                decodeHeader(stored, db.DyeHeaderBuffer);
                for (int k = 1; k <= LevelsPerDye; ++k) {
                    const std::size_t at = static_cast<std::size_t>(d * LevelsPerDye + k - 1) * DyeLevelRecord::Size;
                    decodeLevel(platform::ConstBytes(levelImages).subspan(at, DyeLevelRecord::Size),
                                dyeLevels[static_cast<std::size_t>(k - 1)]);
                }
                summariseLevels(db.DyeHeaderBuffer, dyeLevels, d);
                // A dye without any valid level keeps its stored summary.
                if (db.DyeHeaderBuffer.validLevels < 1) continue;
                encodeHeader(db.DyeHeaderBuffer, image);
                if (!std::equal(image.begin(), image.end(), stored.begin())) ok = writeBuffer(d) && ok;
            }
            return ok;
        }
        case ClearRecord: {
            auto& h = db.DyeHeaderBuffer;
            h.name.clear();
            h.huePoint = 0;
            h.date.clear();
            h.levelSummary.fill(0.0f);
            return record >= 1 && writeBuffer(record);
        }
        case BuildUsedIndex: {
            auto& used = s.UsedDyeIndex;
            for (int i = 1; i <= 421; ++i) used[i] = 0;
            const platform::ConstBytes headers = allHeaders(file);
            for (int32_t d = 1; d <= DyesPerMaterial; ++d)
                if (isUsedHeader(headerOf(headers, d))) {
                    used[d] = static_cast<int16_t>(d);
                    ++used[421];
                }
            return true;
        }
        case BuildCandidates: {
            int16_t n = 0;
            const platform::ConstBytes headers = allHeaders(file);
            for (int i = 1; i <= DyesPerMaterial && n < 150; ++i) {
                const int16_t dye = s.UsedDyeIndex[i];
                if (dye < 1) continue;
                ++n;
                s.CandidateDyeList[n] = dye;
                if (dye <= DyesPerMaterial)
                    decodeHeader(headerOf(headers, dye), db.DyeHeaderBuffer);
                else
                    readHeader(dye);
                s.CandidateDyeHues[n] = db.DyeHeaderBuffer.huePoint;
            }
            s.CandidateDyeList[0] = n;
            s.UsedDyeIndex[421] = n;
            return true;
        }
        case InvertUsedIndex: {
            auto& used = s.UsedDyeIndex;
            used[421] = 0;
            const platform::ConstBytes headers = allHeaders(file);
            for (int32_t d = 1; d <= DyesPerMaterial; ++d) {
                if (used[d] != 0) {
                    used[d] = 0;
                } else if (isUsedHeader(headerOf(headers, d))) {
                    used[d] = static_cast<int16_t>(d);
                    ++used[421];
                }
            }
            return true;
        }
        default:
            return true;
    }
}

bool DyeLevelFile(int16_t mode, int32_t& record, colour::Curve& curve, float& concentration, int16_t& material) {
    auto& db = dyeDatabase();
    const int16_t m = levelMaterial(material);
    const std::filesystem::path path = dyeLevelPath(m);
    // While a maintenance operation holds the material, nothing of its dyes is written; the
    // editor's working copy (records 1-24, no dye's) stays open to it.
    if ((mode == DeleteFile || (mode == WriteRecord && record > LevelsPerDye)) && dyeFilesBusy(m)) return false;
    if (mode == DeleteFile) return removeDyeFile(path);
    RecordFile file(path, blankLevelImage());
    const int32_t count = sizedCount(file, levelFileRecords(m));
    if (!file.ok()) return false;
    std::vector<uint8_t> image(DyeLevelRecord::Size);
    switch (mode) {
        case CountRecords:
            record = count;
            return true;
        case ReadRecord:
            if (record < 1) return true;
            file.read(record, image);
            decodeLevel(image, db.DyeLevelBuffer);
            for (int i = 1; i <= 31; ++i) curve[i] = db.DyeLevelBuffer.reflectance[i];
            concentration = db.DyeLevelBuffer.concentration;
            return true;
        case WriteRecord:
            if (record < 1) return true;
            for (int i = 1; i <= 31; ++i) db.DyeLevelBuffer.reflectance[i] = curve[i];
            db.DyeLevelBuffer.concentration = concentration;
            encodeLevel(db.DyeLevelBuffer, image);
            dropDyeFileCaches();
            return file.write(record, image, LastLevelRecord);
        case ClearWorkingLevels: {
            // Records 1-24, the slots of dye 0, are the dye database editor's working copy:
            // blanked in one positioned write, never half of them.
            dropDyeFileCaches();
            const std::vector<uint8_t> blank = blankLevelImage();
            std::vector<uint8_t> blanks;
            blanks.reserve(static_cast<std::size_t>(LevelsPerDye) * blank.size());
            for (int32_t k = 1; k <= LevelsPerDye; ++k) blanks.insert(blanks.end(), blank.begin(), blank.end());
            return file.writeRun(1, blanks, LastLevelRecord);
        }
        default:
            return true;
    }
}

std::unique_ptr<RecordFile> openSubstrateFile(int16_t fileNumber) {
    auto file = std::make_unique<RecordFile>(substratePath(fileNumber), blankLevelImage());
    sizedCount(*file, SubstrateRecords);
    return file;
}

void readSubstrateRecord(const RecordFile& file, int32_t record, float& value) {
    std::vector<uint8_t> image(DyeLevelRecord::Size);
    file.read(record, image);
    substrateFromImage(image, value);
}

void substrateFromImage(platform::ConstBytes image, float& value) {
    auto& db = dyeDatabase();
    auto& s = shared();
    decodeLevel(image, db.DyeLevelBuffer);
    for (int i = 1; i <= 31; ++i) {
        float r = db.DyeLevelBuffer.reflectance[i];
        // An undyed fabric outside 80-95 % is taken as 90 % before its K/S is formed.
        s.SubstrateReflectance[i] = (r < 80.0f || r > 95.0f) ? 90.0f : r;
        s.SubstrateKs[i] = 0;
    }
    ReflectanceToKs(s.SubstrateReflectance, s.SubstrateKs);
    value = db.DyeLevelBuffer.concentration;
}

bool SubstrateCurve(int16_t mode, int32_t& record, float& value, int16_t fileNumber) {
    auto& db = dyeDatabase();
    auto& s = shared();
    RecordFile file(substratePath(fileNumber), blankLevelImage());
    const int32_t count = sizedCount(file, SubstrateRecords);
    if (!file.ok()) return false;
    std::vector<uint8_t> image(DyeLevelRecord::Size);
    switch (mode) {
        case CountRecords:
            record = count;
            return true;
        case ReadRecord:
            if (record >= 1) readSubstrateRecord(file, record, value);
            return true;
        case WriteRecord:
            if (record < 1) return true;
            for (int i = 1; i <= 31; ++i) db.DyeLevelBuffer.reflectance[i] = s.SubstrateReflectance[i];
            db.DyeLevelBuffer.concentration = value;
            encodeLevel(db.DyeLevelBuffer, image);
            dropDyeFileCaches();
            return file.write(record, image, LastSubstrateRecord);
        default:
            return true;
    }
}

}  // namespace tinctor::engine
