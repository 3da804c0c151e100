// ZQdata's list: the pages of 32 records, the row choice that loads the edit row, and the
// search for the records carrying the edit row's code.
#include <vector>

#include "dyedata/auxiliaries_window.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/auxiliary_fields.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }
// "###": nothing for 0.
QString whole(double v) { return v == 0 ? QString() : shown(v, "###"); }
}  // namespace

// Shared with Label1_Click, which numbers the rows from a search hit onwards.
QString recordNumberText(int32_t record) { return shown(record, "####"); }

// The caption is the only place a row keeps its record number, so paging and search hits move the
// list just by rewriting captions. Rows count from 1, the label array from 0.
int32_t ZQdata::rowRecord(int row) const {
    return platform::toInt32(platform::numericValue(Label2[row - 1].caption().toStdString()));
}

// Also run by Form_Load with 0 and by the + and - buttons with CurrentPage % 19, so page 19 wraps
// to index 0.
void ZQdata::Label13_Click(int index) {
    Label13[index];  // only the 19 page buttons
    // Another page loads its first row into the edit row.
    if (refusedOverUnfiledWork(Label13[index])) return;
    for (int k = 0; k < AuxiliaryPages; ++k) Label13[k].setBackColour(ui::qb(0));
    Label13[index].setBackColour(ui::qb(9));
    CurrentPage = index + 1;
    // Index 1 gives records 33 to 64. The captions must be set before the next two calls, which
    // both read their record numbers from them.
    for (int r = 1; r <= AuxiliaryRows; ++r) Label2[r - 1].setCaption(recordNumberText(AuxiliaryRows * index + r));
    refreshList();
    Label2_Click(0);
}

void ZQdata::refreshList() {
    ui::LabelArray* columns[] = {&Label3,  &Label4,  &Label5,  &Label6,  &Label7,  &Label8,  &Label9, &Label10,
                                 &Label11, &Label12, &Label14, &Label15, &Label16, &Label17, &Label18, &Label19};
    // The rows may show any numbers (a search hit): each is read on its own, from one open.
    std::vector<engine::AuxiliaryChemicalRecord> one(1);
    bool ok = true;
    for (int r = 1; r <= AuxiliaryRows; ++r) {
        // Blanking comes before the read, so a row that is skipped or fails keeps nothing of the
        // record it showed before.
        for (ui::LabelArray* c : columns) (*c)[r - 1].setCaption({});
        // Label20 and Label21 are indexed from 1 here because their element 0 belongs to the edit
        // row.
        Label20[r].setCaption(QStringLiteral("0"));
        Label21[r].setCaption({});
        const int32_t n = rowRecord(r);
        if (n < 1) continue;
        if (!engine::readAuxiliaryRecords(n, one)) {
            // One failed read does not end the loop: the other rows still fill, and the page tab
            // reports the failure afterwards.
            ok = false;
            continue;
        }
        const auto f = engine::AuxiliaryFields::read(one[0]);
        // A record without a code counts as empty, and its row stays blank but for the number and
        // the "0".
        if (f.Code.empty()) continue;
        Label3[r - 1].setCaption(text(f.Code));
        Label4[r - 1].setCaption(text(f.Name));
        Label5[r - 1].setCaption(shown(f.Concentration, "###0.0#"));
        Label6[r - 1].setCaption(text(f.DaLetter));
        Label7[r - 1].setCaption(whole(f.Value1to8));
        // Every unit other than "%" is shown as g/l, an empty one included.
        Label8[r - 1].setCaption(f.UnitLetter == "%" ? QStringLiteral("%") : QStringLiteral("g/l"));
        Label9[r - 1].setCaption(whole(f.Value192));
        Label10[r - 1].setCaption(whole(f.Value1to20));
        Label11[r - 1].setCaption(shown(f.Factor1n, "#0.0#"));
        Label12[r - 1].setCaption(whole(f.DashValue1));
        Label14[r - 1].setCaption(whole(f.DashValue2));
        Label15[r - 1].setCaption(whole(f.DashValue3));
        Label16[r - 1].setCaption(whole(f.ChemicalPercent));
        Label17[r - 1].setCaption(whole(f.HotWaterPercent));
        Label18[r - 1].setCaption(whole(f.ListValue));
        Label20[r].setCaption(text(f.StateDigit));
        Label21[r].setCaption(text(f.FourDigitCode));
    }
    if (ok) Label13[CurrentPage - 1].setBackColour(ui::qb(9));
    else ui::refuse(Label13[CurrentPage - 1], {ui::RecordNotReadText, {}});
}

void ZQdata::Label2_Click(int index) {
    Label2[index];  // only the 32 rows
    // The row's record would be loaded over the edit row's work.
    if (refusedOverUnfiledWork(Label2[index])) return;
    for (int r = 0; r < AuxiliaryRows; ++r) Label2[r].setBackColour(ui::qb(0));
    Label2[index].setBackColour(ui::qb(9));
    ChosenRow = index + 1;
    // On page 2, index 4 is row 5 with caption 37, so record 37 becomes the one SAVE writes.
    LoadedRecord = rowRecord(ChosenRow);
    loadEditRow(LoadedRecord);
    // Runs after the load because it takes its key from the edit row's code box.
    search();
}

void ZQdata::search() {
    // Old hits go first, so a failed search leaves none to click.
    for (int k = 16; k <= 21; ++k) Label1[k].setCaption({});
    const std::string key = Text1[1].text().trimmed().toStdString();
    std::vector<int32_t> hits;
    if (!engine::auxiliaryCodeHits(key, AuxiliarySearchLimit, 6, hits)) {
        ui::refuse(Label1[0], {ui::RecordNotReadText, {}});
        return;
    }
    Label1[0].setBackColour(ui::qb(7));
    // Hit 0 goes to label 16 and hit 5 to label 21; a seventh would overwrite label 22, the SAVE
    // caption.
    for (std::size_t k = 0; k < hits.size(); ++k) Label1[16 + static_cast<int>(k)].setCaption(shown(hits[k], "##0"));
}

}  // namespace tinctor::dyedata
