#pragma once
// Starting other programs and keeping to one running copy of this one.
#include <filesystem>
#include <string>

namespace tinctor::platform {

// Starts `program` detached (its own session, not waited for, no arguments). Returns false
// when it is missing, not executable, or cannot be started.
bool startDetached(const std::filesystem::path& program);

// The same, giving the started process's id in `pid` (0 when nothing was started), so that a
// caller waiting for the program's answer can tell when it has ended.
bool startDetached(const std::filesystem::path& program, int& pid);

// The same with one argument on the command line (empty: none).
bool startDetached(const std::filesystem::path& program, const std::string& argument, int& pid);

// Whether the process `pid` still runs: false once it has ended, also while it is an
// unreaped zombie (a detached program is reaped by whichever process adopted it).
bool isRunning(int pid);

// Claims the single running copy of the program named `name` under the data root. Returns
// false when another copy holds it; the claim lasts as long as this process.
bool claimSingleInstance(const std::string& name);

}  // namespace tinctor::platform
