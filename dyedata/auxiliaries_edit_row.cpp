// ZQdata's edit row: a record loaded into the boxes, the checks on leaving a box, the moves on
// Enter and Up, the access code and the store of the edit row into the record last loaded.
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "dyedata/auxiliaries_window.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }
QString whole(double v) { return v == 0 ? QString() : shown(v, "###"); }
std::string trimmedOf(const QString& s) { return s.trimmed().toStdString(); }

// A box's value as a whole number that must fit [low, high]; false when it does not.
template <class Int>
bool wholeIn(const ui::EntryBox& box, Int& out) {
    const double v = std::nearbyint(platform::numericValue(trimmedOf(box.text())));
    if (!std::isfinite(v) || v < static_cast<double>(std::numeric_limits<Int>::min()) ||
        v > static_cast<double>(std::numeric_limits<Int>::max()))
        return false;
    out = static_cast<Int>(v);
    return true;
}

bool singleIn(const ui::EntryBox& box, float& out) {
    const double v = platform::numericValue(trimmedOf(box.text()));
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

void ZQdata::clearEditRow() {
    for (int box = 1; box <= 16; ++box) Text1[box].clear();
    Label20[0].setCaption(QStringLiteral("0"));
    Label21[0].setCaption({});
}

void ZQdata::loadEditRow(int32_t record) {
    std::vector<engine::AuxiliaryChemicalRecord> one(1);
    const bool read = record >= 1 && engine::readAuxiliaryRecords(record, one);
    LoadedImage = read ? one[0] : engine::AuxiliaryChemicalRecord{};
    const auto f = engine::AuxiliaryFields::read(LoadedImage);
    // An empty record clears the whole row, so that nothing of the record shown before is
    // stored into it.
    if (f.Code.empty()) {
        clearEditRow();
        if (!read) Label2[ChosenRow - 1].setBackColour(ui::qb(ui::RefusalColour));
        return;
    }
    Text1[1].setText(text(f.Code));
    Text1[2].setText(text(f.Name));
    Text1[3].setText(shown(f.Concentration, "###0.0#"));
    Text1[4].setText(text(f.DaLetter));
    Text1[5].setText(whole(f.Value1to8));
    Text1[6].setText(f.UnitLetter == "%" ? QStringLiteral("%") : QStringLiteral("g/l"));
    Text1[7].setText(whole(f.Value192));
    Text1[8].setText(whole(f.Value1to20));
    Text1[9].setText(shown(f.Factor1n, "#0.0#"));
    Text1[10].setText(shown(f.DashValue1, "#0"));
    Text1[11].setText(shown(f.DashValue2, "#0"));
    Text1[12].setText(shown(f.DashValue3, "#0"));
    Text1[13].setText(shown(f.ChemicalPercent, "#0"));
    Text1[14].setText(shown(f.HotWaterPercent, "#0"));
    Text1[15].setText(shown(f.XValue, "####0"));
    Text1[16].setText(shown(f.ZValue, "####0"));
    Label20[0].setCaption(f.StateDigit == "1" || f.StateDigit == "2" ? text(f.StateDigit) : QStringLiteral("0"));
    Label21[0].setCaption(text(f.FourDigitCode));
}

void ZQdata::store() {
    const std::string code = trimmedOf(Text1[1].text());
    if (code.empty()) {
        Text1.focusBox(0);
        return;
    }
    engine::AuxiliaryFields f;
    f.Code = code;
    f.Name = trimmedOf(Text1[2].text());
    f.DaLetter = trimmedOf(Text1[4].text()) == "D" ? "D" : "A";
    f.UnitLetter = trimmedOf(Text1[6].text()) == "%" ? "%" : "g";
    f.StateDigit = trimmedOf(Label20[0].caption());
    f.DashText = trimmedOf(Text1[10].text());
    const QString typed = Label21[0].caption().trimmed().left(4);
    QString four = QStringLiteral("0000");
    four.replace(0, typed.size(), typed);
    f.FourDigitCode = four.toStdString();
    // A value that does not fit its field is refused: the box shows it, nothing is written.
    bool fits = true;
    auto check = [&](int box, bool ok) {
        if (!ok) Text1[box].setBackColour(ui::qb(ui::RefusalColour));
        else Text1[box].setBackColour(ui::qb(15));
        fits = fits && ok;
    };
    check(3, singleIn(Text1[3], f.Concentration));
    check(5, wholeIn(Text1[5], f.Value1to8));
    check(7, wholeIn(Text1[7], f.Value192));
    check(8, wholeIn(Text1[8], f.Value1to20));
    check(9, singleIn(Text1[9], f.Factor1n));
    check(10, wholeIn(Text1[10], f.DashValue1));
    check(11, wholeIn(Text1[11], f.DashValue2));
    check(12, wholeIn(Text1[12], f.DashValue3));
    check(13, wholeIn(Text1[13], f.ChemicalPercent));
    check(14, wholeIn(Text1[14], f.HotWaterPercent));
    check(15, wholeIn(Text1[15], f.XValue));
    check(16, wholeIn(Text1[16], f.ZValue));
    if (!fits) {
        Text1.focusBox(0);
        return;
    }
    engine::AuxiliaryChemicalRecord image = LoadedImage;
    f.writeInto(image);
    engine::listFiles().AuxiliaryRecord = image;
    std::error_code ignored;
    std::filesystem::create_directories(engine::auxiliaryChemicalPath().parent_path(), ignored);
    int32_t record = LoadedRecord;
    int16_t found = 0;
    std::string name;
    if (record < 1 || !engine::AuxiliaryChemicalFile(engine::WriteRecord, record, found, name)) {
        Command1[1].setBackColour(ui::qb(ui::RefusalColour));
        Text1.focusBox(0);
        return;
    }
    Command1[1].setBackColour(ui::qb(7));
    // The next row is chosen (after row 32, row 1) and shows its own record.
    Label2_Click(ChosenRow % AuxiliaryRows);
    refreshList();
    Text1.focusBox(0);
}

bool ZQdata::codeGiven() const { return Text1[0].text().trimmed() == QLatin1String(AuxiliaryAccessCode); }

// SAVE, once enabled by the code, stays so until the window is unloaded.
void ZQdata::applyCode() {
    if (codeGiven()) Command1[1].setEnabled(true);
}

void ZQdata::Text1_LostFocus(int index) {
    ui::EntryBox& box = Text1[index];
    const QString t = box.text().trimmed();
    switch (index) {
        case 4:
            box.setText(t == QLatin1String("D") || t == QLatin1String("d") ? QStringLiteral("D") : QStringLiteral("A"));
            break;
        case 6:
            if (t != QLatin1String("g/l")) box.setText(QStringLiteral("%"));
            break;
        case 7: {
            const double v = platform::numericValue(t.toStdString());
            if (t.size() > 3 || std::nearbyint(v) > 192) box.clear();
            break;
        }
        default: break;
    }
    if (index == 0 || !box.text().trimmed().isEmpty()) applyCode();
}

void ZQdata::Text1_KeyPress(int index, int& keyAscii) {
    if (keyAscii != ui::KeyEnter) return;
    switch (index) {
        case 1:  // the name box is passed over
            keyAscii = 0;
            Text1.focusBox(3);
            break;
        case 14:  // the display-only boxes are passed over
            keyAscii = 0;
            Text1.focusBox(17);
            break;
        case 16:
        case 17:
            keyAscii = 0;
            applyCode();
            if (codeGiven())
                Command1[1].setFocus(Qt::OtherFocusReason);
            else
                Text1.focusBox(0);
            break;
        default: break;  // box 0 to 1, boxes 2-13 to the next: the shared behaviour
    }
}

void ZQdata::Text1_KeyDown(int index, int keyCode, int) {
    // Up from box 17 passes over the display-only boxes (which take no focus) to box 14.
    if (index == 17 && keyCode == ui::KeyUp) Text1.focusBox(14);
}

}  // namespace tinctor::dyedata
