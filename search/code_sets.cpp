// COD999 as a window: load and activation, the page display and its listing, choosing,
// storing and emptying sets, the materials of the boxes, and the dye table.
#include "search/code_sets.h"

#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/timer.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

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
    // A box holds no more than the set's field keeps: a longer name is refused, never cut.
    for (int k = 0; k < 9; ++k) Text1.setStoredWidth(k, engine::CodeSetNameWidth);
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
    Label7.Click = [this](int i) { Label7_Click(i); };
}

void COD999::refuse(QWidget& control, int reasonText, std::string detail) {
    ui::refuse(control, {reasonText, std::move(detail)});
}

std::array<std::string, 9> COD999::boxCodes() const {
    std::array<std::string, 9> codes;
    for (int k = 0; k < 9; ++k) codes[static_cast<std::size_t>(k)] = platform::trimmed(Text1[k].text().toStdString());
    return codes;
}

namespace {
// The name of box `box` of set `record` in a held note ("set 12 dye 3").
std::string setBoxName(int32_t record, int box) {
    return ui::itemName(word::Set, std::to_string(record)) + " " + ui::itemName(word::Dye, std::to_string(box));
}
}  // namespace

ui::WorkImage COD999::workToFile() const {
    ui::WorkImage image;
    if (!isLoaded() || !ShownOnce) return image;
    const auto codes = boxCodes();
    for (int k = 0; k < 9; ++k) {
        const std::string box = setBoxName(CurrentRecord, k + 1);
        image.add(box, codes[static_cast<std::size_t>(k)]);
        image.add(box + " " + ui::itemName(word::Material), codes[static_cast<std::size_t>(k)].empty() ? 0 : BoxMaterials[static_cast<std::size_t>(k)]);
    }
    return image;
}

ui::WorkImage COD999::workOnFile() const {
    ui::WorkImage image;
    if (!isLoaded() || !ShownOnce) return image;
    const int32_t records[] = {CurrentRecord};
    const engine::CodeSetSlots9 set = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records)[0];
    for (int k = 0; k < 9; ++k) {
        const engine::CodeSetSlot& slot = set[static_cast<std::size_t>(k)];
        const std::string box = setBoxName(CurrentRecord, k + 1);
        image.add(box, slot.name);
        image.add(box + " " + ui::itemName(word::Material), slot.name.empty() ? 0 : static_cast<int>(slot.material));
    }
    return image;
}

std::optional<ui::Reason> COD999::boxFault(int k) const {
    const std::string code = platform::trimmed(Text1[k].text().toStdString());
    if (code.empty()) return {};
    if (!ui::TextArray::fitsStoredWidth(Text1[k].text(), engine::CodeSetNameWidth))
        return ui::Reason{reason::CodeTooLong, code};
    int32_t record = 0;
    int16_t material = BoxMaterials[static_cast<std::size_t>(k)] >= 1 ? BoxMaterials[static_cast<std::size_t>(k)] : ShownMaterial;
    if (!engine::DyeHeaderFile(engine::FindByName, record, code, material) || record < 1)
        return ui::Reason{reason::CodeNamesNoDye, code};
    return {};
}

void COD999::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    ClearArmed = SwatchesOn = DyeTableReturn = ShownOnce = false;
    ShownMaterial = shared().CurrentMaterial >= 1 && shared().CurrentMaterial <= 26 ? shared().CurrentMaterial : int16_t{1};
    BoxMaterials.fill(0);
    back(Label6[0], 7);
    CurrentPage = CurrentBlock = 1;
    CurrentRecord = 1;
    // A missing or short file is filled up to 1350 records; the records it holds stay.
    int32_t count = 0;
    if (!engine::DyeCodeSetFile(engine::CountRecords, count)) refuse(Label1[25], reason::CodeSetFileNotOpened);
    Label1_Click(25);  // the swatch switch goes on
    pvbvb();
}

void COD999::pvbvb() { ui::loadCaptions(*this, codeSetCaptions()); }

void COD999::Form_Activate() {
    auto& s = shared();
    if (DyeTableReturn) {
        if (ui::openForm("TO25B")) return;  // its picks are yet to come
        DyeTableReturn = false;
        // Only the table's "確認" fills the boxes, with the material its picks are dyes of.
        if (s.DyeTableOpening != DyeTableOpening) return;
        const int16_t material = s.CurrentMaterial >= 1 && s.CurrentMaterial <= 26 ? s.CurrentMaterial : ShownMaterial;
        for (int k = 1; k <= 9; ++k) {
            const std::string name = platform::trimmed(s.DyeSetNames[k]);
            Text1[k - 1].setText(QString::fromStdString(name));
            BoxMaterials[static_cast<std::size_t>(k - 1)] = name.empty() ? int16_t{0} : material;
            accepted_[static_cast<std::size_t>(k - 1)] = Text1[k - 1].text();
        }
        Label7_Click(material - 1);
        ui::doEvents();
        return;
    }
    if (ShownOnce) return;  // coming back from another window changes nothing here
    Label7_Click(ShownMaterial - 1);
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
        refuse(Label1[block - 1], reason::SetNotEmptied, std::to_string(record));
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
    const int32_t records[] = {CurrentRecord};
    const engine::CodeSetSlots9 set = engine::readCodeSetRecords(engine::dyeCodeSetPath(), records)[0];
    for (int k = 1; k <= 9; ++k) {
        const engine::CodeSetSlot& slot = set[static_cast<std::size_t>(k - 1)];
        Text1[k - 1].setText(QString::fromStdString(slot.name));
        BoxMaterials[static_cast<std::size_t>(k - 1)] = slot.name.empty() ? int16_t{0} : slot.material;
        accepted_[static_cast<std::size_t>(k - 1)] = Text1[k - 1].text();
    }
    pvbvb();
}

