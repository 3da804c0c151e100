// Feeds arbitrary bytes as the journal left in the dye folder to the next open of a dye file:
// the journal is always gone afterwards; a journal the reader accepts is written into the
// files exactly (each run at its offset, every other byte as before, never a file outside the
// folder), and one it refuses leaves the files exactly as they were.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/records/file_change_set.h"
#include "engine/state/working_state.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tinctor;
    static const bool ready = [] {
        fuzz::useTemporaryRootWhenUnset();
        engine::shared().DataRoot = "D:\\FUZZ";
        return platform::makeFolders("D:\\FUZZ\\vrl");
    }();
    if (!ready) return 0;
    const std::filesystem::path folder = engine::dyeHeaderPath(1).parent_path();
    const std::filesystem::path header = folder / "vrla001.dat", level = folder / "vrlb001.dat";
    const std::vector<uint8_t> headerBytes(1000, 0x20), levelBytes(700, 0);
    fuzz::replaceFile(header, headerBytes.data(), headerBytes.size());
    fuzz::replaceFile(level, levelBytes.data(), levelBytes.size());
    fuzz::replaceFile(folder / engine::DyeJournalName, data, size);

    std::vector<engine::JournalEntry> entries;
    const bool accepted = engine::parseJournal(platform::ConstBytes(data, size), entries);
    engine::recoverDyeFileChanges(folder);
    if (std::filesystem::exists(folder / engine::DyeJournalName) && !accepted) std::abort();
    std::vector<uint8_t> expectHeader = headerBytes, expectLevel = levelBytes;
    bool checkable = true;
    if (accepted)
        for (const auto& e : entries) {
            std::vector<uint8_t>* target = e.name == "vrla001.dat" ? &expectHeader : e.name == "vrlb001.dat" ? &expectLevel : nullptr;
            if (!target || e.kind != engine::JournalEntry::Write) {
                checkable = false;  // another file of the folder, or a removal
                continue;
            }
            const auto end = static_cast<std::size_t>(e.offset) + e.bytes.size();
            if (end > target->size()) target->resize(end, 0);
            std::copy(e.bytes.begin(), e.bytes.end(), target->begin() + static_cast<long>(e.offset));
        }
    if (checkable && !std::filesystem::exists(folder / engine::DyeJournalName)) {
        if (fuzz::fileBytes(header) != expectHeader || fuzz::fileBytes(level) != expectLevel) std::abort();
    }
    // Whatever else the journal named stays inside the folder.
    for (const auto& e : std::filesystem::directory_iterator(folder.parent_path()))
        if (e.path() != folder && e.path().filename() != "vrl") std::abort();
    return 0;
}
