// The metamerism-index list MIVRL by clicks: the main window's recipe as row 1 of an empty
// list, the cost, the rows and their illuminants, lines saved as jobs (checked as bytes on
// disk), the print request, select-all with DEL armed, a failed append, the dye-table pick.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include <QPixmap>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/dyes/dye_database.h"
#include "engine/jobs/job_archive.h"
#include "engine/search/mi_list_row.h"
#include "platform/numeric_text.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/search/mi_list_fixture.h"
#include "tests/support/no_write_override.h"
#include "tests/support/screen_checks.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"

namespace tinctor::search::test {
namespace {

double valueOf(const QWidget& w) { return platform::numericValue(textOf(w)); }

std::vector<uint8_t> candidateBytes() { return testing::readBytes(engine::textListPath(99)); }

// A stand-in of a window that another window opens by name.
struct StandIn : ui::Form {
    explicit StandIn(const char* name) : ui::Form(name, ui::FormLook{}) {}
};

TEST_F(MiListTest, AnEmptyListShowsTheMainRecipeDyesAsRowOneComputed) {
    shared().RecipeDyeNames[1] = dye(2);  // Red 3B, priced 41
    shared().RecipeDyeNames[2] = dye(5);  // Violet B, priced 44
    open();
    EXPECT_EQ(w->RowsLoaded, 0);
    EXPECT_EQ(textOf(w->Label1[0]), dye(2));
    EXPECT_EQ(textOf(w->Label1[1]), dye(5));
    EXPECT_EQ(textOf(w->Label2[2]), "-");  // a slot without a dye
    // The standard is 0.5 % Red 3B and 0.3 % Violet B by the mixing model: both come back.
    EXPECT_NEAR(valueOf(w->Label2[0]), 0.5, 0.01);
    EXPECT_NEAR(valueOf(w->Label2[1]), 0.3, 0.01);
    EXPECT_EQ(textOf(w->Label13[0]), "0.34");  // 0.5 x 0.41 + 0.3 x 0.44 = 0.337
    EXPECT_FALSE(textOf(w->Label12[0]).empty());
    EXPECT_LT(valueOf(w->Label5[0]), 0.05);  // ΔE*ab under D65 of a recipe the model reaches
    for (int p = 1; p <= 31; ++p)
        EXPECT_NEAR(valueOf(w->Label9[p - 1]), shared().StandardReflectance[p], 0.2) << p;
    EXPECT_TRUE(textOf(w->Label1[9]).empty());  // row 2 stays empty
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    EXPECT_EQ(w->CurrentRow, 1);
}

TEST_F(MiListTest, TwoAndAHalfPercentOfADyePricedFortyCostsOne) {
    shared().StandardReflectance = engine::test::mixedReflectance({{0, 2.5}});  // Yellow 3R, priced 40
    putCandidate(1, 1, {1});
    open();
    EXPECT_NEAR(valueOf(w->Label2[0]), 2.5, 0.01);
    EXPECT_EQ(textOf(w->Label13[0]), "1.00");
    EXPECT_EQ(textOf(w->Label6[34]), "1");
}

TEST_F(MiListTest, LinesOneAndThreeAreAppendedLastFirstAsBlankJobsWithTheirRowsMaterials) {
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2, 5});
    putCandidate(3, 2, {3, 2, 5});  // material 2
    // The archive buffer holds a deleted job from an earlier read: none of it may carry over.
    auto& left = engine::jobArchive().JobBuffer;
    left.DeletionMark = "1";
    left.VatNumber = "VAT-OLD";
    left.BatchReflectance[5] = 33.0f;
    open();
    ASSERT_EQ(w->RowsLoaded, 1);
    w->Text1[0].setText("K-100");
    w->Text1[1].setText("Cotton knit");
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    testing::click(&w->Label3[2]);
    testing::click(&w->Label10[2]);
    w->Text1[6].setText("K-103");
    const std::string row3Dye1 = textOf(w->Label1[18]), row3Amount1 = textOf(w->Label2[18]);
    testing::click(&w->Command1[2]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().PickedCombinationCount, -777);
    EXPECT_EQ(shared().CurrentMaterial, 1);

