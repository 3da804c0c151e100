// The recipe sheets through the real program: the candidate sheets of the metamerism-index list
// print no corrected recipe (a job sheet drawn before left its job's in the table), a sheet
// opened for the job on display refuses LIST once another job is on display while a bookmarked
// sheet prints its own job, typed layout values are held until SAVE or a profile click, and the
// layout boxes refuse what their records cannot hold.
#include <QApplication>
#include <QThread>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/records/settings_store.h"
#include "library/recipe_sheet_window.h"
#include "qc/qc_window.h"
#include "search/auto_search.h"
#include "search/mi_list.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/cie_reference.h"
#include "tests/support/pdf_words.h"
#include "ui/job_identity.h"
#include "ui/refusal.h"

namespace tinctor::app::readme {
namespace {

// Every word printed on the first page of `pdf`, joined by blanks.
std::string printedWords(const fs::path& pdf) {
    std::string out;
    for (const testing::PdfWord& w : testing::pdfPageWords(pdf.string()).words) out += w.text + " ";
    return out;
}

// The settings file of a layout profile under the data root (ZQQC72.DAT for the second).
fs::path profileFile(const fs::path& root, int file) {
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string n = e.path().filename().string();
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::toupper(c); });
        if (n == "ZQQC" + std::to_string(file) + ".DAT") return e.path();
    }
    return {};
}

// Record r (from 1) of a layout profile file: 20 bytes.
std::string profileRecord(const fs::path& file, int r) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = static_cast<std::size_t>(r - 1) * 20;
    return at + 20 <= bytes.size() ? bytes.substr(at, 20) : std::string();
}

class SheetJobAndLayout : public PrintingWalk {
protected:
    // A second saved job, BR-002, measured and typed as the first.
    void saveASecondJob() {
        ASSERT_NO_FATAL_FAILURE(predictTheFirstMatch());
        type(boxUnder("Colour no."), "BR-002");
        testing::click(captioned(main, "SAVE", Where::Left));
    }
    library::LIST9* openSheet() { return dynamic_cast<library::LIST9*>(clickOpens(captioned(main, "List"))); }
};

// A dyed job's sheet shows its corrected recipe; once the job is cleared, the candidate sheets of
// the metamerism-index list print the candidates' amounts and no corrected recipe beside them.
TEST_F(SheetJobAndLayout, TheCandidateSheetsPrintNoCorrectedRecipeOfAJobShownBefore) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    testing::click(captioned(main, "BR-001"));
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    std::vector<std::string> corrected;
    for (int j = 0; j < 3; ++j) corrected.push_back(textOf(sheet->Label2[18 + j]));
    ASSERT_FALSE(corrected[0].empty()) << "the job sheet's corrected recipe";
    EXPECT_FALSE(sheet->holdsUnfiledWork()) << sheet->workToFile().firstDifference(sheet->workOnFile());
    testing::click(captioned(sheet, "End"));
    ASSERT_FALSE(sheet->isVisible());
    settleMain();
    testing::click(button(main, "Clear"));

    // The candidates: the standard measured, its three dyes stored as a set, "Auto", "Ok 8".
    measureInMain("standard.txt", "Standard");
    ASSERT_NO_FATAL_FAILURE(storeTheDyesAsASet());
    search::MIVRL* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(listTheAutomaticSearchsPick(list));
    type(rightOf(list, captioned(list, "Colour no.", Where::Top)), "BR-009");
    testing::click(&list->Label3[0]);   // row 1
    testing::click(&list->Label10[0]);  // print line 1
    sheet = dynamic_cast<library::LIST9*>(clickOpens(captioned(list, "Print")));
    ASSERT_TRUE(sheet) << "the candidate sheets";
    for (int j = 0; j < 9; ++j) EXPECT_EQ(textOf(sheet->Label2[18 + j]), "") << "corrected amount of row " << j + 1;
    ASSERT_FALSE(textOf(sheet->Label2[9]).empty()) << "the candidate's amounts";
    testing::click(captioned(sheet, "List"));  // the toggle beside LIST
    const fs::path pdf = printedBy([&] { testing::click(captioned(sheet, "LIST")); });
    ASSERT_FALSE(pdf.empty());
    const std::string words = printedWords(pdf);
    EXPECT_NE(words.find(textOf(sheet->Label2[9])), std::string::npos) << words;
    for (const std::string& amount : corrected)
        EXPECT_EQ(words.find(amount), std::string::npos) << "the cleared job's corrected " << amount << " in: " << words;
}

