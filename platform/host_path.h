#pragma once
// The data lies under Windows drive paths ("D:\ZQ18VRL\vrl\vrla001.dat"). On this host a
// drive letter X is the folder <root>/x/, every component is lower-cased, and a component
// that already exists under another letter case keeps its existing name.
#include <filesystem>
#include <string_view>

namespace tinctor::platform {

// <root>: $TINCTOR_ROOT, else $XDG_DATA_HOME/tinctor, else ~/.local/share/tinctor.
std::filesystem::path rootFolder();

// Maps a drive path to the host. A path without a drive letter is taken relative to the
// root. A path with a ".." component would leave the data root: the result is empty, and
// every file routine refuses an empty path.
std::filesystem::path hostPath(std::string_view windowsPath);

// Finds `name` inside `folder` ignoring letter case; returns folder/name lower-cased when
// nothing matches.
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, std::string_view name);

// Creates the folder of a drive path and every folder above it; existing ones are left alone.
bool makeFolders(std::string_view windowsPath);

}  // namespace tinctor::platform
