// Feeds arbitrary bytes as the journal left in the QC folder to the next look at a QC file (a
// count of the year's standards): the journal is always gone afterwards, unless a journal the
// reader accepts could not be written into the files; one it refuses leaves the year's files
// exactly as they were; and nothing the journal names lands outside the QC folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/records/file_change_set.h"
#include "engine/qc/qc_file_change.h"
#include "engine/qc/qc_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\FUZZQC";
        // A killed process leaves what it wrote with the system: only a power loss needs the
        // flushes, and each would cost the fuzzer a disk round trip.
        engine::fileChangeHooks().flushToDisk = false;
        return platform::makeFolders("D:\\FUZZQC\\QC");
    }();
    if (!ready) return 0;
    const std::filesystem::path folder = engine::qcStandardPath(2026).parent_path();
    // Only the year's two files and the journal are left from the input before.
    for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove(e.path());
    const std::filesystem::path standards = folder / "qc2026.aaa", batches = folder / "qc2026.r41";
    const std::vector<uint8_t> standardBytes(864, 0x20), batchBytes(414, 0);
    fuzz::replaceFile(standards, standardBytes.data(), standardBytes.size());
    fuzz::replaceFile(batches, batchBytes.data(), batchBytes.size());
    const std::filesystem::path journal = folder / engine::QcJournalName;
    fuzz::replaceFile(journal, data, size);

    std::vector<engine::JournalEntry> entries;
    const bool accepted = engine::parseJournal(platform::ConstBytes(data, size), entries);
    int32_t count = 0;
    engine::AccessQcStandard(engine::CountRecords, count, 2026);
    if (!accepted) {
        if (std::filesystem::exists(journal)) std::abort();
        if (fuzz::fileBytes(standards) != standardBytes || fuzz::fileBytes(batches) != batchBytes) std::abort();
    }
    // Whatever the journal named stays inside the folder.
    for (const auto& e : std::filesystem::directory_iterator(folder.parent_path()))
        if (e.path() != folder) std::abort();
    return 0;
}
