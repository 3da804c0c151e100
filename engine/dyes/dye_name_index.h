#pragma once
// Finding a dye by name without reading 420 headers every time. The index of a header file
// maps each trimmed name to the first record that holds it. It is keyed by the file's path
// and identity (device, inode, size, modification and change time), and every write through
// the dye-file routines drops all indexes, so a lookup answers exactly what a scan of
// records 1..420 would.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/records/file_identity.h"

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

class DyeNameIndex {
public:
    // The first record 1..420 of `file` whose trimmed name is `name`, 0 when none. Builds the
    // index of `path` from `file` when it has none or the file changed since.
    int32_t find(const std::filesystem::path& path, const platform::RecordFile& file, const std::string& name);
    // The same, the file's identity `now` taken by the caller (identityAtOpen for a file
    // opened in this call).
    int32_t find(const std::filesystem::path& path, const platform::RecordFile& file, const FileIdentity& now,
                 const std::string& name);
    // The whole index of `path` (each name's first record), built as find() builds it, for a
    // series of lookups while `file` stays open and nothing writes it (one identity check).
    const std::unordered_map<std::string, int32_t>& names(const std::filesystem::path& path,
                                                          const platform::RecordFile& file);
    const std::unordered_map<std::string, int32_t>& names(const std::filesystem::path& path,
                                                          const platform::RecordFile& file, const FileIdentity& now);
    // Forgets the index of one file (a hit that no longer matches) or of all.
    void drop(const std::filesystem::path& path) { entries_.erase(path.string()); }
    void dropAll() { entries_.clear(); }

private:
    struct Entry {
        FileIdentity identity;
        std::unordered_map<std::string, int32_t> firstRecord;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace tinctor::engine