    const std::vector<uint8_t> file = testing::readBytes(monthFile());
    ASSERT_EQ(file.size(), 2u * 650u);
    struct Expect { std::size_t at; const char* colour; int material; std::string dye1; };
    for (const Expect& e : {Expect{0, "K-103", 2, dye(3)}, Expect{650, "K-100", 1, dye(2)}}) {
        EXPECT_EQ(platform::trimmed(testing::chars(file, e.at, 30)), e.colour);
        EXPECT_EQ(platform::trimmed(testing::chars(file, e.at + 30, 30)), "Cotton knit");
        EXPECT_EQ(testing::chars(file, e.at + 60, 12), std::string(12, ' '));  // vat
        EXPECT_EQ(platform::trimmed(testing::chars(file, e.at + 220, 20)), e.dye1);
        for (int p = 1; p <= 31; ++p) {
            EXPECT_EQ(testing::le16(file, e.at + 96 + 2 * (p - 1)),
                      static_cast<int16_t>(std::nearbyint(shared().StandardReflectance[p] * 100)));
            EXPECT_EQ(testing::le16(file, e.at + 158 + 2 * (p - 1)), 0) << "sample point " << p;
        }
        for (int d = 1; d <= 9; ++d) EXPECT_EQ(testing::le16(file, e.at + 629 + 2 * (d - 1)), e.material);
        EXPECT_EQ(testing::chars(file, e.at + 438, 12), "202603151020");
        EXPECT_EQ(testing::chars(file, e.at + 628, 1), "0");
        EXPECT_EQ(testing::chars(file, e.at + 647, 3), "   ");  // deletion mark and the unused two
    }
    EXPECT_EQ(row3Dye1, dye(3));
    EXPECT_FLOAT_EQ(testing::leF32(file, 400), static_cast<float>(platform::numericValue(row3Amount1)));
}

TEST_F(MiListTest, LongTextsAreCutToTheirFieldsAtWholeCharacters) {
    // Dye 10: a name of eleven double-byte characters (22 bytes) in a 20-byte field.
    const std::string longName = "深藍色反應性染料特級品";
    auto& h = engine::dyeDatabase().DyeHeaderBuffer;
    h.clear();
    h.name = longName;
    int32_t record = 10;
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
    putCandidate(1, 1, {2, 10});
    open();
    ASSERT_EQ(textOf(w->Label1[1]), longName);
    w->Text1[0].setText(QString::fromStdString(std::string("色號") + std::string(23, 'A') + "深藍色"));  // 4 + 23 + 6 bytes
    w->Text1[1].setText(QString::fromStdString(std::string(29, 'P') + "棉"));  // 29 + 2 bytes in 30
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    testing::click(&w->Command1[2]);
    const std::vector<uint8_t> file = testing::readBytes(monthFile());
    ASSERT_EQ(file.size(), 650u);
    // Ten whole characters and nothing of the eleventh.
    auto text = [&](std::size_t at, std::size_t width) {
        return platform::decodeCp950(platform::ConstBytes(file).subspan(at, width));
    };
    EXPECT_EQ(text(240, 20), "深藍色反應性染料特級");
    EXPECT_EQ(text(30, 30), std::string(29, 'P') + " ");
    EXPECT_EQ(text(0, 30), std::string("色號") + std::string(23, 'A') + "深 ");
    // The dye without levels shows "-", which is stored as 0.
    EXPECT_EQ(testing::leF32(file, 404), 0.0f);
}

