// COD999 as a window: load and activation, the page display and its listing, choosing,
// storing and emptying sets, the materials of the boxes, and the dye table.
#include "search/code_sets.h"

#include "engine/dyes/dye_code_sets.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::search {

using engine::shared;

namespace {

ui::FormLook codeSetLook() {
    ui::FormLook look;
    look.back = ui::rgb(160, 160, 160);
    return look;
}

QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }
void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }
std::string trimmedCaption(const QWidget& control) { return platform::trimmed(ui::caption(&control).toStdString()); }

}  // namespace

COD999::COD999() : ui::Form("COD999", codeSetLook()) {
    setClientSize(codeSetWidth(), codeSetHeight());
    build(codeSetLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
}

void COD999::refuse(QWidget& control, const std::string& what) {
    back(control, ui::RefusalColour);
    ui::logRefusal("COD999: " + what);
}

void COD999::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    ClearArmed = SwatchesOn = DyeTableReturn = ShownOnce = false;
    back(Label6[0], 7);
    CurrentPage = CurrentBlock = 1;
    CurrentRecord = 1;
    // A missing or short file is filled up to 1350 records; the records it holds stay.
    int32_t count = 0;
    if (!engine::DyeCodeSetFile(engine::CountRecords, count)) refuse(Label1[25], "the code-set file could not be opened");
    Label1_Click(25);  // the swatch switch goes on
    pvbvb();
}

void COD999::pvbvb() { ui::loadCaptions(*this, codeSetCaptions()); }

void COD999::Form_Activate() {
    auto& s = shared();
    if (s.CurrentMaterial < 1 || s.CurrentMaterial > 26) s.CurrentMaterial = 1;
    Label7_Click(s.CurrentMaterial - 1);
    if (DyeTableReturn) {
        for (int k = 1; k <= 9; ++k) Text1[k - 1].setText(QString::fromStdString(platform::trimmed(s.DyeSetNames[k])));
        ui::doEvents();
        DyeTableReturn = false;
        return;
    }
    showPage(1, false);
    ShownOnce = true;
}

void COD999::showPage(int page, bool byTab) {
    back(Label4[page - 1], 9);  // a missing tab throws before anything changes
    for (int i = 0; i < CodeSetPages; ++i)
        if (i != page - 1) back(Label4[i], 0);
    CurrentPage = page;
    for (int b = 1; b <= CodeSetBlocks; ++b) Label1[b - 1].setCaption(shown(25 * (page - 1) + b, "##"));
    PRINT1();
    if (ClearArmed && byTab) {
        for (int b = 1; b <= CodeSetBlocks; ++b) emptySet(b);
        setClearMode(false);
    }
    chooseSet(1, false);
}

void COD999::PRINT1() {
    for (int c = 0; c < 9 * CodeSetBlocks; ++c) {
        Label2[c].setCaption(QStringLiteral("-"));
        Label8[c].setCaption(QStringLiteral("-"));
    }
    std::vector<int32_t> records(CodeSetBlocks);
    for (int b = 1; b <= CodeSetBlocks; ++b)
        records[static_cast<std::size_t>(b - 1)] = static_cast<int32_t>(platform::numericValue(trimmedCaption(Label1[b - 1])));
    const std::vector<engine::CodeSetSlots9> sets = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records);
    engine::CodeSetSwatches swatches;
    for (int b = 1; b <= CodeSetBlocks; ++b) {
        int16_t reference = 0;
        for (int k = 1; k <= 9; ++k) {
            const int c = 9 * (b - 1) + k - 1;
            const engine::CodeSetSlot& slot = sets[static_cast<std::size_t>(b - 1)][static_cast<std::size_t>(k - 1)];
            if (slot.name.empty()) {
                Label3[c].setCaption({});
                ui::setBackColour(&Label3[c], QColor(80, 80, 80));
                ui::setForeColour(&Label3[c], ui::qb(0));
                back(Label2[c], 7);
            } else {
                if (reference == 0) reference = slot.material;
                // A light-red slot number: a dye of another material than the set's first dye.
                Label2[c].setCaption(shown(k, "#"));
                back(Label2[c], slot.material != reference ? 12 : 7);
                Label8[c].setCaption(shown(slot.material, "#0"));
                Label3[c].setCaption(QString::fromStdString(slot.name));
                const engine::DyeSwatchColour colour = swatches.swatch(slot.material, slot.name);
                ui::setBackColour(&Label3[c], QColor(colour.R, colour.G, colour.B));
                ui::setForeColour(&Label3[c], ui::qb(colour.text));
            }
            if (!SwatchesOn) {
                ui::setBackColour(&Label3[c], QColor(190, 190, 190));
                ui::setForeColour(&Label3[c], ui::qb(0));
            }
        }
    }
}

