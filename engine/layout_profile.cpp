/*
 * Reads and writes layout profiles record by record through the settings store, with the shared
 * settings buffer carrying each record between the file and the profile. A record's text must
 * therefore be taken from the buffer before the next call, and whatever the buffer held earlier is
 * gone afterwards. Records 85 to 97 are touched only by a copy.
 */
#include "engine/layout_profile.h"

#include <algorithm>
#include <cmath>

#include "engine/settings_store.h"
#include "engine/text_record_file.h"
#include "engine/working_state.h"
#include "platform/cp950.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"

namespace tinctor::engine {

// Option 4 wins over 2 and 3: all three at 1 leave only option 4 on, all three at 0 switch option
// 2 on.
void normaliseSheetOptions(SheetOptions& o) {
    o[1] = 1;
    if (o[4] == 1) {
        o[2] = 0;
        o[3] = 0;
    } else {
        o[2] = 1;
    }
    if (o[2] == 0) {
        o[3] = 0;
        o[4] = 1;
    }
}

// Options 1, 2 and 3 are tested first because they also satisfy the test for two sheets.
int sheetsPerRow(const SheetOptions& o) {
    if (o[1] == 1 && o[2] == 1 && o[3] == 1) return 3;
    if (o[1] == 1 && o[2] == 1) return 2;
    return 1;
}

namespace {

// Gives all 20 characters with their blanks, since the switches are found by position; the box
// texts are read through text() instead.
std::string readRecord(int16_t file, int32_t record) {
    SettingsFile(ReadRecord, record, file);
    return shared().SettingsBuffer.chars(1, 20);
}

// The buffer is cleared first so that nothing of the previous record is left behind a shorter
// text.
bool writeRecord(int16_t file, int32_t record, const std::string& text) {
    shared().SettingsBuffer.clear();
    shared().SettingsBuffer.setText(text);
    return SettingsFile(WriteRecord, record, file);
}

bool isOne(const std::string& record, std::size_t k) { return k <= record.size() && record[k - 1] == '1'; }

// The numeric value of one character (a blank gives 0).
int16_t digitValue(const std::string& record, std::size_t k) {
    // Positions count from 1, and one beyond the text reads as 0.
    if (k > record.size()) return 0;
    const double v = platform::numericValue(record.substr(k - 1, 1));
    return static_cast<int16_t>(v);
}

}  // namespace

LayoutProfile readLayoutProfile(int16_t file) {
    LayoutProfile p;
    int32_t count = 0;
    SettingsFile(CountRecords, count, file);  // creates a missing or empty file
    for (int r = 1; r <= LayoutBoxCount; ++r) {
        int32_t record = r;
        SettingsFile(ReadRecord, record, file);
        p.boxTexts[static_cast<std::size_t>(r)] = shared().SettingsBuffer.text();
    }
    const std::string options = readRecord(file, 100);
    for (std::size_t i = 1; i <= 4; ++i) p.sheetOptions[i] = isOne(options, i) ? 1 : 0;
    p.labDiagramOn = digitValue(options, 19);
    p.graphOn = digitValue(options, 20);
    // Done after the four options are read, so a blank record 100 gives options 1 and 2 on and the
    // other two off.
    normaliseSheetOptions(p.sheetOptions);
    const std::string fields = readRecord(file, 98);
    for (std::size_t k = 1; k <= LayoutFieldCount; ++k) p.fieldFlags[k] = isOne(fields, k) ? 1 : 0;
    const std::string illuminants = readRecord(file, 99);
    for (std::size_t k = 1; k <= LayoutIlluminantCount; ++k) p.illuminantFlags[k] = isOne(illuminants, k) ? 1 : 0;
    return p;
}

// Starts from 20 blanks, so a switch that is off is a blank and characters without a switch stay
// blank.
std::string fieldSwitchRecord(const LayoutProfile& p) {
    std::string r(20, ' ');
    for (std::size_t k = 1; k <= LayoutFieldCount; ++k)
        if (p.fieldFlags[k] == 1) r[k - 1] = '1';
    return r;
}

std::string illuminantSwitchRecord(const LayoutProfile& p) {
    std::string r(20, ' ');
    for (std::size_t k = 1; k <= LayoutIlluminantCount; ++k)
        if (p.illuminantFlags[k] == 1) r[k - 1] = '1';
    return r;
}

// Characters 1 to 4 hold the options, 19 and 20 the diagram and graph switches; those two store
// any value but 0 as '1'.
std::string optionsRecord(const LayoutProfile& p) {
    std::string r(20, ' ');
    for (std::size_t i = 1; i <= 4; ++i)
        if (p.sheetOptions[i] == 1) r[i - 1] = '1';
    if (p.labDiagramOn != 0) r[18] = '1';
    if (p.graphOn != 0) r[19] = '1';
    return r;
}

// A failed record does not stop the others: each write is tried, and the answer is true only when
// all 87 succeeded.
bool writeLayoutProfile(int16_t file, const LayoutProfile& p) {
    bool ok = true;
    for (int r = 1; r <= LayoutBoxCount; ++r)
        ok = writeRecord(file, r, platform::trimmed(p.boxTexts[static_cast<std::size_t>(r)])) && ok;
    ok = writeRecord(file, 98, fieldSwitchRecord(p)) && ok;
    ok = writeRecord(file, 99, illuminantSwitchRecord(p)) && ok;
    ok = writeRecord(file, 100, optionsRecord(p)) && ok;
    return ok;
}

bool copyLayoutProfile(int16_t from, int16_t to) {
    if (from == to) return true;
    int32_t count = 0;
    // The count itself is not used; the call is made for the target file, which it creates when
    // missing or empty.
    SettingsFile(CountRecords, count, to);
    bool ok = true;
    for (int32_t r = 1; r <= 100; ++r) {
        int32_t record = r;
        // The read leaves the record in the shared buffer and the write takes it from there, so
        // nothing may use the buffer between the two.
        SettingsFile(ReadRecord, record, from);
        // Set again because the store takes this variable by reference, as the count above shows.
        record = r;
        ok = SettingsFile(WriteRecord, record, to) && ok;
    }
    return ok;
}

// The value is clamped to whole limits before it is rounded, so the cast cannot overflow: -40000
// gives -32768, and 4.5 rounds to the even 4.
int16_t layoutNumber(const std::string& text) {
    const double v = platform::numericValue(text);
    if (!std::isfinite(v)) return 0;
    const double r = platform::roundHalfEven(std::clamp(v, -32768.0, 32767.0));
    return static_cast<int16_t>(r);
}

}  // namespace tinctor::engine
