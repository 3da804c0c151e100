// The settings the main window's figures are computed under. The illuminant is D65 and the
// observer the one chosen for the whole program; each recipe row is looked up in the material it
// was handed over with, loaded with or typed under. None of them is read from what another
// window left in force: a window that looks at material 3 or evaluates under the 2-degree
// observer for its own figures changes no figure here.
#include <cstdlib>

#include "colour/colorimetry.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recipe_cells.h"

namespace tinctor::mainwindow {

namespace {

constexpr int16_t MaterialCount = 26;

bool isMaterial(int16_t m) { return m >= 1 && m <= MaterialCount; }

}  // namespace

ui::OwnColourSettings MPPPM::ownColourSettings() const {
    return ui::OwnColourSettings{colour::IlluminantD65, ui::chosenObserver(), 0};
}

int16_t MPPPM::rowMaterial(int r) const {
    const int16_t own = engine::shared().DyeMaterials[r];
    if (isMaterial(own)) return own;
    return isMaterial(MaterialInForce) ? MaterialInForce : int16_t{1};
}

int16_t MPPPM::recipeMaterial() const {
    for (int r = 1; r <= 9; ++r)
        if (!trimmedText(Text1[6 + r]).empty()) return rowMaterial(r);
    return rowMaterial(1);
}

engine::RowMaterials MPPPM::rowMaterials() const {
    engine::RowMaterials out;
    for (int r = 1; r <= 9; ++r) out[r] = rowMaterial(r);
    return out;
}

MPPPM::HandedCorrection MPPPM::handedCorrectionOnScreen() const {
    HandedCorrection h;
    h.job = JobIdentity;
    h.mode = WorkingMode;
    for (int r = 1; r <= 9; ++r) {
        const auto k = static_cast<std::size_t>(r - 1);
        h.codes[k] = QString::fromStdString(trimmedText(Text1[6 + r]));
        h.dyed[k] = QString::fromStdString(trimmedText(Text1[15 + r]));
        h.corrected[k] = QString::fromStdString(trimmedText(Label8[35 + r]));
        h.additions[k] = QString::fromStdString(trimmedText(Label8[r - 1]));
    }
    h.standard = rowCurve(Label17);
    h.sample = rowCurve(Label20);
    return h;
}

// A recipe handed back into the grid (not yet taken up by an activation, or taken up and not
// noted since) is noted as the correction to keep; it is kept while the job, the mode, the
// codes, the dyed recipe and both curves are those it was handed for. Once they change it goes,
// and the calculation works the correction out afresh.
bool MPPPM::keepsHandedCorrection() {
    const bool handedNow =
        engine::shared().SharedFlags[1] == 1 || (RecipeSourceFlag == "1" && !KeptHandedCorrection);
    HandedCorrection onScreen = handedCorrectionOnScreen();
    bool anyCorrected = false;
    for (const QString& c : onScreen.corrected) anyCorrected = anyCorrected || std::atof(c.toStdString().c_str()) > 0;
    if (handedNow && anyCorrected && colour::isPresent(onScreen.sample)) KeptHandedCorrection = onScreen;
    if (!KeptHandedCorrection) return false;
    const HandedCorrection& kept = *KeptHandedCorrection;
    const bool same = kept.job == onScreen.job && kept.mode == onScreen.mode && kept.codes == onScreen.codes &&
                      kept.dyed == onScreen.dyed && kept.standard == onScreen.standard && kept.sample == onScreen.sample;
    if (!same) KeptHandedCorrection.reset();
    return same;
}

}  // namespace tinctor::mainwindow
