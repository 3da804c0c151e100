#pragma once
// Which stored level of a dye stands for it in a recipe. By concentration: the level nearest
// the requested amount. By reflectance: the level whose lowest reflectance is nearest the
// target's reflectance at the dye's reference point, the point where the dye's middle level
// reflects least. The reference points of a material's dyes are kept in DyeLevelCache.
//
// The cache belongs to one data root and one material and to the dye files as they were when
// it was built: a write to either file of that material (or another data root or material)
// makes the next lookup rebuild it, so a lookup answers exactly what a fresh build would.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "colour/curve.h"
#include "engine/dyes/dye_name_index.h"
#include "platform/bounded.h"
#include "platform/record_file.h"

namespace tinctor::engine {

struct DyeLevelLookup {
    // Element 0: the material the cache was built for (0: not built); element r: the
    // reference point 1..31 of dye record r, 0 when it has none.
    platform::Bounded<int16_t, 0, 420> DyeLevelCache;

    // What the built cache belongs to.
    std::string builtRoot;
    FileIdentity headerIdentity, levelIdentity;
    // False when a file was changed so recently that a later write could keep its
    // modification time: the cache is then rebuilt at the next lookup.
    bool identitiesSettled = false;

    void reset() { *this = DyeLevelLookup{}; }
};
DyeLevelLookup& dyeLevelLookup();

// Marks the cache as not built (the next lookup rebuilds it).
void dropDyeLevelCache();

// Rebuilds the cache for `material` (0: CurrentMaterial, written back) unless it is already
// built for this data root, material and unchanged dye files. CurrentMaterial below 1 becomes 1.
void RebuildDyeLevelCache(int16_t& material);

// Chooses the level of the dye `name` of `material` (0: CurrentMaterial, written back).
// `concentration` in: the requested amount (0: choose by the target's reflectance); out: the
// chosen level's concentration, 0 when the dye is not found or has no level. ChosenLevels(0)
// := the chosen level 1..24 (0 when none). `levelCurve` receives the level's reflectance in
// percent (unchanged when the dye is not found). The name "E" is never looked up. Callers
// pass 0 as the file flag.
void FindDyeLevel(int16_t& material, const std::string& name, const colour::Curve& target, colour::Curve& levelCurve,
                  float& concentration, int16_t fileFlag);

// The two files of a material's lookups, resolved and opened once for a series of lookups (a
// solve looks up up to nine dyes, one after another, with no event pumped between them): the
// header file and the level file (materials from 100 on share level file 100). The cache is
// checked against the files at the first lookup of the series; later lookups of the series
// trust it unless the cache was dropped (every write through the dye-file routines drops it)
// or rebuilt for another root or material since. The files are the kept dye files, looked at
// for another program's changes at the first lookup of a series.
struct DyeFiles {
    explicit DyeFiles(int16_t material);
    int16_t material;
    std::filesystem::path header, level;
    // Checked at the first lookup of the series, and again after a drop. The files are the
    // kept dye files (open while the dye-file generation is unchanged).
    mutable bool cacheChecked = false;
};
// FindDyeLevel in the files of `files.material` (at least 1), the file flag being 0.
void findDyeLevelIn(const DyeFiles& files, const std::string& name, const colour::Curve& target,
                    colour::Curve& levelCurve, float& concentration);

}  // namespace tinctor::engine
