#pragma once
// The generation count of the dye files, and the dye files a search keeps open while it is
// unchanged.
//
// Every write, copy, delete and compaction of a dye file through the access routines raises
// the count (dropDyeFileCaches raises it). A change made by another program is seen when the
// kept files are checked: a file whose identity (device, inode, size, modification and
// change time) differs from the one it had when it was opened raises the count. Whatever is
// kept of the dye files is kept while the count is unchanged, also across event pumps, and
// taken anew when it moved, so that a reader answers exactly what opening the files afresh
// would.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/dye_name_index.h"

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

uint64_t dyeFileGeneration();
void raiseDyeFileGeneration();

// The substrate file and the header and level files of one material, each opened at its first
// use as its access routine opens it (brought to its fixed size when short), and kept open
// for later reads while the generation, the data root and the material are unchanged.
class KeptDyeFiles {
public:
    // Drops the kept files when the generation moved or the data root (or the host folder it
    // lies in) changed.
    void refresh();
    // Looks at the kept files on disk: a file changed by another program since it was opened
    // raises the generation (and the next use opens anew). One look per kept file.
    void checkOutsideChanges();

    // The substrate file (vrlb000).
    const platform::RecordFile& substrate();
    // The header and level files of `material` (at least 1).
    const platform::RecordFile& header(int16_t material);
    const platform::RecordFile& level(int16_t material);
    const std::filesystem::path& headerPath() const { return header_.path; }

    // How often a file was opened: a count the tests read.
    int64_t opens() const { return opens_; }
    // Off: every use opens its file anew (the uncached path the tests compare with).
    bool enabled = true;

private:
    struct Kept {
        std::filesystem::path path;
        std::unique_ptr<platform::RecordFile> file;
        FileIdentity identity;
        int16_t material = 0;
    };
    template <class Path, class Open>
    const platform::RecordFile& keep(Kept& kept, int16_t material, Path path, Open open);

    std::string root_;
    uint64_t generation_ = 0;
    Kept substrate_, header_, level_;
    int64_t opens_ = 0;
};

// The files the recipe searches read their dyes and the substrate from.
KeptDyeFiles& keptDyeFiles();

}  // namespace tinctor::engine
