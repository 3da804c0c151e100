/*
 * Turns what stat reports about a file, reached by path, by folder descriptor or by open
 * descriptor, into one comparable value, and judges whether its times are old enough to rely on.
 * The lookups all end in identityFromStat; a failed one returns the default identity, whose size
 * of -1 identitySettled refuses.
 */
#include "engine/records/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/record_file.h"

namespace tinctor::engine {

// Seconds and nanoseconds are joined into one count, so 5 s and 7 ns become 5000000007.
FileIdentity identityFromStat(const struct ::stat& st) {
    FileIdentity id;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = st.st_size;
    id.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return id;
}

namespace {

// Wide enough for the coarsest file-time tick of the file systems a data root may lie on
// (two seconds on FAT drives).
constexpr int64_t SettleMarginNs = 2'000'000'000;

}  // namespace

FileIdentity identityOf(const std::filesystem::path& path) { return identityOf(path.c_str()); }

FileIdentity identityOf(const char* path) {
    struct stat st {};
    if (*path == '\0' || ::stat(path, &st) != 0) return {};
    return identityFromStat(st);
}

// The negative check also turns away AT_FDCWD, so a name is not looked up in the working directory
// by accident.
FileIdentity identityAt(int folder, const char* name) {
    struct stat st {};
    if (folder < 0 || ::fstatat(folder, name, &st, 0) != 0) return {};
    return identityFromStat(st);
}

FileIdentity identityOf(const platform::RecordFile& file) {
    return file.ok() ? identityOfDescriptor(file.descriptor()) : FileIdentity{};
}

FileIdentity identityAtOpen(const platform::RecordFile& file) {
    if (const struct stat* st = file.lookSinceOpen()) return identityFromStat(*st);
    return identityOf(file);
}

FileIdentity identityOfDescriptor(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return {};
    return identityFromStat(st);
}

// Needs the system clock: a steady clock's epoch would not match that of file times.
int64_t wallClockNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Both comparisons are strict: a file changed exactly 2 s before `nowNs` is not settled, nor is
// one with a time in the future, where the difference is negative.
bool identitySettled(const FileIdentity& id, int64_t nowNs) {
    return id.size >= 0 && nowNs - id.modified > SettleMarginNs && nowNs - id.changed > SettleMarginNs;
}

}  // namespace tinctor::engine