// With no bookmark the sheet lists the job on display; once another job is clicked in the main
// window's list its LIST is refused and prints nothing. A sheet of a bookmarked job names its
// own job and prints it whatever the main window shows.
TEST_F(SheetJobAndLayout, ASheetOfTheJobOnDisplayRefusesListOverAnotherJobAndABookmarkedOneDoesNot) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    saveASecondJob();
    testing::click(captioned(main, "BR-001"));
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    QWidget* second = captioned(main, "BR-002");
    ASSERT_TRUE(second);
    const uint64_t openedFor = ui::jobOnDisplay();
    testing::click(second);
    ASSERT_FALSE(ui::showsRefusalLook(*second)) << "the sheet holds no work";
    EXPECT_NE(ui::jobOnDisplay(), openedFor) << "the job row puts another job on display";
    testing::click(captioned(sheet, "List"));
    QWidget* list = captioned(sheet, "LIST");
    const auto pdfs = pdfsUnder(root.path()).size();
    testing::click(list);
    EXPECT_TRUE(ui::showsRefusalLook(*list)) << "LIST of BR-001's sheet over BR-002";
    EXPECT_EQ(pdfsUnder(root.path()).size(), pdfs) << "nothing printed";
    testing::click(captioned(sheet, "End"));
    settleMain();

    // BR-001 bookmarked: its sheet prints BR-001 with BR-002 on display.
    testing::click(captioned(main, "BR-001"));
    testing::click(&main->Label29[0]);
    ASSERT_FALSE(textOf(main->Label29[0]).empty());
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    testing::click(captioned(main, "BR-002"));
    testing::click(captioned(sheet, "List"));
    list = captioned(sheet, "LIST");
    const fs::path pdf = printedBy([&] { testing::click(list); });
    EXPECT_FALSE(ui::showsRefusalLook(*list));
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(printedWords(pdf).find("BR-001"), std::string::npos);
}

// Typed layout values are the sheet's unfiled work: End is refused over them and the title bar
// names what holds it, the main window's END does not end the program; a click on the profile
// in use loads it from its file and drops them, and End then closes the sheet.
TEST_F(SheetJobAndLayout, TypedLayoutValuesHoldTheSheetAndTheProgramUntilAProfileClickDropsThem) {
    toEnglish();
    bool ended = false;
    ui::windows().EndProgram = [&ended] { ended = true; };
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    QWidget* size = rightOf(sheet, captioned(sheet, "Colour no.", Where::Top));
    ASSERT_TRUE(size);
    const std::string sizeBefore = textOf(*size);
    type(size, "14");
    type(&sheet->Text1[5], "2000");  // field 2's X
    QWidget* end = captioned(sheet, "End");
    testing::click(end);
    EXPECT_TRUE(sheet->isVisible()) << "End refused over the typed size";
    EXPECT_TRUE(ui::showsRefusalLook(*end));
    EXPECT_NE(sheet->windowTitle().indexOf(QStringLiteral("held")), -1) << sheet->windowTitle().toStdString();
    EXPECT_EQ(textOf(*size), "14") << "kept";
    testing::click(&main->Command1[0]);  // the main window's END
    EXPECT_FALSE(ended) << "the program does not end over the sheet's typed values";
    // The profile in use, clicked: loaded from its file, the typed values gone.
    testing::click(&sheet->Label13[1]);
    EXPECT_EQ(textOf(*size), sizeBefore);
    testing::click(end);
    EXPECT_FALSE(sheet->isVisible());
    ui::windows().EndProgram = nullptr;
}

