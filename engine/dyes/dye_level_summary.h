#pragma once
// The level summary a dye header keeps of its level records: the lowest reflectance of each
// valid level, the number of valid levels n, the level record at three quarters of them and
// the point of the lowest reflectance of level n \ 2. Formed once here, for the summary of a
// whole material and for the dye that the dye database editor has just stored.
#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/dyes/dye_records.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

// Fills the summary fields of `header` from the dye's 24 level records (`levels[k - 1]` is
// level k of dye `dye`). With no valid level the count and the minima become 0 and the
// three-quarter record and hue point are left as they were.
void summariseLevels(DyeHeaderRecord& header, std::span<const DyeLevelRecord, LevelsPerDye> levels, int32_t dye);

// The number of records with a non-empty trimmed name in a header file image (348-byte
// records; a partial last record counts as blank).
int32_t countNamedDyes(platform::ConstBytes headerFile);
// The same for the header file on disk, read as it is: a missing or unreadable file counts
// 0 and is not created.
int32_t countNamedDyes(const std::filesystem::path& headerFile);

}  // namespace tinctor::engine
