#pragma once
// The job list of one month of the job archive: 24 jobs from a chosen record downwards, each
// with the figures the list shows, and the search of a month by colour number. The list works
// on copies of each job's curves, never on the working state's standard and dyed sample, so
// that paging never changes the job on the screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/jobs/job_records.h"

namespace tinctor::engine {

inline constexpr int JobListRows = 24;

// The record the list starts from when asked for `start`: 0 means the newest job; the list
// never starts below the page size when the month holds more jobs, nor above the count.
int32_t jobListStart(int32_t start, int32_t count, int32_t page);

// What one row of the list shows of a job.
struct JobListEntry {
    int32_t record = 0;
    std::string colourNumber;      // trimmed
    std::string day, hour, minute;  // characters 7-8, 9-10 and 11-12 of the save's stamp
    std::string jobState;
    bool marked = false;           // deletion mark "1"
    bool hasStandard = false;      // the standard could be evaluated: screen colour below
    int16_t red = 0, green = 0, blue = 0;
    bool hasDifference = false;    // standard and dyed sample both evaluated: differences below
    float total = 0;               // CMC(2:1) of the dyed sample from the standard
    float chromaHue = 0;           // the same with the sample's L* taken as the standard's
    float lightness = 0;           // the same with the sample's a*, b* taken as the standard's
};

// The row of `job`, stored as record `record`, under the colorimetric setting in force.
JobListEntry jobListEntry(int32_t record, const JobRecord& job);

// Text colour of a difference cell: 15 (white) up to 1, above 1 light red (12) when the
// chroma-and-hue part exceeds the lightness part, else yellow (14).
int16_t differenceTextColour(float total, float chromaHue, float lightness);
// Text on a job's colour: white (15) when R + G + B is below 450, else black (0).
int16_t colourNumberTextColour(int16_t red, int16_t green, int16_t blue);

// Reads the rows of `month` (in the book in force) from jobListStart(start, ...) downwards,
// at most 24, through JobArchiveFile (each job passes the job buffer). `rows` is empty when
// the month holds no job or cannot be read. Returns the month's job count.
int32_t readJobListPage(std::string_view month, int32_t start, int32_t page, std::vector<JobListEntry>& rows);

// The newest job of `month` whose trimmed colour number is exactly `colourNumber` (same
// characters, same case); 0 when none. `examined` := the last record looked at (0 when the
// month holds no job). The month's file is opened once and only the colour numbers are read.
int32_t findJobByColourNumber(std::string_view month, std::string_view colourNumber, int32_t& examined);

}  // namespace tinctor::engine
