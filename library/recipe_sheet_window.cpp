// The recipe sheet window's life cycle, profile handling, switches and entry boxes.
#include "library/recipe_sheet_window.h"
#include "library/library_reasons.h"

#include <QMouseEvent>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/state/working_state.h"
#include "library/library_text.h"
#include "colour/caption_table.h"
#include "library/recipe_sheet_layout.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "ui/caption_loader.h"
#include "ui/number_entry.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"
#include "platform/numeric_text.h"

namespace tinctor::library {

using engine::shared;

namespace {

ui::FormLook sheetLook() {
    ui::FormLook look;
    look.back = ui::rgb(128, 128, 128);
    look.fore = ui::rgb(0, 0, 0);
    return look;
}

// Picture1 passes its clicks to the window.
class SheetPicture : public ui::PictureBox {
public:
    using ui::PictureBox::PictureBox;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) onClick();
    }
};

int16_t toggled(int16_t v) { return v + 1 > 1 ? 0 : static_cast<int16_t>(v + 1); }

// Whether the main window shows bookmarks (its cells left of "List"): the sheets then name
// their own jobs rather than the job on display.
bool mainWindowHasBookmarks() {
    const ui::Form* main = ui::openForm("MPPPM");
    if (!main) return false;
    const auto it = main->arrays().find("Label29");
    if (it == main->arrays().end()) return false;
    for (int k = 0; k <= 7; ++k)
        if (it->second->exists(k) && !ui::caption(it->second->widget(k)).trimmed().isEmpty()) return true;
    return false;
}

// The layout boxes that hold texts (the "CO" box and the three titles); every other box
// holds a 16-bit layout number.
bool textBox(int index) { return index >= 74 && index <= 77; }

// The number a box's trimmed text is, read to its end; nothing for a text that is not one.
std::optional<double> wholeText(const std::string& text) {
    double v = 0;
    if (!platform::wholeNumber(text, v)) return std::nullopt;
    return v;
}

}  // namespace

bool layoutEntryTaken(int index, const std::string& text) {
    if (platform::encodeCp950(text).size() > LayoutRecordWidth) return false;
    if (textBox(index)) return true;
    const std::optional<double> v = wholeText(text);
    // A fraction would be rounded into the record: one place more than it keeps is refused.
    if (!v || *v != std::nearbyint(*v)) return false;
    const double rounded = *v;
    // Only the sheet shift moves the other way: every other number is a size, a place on the
    // sheet, a step or a width, none of which is below 0.
    const double least = index == 61 || index == 62 ? -32768 : 0;
    if (rounded < least || rounded > 32767) return false;
    // The recipe table's column widths are counts of characters of one line.
    if (index >= 71 && index <= 73 && rounded > MostTableColumnWidth) return false;
    return true;
}

namespace {

}  // namespace

LIST9::LIST9() : ui::Form("LIST9", sheetLook()) {
    setClientSize(SheetWindowWidth, SheetWindowHeight);
    build(recipeSheetLayout());
    auto* picture = new SheetPicture(this);
    picture->setGeometryTwips(SheetPictureLeft, SheetPictureTop, SheetPictureWidth, SheetPictureHeight);
    picture->setBackColor(ui::qb(7));
    picture->onClick = [this, picture] { click(picture, "Picture1", 0, [this] { Picture1_Click(); }); };
    Picture1 = picture;
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    Label12.Click = [this](int i) { Label12_Click(i); };
    Label13.Click = [this](int i) { Label13_Click(i); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    connectJobSheet();
    // Enter from boxes 79-84 goes back to the access code box; box 13 inserts.
    Text1.wrapAfter = 79;
    Text1.insertBoxes = {13};
    // Only END passes a drawing, and waits for it.
    busyState().addClosingControl("Command1", 0);
    worksOnTheJob();
}

LIST9::~LIST9() = default;

void LIST9::pvbvb() {
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, recipeSheetCaptions());
}

void LIST9::languageChanged() {
    pvbvb();
    // The sheets on the picture print the field names: drawn again as a field switch draws
    // them (a job sheet from what was computed for it), so screen and the next LIST agree.
    if (ListActivated != 0) drawRequestedSheets();
}

