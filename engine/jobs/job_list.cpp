#include "engine/jobs/job_list.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "colour/display_colour.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/record_codec.h"
#include "engine/records/text_record_file.h"
#include "platform/record_file.h"

namespace tinctor::engine {

int32_t jobListStart(int32_t start, int32_t count, int32_t page) {
    int32_t p = start == 0 ? count : start;
    if (p < std::max(page, 1)) p = std::max(page, 1);  // a list of jobs is never empty
    if (p > count) p = count;
    return p;
}

namespace {

// Characters `from`..`from + 1` (from 1) of a stamp, empty where the stamp is shorter.
std::string stampPart(const std::string& stamp, std::size_t from) {
    return stamp.size() >= from ? stamp.substr(from - 1, 2) : std::string();
}

// CMC(2:1) of a sample (L2, a2, b2) against the standard (L1, a1, b1).
float cmc(float L1, float a1, float b1, float L2, float a2, float b2) {
    float C1 = 0, h1 = 0, C2 = 0, h2 = 0, dE = 0, tL = 0, tC = 0, tH = 0;
    colour::CmcDifference(L1, a1, b1, C1, h1, L2, a2, b2, C2, h2, dE, tL, tC, tH);
    return dE;
}

// Whether a 30-byte colour-number field can read as `number` (printable ASCII, no '?') in
// the list: what the list shows of a field of ASCII bytes is the field with NUL, LF and CR
// read as blanks and the blanks at both ends trimmed, so it is the number exactly when the
// field holds blanks and those control bytes, the number (a control byte where the number has
// a blank) and blanks and control bytes again. A field with a byte above 127 reads as a text
// holding a double-byte character or '?', never as such a number, but is passed on to the
// full comparison all the same. Most fields are told apart at their first bytes.
bool mayShowPlainNumber(std::span<const uint8_t, 30> field, std::string_view number) {
    uint8_t high = 0;
    for (uint8_t b : field) high |= b;
    if (high & 0x80) return true;
    auto blank = [](uint8_t b) { return b == ' ' || platform::isBlankedControl(static_cast<char>(b)); };
    std::size_t at = 0;
    while (at < field.size() && blank(field[at])) ++at;
    if (field.size() - at < number.size()) return false;
    for (const char wanted : number) {
        const uint8_t b = field[at++];
        if (b != static_cast<uint8_t>(wanted) && !(wanted == ' ' && blank(b))) return false;
    }
    for (; at < field.size(); ++at)
        if (!blank(field[at])) return false;
    return true;
}

}  // namespace

JobListEntry jobListEntry(int32_t record, const JobRecord& job) {
    JobListEntry e;
    e.record = record;
    e.colourNumber = job.ColourNumber;
    e.day = stampPart(job.Stamp, 7);
    e.hour = stampPart(job.Stamp, 9);
    e.minute = stampPart(job.Stamp, 11);
    e.jobState = job.JobState;
    e.marked = job.DeletionMark == "1";
    if (!colour::isPresent(job.StandardReflectance)) return e;
    colour::ColourCoordinates standard;
    if (!colour::ReflectanceToLab(job.StandardReflectance, standard)) return e;
    e.hasStandard = true;
    colour::LabToScreenRgb(standard.L, standard.a, standard.b, e.red, e.green, e.blue);
    colour::ColourCoordinates sample;
    if (!colour::isPresent(job.BatchReflectance) || !colour::ReflectanceToLab(job.BatchReflectance, sample)) return e;
    e.hasDifference = true;
    e.chromaHue = cmc(standard.L, standard.a, standard.b, standard.L, sample.a, sample.b);
    e.lightness = cmc(standard.L, standard.a, standard.b, sample.L, standard.a, standard.b);
    e.total = cmc(standard.L, standard.a, standard.b, sample.L, sample.a, sample.b);
    return e;
}

int16_t differenceTextColour(float total, float chromaHue, float lightness) {
    if (!(total > 1)) return 15;
    return chromaHue > lightness ? 12 : 14;
}

int16_t colourNumberTextColour(int16_t red, int16_t green, int16_t blue) {
    return red + green + blue < 450 ? 15 : 0;
}

int32_t readJobListPage(std::string_view month, int32_t start, int32_t page, std::vector<JobListEntry>& rows) {
    rows.clear();
    // The page's records are read in one run from one open of the month file. The list shows
    // whole jobs only: a partial record left by an interrupted save is not one (the next save
    // replaces the tail).
    const auto path = jobFilePath(archiveBook(), month);
    int32_t count = 0;
    {
        const platform::RecordFile file(path, codec::blankImage<JobRecord>(), platform::RecordFile::Open::ReadOnly);
        if (file.ok())
            count = static_cast<int32_t>(std::min<int64_t>(file.lengthSinceOpen() / static_cast<int64_t>(JobRecord::Size),
                                                           INT32_MAX));
        if (count > 0) {
            const int32_t last = jobListStart(start, count, page);
            const int32_t first = std::max(1, last - JobListRows + 1);
            std::vector<uint8_t> run(static_cast<std::size_t>(last - first + 1) * JobRecord::Size);
            file.readRun(first, run);
            for (int32_t p = last; p >= first; --p) {
                jobArchive().JobBuffer = JobRecord::decode(platform::ConstBytes(
                    run.data() + static_cast<std::size_t>(p - first) * JobRecord::Size, JobRecord::Size));
                rows.push_back(jobListEntry(p, jobArchive().JobBuffer));
            }
            return count;
        }
    }
    // No whole job: the archive routine's own count, which also removes a month file left empty.
    int32_t unused = 0;
    JobArchiveFile(CountRecords, unused, month);
    return 0;
}

int32_t findJobByColourNumber(std::string_view month, std::string_view colourNumber, int32_t& examined) {
    examined = 0;
    const auto path = jobFilePath(archiveBook(), month);
    if (path.empty() || !platform::RecordFile::exists(path)) return 0;
    platform::RecordFile file(path, codec::blankImage<JobRecord>(), platform::RecordFile::Open::ReadOnly);
    if (!file.ok()) return 0;
    // Colour numbers are mostly plain printable ASCII: a field that reads as such a number
    // holds exactly its bytes (control bytes read as blanks), so a field without them is
    // passed over undecoded. Any other number is compared as decoded text at every job. The
    // month is read newest first in runs of records, one read a run.
    const bool plain = !colourNumber.empty() && std::all_of(colourNumber.begin(), colourNumber.end(), [](char ch) {
        return ch >= 0x20 && ch <= 0x7e && ch != '?';
    });
    constexpr std::size_t Width = 30;
    constexpr int32_t Run = 256;
    const auto whole = static_cast<int32_t>(std::min<int64_t>(file.lengthSinceOpen() / JobRecord::Size, INT32_MAX));
    // No larger than the month: a run buffer of 256 jobs is a third of a megabyte to clear.
    std::vector<uint8_t> run(static_cast<std::size_t>(std::min(Run, whole)) * JobRecord::Size);
    for (int32_t last = whole; last >= 1; last -= Run) {
        const int32_t first = std::max(1, last - Run + 1);
        const auto records = static_cast<std::size_t>(last - first + 1);
        file.readRun(first, platform::Bytes(run.data(), records * JobRecord::Size));
        for (int32_t n = last; n >= first; --n) {
            examined = n;
            const platform::ConstBytes image(run.data() + static_cast<std::size_t>(n - first) * JobRecord::Size,
                                             JobRecord::Size);
            if (plain && !mayShowPlainNumber(image.first<Width>(), colourNumber)) continue;
            if (codec::getCleanText(image, 0, Width) == colourNumber) return n;
        }
    }
    return 0;
}

}  // namespace tinctor::engine
