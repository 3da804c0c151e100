// KS31ZQ: load, activation, the set buttons with their clear and copy modes, the quick values,
// the access code, the boxes' limits, SAVE and end.
#include "dyedata/ks_factor_editor.h"

#include "colour/caption_table.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/caption_loader.h"

namespace tinctor::dyedata {

using engine::shared;

namespace {

constexpr int NotChosen = 7, Chosen = 11;

ui::FormLook editorLook() {
    ui::FormLook look;
    look.back = ui::rgb(0, 0, 0);
    look.textBack = ui::rgb(0, 0, 64);
    look.textFore = ui::rgb(224, 224, 224);
    return look;
}

QString factorText(double value) { return QString::fromStdString(engine::ksFactorText(value)); }

}  // namespace

KS31ZQ::KS31ZQ() : ui::Form("KS31ZQ", editorLook()) {
    setClientSize(KsFactorWindowWidth, KsFactorWindowHeight);
    build(ksFactorEditorLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
}

void KS31ZQ::Form_Load() {
    ui::loadLayoutCaptions(*this, 97, ksFactorEditorLayout());
    ClearMode = CopyMode = 0;
    showModes();
    // A new opening asks for the access code again: the box keeps no code of the last one.
    Text1[KsFactorCodeBox].clear();
    Command1[1].setEnabled(false);
    auto& w = shared().KsWeights;
    if (!engine::isKsSetNumber(w[32])) {
        const int16_t stored = engine::storedActiveKsSet();
        w[32] = stored > 0 ? stored : 1;
    }
    Label2_Click(platform::toInt32(w[32]) - 1);
}

void KS31ZQ::Form_Activate() { Label4_Click(9); }

bool KS31ZQ::codeGiven() const { return Text1[KsFactorCodeBox].text().trimmed() == QLatin1String(KsFactorAccessCode); }

void KS31ZQ::showModes() {
    paint(Label3[0], ClearMode ? Chosen : NotChosen);
    paint(Label3[1], CopyMode ? Chosen : NotChosen);
}

bool KS31ZQ::getput(int mode) {
    auto& w = shared().KsWeights;
    if (mode == 2) {
        // Only the boxes changed are written; the other records keep their bytes, and the
        // active set's record is written only when it names another set.
        engine::KsFactorValues factors;
        engine::KsFactorPoints changed;
        for (int i = 1; i <= 31; ++i) {
            factors[i] = engine::limitKsFactor(Stored.value(Text1[i - 1], valueOf(Text1[i - 1])));
            changed[i] = !Stored.unchanged(Text1[i - 1]);
        }
        // A set that was not written whole is neither made active nor reloaded: the boxes keep
        // what the user typed, and the button stays to try again.
        const bool activeStands = engine::storedActiveKsSet() == CurrentSet;
        if (!engine::SaveKsFactorSet(factors, CurrentSet, &changed, !activeStands)) {
            ui::refuse(Command1[1], {ui::RecordNotWrittenText, {}});
            return false;
        }
        paint(Command1[1], NotChosen);
        Command1[1].setEnabled(false);
    }
    // The set loaded is the active set: element 32 names the set whose factors 1-31 hold.
    w[32] = CurrentSet;
    int32_t count = 0;
    const bool readable = engine::KsFactorFile(engine::CountRecords, count, CurrentSet);
    engine::LoadKsWeights();
    Stored.forget();
    for (int i = 1; i <= 31; ++i) Stored.show(Text1[i - 1], factorText(w[i]), w[i]);
    if (!readable) ui::refuse(Label2[CurrentSet - 1], {ui::RecordNotReadText, {}});
    return readable;
}

void KS31ZQ::Label2_Click(int index) {
    const int16_t set = static_cast<int16_t>(index + 1);
    Label2[index];  // only the 24 set buttons
    // A set loaded, or the boxes cleared to 1 for a set, would drop the factors typed; a copy
    // files them into the set clicked and keeps them.
    if (!CopyMode && refusedOverUnfiledWork(Label2[index])) return;
    for (int k = 0; k < engine::KsFactorSets; ++k) paint(Label2[k], k == index ? Chosen : NotChosen);
    CurrentSet = set;
    if (ClearMode) {
        for (int i = 0; i <= 30; ++i) Text1[i].setText(QStringLiteral("1"));
        ClearMode = 0;
        showModes();
        return;
    }
    if (CopyMode) {
        engine::KsFactorValues factors;
        for (int i = 1; i <= 31; ++i) factors[i] = engine::limitKsFactor(valueOf(Text1[i - 1]));
        CopyMode = 0;
        showModes();
        if (!engine::CopyKsFactorsInto(factors, set)) ui::refuse(Label2[index], {ui::RecordNotWrittenText, {}});
        return;
    }
    getput(1);
}

void KS31ZQ::Label3_Click(int index) {
    if (!codeGiven()) return;
    if (index == 0) {
        ClearMode = ClearMode ? 0 : 1;
        CopyMode = 0;
        Command1[1].setEnabled(true);
    } else if (index == 1) {
        CopyMode = CopyMode ? 0 : 1;
        ClearMode = 0;
    }
    showModes();
}

void KS31ZQ::Label4_Click(int index) {
    ui::Label& chosen = Label4[index];
    for (const auto& [k, label] : Label4) paint(*label, k == index ? Chosen : NotChosen);
    QuickValue = static_cast<float>(valueOf(chosen));
}

void KS31ZQ::Label1_Click(int index) {
    if (index == KsFactorCodeBox) {
        Text1[KsFactorCodeBox].setText(QLatin1String(KsFactorAccessCode));
        Text1_LostFocus(KsFactorCodeBox);
        return;
    }
    Text1[index].setText(factorText(QuickValue));
}

void KS31ZQ::Text1_LostFocus(int index) {
    ui::EntryBox& box = Text1[index];
    if (index == KsFactorCodeBox) {
        if (codeGiven()) Command1[1].setEnabled(true);
        return;  // the code box holds no factor
    }
    // A factor is a number from 0.01 to 3; any other entry is refused and the box shows its
    // earlier text. A factor taken is shown "0.00" (the stored value stays while unchanged).
    double v = 0;
    auto factor = [&v](const QString& typed) {
        return platform::wholeNumber(typed.toStdString(), v) && v >= 0.01 && v <= 3;
    };
    if (Stored.leave(box, factor, FactorText, StoredBoxes::Kind::Number) && !Stored.unchanged(box) &&
        factor(box.text().trimmed()))
        Stored.retype(box, factorText(v));
}

namespace {

constexpr int FactorWord = 3602;

ui::WorkImage factorItems(int16_t set, const engine::KsFactorValues& factors) {
    ui::WorkImage image;
    for (int i = 1; i <= 31; ++i)
        image.add(colour::captionText(FactorWord) + " " + std::to_string(set) + " / " + std::to_string(400 + 10 * (i - 1)),
                  engine::ksFactorText(factors[i]));
    return image;
}

}  // namespace

ui::WorkImage KS31ZQ::workToFile() const {
    engine::KsFactorValues factors;
    for (int i = 1; i <= 31; ++i) factors[i] = engine::limitKsFactor(Stored.value(Text1[i - 1], valueOf(Text1[i - 1])));
    return factorItems(CurrentSet, factors);
}

ui::WorkImage KS31ZQ::workOnFile() const {
    engine::KsFactorValues factors;
    // A set that cannot be read holds what the boxes were loaded with.
    if (!engine::ReadKsFactorSet(CurrentSet, factors))
        for (int i = 1; i <= 31; ++i) factors[i] = engine::limitKsFactor(Stored.value(Text1[i - 1], 1));
    return factorItems(CurrentSet, factors);
}

void KS31ZQ::Command1_Click(int index) {
    switch (index) {
        case 0:
            // Refused over unfiled work (END shows it, the title names what keeps the window).
            if (refusedOverUnfiledWork(Command1[0])) break;
            shared().KsWeights[0] = 1.0f;
            Unload();
            break;
        case 1: getput(2); break;
        default: Command1[index]; break;
    }
}

}  // namespace tinctor::dyedata
