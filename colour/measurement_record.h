#pragma once
// The 82-byte record shared with the measuring program: 41 signed 16-bit little-endian
// integers, element i at byte offset 2 (i - 1). As a curve record, elements 1-31 are the
// reflectance in hundredths of a percent at 400-700 nm and elements 40 and 41 carry the
// archive number of the measurement; as a request record, element 1 is -999, 2 is 1, 3 is
// what the caller puts there, 40 the caller's mode and 41 is 999.
#include <cstddef>
#include <cstdint>

#include "colour/curve.h"
#include "platform/bounded.h"
#include "platform/le_codec.h"

namespace tinctor::colour {

using MeasurementRecord = platform::Bounded<int16_t, 1, 41>;
inline constexpr std::size_t MeasurementRecordBytes = 82;

// The status every access routine of the exchange gives when the file could not be used.
inline constexpr int32_t ExchangeFailed = -999;

inline constexpr int16_t RequestMarker = -999;     // element 1 of a request
inline constexpr int16_t RequestEndMarker = 999;   // element 41 of a request

void encodeMeasurementRecord(const MeasurementRecord& record, platform::Bytes out);
MeasurementRecord decodeMeasurementRecord(platform::ConstBytes in);

// Elements 1-31 from a curve (× 100, halves to even, saturating) and back (÷ 100); the
// other elements are left as they are.
void putRecordCurve(MeasurementRecord& record, const Curve& curve);
Curve recordCurve(const MeasurementRecord& record);

// The request record of a measurement in `mode`; `element3` is 0 unless the caller's
// automatic option puts the mode there.
MeasurementRecord requestRecord(int16_t mode, int16_t element3 = 0);
bool isRequestRecord(const MeasurementRecord& record);

// Archive number of a measurement: element 40 × 10000 + element 41; 0 means none.
int32_t archiveNumber(const MeasurementRecord& record);
void putArchiveNumber(MeasurementRecord& record, int32_t number);

}  // namespace tinctor::colour
