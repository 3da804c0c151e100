// MIVRL's rows: loading candidates from the candidate list, computing a row (two passes,
// concentrations, cost, predicted reflectance, differences, graph), the dye swatches, and the
// clicks on rows, illuminants and dye cells.
#include <algorithm>
#include <cmath>

#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_swatch.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/search/mi_list_row.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "search/mi_list.h"
#include "ui/refusal.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

using engine::shared;

namespace {

void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }
std::string trimmedCaption(const QWidget& control) { return platform::trimmed(ui::caption(&control).toStdString()); }
// The record's bytes as stored: the fields stand at byte positions.
std::string recordBytes(const platform::FixedText<40>& record) {
    const auto& bytes = record.bytes();
    return std::string(bytes.begin(), bytes.end());
}
QString shown(double value, const char* pattern) {
    if (!std::isfinite(value)) return QString();
    return QString::fromStdString(platform::formatPattern(value, pattern));
}

// Marks the window busy and its background light blue while rows are computed. A row is
// computed for the standard alone, through the shared dyed-sample curve: once the rows are
// done, the standard and dyed sample of the job in the main window are what they were.
class RowsRunning {
public:
    explicit RowsRunning(MIVRL& w) : w_(w), busy_(w.busyState()), tables_(w.Tables) {
        w_.setBackColour(ui::qb(9));
    }
    ~RowsRunning() {
        if (!outermost_) return;
        w_.setBackColour(ui::qb(8));
        shared().StandardReflectance = standard_;
        shared().BatchReflectance = sample_;
    }
    RowsRunning(const RowsRunning&) = delete;
    RowsRunning& operator=(const RowsRunning&) = delete;

private:
    MIVRL& w_;
    bool outermost_ = !w_.busyState().busy();
    colour::Curve standard_ = shared().StandardReflectance, sample_ = shared().BatchReflectance;
    ui::BusyScope busy_;
    colour::WeightingTableSetScope tables_;
};

}  // namespace

void MIVRL::clearRow(int r) {
    if (r < 1 || r > MiRows) return;
    for (int d = 1; d <= 9; ++d) {
        const int i = 9 * (r - 1) + d - 1;
        Label1[i].setCaption(QString());
        back(Label1[i], 8);
        ui::setForeColour(&Label1[i], ui::qb(0));
        Label2[i].setCaption(QString());
    }
    for (int k = 0; k < 6; ++k) Label5[6 * (r - 1) + k].setCaption(QString());
    Label12[r - 1].setCaption(QString());
    Label13[r - 1].setCaption(QString());
    for (int p = 1; p <= 31; ++p) Label9[31 * (r - 1) + p - 1].setCaption(QString());
    Picture1[static_cast<std::size_t>(r - 1)]->Cls();
}

void MIVRL::HUGET(int16_t& count, int16_t& first, int16_t& last) {
    auto& s = shared();
    const int32_t n = candidateCount();
    count = static_cast<int16_t>(std::min<int32_t>(n, 32767));
    if (n == 0 || first == 0) {
        first = 1;
        last = count;
        for (int r = 1; r <= MiRows; ++r) {
            clearRow(r);
            RowMaterials[r] = 0;
        }
    }
    if (n < last || n == 0) {
        RowsLoaded = 0;
        return;
    }
    RowsLoaded = 1;
    if (first >= 1) clearRow(first);
    {
        RowsRunning running(*this);
        for (int r = std::max<int>(first, 1); r <= last && r <= MiRows && !stopRows_; ++r) {
            int32_t record = r;
            s.TextListBuffer.clear();
            if (!engine::TextListFileBySet(engine::ReadRecord, record, 99)) continue;
            const engine::CandidateCombination candidate = engine::readCandidateRecord(recordBytes(s.TextListBuffer));
            RowMaterials[r] = candidate.material;
            if (candidate.material < 1) continue;  // no material of the pickers: an empty row
            bool any = false;
            for (int d = 1; d <= 9; ++d) {
                int32_t dye = candidate.dyes[d];
                int16_t material = candidate.material;
                if (dye <= 0 || !engine::DyeHeaderFile(engine::ReadRecord, dye, "", material)) continue;
                const std::string name = platform::trimmed(engine::dyeDatabase().DyeHeaderBuffer.name);
                Label1[9 * (r - 1) + d - 1].setCaption(QString::fromStdString(name));
                any |= !name.empty();
            }
            if (!any) continue;
            P7P7AA(r);
            PRINT1(r);
        }
    }
    if (activationPending_ && !busyState().busy()) Form_Activate();
}

