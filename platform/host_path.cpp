#include "platform/host_path.h"

#include <dirent.h>

#include <cctype>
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

// The names in `folder` in the order the system lists them, "." and ".." left out (plain
// readdir: the folder iterator of the standard library costs two more calls). Nothing when
// the folder cannot be read.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

// The first entry of `folder` whose name lower-cased is `lower`, else folder/lower.
fs::path listedMatch(const fs::path& folder, const std::string& lower) {
    for (const std::string& entry : entriesOf(folder))
        if (lowerAscii(entry) == lower) return folder / entry;
    return folder / lower;
}

}  // namespace

fs::path rootFolder() {
    if (const char* root = std::getenv("TINCTOR_ROOT"); root && *root) return fs::path(root);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "tinctor";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "tinctor";
}

fs::path findIgnoringCase(const fs::path& folder, std::string_view name) {
    std::string lower = lowerAscii(name);
    std::error_code ec;
    fs::path direct = folder / lower;
    if (fs::exists(direct, ec)) return direct;
    return listedMatch(folder, lower);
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

// A drive path taken apart: the drive letter (empty without one) and the components.
struct DrivePath {
    std::string drive;
    std::vector<std::string> parts;
    bool leavesRoot = false;  // a ".." component
};

DrivePath splitDrivePath(std::string_view windowsPath) {
    std::string_view rest = windowsPath;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    DrivePath p;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        p.drive = std::string(1, rest[0]);
        rest.remove_prefix(2);
    }
    p.parts = components(rest);
    for (const std::string& part : p.parts)
        if (part == "..") p.leavesRoot = true;
    return p;
}

fs::path lowerCased(const fs::path& root, const DrivePath& p) {
    fs::path path = root;
    if (!p.drive.empty()) path /= lowerAscii(p.drive);
    for (const std::string& part : p.parts)
        if (part != ".") path /= lowerAscii(part);
    return path;
}

}  // namespace

fs::path lowerCaseHostPath(std::string_view windowsPath) {
    const DrivePath p = splitDrivePath(windowsPath);
    if (p.leavesRoot) return {};
    return lowerCased(rootFolder(), p);
}

fs::path hostPath(std::string_view windowsPath) {
    const DrivePath p = splitDrivePath(windowsPath);
    if (p.leavesRoot) return {};
    const fs::path root = rootFolder();
    const std::string& drive = p.drive;
    const std::vector<std::string>& parts = p.parts;
    // Files the system made itself carry lower-case names: one look finds them whole.
    const fs::path lowered = lowerCased(root, p);
    std::error_code ec;
    if (fs::exists(lowered, ec)) return lowered;
    // A missing file in a folder of lower-case name (a file not made yet): every component
    // above it resolves to itself, and only the last one is looked for in the folder.
    if (!parts.empty() && parts.back() != "." && fs::is_directory(lowered.parent_path(), ec))
        return listedMatch(lowered.parent_path(), lowerAscii(parts.back()));
    fs::path result = drive.empty() ? root : findIgnoringCase(root, drive);
    for (const std::string& part : parts) {
        if (part == ".") continue;
        result = findIgnoringCase(result, part);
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
