/*
 * Gathers what a job sheet shows: a list request is split into references, a reference is read
 * into its job and round, and a recipe is forecast and priced. Much of this runs through shared
 * state (the book in force, the archive buffers, the dye header buffer, the working state), so
 * results are copied out, and the book and the header buffer are put back at once. The forecast
 * leaves its changes behind; a caller that needs the earlier state holds a WorkingStateKeeper
 * around it. The last two functions let a cache tell whether a finished sheet still matches its
 * files and settings.
 */
#include "engine/jobs/job_sheet.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include "colour/colorimetry.h"
#include "engine/recipes/colour_difference_correction.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/jobs/job_archive.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/records/text_record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

namespace {

// Only the space character is trimmed. A text of blanks alone comes back empty, which the callers
// take as a field not filled in.
std::string trimmedSpaces(std::string s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    s.erase(0, first);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Runs `step` with ArchiveBook set to `book` (when it is a book letter) and puts the book in
// force back on every exit path.
template <class Step>
bool inBook(const std::string& book, Step step) {
    auto& s = shared();
    // The guard has to copy the book before it is changed below; its destructor then runs after
    // `step` has returned or thrown.
    struct Restore {
        platform::FixedText<1> book;
        ~Restore() { shared().ArchiveBook = book; }
    } restore{s.ArchiveBook};
    // Without a book letter `step` works in the book already in force.
    if (isBookLetter(book)) s.ArchiveBook.setText(book);
    return step();
}

}  // namespace

// The fields lie in separate blocks of the request, each with its own stride. For k = 2 the month
// id is at 5-8, the book letter at 34, the record at 48-52 and the round at 53-54; k = 8 ends at
// 96, within the 100 characters. A k outside 1 to 8 gives an empty reference, whose record 0
// readJobReference refuses.
JobReference jobReferenceOf(const platform::FixedText<100>& request, int k, const std::string& fallbackBook) {
    JobReference r;
    if (k < 1 || k > 8) return r;
    const auto at = static_cast<std::size_t>(k);
    r.monthId = trimmedSpaces(request.chars(4 * at - 3, 4));
    const std::string book = trimmedSpaces(request.chars(32 + at, 1));
    r.book = isBookLetter(book) ? book : fallbackBook;
    r.record = platform::toInt32(request.number(7 * at + 34, 5));
    r.round = platform::toInt16(request.number(7 * at + 39, 2));
    return r;
}

// Each failure returns before `out` is touched. Once the job is read the answer is true, whatever
// becomes of the round: a round that cannot be shown falls back to the job alone.
bool readJobReference(const JobReference& reference, JobSheetRecords& out) {
    if (reference.record < 1) return false;
    return inBook(reference.book, [&] {
        int32_t count = 0;
        // The count is taken first so that a record beyond the end is refused before a read is
        // tried.
        if (!JobArchiveFile(CountRecords, count, reference.monthId) || count <= 0 || reference.record > count)
            return false;
        int32_t at = reference.record;
        if (!JobArchiveFile(ReadRecord, at, reference.monthId)) return false;
        // Copied out of the shared archive buffer, and the round cleared, so that a reused `out`
        // does not keep the round of an earlier reference.
        out.job = jobArchive().JobBuffer;
        out.roundShown = false;
        out.round = CorrectionRoundRecord{};
        // A round outside the ten slots, an empty slot or one beyond the round file: the job.
        if (reference.round < 1 || reference.round > 10) return true;
        // The reference names a slot of the job, not a record: with round 3, the third link gives
        // the record to read in the round file.
        const int32_t slot = out.job.RoundRecords[reference.round];
        if (slot < 1) return true;
        int32_t rounds = 0;
        if (!CorrectionRoundFile(CountRecords, rounds, reference.monthId) || slot > rounds) return true;
        at = slot;
        if (!CorrectionRoundFile(ReadRecord, at, reference.monthId)) return true;
        out.round = jobArchive().CorrectionRoundBuffer;
        out.roundShown = true;
        return true;
    });
}

// `row` starts at 1, so a recipe without dye codes is judged by the material of its first row.
int16_t jobSheetMaterial(const JobRecord& job) {
    int row = 1;
    for (int j = 1; j <= 9; ++j)
        if (!trimmedSpaces(job.DyeCodes[j]).empty()) {
            row = j;
            break;
        }
    const int16_t m = job.DyeMaterials[row];
    return m >= 1 && m <= 26 ? m : int16_t{1};
}

std::optional<float> jobSheetCost(const platform::Bounded<std::string, 1, 9>& names,
                                  const platform::Bounded<float, 1, 9>& amounts,
                                  const platform::Bounded<int16_t, 1, 9>& materials, int16_t fallbackMaterial) {
    // The lookups go through the header buffer that the windows share: it is put back after.
    auto& buffer = dyeDatabase().DyeHeaderBuffer;
    // A full copy, since a lookup by name leaves the header it finds in this buffer, where the
    // price is read below.
    const auto kept = buffer;
    float cost = 0;
    bool priced = false;
    for (int j = 1; j <= 9; ++j) {
        // Written as a negated comparison so that a NaN amount is skipped too; the second test
        // drops infinity.
        if (!(amounts[j] > 0) || !std::isfinite(amounts[j]) || names[j].empty()) continue;
        int16_t material = materials[j] >= 1 && materials[j] <= 26 ? materials[j] : fallbackMaterial;
        int32_t record = 0;
        if (!DyeHeaderFile(FindByName, record, names[j], material) || record < 1) continue;
        // An amount of 0.5 at a unit price of 200 adds 0.5 / 100 x 200 = 1.
        cost += amounts[j] / 100 * buffer.unitPrice;
        priced = true;
    }
    buffer = kept;
    // `priced` separates a recipe whose dyes cost 0 from one in which no dye was found; only the
    // latter has no value.
    if (!priced || !std::isfinite(cost)) return std::nullopt;
    return cost;
}

// Two passes of the same search: mode 0 starts from zero amounts and gives the first recipe, mode
// 1 starts from that recipe and gives a correction to it. The standard curve and CurrentMaterial
// must be set before the call. The working state is left changed.
ForecastResult forecastJobSheet(const platform::Bounded<std::string, 1, 9>& dyes, colour::Curve& predicted,
                                platform::Bounded<float, 1, 9>& amounts) {
    auto& s = shared();
    for (int j = 1; j <= 9; ++j) {
        s.RecipeDyeNames[j] = dyes[j];
        s.RecipeConcentrations[j] = 0.0f;
        amounts[j] = 0.0f;
    }
    s.RowFlags.clear();
    for (int i = 1; i <= 31; ++i) s.BatchReflectance[i] = 0.0f;
    float objective = 0, ratio = 0;
    int16_t mode = 0;
    // By K/S shape from no dye at all: the predicted recipe and its curve.
    if (!CorrectRecipeByColourDifference(objective, amounts, ratio, mode)) return ForecastRefused;
    // Without a dye of the material the "prediction" would be the bare white of no dye at all.
    if (!(s.UnitKsMatrix[0] >= 1.0f)) return NoDyeFound;
    // The predicted curve becomes the sample, and the amounts behind it the recipe, so that the
    // second pass corrects this dyeing and not an empty one.
    predictedReflectance(s.BestMixtureKs, s.BatchReflectance);
    for (int j = 1; j <= 9; ++j) s.RecipeConcentrations[j] = amounts[j];
    // Refined by colour difference with the predicted dyeing as the sample, under the selected
    // illuminant with its own tables loaded (the search loads them too; set here as well so the
    // illuminant is in force even when the search falls back to K/S).
    colour::colorimetry().CurrentIlluminant = s.SelectedIlluminant;
    colour::loadWeightingTables();
    mode = 1;
    platform::Bounded<float, 1, 9> refinement;
    if (!CorrectRecipeByColourDifference(objective, refinement, ratio, mode)) return ForecastRefused;
    // The second pass answers with differences: 1.20 from the first pass and -0.05 from the second
    // give 1.15.
    for (int j = 1; j <= 9; ++j) amounts[j] += refinement[j];
    predictedReflectance(s.BestMixtureKs, s.MixtureKs);
    predicted = s.MixtureKs;
    return ForecastMade;
}

// Copies the whole working state, so the keeper must be made before the page changes anything.
WorkingStateKeeper::WorkingStateKeeper() : kept_(shared()) {}

WorkingStateKeeper::~WorkingStateKeeper() {
    WorkingState& s = shared();
    // Only the members listed here go back; changes to others outlive the keeper. A further member
    // that a page comes to change needs its own line.
    const WorkingState& k = kept_;
    s.StandardReflectance = k.StandardReflectance;
    s.BatchReflectance = k.BatchReflectance;
    s.RecipeDyeNames = k.RecipeDyeNames;
    s.RecipeConcentrations = k.RecipeConcentrations;
    s.RecipeLevelConcentrations = k.RecipeLevelConcentrations;
    s.RecipeDyeLevels = k.RecipeDyeLevels;
    s.RecipeDyeSwatches = k.RecipeDyeSwatches;
    s.RecipeUnitPrices = k.RecipeUnitPrices;
    s.DyeMaterials = k.DyeMaterials;
    s.ChosenLevels = k.ChosenLevels;
    s.CurrentMaterial = k.CurrentMaterial;
    s.RowFlags = k.RowFlags;
    s.TriadCodes = k.TriadCodes;
    s.SubstrateKs = k.SubstrateKs;
    s.StandardKs = k.StandardKs;
    s.BatchKs = k.BatchKs;
    s.NormalizedStandardKs = k.NormalizedStandardKs;
    s.NormalizedCompareKs = k.NormalizedCompareKs;
    s.MixtureKs = k.MixtureKs;
    s.BestMixtureKs = k.BestMixtureKs;
    s.UnitKsMatrix = k.UnitKsMatrix;
    s.ArchiveBook = k.ArchiveBook;
}

// A snapshot to be compared with a later one by ==: an input that a sheet comes to depend on must
// be added here, or a stored sheet would still match after that input changed.
JobSheetSources jobSheetSources(const JobReference& reference, int16_t material) {
    JobSheetSources src;
    // The same choice as inBook makes, so the files identified are those the job is read from.
    const std::string book = isBookLetter(reference.book) ? reference.book : archiveBook();
    src.jobFile = identityOf(jobFilePath(book, reference.monthId));
    src.roundFile = identityOf(roundFilePath(book, reference.monthId));
    src.dyeHeaders = identityOf(dyeHeaderPath(material));
    src.dyeLevels = identityOf(dyeLevelPath(material));
    src.substrate = identityOf(substratePath(0));
    src.weightingTable = identityOf(colour::weightingTablePath());
    src.dyeGeneration = dyeFileGeneration();
    const WorkingState& s = shared();
    src.material = material;
    src.selectedIlluminant = s.SelectedIlluminant;
    src.observer = colour::colorimetry().CurrentObserver;
    src.substrateRecord = s.SubstrateRecord;
    src.ksMode = s.KsMode;
    // Copies 33 floats as one block, so KsWeights must hold at least that many in a row.
    std::memcpy(src.ksWeights.data(), s.KsWeights.data(), sizeof(float) * src.ksWeights.size());
    return src;
}

bool sourcesSettled(const JobSheetSources& sources) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    constexpr int64_t TwoSeconds = 2'000'000'000;
    // Files with a negative size are passed over. One changed 1.5 seconds ago gives 1,500,000,000
    // < 2,000,000,000 and so false; a time stamp in the future gives a negative age and also
    // counts as unsettled.
    for (const FileIdentity* f : {&sources.jobFile, &sources.roundFile, &sources.dyeHeaders, &sources.dyeLevels,
                                  &sources.substrate, &sources.weightingTable})
        if (f->size >= 0 && now - f->modified < TwoSeconds) return false;
    return true;
}

}  // namespace tinctor::engine