TEST_F(MiListTest, AnMiOf12345Shows1235AndReachesThePrintRequestAs123) {
    putCandidate(1, 1, {2, 5});
    open();
    w->Text1[0].setText("K-7");
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    engine::MiRowResult result;
    result.differences.valid = true;
    result.differences.metamerismIndex = 12.345f;
    w->DE666(1, result);
    EXPECT_EQ(textOf(w->Label12[0]), "12.35");

    // Without the recipe sheet "列印" is refused and saves nothing.
    testing::click(&w->Command1[3]);
    EXPECT_TRUE(refused(w->Command1[3]));
    EXPECT_FALSE(std::filesystem::exists(monthFile()));

    StandIn sheet("LIST9");
    ui::registerForm("LIST9", [&sheet]() -> ui::Form* { return &sheet; });
    testing::click(&w->Command1[3]);
    const auto& request = shared().ListRequest;
    EXPECT_EQ(request.chars(1, 8), "1       ");
    EXPECT_EQ(request.chars(9, 8), "11111111");
    EXPECT_EQ(request.chars(17, 4), "12.3");
    EXPECT_EQ(request.chars(21, 78), std::string(78, ' '));
    EXPECT_EQ(request.chars(99, 2), "AA");
    EXPECT_EQ(shared().ListProfileIndex, 0);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_TRUE(w->isVisible());  // the list stays open with its lines
    EXPECT_EQ(w->LineRows[1], 1);
    EXPECT_EQ(testing::readBytes(monthFile()).size(), 650u);
    ui::windows().registry.erase("LIST9");
}

TEST_F(MiListTest, IlluminantAInRowThreeRecomputesThatRowAloneAndEveryRowEndsUnderD65) {
    shared().StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}, {8, 0.4}});
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2, 5});
    putCandidate(3, 1, {2, 3, 4});
    open();
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    const auto row1 = rowTexts(1), row2 = rowTexts(2), row3 = rowTexts(3);
    testing::click(&w->Label4[6 * 2 + 1]);  // row 3, "A"
    EXPECT_EQ(w->RowIlluminants[3], 2);
    EXPECT_EQ(w->CurrentRow, 3);
    EXPECT_EQ(ui::backColour(&w->Label4[13]), ui::qb(9));
    EXPECT_EQ(ui::backColour(&w->Label4[12]), ui::qb(0));
    EXPECT_EQ(rowTexts(1), row1);
    EXPECT_EQ(rowTexts(2), row2);
    const auto row3UnderA = rowTexts(3);
    EXPECT_NE(row3UnderA, row3);  // the second pass now works under A
    EXPECT_EQ(std::vector<std::string>(row3UnderA.begin(), row3UnderA.begin() + 9),
              std::vector<std::string>(row3.begin(), row3.begin() + 9));  // the same dyes
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    EXPECT_EQ(colour::colorimetry().CurrentObserver, colour::Observer10);

    // Row 3 computed alone, in a window that computed nothing before, is the same row.
    w.reset();
    engine::test::setRecipe({{6, 1.7f}, {7, 0.9f}});  // other amounts left in the working recipe
    w = std::make_unique<ListWindow>();
    w->Form_Load();
    w->RowIlluminants[3] = 2;
    int16_t count = 0, first = 3, last = 3;
    w->HUGET(count, first, last);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rowTexts(3), row3UnderA);
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
    EXPECT_EQ(shared().CurrentMaterial, 1);
}

