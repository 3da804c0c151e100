#pragma once
// The arithmetic that every recipe search repeats for each trial, on plain arrays so that a
// search costs little more than its evaluations: the mixture K/S of the recipe rows and the
// distances that compare it with a target. Arrays are addressed by point 1..31 (element 0
// unused), like the curves of the working state (Curve::data()).
#include <cmath>

namespace tinctor::engine::kernel {

inline constexpr int Points = 31;
inline constexpr int MaxRows = 9;

// The rows of a mixture: for each, the amount per unit of its level (amount / level
// concentration) and its unit K/S curve (points 1..31 at unit[1..31]).
struct MixRows {
    int count = 0;
    float perUnit[MaxRows] = {};
    const float* unit[MaxRows] = {};
};

// out(i) := base(i) + sum over the rows, in row order, of perUnit x unit(i); base may be null
// (no dyed sample). Returns the sum of out over points 1..31.
// `out` overlaps neither the base nor any row (the compiler may then keep the rows in registers).
inline float mixture(const float* base, const MixRows& rows, float* __restrict out) {
    float sum = 0.0f;
    for (int i = 1; i <= Points; ++i) {
        float m = base ? base[i] : 0.0f;
        for (int r = 0; r < rows.count; ++r) m += rows.perUnit[r] * rows.unit[r][i];
        out[i] = m;
        sum += m;
    }
    return sum;
}

// One row added to a partial mixture: out(i) := prev(i) + perUnit x unit(i), points 1..31.
// Adding the rows one after another this way forms, point for point, the very sums that
// mixture() forms (the same additions in the same order), so a search may keep the partial
// mixture of the leading rows that a trial leaves unchanged and add only the rows after them.
// `out` overlaps neither `prev` nor `unit`: the searches keep two buffers per row for that.
inline void addRow(const float* __restrict prev, float perUnit, const float* __restrict unit,
                   float* __restrict out) {
    for (int i = 1; i <= Points; ++i) out[i] = prev[i] + perUnit * unit[i];
}

// Sum over points 1..31 of |target(i) - w x curve(i)|.
inline float scaledDistance(const float* target, float w, const float* curve) {
    float d = 0.0f;
    for (int i = 1; i <= Points; ++i) d += std::fabs(target[i] - w * curve[i]);
    return d;
}

// Sum over points `from`..`to` of |a(i) - b(i)|.
inline float absDistance(const float* a, const float* b, int from, int to) {
    float d = 0.0f;
    for (int i = from; i <= to; ++i) d += std::fabs(a[i] - b[i]);
    return d;
}

// Shape distance of two normalised curves: |a(i) - b(i)| over points 1..30, only where
// a(i), a(i + 1), b(i) and b(i + 1) all exceed 2.5 (point 31 never counts).
inline float shapeDistance(const float* a, const float* b) {
    float d = 0.0f;
    for (int i = 1; i <= Points - 1; ++i)
        if (a[i] > 2.5f && a[i + 1] > 2.5f && b[i] > 2.5f && b[i + 1] > 2.5f) d += std::fabs(a[i] - b[i]);
    return d;
}

}  // namespace tinctor::engine::kernel