// Row 1 from the main window's recipe dyes, while the candidate list is empty.
void MIVRL::showMainRecipeRow() {
    clearRow(1);
    RowMaterials[1] = MainRecipeMaterial;
    bool any = false;
    for (int d = 1; d <= 9; ++d) {
        const std::string name = platform::trimmed(MainRecipeNames[d]);
        Label1[d - 1].setCaption(QString::fromStdString(name));
        any |= !name.empty();
    }
    if (!any) return;
    {
        RowsRunning running(*this);
        P7P7AA(1);
        PRINT1(1);
    }
    if (activationPending_ && !busyState().busy()) Form_Activate();
}

void MIVRL::PRINT1(int r) {
    if (r < 1 || r > MiRows) return;
    auto& s = shared();
    platform::Bounded<std::string, 1, 9> names;
    bool any = false;
    for (int d = 1; d <= 9; ++d) {
        names[d] = trimmedCaption(Label1[9 * (r - 1) + d - 1]);
        any |= !names[d].empty();
    }
    if (!any) return;
    const int16_t material = RowMaterials[r] >= 1 ? RowMaterials[r] : s.CurrentMaterial;
    RowsRunning running(*this);
    const engine::MiRowResult result = engine::computeMiRow(names, material, RowIlluminants[r], &Tables);
    if (!result.computed) {
        ui::refuseWhile(Label3[r - 1], {reason::RowNotComputed, std::to_string(r)}, [] { return true; });
        return;
    }
    for (int p = 1; p <= 31; ++p) Label9[31 * (r - 1) + p - 1].setCaption(shown(result.predicted[p], "#0.00"));
    ui::doEvents();
    for (int d = 1; d <= 9; ++d)
        Label2[9 * (r - 1) + d - 1].setCaption(result.usable[d] ? shown(result.amounts[d], "#0.0####")
                                                                : QStringLiteral("-"));
    Label13[r - 1].setCaption(shown(result.cost, "##0.00"));
    DE666(r, result);

    ui::PictureBox& picture = *Picture1[static_cast<std::size_t>(r - 1)];
    picture.Cls();
    ZQ03C(r - 1, ui::PlotGridAndCurve, result.standardNorm, 11, 0);
    ui::doEvents();
    ZQ03C(r - 1, ui::PlotCurve, result.predictionNorm, 13, 0);
    picture.FontSize = 12;
    picture.ForeColor = ui::qb(15);
    picture.CurrentX = 2500;
    picture.CurrentY = 100;
    picture.Print(shown(result.lineFigure, "#0.00"));
    picture.CurrentX = 100;
    picture.CurrentY = 100;
    picture.Print(shown(result.shapeFigure, "#0.00"));
}

void MIVRL::DE666(int r, const engine::MiRowResult& result) {
    if (r < 1 || r > MiRows || !result.differences.valid) return;
    Label12[r - 1].setCaption(shown(result.differences.metamerismIndex, "#0.00"));
    for (int k = 0; k < 6; ++k)
        Label5[6 * (r - 1) + k].setCaption(shown(result.differences.differences[static_cast<std::size_t>(k)], "#0.00"));
}

void MIVRL::ZQ03C(int picture, int mode, const colour::Curve& curve, int colour, int style) {
    if (picture < 0 || picture >= MiRows) return;
    ui::ZQ03C(*Picture1[static_cast<std::size_t>(picture)], mode, curve, colour, style);
}

void MIVRL::P7P7AA(int r) {
    if (r < 1 || r > MiRows) return;
    auto& s = shared();
    const int16_t rowMaterial = RowMaterials[r] >= 1 ? RowMaterials[r] : s.CurrentMaterial;
    for (int d = 1; d <= 9; ++d) {
        QWidget& cell = Label1[9 * (r - 1) + d - 1];
        const std::string name = trimmedCaption(cell);
        int16_t R = 100, G = 100, B = 100;
        int32_t k = 0;
        int16_t material = rowMaterial;
        if (!name.empty() && engine::DyeHeaderFile(engine::FindByName, k, name, material) && k >= 1) {
            const int n = std::clamp<int>(engine::dyeDatabase().DyeHeaderBuffer.validLevels, 0, engine::LevelsPerDye);
            int16_t text = 0;
            // The swatch is read from the row's own material.
            const int16_t kept = s.CurrentMaterial;
            s.CurrentMaterial = material;
            engine::DyeLevelSwatch(24 * k + n / 2 + 1, R, G, B, text);
            s.CurrentMaterial = kept;
        }
        auto channel = [](int16_t c) { return std::clamp<int>(c, 0, 255); };
        ui::setBackColour(&cell, QColor(channel(R), channel(G), channel(B)));
        ui::setForeColour(&cell, ui::qb(R + G + B <= 450 ? 15 : 0));
    }
}

void MIVRL::loadRow(int r) {
    // Without candidates row 1 shows the main window's recipe and the others are empty: another
    // row has nothing to load, and loading it would empty row 1 under a line that records it.
    if (RowsLoaded == 0 && candidateCount() == 0) {
        if (r == 1) showMainRecipeRow();
        return;
    }
    int16_t count = 0, first = static_cast<int16_t>(r), last = static_cast<int16_t>(r);
    HUGET(count, first, last);
}