TEST_F(MiListTest, SelectAllWithDelArmedRecordsTheRowsAndDeletesNoCandidate) {
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2});
    putCandidate(3, 1, {2, 3});
    open();
    const auto before = candidateBytes();
    // Without a colour number select-all is refused.
    testing::click(&w->Label6[33]);
    EXPECT_TRUE(refused(w->Label6[8]));
    EXPECT_EQ(w->SelectAllOn, 0);
    w->Text1[0].setText("K-9");
    testing::click(&w->Label6[36]);
    testing::click(&w->Label6[37]);
    ASSERT_EQ(w->DeleteArmed, 1);
    testing::click(&w->Label6[33]);
    EXPECT_EQ(w->SelectAllOn, 1);
    EXPECT_EQ(candidateBytes(), before);
    EXPECT_EQ(w->DeleteArmed, 1);
    EXPECT_EQ(w->CopyArmed, 1);
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(w->LineRows[j], j);
        EXPECT_EQ(textOf(w->Label10[j - 1]), std::to_string(j));
        EXPECT_EQ(w->Text1[j + 3].text().toStdString(), "K-9");
    }
    EXPECT_EQ(w->LineRows[4], 0);
    EXPECT_EQ(textOf(w->Label1[0]), dye(2));  // the rows still show their candidates
    // Off again would empty the lines not filed: refused on the switch, the lines kept.
    testing::click(&w->Label6[33]);
    EXPECT_TRUE(refused(w->Label6[33]));
    EXPECT_EQ(w->SelectAllOn, 1);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(w->LineRows[j], j);
    // Once the lines are filed, off again clears every line.
    StandIn sheet("LIST9");
    ui::registerForm("LIST9", [&sheet]() -> ui::Form* { return &sheet; });
    testing::click(&w->Command1[3]);
    ASSERT_EQ(testing::readBytes(monthFile()).size(), 3u * 650u);
    ui::recheckRefusals();
    EXPECT_FALSE(refused(w->Label6[33]));
    testing::click(&w->Label6[33]);
    EXPECT_EQ(w->SelectAllOn, 0);
    for (int j = 1; j <= 8; ++j) EXPECT_EQ(w->LineRows[j], 0);
    ui::windows().registry.erase("LIST9");
}

TEST_F(MiListTest, DelArmedDeletesTheClickedCandidateInPlace) {
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2});
    open();
    testing::click(&w->Label6[36]);
    testing::click(&w->Label3[0]);
    const auto bytes = candidateBytes();
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 40), std::string(40, ' '));
    EXPECT_EQ(textOf(w->Label1[0]), "");
    EXPECT_EQ(textOf(w->Label1[9]), dye(1));  // row 2 keeps its number
    EXPECT_EQ(w->DeleteArmed, 0);
}

TEST_F(MiListTest, CopyArmedWritesTheCurrentRowsCandidateAsTheClickedRow) {
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2});
    open();
    testing::click(&w->Label3[0]);
    testing::click(&w->Label6[37]);
    testing::click(&w->Label3[4]);
    const auto bytes = candidateBytes();
    ASSERT_EQ(bytes.size(), 200u);
    EXPECT_EQ(std::string(bytes.begin() + 160, bytes.begin() + 170), "0100020005");
    EXPECT_EQ(std::string(bytes.begin() + 80, bytes.begin() + 160), std::string(80, ' '));
    EXPECT_EQ(textOf(w->Label1[36]), dye(2));
    EXPECT_EQ(textOf(w->Label1[18]), "");  // rows 3 and 4 hold no dyes
    EXPECT_EQ(textOf(w->Label12[2]), "");
    EXPECT_EQ(rowTexts(5), rowTexts(1));
}

TEST_F(MiListTest, AFailedAppendLeavesTheCountAndTheFileAsTheyWere) {
    putCandidate(1, 1, {2, 5});
    open();
    // The month holds one job already; its file cannot be written.
    auto& job = engine::jobArchive().JobBuffer;
    job = engine::JobRecord{};
    job.ColourNumber = "OLD";
    int32_t record = 0;
    ASSERT_TRUE(engine::JobArchiveFile(engine::WriteRecord, record, "2603"));
    ::chmod(monthFile().c_str(), 0444);
    testing::WithoutWriteOverride noOverride;
    if (testing::WithoutWriteOverride::writable(monthFile())) GTEST_SKIP() << "files stay writable here";
    const auto before = testing::readBytes(monthFile());
    shared().PickedCombinationCount = 0;
    w->Text1[0].setText("K-1");
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    testing::click(&w->Command1[2]);
    EXPECT_EQ(shared().PickedCombinationCount, 0);
    EXPECT_EQ(testing::readBytes(monthFile()), before);
    EXPECT_TRUE(refused(w->Command1[2]));
    EXPECT_TRUE(w->isVisible());  // nothing was saved: the window stays with its line
    EXPECT_EQ(w->LineRows[1], 1);
}

