// The access routine of the weighting-table file and the table load behind every colour
// evaluation.
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cmath>

#include "colour/colorimetry.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::colour {
namespace {

using platform::RecordFile;

// Fewer records than the ten built-in illuminants need: the file is not a weighting table.
constexpr int32_t MinimumRecords = 16;

constexpr std::string_view WeightingTableDrivePath = "D:\\DOZI\\ADMSZQ\\CIExyz.zq";

std::optional<FileIdentity> identityFrom(const std::filesystem::path& path, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    FileIdentity id;
    id.path = path;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

// The table's path under its lower-case name, built again only when the data root moved
// (every colour evaluation's table load starts from it).
const std::filesystem::path& lowerCaseTablePath() {
    static std::string root;
    static std::filesystem::path path;
    static bool built = false;
    if (!built || !platform::rootFolderIs(root)) {
        root = platform::rootFolderText();
        path = platform::lowerCaseHostPath(WeightingTableDrivePath);
        built = true;
    }
    return path;
}

// Whether `kept` is the identity identityFrom(path, st) gives (a regular file, the same path,
// device, inode, size and modification time), without building it.
bool sameFile(const std::optional<FileIdentity>& kept, const std::filesystem::path& path, const struct stat& st) {
    return kept && S_ISREG(st.st_mode) && kept->device == static_cast<uint64_t>(st.st_dev) &&
           kept->inode == static_cast<uint64_t>(st.st_ino) && kept->size == static_cast<int64_t>(st.st_size) &&
           kept->modifiedNs == static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec &&
           kept->path.native() == path.native();
}

bool allZero(const WeightingRecord& r) {
    for (float v : r.Values)
        if (v != 0.0f) return false;
    return true;
}

// Values at 400..700 nm (3..33) are the ones an evaluation uses; a non-finite one would
// put NaN on screen and on disk.
bool usable(const WeightingRecord& r) {
    for (int k = 3; k <= 33; ++k)
        if (!std::isfinite(r.Values[k])) return false;
    return true;
}

constexpr int64_t SettledNs = 2'000'000'000;

int64_t nowNs() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isFree(const WeightingRecord& r) { return r.Name.empty() || !(r.Values[3] > 0.0f); }

// The records 1..min(count, 66) of the file, from the cache while the file is unchanged.
// Null when the file does not exist or cannot be read.
const std::vector<WeightingRecord>* fileRecords(Colorimetry& c) {
    // The table under its lower-case name (as the system writes it) is found with the one look
    // that takes its identity; only a table missing there has its path resolved on the disk.
    const std::filesystem::path& lowered = lowerCaseTablePath();
    std::filesystem::path path;
    std::optional<FileIdentity> identity;
    struct stat st {};
    if (!lowered.empty() && ::stat(lowered.c_str(), &st) == 0) {
        // The kept image of the same file, unchanged: nothing to build.
        if (c.UseTableCache && sameFile(c.TableCache.identity, lowered, st)) return &c.TableCache.records;
        path = lowered;
        identity = identityFrom(path, st);
    } else {
        path = weightingTablePath();
        identity = identityOf(path);
    }
    if (!identity) {
        c.TableCache.drop();
        return nullptr;
    }
    if (c.UseTableCache && c.TableCache.identity == identity) return &c.TableCache.records;
    // File times advance in clock ticks: a file changed within the tick of its last change
    // could keep its time and size. Only a file unchanged for a while is kept in the cache.
    const bool settled = identity->modifiedNs < nowNs() - SettledNs;
    RecordFile file(path, blankWeightingRecord(), RecordFile::Open::ReadOnly);
    if (!file.ok()) return nullptr;
    const int32_t count = std::min(file.count(), MaxWeightingRecord);
    std::vector<WeightingRecord> records;
    std::vector<uint8_t> image(WeightingRecordBytes);
    for (int32_t r = 1; r <= count; ++r) {
        file.read(r, image);
        records.push_back(decodeWeightingRecord(image));
    }
    c.TableCache.identity = settled ? identity : std::nullopt;
    c.TableCache.records = std::move(records);
    ++c.TableCache.version;
    return &c.TableCache.records;
}

void unload(Colorimetry& c) {
    c.ColourMatchingX = c.ColourMatchingY = c.ColourMatchingZ = c.IlluminantPower = WeightingRecord{};
    c.TablesLoaded = false;
    c.tablesChanged();
}

bool load(Colorimetry& c) {
    const std::vector<WeightingRecord>* records = fileRecords(c);
    const int32_t count = records ? static_cast<int32_t>(records->size()) : 0;
    const int32_t illuminantRecord = 6 + c.CurrentIlluminant;
    if (count < MinimumRecords || illuminantRecord > count) {
        unload(c);
        return false;
    }
    auto record = [&](int32_t r) -> const WeightingRecord& { return (*records)[static_cast<std::size_t>(r - 1)]; };
    const int32_t first = c.CurrentObserver == Observer2 ? 1 : 4;
    const WeightingRecord &x = record(first), &y = record(first + 1), &z = record(first + 2);
    const WeightingRecord& power = record(illuminantRecord);
    if (allZero(x) || allZero(y) || allZero(z) || !usable(x) || !usable(y) || !usable(z) || !usable(power)) {
        unload(c);
        return false;
    }
    c.ColourMatchingX = x;
    c.ColourMatchingY = y;
    c.ColourMatchingZ = z;
    c.IlluminantPower = power;
    c.TablesLoaded = true;
    c.tablesChanged();
    c.LastLoad.generation = c.TableGeneration;
    c.LastLoad.imageVersion = c.TableCache.identity ? c.TableCache.version : 0;
    c.LastLoad.illuminant = c.CurrentIlluminant;
    c.LastLoad.observer = c.CurrentObserver;
    c.LastLoad.lookedNs = steadyNs();
    return true;
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return identityFrom(path, st);
}

bool keepOrLoadWeightingTables() {
    Colorimetry& c = colorimetry();
    if (c.CurrentIlluminant <= 0) c.CurrentIlluminant = IlluminantD65;
    const Colorimetry::LoadedTables& last = c.LastLoad;
    const bool same = c.UseTableCache && c.TablesLoaded && last.generation == c.TableGeneration &&
                      last.illuminant == c.CurrentIlluminant && last.observer == c.CurrentObserver &&
                      last.imageVersion != 0 && last.imageVersion == c.TableCache.version &&
                      c.TableCache.identity.has_value();
    if (!same) return load(c);
    const int64_t now = steadyNs();
    if (now - last.lookedNs < TableLookIntervalMs * 1'000'000) return true;
    // The file as a load would find it: under its lower-case name, else resolved on the disk.
    const std::filesystem::path& path = lowerCaseTablePath();
    struct stat st {};
    std::optional<FileIdentity> identity;
    if (!path.empty() && ::stat(path.c_str(), &st) == 0)
        identity = identityFrom(path, st);
    else
        identity = identityOf(weightingTablePath());
    if (identity != c.TableCache.identity) return load(c);
    c.LastLoad.lookedNs = now;
    return true;
}

std::filesystem::path weightingTablePath() { return platform::hostPath(WeightingTableDrivePath); }

bool WeightingTableFile(int16_t mode, int32_t& n) {
    Colorimetry& c = colorimetry();
    if (c.CurrentIlluminant <= 0) c.CurrentIlluminant = IlluminantD65;
    if (mode == WeightingLoad) return load(c);

    const auto path = weightingTablePath();
    if (mode == WeightingWrite) {
        c.TableCache.drop();
        if (n < 1 || n > MaxWeightingRecord) return false;
        // A value that is not a number never goes on disk.
        for (float v : c.IlluminantPower.Values)
            if (!std::isfinite(v)) return false;
        platform::makeFolders("D:\\DOZI\\ADMSZQ");
        RecordFile file(path, blankWeightingRecord());
        std::vector<uint8_t> image(WeightingRecordBytes);
        encodeWeightingRecord(c.IlluminantPower, image);
        return file.write(n, image, MaxWeightingRecord);
    }

    RecordFile file(path, blankWeightingRecord(), RecordFile::Open::ReadOnly);
    std::vector<uint8_t> image(WeightingRecordBytes);
    switch (mode) {
        case WeightingCount:
            n = file.count();
            return file.ok();
        case WeightingRead: {
            bool ok = n >= 1 && n <= MaxWeightingRecord && file.read(n, image);
            c.IlluminantPower = ok ? decodeWeightingRecord(image) : WeightingRecord{};
            c.tablesChanged();
            return ok;
        }
        case WeightingFirstFree: {
            const int32_t last = std::min(file.count(), MaxWeightingRecord);
            for (int32_t r = 7; r <= last; ++r) {
                file.read(r, image);
                if (isFree(decodeWeightingRecord(image))) {
                    n = r - 6;
                    return true;
                }
            }
            n = 0;  // no free record: no code to offer
            return file.ok();
        }
        default:
            return false;
    }
}

}  // namespace tinctor::colour
