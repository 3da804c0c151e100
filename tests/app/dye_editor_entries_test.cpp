// The number and name boxes of the dye-data windows: a value that cannot be its quantity and a
// text longer than its field are refused where they are typed (the box keeps what it showed);
// a value a box stands for is written as it is stored or typed, to the last place, never as its
// rounded display; and a refused command writes nothing. Through the real program on the
// installed demo data; the files are read as bytes.
#include <QApplication>
#include <QLineEdit>
#include <cstring>
#include <fstream>
#include <iterator>

#include "colour/caption_table.h"
#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_editor.h"
#include "dyedata/ks_factor_editor.h"
#include "engine/dyes/auxiliary_fields.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "engine/records/list_files.h"
#include "tests/app/dye_editor_walk.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/screen_checks.h"
#include "tests/support/titled_shot.h"
#include "ui/number_entry.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"

namespace tinctor::app::readme {
namespace {

std::string entryFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float entrySingleAt(const std::string& bytes, std::size_t at) {
    float f = 0;
    EXPECT_GE(bytes.size(), at + 4);
    if (bytes.size() >= at + 4) std::memcpy(&f, bytes.data() + at, 4);
    return f;
}

class DyeDataEntries : public DyeEditorWalk {
protected:
    static std::size_t priceAt(int32_t dye) {
        return static_cast<std::size_t>(dye - 1) * engine::DyeHeaderRecord::Size + engine::header_at::UnitPrice;
    }
    static void setPrice(int32_t dye, float price) {
        int32_t r = dye;
        int16_t material = 1;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::ReadRecord, r, "", material));
        engine::dyeDatabase().DyeHeaderBuffer.unitPrice = price;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, r, "", material));
    }
    // The code typed and "save" clicked.
    static void save(dyedata::zqma1* e) {
        type(&e->Text1[29], dyedata::AccessCode);
        testing::click(&e->Command1[1]);
    }
};

// Lemon Yellow 4G's price on file 12.345678 shows as 12.3457; a save of another change writes the
// stored 12.345678 back, and 12.345678 typed is written as typed: the header's four bytes.
TEST_F(DyeDataEntries, ThePriceIsWrittenToTheLastPlaceStoredOrTyped) {
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    const int row = rowOf(editor, "Lemon Yellow 4G");
    const int32_t dye = row + 1;
    testing::click(button(editor, "Clear"));  // no dye shown while its record is changed
    setPrice(dye, 12.345678f);
    testing::click(&editor->Label9[row]);
    EXPECT_EQ(textOf(editor->Text1[25]), "12.3457");
    type(&editor->Text1[26], "reactive, lemon");
    save(editor);
    const fs::path headers = engine::dyeHeaderPath(1);
    EXPECT_EQ(entrySingleAt(entryFileBytes(headers), priceAt(dye)), 12.345678f) << "the stored price kept whole";
    testing::click(button(editor, "Clear"));
    setPrice(dye, 42.5f);
    testing::click(&editor->Label9[row]);
    type(&editor->Text1[25], "12.345678");
    save(editor);
    EXPECT_EQ(entrySingleAt(entryFileBytes(headers), priceAt(dye)), 12.345678f) << "the typed price as typed";
}

// An auxiliary's concentration on file 12.345678 (shown 12.35) stays 12.345678 when the name is
// changed and the row saved.
TEST_F(DyeDataEntries, AnAuxiliarysStoredConcentrationIsWrittenBackWhole) {
    engine::AuxiliaryFields f;
    f.Code = "SA01";
    f.Name = "SODA";
    f.Concentration = 12.345678f;
    engine::AuxiliaryChemicalRecord record;
    f.writeInto(record);
    engine::listFiles().AuxiliaryRecord = record;
    fs::create_directories(engine::auxiliaryChemicalPath().parent_path());
    int32_t n = 1;
    int16_t found = 0;
    std::string name;
    ASSERT_TRUE(engine::AuxiliaryChemicalFile(engine::WriteRecord, n, found, name));
    testing::click(&main->Command1[25]);
    auto* aux = dynamic_cast<dyedata::ZQdata*>(ui::openForm("ZQdata"));
    ASSERT_TRUE(aux && aux->isVisible());
    testing::click(&aux->Label2[0]);
    EXPECT_EQ(textOf(aux->Text1[3]), "12.35");
    type(&aux->Text1[2], "SODA ASH");
    type(&aux->Text1[0], dyedata::AuxiliaryAccessCode);
    testing::click(&aux->Command1[1]);
    EXPECT_EQ(entrySingleAt(entryFileBytes(engine::auxiliaryChemicalPath()), 28), 12.345678f);
}