// The layout's boxes take what their records keep and refuse the rest with the value kept: a
// number box takes a number of 16 bits not below 0 (no exponent form), the sheet shift a
// negative one too, a column width at most 255, a title box a text of at most 20 characters;
// "abc" in a size box is refused, and SAVE never stores it.
TEST_F(SheetJobAndLayout, TheLayoutBoxesRefuseWhatTheirRecordsCannotHoldAndSaveStoresNoneOfIt) {
    toEnglish();
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    const std::string longText = "ABCDEFGHIJKLMNOPQRSTU";  // 21 characters
    const std::vector<BoxEntry> table = {
        {4, "size of field 2", "12", true},       {4, "size of field 2", "abc", false},
        {4, "size of field 2", "-5", false},      {4, "size of field 2", "1e1", false},
        {4, "size of field 2", "99999", false},   {4, "size of field 2", longText, false},
        {4, "size of field 2", "12x", false},     {63, "graph width", "-40000", false},
        {63, "graph width", "2.5e3", false},       {63, "graph width", "1e9", false},
        {71, "dye column width", "300", false},   {71, "dye column width", "20", true},
        {61, "sheet shift X", "-5", true},        {61, "sheet shift X", "-40000", false},
        {75, "title 1", "abc", true},             {75, "title 1", "-5", true},
        {75, "title 1", longText, false},         {75, "title 1", "Lot 4 / 2027", true},
    };
    std::printf("ENTRY | window | box | entry | verdict\n");
    expectEntryVerdicts("LIST9", sheet->Text1, table);
    type(&sheet->Text1[4], "14");
    type(&sheet->Text1[4], "abc");
    ASSERT_EQ(textOf(sheet->Text1[4]), "14");
    testing::click(captioned(sheet, "DH"));
    testing::click(button(sheet, "SAVE"));
    const fs::path file = profileFile(root.path(), 72);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(profileRecord(file, 4), "14" + std::string(18, ' ')) << "size of field 2 as stored";
    EXPECT_EQ(profileRecord(file, 75), "Lot 4 / 2027" + std::string(8, ' '));
    ui::windows().refusals.clear();
}

}  // namespace
}  // namespace tinctor::app::readme

namespace tinctor::app::readme {
namespace {


// With QC's observer 2 in force, the job sheet shows its figures as the main window computes
// them: CMC(2:1) under D65 and 2 degrees, and its illuminant table under each illuminant with
// 2 degrees (it was 10 degrees whatever was in force); the settings in force stay QC's.
TEST_F(SheetJobAndLayout, AJobSheetComputesUnderD65AndItsTableUnderEachIlluminantWithTheObserverInForce) {
    firstMatch();
    testing::click(captioned(main, "SAVE", Where::Left));
    testing::click(captioned(main, "BR-001"));
    auto* qc = dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC")));
    ASSERT_TRUE(qc);
    testing::click(&qc->Label5[35]);  // the observer "2"
    testing::click(button(qc, "End"));
    settleMain();
    ASSERT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2);
    auto* sheet = openSheet();
    ASSERT_TRUE(sheet);
    const colour::Curve standard = shippedMeasurement("standard.txt"), dyed = shippedMeasurement("trial_dyeing.txt");
    const auto s65 = testing::cieReferenceColour(standard, colour::IlluminantD65, colour::Observer2);
    const auto b65 = testing::cieReferenceColour(dyed, colour::IlluminantD65, colour::Observer2);
    const auto sA = testing::cieReferenceColour(standard, colour::IlluminantA, colour::Observer2);
    const auto bA = testing::cieReferenceColour(dyed, colour::IlluminantA, colour::Observer2);
    ASSERT_TRUE(s65 && b65 && sA && bA);
    EXPECT_NEAR(numberOf(sheet->Label1[18]), testing::cmc21Difference(*s65, *b65), 0.011) << "CMC(2:1), D65 and 2 degrees";
    EXPECT_NEAR(numberOf(sheet->Label7[0]), testing::cie76Difference(*s65, *b65), 0.006) << "D65 row, 2 degrees";
    EXPECT_NEAR(numberOf(sheet->Label7[1]), testing::cie76Difference(*sA, *bA), 0.006) << "A row, 2 degrees";
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2) << "QC's observer stays in force";
}

}  // namespace
}  // namespace tinctor::app::readme
