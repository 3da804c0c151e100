/*
 * Packs a 41-element measurement record into its 82 bytes and back, and gives the curve, request
 * and archive-number readings of the same elements. Curve access goes through the byte image, so
 * the curve codec works at offset 0 of the layout the exchange file uses.
 */
#include "colour/measurement_record.h"

#include <array>

#include "colour/curve_codec.h"

namespace tinctor::colour {

static_assert(MeasurementRecordBytes == 41 * 2, "41 16-bit elements");
static_assert(CurveBytes <= MeasurementRecordBytes);

void encodeMeasurementRecord(const MeasurementRecord& record, platform::Bytes out) {
    for (int i = 1; i <= 41; ++i) platform::putI16(out, 2 * static_cast<std::size_t>(i - 1), record[i]);
}

MeasurementRecord decodeMeasurementRecord(platform::ConstBytes in) {
    MeasurementRecord record;
    for (int i = 1; i <= 41; ++i) record[i] = platform::getI16(in, 2 * static_cast<std::size_t>(i - 1));
    return record;
}

void putRecordCurve(MeasurementRecord& record, const Curve& curve) {
    std::array<uint8_t, MeasurementRecordBytes> bytes{};
    // The whole record is encoded first, so elements the curve does not cover come back unchanged
    // from the decode.
    encodeMeasurementRecord(record, bytes);
    putCurve(bytes, 0, curve);
    record = decodeMeasurementRecord(bytes);
}

Curve recordCurve(const MeasurementRecord& record) {
    std::array<uint8_t, MeasurementRecordBytes> bytes{};
    encodeMeasurementRecord(record, bytes);
    Curve curve;
    getCurve(bytes, 0, curve);
    return curve;
}

MeasurementRecord requestRecord(int16_t mode, int16_t element3) {
    MeasurementRecord record;
    record[1] = RequestMarker;
    record[2] = 1;
    record[3] = element3;
    record[40] = mode;
    record[41] = RequestEndMarker;
    return record;
}

// Elements 3 and 40 are not tested, since they vary with the caller.
bool isRequestRecord(const MeasurementRecord& record) {
    return record[1] == RequestMarker && record[2] == 1 && record[41] == RequestEndMarker;
}

int32_t archiveNumber(const MeasurementRecord& record) {
    return static_cast<int32_t>(record[40]) * 10000 + static_cast<int32_t>(record[41]);
}

void putArchiveNumber(MeasurementRecord& record, int32_t number) {
    // Element 41 holds the last four digits (0..9999), element 40 the rest.
    if (number < 0 || number > 32767 * 10000 + 9999) number = 0;
    // 123456 splits into 12 and 3456. The largest number accepted, 327679999, still fits element
    // 40 as 32767; anything outside the range has become 0, which means none.
    record[40] = static_cast<int16_t>(number / 10000);
    record[41] = static_cast<int16_t>(number % 10000);
}

}  // namespace tinctor::colour