void COD999::setClearMode(bool armed) {
    ClearArmed = armed;
    back(Label6[0], armed ? 13 : 7);
}

void COD999::Command1_Click(int index) {
    if (index == 0) {
        Unload();  // refused over codes typed and not saved
        return;
    }
    if (index != 1) return;
    // A set is stored whole or not at all: a code that its field cannot keep, or that names no
    // dye, is refused where it stands and nothing is written.
    for (int k = 0; k < 9; ++k)
        if (const std::optional<ui::Reason> fault = boxFault(k)) {
            ui::refuseWhile(Text1[k], *fault, [this, k, text = Text1[k].text()] { return isLoaded() && Text1[k].text() == text; });
            ui::refuseWhile(Command1[1], *fault, [this, k, text = Text1[k].text()] { return isLoaded() && Text1[k].text() == text; });
            return;
        }
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    const int block = CurrentBlock;
    for (int k = 1; k <= 9; ++k) {
        const std::string name = platform::trimmed(Text1[k - 1].text().toStdString());
        const int16_t material = name.empty() ? int16_t{0} : BoxMaterials[static_cast<std::size_t>(k - 1)];
        buffer.Fields[k] = engine::codeSetField(name, material >= 1 ? material : ShownMaterial);
    }
    int32_t record = CurrentRecord;
    if (!engine::DyeCodeSetFile(engine::WriteRecord, record)) {
        refuse(Command1[1], reason::SetNotStored, std::to_string(record));
        return;
    }
    back(Command1[1], 7);
    // The page shows the set as stored (slot numbers, materials, swatches), as its next drawing
    // would: nothing of it before the file holds it.
    PRINT1();
    chooseSet(block % CodeSetBlocks + 1, false);
}

void COD999::Text1_LostFocus(int index) {
    // A code is taken as a dye of the material shown, which this box then names; a code of no
    // dye there is refused and the box shows what it held. No other window hears of it.
    const auto k = static_cast<std::size_t>(index);
    if (Text1[index].text() == accepted_[k]) return;
    const int16_t kept = BoxMaterials[k];
    BoxMaterials[k] = platform::trimmed(Text1[index].text().toStdString()).empty() ? int16_t{0} : ShownMaterial;
    if (const std::optional<ui::Reason> fault = boxFault(index)) {
        BoxMaterials[k] = kept;
        Text1[index].setText(accepted_[k]);
        ui::refuseWhile(Text1[index], *fault, [this, index, text = accepted_[k]] { return isLoaded() && Text1[index].text() == text; });
        return;
    }
    accepted_[k] = Text1[index].text();
}

void COD999::Label1_Click(int index) {
    if (index == 25) {
        // The swatches only change the look: the set on show and the codes in the boxes stay
        // (the page drawn again, not shown anew, which would choose its first set).
        SwatchesOn = !SwatchesOn;
        back(Label1[25], SwatchesOn ? 11 : 7);
        if (ShownOnce) PRINT1();
        return;
    }
    (void)Label1[index];  // a missing index throws before anything changes
    // A click on the set on show, without the clear mode, loads it again from the file: the
    // way to drop codes typed and not saved. Another set (or emptying one) is refused over them.
    const bool setOnShow = index + 1 == CurrentBlock && !ClearArmed;
    if (!setOnShow && refusedOverUnfiledWork(Label1[index])) return;
    chooseSet(index + 1, true);
}

void COD999::Label4_Click(int index) {
    (void)Label4[index];
    if (refusedOverUnfiledWork(Label4[index])) return;
    showPage(index + 1, true);
}

void COD999::Label5_Click(int index) {
    if (index != 9) return;
    auto& s = shared();
    for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
    for (int k = 1; k <= 9; ++k) s.DyeSetNames[k].clear();
    DyeTableReturn = true;
    const bool opened = ui::showForm("TO25B");
    DyeTableOpening = s.DyeTableOpening;  // the opening whose "確認" the boxes wait for
    if (!opened) {
        DyeTableReturn = false;
        refuse(Label5[9], reason::DyeTableNotOpened);
    }
}

void COD999::Label6_Click(int index) {
    if (index == 0) setClearMode(!ClearArmed);
}

void COD999::Label7_Click(int index) {
    back(Label7[index], 11);  // a missing index throws before anything changes
    for (int k = 0; k < 26; ++k)
        if (k != index) back(Label7[k], 7);
    ShownMaterial = static_cast<int16_t>(index + 1);  // chooses what a typed code is looked up in
}

}  // namespace tinctor::search