void MIVRL::selectRow(int r) {
    for (int k = 0; k < MiRows; ++k) back(Label3[k], 7);
    back(Label3[r - 1], 11);
    CurrentRow = static_cast<int16_t>(r);
}

void MIVRL::CO7777() {
    for (int i = 0; i < 6 * MiRows; ++i) back(Label4[i], 0);
    for (int r = 1; r <= MiRows; ++r) back(Label4[6 * (r - 1) + std::clamp<int>(RowIlluminants[r], 1, 6) - 1], 9);
    int16_t count = 0, first = 0, last = 0;
    HUGET(count, first, last);
    if (RowsLoaded == 0) showMainRecipeRow();
}

void MIVRL::Label11_Click(int index) {
    // Every row computed again under another illuminant would change the recipes of the lines
    // recorded and not filed: refused over them.
    if (refusedOverUnfiledWork(Label11[index])) return;
    for (int k = 0; k < 6; ++k) back(Label11[k], k == index ? 9 : 0);
    for (int r = 1; r <= MiRows; ++r) RowIlluminants[r] = static_cast<int16_t>(index + 1);
    CO7777();
}

void MIVRL::Label4_Click(int index) {
    const int r = index / 6 + 1, choice = index % 6 + 1;
    // The row computed again under another illuminant would change the recipe of a line that
    // records it and is not filed: refused while one does.
    const auto recordedUnfiled = [this, r] {
        for (int j = 1; j <= MiRows; ++j)
            if (LineRows[j] == r && lineUnfiled(j)) return true;
        return false;
    };
    if (choice != RowIlluminants[r] && recordedUnfiled()) {
        ui::refuseWhile(Label4[index], {reason::RowInUnfiledLine, {}}, recordedUnfiled);
        return;
    }
    RowIlluminants[r] = static_cast<int16_t>(choice);
    for (int k = 0; k < 6; ++k) back(Label4[6 * (r - 1) + k], 0);
    back(Label4[index], 9);
    loadRow(r);
    selectRow(r);
}

void MIVRL::Label3_Click(int index) {
    auto& s = shared();
    const int row = index + 1;
    if (CopyArmed == 1) {
        CopyArmed = 0;
        back(Label6[37], 7);
        if (CurrentRow == 0 || candidateCount() < CurrentRow) return;
        int32_t record = CurrentRow;
        if (!engine::TextListFileBySet(engine::ReadRecord, record, 99)) return;
        record = row;
        if (!engine::TextListFileBySet(engine::WriteRecord, record, 99)) {
            ui::refuseWhile(Label3[index], {reason::CandidateListNotWritten, {}}, [] { return true; });
            return;
        }
        int16_t count = 0, first = 0, last = 0;
        HUGET(count, first, last);
        Label6[34].setCaption(shown(candidateCount(), "0"));
        return;
    }
    // A candidate recorded in a line not yet filed is that line's work: it is not deleted.
    if (DeleteArmed >= 1) {
        for (int j = 1; j <= MiRows; ++j)
            if (LineRows[j] == row && lineUnfiled(j)) {
                ui::refuseWhile(Label3[index], {reason::RowInUnfiledLine, {}}, [this, row] {
                    for (int k = 1; k <= MiRows; ++k)
                        if (LineRows[k] == row && DeleteArmed >= 1 && lineUnfiled(k)) return true;
                    return false;
                });
                return;
            }
    }
    selectRow(row);
    if (DeleteArmed >= 1) {
        for (int d = 1; d <= 9; ++d) {
            Label1[9 * index + d - 1].setCaption(QString());
            Label2[9 * index + d - 1].setCaption(QString());
        }
        // Deleted in place: the other candidates keep their row numbers. A row beyond the
        // list has no record to delete.
        int32_t record = row;
        if (row <= candidateCount()) {
            s.TextListBuffer.clear();
            engine::TextListFileBySet(engine::WriteRecord, record, 99);
        }
        DeleteArmed = 0;
        back(Label6[36], 7);
    }
    loadRow(row);
}

void MIVRL::Label1_Click(int index) {
    auto& s = shared();
    const int r = index / 9 + 1;
    for (int k = 0; k <= 9; ++k) s.SelectionDyeRecords[k] = 0;
    for (int k = 1; k <= 9; ++k) s.DyeSetNames[k].clear();
    PickTargetRow = static_cast<int16_t>(r);
    if (!ui::showForm("TO25B")) {
        PickTargetRow = 0;
        ui::refuseWhile(Label1[index], {reason::DyeTableNotOpened, {}}, [] { return true; });
    }
}

}  // namespace tinctor::search
