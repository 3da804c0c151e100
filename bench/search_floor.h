#pragma once
// The floor of a recipe search: the counted work of its trials and nothing else. A trial adds
// the rows the search added for it (the search counts them: a trial that keeps the partial
// mixture of its leading rows adds only the rows after them), then forms only the number the
// search compares: a K/S distance, or the trial's reflectance, its L*, a*, b* and one colour
// difference against a standard evaluated once.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colour/colorimetry.h"
#include "colour/colour_difference.h"
#include "engine/dyes/mixing_kernel.h"
#include "engine/state/search_control.h"

namespace tinctor::bench {

using engine::kernel::Points;

struct FloorRows {
    engine::kernel::MixRows rows;
    const float* base = nullptr;  // the dyed sample's K/S, or null
};

// Spreads `n.rowAdditions` over the evaluations in order and calls `shape` / `colour` for each
// shape / colour evaluation with the mixture its additions formed.
template <class Shape, class Colour>
void floorTrials(const engine::SearchCounts& n, FloorRows& f, Shape shape, Colour colour) {
    static float buffers[2][Points + 1];
    static const float zero[Points + 1] = {};
    const int64_t evaluations = n.shapeEvaluations + n.colourEvaluations;
    if (evaluations == 0 || f.rows.count == 0) return;
    int64_t added = 0;
    int which = 0, row = 0;
    const float* previous = f.base ? f.base : zero;
    for (int64_t k = 0; k < evaluations; ++k) {
        const int64_t until = (k + 1) * n.rowAdditions / evaluations;
        for (; added < until; ++added) {
            float* out = buffers[which];
            which ^= 1;
            engine::kernel::addRow(previous, f.rows.perUnit[row], f.rows.unit[row], out);
            previous = out;
            if (++row == f.rows.count) {
                row = 0;
                previous = f.base ? f.base : zero;
            }
        }
        f.rows.perUnit[0] += 1e-7f;
        const float* mixed = previous == zero || previous == f.base ? buffers[which ^ 1] : previous;
        if (k < n.shapeEvaluations)
            shape(mixed);
        else
            colour(mixed);
    }
}

// The looks a search makes at files whose reads it keeps (the dye files, the weighting
// table) before it trusts what it kept: one stat per file on a path known in advance, its
// identity compared with the one taken at the start.
class FileLooks {
public:
    explicit FileLooks(const std::vector<std::filesystem::path>& paths) {
        for (const auto& p : paths) {
            struct stat st {};
            ::stat(p.c_str(), &st);
            files_.push_back({p.string(), st});
        }
    }
    // True when every file is as it was.
    bool look() const {
        bool same = true;
        for (const File& f : files_) {
            struct stat st {};
            same = same && ::stat(f.path.c_str(), &st) == 0 && st.st_ino == f.kept.st_ino &&
                   st.st_dev == f.kept.st_dev && st.st_size == f.kept.st_size &&
                   st.st_mtim.tv_nsec == f.kept.st_mtim.tv_nsec && st.st_mtim.tv_sec == f.kept.st_mtim.tv_sec &&
                   st.st_ctim.tv_nsec == f.kept.st_ctim.tv_nsec && st.st_ctim.tv_sec == f.kept.st_ctim.tv_sec;
        }
        return same;
    }

private:
    struct File {
        std::string path;
        struct stat kept;
    };
    std::vector<File> files_;
};

}  // namespace tinctor::bench
