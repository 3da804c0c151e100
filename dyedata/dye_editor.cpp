// zqma1 as a whole: its controls and handlers, load, first activation, the access code, the
// option labels, the buttons and the closing.
#include "dyedata/dye_editor.h"

#include "dyedata/dye_data_reasons.h"

#include <cmath>
#include <utility>
#include <vector>

#include "colour/display_colour.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/dye_store.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"
#include "ui/refusal.h"
#include "ui/recipe_grid_writer.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {

// The window's look: grey with black text, as its stored layout.
ui::FormLook editorLook() {
    ui::FormLook look;
    look.back = ui::rgb(160, 160, 160);
    return look;
}

// A material or substrate number taken only inside 1..26; any other value becomes 1.
int16_t withinMaterials(double value) {
    return value >= 1 && value <= Materials ? static_cast<int16_t>(value) : int16_t{1};
}

// Shows another window by name; until it exists the control shows the refusal colour.
void showOther(QWidget& source, const char* name) {
    if (!ui::showForm(name)) ui::refuseWhile(source, {ui::WindowNotOpenedText, {}}, [n = std::string(name)] { return !ui::openForm(n); });
}

}  // namespace

zqma1::zqma1() : ui::Form("zqma1", editorLook()) {
    // The title is set with the captions, in the user's language.
    setClientSize(EditorWidth, EditorHeight);
    build(dyeEditorLayout());
    Picture1 = new ui::PictureBox(this);
    Picture1->setGeometryTwips(11040, 2880, 9375, 8055);
    Picture1->setBackColor(QColor(100, 100, 100));
    Text1.wrapAfter = 28;  // Enter from the code and search boxes goes to box 0

    // Every step runs under the window's own material (own_material.h).
    auto own = [this](void (zqma1::*handler)(int)) {
        return [this, handler](int i) { step([&] { (this->*handler)(i); }); };
    };
    Command1.Click = own(&zqma1::Command1_Click);
    Label1.Click = own(&zqma1::Label1_Click);
    Label4.Click = own(&zqma1::Label4_Click);
    Label7.Click = own(&zqma1::Label7_Click);
    for (ui::LabelArray* rowColumn : {&Label8, &Label9, &Label10})
        rowColumn->Click = [this, rowColumn](int i) { step([&] { ListRow_Click((*rowColumn)[i], i); }); };
    Label13.Click = own(&zqma1::Label13_Click);
    Label15.Click = own(&zqma1::Label15_Click);
    Label16.Click = own(&zqma1::Label16_Click);
    Label17.Click = own(&zqma1::Label17_Click);
    // While the level summary lets events through, "end" and "確認" (and a close from the
    // window frame) wait until it has ended; every other click is refused.
    busyState().addClosingControl("Command1", 0);
    busyState().addClosingControl("Command1", 5);
    Text1.KeyPress = [this](int i, int& key) { step([&] { Text1_KeyPress(i, key); }); };
    Text1.LostFocus = own(&zqma1::Text1_LostFocus);
    // The code unlocks "save" as soon as it stands in its box: the next click, on "save"
    // itself, must find it enabled (a disabled button takes no click, so the box is never left).
    connect(&Text1[29], &QLineEdit::textChanged, this, [this] { applyCode(); });
    Timer2.Tick = [this] { step([this] { Timer2_Timer(); }); };
}

void zqma1::Form_Load() {
    auto& s = shared();
    closingDone_ = false;
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    if (s.SearchReturnFlag > 0) {
        ui::kk28ss(*this, 1, Position);
        setBackColour(ui::qb(1));
    } else {
        setBackColour(look().back.toQColor());
    }
    for (int i = 0; i <= 30; ++i) Label5[i].setCaption(QString::fromStdString(platform::formatNumber(400 + 10 * i, "000")));
    SavedFlag = DeleteArmed = DefaultMaterialArmed = Deleting = FirstActivationDone = 0;
    disarmDeleteFile();
    // Each opening starts on the material in force then (the main window's); the first
    // activation takes it as the window's own.
    Own.material = 0;
    SubstrateMode = 0;
    paint(Label4[20], 7);
    paint(Label4[2], 7);
    paint(Label4[22], 7);
    gridForCurve(s.StandardReflectance);
    pvbvb();
}

