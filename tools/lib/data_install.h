#pragma once
// Installing shipped data files into the data root: a file is written only when it is
// missing, or empty, or holds nothing but blanks and zero bytes (the blank records a routine
// writes when it first opens a file: no user's data can look like that);
// any other file is the user's and is never overwritten.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tinctor::tools {

enum class InstallResult { Installed, Kept, Failed };

// True when `file` is missing, empty or all blanks and zero bytes.
bool needsInstall(const std::filesystem::path& file);

// Writes `image` as `file` when needsInstall(file): into a temporary file beside it, then
// moved into place, so that an interrupted install leaves no half file. Creates the folders.
InstallResult installFile(const std::filesystem::path& file, const std::vector<uint8_t>& image);
// Prints what became of an installed file ("installed", "kept", or "cannot write" on standard
// error); false when it could not be written.
bool report(const std::filesystem::path& file, InstallResult result);

// The install steps of this folder's builders; each reports to stdout / stderr and returns
// false when it failed.
bool installWeightingTable(const std::filesystem::path& dataDir);
// The caption files; a language-3 file that an earlier install wrote in code page 950 (its
// title record holds the Traditional title in code page 950) is replaced by today's file.
bool installCaptions(const std::filesystem::path& dataDir);

}  // namespace tinctor::tools
