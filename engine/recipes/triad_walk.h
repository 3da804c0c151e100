#pragma once
// The walk both recipe corrections (by colour difference, and the additions to a running bath)
// make over the rows of a recipe: the rows in groups of three (every combination of three
// when there are more than three), each group walked by single steps of one row and paired
// steps of two, repeated while a step is kept; after a pass that kept nothing the step is
// divided by three, until it is below FinalStep or STOP is pressed. The two differ only in
// which steps down are allowed and in what a trial evaluates, which a walker supplies:
//   float amount(int r) const           the row's current amount
//   void set(int r, float value)        moves the row
//   bool stepDown(int r, float before, float step)
//                                       makes the single step down, or false to stop walking down
//   bool stepPair(const int rows[2], const float before[2], const int direction[2], float step)
//                                       makes the paired step, or false to stop walking that way
//   bool trial(const int* rows, const float* before, int n)
//                                       kept when the objective falls, else the rows put back
//   bool pump()                         lets events through between passes; true on STOP
#include <cstdint>
#include <limits>
#include <string>

#include "engine/state/search_control.h"
#include "engine/state/working_state.h"

namespace tinctor::engine::triad_walk {

inline constexpr float FirstStep = 0.1f;
inline constexpr float FinalStep = 0.0000001f;
// A trial's objective when its colour difference cannot be figured: never kept.
inline constexpr float NoImprovement = std::numeric_limits<float>::max();

// The group numbers (slots) of group g (1-based) of TriadCodes, two digits each; 0 for none.
int slotOf(const std::string& codes, int group, int j);

// TriadCodes for n rows: the one group "010203", or every combination of three of n. Returns
// the number of groups.
int16_t prepareGroups(WorkingState& s, int16_t n);

// The standard's K/S and its normalised curve; the dyed sample's, the compared and the
// mixture K/S cleared.
void prepareStandardKs(WorkingState& s);

// Single steps of row r: up while kept, then down while allowed and kept.
template <class Walker>
bool singleMoves(Walker& w, int r, float step) {
    bool any = false;
    for (int k = 0; k < MaxRepeatsPerWalk; ++k) {
        const float before = w.amount(r);
        w.set(r, before + step);
        if (!w.trial(&r, &before, 1)) break;
        any = true;
    }
    for (int k = 0; k < MaxRepeatsPerWalk; ++k) {
        const float before = w.amount(r);
        if (!w.stepDown(r, before, step)) break;
        if (!w.trial(&r, &before, 1)) break;
        any = true;
    }
    return any;
}

// Paired steps of rows a and b in the four directions, each while allowed and kept.
template <class Walker>
bool pairMoves(Walker& w, int a, int b, float step) {
    static constexpr int directions[4][2] = {{1, -1}, {-1, 1}, {-1, -1}, {1, 1}};
    bool any = false;
    const int rows[2] = {a, b};
    for (const auto& d : directions)
        for (int k = 0; k < MaxRepeatsPerWalk; ++k) {
            const float before[2] = {w.amount(a), w.amount(b)};
            if (!w.stepPair(rows, before, d, step)) break;
            if (!w.trial(rows, before, 2)) break;
            any = true;
        }
    return any;
}

// The passes over the groups of TriadCodes; rowOfSlot maps slots 1..n to rows. A row whose
// flag is "1" is left alone (read once a pass: window events may change the flags).
template <class Walker>
void walk(WorkingState& s, Walker& w, int16_t groups, const int* rowOfSlot, int n) {
    float step = FirstStep;
    bool stopped = false;
    while (step > FinalStep && !stopped) {
        bool passChanged = false;
        bool leftAlone[10] = {};
        for (int r = 1; r <= 9; ++r) leftAlone[r] = s.RowFlags.bytes()[static_cast<std::size_t>(r - 1)] == '1';
        for (int g = 1; g <= groups; ++g) {
            int rows[3], count = 0;
            for (int j = 0; j < 3; ++j) {
                const int slot = slotOf(s.TriadCodes, g, j);
                if (slot < 1 || slot > n) continue;
                const int r = rowOfSlot[slot];
                if (!leftAlone[r]) rows[count++] = r;
            }
            for (int again = 0; again < MaxRepeatsPerWalk; ++again) {
                bool groupChanged = false;
                for (int j = 0; j < count; ++j) groupChanged |= singleMoves(w, rows[j], step);
                for (int a = 0; a < count; ++a)
                    for (int b = a + 1; b < count; ++b) groupChanged |= pairMoves(w, rows[a], rows[b], step);
                passChanged |= groupChanged;
                if (!groupChanged) break;
            }
        }
        if (!passChanged) step /= 3.0f;
        stopped = w.pump();
    }
}

}  // namespace tinctor::engine::triad_walk