TEST_F(MiListTest, AnEmptyColourNumberRefusesConfirmAndALine) {
    putCandidate(1, 1, {2, 5});
    open();
    testing::click(&w->Label10[0]);
    EXPECT_TRUE(refused(w->Label6[8]));
    EXPECT_EQ(w->LineRows[1], 0);
    testing::click(&w->Command1[2]);
    EXPECT_TRUE(refused(w->Command1[2]));
    EXPECT_TRUE(refused(w->Command1[3]));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(std::filesystem::exists(monthFile()));
}

TEST_F(MiListTest, ADyeTablePickForRowSixWithThreeCandidatesBecomesRecordFour) {
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2});
    putCandidate(3, 1, {2, 3});
    open();
    StandIn table("TO25B");
    ui::registerForm("TO25B", [&table]() -> ui::Form* { return &table; });
    testing::click(&w->Label1[9 * 5 + 2]);  // a dye cell of row 6
    EXPECT_EQ(w->PickTargetRow, 6);
    EXPECT_TRUE(table.isVisible());
    // The table hands back two picks.
    auto& s = shared();
    s.SelectionDyeRecords[0] = 2;
    s.SelectionDyeRecords[1] = 4;
    s.SelectionDyeRecords[2] = 5;
    w->Form_Activate();
    EXPECT_EQ(w->PickTargetRow, 0);
    const auto bytes = candidateBytes();
    ASSERT_EQ(bytes.size(), 160u);
    EXPECT_EQ(platform::trimmed(std::string(bytes.begin() + 120, bytes.end())), "0100040005");
    EXPECT_EQ(textOf(w->Label1[27]), dye(4));
    EXPECT_EQ(textOf(w->Label1[28]), dye(5));
    EXPECT_FALSE(textOf(w->Label12[3]).empty());  // computed
    EXPECT_TRUE(textOf(w->Label1[45]).empty());

    // A pick for row 2 replaces row 2.
    testing::click(&w->Label1[9]);
    s.SelectionDyeRecords[0] = 1;
    s.SelectionDyeRecords[1] = 9;
    w->Form_Activate();
    const auto replaced = candidateBytes();
    ASSERT_EQ(replaced.size(), 160u);
    EXPECT_EQ(platform::trimmed(std::string(replaced.begin() + 40, replaced.begin() + 80)), "010009");
    EXPECT_EQ(textOf(w->Label1[9]), dye(9));
    EXPECT_EQ(textOf(w->Label1[10]), "");
    ui::windows().registry.erase("TO25B");
}

TEST_F(MiListTest, ACandidateOutsideTheMaterialsIsAnEmptyRow) {
    putCandidate(1, 27, {2, 5});
    putCandidate(2, 0, {2, 5});
    putCandidate(3, 1, {2, 5});
    open();
    EXPECT_EQ(textOf(w->Label1[0]), "");
    EXPECT_EQ(textOf(w->Label1[9]), "");
    EXPECT_EQ(textOf(w->Label12[0]), "");
    EXPECT_EQ(textOf(w->Label1[18]), dye(2));
}

TEST_F(MiListTest, APhrasePickedThroughAHeaderLabelGoesIntoTheListsOwnBox) {
    open();
    StandIn picker("GET420");
    ui::registerForm("GET420", [&picker]() -> ui::Form* { return &picker; });
    testing::click(&w->Label6[10]);  // material text
    EXPECT_EQ(shared().PhraseListNumber, 13);
    EXPECT_TRUE(picker.isVisible());
    shared().PhrasePickerText = "Polyester";
    picker.Unload();
    w->Form_Activate();
    EXPECT_EQ(w->Text1[2].text().toStdString(), "Polyester");
    EXPECT_TRUE(shared().PhrasePickerText.empty());
    ui::windows().registry.erase("GET420");
}