void LIST9::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    setBackColour(QColor(128, 128, 128));
    PrinterOutput = ProfileCopyMode = ListActivated = LabDiagramOn = 0;
    ProfileLoaded = ShowsTheJobOnDisplay = false;
    DrawnDefaults = {};
    PictureShift = 0;
    Picture1->setGeometryTwips(SheetPictureLeft, SheetPictureTop, SheetPictureWidth, SheetPictureHeight);
    for (int i = 1; i <= 31; ++i) display(Label8[i - 1], format(400 + 10 * (i - 1), "###"));
    for (int i : {43, 80, 82}) paint(Label1[i], 7);
    Command1[1].setEnabled(false);
    pvbvb();
}

void LIST9::Form_Activate() {
    if (ListActivated != 0) return;
    auto& s = shared();
    const std::string kind = s.ListRequest.chars(99, 2);
    ShowsTheJobOnDisplay = kind == "AA" || (kind == "BB" && !mainWindowHasBookmarks());
    if (kind == "AA") {
        Label13_Click(std::clamp<int>(s.ListProfileIndex, 0, 5));
        drawRequestedSheets();
    } else if (kind == "BB") {
        JobSheetRecompute = true;
        Label13_Click(std::clamp<int>(s.ListOption >= 1 ? s.ListOption - 1 : s.ListProfileIndex, 0, 5));
        drawRequestedSheets();
    } else {
        // No sheet is asked for: nothing is drawn, and the boxes show the profile SAVE writes
        // to, so that what is typed into them is measured against that profile, and a SAVE
        // never writes blanks nobody typed over its records.
        for (int k = 0; k < 6; ++k)
            if (engine::layoutProfileFile(k) == CurrentProfileFile) Label13_Click(k);
    }
    ListActivated = 1;
}

void LIST9::Label13_Click(int k) {
    const int16_t chosen = engine::layoutProfileFile(k);
    // Another profile (loaded, or copied into and loaded) would replace the edits not saved:
    // refused. The profile's own button loads it again from its file and drops them.
    if (chosen != CurrentProfileFile && refusedOverUnfiledWork(Label13[k])) return;
    if (ProfileCopyMode == 1) {
        ProfileCopyMode = 0;
        paint(Label1[80], 7);
        // A copy that could not be written leaves the profile in use loaded, its edits as
        // they are; the clicked profile shows the refusal.
        if (CurrentProfileFile != chosen && !engine::copyLayoutProfile(CurrentProfileFile, chosen)) {
            for (int i = 0; i < 6; ++i) paint(Label13[i], engine::layoutProfileFile(i) == CurrentProfileFile ? 11 : 7);
            ui::refuse(Label13[k], {SheetProfileNotCopiedText, {}});
            return;
        }
    }
    for (int i = 0; i < 6; ++i) paint(Label13[i], 7);
    paint(Label13[k], 11);
    CurrentProfileFile = chosen;
    GETPPP();
}

void LIST9::GETPPP() {
    const auto now = platform::clock().now();
    display(Label1[21], format(now.year, "0000") + ":" + format(now.month, "00") + ":" + format(now.day, "00") + "  " +
                            format(now.hour, "00") + ":" + format(now.minute, "00"));
    const engine::LayoutProfile p = engine::readLayoutProfile(CurrentProfileFile);
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) display(Text1[r], p.boxTexts[static_cast<std::size_t>(r)]);
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) ui::clearRefusal(Text1[r]);
    DrawnDefaults = {};
    ProfileLoaded = true;
    SheetOptions = p.sheetOptions;
    LabDiagramOn = p.labDiagramOn;
    GraphOn = p.graphOn;
    FieldFlags = p.fieldFlags;
    IlluminantFlags = p.illuminantFlags;
    showOptions();
    showSwitches();
    const auto& standard = shared().StandardReflectance;
    for (int i = 1; i <= 31; ++i)
        display(Label9[i - 1], standard[i] > 0 ? format(standard[i], "#0.00") : std::string("-"));
}

void LIST9::showOptions() {
    for (int i = 1; i <= 4; ++i) {
        const bool on = SheetOptions[static_cast<std::size_t>(i)] == 1;
        display(Label11[i - 1], on ? "1" : "");
        paint(Label11[i - 1], on ? 9 : 0);
    }
}

