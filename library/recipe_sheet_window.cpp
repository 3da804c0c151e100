// The recipe sheet window's life cycle, profile handling, switches and entry boxes.
#include "library/recipe_sheet_window.h"

#include <QMouseEvent>

#include "engine/state/working_state.h"
#include "library/library_text.h"
#include "library/recipe_sheet_layout.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "ui/caption_loader.h"
#include "ui/colour_settings_scope.h"
#include "ui/palette.h"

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

}  // namespace

LIST9::LIST9() : ui::Form("LIST9", sheetLook()) {
    // The sheets are evaluated under D65 and a job sheet in its job's material: for the
    // sheets only, the program's own settings come back at END.
    ui::keepColourSettingsToItself(*this);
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
    if (kind == "AA") {
        Label13_Click(std::clamp<int>(s.ListProfileIndex, 0, 5));
        drawRequestedSheets();
    } else if (kind == "BB") {
        JobSheetRecompute = true;
        Label13_Click(std::clamp<int>(s.ListOption >= 1 ? s.ListOption - 1 : s.ListProfileIndex, 0, 5));
        drawRequestedSheets();
    }
    ListActivated = 1;
}

void LIST9::Label13_Click(int k) {
    const int16_t chosen = engine::layoutProfileFile(k);
    if (ProfileCopyMode == 1) {
        ProfileCopyMode = 0;
        paint(Label1[80], 7);
        // A copy that could not be written leaves the profile in use loaded, its edits as
        // they are; the clicked profile shows the refusal.
        if (CurrentProfileFile != chosen && !engine::copyLayoutProfile(CurrentProfileFile, chosen)) {
            for (int i = 0; i < 6; ++i) paint(Label13[i], engine::layoutProfileFile(i) == CurrentProfileFile ? 11 : 7);
            paint(Label13[k], ui::RefusalColour);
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
            s.ListRequest.clear();
            s.ListRequest.setChars(100, 1, "c");
            Unload();
            break;
        case 1:
            if (textOf(Text1[0]) != SheetAccessCode) return;
            Command1[1].setEnabled(false);
            // A profile that could not be written (a read-only or missing file, a full disk)
            // keeps its records as they were; SAVE shows the refusal.
            paint(Command1[1], engine::writeLayoutProfile(CurrentProfileFile, editedProfile()) ? 7 : ui::RefusalColour);
            break;
        case 2:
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
    if (s.empty()) {
        display(Text1[index], FocusText);
    } else if (s == "0") {
        display(Text1[index], "");
    } else {
        // Layout numbers are 16-bit: an out-of-range number is clamped and shown so.
        const double v = platform::numericValue(s);
        if (index <= 73 || index >= 78) {
            if (std::isfinite(v) && (v > 32767 || v < -32768)) display(Text1[index], format(engine::layoutNumber(s), "0"));
            if (index >= 71 && index <= 73 && engine::layoutNumber(s) > 255) display(Text1[index], "255");
        }
    }
    drawRequestedSheets();
}

}  // namespace tinctor::library
