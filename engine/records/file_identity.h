#pragma once
// Who a file on disk is and how it last changed: what a reader that keeps a file's contents
// in memory compares before trusting them.
#include <cstdint>
#include <filesystem>

struct stat;

namespace tinctor::platform {
class RecordFile;
}

namespace tinctor::engine {

struct FileIdentity {
    uint64_t device = 0, inode = 0;
    int64_t size = -1, modified = 0, changed = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Identity of a file on disk; size -1 when it cannot be read.
FileIdentity identityOf(const std::filesystem::path& path);
// The same for a path given as text (no path built).
FileIdentity identityOf(const char* path);
// Identity of the file `name` of the folder open on descriptor `folder` (a look that walks one
// name, not the whole path); size -1 when it cannot be read.
FileIdentity identityAt(int folder, const char* name);
// Identity from what a look at a file gave.
FileIdentity identityFromStat(const struct ::stat& st);
// Identity of an open file; size -1 when it is not open or cannot be looked at.
FileIdentity identityOf(const platform::RecordFile& file);
// Identity of a file opened in this call, from the open's own look while nothing was written
// through it since (else a fresh look). Not for a file kept open while others may write.
FileIdentity identityAtOpen(const platform::RecordFile& file);
// Identity of the file open on descriptor `fd`; size -1 when it cannot be looked at.
FileIdentity identityOfDescriptor(int fd);

// The wall clock in nanoseconds, as file times are kept.
int64_t wallClockNs();

// True when the file last changed far enough before `nowNs` that a later write must give it a
// new modification or change time. File times advance in clock ticks of a few milliseconds: a
// file changed within the margin could be written again without a new time, so what was read
// of it is not to be trusted on its identity alone.
bool identitySettled(const FileIdentity& id, int64_t nowNs);

}  // namespace tinctor::engine
