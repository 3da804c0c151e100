#pragma once
// The stand-in for the measuring program d:\dozi\hk4700B.exe. Started with no arguments, it
// answers the last request in the measurement exchange file: under the file's exclusive lock,
// when the file is a whole number of records and its last record is a request, it takes the
// oldest reflectance text file from its queue folder, stores it in the measurement archive,
// and then appends the two answer records in one write (the new curve in the slot that the
// request's mode names, the other slot echoing the curve that was sent in it). Tests and
// demonstrations queue the "measurements" they want, so that every run is repeatable.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "colour/measurement_record.h"
#include "platform/clock.h"

namespace tinctor::tools {

// Environment switches of the stand-in, for the failure paths of the measuring windows.
struct StandinSwitches {
    int slowMs = 0;          // TINCTOR_MEASURE_SLOW_MS: wait this long before answering
    bool silent = false;     // TINCTOR_MEASURE_SILENT=1: end at once without answering
    int answerRecords = 2;   // TINCTOR_MEASURE_RECORDS: append this many records instead of 2
    std::filesystem::path queue;  // TINCTOR_MEASURE_QUEUE, else a folder beside the program
};
StandinSwitches standinSwitchesFromEnvironment(const std::filesystem::path& programFolder);

// The queue folder beside the program when TINCTOR_MEASURE_QUEUE is not set.
inline constexpr const char* DefaultQueueFolder = "measure_queue";
// Where the stand-in keeps its measurement archive (the measuring program's own data root).
inline constexpr const char* StandinDataRoot = "D:\\ZQ18VRL";

// A reflectance text file of the "STD_R=" form: after the key, exactly 31 decimal values
// (400-700 nm, digits with at most one point, 0 to 327.67), each ended by one separator
// (any character but a digit, a point or a line end). Gives the values in hundredths of a percent, rounded halves to even on
// the decimal digits themselves; anything else is refused.
std::optional<std::array<int16_t, 31>> parseStandinReflectance(std::string_view text);

// The oldest readable measurement of the queue (by modification time, then name): refused
// files are moved into "refused/" and the next is tried. The file is not moved yet.
struct QueuedMeasurement {
    std::filesystem::path file;
    std::array<int16_t, 31> hundredths{};
};
std::optional<QueuedMeasurement> oldestQueuedMeasurement(const std::filesystem::path& queue);
// Moves a measurement that has been answered into "taken/" beside it (never over a file).
void markTaken(const QueuedMeasurement& measurement);

// Appends `record` to the measurement archive under `dataRoot`\admsr (creating the index,
// a new archive file with its placeholder record 1 when the last one is full, and the
// folders), puts its archive number into elements 40-41 and returns it; 0 when it failed.
int32_t archiveMeasurement(std::string_view dataRoot, colour::MeasurementRecord& record,
                           const platform::DateTime& today);

enum class StandinOutcome { Answered, NoExchangeFile, Busy, NoRequest, EmptyQueue, WriteFailed };
// One answer, as the program gives it after its switches' delay.
StandinOutcome answerRequest(const StandinSwitches& switches);

// Installs the built stand-in `built` at d:\dozi\hk4700B.exe when nothing is there, or
// replaces an earlier stand-in; a measuring program that is not a stand-in is kept.
enum class StandinInstall { Installed, Replaced, KeptOtherProgram, Failed };
StandinInstall installMeasuringStandin(const std::filesystem::path& built);
// The install step of install_data: the stand-in built beside the running program.
bool installMeasuringProgram(const std::filesystem::path& dataDir);

// Text that only the stand-in's program file holds; the install tells it by this.
const char* standinMarker();

}  // namespace tinctor::tools
