// ZQdata's edit row: a record loaded into the boxes, the checks on leaving a box, the moves on
// Enter and Up, the access code and the store of the edit row into the record last loaded.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

#include "colour/caption_table.h"
#include "dyedata/auxiliaries_window.h"
#include "dyedata/dye_data_reasons.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/number_entry.h"
#include "ui/palette.h"
#include "ui/refusal.h"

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

// A typed number: empty (where nothing was stored), or a decimal number within [low, high];
// for a whole-number field (`wholeField`) one without a fraction.
bool typedNumber(const QString& typed, double low, double high, bool wholeField) {
    if (typed.isEmpty()) return true;
    double v = 0;
    if (!platform::wholeNumber(typed.toStdString(), v)) return false;
    // A whole-number field keeps no fraction: one place more than it keeps is refused, not rounded.
    if (wholeField && v != std::nearbyint(v)) return false;
    return v >= low && v <= high;
}

// A whole number from 0 up to the most its field holds: no count, value or percent of an
// auxiliary is below 0.
template <class Int>
bool typedWhole(const QString& typed) {
    return typedNumber(typed, 0, std::numeric_limits<Int>::max(), true);
}

// The boxes of whole-number fields (16- and 32-bit values, the value under its header).
bool auxiliaryWholeNumberBox(int box) { return box == 5 || box == 7 || box == 8 || (box >= 10 && box <= 16); }

// What box 1-16 takes when it is left; anything else is refused.
bool typedFits(int box, const QString& typed) {
    switch (box) {
        case 1: return fitsField(typed, 20);  // texts: a longer one is refused, never cut
        case 2: return fitsField(typed, 50);
        case 3: return typedNumber(typed, 0, 1000, false);  // a concentration: 0 to 1000 % or g/l
        case 9: return typedNumber(typed, 0, 99999, false);  // the factor 1.n
        case 4: return typed.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 || typed.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
        case 6: return typed == QLatin1String("%") || typed == QLatin1String("g/l");
        case 7: return typed.size() <= 3 && typedNumber(typed, 0, 192, true);
        case 5:
        case 8:
        case 15:
        case 16: return typedWhole<int32_t>(typed);
        default: return typedWhole<int16_t>(typed);  // 10-14
    }
}

// The bytes of the record each box (and the state and code labels) stores into.
struct Stretch {
    std::size_t at, width;
};
const std::vector<Stretch>& boxStretches(int box) {
    static const std::vector<Stretch> table[17] = {
        {}, {{0, 20}}, {{35, 50}}, {{28, 4}}, {{33, 1}}, {{20, 4}}, {{32, 1}}, {{97, 2}}, {{24, 4}}, {{127, 4}},
        {{131, 2}, {101, 24}}, {{133, 2}}, {{135, 2}}, {{137, 2}}, {{139, 2}}, {{89, 4}}, {{93, 4}}};
    return table[box];
}
constexpr Stretch StateStretch{34, 1}, FourDigitStretch{145, 4};

}  // namespace

void ZQdata::clearEditRow() {
    Stored.forget();
    for (int box = 1; box <= 16; ++box) Stored.show(Text1[box], QString());
    Stored.show(Label20[0], QStringLiteral("0"));
    Stored.show(Label21[0], QString());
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
        if (!read) ui::refuse(Label2[ChosenRow - 1], {ui::RecordNotReadText, {}});
        return;
    }
    Stored.forget();
    const QString shownText[17] = {
        {}, text(f.Code), text(f.Name), shown(f.Concentration, "###0.0#"), text(f.DaLetter), whole(f.Value1to8),
        f.UnitLetter == "%" ? QStringLiteral("%") : QStringLiteral("g/l"), whole(f.Value192), whole(f.Value1to20),
        shown(f.Factor1n, "#0.0#"), shown(f.DashValue1, "#0"), shown(f.DashValue2, "#0"), shown(f.DashValue3, "#0"),
        shown(f.ChemicalPercent, "#0"), shown(f.HotWaterPercent, "#0"), shown(f.XValue, "####0"), shown(f.ZValue, "####0")};
    for (int box = 1; box <= 16; ++box) Stored.show(Text1[box], shownText[box]);
    Stored.show(Label20[0], f.StateDigit == "1" || f.StateDigit == "2" ? text(f.StateDigit) : QStringLiteral("0"));
    Stored.show(Label21[0], text(f.FourDigitCode));
}

