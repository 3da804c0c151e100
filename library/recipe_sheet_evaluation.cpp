// The sheet's evaluations: DE666B of the curves as the sheet shows them, print5 of a given
// pair under D65. Each writes the value labels the fields print, in its own display formats,
// and the name of the illuminant it evaluated under (field 16).
#include "colour/colorimetry.h"
#include "engine/recipes/sample_evaluation.h"
#include "library/library_text.h"
#include "library/recipe_sheet_window.h"
#include "ui/colour_settings.h"

namespace tinctor::library {

namespace {

const char* illuminantName(int16_t illuminant) {
    static const char* const names[11] = {"D65", "A", "B", "C", "D50", "D55", "D65", "D75", "U3000", "CWF", "TL84"};
    return illuminant >= 1 && illuminant <= 10 ? names[illuminant] : names[0];  // unset: D65
}

}  // namespace

ui::OwnColourSettings sheetSettings() {
    // The program's chosen observer, not whichever another window's computation left in force.
    return {colour::IlluminantD65, ui::chosenObserver(), 0};
}

void LIST9::DE666B() {
    for (int i = 1; i <= 31; ++i) {
        SheetStandardCurve[i] = static_cast<float>(numberOf(Label9[i - 1]));
        SheetSampleCurve[i] = static_cast<float>(numberOf(Label10[i - 1]));
    }
    if (!(SheetStandardCurve[3] > 0 && SheetSampleCurve[3] > 0)) return;
    // The sheet's own figures, as the main window computes them: D65 and the observer in force;
    // the illuminant table under each listed illuminant with that observer.
    const ui::OwnColourSettings own = sheetSettings();
    ui::computeUnder(own, [&] {
        engine::EvaluateStandardBatch(SheetStandardCurve, SheetSampleCurve);
        engine::DifferencesUnderIlluminants(SheetStandardCurve, SheetSampleCurve, own.observer);
    });
    const int16_t evaluatedUnder = own.illuminant;
    const auto& v = engine::sampleEvaluation().QcResultVector;
    for (int n = 0; n < 6; ++n) display(Label7[n], format(v[41 + n], "#0.00"));
    display(Label1[19], format(v[24], "###0.0"));
    for (int i = 0; i < 3; ++i) display(Label1[44 + i], format(v[1 + i], "#0.00"));
    for (int i = 0; i < 3; ++i) display(Label1[66 + i], format(v[25 + i], "###"));
    for (int i = 0; i < 5; ++i) display(Label1[47 + i], format(v[11 + i], "#0.00"));
    display(Label1[18], format(v[20], "###0.00"));
    display(Label1[70], illuminantName(evaluatedUnder));
}

void LIST9::print5(const colour::Curve& standard, const colour::Curve& sample) {
    const ui::OwnColourSettings own = sheetSettings();
    ui::computeUnder(own, [&] {
        engine::EvaluateStandardBatch(standard, sample);
        engine::DifferencesUnderIlluminants(standard, sample, own.observer);
    });
    const auto& v = engine::sampleEvaluation().QcResultVector;
    for (int i = 0; i < 3; ++i) display(Label1[66 + i], format(v[25 + i], "###"));
    display(Label1[19], format(v[24], "##0.0"));
    display(Label1[18], format(v[20], "##0.00"));
    display(Label1[20], format(v[40], "##0.00"));
    for (int i = 0; i < 3; ++i) display(Label1[44 + i], format(v[1 + i], "##0.00"));
    for (int i = 0; i < 5; ++i) display(Label1[47 + i], format(v[11 + i], "##0.00"));
    for (int n = 0; n < 6; ++n) display(Label7[n], format(v[41 + n], n < 3 ? "##0.000" : "##0.00"));
    display(Label1[70], illuminantName(colour::IlluminantD65));
}

}  // namespace tinctor::library
