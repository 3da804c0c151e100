#pragma once
// Every change to a material's two dye files goes through here: the records of one change
// (a dye's header and its 24 levels, a compaction, a copy or move into another material, a
// reorder, the removal of a material's files) land together or not at all, through the
// journal of the dye folder (engine/file_change_set.h). The stored layouts stay as they are;
// the journal lies beside them as "vrlchange.jnl" only while a change is being made.
//
// Every open of a dye file first looks for a journal left there (the path routines of
// dye_database.h do it): one written whole is completed, one cut short is removed, so that a
// lookup never sees a material half changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/records/file_change_set.h"
#include "platform/le_codec.h"

namespace tinctor::engine {

inline constexpr const char* DyeJournalName = "vrlchange.jnl";

// Completes or removes a journal left in the dye folder `folder`; drops what the engine keeps
// of the dye files when it found one.
void recoverDyeFileChanges(const std::filesystem::path& folder);

// A material's two files as one image in memory: the header file (at least 420 records) and
// the level file (at least its pre-sized length), as they are on disk after pre-sizing.
struct MaterialImage {
    int16_t material = 0;
    int32_t headerRecords = 0;  // records of the header file on disk
    int32_t levelRecords = 0;   // records of the level file on disk
    std::vector<uint8_t> headers, levels;

    platform::Bytes header(int32_t dye);
    // Level records dye x 24 + 1 .. + 24; the image grows with blank records to hold them.
    platform::Bytes dyeLevels(int32_t dye);
    // Grows the level image to `records` records (blank), never shrinks it.
    void coverLevels(int32_t records);
};
// Opens both dye files of the material as their access routines do (made and brought to
// their size when short); false when either cannot be opened.
bool sizeMaterialFiles(int16_t material);
// Opens both files as their access routines do (made and brought to size when short) and
// reads them whole into `image`, whose vectors keep their room from an earlier use. False
// when either cannot be opened.
bool loadMaterialImage(int16_t material, MaterialImage& image);

class DyeFileChange {
public:
    // Whole records from `first` on.
    void headers(int16_t material, int32_t first, platform::ConstBytes images);
    void levels(int16_t material, int32_t first, platform::ConstBytes images);
    // The records in which `after` differs from `before` (both as loaded, `after` changed in
    // memory), and every record of `after` past the end of the file.
    void differences(const MaterialImage& before, const MaterialImage& after);
    // Both dye files of the material go.
    void removeFiles(int16_t material);

    bool empty() const { return !set_ || set_->empty(); }
    // Makes the change whole (see file_change_set.h). The engine's keepings of the dye files
    // are dropped and the generation raised whenever anything may have changed on disk.
    bool commit();

private:
    void stage(const std::filesystem::path& file, int64_t offset, platform::ConstBytes bytes);
    std::unique_ptr<FileChangeSet> set_;
    std::filesystem::path folder_;
    bool mixedFolders_ = false;
};

}  // namespace tinctor::engine