// A price below 0 is refused where it is typed: the box shows the price it showed, in the
// refusal colour, and a save then writes the price on file.
TEST_F(DyeDataEntries, APriceBelowZeroIsRefusedWhereItIsTyped) {
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    const int row = rowOf(editor, "Lemon Yellow 4G");
    testing::click(&editor->Label9[row]);
    const std::string before = textOf(editor->Text1[25]);
    type(&editor->Text1[25], "-3");
    EXPECT_EQ(textOf(editor->Text1[25]), before);
    EXPECT_TRUE(ui::showsRefusalLook(editor->Text1[25]));
    EXPECT_FALSE(editor->holdsUnfiledWork()) << "nothing to save";
}

// The price emptied and left with Enter is refused as an entry that is no number: the box shows
// the price again, magenta, the reason on the title bar in the language in use; a save then
// writes the price on file, never 0 (a colourist who means 0 types 0, which is taken).
TEST_F(DyeDataEntries, AnEmptiedPriceIsRefusedAndTheStoredPriceKept) {
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    const int row = rowOf(editor, "Lemon Yellow 4G");
    const int32_t dye = row + 1;
    testing::click(button(editor, "Clear"));
    setPrice(dye, 42.5f);
    testing::click(&editor->Label9[row]);
    ASSERT_EQ(textOf(editor->Text1[25]), "42.5");
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        ui::EntryBox& price = editor->Text1[25];
        editor->activateWindow();
        price.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), &price);
        price.setText("");
        EXPECT_NE(testing::keyInBox(price, Qt::Key_Return), &price) << "Enter leaves the box";
        EXPECT_EQ(textOf(editor->Text1[25]), "42.5") << "the stored price comes back";
        EXPECT_TRUE(ui::showsRefusalLook(editor->Text1[25]));
        EXPECT_EQ(ui::refusalReasonOnTitle(*editor).toStdString(), colour::captionText(ui::EmptiedNumberText));
        EXPECT_FALSE(editor->holdsUnfiledWork()) << "nothing to save";
        EXPECT_EQ(testing::overlaps(*editor), std::vector<std::string>{});
        EXPECT_EQ(testing::captionMisfits(*editor), std::vector<std::string>{});
        testing::keepTitledShot(*editor, "dye_editor_price_emptied_refused", language);
        nextLanguage();
    }
    type(&editor->Text1[26], "reactive, lemon");
    save(editor);
    EXPECT_EQ(entrySingleAt(entryFileBytes(engine::dyeHeaderPath(1)), priceAt(dye)), 42.5f) << "the price on file kept";
    type(&editor->Text1[25], "0");
    EXPECT_EQ(textOf(editor->Text1[25]), "0") << "0 typed is taken";
    EXPECT_FALSE(ui::showsRefusalLook(editor->Text1[25]));
    save(editor);
    EXPECT_EQ(entrySingleAt(entryFileBytes(engine::dyeHeaderPath(1)), priceAt(dye)), 0.0f) << "0 typed is 0 on file";
}

// The page's unit buttons with the code, while a typed price is not saved: refused, and not one
// dye header of the page is written.
TEST_F(DyeDataEntries, AUnitButtonRefusedOverUnfiledWorkWritesNoHeader) {
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    testing::click(&editor->Label9[rowOf(editor, "Black B")]);
    type(&editor->Text1[29], dyedata::AccessCode);
    type(&editor->Text1[25], "35.5");
    const std::string headers = entryFileBytes(engine::dyeHeaderPath(1));
    for (int unit : {18, 19}) {
        SCOPED_TRACE(unit);
        testing::click(&editor->Label4[unit]);
        EXPECT_TRUE(ui::showsRefusalLook(editor->Label4[unit]));
        EXPECT_TRUE(entryFileBytes(engine::dyeHeaderPath(1)) == headers) << "no header written";
        EXPECT_EQ(textOf(editor->Text1[25]), "35.5");
    }
}