void COD999::emptySet(int block) {
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    for (int k = 1; k <= 9; ++k) buffer.Fields[k].clear();
    int32_t record = static_cast<int32_t>(platform::numericValue(trimmedCaption(Label1[block - 1])));
    for (int k = 1; k <= 9; ++k) Label3[9 * (block - 1) + k - 1].setCaption({});
    if (!engine::DyeCodeSetFile(engine::WriteRecord, record))
        refuse(Label1[block - 1], "set " + std::to_string(record) + " could not be emptied");
}

void COD999::chooseSet(int block, bool byHeader) {
    back(Label1[block - 1], 11);
    for (int b = 0; b < CodeSetBlocks; ++b)
        if (b != block - 1) back(Label1[b], 7);
    CurrentBlock = block;
    CurrentRecord = static_cast<int32_t>(platform::numericValue(trimmedCaption(Label1[block - 1])));
    if (ClearArmed && byHeader) {
        emptySet(block);
        setClearMode(false);
        ui::doEvents();
    }
    for (int k = 1; k <= 9; ++k) Text1[k - 1].setText(QString::fromStdString(trimmedCaption(Label3[9 * (block - 1) + k - 1])));
    pvbvb();
}

void COD999::setClearMode(bool armed) {
    ClearArmed = armed;
    back(Label6[0], armed ? 13 : 7);
}

void COD999::Command1_Click(int index) {
    auto& s = shared();
    if (index == 0) {
        Unload();
        return;
    }
    if (index != 1) return;
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    const int block = CurrentBlock;
    for (int k = 1; k <= 9; ++k) {
        const std::string name = platform::trimmed(Text1[k - 1].text().toStdString());
        if (s.DyeMaterials[k] == 0) s.DyeMaterials[k] = s.CurrentMaterial;
        buffer.Fields[k] = engine::codeSetField(name, s.DyeMaterials[k]);
        const int c = 9 * (block - 1) + k - 1;
        Label3[c].setCaption(QString::fromStdString(name));
        Label8[c].setCaption(shown(s.DyeMaterials[k], "##"));
    }
    int32_t record = CurrentRecord;
    if (!engine::DyeCodeSetFile(engine::WriteRecord, record)) {
        refuse(Command1[1], "set " + std::to_string(record) + " could not be stored");
        return;
    }
    back(Command1[1], 7);
    chooseSet(block % CodeSetBlocks + 1, false);
}

void COD999::Text1_LostFocus(int index) { shared().DyeMaterials[index + 1] = shared().CurrentMaterial; }

void COD999::Label1_Click(int index) {
    if (index == 25) {
        SwatchesOn = !SwatchesOn;
        back(Label1[25], SwatchesOn ? 11 : 7);
        if (ShownOnce) showPage(CurrentPage, false);
        return;
    }
    chooseSet(index + 1, true);
}

void COD999::Label4_Click(int index) { showPage(index + 1, true); }

void COD999::Label5_Click(int index) {
    if (index != 9) return;
    auto& s = shared();
    for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
    for (int k = 1; k <= 9; ++k) s.DyeSetNames[k].clear();
    DyeTableReturn = true;
    if (!ui::showForm("TO25B")) {
        DyeTableReturn = false;
        refuse(Label5[9], "the dye table could not be opened");
    }
}

void COD999::Label6_Click(int index) {
    if (index == 0) setClearMode(!ClearArmed);
}

void COD999::Label7_Click(int index) {
    back(Label7[index], 11);  // a missing index throws before anything changes
    for (int k = 0; k < 26; ++k)
        if (k != index) back(Label7[k], 7);
    shared().CurrentMaterial = static_cast<int16_t>(index + 1);
}

}  // namespace tinctor::search
