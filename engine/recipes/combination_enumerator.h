#pragma once
// Every choice of k out of n numbered slots, for k from kmin to kmax, in a fixed order: by
// size, then lexicographically (the first slot varies slowest). A choice is the text of its
// slots as two digits each in ascending order ("010203"). The choices go
//   - to c:\ZQ1199.DAT, one 20-character record each through `SettingsBuffer` (at most 32 000),
//   - or, when `TriadCodes` holds "???" on entry, appended to `TriadCodes` (at most 100),
//   - or nowhere when count holds -9999 on entry: only counted (at most 32 000).
// kmax is clamped to 1..9 and to n, kmin to at least 2, both written back; count := the number
// generated. `TriadCodes` is emptied on every call; unless counting only, c:\ZQ1199.DAT is made
// anew (empty in triad mode). Slot numbers have two digits, so n >= 100 is refused: nothing is
// generated and false returned; false also when the file could not be written.
#include <cstdint>
#include <filesystem>

namespace tinctor::engine {

inline constexpr int16_t CountOnly = -9999;
inline constexpr int16_t CombinationFileLimit = 32000;
inline constexpr int16_t TriadLimit = 100;

bool EnumerateCombinations(int16_t& n, int16_t& kmin, int16_t& kmax, int16_t& count);
// The same, the combinations written to the list file `list` instead of c:\ZQ1199.DAT.
bool EnumerateCombinations(int16_t& n, int16_t& kmin, int16_t& kmax, int16_t& count,
                           const std::filesystem::path& list);

// c:\ZQ1199.DAT: the list the automatic combination search generates and runs over.
std::filesystem::path combinationListPath();
// c:\ZQ1199K.DAT: the combination counter's own list, so that a count never replaces the list
// of a run whose results are still shown.
std::filesystem::path counterListPath();

}  // namespace tinctor::engine
