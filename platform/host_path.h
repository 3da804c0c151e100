#pragma once
// The data lies under Windows drive paths ("D:\ZQ18VRL\vrl\vrla001.dat"). On this host a
// drive letter X is the folder <root>/x/, every component is lower-cased, and a component
// that already exists under another letter case keeps its existing name.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tinctor::platform {

// <root>: $TINCTOR_ROOT, else $XDG_DATA_HOME/tinctor, else ~/.local/share/tinctor.
std::filesystem::path rootFolder();
// The same as text (what rootFolder().native() gives), without building a path.
std::string rootFolderText();
// Whether the root folder is `text` (as rootFolderText() == text), without building either.
bool rootFolderIs(std::string_view text);

// Maps a drive path to the host. A path without a drive letter is taken relative to the
// root. A path with a ".." component would leave the data root: the result is empty, and
// every file routine refuses an empty path.
std::filesystem::path hostPath(std::string_view windowsPath);

// The host path with every component lower-cased, without looking at the disk: what hostPath
// answers whenever something exists there. Empty as hostPath is for a ".." component.
std::filesystem::path lowerCaseHostPath(std::string_view windowsPath);
// The same as text (what lowerCaseHostPath(windowsPath).native() gives), without building a
// path: for a look at a kept file that compares and stats the text alone.
std::string lowerCaseHostText(std::string_view windowsPath);

// Finds `name` inside `folder` ignoring letter case; returns folder/name lower-cased when
// nothing matches.
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// The names of one folder, for a run of file routines over a few files of it (one save):
// find() gives what findIgnoringCase would, but the folder is listed at most once in the
// object's life, and not at all while every name asked for exists in lower case. The listing
// is not refreshed: keep the object only for the run, so that a file made or renamed from
// outside between two runs is seen by the next one.
class FolderNames {
public:
    explicit FolderNames(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }
    // Whether the folder was listed (a name was missing under its lower-case form).
    bool listed() const { return listed_; }
    // `present` (when given) := whether the name was there, under any case, at the look.
    std::filesystem::path find(std::string_view name, bool* present = nullptr);

private:
    std::filesystem::path folder_;
    bool listed_ = false;
    std::vector<std::string> entries_;
};

// Creates the folder of a drive path and every folder above it; existing ones are left alone.
bool makeFolders(std::string_view windowsPath);

}  // namespace tinctor::platform