TEST_F(MiListTest, ClearDeletesTheCandidateListAndEmptiesEveryRow) {
    putCandidate(1, 1, {2, 5});
    open();
    ASSERT_FALSE(textOf(w->Label12[0]).empty());
    testing::click(&w->Command1[4]);
    // The list is gone and stays gone: counting it for the label brings no file back.
    EXPECT_FALSE(std::filesystem::exists(engine::textListPath(99)));
    EXPECT_EQ(MIVRL::candidateCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(engine::textListPath(99)));
    EXPECT_EQ(textOf(w->Label1[0]), "");
    EXPECT_EQ(textOf(w->Label12[0]), "");
    EXPECT_EQ(w->RowsLoaded, 0);
}

TEST_F(MiListTest, WhileRowsAreComputedAnotherComputationIsRefusedAndEnbStopsThenCloses) {
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2});
    bool clicked = false, refusedWhileRunning = false;
    // The first pump of the engine's passes lets two clicks through: an illuminant of row 2,
    // which would start another computation, and "Enb".
    engine::searchControl().PumpEvents = [&] {
        if (clicked) return;
        clicked = true;
        testing::click(&w->Label4[7]);
        refusedWhileRunning = refused(w->Label4[7]);
        testing::click(&w->Command1[0]);
    };
    w = std::make_unique<ListWindow>();
    open();
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(refusedWhileRunning);
    EXPECT_FALSE(refused(w->Label4[7])) << "the refusal goes with the computation";
    EXPECT_EQ(w->RowIlluminants[2], 1);
    EXPECT_GE(w->busyState().refusedClicks(), 1);
    EXPECT_FALSE(w->busyState().busy());
    EXPECT_FALSE(engine::searchControl().Running);
    EXPECT_FALSE(w->isVisible());            // closed once the loop had stopped
    EXPECT_EQ(textOf(w->Label12[1]), "");    // row 2 was not started
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, colour::IlluminantD65);
}

TEST_F(MiListTest, EightComputedRowsInThreeLanguages) {
    ASSERT_TRUE(tools::installCaptions(tinctor::testing::sourceDataDir()));
    colour::captions().reset();
    shared().StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}, {8, 0.4}});
    const std::vector<std::vector<int>> rows = {{2, 5, 9}, {2, 5}, {1, 2, 3}, {2, 3, 4, 5}, {7, 5, 9}, {2, 6, 9}, {4, 5, 8, 9}, {2, 5, 9, 1}};
    for (std::size_t r = 0; r < rows.size(); ++r) putCandidate(static_cast<int32_t>(r + 1), 1, rows[r]);
    open();
    w->Text1[0].setText("K-2603");
    w->Text1[1].setText("Cotton knit");
    testing::click(&w->Label3[1]);
    testing::click(&w->Label10[0]);
    for (int r = 1; r <= 8; ++r) EXPECT_FALSE(textOf(w->Label12[r - 1]).empty()) << r;
    // Printed twice: the note beside the header says the line was not filed again.
    StandIn sheet("LIST9");
    ui::registerForm("LIST9", [&sheet]() -> ui::Form* { return &sheet; });
    testing::click(&w->Command1[3]);
    testing::click(&w->Command1[3]);
    ui::windows().registry.erase("LIST9");
    sheet.hide();
    EXPECT_FALSE(textOf(w->Label6[38]).empty());
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    EXPECT_EQ(tinctor::testing::overlaps(*w), std::vector<std::string>{});
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        EXPECT_EQ(tinctor::testing::captionMisfits(*w), std::vector<std::string>{}) << "language " << language;
        const QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(miListWidth() / 15, miListHeight() / 15));
        const std::string name = language == 2 ? "mi_list.png" : "mi_list_" + std::to_string(language) + ".png";
        if (keep) shot.save(QString::fromStdString((std::filesystem::path(keep) / name).string()));
    }
}

