#include "platform/host_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace tinctor::platform {
namespace fs = std::filesystem;
namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Calls `use` with each component of a drive path, separators and empty components left out.
template <class Use>
void forEachComponent(std::string_view path, Use use) {
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
        if (i > begin) use(path.substr(begin, i - begin));
        begin = i + 1;
    }
}

std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// Calls `use` with the name of each entry of `folder` in the order the system lists them,
// "." and ".." left out, until it returns true. The listing is read straight into a buffer on
// the stack (a directory stream allocates 32 KB for every listing, and the file routines list
// a folder whenever a file they look for is missing). Nothing when the folder cannot be read.
template <class Use>
void forEachEntry(const fs::path& folder, Use use) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char buffer[4096];
    bool done = false;
    while (!done) {
        const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t at = 0; at < got && !done;) {
            unsigned short length = 0;
            std::memcpy(&length, buffer + at + offsetof(struct dirent64, d_reclen), sizeof length);
            if (length == 0 || at + length > got) break;
            const std::string_view name(buffer + at + offsetof(struct dirent64, d_name));
            if (name != "." && name != "..") done = use(name);
            at += length;
        }
    }
    ::close(fd);
}

// The names in `folder` in the order the system lists them (see forEachEntry).
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    forEachEntry(folder, [&names](std::string_view name) {
        names.emplace_back(name);
        return false;
    });
    return names;
}

// The first entry of `folder` whose name lower-cased is `lower`, else folder/lower (and
// `found` := false).
fs::path listedMatch(const fs::path& folder, const std::string& lower, bool* found = nullptr) {
    if (found) *found = true;
    // The listing is read entry by entry up to the first match: nothing of it is kept.
    std::string match;
    forEachEntry(folder, [&](std::string_view name) {
        if (name.size() != lower.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(lower[i])) return false;
        match = name;
        return true;
    });
    if (!match.empty()) return folder / match;
    if (found) *found = false;
    return folder / lower;
}

// findIgnoringCase, telling whether the name was found.
fs::path findIgnoringCase(const fs::path& folder, std::string_view name, bool& found) {
    std::string lower = lowerAscii(name);
    std::error_code ec;
    fs::path direct = folder / lower;
    found = true;
    if (fs::exists(direct, ec)) return direct;
    return listedMatch(folder, lower, &found);
}

}  // namespace

fs::path rootFolder() {
    if (const char* root = std::getenv("TINCTOR_ROOT"); root && *root) return fs::path(root);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tinctor";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "tinctor";
}

std::string rootFolderText() {
    if (const char* root = std::getenv("TINCTOR_ROOT"); root && *root) return root;
    return rootFolder().native();
}

bool rootFolderIs(std::string_view text) {
    if (const char* root = std::getenv("TINCTOR_ROOT"); root && *root) return text == root;
    return text == rootFolder().native();
}

fs::path findIgnoringCase(const fs::path& folder, std::string_view name) {
    bool found = false;
    return findIgnoringCase(folder, name, found);
}

FolderNames::FolderNames(fs::path folder) : folder_(std::move(folder)) {}

fs::path FolderNames::find(std::string_view name, bool* present) {
    if (present) *present = false;
    if (folder_.empty()) return {};  // a folder refused by hostPath names no file
    const std::string lower = lowerAscii(name);
    if (!listed_) {
        // The exact name is one look; the folder is listed only when it is missing.
        std::error_code ec;
        fs::path direct = folder_ / lower;
        if (fs::exists(direct, ec)) {
            if (present) *present = true;
            return direct;
        }
        listed_ = true;
        entries_ = entriesOf(folder_);
    }
    // As findIgnoringCase: the lower-cased name itself first, then the first entry in the
    // folder's order that matches it.
    if (present) *present = true;
    for (const std::string& entry : entries_)
        if (entry == lower) return folder_ / lower;
    for (const std::string& entry : entries_)
        if (lowerAscii(entry) == lower) return folder_ / entry;
    if (present) *present = false;
    return folder_ / lower;
}

namespace {

// A drive path trimmed of blanks and taken apart: its drive letter (empty without one) and
// the rest.
struct DrivePath {
    std::string drive;
    std::string_view rest;
};

DrivePath splitDrivePath(std::string_view windowsPath) {
    DrivePath p{{}, windowsPath};
    std::string_view& rest = p.rest;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        p.drive = std::string(1, rest[0]);
        rest.remove_prefix(2);
    }
    return p;
}

// The host path of `p` with every component lower-cased, built as one text (as appending each
// component to the root folder would join them); false for a path with a ".." component.
bool lowerCasedText(const DrivePath& p, std::string& lowered) {
    lowered = rootFolderText();
    // Room for the whole text at once (a separator before the drive and before each part):
    // the file routines map paths all the time, and a text grown a letter at a time is
    // reallocated on the way.
    lowered.reserve(lowered.size() + p.drive.size() + p.rest.size() + 2);
    auto append = [&lowered](std::string_view part) {
        if (!lowered.empty() && lowered.back() != '/') lowered += '/';
        const std::size_t at = lowered.size();
        lowered.append(part);
        for (std::size_t i = at; i < lowered.size(); ++i)
            lowered[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lowered[i])));
    };
    if (!p.drive.empty()) append(p.drive);
    bool escapes = false;
    forEachComponent(p.rest, [&](std::string_view part) {
        if (part == "..") escapes = true;
        if (part != ".") append(part);
    });
    return !escapes;
}

}  // namespace

std::string lowerCaseHostText(std::string_view windowsPath) {
    std::string lowered;
    if (!lowerCasedText(splitDrivePath(windowsPath), lowered)) return {};
    return lowered;
}

fs::path lowerCaseHostPath(std::string_view windowsPath) { return fs::path(lowerCaseHostText(windowsPath)); }

fs::path hostPath(std::string_view windowsPath) {
    const DrivePath p = splitDrivePath(windowsPath);
    const std::string& drive = p.drive;
    // Files the system made itself carry lower-case names: one look finds them whole, with
    // one stat: the file routines map paths all the time.
    std::string lowered;
    if (!lowerCasedText(p, lowered)) return {};
    struct stat st {};
    if (::stat(lowered.c_str(), &st) == 0) return fs::path(std::move(lowered));
    const fs::path root = rootFolder();
    const std::vector<std::string> parts = components(p.rest);
    const fs::path loweredPath(std::move(lowered));
    std::error_code ec;
    // A missing file in a folder of lower-case name (a file not made yet): every component
    // above it resolves to itself, and only the last one is looked for in the folder.
    if (!parts.empty() && parts.back() != "." && fs::is_directory(loweredPath.parent_path(), ec))
        return listedMatch(loweredPath.parent_path(), lowerAscii(parts.back()));
    // Below a component that is not there nothing is: the rest is only lower-cased (what a
    // look into a missing folder gives), without looking.
    bool found = true;
    auto step = [&found](const fs::path& folder, std::string_view name) {
        return found ? findIgnoringCase(folder, name, found) : folder / lowerAscii(name);
    };
    fs::path result = drive.empty() ? root : step(root, drive);
    for (const std::string& part : parts) {
        if (part == ".") continue;
        result = step(result, part);
    }
    return result;
}

bool makeFolders(std::string_view windowsPath) {
    fs::path folder = hostPath(windowsPath);
    if (folder.empty()) return false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

}  // namespace tinctor::platform
