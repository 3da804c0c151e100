#pragma once
// The combination counter's reading of the combination list c:\ZQ1199.DAT: records of 20
// characters, N = file length / 20 to the nearest integer (halves to even). A page of the
// list is read with the file opened once, read only; a missing list is not created.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tinctor::engine {

struct CombinationListPage {
    int32_t records = 0;                           // N
    std::vector<std::optional<std::string>> texts;  // record first + i; none past N
};

// Records first .. first + count - 1 (trimmed text), each past N (or below 1) without text.
CombinationListPage readCombinationListPage(int32_t first, int32_t count);
// The same from the list file `path` (the combination counter reads its own list).
CombinationListPage readCombinationListPage(const std::filesystem::path& path, int32_t first, int32_t count);

}  // namespace tinctor::engine
