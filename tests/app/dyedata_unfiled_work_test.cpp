// The dye-data windows hold what their SAVE would write and the files do not: a typed name,
// price or level concentration in the dye editor, an auxiliaries edit row, a measured dilution
// patch, a typed K/S factor or basis value. Each close and each click that would load over the
// work is refused, shows it (END, magenta at rest, inverted) and the title bar says what keeps
// the window; the files stay as they were, byte for byte, and each window has a way out that
// files nothing. Walked through the real program on the installed demo data. What is typed uses
// every place and the whole width the record's field keeps (tests/support/sweep_stored_fields.h),
// so that a value rounded or a name cut on its way to the file shows.
#include <QLineEdit>
#include <fstream>
#include <functional>
#include <iterator>

#include "colour/depth_scale.h"
#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_factor_editor.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/dyes/basis_curve_files.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/records/list_files.h"
#include "tests/app/dye_editor_walk.h"
#include "tests/support/sweep_stored_fields.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

std::string workFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The title bar names what keeps the window: "held: <item> not saved".
bool titleHolds(QWidget* w, const std::string& item) {
    const std::string title = w->windowTitle().toStdString();
    return title.find(colour::captionText(3465)) != std::string::npos && title.find(item) != std::string::npos;
}

// An END in the refusal colour at rest shows a refusal with its colours exchanged.
bool endShowsRefusal(QWidget& end) { return ui::showsRefusalLook(end) && ui::backColour(&end) != ui::qb(ui::RefusalColour); }

// The refusal on a control whose colour at rest was `atRest`: the refusal colour, or, where
// that is its colour at rest, its colours exchanged.
bool showsRefusalOver(QWidget& control, const QColor& atRest) {
    return atRest == ui::qb(ui::RefusalColour) ? endShowsRefusal(control) : ui::backColour(&control) == ui::qb(ui::RefusalColour);
}

class DyeDataWork : public DyeEditorWalk {
protected:
    // The dye files of material 1 as bytes.
    // (The level file's records 1-24 are the editor's working copy, not a dye's.)
    static std::string dyeFiles() {
        const std::string levels = workFileBytes(engine::dyeLevelPath(1));
        return workFileBytes(engine::dyeHeaderPath(1)) + levels.substr(std::min<std::size_t>(levels.size(), 24 * 66));
    }
};

// Typed into the header or a level box of a loaded dye, a name of the field's whole width, a
// price or a concentration of every place its single keeps is kept through "OK" (確認), END, the frame close, a click on another dye of the list, on another
// material, and (behind the access code) on the unit letter of the dye's row or of the page,
// which write the dye file at once: each is refused (the clicked control shows it, the title
// names the item), nothing is written, and
// "Clear" (清除) is the way out that files nothing. Black B's price as its record holds it (−3.0)
// typed over is held the same way.
TEST_F(DyeDataWork, TheDyeEditorKeepsATypedNamePriceOrConcentrationThroughEveryClose) {
    struct Edit {
        const char* dye;
        int box;
        const char* item;  // what the title names
        float storedPrice;  // 0: as installed
    };
    const Edit edits[] = {{"Lemon Yellow 4G", 25, "price", 0},
                          {"Lemon Yellow 4G", 24, "name", 0},
                          {"Lemon Yellow 4G", 2, "level", 0},
                          {"Black B", 25, "price", -3.0f}};
    enum Close { Ok, End, Frame, OtherDye, OtherMaterial, UnitLetter, PageUnit };
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    type(&editor->Text1[29], dyedata::AccessCode);  // the unit letters answer only behind it
    for (const Edit& e : edits) {
        if (e.storedPrice != 0) {
            // The record's price as another program left it.
            int32_t r = rowOf(editor, e.dye) + 1;
            int16_t material = 1;
            ASSERT_TRUE(engine::DyeHeaderFile(engine::ReadRecord, r, "", material));
            engine::dyeDatabase().DyeHeaderBuffer.unitPrice = e.storedPrice;
            ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, r, "", material));
        }
        for (Close close : {Ok, End, Frame, OtherDye, OtherMaterial, UnitLetter, PageUnit}) {
            const int row = rowOf(editor, e.dye);
            testing::click(&editor->Label9[row]);
            ASSERT_EQ(textOf(editor->Text1[24]), e.dye);
            const std::string files = dyeFiles();
            const std::string before = textOf(editor->Text1[e.box]);
            // A value that uses every place (a name the whole width) its field keeps.
            const std::optional<QString> full = testing::fullValueOver("zqma1", {"Text1", e.box}, QString::fromStdString(before));
            ASSERT_TRUE(full) << "box " << e.box << " has its field in the table";
            const std::string typed = full->toStdString();
            SCOPED_TRACE(std::string(e.dye) + " / " + typed + " / close " + std::to_string(close));
            type(&editor->Text1[e.box], typed);
            ASSERT_EQ(textOf(editor->Text1[e.box]), typed) << "taken by its box";
            QWidget* refused = close == End             ? button(editor, "END")
                               : close == OtherDye      ? &editor->Label8[row == 0 ? 1 : 0]
                               : close == OtherMaterial ? &editor->Label17[1]
                               : close == UnitLetter    ? &editor->Label15[row]
                               : close == PageUnit      ? &editor->Label4[19]
                                                        : button(editor, "OK");
            ASSERT_TRUE(refused);
            const QColor atRest = ui::backColour(refused);
            if (close == Frame) editor->close();
            else testing::click(refused);
            QApplication::processEvents();
            ASSERT_TRUE(editor->isVisible()) << "the window stays";
            EXPECT_TRUE(showsRefusalOver(*refused, atRest)) << "the refusal shows on the control used";
            EXPECT_TRUE(titleHolds(editor, e.item)) << editor->windowTitle().toStdString();
            EXPECT_EQ(textOf(editor->Text1[e.box]), typed) << "the typed value is kept";
            EXPECT_EQ(textOf(editor->Text1[24]), e.box == 24 ? typed : std::string(e.dye));
            EXPECT_TRUE(dyeFiles() == files) << "nothing written";
            // "Clear" drops it: the refusal and the held note go, END then closes.
            testing::click(button(editor, "Clear"));
            EXPECT_FALSE(showsRefusalOver(*refused, atRest));
            EXPECT_FALSE(titleHolds(editor, e.item));
            EXPECT_TRUE(dyeFiles() == files) << "Clear files nothing";
            testing::click(&editor->Label9[row]);
            EXPECT_EQ(textOf(editor->Text1[e.box]), before) << "the file's value";
        }
    }
    testing::click(button(editor, "END"));
    EXPECT_FALSE(editor->isVisible());
}

