/*
 * Builds the one working state on first use, with start values.
 */
#include "engine/state/working_state.h"

namespace tinctor::engine {

WorkingState& shared() {
    static WorkingState state;
    return state;
}

}  // namespace tinctor::engine
