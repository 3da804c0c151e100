#pragma once
// What the recipe sheet reads of the MI list: a copy of the list's control texts, taken at the
// start of each drawing through the open-window look-up (the list belongs to another folder
// and is reached only by its registered name "MIVRL").
#include <array>
#include <string>

namespace tinctor::library {

struct MiListRow {
    std::array<std::string, 31> reflectance;  // MIVRL.Label9
    std::array<std::string, 9> dyes, amounts;  // MIVRL.Label1, MIVRL.Label2
    std::string cost, metamerism;              // MIVRL.Label13, MIVRL.Label12
    std::array<std::string, 6> differences;    // MIVRL.Label5, D65 A TL84 CWF U3000 C
};

struct MiListSnapshot {
    std::string productName, material, secondText;  // MIVRL.Text1(1..3)
    std::array<std::string, 9> slotColourNumbers;    // [1..8]: MIVRL.Text1(4..11)
    std::array<MiListRow, 9> rows;                   // [1..8]
};

// The MI list's texts when the list is open; false (and an empty snapshot) when it is not.
bool takeMiListSnapshot(MiListSnapshot& snapshot);

// The MI-list row of print slot s (1..8) in the request, 0 for an empty slot (any character
// other than 1..8).
int requestedRow(int slot);

}  // namespace tinctor::library
