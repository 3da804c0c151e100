#pragma once
// Reflectance text files ("QTX" files) that another instrument or program leaves in a folder:
// code page 950 text whose first 843 bytes are one record; the reflectance values at
// 400, 410, ..., 700 nm follow the key "STD_R=". The reader only looks: a file is opened
// read-only, never created, extended or deleted, and a file that cannot be read never shows
// the values of the file read before it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "colour/curve.h"

namespace tinctor::engine {

inline constexpr std::size_t QtxRecordBytes = 843;
inline constexpr int QtxValueCount = 31;
// A run of digits and points longer than this ends the reading.
inline constexpr std::size_t QtxLongestRun = 100;
// The largest reflectance a stored curve holds (32767 hundredths of a percent).
inline constexpr double MaxStoredPercent = 327.67;

// Status of ReadQtxRecord.
enum QtxStatus : int16_t {
    QtxRead = 11,        // the file was read (or counted)
    QtxUnreadable = 13,  // missing, a folder, or it could not be opened
    QtxEmpty = 14,       // 421 bytes or fewer: it holds no record
};

// The module's state: the QTX buffer, the bytes of the record last read (at most 843; a
// short last record holds only the bytes on file).
struct ReflectanceText {
    std::string QtxBuffer;

    void reset() { *this = ReflectanceText{}; }
};

ReflectanceText& reflectanceText();

// Mode 0: record := the record count (file length / 843, halves to even). Mode 1 with record
// >= 1: that record into QtxBuffer. `path` is a drive path ("D:\ZQR31\a.QTX"). status := 11
// when the file was read, 14 when it holds no record (or not the one asked for), 13 when it
// cannot be opened; in every case but 11 the buffer is left empty.
void ReadQtxRecord(int16_t mode, int32_t& record, std::string_view path, int16_t& status);

// The values of a record: after the first "STD_R=" (or from the sixth character when there is
// no key), each run of digits and points ended by one separator (any character but a digit,
// a point, CR or LF) is a value, its leading decimal number (an empty run gives 0). A CR or
// LF, the end of the record, or a run longer than 100 characters ends the list, and the run
// not yet ended is dropped. At most 31 values.
struct QtxValues {
    int count = 0;
    std::array<double, QtxValueCount> value{};
};
QtxValues scanQtxRecord(std::string_view record);

// Copies 31 values into points 1-31 of `curve` only when every one is a number above 0 that
// a stored curve can hold (at most 327.67); otherwise the curve is left as it was.
bool copyQtxCurve(const std::array<double, QtxValueCount>& values, colour::Curve& curve);

// An entry of a reflectance folder: the text before the first point and the rest.
struct QtxFolderEntry {
    std::string base, extension;
};
// The entries (files and folders) of the drive folder `folder` in name order (ignoring letter
// case), without those that start with a point or have none; at most `limit`.
std::vector<QtxFolderEntry> listQtxFolder(std::string_view folder, std::size_t limit);

}  // namespace tinctor::engine
