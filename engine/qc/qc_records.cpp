/*
 * Turns the four quality-control records into byte images of fixed size and back, and converts
 * curves between percent and the stored hundredths. Each record type has its own table of offsets,
 * used by both its encode and its decode, so an offset changed there changes in both directions.
 * The fields lie end to end from 0 to the record's Size, which is what lets a decode followed by
 * an encode give back the whole record. The buffer's length is not checked here: the caller must
 * hand over at least Size bytes.
 */
#include "engine/qc/qc_records.h"

#include <algorithm>

#include "engine/records/record_codec.h"
#include "platform/rounding.h"

namespace tinctor::engine {

using namespace codec;
using platform::FixedText;
using platform::getI16;
using platform::getI32;
using platform::putI16;
using platform::putI32;

namespace {

// Field offsets in file order; each is the previous one plus its width.
namespace standard {
constexpr std::size_t Name = 0, Kind = 30, Fields = 60, Curve = 140, FirstBatch = 222, LastBatch = 226,
                      BatchCount = 230, ListNumber = 232, Spare = 234;
// The four texts of 20 bytes end at 60 + 4 x 20 = 140, where the curve starts; its 41 elements of
// 2 bytes end at 222. An offset changed alone stops the build here instead of shifting the fields
// on file.
static_assert(Kind == Name + 30 && Fields == Kind + 30 && Curve == Fields + 4 * 20);
static_assert(FirstBatch == Curve + 41 * 2 && LastBatch == FirstBatch + 4 && BatchCount == LastBatch + 4);
static_assert(ListNumber == BatchCount + 2 && Spare == ListNumber + 2 && Spare + 198 == QcStandardRecord::Size);
}  // namespace standard

namespace batch {
// Next lies at 82, which is no multiple of 4. A plain struct copied to the file would normally get
// padding there, so the fields are placed one by one by offset.
constexpr std::size_t Curve = 0, Next = 82, Slot = 86, Name = 88, Time = 118, Date = 128, Spare = 133;
static_assert(Next == Curve + 41 * 2 && Slot == Next + 4 && Name == Slot + 2 && Time == Name + 30);
static_assert(Date == Time + 10 && Spare == Date + 5 && Spare + 5 == QcBatchRecord::Size);
}  // namespace batch

namespace logline {
constexpr std::size_t Name = 0, Kind = 30, Fields = 60, Strength = 140, ColourDifference = 144, Description = 148,
                      Time = 178;
static_assert(Kind == Name + 30 && Fields == Kind + 30 && Strength == Fields + 4 * 20);
static_assert(ColourDifference == Strength + 4 && Description == ColourDifference + 4);
static_assert(Time == Description + 30 && Time + 5 == QcDailyLogRecord::Size);
}  // namespace logline

namespace setting {
constexpr std::size_t Tolerance = 0, Spare = 4;
static_assert(Spare + 76 == QcSettingRecord::Size);
}  // namespace setting

// Texts go to and from the file as the bytes they are.
template <std::size_t N>
void putFixed(Bytes out, std::size_t at, const FixedText<N>& text) {
    std::copy(text.bytes().begin(), text.bytes().end(), out.begin() + static_cast<long>(at));
}
template <std::size_t N>
void getFixed(ConstBytes in, std::size_t at, FixedText<N>& text) {
    // Takes N bytes whatever they hold, blanks included, so at + N must not pass the end of the
    // buffer.
    std::copy_n(in.begin() + static_cast<long>(at), N, text.bytes().begin());
}
template <std::size_t N>
void putFixedRow(Bytes out, std::size_t at, const platform::Bounded<FixedText<N>, 1, 4>& row) {
    // The row counts from 1, hence k - 1: field 3 of a standard starts at 60 + 20 x 2 = 100.
    for (long k = 1; k <= 4; ++k) putFixed(out, at + N * static_cast<std::size_t>(k - 1), row[k]);
}
template <std::size_t N>
void getFixedRow(ConstBytes in, std::size_t at, platform::Bounded<FixedText<N>, 1, 4>& row) {
    for (long k = 1; k <= 4; ++k) getFixed(in, at + N * static_cast<std::size_t>(k - 1), row[k]);
}

}  // namespace

void storeReflectance(QcCurve& stored, const colour::Curve& percent) {
    // A value of 45.678 % is kept as 4568 and comes back from loadReflectance as 45.68, so a
    // stored curve has steps of 0.01 %.
    for (int k = 1; k <= 31; ++k) stored[k] = platform::percentToHundredths(percent[k]);
}

void loadReflectance(const QcCurve& stored, colour::Curve& percent) {
    for (int k = 1; k <= 31; ++k) percent[k] = static_cast<float>(stored[k]) / 100.0f;
}

// First, last and count are reset together, because a number left in one of them would tie the
// emptied standard to batches of the one held before.
void QcStandardRecord::clear() {
    Name.clear();
    Kind.clear();
    for (auto& field : Fields) field.clear();
    Curve.fill(0);
    FirstBatch = 0;
    LastBatch = 0;
    BatchCount = 0;
}

void QcStandardRecord::encode(Bytes out) const {
    putFixed(out, standard::Name, Name);
    putFixed(out, standard::Kind, Kind);
    putFixedRow(out, standard::Fields, Fields);
    putInt16s(out, standard::Curve, Curve);
    putI32(out, standard::FirstBatch, FirstBatch);
    putI32(out, standard::LastBatch, LastBatch);
    putI16(out, standard::BatchCount, BatchCount);
    putI16(out, standard::ListNumber, ListNumber);
    putFixed(out, standard::Spare, Spare);
}

// The chain numbers and the count are taken as they stand on file; nothing here tests that they
// name existing batch records.
QcStandardRecord QcStandardRecord::decode(ConstBytes in) {
    QcStandardRecord r;
    getFixed(in, standard::Name, r.Name);
    getFixed(in, standard::Kind, r.Kind);
    getFixedRow(in, standard::Fields, r.Fields);
    getInt16s(in, standard::Curve, r.Curve);
    r.FirstBatch = getI32(in, standard::FirstBatch);
    r.LastBatch = getI32(in, standard::LastBatch);
    r.BatchCount = getI16(in, standard::BatchCount);
    r.ListNumber = getI16(in, standard::ListNumber);
    getFixed(in, standard::Spare, r.Spare);
    return r;
}

// With the curve at 0 holdsBatch() turns false, so a cleared record counts as an empty slot and
// collectListedBatches passes over it.
void QcBatchRecord::clear() {
    Curve.fill(0);
    Next = 0;
    Slot = 0;
    Name.clear();
    Time.clear();
}

void QcBatchRecord::encode(Bytes out) const {
    putInt16s(out, batch::Curve, Curve);
    putI32(out, batch::Next, Next);
    putI16(out, batch::Slot, Slot);
    putFixed(out, batch::Name, Name);
    putFixed(out, batch::Time, Time);
    putFixed(out, batch::Date, Date);
    putFixed(out, batch::Spare, Spare);
}

QcBatchRecord QcBatchRecord::decode(ConstBytes in) {
    QcBatchRecord r;
    getInt16s(in, batch::Curve, r.Curve);
    r.Next = getI32(in, batch::Next);
    r.Slot = getI16(in, batch::Slot);
    getFixed(in, batch::Name, r.Name);
    getFixed(in, batch::Time, r.Time);
    getFixed(in, batch::Date, r.Date);
    getFixed(in, batch::Spare, r.Spare);
    return r;
}

void QcDailyLogRecord::encode(Bytes out) const {
    putFixed(out, logline::Name, Name);
    putFixed(out, logline::Kind, Kind);
    putFixedRow(out, logline::Fields, Fields);
    putSingle(out, logline::Strength, Strength);
    putSingle(out, logline::ColourDifference, ColourDifference);
    putFixed(out, logline::Description, Description);
    putFixed(out, logline::Time, Time);
}

QcDailyLogRecord QcDailyLogRecord::decode(ConstBytes in) {
    QcDailyLogRecord r;
    getFixed(in, logline::Name, r.Name);
    getFixed(in, logline::Kind, r.Kind);
    getFixedRow(in, logline::Fields, r.Fields);
    r.Strength = getSingle(in, logline::Strength);
    r.ColourDifference = getSingle(in, logline::ColourDifference);
    getFixed(in, logline::Description, r.Description);
    getFixed(in, logline::Time, r.Time);
    return r;
}

// The spare text is written too. To change the tolerance alone, start from a decoded record;
// otherwise the 76 bytes behind it are replaced.
void QcSettingRecord::encode(Bytes out) const {
    putSingle(out, setting::Tolerance, Tolerance);
    putFixed(out, setting::Spare, Spare);
}

QcSettingRecord QcSettingRecord::decode(ConstBytes in) {
    QcSettingRecord r;
    r.Tolerance = getSingle(in, setting::Tolerance);
    getFixed(in, setting::Spare, r.Spare);
    return r;
}

}  // namespace tinctor::engine
