#pragma once
// Removing the files of a month of the job archive (book in force). A month's job file and its
// round file go together: both are emptied in one all-or-nothing change of the archive folder
// (engine/records/file_change_set.h), and only then removed, so that a delete that fails at any
// point leaves both files as they were, never a month whose jobs went while their rounds stayed.
// The journal lies in the archive folder as "yunchange.jnl" only while a change is being made;
// every look at a month file first completes one written whole, or removes one cut short.
#include <string_view>

namespace tinctor::engine {

inline constexpr const char* ArchiveJournalName = "yunchange.jnl";

// Deletes both files of `month`. False when they could not be deleted: both are then as they
// were (what a later look finds of a change the journal completes, all of it).
bool deleteMonthFiles(std::string_view month);

// Removes the files of `month` that hold no record (a file with records stays). False when an
// empty file could not be removed.
bool removeEmptyMonthFiles(std::string_view month);

}  // namespace tinctor::engine
