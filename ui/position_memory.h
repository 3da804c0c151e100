#pragma once
// Window position memory: one 20-character settings record per window, characters 1-5 Left
// and 6-10 Top, each "00000" in twips.
//  - KeepUnlessChanged (the main window, the dye database editor): saves only when the
//    position changed since it was last restored or saved and Left is not negative.
//  - AlwaysSave (every other window): saves on every call.
// A position outside 0..99 999 twips is never written (it would shift the 5-character
// fields). Restoring reads the record (blank: 0, 0; negatives become 0) and keeps the window
// on the screen: Left and Top at most the screen size minus 1000 twips.
#include <cstdint>

namespace tinctor::engine {
class RecordBatch;
}

namespace tinctor::ui {

class Form;

enum class PositionRule { KeepUnlessChanged, AlwaysSave };

struct WindowPosition {
    int16_t file = 60;    // settings file
    int32_t record = 1;   // record of the window
    PositionRule rule = PositionRule::AlwaysSave;
    int32_t lastLeft = 0;  // last restored or saved, twips
    int32_t lastTop = 0;
};

inline constexpr int PositionSave = 2;

// Mode 2 saves the window's position; any other mode restores it. Returns false when a file
// step failed.
bool kk28ss(Form& form, int mode, WindowPosition& memory);

// Mode 2 put into `batch` rather than written: the position lands in the one change of the click
// that closes the window, beside its other records. The memory takes it as saved.
void putPosition(Form& form, WindowPosition& memory, engine::RecordBatch& batch);

}  // namespace tinctor::ui