// A code and a name of their fields' whole widths and a concentration of every place its single
// keeps, typed into the edit row of row 1, survive END, the frame close, another row and another
// page: each is refused and nothing is written; SAVE with the code files them, each read back
// from the record's bytes at its own offset, and END then closes.
TEST_F(DyeDataWork, TheAuxiliariesEditorKeepsATypedRowThroughEveryCloseAndRowClick) {
    testing::click(&main->Command1[25]);
    auto* aux = dynamic_cast<dyedata::ZQdata*>(ui::openForm("ZQdata"));
    ASSERT_TRUE(aux && aux->isVisible());
    testing::click(&aux->Label2[0]);
    const fs::path file = engine::auxiliaryChemicalPath();
    const std::string before = workFileBytes(file);
    testing::FieldsToFile typed;
    for (int b = 1; b <= 3; ++b) {
        const testing::StoredField* field = testing::storedFieldOf("ZQdata", {"Text1", b});
        ASSERT_TRUE(field);
        const QString value = *testing::fullValueOver("ZQdata", field->box, aux->Text1[b].text());
        type(&aux->Text1[b], value.toStdString());
        typed.fields.push_back({field, field->place(*aux), value});
    }
    const std::vector<std::function<QWidget*()>> uses = {
        [&] { testing::click(&aux->Command1[0]); return &aux->Command1[0]; },
        [&] { aux->close(); return &aux->Command1[0]; },
        [&] { testing::click(&aux->Label2[1]); return &aux->Label2[1]; },
        [&] { testing::click(&aux->Label13[1]); return &aux->Label13[1]; },
    };
    for (std::size_t k = 0; k < uses.size(); ++k) {
        SCOPED_TRACE(k);
        QWidget* refused = uses[k]();
        QApplication::processEvents();
        EXPECT_TRUE(aux->isVisible());
        EXPECT_TRUE(k < 2 ? endShowsRefusal(*refused) : ui::showsRefusalLook(*refused));
        EXPECT_TRUE(titleHolds(aux, colour::captionText(3595) + " 1")) << aux->windowTitle().toStdString();
        for (const testing::FieldsToFile::One& o : typed.fields)
            EXPECT_EQ(aux->Text1[o.field->box.second].text(), o.typed) << "the typed value is kept";
        EXPECT_TRUE(workFileBytes(file) == before) << "nothing written";
    }
    type(&aux->Text1[0], dyedata::AuxiliaryAccessCode);
    testing::click(&aux->Command1[1]);
    EXPECT_EQ(typed.notFiled(), "") << "each field read back at its own offset";
    testing::click(&aux->Command1[0]);
    EXPECT_FALSE(aux->isVisible()) << "filed: END closes";
}