// Every number and name box of the dye-data windows given a negative number, an exponent form, a
// value above its quantity's range and a text longer than its field: refused with the value
// kept, or taken as the window's rules say.
TEST_F(DyeDataEntries, TheBoxesRefuseWhatCannotBeTheirQuantityAndTakeTheRest) {
    const std::string longText(90, 'x');
    struct Entry {
        const char* window;
        int box;
        std::string typed;
        bool taken;
    };
    const std::vector<Entry> entries = {
        // The dye editor: a price and a level concentration are numbers from 0; the texts fit
        // their fields (name 40, category and second text 30, description 80).
        {"zqma1", 25, "-1", false},        {"zqma1", 25, "1e2", false},       {"zqma1", 25, "1e39", false},
        {"zqma1", 25, longText, false},    {"zqma1", 0, "-0.5", false},      {"zqma1", 0, "2.5e-1", false},
        {"zqma1", 0, "1e39", false},       {"zqma1", 0, longText, false},    {"zqma1", 24, longText.substr(0, 41), false},
        {"zqma1", 26, longText.substr(0, 31), false}, {"zqma1", 27, longText.substr(0, 31), false},
        {"zqma1", 28, longText.substr(0, 81), false},
        // The factor editor: a factor from 0.01 to 3.
        {"KS31ZQ", 0, "-1", false},        {"KS31ZQ", 0, "1.5e0", false},     {"KS31ZQ", 0, "3.5", false},
        {"KS31ZQ", 0, longText, false},
        // The auxiliaries: a concentration from 0, 0 to 192 under its header, code 20 and name 50.
        {"ZQdata", 3, "-1", false},        {"ZQdata", 3, "2e1", false},       {"ZQdata", 3, "1e39", false},
        {"ZQdata", 7, "-1", false},        {"ZQdata", 7, "1e2", false},       {"ZQdata", 7, "193", false},
        {"ZQdata", 1, longText.substr(0, 21), false}, {"ZQdata", 2, longText.substr(0, 51), false},
        // The dilution series: start from 0.5, ratio from 0.65 below 1, at most 7 characters.
        {"print48", dyedata::StartBox, "-1", false}, {"print48", dyedata::StartBox, "1e1", false},
        {"print48", dyedata::RatioBox, "1e0", false}, {"print48", dyedata::StartBox, "12345678", false},
        {"print48", dyedata::SeriesNameBox, "Black B2", false}, {"print48", dyedata::PointBox, "-1", false},
        {"print48", dyedata::PointBox, "32", false},
        // The basis blocks: 0 to 5.
        {"YRB31", dyedata::blockBox(1, 0, 3), "-1", false}, {"YRB31", dyedata::blockBox(1, 0, 3), "2e0", false},
        {"YRB31", dyedata::blockBox(1, 0, 3), "6", false},  {"YRB31", dyedata::blockBox(1, 0, 3), longText, false},
    };
    dyedata::zqma1* editor = openEditor();
    ASSERT_TRUE(editor);
    testing::click(&editor->Label9[0]);
    testing::click(&main->Command1[18]);
    testing::click(&main->Command1[25]);
    testing::click(&main->Label9[2]);
    testing::click(captioned(main, "L", Where::Bottom));
    for (const char* name : {"zqma1", "KS31ZQ", "ZQdata", "print48", "YRB31"})
        ASSERT_TRUE(ui::openForm(name) && ui::openForm(name)->isVisible()) << name;
    auto* aux = dynamic_cast<dyedata::ZQdata*>(ui::openForm("ZQdata"));
    testing::click(&aux->Label2[0]);
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.window) + " box " + std::to_string(e.box) + ": " + e.typed);
        ui::Form* w = ui::openForm(e.window);
        auto* box = qobject_cast<QLineEdit*>(w->control("Text1", e.box));
        ASSERT_TRUE(box);
        const std::string before = textOf(*box);
        type(box, e.typed);
        if (e.taken) {
            EXPECT_NE(textOf(*box), before) << "taken";
            EXPECT_FALSE(ui::showsRefusalLook(*box));
        } else {
            EXPECT_EQ(textOf(*box), before) << "refused, the value kept";
            EXPECT_TRUE(ui::showsRefusalLook(*box));
        }
        type(box, before);  // back as it was, for the next entry
    }
}

}  // namespace
}  // namespace tinctor::app::readme
