#include "engine/dyes/dye_level_lookup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "colour/curve_codec.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_records.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"

namespace tinctor::engine {

using platform::RecordFile;

DyeLevelLookup& dyeLevelLookup() {
    static DyeLevelLookup state;
    return state;
}

void dropDyeLevelCache() { dyeLevelLookup().DyeLevelCache[0] = 0; }

namespace {

int16_t raisedLookupMaterial() {
    int16_t& current = shared().CurrentMaterial;
    if (current < 1) current = 1;
    return current;
}

bool cacheIsCurrent(int16_t material, const DyeFiles& files) {
    const DyeLevelLookup& c = dyeLevelLookup();
    return c.DyeLevelCache[0] == material && c.identitiesSettled && c.builtRoot == shared().DataRoot &&
           c.headerIdentity == identityOf(files.header) && c.levelIdentity == identityOf(files.level);
}

}  // namespace

namespace {

void rebuild(int16_t material, const DyeFiles& files) {
    if (cacheIsCurrent(material, files)) return;

    DyeLevelLookup& c = dyeLevelLookup();
    c.DyeLevelCache.fill(0);
    c.DyeLevelCache[0] = material;
    c.builtRoot = shared().DataRoot;
    // The identities are taken before reading: a write during the build shows at the next look.
    c.headerIdentity = identityOf(files.header);
    c.levelIdentity = identityOf(files.level);
    const int64_t now = wallClockNs();
    c.identitiesSettled = identitySettled(c.headerIdentity, now) && identitySettled(c.levelIdentity, now);

    RecordFile headers(files.header, blankHeaderImage(), RecordFile::Open::ReadOnly);
    RecordFile levels(files.level, blankLevelImage(), RecordFile::Open::ReadOnly);
    const int32_t dyes = std::min(headers.ok() ? headers.count() : 0, DyesPerMaterial);
    // The headers are read a run of records at a time: one positioned read per run instead of
    // one per dye (records past the end come as blanks either way). The run buffer is kept from
    // call to call (each read fills what is used): a build runs at every look while the files
    // are fresh, and a new 22 KB buffer each time costs more than the reads.
    constexpr int32_t Run = 64;
    static std::vector<uint8_t> run(Run * DyeHeaderRecord::Size);
    std::array<uint8_t, DyeLevelRecord::Size> level{};
    for (int32_t r = 1; r <= dyes; ++r) {
        const int32_t inRun = (r - 1) % Run;
        if (inRun == 0)
            headers.readRun(r, platform::Bytes(run.data(), static_cast<std::size_t>(std::min(Run, dyes - r + 1)) *
                                                               DyeHeaderRecord::Size));
        const platform::ConstBytes header(run.data() + static_cast<std::size_t>(inRun) * DyeHeaderRecord::Size,
                                          DyeHeaderRecord::Size);
        if (!headerHasName(header)) continue;
        const int16_t valid = platform::getI16(header, header_at::ValidLevels);
        if (valid < 1) continue;
        levels.read(r * LevelsPerDye + middleLevelOf(valid), level);
        if (!(platform::getF32(level, DyeLevelRecord::ConcentrationAt) > 0.0f)) continue;
        // The first point of the lowest stored value; 200 % and more is never chosen.
        int16_t lowest = 20000, point = 0;
        for (int i = 1; i <= 31; ++i) {
            const int16_t v = platform::getI16(level, 2 * static_cast<std::size_t>(i - 1));
            if (v < lowest) {
                lowest = v;
                point = static_cast<int16_t>(i);
            }
        }
        c.DyeLevelCache[r] = point;
    }
}

}  // namespace

void RebuildDyeLevelCache(int16_t& material) {
    const int16_t current = raisedLookupMaterial();
    if (material == 0) material = current;
    rebuild(material, DyeFiles(material));
}

DyeFiles::DyeFiles(int16_t m)
    : material(m), header(dyeHeaderPath(m)), level(dyeLevelPath(m >= 100 ? 100 : m)) {}

void FindDyeLevel(int16_t& material, const std::string& name, const colour::Curve& target, colour::Curve& levelCurve,
                  float& concentration, int16_t /*fileFlag*/) {
    if (name == "E") {
        shared().ChosenLevels[0] = 0;
        return;
    }
    if (material == 0) material = raisedLookupMaterial();
    findDyeLevelIn(DyeFiles(material), name, target, levelCurve, concentration);
}

void findDyeLevelIn(const DyeFiles& files, const std::string& name, const colour::Curve& target,
                    colour::Curve& levelCurve, float& concentration) {
    WorkingState& s = shared();
    s.ChosenLevels[0] = 0;
    if (name == "E") return;
    const float requested = concentration;
    concentration = 0.0f;
    int16_t material = files.material;
    // The cache is built for the material whose files are read here; checked against the
    // files once for a series of lookups.
    const DyeLevelLookup& cache = dyeLevelLookup();
    if (!files.cacheChecked || cache.DyeLevelCache[0] != material || cache.builtRoot != s.DataRoot) {
        // A file another program changed since it was opened is opened anew.
        keptDyeFiles().checkOutsideChanges();
        rebuild(material, files);
        files.cacheChecked = true;
    }
    // The files themselves are kept open while the dye-file generation is unchanged.
    KeptDyeFiles& kept = keptDyeFiles();
    const RecordFile& headerFile = kept.header(material);
    const RecordFile& levels = kept.level(material);

    raisedLookupMaterial();  // as the header routine does
    int32_t record = 0;
    // The found dye, its header and its levels are kept while the dye files are unchanged.
    if (const KeptDyeFiles::KeptDye* found = kept.dye(material, name))
        record = found->record;
    else if (headerFile.ok())
        findDyeByName(files.header, headerFile, name, record);
    if (record < 1) return;
    const DyeHeaderRecord header = dyeDatabase().DyeHeaderBuffer;

    std::vector<uint8_t> image(DyeLevelRecord::Size);
    DyeLevelRecord& buffer = dyeDatabase().DyeLevelBuffer;
    const platform::ConstBytes run = kept.levelRun(material, record);
    auto readLevel = [&](int k) {
        if (!run.empty()) {
            decodeLevel(run.subspan(static_cast<std::size_t>(k - 1) * DyeLevelRecord::Size, DyeLevelRecord::Size),
                        buffer);
            return;
        }
        levels.read(record * LevelsPerDye + k, image);
        decodeLevel(image, buffer);
    };
    auto take = [&](int k) {
        s.ChosenLevels[0] = static_cast<int16_t>(k);
        concentration = buffer.concentration;
        for (int i = 1; i <= 31; ++i) levelCurve[i] = buffer.reflectance[i];
    };

    if (requested != 0.0f) {
        int best = 0;
        float bestDistance = 0.0f;
        for (int k = 1; k <= LevelsPerDye; ++k) {
            readLevel(k);
            if (!(buffer.concentration > 0.0f)) continue;
            const float distance = std::fabs(requested - buffer.concentration);
            if (best == 0 || distance < bestDistance) {
                best = k;
                bestDistance = distance;
            }
        }
        if (best > 0) {
            readLevel(best);
            take(best);
        }
        return;
    }

    const int16_t p = dyeLevelLookup().DyeLevelCache[record];
    int chosen = 0;
    if (p > 0) {
        const float t = target[p];
        if (t > 0.0f) {
            float bestDistance = 0.0f;
            for (int k = 1; k <= LevelsPerDye; ++k) {
                const float summary = header.levelSummary[k];
                if (!(summary > 0.0f)) continue;
                const float distance = std::fabs(summary - t);
                if (chosen == 0 || distance < bestDistance) {
                    chosen = k;
                    bestDistance = distance;
                }
            }
        }
    }
    if (chosen == 0) chosen = middleLevelOf(header.validLevels);
    readLevel(chosen);
    take(chosen);  // filled even when the level is empty: callers test the concentration
}

}  // namespace tinctor::engine
