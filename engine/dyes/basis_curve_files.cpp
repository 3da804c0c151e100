#include "engine/dyes/basis_curve_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <system_error>
#include <vector>

#include "colour/measurement_exchange.h"
#include "colour/measurement_record.h"
#include "engine/records/record_batch.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {

constexpr std::size_t BasisNameWidth = 12;
constexpr std::size_t YellowAt = 12, RedAt = 136, BlueAt = 260, BasisSpareAt = 384;
static_assert(BasisSpareAt + 2 == YrbBasisRecord::Size);
static_assert(RedAt - YellowAt == 31 * 4 && BlueAt - RedAt == 31 * 4 && BasisSpareAt - BlueAt == 31 * 4);

constexpr int32_t BasisMaxRecord = 32767;
constexpr const char* BasisCurveDrivePath = "D:\\DOZI\\ADMSZQ\\ZQYRB.DAT";

// Opens the file (creating it), brings it to `minimum` records with blank records after the
// ones it holds, and runs `act` on it. False when any file step fails.
template <class Act>
bool withSizedFile(const std::filesystem::path& path, std::vector<uint8_t> blank, int32_t minimum, Act act) {
    // The program folder may not exist yet on a fresh data root.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    platform::RecordFile file(path, std::move(blank));
    if (!file.ok()) return false;
    const int64_t needed = static_cast<int64_t>(minimum) * static_cast<int64_t>(file.recordLength());
    if (file.byteLength() < needed) {
        // One positioned write of the last blank record; the gap before it (and a partial
        // last record) is filled with blank records, the whole records already there stay.
        if (file.byteLength() == 0) file.presize(minimum);
        else file.write(minimum, file.blankRecord());
        if (file.byteLength() < needed) return false;
    }
    return act(file);
}

}  // namespace

void YrbBasisRecord::encode(platform::Bytes out) const {
    platform::putText(out, 0, BasisNameWidth, Name);
    codec::putSingles(out, YellowAt, Yellow);
    codec::putSingles(out, RedAt, Red);
    codec::putSingles(out, BlueAt, Blue);
    platform::putI16(out, BasisSpareAt, Spare);
}

YrbBasisRecord YrbBasisRecord::decode(platform::ConstBytes in) {
    YrbBasisRecord r;
    r.Name = codec::getCleanText(in, 0, BasisNameWidth);
    codec::getSingles(in, YellowAt, r.Yellow);
    codec::getSingles(in, RedAt, r.Red);
    codec::getSingles(in, BlueAt, r.Blue);
    r.Spare = platform::getI16(in, BasisSpareAt);
    return r;
}

BasisCurveFiles& basisCurveFiles() {
    static BasisCurveFiles state;
    return state;
}

std::filesystem::path basisCurvePath() {
    std::filesystem::path path = platform::hostPath(BasisCurveDrivePath);
    // A SAVE cut off in its change is completed or removed before the file is looked at.
    recoverRecordChanges(path.parent_path());
    return path;
}
std::filesystem::path storedSamplePath() { return platform::hostPath("D:\\DOZI\\ADMSZQ\\ZQR31.DAT"); }

bool YrbTableFile(int16_t mode, int32_t& record) {
    const auto path = basisCurvePath();
    if (mode == DeleteFile) {
        platform::RecordFile::remove(path);
        return !platform::RecordFile::exists(path);
    }
    auto& buffer = basisCurveFiles().YrbBasisBuffer;
    return withSizedFile(path, codec::blankImage<YrbBasisRecord>(), BasisFileRecords, [&](platform::RecordFile& file) {
        std::array<uint8_t, YrbBasisRecord::Size> image{};
        switch (mode) {
            case CountRecords:
                record = file.count();
                return true;
            case ReadRecord:
                if (record < 1) return true;
                file.read(record, image);
                buffer = YrbBasisRecord::decode(image);
                return true;
            case WriteRecord:
                buffer.encode(image);
                return file.write(record, image, BasisMaxRecord);
            default:
                return true;
        }
    });
}

bool SaveBasisRecords(const std::vector<std::pair<int32_t, YrbBasisRecord>>& sets) {
    // The program folder may not exist yet on a fresh data root (as for YrbTableFile).
    std::error_code ignored;
    std::filesystem::create_directories(basisCurvePath().parent_path(), ignored);
    RecordBatch batch;
    const std::vector<uint8_t>& blank = codec::blankImage<YrbBasisRecord>();
    std::array<uint8_t, YrbBasisRecord::Size> image{};
    for (const auto& [record, set] : sets) {
        set.encode(image);
        batch.put(basisCurvePath(), record, image, blank, {0, BasisFileRecords, BasisMaxRecord});
    }
    return batch.commit();
}

KeptFileImage& keptBasisCurveFile() {
    static KeptFileImage image;
    return image;
}

bool ReadFiledBasisRecord(int32_t record, YrbBasisRecord& out) {
    constexpr std::size_t L = YrbBasisRecord::Size;
    KeptFileImage& kept = keptBasisCurveFile();
    // The window's read opens the file for writing too, and fails where it cannot: whether it
    // can is looked at again whenever the image was read anew (a change of the file's
    // permissions is a change of its identity).
    static int64_t readsLooked = -1;
    static bool opensForWriting = false;
    // A SAVE cut off in its change is completed or removed first (a change of the file's
    // identity, which the image then reads anew).
    recoverRecordChanges(platform::lowerCaseHostPath(BasisCurveDrivePath).parent_path());
    if (record >= 1 && kept.refreshDrivePath(BasisCurveDrivePath) == KeptFileImage::Outcome::Read) {
        if (kept.reads() != readsLooked) {
            readsLooked = kept.reads();
            const int fd = ::open(basisCurvePath().c_str(), O_RDWR | O_CLOEXEC);
            opensForWriting = fd >= 0;
            if (fd >= 0) ::close(fd);
        }
        const platform::ConstBytes all = kept.bytes();
        const std::size_t end = static_cast<std::size_t>(record) * L;
        if (opensForWriting && all.size() >= static_cast<std::size_t>(BasisFileRecords) * L && end <= all.size()) {
            out = YrbBasisRecord::decode(all.subspan(end - L, L));
            return true;
        }
    }
    // As the window reads it (bringing the file to its minimum size), its buffer kept.
    auto& buffer = basisCurveFiles().YrbBasisBuffer;
    const YrbBasisRecord before = buffer;
    const bool read = YrbTableFile(ReadRecord, record);
    out = buffer;
    buffer = before;
    return read;
}

bool R31TableFile(int16_t mode, int32_t& record) {
    const auto path = storedSamplePath();
    if (mode == DeleteFile) {
        platform::RecordFile::remove(path);
        return !platform::RecordFile::exists(path);
    }
    auto& buffer = colour::measurementExchange().ExchangeRecord;
    std::vector<uint8_t> blank(colour::MeasurementRecordBytes, 0);
    return withSizedFile(path, std::move(blank), StoredSampleRecords, [&](platform::RecordFile& file) {
        std::array<uint8_t, colour::MeasurementRecordBytes> image{};
        switch (mode) {
            case CountRecords:
                record = file.count();
                return true;
            case ReadRecord:
                if (record < 1) return true;
                file.read(record, image);
                buffer = colour::decodeMeasurementRecord(image);
                return true;
            case WriteRecord:
                if (record < 1) return false;
                colour::encodeMeasurementRecord(buffer, image);
                return file.write(record, image, StoredSampleRecords);
            default:
                return true;
        }
    });
}

}  // namespace tinctor::engine
