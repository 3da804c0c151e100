/*
 * Saves and restores a window's position as a fixed-width settings record. Both ways of saving, at
 * once through kk28ss or within a batch through putPosition, build the record in positionRecord.
 * The position last stored or read is kept in the WindowPosition, where the next save may compare
 * against it.
 */
#include "ui/position_memory.h"

#include <algorithm>

#include "engine/records/record_batch.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/fixed_text.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/form.h"

namespace tinctor::ui {

namespace {
constexpr int32_t MaxStoredTwips = 99999;
constexpr int32_t ScreenMargin = 1000;

bool fits(int32_t v) { return v >= 0 && v <= MaxStoredTwips; }

// The record mode 2 writes ("LLLLLTTTTT"), with the position; false when none is written (kept
// unchanged under its rule, or outside what five digits hold).
bool positionRecord(Form& form, const WindowPosition& memory, platform::FixedText<20>& record, int32_t& left, int32_t& top) {
    // Both outputs are set even when the result is false. For Left 1200 and Top 450 the record
    // starts "0120000450".
    left = platform::toInt32(form.Left());
    top = platform::toInt32(form.Top());
    if (memory.rule == PositionRule::KeepUnlessChanged && ((left == memory.lastLeft && top == memory.lastTop) || left < 0))
        return false;
    if (!fits(left) || !fits(top)) return false;
    record.clear();
    record.setChars(1, 10, platform::formatNumber(left, "00000") + platform::formatNumber(top, "00000"));
    return true;
}
}  // namespace

void putPosition(Form& form, WindowPosition& memory, engine::RecordBatch& batch) {
    platform::FixedText<20> record;
    int32_t left = 0, top = 0;
    if (!positionRecord(form, memory, record, left, top)) return;
    engine::putSettingsRecords(batch, memory.file, memory.record, {record});
    memory.lastLeft = left;
    memory.lastTop = top;
}

bool kk28ss(Form& form, int mode, WindowPosition& memory) {
    auto& buffer = engine::shared().SettingsBuffer;
    // SettingsFile is handed this copy, so memory.record keeps its value.
    int32_t record = memory.record;
    if (mode == PositionSave) {
        int32_t left = 0, top = 0;
        // Having nothing to write counts as success, not as a failed file step.
        if (!positionRecord(form, memory, buffer, left, top)) return true;
        if (!engine::SettingsFile(engine::WriteRecord, record, memory.file)) return false;
        memory.lastLeft = left;
        memory.lastTop = top;
        return true;
    }
    bool ok = engine::SettingsFile(engine::ReadRecord, record, memory.file);
    // After a failed read the blank buffer sends the window to 0, 0, while the result still
    // reports the failure.
    if (!ok) buffer.clear();
    int32_t left = std::max(0, platform::toInt32(buffer.number(1, 5)));
    int32_t top = std::max(0, platform::toInt32(buffer.number(6, 5)));
    // Remembered before the screen limit is applied, so these are the record's values, not the
    // limited ones.
    memory.lastLeft = left;
    memory.lastTop = top;
    // A width of 1000 twips or less sets no limit, which would be zero or negative. On a
    // 15000-twip screen, a stored 20000 becomes 14000.
    if (form.screenWidth() > ScreenMargin) left = std::min(left, form.screenWidth() - ScreenMargin);
    if (form.screenHeight() > ScreenMargin) top = std::min(top, form.screenHeight() - ScreenMargin);
    form.moveTo(left, top);
    return ok;
}

}  // namespace tinctor::ui
