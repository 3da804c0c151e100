// The loaded dye between the fields and the dye files: loading the header, saving the dye
// (levels in ascending concentration, then the header with its level summary), reversing
// the levels, emptying the window and refilling the working copy.
#include <algorithm>
#include <array>

#include "dyedata/dye_editor.h"
#include "dyedata/dye_data_reasons.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/state/working_state.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

using engine::DyeLevelRecord;
using engine::dyeDatabase;
using engine::shared;

namespace {

// Field widths of the header texts.
constexpr std::size_t CategoryWidth = 30, SecondTextWidth = 30, DescriptionWidth = 80;

}  // namespace

bool zqma1::putget1(int mode, int32_t r) {
    if (mode == PutGetLoad) return loadHeader(r);
    if (mode == PutGetSave) saveDye();
    return true;
}

bool zqma1::loadHeader(int32_t r) {
    auto& h = dyeDatabase().DyeHeaderBuffer;
    h = Records.header(shared().CurrentMaterial, r);
    Label4[23].setCaption(shown(h.threeQuarterRecord, "#"));
    LoadedDate = h.date;
    LoadedName = h.name;
    if (h.name.empty()) return false;
    if (!KeepBoxesRefresh) {
        Stored.show(Text1[24], QString::fromStdString(h.name));
        Stored.show(Text1[25], shown(h.unitPrice, "###0.0###"), h.unitPrice);
        Stored.show(Text1[26], QString::fromStdString(h.description1));
        Stored.show(Text1[27], QString::fromStdString(h.description2));
        Stored.show(Text1[28], QString::fromStdString(h.description3));
    }
    Label4[9].setCaption(shown(h.huePoint, "##"));
    return true;
}

bool zqma1::storeDye(int32_t r, const std::vector<DyeLevelRecord>& levels, const std::string& name, bool fieldsFromBoxes) {
    const int16_t material = shared().CurrentMaterial;
    if (r < 1 || r > engine::DyesPerMaterial) return false;
    // The levels after the stored ones become empty.
    std::array<DyeLevelRecord, Levels> written{};
    for (std::size_t i = 0; i < levels.size() && i < written.size(); ++i) written[i] = levels[i];
    // Fields not edited here keep the values of the stored record.
    engine::DyeHeaderRecord h = Records.header(material, r);
    // A field whose box shows what the record holds keeps its stored value as it is.
    if (!Stored.unchanged(Text1[24])) h.name = name;
    if (fieldsFromBoxes) {
        h.unitPrice = single(boxValue(25));
        if (!Stored.unchanged(Text1[26])) h.description1 = fieldText(textOf(Text1[26]), CategoryWidth);
        if (!Stored.unchanged(Text1[27])) h.description2 = fieldText(textOf(Text1[27]), SecondTextWidth);
        if (!Stored.unchanged(Text1[28])) h.description3 = fieldText(textOf(Text1[28]), DescriptionWidth);
    }
    // The summary the closing run would write, so that the list is right at once.
    h.huePoint = 0;
    h.threeQuarterRecord = 0;
    engine::summariseLevels(h, written, r);
    // The header, its 24 levels and the working copy filled again from them land together or
    // not at all: after a failure the files are all as before, and the screen (which nothing
    // here has touched) still holds what was typed.
    Records.putHeader(material, r, h);
    for (int k = 1; k <= Levels; ++k) Records.putLevel(material, r * Levels + k, written[static_cast<std::size_t>(k - 1)]);
    Records.fillWorking(material, r);
    const bool stored = Records.commit();
    Records.forgetOpenFiles();
    return stored;
}

