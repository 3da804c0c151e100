// KSYRB: the page follows record 1 of the depth-scale file at every activation; the tables
// are built by the depth scale's own routine and shown as it built them.
#include "dyedata/ks_ladder.h"

#include "colour/depth_scale.h"
#include "dyedata/editor_text.h"
#include "ui/caption_loader.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

namespace {

ui::FormLook ladderLook() {
    ui::FormLook look;
    look.back = ui::rgb(0, 0, 0);
    look.labelBack = ui::rgb(0, 0, 0);
    look.labelFore = ui::rgb(0, 255, 255);
    return look;
}

QString ratioText(double numerator, double divisor) {
    return divisor > 0 ? shown(numerator / divisor, "##0.0000") : QString();
}

}  // namespace

KSYRB::KSYRB() : ui::Form("KSYRB", ladderLook()) {
    setClientSize(LadderWindowWidth, LadderWindowHeight);
    build(ksLadderLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
}

void KSYRB::Form_Load() {
    ui::loadLayoutCaptions(*this, 3356, ksLadderLayout());
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
}

void KSYRB::Form_Activate() { PRINTS(); }

void KSYRB::PRINTS() {
    auto& scale = colour::depthScale();
    if (!colour::BuildDepthScale(1)) return;
    const colour::DepthScaleFileRecord& record = scale.DepthScaleRecord;
    for (int i = 1; i <= 72; ++i) {
        Reflectances[i] = record.working[i];
        Label4[i - 1].setCaption(shown(i, "#0"));
        Label5[i - 1].setCaption(shown(Reflectances[i], "##0.00"));
    }
    Label7[0].setCaption(shown(record.firstStep, "##0.0000"));
    Label7[1].setCaption(shown(record.ratio, "##0.0000"));
    const auto& ks = scale.DepthScaleKs;
    for (int i = 1; i <= 72; ++i) {
        Label1[i - 1].setCaption(shown(i, "#0"));
        Label2[i - 1].setCaption(shown(ks[i], "##0.0000"));
        Label3[i - 1].setCaption(shown(scale.DepthScaleConcentrations[i], "##0.0000"));
    }
    Label6[0].setCaption({});
    Label8[0].setCaption({});
    for (int i = 2; i <= 72; ++i) {
        Label6[i - 1].setCaption(ratioText(Reflectances[i - 1], Reflectances[i]));
        Label8[i - 1].setCaption(ratioText(ks[i], ks[i - 1]));
    }
}

void KSYRB::Command1_Click(int index) {
    // END closes this page only: the program, and the job in the main window, go on.
    // "-----" does nothing.
    if (index == 0) Unload();
}

}  // namespace tinctor::dyedata
