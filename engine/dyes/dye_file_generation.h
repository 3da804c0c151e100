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
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/dyes/dye_name_index.h"
#include "engine/dyes/dye_records.h"

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

uint64_t dyeFileGeneration();
void raiseDyeFileGeneration();

// "Dye files busy": a maintenance operation of a material (a reorder, a compaction, a copy or
// move, a delete) holds its materials while it runs, also while it lets events through.
// While a material is held, every store to its dye files through the access routines and the
// dye database editor is refused; an operation that finds its material already held refuses
// too. The shared level file of materials 100 and above counts as one material.
class DyeFilesBusy {
public:
    explicit DyeFilesBusy(std::initializer_list<int16_t> materials);
    ~DyeFilesBusy();
    DyeFilesBusy(const DyeFilesBusy&) = delete;
    DyeFilesBusy& operator=(const DyeFilesBusy&) = delete;
    // False when one of the materials was held already: then nothing is held by this one.
    bool held() const { return held_; }

private:
    std::vector<int16_t> materials_;
    bool held_ = false;
};
bool dyeFilesBusy(int16_t material);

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

    // What the searches read of the kept files, kept with them while they stay open: each
    // dye found by name with its decoded header, each dye's 24 level records read in one run,
    // each substrate record. All are null or empty when keeping is off or the file is not
    // open; the caller then reads as the access routines do.
    struct KeptDye {
        int32_t record = 0;       // as findDyeByName answers (0: not found)
        DyeHeaderRecord header;   // what findDyeByName leaves in DyeHeaderBuffer
    };
    // The dye `name` in the header file of `material`; DyeHeaderBuffer := its header, as the
    // lookup leaves it.
    const KeptDye* dye(int16_t material, const std::string& name);
    // Level records dye x 24 + 1 .. + 24 of the level file of `material`.
    platform::ConstBytes levelRun(int16_t material, int32_t dye);
    // Substrate record `record` (at least 1).
    platform::ConstBytes substrateRecord(int32_t record);

    // For the life of one run of reads that lets no events through and changes no data root
    // (a build of the K/S matrix): the data root and host folder are compared once, at the
    // start, and every use within only compares the generation.
    class RootHeld {
    public:
        explicit RootHeld(KeptDyeFiles& files) : files_(files), outer_(files.rootHeld_) {
            files_.refresh();
            files_.rootHeld_ = true;
        }
        ~RootHeld() { files_.rootHeld_ = outer_; }
        RootHeld(const RootHeld&) = delete;
        RootHeld& operator=(const RootHeld&) = delete;

    private:
        KeptDyeFiles& files_;
        bool outer_;
    };

    // How often a file was opened: a count the tests read.
    int64_t opens() const { return opens_; }
    // Moves whenever anything kept is dropped or a kept file is opened anew: what was read
    // from the kept files while it stands may be used again (the dye rows of a build).
    uint64_t keptSerial() const { return serial_; }
    // Off: every use opens its file anew (the uncached path the tests compare with).
    bool enabled = true;
    // Off: every build of the K/S matrix chooses its dyes' levels anew, also from kept files.
    bool keepRows = true;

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
    bool rootHeld_ = false;
    Kept substrate_, header_, level_;
    // The reads of the kept files; each map is emptied when its file is opened anew.
    std::unordered_map<std::string, KeptDye> dyes_;
    std::unordered_map<int32_t, std::vector<uint8_t>> runs_, substrateRecords_;
    int64_t opens_ = 0;
    uint64_t serial_ = 1;
};

// The files the recipe searches read their dyes and the substrate from.
KeptDyeFiles& keptDyeFiles();

}  // namespace tinctor::engine
