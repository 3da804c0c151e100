/*
 * Loads, stores and copies layout profiles as one block of 2000 bytes, 100 records of 20. A read
 * cuts texts and switches out of the block; a write first reads the block on file, replaces the
 * records it owns and puts everything back in one run. Character positions count from 1, as do the
 * records of recordOf, while putRecord counts from 0. The sheet options are normalised on reading,
 * not on writing.
 */
#include "engine/jobs/layout_profile.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/records/settings_store.h"
#include "platform/cp950.h"
#include "platform/fixed_text.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

// Option 4 decides: with options 2, 3 and 4 all at 1, options 2 and 3 are cleared. With all of
// them at 0, option 2 is switched on. Option 3 survives only where option 4 is not 1.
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

// The stricter test comes first, since three sheets also meet the condition for two.
int sheetsPerRow(const SheetOptions& o) {
    if (o[1] == 1 && o[2] == 1 && o[3] == 1) return 3;
    if (o[1] == 1 && o[2] == 1) return 2;
    return 1;
}

namespace {

constexpr std::size_t RecordLength = 20;
constexpr int32_t ProfileRecords = 100;

// The profile file opened once for all its records, pre-sized as the settings store does. A
// profile only read is opened for reading when it exists (a read-only profile still loads).
std::unique_ptr<platform::RecordFile> openProfile(int16_t file, bool forWriting = true) {
    const auto path = settingsFilePath(file);
    // A file that is missing, empty or not readable this way falls through to the opening for
    // writing below, which also pre-sizes it.
    if (!forWriting && platform::RecordFile::exists(path)) {
        auto f = std::make_unique<platform::RecordFile>(path, platform::blankText(RecordLength),
                                                        platform::RecordFile::Open::ReadOnly);
        if (f->ok() && f->count() > 0) return f;
    }
    auto f = std::make_unique<platform::RecordFile>(path, platform::blankText(RecordLength));
    if (!f->ok()) return nullptr;
    f->presize(settingsPresizeRecords(file));
    return f;
}

// `r` counts from 1: record 100 starts at byte 20 x 99 = 1980. The image must hold all the records
// up to `r`.
platform::FixedText<RecordLength> recordOf(const std::vector<uint8_t>& image, int r) {
    platform::FixedText<RecordLength> text;
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(RecordLength) * (r - 1), RecordLength, text.bytes().begin());
    return text;
}

bool isOne(const std::string& record, std::size_t k) { return k <= record.size() && record[k - 1] == '1'; }

// The numeric value of one character (a blank gives 0).
int16_t digitValue(const std::string& record, std::size_t k) {
    if (k > record.size()) return 0;
    const double v = platform::numericValue(record.substr(k - 1, 1));
    // A value that is not finite has no defined conversion to an integer, so it is taken as 0.
    return std::isfinite(v) ? static_cast<int16_t>(v) : 0;
}

// `at` counts from 0, so 97 stands for record 98. Exactly 20 bytes are replaced and the
// neighbouring records stay untouched.
void putRecord(std::vector<uint8_t>& image, int at, const std::string& text) {
    platform::FixedText<RecordLength> record;
    record.setText(text);
    std::copy_n(record.bytes().begin(), RecordLength, image.begin() + static_cast<std::ptrdiff_t>(RecordLength) * at);
}

}  // namespace

// When the file cannot be opened the image stays blank: the texts are empty and the switches off,
// but normalising turns options 1 and 2 on, which makes two sheets per row.
LayoutProfile readLayoutProfile(int16_t file) {
    LayoutProfile p;
    std::vector<uint8_t> image(RecordLength * ProfileRecords, ' ');
    if (auto f = openProfile(file, false)) f->readRun(1, image);  // records not on file read blank
    for (int r = 1; r <= LayoutBoxCount; ++r) p.boxTexts[static_cast<std::size_t>(r)] = recordOf(image, r).text();
    const std::string options = recordOf(image, 100).chars(1, 20);
    for (std::size_t i = 1; i <= 4; ++i) p.sheetOptions[i] = isOne(options, i) ? 1 : 0;
    // These two keep the digit itself, unlike the switches above, which become 1 or 0.
    p.labDiagramOn = digitValue(options, 19);
    p.graphOn = digitValue(options, 20);
    normaliseSheetOptions(p.sheetOptions);
    const std::string fields = recordOf(image, 98).chars(1, 20);
    for (std::size_t k = 1; k <= LayoutFieldCount; ++k) p.fieldFlags[k] = isOne(fields, k) ? 1 : 0;
    const std::string illuminants = recordOf(image, 99).chars(1, 20);
    for (std::size_t k = 1; k <= LayoutIlluminantCount; ++k) p.illuminantFlags[k] = isOne(illuminants, k) ? 1 : 0;
    return p;
}

// A switch that is off is stored as a blank, not as '0'; only the value 1 counts as on.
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

std::string optionsRecord(const LayoutProfile& p) {
    std::string r(20, ' ');
    for (std::size_t i = 1; i <= 4; ++i)
        if (p.sheetOptions[i] == 1) r[i - 1] = '1';
    // Any value but 0 is stored as '1', so a 3 read from the file goes back as 1. The index is one
    // below the character position.
    if (p.labDiagramOn != 0) r[18] = '1';
    if (p.graphOn != 0) r[19] = '1';
    return r;
}

bool writeLayoutProfile(int16_t file, const LayoutProfile& p) {
    auto f = openProfile(file);
    if (!f) return false;
    // Records 85-97 as they are on file, so that the whole profile goes in one positioned
    // write of its 100 records: a write that fails leaves the old profile whole.
    std::vector<uint8_t> image(RecordLength * ProfileRecords, ' ');
    f->readRun(1, image);
    // Trimmed before it is placed in its 20 bytes, so that leading blanks do not take up room.
    for (int r = 1; r <= LayoutBoxCount; ++r) putRecord(image, r - 1, platform::trimmed(p.boxTexts[static_cast<std::size_t>(r)]));
    putRecord(image, 97, fieldSwitchRecord(p));
    putRecord(image, 98, illuminantSwitchRecord(p));
    putRecord(image, 99, optionsRecord(p));
    return f->writeRun(1, image);
}

bool copyLayoutProfile(int16_t from, int16_t to) {
    // A profile copied onto itself counts as a success without the file being opened.
    if (from == to) return true;
    std::vector<uint8_t> image(RecordLength * ProfileRecords, ' ');
    {
        // The inner block closes the source before the target is opened, so the two are not held
        // together.
        auto source = openProfile(from, false);
        if (!source) return false;
        source->readRun(1, image);
    }
    auto target = openProfile(to);
    return target && target->writeRun(1, image);
}

// Clamping comes before rounding so that the cast stays in range: 40000 gives 32767. Halves go to
// the even neighbour, 2.5 to 2 and 3.5 to 4. A value that is not finite gives 0.
int16_t layoutNumber(const std::string& text) {
    const double v = platform::numericValue(text);
    if (!std::isfinite(v)) return 0;
    const double r = platform::roundHalfEven(std::clamp(v, -32768.0, 32767.0));
    return static_cast<int16_t>(r);
}

}  // namespace tinctor::engine