void LIST9::showSwitches() {
    paint(Label1[84], LabDiagramOn == 1 ? 11 : 7);
    paint(Label1[71], GraphOn == 1 ? 11 : 7);
    for (int k = 1; k <= 20; ++k) paint(Label12[k - 1], FieldFlags[static_cast<std::size_t>(k)] == 1 ? 11 : 7);
    for (int k = 1; k <= 6; ++k) paint(Label5[k - 1], IlluminantFlags[static_cast<std::size_t>(k)] == 1 ? 11 : 7);
}

engine::LayoutProfile LIST9::editedProfile() const {
    engine::LayoutProfile p;
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) p.boxTexts[static_cast<std::size_t>(r)] = textOf(Text1[r]);
    p.fieldFlags = FieldFlags;
    p.illuminantFlags = IlluminantFlags;
    p.sheetOptions = SheetOptions;
    p.labDiagramOn = LabDiagramOn;
    p.graphOn = GraphOn;
    return p;
}

void LIST9::Command1_Click(int index) {
    auto& s = shared();
    switch (index) {
        case 0:
            // Refused over unsaved profile edits: the request stays as it is.
            if (refusedOverUnfiledWork(Command1[0])) return;
            s.ListRequest.clear();
            s.ListRequest.setChars(100, 1, "c");
            Unload();
            break;
        case 1:
            if (textOf(Text1[0]) != SheetAccessCode) return;
            Command1[1].setEnabled(false);
            // A profile that could not be written (a read-only or missing file, a full disk)
            // keeps its records as they were; SAVE shows the refusal.
            if (engine::writeLayoutProfile(CurrentProfileFile, editedProfile())) paint(Command1[1], 7);
            else ui::refuse(Command1[1], {SheetProfileNotWrittenText, {}});
            break;
        case 2:
            // The sheets of the job on display print only while that job is on display.
            if (ShowsTheJobOnDisplay && refusedOverAnotherJob(Command1[2])) return;
            JobSheetRecompute = true;
            printSheets();
            break;
        default:
            break;
    }
}

void LIST9::Label1_Click(int index) {
    switch (index) {
        case 43:
            display(Text1[0], SheetAccessCode);
            Text1_LostFocus(0);
            break;
        case 71:
            GraphOn = toggled(GraphOn);
            paint(Label1[71], GraphOn == 1 ? 11 : 7);
            break;
        case 84:
            LabDiagramOn = toggled(LabDiagramOn);
            paint(Label1[84], LabDiagramOn == 1 ? 11 : 7);
            break;
        case 82:
            PrinterOutput = toggled(PrinterOutput);
            paint(Label1[82], PrinterOutput == 1 ? 11 : 7);
            break;
        case 80:
            ProfileCopyMode = static_cast<int16_t>(ProfileCopyMode + 1);
            if (ProfileCopyMode == 1 && textOf(Text1[0]) == SheetAccessCode) {
                paint(Label1[80], 14);
            } else {
                ProfileCopyMode = 0;
                paint(Label1[80], 7);
            }
            break;
        default:
            break;
    }
}

void LIST9::Label11_Click(int index) {
    auto& o = SheetOptions;
    switch (index) {
        case 1:
            o[4] = 0;
            o[2] = toggled(o[2]);
            break;
        case 2:
            o[3] = toggled(o[3]);
            break;
        case 3:
            o[2] = o[3] = 0;
            o[4] = toggled(o[4]);
            break;
        default:
            return;
    }
    engine::normaliseSheetOptions(o);
    showOptions();
}

void LIST9::Label12_Click(int index) {
    auto& flag = FieldFlags[static_cast<std::size_t>(index + 1)];
    flag = toggled(flag);
    showSwitches();
    drawRequestedSheets();
}

void LIST9::Label5_Click(int index) {
    auto& flag = IlluminantFlags[static_cast<std::size_t>(index + 1)];
    flag = toggled(flag);
    showSwitches();
}

void LIST9::Picture1_Click() {
    if (PictureShift != 0) {
        Picture1->setGeometryTwips(PictureShift - 2500, SheetPictureTop, SheetPictureWidth, SheetPictureHeight);
        PictureShift = 0;
    } else {
        PictureShift = SheetPictureLeft + 2500;
        Picture1->setGeometryTwips(PictureShift, SheetPictureTop, SheetPictureWidth, SheetPictureHeight);
    }
}

void LIST9::Text1_GotFocus(int index) { FocusText = textOf(Text1[index]); }