// A job is filed once: two candidates recorded in two lines, "列印", "列印", "確認" file two jobs,
// and the list says which lines it did not file again; a line changed after its filing replaces
// its own earlier job, byte for byte in place.
TEST_F(MiListTest, ASecondPrintOrConfirmOfTheSameLinesFilesNothingNewAndSaysWhich) {
    ASSERT_TRUE(tools::installCaptions(tinctor::testing::sourceDataDir()));
    colour::captions().reset();
    ui::chooseLanguage(1);
    putCandidate(1, 1, {2, 5});
    putCandidate(2, 1, {1, 2, 5});
    open();
    w->Text1[0].setText("K-1");
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    testing::click(&w->Label3[1]);
    testing::click(&w->Label10[1]);
    EXPECT_TRUE(w->holdsUnfiledWork());
    StandIn sheet("LIST9");
    ui::registerForm("LIST9", [&sheet]() -> ui::Form* { return &sheet; });
    testing::click(&w->Command1[3]);
    const std::vector<uint8_t> filed = testing::readBytes(monthFile());
    ASSERT_EQ(filed.size(), 2u * 650u);
    EXPECT_FALSE(w->holdsUnfiledWork());
    EXPECT_EQ(textOf(w->Label6[38]), "");
    sheet.hide();
    testing::click(&w->Command1[3]);
    EXPECT_TRUE(testing::readBytes(monthFile()) == filed) << "nothing new, nothing rewritten";
    EXPECT_EQ(textOf(w->Label6[38]), "Filed before, not again: line 1 2");
    EXPECT_FALSE(refused(w->Command1[3]));

    // Line 2's colour number corrected: the next print replaces the job that line filed
    // (record 1: lines are filed last first), in place, and leaves line 1's alone.
    w->Text1[5].setText("K-1B");
    sheet.hide();
    testing::click(&w->Command1[3]);
    const std::vector<uint8_t> after = testing::readBytes(monthFile());
    ASSERT_EQ(after.size(), 2u * 650u);
    EXPECT_TRUE(std::equal(after.begin() + 650, after.end(), filed.begin() + 650)) << "line 1's job";
    EXPECT_EQ(platform::trimmed(testing::chars(after, 0, 30)), "K-1B");
    EXPECT_TRUE(std::equal(after.begin() + 30, after.begin() + 650, filed.begin() + 30)) << "the rest of line 2's job";
    EXPECT_EQ(textOf(w->Label6[38]), "Filed before, not again: line 1; Earlier filing replaced: line 2");

    // "確認" files nothing new either, and closes.
    testing::click(&w->Command1[2]);
    EXPECT_TRUE(testing::readBytes(monthFile()) == after);
    EXPECT_FALSE(w->isVisible());
    ui::windows().registry.erase("LIST9");
}

// The close of a list whose recorded lines are not filed is refused, on "Enb" and on the frame,
// and the lines stay; once filed, "Enb" closes.
TEST_F(MiListTest, EnbAndTheFrameCloseAreRefusedOverLinesNotFiled) {
    putCandidate(1, 1, {2, 5});
    open();
    w->Text1[0].setText("K-2");
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    testing::click(&w->Command1[0]);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(refused(w->Command1[0]));
    EXPECT_EQ(w->LineRows[1], 1);
    w->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    // A candidate recorded in a line is not deleted from under it.
    testing::click(&w->Label6[36]);
    testing::click(&w->Label3[0]);
    EXPECT_TRUE(refused(w->Label3[0]));
    EXPECT_EQ(textOf(w->Label1[0]), dye(2));
    testing::click(&w->Label6[36]);
    testing::click(&w->Command1[2]);  // filed, and closed
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(testing::readBytes(monthFile()).size(), 650u);
}

