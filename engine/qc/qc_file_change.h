#pragma once
// Every file a Save of the quality-control window writes (the year's batches and standard and
// the day's log) changes through one journal of the QC folder (engine/file_change_set.h):
// all of them land or none does. The journal lies in the folder as "qcchange.jnl" only while a
// change is being made; every look at a QC file first completes one written whole, or
// removes one cut short (the path routines of qc_files.h do it).
#include <cstdint>
#include <filesystem>

#include "engine/records/file_change_set.h"

namespace tinctor::engine {

inline constexpr const char* QcJournalName = "qcchange.jnl";

// Completes or removes a journal left in the QC folder `folder`.
Recovery recoverQcFileChanges(const std::filesystem::path& folder);

}  // namespace tinctor::engine
