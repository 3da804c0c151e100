#pragma once
// The data files as a colourist's are when a search runs: written long before. The program
// keeps an image of a file it reads often (the weighting table, the dye levels, the code sets,
// the library index) only once the file's last change is two seconds old, since a change within
// the same file-time tick could leave its time and size alike. Dating every file of the data
// root ten seconds back gives that state at once, instead of waiting.
#include <chrono>
#include <filesystem>

namespace tinctor::bench {

inline void settleDataFiles(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(10);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) fs::last_write_time(entry.path(), past);
}

}  // namespace tinctor::bench
