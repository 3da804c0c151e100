#pragma once
// The four records of the quality-control files: a standard (432 bytes), a measured batch
// (138 bytes, also a slot of the scratch list), a line of the daily log (183 bytes) and the
// tolerance record (80 bytes). Texts are held as the record holds them, code page 950 at full
// width, so that a record read and written back keeps every byte; curves are kept as on file,
// reflectance in hundredths of a percent.
#include <cstddef>
#include <cstdint>

#include "colour/curve.h"
#include "platform/bounded.h"
#include "platform/fixed_text.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// Curve elements 1-41: 1-31 reflectance × 100 at 400, 410, ..., 700 nm; 32-41 unused (0).
using QcCurve = platform::Bounded<int16_t, 1, 41>;

// Elements 1-31 of a stored curve from a reflectance curve in percent: × 100, halves to even,
// saturated into 16 bits. Elements 32-41 keep their values.
void storeReflectance(QcCurve& stored, const colour::Curve& percent);
// Points 1-31 of a reflectance curve in percent from a stored curve (element / 100); element 0
// keeps its value.
void loadReflectance(const QcCurve& stored, colour::Curve& percent);

struct QcStandardRecord {
    static constexpr std::size_t Size = 432;

    platform::FixedText<30> Name;  // the key of the find by name
    platform::FixedText<30> Kind;
    platform::Bounded<platform::FixedText<20>, 1, 4> Fields;
    QcCurve Curve;
    int32_t FirstBatch = 0;   // record of the first batch in the year's batch file, 0 = none
    int32_t LastBatch = 0;    // record of the batch appended last
    int16_t BatchCount = 0;   // batches filed with the standard at its last save
    int16_t ListNumber = 0;   // the standard's year in the hand-off record
    platform::FixedText<198> Spare;

    // The buffer of an empty standard: texts blank, curve and chain 0; the list number and
    // the spare text stay.
    void clear();

    void encode(platform::Bytes out) const;
    static QcStandardRecord decode(platform::ConstBytes in);
    bool operator==(const QcStandardRecord&) const = default;
};

struct QcBatchRecord {
    static constexpr std::size_t Size = 138;

    QcCurve Curve;
    int32_t Next = 0;   // record of the next batch of the same standard, 0 = end of the chain
    int16_t Slot = 0;   // the batch's row (1-448) in the scratch list
    platform::FixedText<30> Name;
    platform::FixedText<10> Time;   // time of day of the measurement
    platform::FixedText<5> Date;    // "mm/dd"
    platform::FixedText<5> Spare;

    // A record holds a batch when its 420 nm element is above 0, whatever else it holds.
    bool holdsBatch() const { return Curve[3] > 0; }
    // Curve, next and slot 0, name and time blank; date and spare stay.
    void clear();

    void encode(platform::Bytes out) const;
    static QcBatchRecord decode(platform::ConstBytes in);
    bool operator==(const QcBatchRecord&) const = default;
};

struct QcDailyLogRecord {
    static constexpr std::size_t Size = 183;

    platform::FixedText<30> Name;
    platform::FixedText<30> Kind;
    platform::Bounded<platform::FixedText<20>, 1, 4> Fields;
    float Strength = 0;          // percent, as the result panel shows it
    float ColourDifference = 0;  // CMC 2:1
    platform::FixedText<30> Description;  // the verbal description of the difference
    platform::FixedText<5> Time;          // "hh:mm"

    void encode(platform::Bytes out) const;
    static QcDailyLogRecord decode(platform::ConstBytes in);
    bool operator==(const QcDailyLogRecord&) const = default;
};

struct QcSettingRecord {
    static constexpr std::size_t Size = 80;

    float Tolerance = 0;  // the pass/fail tolerance (record 1)
    platform::FixedText<76> Spare;

    void encode(platform::Bytes out) const;
    static QcSettingRecord decode(platform::ConstBytes in);
    bool operator==(const QcSettingRecord&) const = default;
};

}  // namespace tinctor::engine
