// print48 as a whole: its controls and handlers, load, first activation, closing, the
// buttons, the boxes' rules and the access code.
#include "dyedata/dilution_series.h"

#include <cmath>

#include "dyedata/editor_text.h"
#include "dyedata/star_password.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

namespace {

ui::FormLook seriesLook() {
    ui::FormLook look;
    look.back = ui::rgb(0, 0, 0);
    look.textBack = ui::rgb(0, 0, 64);
    look.textFore = ui::rgb(224, 224, 224);
    return look;
}

constexpr int TypedLength = 7;  // a longer typed text is refused

// Whether a text typed into box 0-3 is taken: at most 7 characters; the start concentration a
// number from 0.5 to 1000 (a dye's concentrations go no higher), the ratio one from 0.65 up to 1 (1 excluded), the analysis point a
// whole number 1-31 or nothing (no point chosen).
bool typedTextFits(int index, const QString& text) {
    if (text.size() > TypedLength) return false;
    if (index == SeriesNameBox) return true;
    if (index == PointBox && text.isEmpty()) return true;
    double v = 0;
    if (!platform::wholeNumber(text.toStdString(), v) || !(single(v) > 0)) return false;
    if (index == PointBox) return v >= 1 && v <= 31 && v == std::floor(v);
    return index == StartBox ? v >= 0.5 && v <= 1000 : v >= 0.65 && v < 1;
}

}  // namespace

print48::print48() : ui::Form("print48", seriesLook()) {
    setClientSize(DilutionWindowWidth, DilutionWindowHeight);
    build(dilutionSeriesLayout());
    maskWithStars(Text1[CodeBox], *this);
    for (int k = 5; k <= 12; ++k) Text1[k].setReadOnly(true);  // the ranges are shown only
    Text1.wrapAfter = CodeBox;  // Enter from the code box and the range boxes goes to box 0
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
    Label11.Click = [this](int i) { Label11_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Timer2.Tick = [this] { Timer2_Timer(); };
}

void print48::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    Activated = 0;
    for (int i = 1; i <= 31; ++i) {
        Label9[i - 1].setCaption(shown(i, "##0"));
        Label7[i - 1].setCaption(shown(400 + 10 * (i - 1), "000"));
    }
    for (int j = 1; j <= FiguredPatches; ++j) {
        Label1[j - 1].setCaption(shown(j, "##0"));
        Label13[j - 1].setCaption(shown(j, "##0"));
        Label15[j - 1].setCaption(shown(59 - j, "##0"));
    }
    for (const auto& [i, label] : Label1) paint(*label, 0);
    Label5_Click(0);
    Label11_Click(0);
    CurrentPatch = 0;
}

void print48::Form_Activate() {
    if (Activated) return;
    Activated = 1;
    pvbvb();
}

void print48::pvbvb() { ui::loadCaptions(*this, dilutionSeriesCaptions()); }

void print48::Form_Unload(int&) {
    // A waiting measurement ends with the window; it takes nothing.
    if (Measurement && Measurement->waiting()) Measurement->cancel();
    Timer2.setInterval(0);
    Command1[2].setEnabled(true);
}

int print48::analysisPoint() const {
    const double v = std::nearbyint(valueOf(Text1[PointBox]));
    return v >= 1 && v <= 31 ? static_cast<int>(v) : 0;
}

void print48::Command1_Click(int index) {
    if (index >= 3 && index <= 50) return adjust(index - 2, AdjustmentStep);
    if (index >= 51 && index <= 98) return adjust(index - 50, -AdjustmentStep);
    switch (index) {
        case 0: Unload(); break;
        case 1: print5(); break;
        case 2: measure(); break;
        case 99:
            // Saving needs the code each time, whoever calls.
            if (Command1[99].isEnabled()) PUTGET5(2, CurrentRecord);
            break;
        case 100: pkspks(); break;
        case 101: copyMeasured(); break;
        case 102: backCalculate(); break;
        case 103: CC48CC(); break;
        default: Command1[index]; break;
    }
}

void print48::Label5_Click(int index) {
    Label5[index];  // only the 81 record buttons
    // Another record would drop what was measured or typed: refused. The button of the record
    // on show loads it again from the file and so drops it, on purpose: the way out that files
    // nothing.
    if (index + 1 != CurrentRecord && refusedOverUnfiledWork(Label5[index])) return;
    // A record that cannot be read leaves the window on the record it shows (the button shows
    // the refusal colour), so that a save never stores one record's series into another.
    if (!PUTGET5(1, index + 1)) return;
    for (const auto& [k, label] : Label5) paint(*label, k == index ? 9 : 0);
    CurrentRecord = static_cast<int16_t>(index + 1);
}

void print48::Label6_Click(int index) {
    if (index != 1) return;
    Text1[CodeBox].setText(QLatin1String(DilutionAccessCode));
    Text1_LostFocus(CodeBox);
}

void print48::Label7_Click(int index) {
    Label7[index];
    // A wavelength without a measured reflectance is not taken: the mark stays on the point
    // the "1-31" box names, which is the point the next patch is analysed at.
    if (!(valueOf(Label8[index]) > 0)) {
        const int point = analysisPoint();
        for (const auto& [k, label] : Label7) paint(*label, k == point - 1 ? 11 : 7);
        return;
    }
    for (const auto& [k, label] : Label7) paint(*label, k == index ? 11 : 7);
    Text1[PointBox].setText(shown(index + 1, "###"));
}

void print48::Label1_Click(int index) {
    Label1[index];
    for (const auto& [k, label] : Label8) paint(*label, 0);
    for (const auto& [k, label] : Label1) paint(*label, k == index ? 9 : 0);
    const int point = analysisPoint();
    if (point == 0) return;  // without an analysis point no patch is chosen
    paint(Label8[point - 1], 9);
    CurrentPatch = static_cast<int16_t>(index + 1);
}

void print48::Label11_Click(int index) {
    ui::Label& chosen = Label11[index];
    for (const auto& [k, label] : Label11) paint(*label, k == index ? 11 : 7);
    AdjustmentStep = static_cast<float>(valueOf(chosen));
}

void print48::Text1_LostFocus(int index) {
    ui::EntryBox& box = Text1[index];
    const QString text = box.text().trimmed();
    if (index == CodeBox) {
        if (text == QLatin1String(DilutionAccessCode)) Command1[99].setEnabled(true);
        return;
    }
    if (index <= PointBox) {
        // A point taken is marked; a refused one leaves the point the box shows again.
        if (takeBox(index) && index == PointBox) {
            const int point = analysisPoint();
            for (const auto& [k, label] : Label7) paint(*label, k == point - 1 ? 11 : 7);
        }
        return;
    }
    // The range boxes are shown only.
    (void)text;
}

// What the loaded record holds stays whatever its length or range (a name of up to 50 bytes, a
// start or ratio of more places than a typed one); the box left unchanged keeps it too. A typed
// text out of range, unreadable or over 7 characters is refused and the text the box showed
// comes back, so that neither an empty box nor a substitute reaches a save.
bool print48::takeBox(int index) {
    static constexpr int why[] = {SeriesStartText, SeriesRatioText, SeriesNameText, AnalysisPointText};
    return Stored.leave(Text1[index], [index](const QString& typed) { return typedTextFits(index, typed); }, why[index],
                        index == SeriesNameBox ? StoredBoxes::Kind::Text : StoredBoxes::Kind::Number);
}

float print48::seriesValue(int index) const { return single(Stored.value(Text1[index], single(valueOf(Text1[index])))); }

}  // namespace tinctor::dyedata