void LIST9::Text1_LostFocus(int index) {
    const std::string s = textOf(Text1[index]);
    if (index == 0) {
        if (s == SheetAccessCode) Command1[1].setEnabled(true);
        return;
    }
    // An emptied number box, a number below 0 where none can be and a fraction in these
    // whole-number fields are refused, each with its reason shown.
    if (!textBox(index))
        if (const int why = ui::numberEntryRefusal(QString::fromStdString(s), QString::fromStdString(FocusText),
                                                    index != 61 && index != 62, 0)) {
            display(Text1[index], FocusText);
            ui::refuseWhile(Text1[index], ui::Reason{why, {}}, [] { return true; });
            return;
        }
    if (s.empty()) {
        display(Text1[index], FocusText);
    } else if (s == "0") {
        display(Text1[index], "");
    } else if (!layoutEntryTaken(index, s)) {
        // What the box's record cannot hold (not a number in a number box, a number beyond its
        // 16 bits, a column wider than 255 characters, a text beyond 20 characters) is refused:
        // the box shows what it held, with the refusal, until an entry of it is taken.
        display(Text1[index], FocusText);
        ui::refuseWhile(Text1[index], {SheetEntryText, {}}, [] { return true; });
        return;
    }
    ui::clearRefusal(Text1[index]);
    drawRequestedSheets();
}

void LIST9::showDrawnDefault(int i, const std::string& text) {
    const std::string replaced = textOf(Text1[i]);
    if (replaced == text) return;
    DrawnDefaults[static_cast<std::size_t>(i)] = DrawnDefault{replaced, text};
    display(Text1[i], text);
}

namespace {

// The name of layout box r in a held note: the field's size, X or Y, or the box's number.
constexpr int SheetOfFieldItem = 4230, SheetSizeItem = 4229, SheetLayoutBoxItem = 4231, SheetFieldSwitchesItem = 4226,
              SheetIlluminantSwitchesItem = 4227, SheetOptionsItem = 4228;

std::string boxName(int r) {
    if (r <= 60) {
        const std::string part = r % 3 == 1 ? ui::itemName(SheetSizeItem) : r % 3 == 0 ? "Y" : "X";
        return part + " " + ui::itemName(SheetOfFieldItem, std::to_string((r + 2) / 3));
    }
    return ui::itemName(SheetLayoutBoxItem, std::to_string(r));
}

ui::WorkImage profileImage(const engine::LayoutProfile& p, const std::array<std::string, engine::LayoutBoxCount + 1>& texts) {
    ui::WorkImage image;
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) image.add(boxName(r), texts[static_cast<std::size_t>(r)]);
    image.add(ui::itemName(SheetFieldSwitchesItem), engine::fieldSwitchRecord(p));
    image.add(ui::itemName(SheetIlluminantSwitchesItem), engine::illuminantSwitchRecord(p));
    image.add(ui::itemName(SheetOptionsItem), engine::optionsRecord(p));
    return image;
}

// A box text as its record keeps it: trimmed.
std::string asKept(const std::string& text) { return platform::trimmed(text); }

}  // namespace

ui::WorkImage LIST9::workToFile() const {
    if (!ProfileLoaded) return {};
    const engine::LayoutProfile p = editedProfile();
    std::array<std::string, engine::LayoutBoxCount + 1> texts{};
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) texts[static_cast<std::size_t>(r)] = asKept(p.boxTexts[static_cast<std::size_t>(r)]);
    return profileImage(p, texts);
}

ui::WorkImage LIST9::workOnFile() const {
    if (!ProfileLoaded) return {};
    const engine::LayoutProfile p = engine::readLayoutProfile(CurrentProfileFile);
    std::array<std::string, engine::LayoutBoxCount + 1> texts{};
    for (int r = 1; r <= engine::LayoutBoxCount; ++r) {
        const auto k = static_cast<std::size_t>(r);
        texts[k] = asKept(p.boxTexts[k]);
        // A default the drawing put in place of the file's own value is that value as the sheet
        // takes it.
        if (DrawnDefaults[k] && asKept(DrawnDefaults[k]->replaced) == texts[k]) texts[k] = asKept(DrawnDefaults[k]->shown);
    }
    return profileImage(p, texts);
}

std::string LIST9::heldBecause() const {
    std::string because = ui::Form::heldBecause();
    if (openedForJobOnDisplay() && holdsUnfiledWork()) because += " \u2014 " + colour::captionText(ProfileDropText);
    return because;
}

}  // namespace tinctor::library