void zqma1::saveDye() {
    SavedFlag = 1;
    if (SelectedDye < 1) {
        // No dye selected: nothing is written, not even the working records.
        ui::refuseWhile(Command1[1], {NoDyeSelectedText, {}}, [this] { return SelectedDye < 1; });
        return;
    }
    // The files hold what SAVE would write: nothing to write.
    if (!holdsUnfiledWork()) {
        Command1[1].setEnabled(false);
        return;
    }
    // A price below 0 cannot be (a text put into the box without leaving it): nothing is written.
    if (boxValue(25) < 0 && !Stored.unchanged(Text1[25])) {
        ui::refuseWhile(Text1[25], {NegativePriceText, {}}, [this] { return boxValue(25) < 0 && !Stored.unchanged(Text1[25]); });
        ui::refuseWhile(Command1[1], {NegativePriceText, {}}, [this] { return boxValue(25) < 0 && !Stored.unchanged(Text1[25]); });
        return;
    }
    const double first = boxValue(0);
    const std::string name = fieldText(textOf(Text1[24]), engine::NameWidth);
    if (!(first > 0)) {
        // Shown while the first level has no concentration above 0.
        for (int label : {0, 3})
            ui::refuseWhile(Label4[label], {FirstLevelEmptyText, {}}, [this] { return SelectedDye >= 1 && !(boxValue(0) > 0); });
        return;
    }
    if (name.empty()) return;
    // A concentration typed in a row whose level is not measured has no curve to be stored
    // with: the save is refused (shown on those boxes and on SAVE) until each is measured or
    // emptied, rather than the typed level dropped without a word.
    if (!unmeasuredRows().empty()) {
        for (int k : unmeasuredRows())
            ui::refuseWhile(Text1[k - 1], {LevelNotMeasuredText, {}}, [this, k] {
                const std::vector<int> rows = unmeasuredRows();
                return std::find(rows.begin(), rows.end(), k) != rows.end();
            });
        ui::refuseWhile(Command1[1], {LevelNotMeasuredText, {}}, [this] { return SelectedDye >= 1 && !unmeasuredRows().empty(); });
        return;
    }
    if (!storeDye(SelectedDye, levelsToSave(), name, true)) {
        // Nothing of the dye is on disk: the boxes keep what was typed, still unfiled.
        ui::refuseWhile(Command1[1], {ui::RecordNotWrittenText, {}}, [this] { return SelectedDye >= 1 && holdsUnfiledWork(); });
        return;
    }
    paint(Command1[1], 7);
    Command1[1].setEnabled(false);
    PRINT111();
    paint(Label4[0], 7);
    paint(Label4[3], 7);
    selectDye(ListRow, false);
}

void zqma1::reverseLevels() {
    const std::string name = fieldText(textOf(Text1[24]), engine::NameWidth);
    if (name.empty()) return;
    if (SelectedDye < 1) {
        ui::refuseWhile(Command1[3], {NoDyeSelectedText, {}}, [this] { return SelectedDye < 1; });
        return;
    }
    // From the highest row with a positive box down to row 1, every row.
    std::vector<DyeLevelRecord> levels;
    for (int k = Levels; k >= 1; --k) {
        const double c = boxValue(k - 1);
        if (!(c > 0) && levels.empty()) continue;
        DyeLevelRecord level = Records.level(shared().CurrentMaterial, k);
        level.concentration = single(c);
        levels.push_back(level);
    }
    SavedFlag = 1;
    if (!storeDye(SelectedDye, levels, name, false)) {
        ui::refuse(Command1[3], {ui::RecordNotWrittenText, {}});
        return;
    }
    Command1[1].setEnabled(false);
    Command1[3].setEnabled(false);
    PRINT111();
    selectDye(ListRow, false);
}

void zqma1::clscls() {
    // A measurement under way belongs to the dye shown until now.
    cancelMeasurement();
    for (int i = 0; i < ListRows; ++i) paint(Label8[i], 0);
    SelectedDye = 0;
    LoadedName.clear();
    for (int k = 1; k <= Levels; ++k) Figure[k] = 0;
    gridForCurve(LevelCurve);
    Records.clearWorking(shared().CurrentMaterial);
    for (int i = 0; i <= 30; ++i) {
        Label6[i].setCaption({});
        paint(Label6[i], 0);
    }
    Stored.forget();
    for (int k = 0; k < Levels; ++k) {
        // The boxes take their own colours again: a mark of the last measurement is not kept.
        Stored.show(Text1[k], QString());
        paint(Text1[k], 15);
        Text1[k].setForeColour(ui::qb(0));
        for (ui::LabelArray* column : {&Label2, &Label3, &Label12, &Label13, &Label14}) (*column)[k].setCaption({});
        paint(Label3[k], 0);
    }
    for (int i = 24; i <= 28; ++i) Stored.show(Text1[i], QString());
}

void zqma1::to6to7(int32_t r) {
    // The working copy takes the dye's 24 levels with the click's other records (blank for no
    // dye, or one without a name: an earlier dye's curves are not inherited by a new dye
    // entered there).
    Records.fillWorking(shared().CurrentMaterial, r);
}

}  // namespace tinctor::dyedata