void zqma1::pvbvb() { ui::loadCaptions(*this, dyeEditorCaptions()); }

void zqma1::Form_Activate() {
    if (FirstActivationDone) return;
    step([this] {
        auto& s = shared();
        KsDisplayMode = 1;
        paint(Label4[16], 11);
        paint(Label4[17], 7);
        Label17_Click(withinMaterials(Own.material > 0 ? Own.material : s.CurrentMaterial) - 1);
        int32_t record = 1;
        if (!engine::SettingsFile(engine::ReadRecord, record, 59)) s.SettingsBuffer.clear();
        Label16_Click(withinMaterials(s.SettingsBuffer.number(1, 2)) - 1);
        FirstActivationDone = 1;
    });
}

void zqma1::applyCode() {
    if (!codeTyped(true)) return;
    Command1[1].setEnabled(true);
    Command1[4].setEnabled(true);
}

bool zqma1::codeTyped(bool trimmedCompare) const {
    const std::string typed = textOf(Text1[29]);
    return (trimmedCompare ? platform::trimmed(typed) : typed) == AccessCode;
}

namespace {
bool concentrationKey(int key) { return (key >= '0' && key <= '9') || key == '.'; }
// The plain look of an entry box, back after a refusal.
void plainBox(QWidget& box) {
    ui::setBackColour(&box, ui::qb(15));
    ui::setForeColour(&box, ui::qb(0));
}
}  // namespace

void zqma1::Text1_KeyPress(int index, int& keyAscii) {
    if (index >= Levels || keyAscii == ui::KeyEnter) return;
    QWidget& box = Text1[index];
    // A level concentration is a number: any other character is refused as it is typed.
    if (!concentrationKey(keyAscii)) {
        keyAscii = 0;
        // The refusal stays until the box's text changes (the next good key).
        ui::refuseWhile(box, {ConcentrationKeyText, {}}, [b = &Text1[index], text = Text1[index].text()] { return b->text() == text; });
        return;
    }
    if (ui::backColour(&box) == ui::qb(ui::RefusalColour)) plainBox(box);
}

namespace {
// No dyeing takes more than 1000 % or 1000 g/l of one dye: a larger level concentration is a
// slip of the keys.
constexpr double HighestConcentration = 1000;
// A stored single keeps seven digits: a larger unit price would not be stored as typed.
constexpr double HighestUnitPrice = 9999999;

// A concentration or a price: nothing, or a number from 0 up to `highest`; a quantity below 0
// cannot be.
bool numberOrNothing(const QString& typed, double highest) {
    double v = 0;
    return typed.isEmpty() || (platform::wholeNumber(typed.toStdString(), v) && v >= 0 && v <= highest);
}
}  // namespace

double zqma1::boxValue(int index) const { return Stored.value(Text1[index], valueOf(Text1[index])); }

void zqma1::Text1_LostFocus(int index) {
    if (index < Levels || index == 25) {
        // What came in past the keys (a paste) and is no number is refused: the box shows its
        // earlier text.
        const double highest = index < Levels ? HighestConcentration : HighestUnitPrice;
        Stored.leave(Text1[index], [highest](const QString& typed) { return numberOrNothing(typed, highest); },
                     index < Levels ? LevelConcentrationText : UnitPriceText, StoredBoxes::Kind::Number);
        return;
    }
    if (index >= 26 && index <= 28) {
        // A text longer than its field is refused rather than cut at the save.
        const std::size_t width = index == 28 ? 80 : 30;
        Stored.leave(Text1[index], [width](const QString& typed) { return fitsField(typed, width); },
                     TextPastFieldText);
        return;
    }
    if (index == 24) {
        // A name another dye of the material already carries, or one longer than the field, is
        // refused: the box shows the name it showed before.
        Stored.leave(Text1[24], [this](const QString& typed) {
            if (!fitsField(typed, static_cast<std::size_t>(engine::NameWidth))) return false;
            const std::string name = fieldText(typed.toStdString(), engine::NameWidth);
            int32_t record = 0;
            int16_t material = shared().CurrentMaterial;
            engine::DyeHeaderFile(engine::FindByName, record, name, material);
            return record < 1 || record == SelectedDye;
        }, DyeNameTakenText);
    } else if (index == 29) {
        applyCode();
    }
}

