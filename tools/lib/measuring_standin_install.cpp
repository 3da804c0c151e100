// Putting the stand-in where the system starts the measuring program.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

#include "colour/measurement_exchange.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::tools {
namespace {

// A file that cannot be opened reads as empty and so has no marker, which makes the installer
// leave it in place as another program.
bool holdsStandinMarker(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return content.find(standinMarker()) != std::string::npos;
}

}  // namespace

// This text is both printed by --version and searched for in an installed file. After a change to
// it, copies installed earlier count as another program and are kept instead of replaced.
const char* standinMarker() { return "tinctor stand-in measuring program, answers from its queue folder"; }

StandinInstall installMeasuringStandin(const std::filesystem::path& built) {
    namespace fs = std::filesystem;
    const fs::path target = colour::measuringProgramPath();
    std::error_code ec;
    if (target.empty() || !fs::is_regular_file(built, ec)) return StandinInstall::Failed;
    const bool present = fs::exists(target, ec);
    if (present && !holdsStandinMarker(target)) return StandinInstall::KeptOtherProgram;
    fs::create_directories(target.parent_path(), ec);
    // Copied beside the target and moved into place: a program being started never sees a
    // half-copied file.
    const fs::path partial = target.parent_path() / (target.filename().string() + ".part");
    // Overwriting is allowed because a run that was cut short can leave its .part file behind. A
    // folder that could not be created shows up here too, as the copy then fails.
    fs::copy_file(built, partial, fs::copy_options::overwrite_existing, ec);
    if (ec) return StandinInstall::Failed;
    // Set before the rename, so that the program is executable from the moment it has its final
    // name.
    fs::permissions(partial, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec, ec);
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        return StandinInstall::Failed;
    }
    return present ? StandinInstall::Replaced : StandinInstall::Installed;
}

bool installMeasuringProgram(const std::filesystem::path&) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    const auto built = self.parent_path() / "measuring_standin";
    const std::string target = colour::measuringProgramPath().string();
    const StandinInstall result = installMeasuringStandin(built);
    if (result == StandinInstall::Failed) return false;
    // Another program in that place counts as success for the caller, and no queue folder is made
    // for it.
    if (result == StandinInstall::KeptOtherProgram) {
        std::cout << "kept the measuring program " << target << "\n";
        return true;
    }
    // The queue folder beside it, where reflectance text files wait to be "measured".
    const auto queue = colour::measuringProgramPath().parent_path() / DefaultQueueFolder;
    std::filesystem::create_directories(queue, ec);
    if (result == StandinInstall::Installed)
        std::cout << "installed the stand-in measuring program " << target << " (queue " << queue.string() << ")\n";
    return true;
}

}  // namespace tinctor::tools
