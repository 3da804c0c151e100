#pragma once
// The reflectance record file <DataRoot>\QC\RRRRR.dat of the correction window's record table:
// 1168-byte records numbered from 1, each a snapshot of what a correction works on (the
// standard, the dyed sample and nine dye curves as 31 reflectance values each, the nine recipe
// rows, a name and five text lines), new records always appended.
//
//   offset  size     field
//      0    40       name (code page 950, blank-padded)
//     40    5 x 20   text lines 1-5
//    140    9 x 20   dye codes of recipe rows 1-9
//    320    9 x 4    single: recipe column (the concentration each dye's curve stands for)
//    356    9 x 4    single: dyed amounts
//    392    2        16-bit, not used (written 0)
//    394    341 x 2  16-bit grid: reflectance x 100; element k = 31 (column - 1) + row
//   1076    12       time stamp yyyymmddhhnn of the save
//   1088    80       not used (written as zero bytes)
//
// Every call of the access routine opens the file, acts and closes it. A look (count, read,
// list) never creates, extends or shortens the file; only a file without a byte is removed, so
// that an empty record file does not stay on disk. Only whole records count: the torn tail of
// a write that was cut off is never read as a record, and the next append replaces it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

inline constexpr int GridColumns = 11;   // 1 standard, 2 dyed sample, 3-11 recipe dyes 1-9
inline constexpr int GridRows = 31;      // 400, 410, ..., 700 nm
inline constexpr int GridElements = GridColumns * GridRows;  // 341
inline constexpr int32_t QcJobListCells = 40;

// Element k (1-341) of the grid for a column (1-11) and a wavelength row (1-31).
constexpr int gridElement(int column, int row) { return GridRows * (column - 1) + row; }

struct QcJobRecord {
    static constexpr std::size_t Size = 1168;

    std::string Name;                                // 40 bytes
    platform::Bounded<std::string, 1, 5> TextLines;  // 20 bytes each
    platform::Bounded<std::string, 1, 9> DyeCodes;   // 20 bytes each
    platform::Bounded<float, 1, 9> RecipeColumn{};
    platform::Bounded<float, 1, 9> DyedAmounts{};
    platform::Bounded<int16_t, 1, GridElements> Grid{};
    std::string Stamp;  // yyyymmddhhnn

    // Texts are cut to their widths without splitting a double-byte character, NUL, LF and
    // CR blanked; the fields not used are written as zeros whatever was read before.
    void encode(platform::Bytes out) const;
    static QcJobRecord decode(platform::ConstBytes in);
    bool operator==(const QcJobRecord&) const = default;
};

// The module's one record buffer.
struct QcJobFile {
    QcJobRecord QcJobBuffer;
    void reset() { *this = QcJobFile{}; }
};
QcJobFile& qcJobFile();

std::filesystem::path qcJobRecordPath();

// Mode 0: record := the number of whole records (0 for a missing file). Mode 1: reads record
// (>= 1) into the buffer; a record past the end or torn gives the blank record. Mode 2: with
// record 0 the buffer's stamp := the clock's yyyymmddhhnn and the buffer is appended after the
// last whole record, record := its number; with record >= 1 that record is written. The write
// is one positioned write; one that fails is cut back off, so that the file keeps its earlier
// records and length. Mode 3 deletes the file. Returns false when the file system failed or a
// write was refused (no QC folder, a read-only file, a full disk); a missing file is no
// failure of a look.
bool AccessQcJobRecord(int16_t mode, int32_t& record);

// One page of the list: 40 cells, newest first, from `start` down (0 = the newest record;
// below 40 = 40; past the count = the count). Cells below record 1 stay empty (record 0).
struct QcJobListCell {
    int32_t record = 0;
    std::string name;
};
struct QcJobListPage {
    int32_t count = 0;  // whole records on file
    std::array<QcJobListCell, QcJobListCells> cells{};
};
int32_t qcJobListStart(int64_t start, int32_t count);
QcJobListPage ListQcJobRecords(int64_t start);

// The grid's stored form: value x 100 rounded halves to even, saturated into 0..32 767; a value
// that is not finite stores 0 (an empty cell).
int16_t storedGridValue(double percent);
// The reflectance in percent of a unit K/S point, the inverse of K/S = (1 - R)^2 / 2R. A point
// not above 0 (a level that reflects more than the substrate) is 100, the reflectance of no
// absorption; one that is not finite has no value (0).
double reflectanceOfUnitKs(double ks);
// K/S of a reflectance in percent above 0 (0 for anything else); a reflectance below the grid's
// step of 0.01 % counts as 0.01 %, so that the K/S stays within single precision.
double unitKsOfReflectance(double percent);

}  // namespace tinctor::engine
