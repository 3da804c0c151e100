/*
 * Runs the shared journal recovery for the QC folder; an empty path recovers nothing.
 */
#include "engine/qc/qc_file_change.h"

namespace tinctor::engine {

Recovery recoverQcFileChanges(const std::filesystem::path& folder) {
    if (folder.empty()) return Recovery::Nothing;
    return recoverFileChanges(folder, QcJournalName);
}

}  // namespace tinctor::engine
