// Colour-library indexes, result lists, matching-run results and the log of matched standards.
#include <array>
#include <cmath>

#include "engine/records/file_change_set.h"
#include "engine/records/list_files.h"
#include "engine/records/typed_record_file.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using platform::RecordFile;

ListFiles& listFiles() {
    static ListFiles state;
    return state;
}

namespace {

// Sets records 1..records of a result list to (0, 0); records beyond them stay.
bool clearResultList(RecordFile& file, int32_t records) {
    const int64_t clearBytes = static_cast<int64_t>(records) * static_cast<int64_t>(ResultPairRecord::Size);
    if (file.byteLength() <= clearBytes) return file.truncate(0) && file.presize(records) == records;
    bool ok = true;
    for (int32_t r = 1; r <= records && ok; ++r) ok = file.write(r, file.blankRecord());
    return ok;
}

// One call of a result list routine: mode 0 clears records 1..clearRecords, 7 counts the used
// records into `count`, and 1-3 are the usual modes.
bool resultListCall(const std::filesystem::path& path, int16_t mode, int32_t& record, int32_t clearRecords,
                    int32_t& count) {
    auto& buffer = listFiles().ResultPair;
    if (mode == CountRecords) {
        buffer = ResultPairRecord{};
        RecordFile file(path, codec::blankImage<ResultPairRecord>());
        return file.ok() && clearResultList(file, clearRecords);
    }
    if (mode == 7) {
        RecordFile file(path, codec::blankImage<ResultPairRecord>());
        if (!file.ok()) return false;
        std::array<uint8_t, ResultPairRecord::Size> image{};
        int32_t used = 0;
        for (int32_t r = 1, n = file.count(); r <= n; ++r) {
            file.read(r, image);
            if (ResultPairRecord::decode(image).Index > 0) ++used;
        }
        count = used;
        return true;
    }
    return typedRecordCall(path, mode, record, {0, ResultListMaxRecord}, buffer);
}

}  // namespace

// These files lie at the root of a drive, which always exists where the system came from;
// here the drive is a folder of the data root, made when missing.
std::filesystem::path driveRootFile(std::string_view drive, std::string_view name) {
    std::string folder = std::string(drive) + ":\\";
    platform::makeFolders(folder);
    return platform::hostPath(folder + std::string(name));
}

namespace {
// A build of a library cut off while its index and result list were changing is completed or
// removed before either is looked at.
std::filesystem::path afterLibraryRecovery(std::filesystem::path path) {
    if (!path.empty()) recoverFileChanges(path.parent_path(), LibraryJournalName);
    return path;
}
}  // namespace

std::filesystem::path colourLibraryPath(int16_t library) {
    return afterLibraryRecovery(driveRootFile("C", library == 2 ? "CCSA2A.DAT" : "CCSA1A.DAT"));
}
std::filesystem::path matchRunResultPath() { return driveRootFile("D", "DE11.dat"); }
std::filesystem::path targetLogPath() { return driveRootFile("D", "K22K.dat"); }
std::filesystem::path combinationResultPath() { return driveRootFile("c", "swps9.DAT"); }
std::filesystem::path resultListPath(int16_t list) {
    return afterLibraryRecovery(driveRootFile("c", "swps" + platform::formatNumber(list, "00") + ".DAT"));
}

bool ColourLibraryFile(int16_t mode, int32_t& record, int16_t library) {
    return typedRecordCall(colourLibraryPath(library), mode, record, {0, LibraryMaxRecord}, listFiles().LibraryBuffer);
}

bool MatchRunResultFile(int16_t mode, int32_t& record, int32_t& value) {
    auto& buffer = listFiles().MatchRunBuffer;
    const auto path = matchRunResultPath();
    if (!typedRecordCall(path, mode, record, {0, MatchRunMaxRecord}, buffer)) return false;
    if (mode == CountRecords && record >= MatchRunMaxRecord) {
        int32_t summary = MatchRunMaxRecord;
        if (!typedRecordCall(path, ReadRecord, summary, {0, MatchRunMaxRecord}, buffer)) return false;
        value = platform::toInt32(buffer.Score);
    }
    return true;
}

bool SameTargetLog(int16_t mode, const colour::Curve& curve, float& result) {
    if (!(curve[3] > 0)) return true;
    constexpr std::size_t Size = 66;  // the level record's layout: 31 points, then a single
    const auto path = targetLogPath();
    bool ok = true;
    int32_t n = 0;
    {
        RecordFile file(path, std::vector<uint8_t>(Size, 0));
        if (!file.ok()) return false;
        n = file.count();
        std::array<uint8_t, Size> image{};
        if (n == 0) {
            result = 9;
        } else {
            file.read(n, image);
            result = 0;
            for (int i = 1; i <= 31; ++i) {
                const double stored = platform::getI16(image, 2 * static_cast<std::size_t>(i - 1)) / 100.0;
                // A point that is not a number is never the same standard.
                if (!(std::fabs(static_cast<double>(curve[i]) - stored) <= 0.01)) {
                    result = 9;
                    break;
                }
            }
        }
        if (mode == WriteRecord && (result != 0 || n == 0)) {
            image.fill(0);
            for (int i = 1; i <= 31; ++i)
                platform::putI16(image, 2 * static_cast<std::size_t>(i - 1), platform::percentToHundredths(curve[i]));
            ok = file.write(n + 1, image);
        }
    }
    if (n > TargetLogLimit) RecordFile::remove(path);  // the next call starts a new log
    return ok;
}

bool CombinationResultFile(int16_t mode, int32_t& record, int32_t& count) {
    if (mode == 7) return true;  // counting is the result lists' mode only
    return resultListCall(combinationResultPath(), mode, record, CombinationResultClear, count);
}

bool ResultListFile(int16_t mode, int32_t& record, int16_t list, int32_t& count) {
    return resultListCall(resultListPath(list), mode, record, ResultListMaxRecord, count);
}

}  // namespace tinctor::engine
