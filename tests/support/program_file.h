#pragma once
// Puts a built program where the windows start it.
#include <filesystem>

namespace tinctor::testing {

// Copies the program beside its place and renames it over the old copy, so that a copy still
// running (a stand-in an earlier case killed, not yet gone) keeps its own file: writing into a
// running program's file fails with "Text file busy".
inline void installProgramFile(const std::filesystem::path& built, const std::filesystem::path& place) {
    namespace fs = std::filesystem;
    fs::create_directories(place.parent_path());
    fs::path fresh = place;
    fresh += ".new";
    fs::copy_file(built, fresh, fs::copy_options::overwrite_existing);
    fs::rename(fresh, place);
}

}  // namespace tinctor::testing
