#pragma once
// The material a dye window shows is the window's own: a click on one of its materials chooses
// what that window lists, and nothing of it stays in force for the other windows. The shared
// routines the window calls read the program-wide current material, so each of the window's
// steps (a click, a key, a box left, a timer tick, its load and first activation) puts the
// window's material in force for its duration and, at the end of the outermost step, puts back
// the material that was in force before it.
#include <cstdint>
#include <utility>

#include "engine/state/working_state.h"

namespace tinctor::dyedata {

class OwnMaterial {
public:
    // The material the window shows; 0 until it has chosen one (its first activation takes the
    // material in force then).
    int16_t material = 0;

    template <class F>
    void step(F&& f) {
        auto& current = engine::shared().CurrentMaterial;
        const bool outermost = depth_++ == 0;
        if (outermost) before_ = current;
        if (material > 0) current = material;
        const Leave leave{*this, outermost};
        std::forward<F>(f)();
    }

    // Inside a step: runs `f` under the material the other windows had in force (a call into
    // the main window), then the window's own again.
    template <class F>
    void outside(F&& f) {
        auto& current = engine::shared().CurrentMaterial;
        if (depth_ > 0) current = before_;
        std::forward<F>(f)();
        if (depth_ > 0 && material > 0) current = material;
    }

    // Chooses the window's material and puts it in force for the rest of the step.
    void choose(int16_t m) {
        material = m;
        engine::shared().CurrentMaterial = m;
    }

    // Inside a step: the window hands dyes over with its material (a confirm), so the material
    // stays in force after the step for the window that takes them.
    void handOver() {
        if (material < 1) return;
        before_ = material;
        engine::shared().CurrentMaterial = material;
    }

private:
    struct Leave {
        OwnMaterial& own;
        bool outermost;
        ~Leave() {
            --own.depth_;
            auto& current = engine::shared().CurrentMaterial;
            if (outermost)
                current = own.before_;
            else if (own.material > 0)
                current = own.material;
        }
    };
    int depth_ = 0;
    int16_t before_ = 0;
};

}  // namespace tinctor::dyedata