// The list's work is the jobs its lines would file, their header texts included, never its
// boxes: with no line recorded nothing typed files anything; a product name typed after a line
// was filed makes that line's job one not filed (End refused) until the next print files it.
TEST_F(MiListTest, TheWorkIsTheJobsTheLinesWouldFileWithTheirHeaderTexts) {
    // The items are named from the caption table (here in English).
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    ui::chooseLanguage(1);
    putCandidate(1, 1, {2, 5});
    open();
    w->Text1[0].setText("K-3");
    w->Text1[1].setText("PRODUCT A");
    w->Text1[5].setText("typed into a line not recorded");
    const ui::WorkImage none = w->workToFile();
    ASSERT_EQ(none.items().size(), static_cast<std::size_t>(MiRows));
    EXPECT_EQ(none.items()[0].value, "files nothing");
    EXPECT_FALSE(w->holdsUnfiledWork());
    testing::click(&w->Label3[0]);
    testing::click(&w->Label10[0]);
    EXPECT_TRUE(w->holdsUnfiledWork());
    StandIn sheet("LIST9");
    ui::registerForm("LIST9", [&sheet]() -> ui::Form* { return &sheet; });
    testing::click(&w->Command1[3]);
    ASSERT_EQ(testing::readBytes(monthFile()).size(), 650u);
    EXPECT_FALSE(w->holdsUnfiledWork());
    const ui::WorkImage filed = w->workToFile();
    w->Text1[1].setText("PRODUCT B");
    EXPECT_EQ(w->workToFile().firstDifference(filed), "line 1 product name");
    EXPECT_TRUE(w->holdsUnfiledWork());
    testing::click(&w->Command1[0]);
    EXPECT_TRUE(w->isVisible());
    sheet.hide();
    testing::click(&w->Command1[3]);  // the line's job replaced in place
    EXPECT_EQ(testing::readBytes(monthFile()).size(), 650u);
    EXPECT_FALSE(w->holdsUnfiledWork());
    ui::windows().registry.erase("LIST9");
}

// A list opened again shows no line it does not record: the row and colour number a line
// showed when the window last closed go with the opening, as does "select all" lit, and the
// line clicked records anew.
TEST_F(MiListTest, AListOpenedAgainShowsNoLineItDoesNotRecord) {
    putCandidate(1, 1, {2, 5});
    open();
    w->Text1[0].setText("K-4");
    testing::click(&w->Label6[33]);  // select all: row 1 recorded in line 1
    ASSERT_EQ(textOf(w->Label10[0]), "1");
    StandIn sheet("LIST9");
    ui::registerForm("LIST9", [&sheet]() -> ui::Form* { return &sheet; });
    testing::click(&w->Command1[3]);  // filed, and the lines stay on show
    ASSERT_EQ(testing::readBytes(monthFile()).size(), 650u);
    sheet.hide();
    testing::click(&w->Command1[0]);
    ASSERT_FALSE(w->isVisible());
    ui::windows().registry.erase("LIST9");
    open();
    EXPECT_EQ(w->LineRows[1], 0);
    EXPECT_EQ(textOf(w->Label10[0]), "") << "line 1 shows a row it does not record";
    EXPECT_EQ(w->Text1[4].text().toStdString(), "");
    EXPECT_NE(ui::backColour(&w->Label6[33]), ui::qb(11)) << "select all shows on while it is off";
    EXPECT_FALSE(w->holdsUnfiledWork());
    // The line clicked records the selected row under the colour number, as at the first opening.
    w->Text1[0].setText("K-5");
    testing::click(&w->Label10[0]);
    EXPECT_EQ(textOf(w->Label10[0]), "1");
    EXPECT_EQ(w->Text1[4].text().toStdString(), "K-5");
    EXPECT_TRUE(w->holdsUnfiledWork());
}

}  // namespace
}  // namespace tinctor::search::test