void zqma1::Label4_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 2:
            DeleteArmed = DeleteArmed ? 0 : 1;
            paint(Label4[2], DeleteArmed ? 13 : 7);
            if (DeleteArmed) ui::showsDesignColour(Label4[2]);  // armed, not refused
            break;
        case 4:
            // "del" is armed for the material on show and for one use only.
            if (codeTyped(false)) {
                Command1[7].setEnabled(true);
                DeleteFileMaterial = s.CurrentMaterial;
            }
            break;
        case 5:
            s.PhrasePickerText = platform::trimmed(textOf(Label4[5]));
            s.PhraseListNumber = 14;
            showOther(Label4[5], "GET420");
            break;
        case 6:
            if (codeTyped(false)) Command1[3].setEnabled(true);
            break;
        case 13:
            Text1[29].setText(QString::fromLatin1(AccessCode));
            Text1_LostFocus(29);
            break;
        case 16:
        case 17:
            KsDisplayMode = static_cast<int16_t>(index - 15);
            paint(Label4[16], index == 16 ? 11 : 7);
            paint(Label4[17], index == 17 ? 11 : 7);
            Label13_Click(0);
            break;
        case 18:
        case 19: {
            if (!codeTyped(true)) break;
            // The page is listed again after the units are written, which would drop the dye's
            // unfiled work: refused first, so that a refused click writes nothing.
            if (refusedOverUnfiledWork(Label4[index])) break;
            const bool percent = index == 18;
            const int16_t material = s.CurrentMaterial;
            // While a maintenance operation holds the material, no dye of it is written.
            if (engine::dyeFilesBusy(material)) {
                ui::refuse(Label4[index], {DyeFilesBusyText, {}});
                break;
            }
            // The listed dyes change their unit together, with the working copy the page's
            // listing fills again: never some amounts read in % and others in g.
            for (int i = 0; i < ListRows; ++i) {
                Label15[i].setCaption(percent ? QStringLiteral("%") : QStringLiteral("g/l"));
                const int32_t r = platform::toInt32(valueOf(Label8[i]));
                if (r < 1 || r > engine::DyesPerMaterial) continue;
                engine::DyeHeaderRecord header = Records.header(material, r);
                header.unit = percent ? "%" : "g";
                Records.putHeader(material, r, header);
            }
            Label7_Click(ListPage);
            if (!writeClickRecords()) ui::refuse(Label4[index], {ui::RecordNotWrittenText, {}});
            break;
        }
        case 20:
            SubstrateMode = SubstrateMode ? 0 : 1;
            paint(Label4[20], SubstrateMode ? 11 : 7);
            break;
        case 22:
            DefaultMaterialArmed = DefaultMaterialArmed ? 0 : 1;
            paint(Label4[22], DefaultMaterialArmed ? 11 : 7);
            break;
        default:
            Label4[index];
            break;
    }
}

