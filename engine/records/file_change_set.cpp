#include "engine/records/file_change_set.h"
#include "platform/gathered_write.h"
#include "platform/record_write_watch.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <set>

namespace tinctor::engine {

namespace fs = std::filesystem;

FileChangeHooks& fileChangeHooks() {
    static FileChangeHooks hooks;
    return hooks;
}

namespace {

// Journal layout, little-endian:
//   "TJNL" | entry count u32 | entries | check sum u64 (FNV-1a of all bytes before it) | "DONE"
// entry: kind u8 | name length u16 | name | offset u64 | length u32 | bytes (writes only)
// An entry of a file in another folder has InFolder added to its kind and, after its name,
// folder length u16 | folder.
// A pointer left in another folder: "TJNP" | folder length u16 | the journal's folder from
// there | name length u16 | the journal's name | check sum u64 | "DONE".
constexpr char Magic[4] = {'T', 'J', 'N', 'L'};
constexpr char PointerMagic[4] = {'T', 'J', 'N', 'P'};
constexpr uint8_t InFolder = 0x80;
constexpr char Closing[4] = {'D', 'O', 'N', 'E'};
constexpr std::size_t MaxNameLength = 255;
// No file of the system comes near it: a larger length is no journal of this system.
constexpr uint64_t MaxFileLength = uint64_t{1} << 32;

uint64_t checkSum(platform::ConstBytes bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

void putU(std::vector<uint8_t>& out, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct Reader {
    platform::ConstBytes in;
    std::size_t at = 0;
    bool take(std::size_t n) {
        if (n > in.size() - at) return false;
        at += n;
        return true;
    }
    bool u(int width, uint64_t& v) {
        if (!take(static_cast<std::size_t>(width))) return false;
        v = 0;
        for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(in[at - static_cast<std::size_t>(width) + static_cast<std::size_t>(i)]) << (8 * i);
        return true;
    }
};

// The kind byte, name and folder of an entry's head.
void putJournalEntryHead(std::vector<uint8_t>& out, const JournalEntry& e) {
    putU(out, static_cast<uint8_t>(e.kind | (e.folder.empty() ? 0 : InFolder)), 1);
    putU(out, e.name.size(), 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    if (e.folder.empty()) return;
    putU(out, e.folder.size(), 2);
    out.insert(out.end(), e.folder.begin(), e.folder.end());
}

fs::path entryFolder(const fs::path& journalFolder, const std::string& relative) {
    return relative.empty() ? journalFolder : (journalFolder / relative).lexically_normal();
}

bool step(ChangeStep s, int index = 0) {
    const auto& hook = fileChangeHooks().beforeStep;
    return !hook || hook(s, index);
}

bool writeAll(int fd, platform::ConstBytes bytes, int64_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool readAll(int fd, uint8_t* to, std::size_t n, int64_t offset) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, to + done, n - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool flushing() { return fileChangeHooks().flushToDisk; }

bool syncFolder(const fs::path& folder) {
    if (!flushing()) return true;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::vector<uint8_t> readFile(const fs::path& path, bool& ok) {
    std::vector<uint8_t> bytes;
    ok = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size >= 0) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        ok = bytes.empty() || readAll(fd, bytes.data(), bytes.size(), 0);
    }
    ::close(fd);
    return bytes;
}

// The files a change writes, each opened once, with what each held before it.
class OpenFiles {
public:
    ~OpenFiles() {
        for (auto& [name, f] : files_)
            if (f.fd >= 0) ::close(f.fd);
    }
    // The open file `name` of `folder`; -1 when it cannot be opened. A missing file is made
    // only with `make`.
    int open(const fs::path& folder, const std::string& name, bool make = false) {
        auto [it, added] = files_.try_emplace(folder / name);
        File& f = it->second;
        if (added) {
            f.fd = ::open((folder / name).c_str(), O_RDWR | O_CLOEXEC);
            f.missing = f.fd < 0 && errno == ENOENT;
            struct stat st {};
            if (f.fd >= 0 && ::fstat(f.fd, &st) == 0) f.oldLength = st.st_size;
        }
        if (f.fd < 0 && f.missing && make) {
            f.fd = ::open((folder / name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            f.folder = folder;
            f.made = f.fd >= 0;
            f.missing = !f.made;
            f.oldLength = 0;
        }
        return f.fd;
    }
    bool missing(const fs::path& folder, const std::string& name) const { return files_.at(folder / name).missing; }
    // The folders where the change made a file.
    std::set<fs::path> madeIn() const {
        std::set<fs::path> out;
        for (const auto& [path, f] : files_)
            if (f.made) out.insert(f.folder);
        return out;
    }
    bool syncAll() {
        bool ok = true;
        for (auto& [name, f] : files_)
            // The writes are in place (or extend the file): the data and the length are what
            // must reach the disk.
            if (f.fd >= 0 && flushing()) ok = ::fdatasync(f.fd) == 0 && ok;
        return ok;
    }
    // Cuts every file that grew back to its old length.
    bool cutBack() {
        bool ok = true;
        for (auto& [name, f] : files_) {
            struct stat st {};
            if (f.fd >= 0 && !f.made && ::fstat(f.fd, &st) == 0 && st.st_size > f.oldLength)
                ok = ::ftruncate(f.fd, static_cast<off_t>(f.oldLength)) == 0 && ok;
        }
        return ok;
    }
    // Removes the files that the change made.
    bool removeMade() {
        bool ok = true;
        for (auto& [path, f] : files_)
            if (f.made) ok = (::unlink(path.c_str()) == 0 || errno == ENOENT) && ok;
        return ok;
    }

private:
    struct File {
        int fd = -1;
        int64_t oldLength = 0;
        bool missing = false;
        bool made = false;  // made by this change
        fs::path folder;
    };
    std::map<fs::path, File> files_;
};

// Writes the entries into the files of `folder`. With `undo`, the bytes each step replaces or
// cuts off are kept there first, so that the steps can be taken back in reverse order.
struct Undo {
    fs::path folder;
    std::string name;
    int64_t offset = 0;
    std::size_t at = 0, length = 0;  // the bytes, in the undo's arena
};

// The bytes a commit keeps for its undo, in one buffer that later commits use again: a
// rewritten index keeps hundreds of kilobytes, and fresh pages for them at every commit cost
// more than reading them. Only the part in use is meaningful; it is never cleared.
struct UndoArena {
    std::vector<uint8_t> bytes;
    std::size_t used = 0;
    uint8_t* take(std::size_t n) {
        if (bytes.size() < used + n) bytes.resize(used + n);
        uint8_t* at = bytes.data() + used;
        used += n;
        return at;
    }
};

// The arena of the commit under way: taken from the kept one for its duration (a commit
// reached again from a hook gets a fresh one) and handed back emptied.
class KeptUndoArena {
public:
    KeptUndoArena() : arena_(std::move(kept())) { arena_.used = 0; }
    ~KeptUndoArena() {
        arena_.used = 0;
        if (arena_.bytes.capacity() >= kept().bytes.capacity()) kept() = std::move(arena_);
    }
    KeptUndoArena(const KeptUndoArena&) = delete;
    KeptUndoArena& operator=(const KeptUndoArena&) = delete;
    UndoArena& operator*() { return arena_; }

private:
    static UndoArena& kept() {
        thread_local UndoArena arena;
        return arena;
    }
    UndoArena arena_;
};

struct UndoLog {
    UndoArena& arena;
    std::vector<Undo> steps;
    platform::ConstBytes bytesOf(const Undo& u) const { return {arena.bytes.data() + u.at, u.length}; }
};

int64_t lengthOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

// The bytes of [from, to) that the file holds now (none past its end).
bool keepBytes(int fd, const fs::path& folder, const std::string& name, int64_t from, int64_t to, UndoLog& undo) {
    const int64_t length = lengthOf(fd);
    if (length < 0) return false;
    Undo u{folder, name, from, undo.arena.used, 0};
    if (from < length) {
        u.length = static_cast<std::size_t>(std::min(length, to) - from);
        if (!readAll(fd, undo.arena.take(u.length), u.length, from)) return false;
    }
    undo.steps.push_back(std::move(u));
    return true;
}

// Without `undo` (completing a journal at the next open) a write into a file that is no longer
// there is passed over: nothing can be completed in it, and the other files still are.
bool applyWrites(const fs::path& folder, const std::vector<JournalEntry>& entries, OpenFiles& files,
                 UndoLog* undo) {
    int index = 0;
    for (const JournalEntry& e : entries) {
        if (e.kind == JournalEntry::Remove) continue;
        const bool sizing = e.kind == JournalEntry::Length;
        const fs::path in = entryFolder(folder, e.folder);
        const int fd = files.open(in, e.name, sizing);
        if (fd < 0 && !undo && files.missing(in, e.name)) continue;
        if (fd < 0) return false;
        if (sizing) {
            // Only what the cut takes away needs keeping: a growth is cut back at the end.
            if (undo && !keepBytes(fd, in, e.name, e.offset, INT64_MAX, *undo)) return false;
            if (!step(ChangeStep::FileWrite, index++) || ::ftruncate(fd, static_cast<off_t>(e.offset)) != 0) return false;
            continue;
        }
        if (undo && !keepBytes(fd, in, e.name, e.offset, e.offset + static_cast<int64_t>(e.bytes.size()), *undo)) return false;
        if (!step(ChangeStep::FileWrite, index++) || !writeAll(fd, e.bytes, e.offset)) return false;
    }
    if (!step(ChangeStep::FileSync) || !files.syncAll()) return false;
    // A file the change made must be found in its folder after a power loss too.
    for (const fs::path& made : files.madeIn())
        if (!syncFolder(made)) return false;
    return true;
}

bool applyRemovals(const fs::path& folder, const std::vector<JournalEntry>& entries) {
    int index = 0;
    for (const JournalEntry& e : entries) {
        if (e.kind != JournalEntry::Remove) continue;
        if (!step(ChangeStep::FileRemove, index++)) return false;
        if (::unlink((entryFolder(folder, e.folder) / e.name).c_str()) != 0 && errno != ENOENT) return false;
    }
    return true;
}

// The pointer image: the journal's folder (from the pointer's) and name.
std::vector<uint8_t> changePointerImage(const std::string& home, const std::string& journalName) {
    std::vector<uint8_t> out(PointerMagic, PointerMagic + 4);
    putU(out, home.size(), 2);
    out.insert(out.end(), home.begin(), home.end());
    putU(out, journalName.size(), 2);
    out.insert(out.end(), journalName.begin(), journalName.end());
    putU(out, checkSum(out), 8);
    out.insert(out.end(), Closing, Closing + 4);
    return out;
}

// The end of a sealed image's body (its kind's mark first, its check sum and closing mark last),
// or 0 when it is none: shorter than `smallest`, of another kind, cut short or changed.
std::size_t sealedBodyEnd(platform::ConstBytes image, const char (&mark)[4], std::size_t smallest) {
    if (image.size() < smallest || std::memcmp(image.data(), mark, 4) != 0 ||
        std::memcmp(image.data() + image.size() - 4, Closing, 4) != 0)
        return 0;
    const std::size_t bodyEnd = image.size() - 12;
    Reader sum{image, bodyEnd};
    uint64_t stored = 0;
    return sum.u(8, stored) && stored == checkSum(image.first(bodyEnd)) ? bodyEnd : 0;
}

// Reads a pointer image: false when it is none or is cut short.
bool parseChangePointer(platform::ConstBytes image, std::string& home, std::string& journalName) {
    const std::size_t bodyEnd = sealedBodyEnd(image, PointerMagic, 4 + 2 + 2 + 8 + 4);
    if (bodyEnd == 0) return false;
    Reader r{image.first(bodyEnd), 4};
    uint64_t n = 0;
    if (!r.u(2, n) || !r.take(n)) return false;
    home.assign(reinterpret_cast<const char*>(r.in.data() + r.at - n), n);
    if (!r.u(2, n) || !r.take(n)) return false;
    journalName.assign(reinterpret_cast<const char*>(r.in.data() + r.at - n), n);
    return r.at == bodyEnd && isRelativeFolder(home) && isPlainFileName(journalName);
}

// Writes a small file whole and puts it on the disk with its folder.
bool writeChangeMarker(const fs::path& path, platform::ConstBytes bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes, 0) && (!flushing() || ::fdatasync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    return ok && syncFolder(path.parent_path());
}

// The journal's bytes as journalImage lays them out, written by one gathered write from where
// they lie: the small heads of the entries here, each entry's bytes where the change staged
// them (an index of hundreds of kilobytes is not copied into an image first).
class JournalParts {
public:
    explicit JournalParts(const std::vector<JournalEntry>& entries) {
        heads_.insert(heads_.end(), Magic, Magic + 4);
        putU(heads_, entries.size(), 4);
        for (const JournalEntry& e : entries) {
            putJournalEntryHead(heads_, e);
            if (e.kind == JournalEntry::Length) putU(heads_, static_cast<uint64_t>(e.offset), 8);
            if (e.kind != JournalEntry::Write) continue;
            putU(heads_, static_cast<uint64_t>(e.offset), 8);
            putU(heads_, e.bytes.size(), 4);
            closeHead();
            parts_.push_back({nullptr, 0, e.bytes.data(), e.bytes.size()});
        }
        closeHead();
        // The check sum over every byte before it, in the order they are written.
        uint64_t sum = 1469598103934665603ull;
        for (const Part& part : parts_)
            for (uint8_t b : bytesOf(part)) sum = (sum ^ b) * 1099511628211ull;
        putU(heads_, sum, 8);
        heads_.insert(heads_.end(), Closing, Closing + 4);
        closeHead();
    }
    std::size_t size() const {
        std::size_t n = 0;
        for (const Part& part : parts_) n += part.length;
        return n;
    }
    // The journal's bytes from offset 0 of `fd`.
    bool writeTo(int fd) const {
        std::vector<iovec> pieces;
        for (const Part& part : parts_)
            if (part.length > 0) pieces.push_back({const_cast<uint8_t*>(bytesOf(part).data()), part.length});
        return platform::writeGathered(fd, pieces, 0);
    }

private:
    // A run of the heads (by offset: the heads grow while they are laid out) or of an entry.
    struct Part {
        const std::vector<uint8_t>* heads;
        std::size_t at;
        const uint8_t* data;
        std::size_t length;
    };
    platform::ConstBytes bytesOf(const Part& part) const {
        return part.heads ? platform::ConstBytes(heads_.data() + part.at, part.length)
                          : platform::ConstBytes(part.data, part.length);
    }
    void closeHead() {
        if (heads_.size() > headStart_) parts_.push_back({&heads_, headStart_, nullptr, heads_.size() - headStart_});
        headStart_ = heads_.size();
    }
    std::vector<uint8_t> heads_;
    std::size_t headStart_ = 0;
    std::vector<Part> parts_;
};

}  // namespace

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > MaxNameLength || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

bool isRelativeFolder(const std::string& folder) {
    if (folder.size() > 4 * MaxNameLength) return false;
    for (std::size_t at = 0; at < folder.size();) {
        const std::size_t end = std::min(folder.find('/', at), folder.size());
        const std::string part = folder.substr(at, end - at);
        if (part != ".." && !isPlainFileName(part)) return false;
        at = end + 1;
        if (end + 1 == folder.size()) return false;  // no empty last part
    }
    return true;
}

std::vector<uint8_t> journalImage(const std::vector<JournalEntry>& entries) {
    // Sized once: an index of many records is copied in once, not again at every growth.
    std::size_t length = 4 + 4 + 8 + 4;
    for (const JournalEntry& e : entries) length += 1 + 2 + e.name.size() + 2 + e.folder.size() + 8 + 4 + e.bytes.size();
    std::vector<uint8_t> out;
    out.reserve(length);
    out.insert(out.end(), Magic, Magic + 4);
    putU(out, entries.size(), 4);
    for (const JournalEntry& e : entries) {
        putJournalEntryHead(out, e);
        if (e.kind == JournalEntry::Length) putU(out, static_cast<uint64_t>(e.offset), 8);
        if (e.kind != JournalEntry::Write) continue;
        putU(out, static_cast<uint64_t>(e.offset), 8);
        putU(out, e.bytes.size(), 4);
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    putU(out, checkSum(out), 8);
    out.insert(out.end(), Closing, Closing + 4);
    return out;
}

bool parseJournal(platform::ConstBytes image, std::vector<JournalEntry>& entries) {
    entries.clear();
    const std::size_t bodyEnd = sealedBodyEnd(image, Magic, 4 + 4 + 8 + 4);
    if (bodyEnd == 0) return false;
    Reader r{image.first(bodyEnd), 4};
    uint64_t count = 0;
    if (!r.u(4, count)) return false;
    std::vector<JournalEntry> read;
    for (uint64_t i = 0; i < count; ++i) {
        JournalEntry e;
        uint64_t kind = 0, nameLength = 0;
        if (!r.u(1, kind) || !r.u(2, nameLength) || !r.take(nameLength)) return false;
        const bool inFolder = (kind & InFolder) != 0;
        kind &= ~uint64_t{InFolder};
        if (kind != JournalEntry::Write && kind != JournalEntry::Remove && kind != JournalEntry::Length) return false;
        e.kind = static_cast<JournalEntry::Kind>(kind);
        e.name.assign(reinterpret_cast<const char*>(r.in.data() + r.at - nameLength), nameLength);
        if (!isPlainFileName(e.name)) return false;
        if (inFolder) {
            uint64_t folderLength = 0;
            if (!r.u(2, folderLength) || !r.take(folderLength)) return false;
            e.folder.assign(reinterpret_cast<const char*>(r.in.data() + r.at - folderLength), folderLength);
            if (e.folder.empty() || !isRelativeFolder(e.folder)) return false;
        }
        if (e.kind == JournalEntry::Write) {
            uint64_t offset = 0, length = 0;
            if (!r.u(8, offset) || !r.u(4, length) || offset > (uint64_t{1} << 40) || !r.take(length)) return false;
            e.offset = static_cast<int64_t>(offset);
            e.bytes.assign(r.in.begin() + static_cast<long>(r.at - length), r.in.begin() + static_cast<long>(r.at));
        } else if (e.kind == JournalEntry::Length) {
            uint64_t length = 0;
            if (!r.u(8, length) || length > MaxFileLength) return false;
            e.offset = static_cast<int64_t>(length);
        }
        read.push_back(std::move(e));
    }
    if (r.at != bodyEnd) return false;
    entries = std::move(read);
    return true;
}

FileChangeSet::FileChangeSet(fs::path folder, std::string journalName)
    : folder_(std::move(folder)), journalName_(std::move(journalName)) {}

std::string FileChangeSet::alsoIn(const fs::path& folder, std::string journalName) {
    const std::string relative = folder.lexically_normal().lexically_relative(folder_.lexically_normal()).string();
    if (relative.empty() || relative == ".") return {};
    for (const OtherFolder& o : others_)
        if (o.relative == relative) return relative;
    others_.push_back({relative, std::move(journalName)});
    return relative;
}

void FileChangeSet::write(const std::string& name, int64_t offset, platform::ConstBytes bytes, const std::string& folder) {
    if (bytes.empty()) return;
    if (!entries_.empty()) {
        JournalEntry& last = entries_.back();
        if (last.kind == JournalEntry::Write && last.name == name && last.folder == folder &&
            last.offset + static_cast<int64_t>(last.bytes.size()) == offset) {
            last.bytes.insert(last.bytes.end(), bytes.begin(), bytes.end());
            return;
        }
    }
    entries_.push_back({JournalEntry::Write, name, offset, {bytes.begin(), bytes.end()}, folder});
}

void FileChangeSet::write(const std::string& name, int64_t offset, std::vector<uint8_t>&& bytes, const std::string& folder) {
    const bool joins = !entries_.empty() && entries_.back().kind == JournalEntry::Write && entries_.back().name == name &&
                       entries_.back().folder == folder &&
                       entries_.back().offset + static_cast<int64_t>(entries_.back().bytes.size()) == offset;
    if (bytes.empty() || joins) {
        write(name, offset, platform::ConstBytes(bytes), folder);
        return;
    }
    entries_.push_back({JournalEntry::Write, name, offset, std::move(bytes), folder});
}

std::vector<uint8_t> FileChangeSet::takeBytes(const std::string& name) {
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->kind == JournalEntry::Write && e->name == name && e->folder.empty()) return std::move(e->bytes);
    return {};
}

void FileChangeSet::remove(const std::string& name, const std::string& folder) {
    entries_.push_back({JournalEntry::Remove, name, 0, {}, folder});
}

void FileChangeSet::setLength(const std::string& name, int64_t bytes, const std::string& folder) {
    entries_.push_back({JournalEntry::Length, name, std::max<int64_t>(0, bytes), {}, folder});
}

bool FileChangeSet::commit() {
    if (entries_.empty()) return true;
    platform::noteChangeCommit();  // one write of the user action, whatever it holds
    // Every file lies in the folder or in one declared beside it (its readers find the pointer).
    std::set<std::string> declared;
    for (const OtherFolder& o : others_) declared.insert(o.relative);
    for (const JournalEntry& e : entries_)
        if (!isPlainFileName(e.name) || (!e.folder.empty() && (!declared.count(e.folder) || !isRelativeFolder(e.folder))))
            return false;
    const fs::path journal = folder_ / journalName_;
    // A journal still there belongs to an earlier change that the next open completes first.
    if (::access(journal.c_str(), F_OK) == 0) return false;
    std::vector<fs::path> pointers;
    for (const OtherFolder& o : others_) {
        pointers.push_back(entryFolder(folder_, o.relative) / o.journalName);
        if (!isPlainFileName(o.journalName) || ::access(pointers.back().c_str(), F_OK) == 0) return false;
    }
    const auto removePointers = [&pointers] {
        for (const fs::path& p : pointers) ::unlink(p.c_str());
    };
    const JournalParts image(entries_);

    // The process's file-size limit: a change that could not be written whole is refused now.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const auto cap = static_cast<uint64_t>(limit.rlim_cur);
        if (image.size() > cap) return false;
        for (const JournalEntry& e : entries_) {
            if (e.kind == JournalEntry::Write && static_cast<uint64_t>(e.offset) + e.bytes.size() > cap) return false;
            if (e.kind == JournalEntry::Length && static_cast<uint64_t>(e.offset) > cap) return false;
        }
    }

    // 0. The pointers of the other folders, each whole and on the disk: without the journal
    // they point to, the next open there removes them and changes nothing.
    for (std::size_t k = 0; k < others_.size(); ++k) {
        const fs::path home = folder_.lexically_normal().lexically_relative(pointers[k].parent_path().lexically_normal());
        if (!step(ChangeStep::JournalWrite) || !writeChangeMarker(pointers[k], changePointerImage(home.string(), journalName_))) {
            removePointers();
            return false;
        }
    }
    // 1. The journal, whole and on the disk.
    {
        const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            removePointers();
            return false;
        }
        bool ok = step(ChangeStep::JournalWrite) && image.writeTo(fd);
        ok = ok && step(ChangeStep::JournalSync) && (!flushing() || ::fdatasync(fd) == 0);
        ok = ::close(fd) == 0 && ok;
        ok = ok && syncFolder(folder_);
        if (!ok) {
            ::unlink(journal.c_str());
            removePointers();
            return false;
        }
    }
    // 2. The files.
    KeptUndoArena arena;
    UndoLog undo{*arena, {}};
    bool written;
    {
        OpenFiles files;
        written = applyWrites(folder_, entries_, files, &undo);
        if (!written) {
            bool undone = true;
            for (auto u = undo.steps.rbegin(); u != undo.steps.rend(); ++u) {
                const int fd = files.open(u->folder, u->name);
                undone = fd >= 0 && writeAll(fd, undo.bytesOf(*u), u->offset) && undone;
            }
            undone = files.cutBack() && undone;
            undone = files.syncAll() && undone;
            undone = files.removeMade() && undone;
            if (undone) {
                ::unlink(journal.c_str());
                removePointers();
            }
            return false;
        }
    }
    // Removals cannot be taken back: a failing one keeps the journal, and the next open
    // completes the change.
    if (!applyRemovals(folder_, entries_)) return false;
    // 3. The change is whole: the journal goes, then the pointers to it.
    if (!step(ChangeStep::JournalRemove)) return true;
    ::unlink(journal.c_str());
    for (const fs::path& p : pointers) {
        if (!step(ChangeStep::JournalRemove)) return true;
        ::unlink(p.c_str());
    }
    return true;
}

namespace {
Recovery recoverFrom(const fs::path& folder, const std::string& journalName, bool followPointer);
}  // namespace

Recovery recoverFileChanges(const fs::path& folder, const std::string& journalName) {
    return recoverFrom(folder, journalName, true);
}

namespace {

Recovery recoverFrom(const fs::path& folder, const std::string& journalName, bool followPointer) {
    const fs::path journal = folder / journalName;
    if (::access(journal.c_str(), F_OK) != 0) return Recovery::Nothing;
    bool read = false;
    const std::vector<uint8_t> image = readFile(journal, read);
    std::string home, homeJournal;
    // A pointer reached through a pointer belongs to another change: it is left for its folder.
    if (read && !followPointer && parseChangePointer(image, home, homeJournal)) return Recovery::Nothing;
    if (read && followPointer && parseChangePointer(image, home, homeJournal)) {
        // A pointer: the journal it names is completed or removed (a pointer never leads to
        // another pointer), then the pointer goes.
        const Recovery there = recoverFrom(entryFolder(folder, home), homeJournal, false);
        if (there == Recovery::Failed) return there;
        ::unlink(journal.c_str());
        return there == Recovery::Nothing ? Recovery::Discarded : there;
    }
    std::vector<JournalEntry> entries;
    if (!read || !parseJournal(image, entries)) {
        // Cut short: the change never counted as made, and no file was touched by it.
        ::unlink(journal.c_str());
        return Recovery::Discarded;
    }
    OpenFiles files;
    if (!applyWrites(folder, entries, files, nullptr) || !applyRemovals(folder, entries)) return Recovery::Failed;
    ::unlink(journal.c_str());
    return Recovery::Completed;
}

}  // namespace

}  // namespace tinctor::engine
