#include "engine/dyes/dye_level_choice.h"

#include <cmath>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_model.h"
#include "engine/state/working_state.h"
#include "platform/record_file.h"
#include "platform/rounding.h"

namespace tinctor::engine {

namespace {

struct LevelEntry {
    int32_t record = 0;
    float concentration = 0;
    float lowest = 99999.0f;
};

void choose(const platform::RecordFile* openLevels, platform::ConstBytes keptRun, int32_t dye, float requested,
            float& reflectance, colour::Curve& curve, float& concentration, int16_t& level);

}  // namespace

void BestDyeLevel(int32_t dye, float requested, float& reflectance, colour::Curve& curve, float& concentration,
                  float /*unused*/, int16_t& level) {
    choose(nullptr, {}, dye, requested, reflectance, curve, concentration, level);
}

void bestDyeLevelIn(const platform::RecordFile& levels, int32_t dye, float requested, float& reflectance,
                    colour::Curve& curve, float& concentration, int16_t& level) {
    choose(&levels, {}, dye, requested, reflectance, curve, concentration, level);
}

void bestDyeLevelInRun(platform::ConstBytes run, int32_t dye, float requested, float& reflectance,
                       colour::Curve& curve, float& concentration, int16_t& level) {
    choose(nullptr, run, dye, requested, reflectance, curve, concentration, level);
}

namespace {

// BestDyeLevel in `openLevels`, or in the level file opened here when it is null.
void choose(const platform::RecordFile* openLevels, platform::ConstBytes keptRun, int32_t dye, float requested,
            float& reflectance, colour::Curve& curve, float& concentration, int16_t& level) {
    auto& s = shared();
    auto& buffer = dyeDatabase().DyeLevelBuffer;
    concentration = 0;
    level = 0;
    s.ChosenLevels[0] = 0;
    for (int i = 1; i <= 31; ++i) curve[i] = 0;
    if (dye < 1 || dye > DyesPerMaterial) return;

    // The level file is read as it stands: no pre-size, a missing file has no levels.
    int16_t material = s.CurrentMaterial;
    levelMaterial(material);
    // The dye's 24 level records come in one positioned read: the same bytes as 24 reads, each
    // record past the end or partial blank. The later looks at a level decode its image again.
    // A run kept from an earlier read of the unchanged file is used as it is.
    std::vector<uint8_t> ownRun;
    platform::ConstBytes run = keptRun;
    const int32_t firstRecord = dye * LevelsPerDye + 1;
    if (run.size() != static_cast<std::size_t>(LevelsPerDye) * DyeLevelRecord::Size) {
        ownRun.resize(static_cast<std::size_t>(LevelsPerDye) * DyeLevelRecord::Size);
        if (openLevels) {
            openLevels->readRun(firstRecord, ownRun);
        } else {
            platform::RecordFile file(dyeLevelPath(material), blankLevelImage(), platform::RecordFile::Open::ReadOnly);
            file.readRun(firstRecord, ownRun);
        }
        run = ownRun;
    }
    auto readLevel = [&](int32_t record) {
        const auto at = static_cast<std::size_t>(record - firstRecord) * DyeLevelRecord::Size;
        decodeLevel(run.subspan(at, DyeLevelRecord::Size), buffer);
    };

    std::vector<LevelEntry> levels;
    for (int k = 1; k <= LevelsPerDye; ++k) {
        const int32_t record = firstRecord + k - 1;
        readLevel(record);
        if (buffer.concentration > 0)
            levels.push_back({record, buffer.concentration, lowestPoint(buffer.reflectance).value});
    }
    const auto m = static_cast<int>(levels.size());
    if (m == 0) return;

    const int mid = m / 2 + 1;
    readLevel(levels[mid - 1].record);
    const LowestPoint middle = lowestPoint(buffer.reflectance);
    const float rMid = middle.value;
    const float rStd = lowestPoint(s.StandardReflectance).value;

    int choice = mid;
    double ksStd = 0, ksMid = 0;
    if (s.StandardReflectance[3] != 0) {
        if (rStd > 0 && rMid > 0) {
            ksStd = kubelkaMunk(rStd);
            ksMid = kubelkaMunk(rMid);
        }
        reflectance = s.StandardReflectance[middle.point];
        float best = 99999.0f;
        for (int j = 1; j <= m; ++j) {
            const LevelEntry& e = levels[j - 1];
            const float distance = requested > 0 ? std::fabs(requested - e.concentration)
                                                 : std::fabs(reflectance - e.lowest);
            if (distance < best) {
                best = distance;
                choice = j;
            }
        }
    }

    level = static_cast<int16_t>(choice);
    s.ChosenLevels[0] = static_cast<int16_t>(choice);
    readLevel(levels[choice - 1].record);
    concentration = buffer.concentration;
    for (int i = 1; i <= 31; ++i) curve[i] = buffer.reflectance[i];
    float rChosen = 9999.0f;
    for (int i = 1; i <= 31; ++i) rChosen = std::min(rChosen, curve[i]);

    // A chosen level far paler than the middle one while the standard is deep: the middle
    // level stands for the dye. A chosen curve with a 0 % point gives no ratio and keeps the
    // first choice.
    double ratio = 0;
    if (platform::safeDivide(ksMid, rChosen, ratio) && ratio > 10 && ksStd > rMid) {
        readLevel(levels[mid - 1].record);
        concentration = buffer.concentration;
        for (int i = 1; i <= 31; ++i) curve[i] = buffer.reflectance[i];
        s.ChosenLevels[0] = static_cast<int16_t>(mid);
    }
}

}  // namespace

}  // namespace tinctor::engine