void zqma1::Command1_Click(int index) {
    switch (index) {
        case 0:
            if (refusedOverUnfiledWork(Command1[0])) break;
            closeWindow(true);
            break;
        case 1:
            if (SubstrateMode) saveSubstrate();
            else putget1(PutGetSave);
            break;
        case 2: measureClick(); break;
        case 3: reverseLevels(); break;
        case 4:
            shared().KsWeights[0] = 0;  // the next K/S conversion reloads the factor set
            showOther(Command1[4], "YRB31");
            break;
        case 5:
            if (refusedOverUnfiledWork(Command1[5])) break;
            closeWindow(false);
            break;
        case 6:
            // "清除" is the click that drops what was measured and not saved, the substrate too.
            clscls();
            dropMeasuredSubstrate();
            break;
        case 7:
            if (refusedOverUnfiledWork(Command1[7])) break;  // it clears the window
            deleteHeaderFile();
            break;
        case 8: pt5656(); break;
        case 9:
        case 10:
            if (refusedOverUnfiledWork(Command1[index])) break;
            if (index == 9) {
                if (ListRow > 0) selectDye(ListRow - 1, false);
            } else if (ListRow < ListRows - 1) {
                selectDye(ListRow + 1, false);
            } else if (ListPage < ListPages - 1) {
                Label7_Click(ListPage + 1);
            }
            break;
        case 11:
            if (refusedOverUnfiledWork(Command1[11])) break;  // it steps through every material's list
            Command1[11].setEnabled(false);
            for (int m = 5; m >= 1; --m) {
                Label17_Click(m - 1);
                Label4[24].setCaption(shown(CCCCC24(), "##0"));
            }
            Label7_Click(0);
            break;
        case 12: {
            auto& s = shared();
            const int16_t remembered = s.CurrentMaterial;
            for (int k = 0; k < 12; ++k) Label18[k].setCaption({});
            const std::string name = platform::trimmed(textOf(Text1[30]));
            if (name.empty()) break;
            int hits = 0;
            for (int16_t m = 1; m <= Materials && hits < 12; ++m) {
                // A material without a header file holds no dye: the search does not create one.
                if (!platform::RecordFile::exists(engine::dyeHeaderPath(m))) continue;
                int32_t r = 0;
                int16_t material = m;
                engine::DyeHeaderFile(engine::FindByName, r, name, material);
                if (r > 0)
                    Label18[hits++].setCaption(QString::fromStdString(platform::formatNumber(m, "0") + " - " +
                                                                      platform::formatPattern(r, "##0")));
            }
            s.CurrentMaterial = remembered;
            break;
        }
        case 13:
            // The dye table opened from here works on the material shown here: it reads the
            // material in force, which this hands over to it.
            Own.handOver();
            showOther(Command1[13], "TO25B");
            break;
        case 14: showOther(Command1[14], "print48"); break;
        default: Command1[index]; break;
    }
}

bool zqma1::writeClickRecords() {
    Records.forgetOpenFiles();
    if (Records.empty()) return true;
    if (Records.commit()) return true;
    // The screen shows what the click staged; the files hold what was there before it.
    for (int i = 0; i < ListRows; ++i) paint(Label8[i], 0);
    SelectedDye = 0;
    LoadedName.clear();
    return false;
}

void zqma1::disarmDeleteFile() {
    Command1[7].setEnabled(false);
    DeleteFileMaterial = 0;
}

void zqma1::deleteHeaderFile() {
    // Armed for another material than the one now current (another window may have changed
    // it): nothing is deleted.
    const int16_t armedFor = DeleteFileMaterial;
    disarmDeleteFile();
    int16_t material = shared().CurrentMaterial;
    if (armedFor < 1 || armedFor != material) {
        // Shown until "del" is armed again (for the material then on show).
        ui::refuseWhile(Command1[7], {DeleteArmedForOtherText, {}}, [this] { return DeleteFileMaterial == 0; });
        return;
    }
    // The header file goes with the working copy cleared, in one change.
    Records.removeHeaders(material);
    clscls();
    if (writeClickRecords()) paint(Command1[7], 7);
    else ui::refuse(Command1[7], {ui::RecordNotWrittenText, {}});
}

void zqma1::closingSteps(bool withEnd) {
    auto& s = shared();
    closingDone_ = true;
    cancelMeasurement();
    if (SavedFlag) pt5656();
    if (s.SearchReturnFlag < 1) {
        // The main window computes under its own material, not the one shown here.
        Own.outside([] {
            if (ui::RecipeGridWriter* main = ui::recipeGrid()) main->restoreMainWindow();
        });
    } else {
        ui::kk28ss(*this, ui::PositionSave, Position);
    }
    s.SearchReturnFlag = withEnd ? -1 : 0;
}

void zqma1::closeWindow(bool withEnd) {
    closingSteps(withEnd);
    // A frame close that waited for the closing summary may have closed the window already.
    if (isLoaded()) Unload();
}

void zqma1::Form_Unload(int& cancel) {
    // Only a close by the program can arrive during the level summary (the frame's close and
    // the window's own buttons wait for it): it is refused.
    if (busyState().busy()) {
        cancel = 1;
        return;
    }
    // A close from the window frame closes as "確認" does (the unfiled-work guard has let it
    // through); the closing steps run once.
    if (closingDone_) return;
    closingSteps(false);
}

}  // namespace tinctor::dyedata