// Record 1 measured (the first measurement chooses patch 1, the second fills it): END, the frame
// close and record 2 are refused, END (magenta at rest) shows the refusal inverted and the title
// names the measured patch; the button of record 1, the record on show, loads it again and so
// drops the measurement without writing the shipped depth scale; END then closes.
TEST_F(DyeDataWork, TheDilutionSeriesIsLeftWithoutSavingThroughTheButtonOfTheRecordOnShow) {
    toEnglish();
    auto* series = dynamic_cast<dyedata::print48*>(clickOpens(captioned(main, "L", Where::Bottom)));
    ASSERT_TRUE(series);
    const fs::path scale = colour::depthScalePath();
    const std::string shipped = workFileBytes(scale);
    ASSERT_FALSE(shipped.empty());
    const std::string patch1 = textOf(series->Label3[0]);
    auto measured = [series] { return series->Measurement && !series->Measurement->waiting(); };
    measure("trial_dyeing.txt", &series->Command1[2], measured);
    if (series->Measurement) started.push_back(series->Measurement->programId());
    measure("trial_dyeing.txt", &series->Command1[2], measured);
    if (series->Measurement) started.push_back(series->Measurement->programId());
    ASSERT_NE(textOf(series->Label3[0]), patch1) << "patch 1 measured";
    const std::string measuredPatch = textOf(series->Label3[0]);

    testing::click(&series->Command1[0]);
    EXPECT_TRUE(series->isVisible()) << "END refused";
    EXPECT_TRUE(endShowsRefusal(series->Command1[0])) << "the refused END shows, inverted";
    EXPECT_TRUE(titleHolds(series, colour::captionText(3596) + " 1")) << series->windowTitle().toStdString();
    series->close();
    EXPECT_TRUE(series->isVisible()) << "the frame close refused";
    testing::click(&series->Label5[1]);
    EXPECT_EQ(textOf(series->Label3[0]), measuredPatch) << "record 2 refused";
    EXPECT_TRUE(workFileBytes(scale) == shipped);

    testing::click(&series->Label5[0]);  // the record on show
    EXPECT_EQ(textOf(series->Label3[0]), patch1) << "loaded again from the file";
    EXPECT_FALSE(endShowsRefusal(series->Command1[0]));
    testing::click(&series->Command1[0]);
    EXPECT_FALSE(series->isVisible()) << "END closes";
    EXPECT_TRUE(workFileBytes(scale) == shipped) << "the shipped depth scale untouched";
}

// A typed K/S factor keeps the factor editor: its END shows the refusal (inverted) and the title
// names the factor; the factor typed back as it was is the way out.
TEST_F(DyeDataWork, TheFactorEditorIsLeftByTypingTheFactorBack) {
    testing::click(&main->Command1[18]);
    auto* factors = dynamic_cast<dyedata::KS31ZQ*>(ui::openForm("KS31ZQ"));
    ASSERT_TRUE(factors && factors->isVisible());
    const std::string stored = textOf(factors->Text1[0]);
    // A factor of every place its field keeps.
    type(&factors->Text1[0], testing::fullValueOver("KS31ZQ", {"Text1", 0}, QString::fromStdString(stored))->toStdString());
    testing::click(&factors->Command1[0]);
    EXPECT_TRUE(factors->isVisible());
    EXPECT_TRUE(endShowsRefusal(factors->Command1[0])) << "END shows its refusal";
    EXPECT_TRUE(titleHolds(factors, colour::captionText(3602))) << factors->windowTitle().toStdString();
    type(&factors->Text1[0], stored);
    EXPECT_FALSE(endShowsRefusal(factors->Command1[0]));
    testing::click(&factors->Command1[0]);
    EXPECT_FALSE(factors->isVisible()) << "typed back: END closes";
}

// The basis-curve window: END over a typed value shows its refusal; the block SAVE is refused
// while the changed block is not flagged (another one is) and writes nothing; the value typed
// back is the way out.
TEST_F(DyeDataWork, TheBasisWindowRefusesASaveOfAnUnflaggedBlockAndIsLeftByTypingTheValueBack) {
    testing::click(&main->Label9[2]);
    auto* basis = dynamic_cast<dyedata::YRB31*>(ui::openForm("YRB31"));
    ASSERT_TRUE(basis && basis->isVisible());
    const fs::path file = engine::basisCurvePath();
    const std::string before = workFileBytes(file);
    QLineEdit& box = basis->Text1[dyedata::blockBox(1, 0, 5)];
    const std::string stored = textOf(box);
    type(&box, stored == "0.50" ? "0.40" : "0.50");
    testing::click(&basis->Command1[0]);
    EXPECT_TRUE(basis->isVisible());
    EXPECT_TRUE(endShowsRefusal(basis->Command1[0])) << "END shows its refusal";
    EXPECT_TRUE(titleHolds(basis, colour::captionText(3603))) << basis->windowTitle().toStdString();
    // The code, block 2 flagged, SAVE: refused, the changed block 1 is not flagged.
    type(&basis->Text1[0], dyedata::BasisAccessCode);
    testing::click(&basis->Label2[28]);
    ASSERT_TRUE(basis->Command1[1].isEnabled());
    testing::click(&basis->Command1[1]);
    EXPECT_TRUE(ui::showsRefusalLook(basis->Command1[1])) << "SAVE refused";
    EXPECT_TRUE(workFileBytes(file) == before) << "nothing written";
    EXPECT_NE(textOf(box), stored) << "the typed value kept";
    type(&box, stored);
    testing::click(&basis->Command1[0]);
    EXPECT_FALSE(basis->isVisible()) << "typed back: END closes";
    EXPECT_TRUE(workFileBytes(file) == before);
}

}  // namespace
}  // namespace tinctor::app::readme
