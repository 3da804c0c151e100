#pragma once
// The two tables of the yellow/red/blue basis-curve window, in the program folder:
//   YrbTableFile  D:\DOZI\ADMSZQ\ZQYRB.DAT  386-byte YrbBasisRecord, at least 50 records
//   R31TableFile  D:\DOZI\ADMSZQ\ZQR31.DAT  82-byte measurement records (stored samples),
//                                           at least 300 records, through ExchangeRecord
// Each call opens the file, brings a missing or shorter file to its minimum size with blank
// records (keeping every record it holds), carries out the mode and closes the file. Modes:
// 0 record := count, 1 read record into the buffer, 2 write the buffer to record, 3 delete.
// A read past the end gives a blank record. Each returns false when the file could not be
// opened, brought to size, written or deleted, or a write was refused; the window then shows
// its refusal colour.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/kept_file_image.h"
#include "engine/records/text_record_file.h"  // the access modes
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// A curve set: yellow, red and blue basis curves at 400, 410, ..., 700 nm (0 = empty point),
// and a name and spare integer that the system never shows but carries through a rewrite.
struct YrbBasisRecord {
    static constexpr std::size_t Size = 386;
    std::string Name;  // 12 characters on file
    platform::Bounded<float, 1, 31> Yellow, Red, Blue;
    int16_t Spare = 0;

    void encode(platform::Bytes out) const;
    static YrbBasisRecord decode(platform::ConstBytes in);
    bool operator==(const YrbBasisRecord&) const = default;
};

struct BasisCurveFiles {
    YrbBasisRecord YrbBasisBuffer;
    void reset() { *this = BasisCurveFiles{}; }
};
BasisCurveFiles& basisCurveFiles();

inline constexpr int32_t BasisFileRecords = 50;
inline constexpr int32_t StoredSampleRecords = 300;

std::filesystem::path basisCurvePath();   // D:\DOZI\ADMSZQ\ZQYRB.DAT
std::filesystem::path storedSamplePath();  // D:\DOZI\ADMSZQ\ZQR31.DAT

// The basis-curve file through YrbBasisBuffer. Record numbers start at 1; a write beyond
// record 32 767 is refused.
bool YrbTableFile(int16_t mode, int32_t& record);

// The curve sets of one SAVE (set number and record), written together: all land or none does
// (engine/records/record_batch.h), each as YrbTableFile's write would leave it. False when a set
// number is below 1 or beyond 32 767, or the change failed: the file is then as it was.
bool SaveBasisRecords(const std::vector<std::pair<int32_t, YrbBasisRecord>>& sets);

// Curve set `record` as the basis-curve file holds it, into `out` (YrbBasisBuffer is not
// touched): what YrbTableFile's read gives, taken from a kept image of the file while the file
// is unchanged, so that a window that compares its work with the file at every use looks at the
// file once rather than opening it for every set. Where the image cannot give the record whole
// (no file, one shorter than its minimum, a record past its end, a file that cannot be read)
// the record is read through YrbTableFile, as the window's own read does. False when that failed.
bool ReadFiledBasisRecord(int32_t record, YrbBasisRecord& out);
// The kept image ReadFiledBasisRecord reads (the tests switch it off to compare with reading the
// file afresh, and count its reads).
KeptFileImage& keptBasisCurveFile();

// The stored-sample file through the measurement exchange's ExchangeRecord. Modes 1 and 2
// with a record number below 1 leave file and buffer alone (a write so refused returns
// false); a write beyond sample 300 is refused.
bool R31TableFile(int16_t mode, int32_t& record);

}  // namespace tinctor::engine