bool ZQdata::composeRecord(engine::AuxiliaryChemicalRecord& image, std::vector<int>* unfit) const {
    engine::AuxiliaryFields f;
    f.Code = trimmedOf(Text1[1].text());
    f.Name = trimmedOf(Text1[2].text());
    f.DaLetter = trimmedOf(Text1[4].text()) == "D" ? "D" : "A";
    f.UnitLetter = trimmedOf(Text1[6].text()) == "%" ? "%" : "g";
    f.StateDigit = trimmedOf(Label20[0].caption());
    f.DashText = trimmedOf(Text1[10].text());
    const QString typed = Label21[0].caption().trimmed().left(4);
    QString four = QStringLiteral("0000");
    four.replace(0, typed.size(), typed);
    f.FourDigitCode = four.toStdString();
    // A value that does not fit its field is refused: nothing is written.
    bool fits = true;
    auto check = [&](int box, bool ok) {
        if (!ok && unfit) unfit->push_back(box);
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
    if (!fits) return false;
    image = LoadedImage;
    f.writeInto(image);
    // What the colourist did not change in a stored record goes back as it was loaded, to the
    // last byte (a record that held nothing takes every field from the row).
    const bool wasStored = !engine::AuxiliaryFields::read(LoadedImage).Code.empty();
    auto keep = [&](Stretch s) {
        std::copy_n(LoadedImage.Image.begin() + static_cast<long>(s.at), s.width, image.Image.begin() + static_cast<long>(s.at));
    };
    for (int box = 1; wasStored && box <= 16; ++box)
        if (Stored.unchanged(Text1[box]))
            for (Stretch s : boxStretches(box)) keep(s);
    if (wasStored && Stored.unchanged(Label20[0])) keep(StateStretch);
    if (wasStored && Stored.unchanged(Label21[0])) keep(FourDigitStretch);
    return true;
}

void ZQdata::store() {
    const std::string code = trimmedOf(Text1[1].text());
    if (code.empty()) {
        Text1.focusBox(0);
        return;
    }
    engine::AuxiliaryChemicalRecord image;
    std::vector<int> unfit;
    if (!composeRecord(image, &unfit)) {
        // Shown until the box's text changes.
        for (int box : unfit)
            ui::refuseWhile(Text1[box], {EntryDoesNotFitText, {}}, [b = &Text1[box], t = Text1[box].text()] { return b->text() == t; });
        Text1.focusBox(0);
        return;
    }
    // The file holds the row already: nothing is written, the next row is chosen as after a save.
    if (!holdsUnfiledWork()) {
        Label2_Click(ChosenRow % AuxiliaryRows);
        Text1.focusBox(0);
        return;
    }
    engine::listFiles().AuxiliaryRecord = image;
    std::error_code ignored;
    std::filesystem::create_directories(engine::auxiliaryChemicalPath().parent_path(), ignored);
    int32_t record = LoadedRecord;
    int16_t found = 0;
    std::string name;
    if (record < 1 || !engine::AuxiliaryChemicalFile(engine::WriteRecord, record, found, name)) {
        ui::refuse(Command1[1], {ui::RecordNotWrittenText, {}});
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
    // A fraction in a whole-number field is one place more than it keeps: refused, never rounded.
    if (auxiliaryWholeNumberBox(index) && !Stored.unchanged(box)) {
        double v = 0;
        if (platform::wholeNumber(box.text().trimmed().toStdString(), v) && v != std::nearbyint(v)) {
            ui::refuseShowingAgain(box, Stored.earlier(box), ui::TooManyPlacesText);
            return;
        }
    }
    // The edit row's boxes take what their fields hold; any other entry is refused and the box
    // shows its earlier text. (The code boxes 0 and 17 hold no stored value.)
    if (index >= 1 && index <= 16 &&
        Stored.leave(box, [index](const QString& typed) { return typedFits(index, typed); },
                     EntryDoesNotFitText,
                     index == 1 || index == 2 || index == 4 || index == 6 ? StoredBoxes::Kind::Text
                                                                          : StoredBoxes::Kind::Number) &&
        index == 4 && !Stored.unchanged(box))
        Stored.retype(box, box.text().trimmed().toUpper());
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

namespace {

constexpr int AuxiliaryRecordWord = 3595;

// A record image as an item's value: its bytes in hexadecimal.
std::string recordBytesText(const engine::AuxiliaryChemicalRecord& record) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : record.Image) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

bool ZQdata::editRowUnchanged() const {
    for (int box = 1; box <= 16; ++box)
        if (!Stored.unchanged(Text1[box])) return false;
    return Stored.unchanged(Label20[0]) && Stored.unchanged(Label21[0]);
}

ui::WorkImage ZQdata::workToFile() const {
    ui::WorkImage image;
    if (LoadedRecord < 1) return image;
    const std::string item = colour::captionText(AuxiliaryRecordWord) + " " + std::to_string(LoadedRecord);
    // A row left as it was loaded writes the record as loaded (an empty one stays empty).
    if (editRowUnchanged()) return image.add(item, recordBytesText(LoadedImage));
    engine::AuxiliaryChemicalRecord composed;
    std::vector<int> unfit;
    if (!composeRecord(composed, &unfit)) {
        // Typed, and not yet taken by its box: work all the same.
        for (int box : unfit) image.add(item + " #" + std::to_string(box), Text1[box].text().toStdString());
        return image;
    }
    return image.add(item, recordBytesText(composed));
}

ui::WorkImage ZQdata::workOnFile() const {
    ui::WorkImage image;
    if (LoadedRecord < 1) return image;
    std::vector<engine::AuxiliaryChemicalRecord> one(1);
    if (!engine::readAuxiliaryRecords(LoadedRecord, one)) one[0] = LoadedImage;  // unreadable: as loaded
    return image.add(colour::captionText(AuxiliaryRecordWord) + " " + std::to_string(LoadedRecord), recordBytesText(one[0]));
}

}  // namespace tinctor::dyedata
