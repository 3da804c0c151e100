#pragma once
// The weighting-table file kept in memory, keyed by the file's identity (path, device, inode,
// size, modification time), so that a table load need not reread an unchanged file. Every
// write through the access routine drops it; a changed file has another identity. A file
// changed in the last two seconds is read but not kept, since a second change within the
// same clock tick could leave its time and size as they were.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "colour/weighting_record.h"

namespace tinctor::colour {

struct FileIdentity {
    std::filesystem::path path;
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of an existing regular file; nullopt when there is none.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

struct WeightingTableCache {
    std::optional<FileIdentity> identity;  // empty: the image is not to be reused
    std::vector<WeightingRecord> records;  // records 1..min(count, 66) as last read
    uint64_t version = 0;                  // raised whenever the image is dropped or read anew

    void drop() {
        identity.reset();
        records.clear();
        ++version;
    }
};

}  // namespace tinctor::colour
