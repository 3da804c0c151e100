#include "mainwindow/stored_measurement_picker.h"

#include "mainwindow/picker_look.h"

#include <algorithm>
#include <cmath>

#include "colour/colorimetry.h"
#include "colour/display_colour.h"
#include "colour/measurement_archive.h"
#include "colour/measurement_archive_page.h"
#include "colour/measurement_exchange.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

const QColor EmptyCell(80, 80, 80);
// A cell is numbered in white up to this sum of R, G and B, in black above it.
constexpr int WhiteTextLimit = 400;

int32_t numberOn(const QWidget& control) {
    return platform::toInt32(platform::numericValue(ui::caption(&control).trimmed().toStdString()));
}

QString whole(int32_t n) { return QString::number(n); }

}  // namespace

RRRGET::RRRGET() : ui::Form("RRRGET", pickerLook()) {
    setClientSize(StoredPickerWidth, StoredPickerHeight);
    build(storedMeasurementPickerLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
}

void RRRGET::Form_Load() {
    ui::loadLayoutCaptions(*this, 3350, storedMeasurementPickerLayout());
    picked_ = false;
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    Label2[1].setCaption(whole(shared().MeasurementPick));
    Text1[0].clear();
    shownAtFocus_.clear();
}

void RRRGET::Form_Activate() {
    // A caller may open the picker again, for the other curve, while it is open.
    if (shared().MeasurementPick == 1 || shared().MeasurementPick == 2) Label2[1].setCaption(whole(shared().MeasurementPick));
    PRINT55A(0);
}

void RRRGET::Form_Unload(int&) {
    if (!picked_) shared().MeasurementPick = -1;
}

void RRRGET::PRINT55A(int32_t start) {
    // The archive files stay open for the whole page.
    colour::MeasurementArchivePage archive(shared().DataRoot);
    const int32_t newest = archive.newest();
    Label2[0].setCaption(whole(newest));
    if (start == 0) start = newest;
    if (start < StoredCells) start = StoredCells;
    if (start > newest) start = newest;

    for (int i = 0; i < StoredCells; ++i) {
        Label1[i].setCaption({});
        Label1[i].setBackColour(EmptyCell);
    }
    // A measurement that cannot be read or evaluated shows the colour of the cell before it.
    int16_t R = 0, G = 0, B = 0;
    colour::MeasurementRecord record;
    for (int i = 0; i < StoredCells && start >= 1; ++i, --start) {
        if (colour::archivePlaceOf(start).record == 1) continue;  // the placeholder: an empty cell
        ui::Label& cell = Label1[i];
        cell.setCaption(whole(start));
        if (archive.read(start, record)) {
            colour::ColourCoordinates lab;
            if (colour::ReflectanceToLab(colour::recordCurve(record), lab)) colour::LabToScreenRgb(lab.L, lab.a, lab.b, R, G, B);
        }
        cell.setBackColour(QColor(R, G, B));
        cell.setForeColour(ui::qb(R + G + B <= WhiteTextLimit ? 15 : 0));
    }
}

void RRRGET::Command1_Click(int index) {
    switch (index) {
        case 0:
            shared().MeasurementPick = -1;
            picked_ = true;
            Unload();
            break;
        case 2: PRINT55A(numberOn(Label1[0]) + StoredCells); break;
        // From the oldest page (starting at 309) the start would be 0, which means the newest
        // page: "-" stays on the oldest page instead.
        case 3: PRINT55A(std::max(numberOn(Label1[0]) - StoredCells, 1)); break;
        case 4: PRINT55A(0); break;
        default: Command1[index]; break;
    }
}

void RRRGET::Label1_Click(int index) {
    auto& s = shared();
    int32_t n = numberOn(Label1[index]);
    const int16_t target = static_cast<int16_t>(s.MeasurementPick);
    s.MeasurementPick = -1;
    // A measurement that can no longer be read is no pick: no curve changes.
    if (n > 0 && colour::MeasurementArchiveFile(colour::ArchiveRead, n, s.DataRoot)) {
        const colour::Curve curve = colour::recordCurve(colour::measurementExchange().ExchangeRecord);
        colour::Curve& into = target == 1 ? s.StandardReflectance : s.BatchReflectance;
        for (int p = 1; p <= 31; ++p) into[p] = curve[p];
        s.MeasurementPick = n;
    }
    picked_ = true;
    Unload();
}

void RRRGET::Text1_GotFocus(int index) { shownAtFocus_ = Text1[index].text(); }

void RRRGET::Text1_LostFocus(int index) {
    ui::EntryBox& box = Text1[index];
    ui::clearRefusal(box);  // each entry gets its own verdict
    const std::string typed = box.text().trimmed().toStdString();
    if (typed.empty()) return;
    // Only the number of a stored measurement goes to its page; any other entry is refused and
    // the box shows what it showed.
    double v = 0;
    if (!platform::wholeNumber(typed, v) || v != std::floor(v) || v < 1 || v > numberOn(Label2[0])) {
        const QString shown = shownAtFocus_;
        box.setText(shown);
        ui::refuseWhile(box, {4185 /* the number of a stored measurement */, {}},
                        [&box, shown] { return box.isVisible() && box.text() == shown; });
        return;
    }
    shownAtFocus_ = box.text();
    PRINT55A(platform::toInt32(v));
}

void RRRGET::Text1_KeyPress(int index, int& keyAscii) {
    if (keyAscii != ui::KeyEnter) return;
    keyAscii = 0;
    Command1[3].setFocus(Qt::OtherFocusReason);
}

}  // namespace tinctor::mainwindow
