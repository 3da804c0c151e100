#pragma once
// What the job sheet needs of the job archive and the recipe engine, without the window:
// the references of a "BB" list request, reading one reference in its own book, the material
// its forecast works in, the forecast itself, the main window's working state kept across a
// page, and the identity of everything a sheet is computed from (for the sheet cache).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "colour/curve.h"
#include "engine/dyes/dye_name_index.h"
#include "engine/jobs/job_records.h"
#include "engine/state/working_state.h"
#include "platform/fixed_text.h"

namespace tinctor::engine {

// One job reference: the archive book, the month id of its month files, the job record and
// the correction round (0: the job itself).
struct JobReference {
    std::string book;
    std::string monthId;
    int32_t record = 0;
    int16_t round = 0;
    bool operator==(const JobReference&) const = default;
};

// Reference k (1..8) of a "BB" request:
//   4k-3..4k month id, 32+k book letter (blank: `fallbackBook`), 7k+34..7k+38 record,
//   7k+39..7k+40 round.
JobReference jobReferenceOf(const platform::FixedText<100>& request, int k, const std::string& fallbackBook);

// A job as read for its sheet: the job record and, when the reference names a round whose
// slot (1..10) holds a record within the month's round file, that round.
struct JobSheetRecords {
    JobRecord job;
    bool roundShown = false;
    CorrectionRoundRecord round;
};

// Reads the reference in its book (the book in force is put back afterwards). False, and
// nothing read, when the record is below 1, the month file is missing or empty, the record
// lies beyond its count, or the file cannot be read: a sheet never shows another job.
bool readJobReference(const JobReference& reference, JobSheetRecords& out);

// The material a job's forecast works in: that of its first recipe row with a dye code
// (row 1 when none has one); 1 when it is not a material 1..26.
int16_t jobSheetMaterial(const JobRecord& job);

// The cost of a sheet's recipe as the main window's price figure gives it: the sum over the
// rows of amount / 100 x the unit price of the row's dye, looked up by name in the row's material
// (rows whose material is not 1 to 26 take `fallbackMaterial`). No value when no row with an
// amount names a dye of its material.
std::optional<float> jobSheetCost(const platform::Bounded<std::string, 1, 9>& names,
                                  const platform::Bounded<float, 1, 9>& amounts,
                                  const platform::Bounded<int16_t, 1, 9>& materials, int16_t fallbackMaterial);

// The forecast of a job never dyed: with StandardReflectance set and BatchReflectance empty,
// predicts amounts of `dyes` in CurrentMaterial by K/S shape, then refines them by colour
// difference under SelectedIlluminant. `predicted` := the predicted reflectance (also left in
// MixtureKs); `amounts` := the refined working amounts. The rows are all free (RowFlags
// blank). Answers ForecastMade, NoDyeFound (no row's dye is in the material: there is nothing
// to predict, and `predicted` is left as it was) or ForecastRefused (another engine search is
// running; nothing changed).
enum ForecastResult : int { ForecastMade = 1, NoDyeFound = 0, ForecastRefused = -1 };
ForecastResult forecastJobSheet(const platform::Bounded<std::string, 1, 9>& dyes, colour::Curve& predicted,
                      platform::Bounded<float, 1, 9>& amounts);

// The main window's working state that a job sheet page changes, put back when the keeper
// goes: the standard and sample curves, the recipe rows (names, amounts, levels, prices,
// swatches, flags), DyeMaterials, CurrentMaterial, the K/S arrays and matrix of the
// calculation (MixtureKs, BestMixtureKs among them) and the archive book.
class WorkingStateKeeper {
public:
    WorkingStateKeeper();
    ~WorkingStateKeeper();
    WorkingStateKeeper(const WorkingStateKeeper&) = delete;
    WorkingStateKeeper& operator=(const WorkingStateKeeper&) = delete;

private:
    WorkingState kept_;
};

// Everything a job sheet's content is computed from: the month's job and round files, the
// material's dye files (and the dye-file generation), the substrate file, the weighting
// table, and the settings the forecast and evaluation read.
struct JobSheetSources {
    FileIdentity jobFile, roundFile, dyeHeaders, dyeLevels, substrate, weightingTable;
    uint64_t dyeGeneration = 0;
    int16_t material = 0, selectedIlluminant = 0, observer = 0, substrateRecord = 0, ksMode = 0;
    std::array<float, 33> ksWeights{};
    bool operator==(const JobSheetSources&) const = default;
};
JobSheetSources jobSheetSources(const JobReference& reference, int16_t material);
// True when no source file was modified in the last two seconds: a second change within the
// same clock tick could leave a file's time and size as they were, so such a result is not kept.
bool sourcesSettled(const JobSheetSources& sources);

}  // namespace tinctor::engine
