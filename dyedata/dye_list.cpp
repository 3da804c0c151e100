// The dye list of zqma1: a page of 35 dyes of the current material, the page and material
// buttons, selecting and deleting a dye, the unit letters, the name repair and the level
// summary of all materials.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "colour/display_colour.h"
#include "dyedata/dye_editor.h"
#include "dyedata/dye_data_reasons.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_generation.h"
#include "engine/dyes/dye_level_summary.h"
#include "engine/dyes/dye_store.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/records/settings_store.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/rounding.h"
#include "ui/busy_state.h"
#include "ui/windows.h"

namespace tinctor::dyedata {

using engine::dyeDatabase;
using engine::shared;

void zqma1::PRINT111() {
    const int16_t material = shared().CurrentMaterial;
    auto& header = dyeDatabase().DyeHeaderBuffer;
    for (int i = 1; i <= ListRows; ++i) {
        // A row that fails is skipped; the listing goes on with the next one.
        try {
            int32_t r = ListPage * ListRows + i;
            Label15[i - 1].setCaption({});
            Label8[i - 1].setCaption(shown(r, "####0"));
            header = Records.header(material, r);
            if (header.name.empty()) {
                Label9[i - 1].setCaption({});
                Label9[i - 1].setBackColour(QColor(0, 0, 0));
                Label10[i - 1].setCaption({});
                continue;
            }
            // A name damaged by a control character is blanked and stored again, with the
            // click's other records.
            std::string name = header.name;
            platform::blankControlChars(name, name.size());
            if (name != header.name) {
                header.name = platform::trimmed(name);
                Records.putHeader(material, r, header);
            }
            const int n = std::clamp<int>(header.validLevels, 0, Levels);
            const std::string shownName = header.name;
            const QString unit = header.unit == "%" ? QStringLiteral("%") : QStringLiteral("g/l");
            int16_t R = 0, G = 0, B = 0, text = 0;
            colour::CurveSwatch(Records.level(material, r * Levels + (n / 2 + 1)).reflectance, R, G, B, text);
            Label9[i - 1].setBackColour(QColor(R, G, B));
            Label9[i - 1].setForeColour(ui::qb(text));
            Label9[i - 1].setCaption(QString::fromStdString(shownName));
            Label15[i - 1].setCaption(unit);
            Label10[i - 1].setCaption(shown(n, "###"));
        } catch (const std::exception& e) {
            ui::logRefusal("zqma1 list row: " + std::string(e.what()));
        }
    }
}

void zqma1::Label7_Click(int index) {
    Label7[index];
    if (refusedOverUnfiledWork(Label7[index])) return;
    clscls();
    for (int p = 0; p < ListPages; ++p) paint(Label7[p], 0);
    paint(Label7[index], 1);
    ListPage = index;
    PRINT111();
    if (!Deleting) selectDye(0, false);
}

void zqma1::Label17_Click(int index) {
    auto& s = shared();
    Label17[index];
    if (refusedOverUnfiledWork(Label17[index])) return;
    for (int k = 0; k < Materials; ++k) paint(Label17[k], 7);
    paint(Label17[index], 11);
    // The dye shown belongs to the material shown until now (nothing unfiled: the check above).
    clscls();
    Own.choose(static_cast<int16_t>(index + 1));
    // A material change disarms "del": it needs the access code again.
    disarmDeleteFile();
    const bool storeDefault = DefaultMaterialArmed != 0;
    if (storeDefault) {
        DefaultMaterialArmed = 0;
        paint(Label4[22], 7);
        s.SettingsBuffer.clear();
        s.SettingsBuffer.setChars(1, 2, platform::formatNumber(s.CurrentMaterial, "00"));
        // The default material lands with the working copy the listing fills: one change.
        Records.putSettings(61, 1, s.SettingsBuffer);
    }
    Label7_Click(0);
    if (storeDefault && !writeClickRecords()) ui::refuse(Label4[22], {ui::RecordNotWrittenText, {}});
}

void zqma1::ListRow_Click(QWidget& clicked, int index) {
    Label8[index];
    // The refusal shows on the row's control that was clicked (number, name or level count).
    if (refusedOverUnfiledWork(clicked)) return;
    selectDye(index, true);
}

void zqma1::selectDye(int index, bool direct) {
    Label8[index];
    for (int i = 0; i < ListRows; ++i) paint(Label8[i], 0);
    clscls();
    paint(Label8[index], 9);
    SelectedDye = platform::toInt32(valueOf(Label8[index]));
    Text1[30].setText(QString::fromStdString(platform::trimmed(textOf(Label9[index]))));
    if (DeleteArmed && direct) {
        DeleteArmed = 0;
        paint(Label4[2], 7);
        // The window is cleared: it shows no dye, whether the dye is deleted or not.
        const int32_t armedDye = SelectedDye;
        SelectedDye = 0;
        if (!codeTyped(true) || armedDye < 1) return;
        // The cleared header and the 24 empty levels land together, with the working copy.
        const int16_t material = shared().CurrentMaterial;
        if (engine::dyeFilesBusy(material)) {
            ui::refuse(Label4[2], {DyeFilesBusyText, {}});
            return;
        }
        Records.clearDye(material, armedDye);
        Deleting = 1;
        Label7_Click(ListPage);
        Deleting = 0;
        if (!writeClickRecords()) ui::refuse(Label4[2], {ui::RecordNotWrittenText, {}});
        return;
    }
    ListRow = index;
    to6to7(SelectedDye);
    showDye(SelectedDye);
    selectLevel(0, false);
}

void zqma1::Label15_Click(int index) {
    Label15[index];
    if (!codeTyped(true)) return;
    // The unit is written into the dye file at once, under the dye shown: refused while that
    // dye holds work not saved, as the page's unit letters are.
    if (refusedOverUnfiledWork(Label15[index])) return;
    const bool percent = textOf(Label15[index]) != "%";
    Label15[index].setCaption(percent ? QStringLiteral("%") : QStringLiteral("g/l"));
    int32_t r = platform::toInt32(valueOf(Label8[index]));
    if (r < 1) return;
    int16_t material = shared().CurrentMaterial;
    engine::DyeHeaderFile(engine::ReadRecord, r, "", material);
    dyeDatabase().DyeHeaderBuffer.unit = percent ? "%" : "g";
    if (!engine::DyeHeaderFile(engine::WriteRecord, r, "", material)) ui::refuse(Label15[index], {ui::RecordNotWrittenText, {}});
}

int32_t zqma1::CCCCC24() {
    const int16_t material = shared().CurrentMaterial;
    const int32_t count = std::min(Records.headerCount(material), engine::DyesPerMaterial);
    // The repaired names go with the click's other records: all of them land, or none does.
    int32_t n = 0;
    for (int32_t r = 1; r <= count; ++r) {
        engine::DyeHeaderRecord header = Records.header(material, r);
        if (header.name.find('\0') == std::string::npos) continue;
        for (char& c : header.name)
            if (c == '\0') c = ' ';
        header.name = platform::trimmed(header.name);
        Records.putHeader(material, r, header);
        ++n;
    }
    return n;
}

int32_t zqma1::GET111(int16_t material) { return engine::countNamedDyes(engine::dyeHeaderPath(material)); }

void zqma1::pt5656() {
    if (busyState().busy()) return;
    // Under the window's busy state: the scope ends on every way out, and what waited for it
    // (a close, "end" or "確認") runs then.
    ui::BusyScope busy(busyState());
    Label4[25].setBackColour(ui::qb(14));
    Label4[25].setForeColour(ui::qb(0));
    bool allDone = true;
    for (int16_t m = 1; m <= Materials; ++m) {
        const int32_t named = GET111(m);
        Label4[27].setCaption(shown(named, "#0"));
        if (named <= 0) continue;
        Label4[25].setCaption(shown(m, "#0"));
        // What runs meanwhile in other windows runs under their material, not this one's.
        Own.outside([] { ui::doEvents(); });
        int32_t record = 0;
        int16_t material = m;
        if (!engine::DyeHeaderFile(engine::RecomputeSummaries, record, "", material)) {
            ui::refuse(Label4[27], {ui::RecordNotWrittenText, {}});
            allDone = false;
        }
    }
    // The summaries are up to date: a close right after need not run them again.
    if (allDone) SavedFlag = 0;
}

}  // namespace tinctor::dyedata
