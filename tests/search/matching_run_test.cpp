// The matching run VRL333 by clicks: stored results shown again for the standard last
// matched, the result pages (page ends, the peak filter's numbering, the score of "MI", the
// names left for the automatic search), the picks and what "ok 1" and "ok 8" hand over, the
// run and its END, the hand-back to the automatic search, and the window in three languages.
#include "search/matching_run.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <set>

#include "colour/caption_table.h"
#include "colour/curve_comparison.h"
#include "engine/dyes/ks_model.h"
#include "engine/records/list_files.h"
#include "engine/search/matching_run.h"
#include "engine/recipes/named_dye_set_solver.h"
#include "engine/state/search_control.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/search/matching_run_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/screen_checks.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/draw_record.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::search {
namespace {

using engine::shared;
using testing::MatchResult;

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

struct Window : VRL333 {
    using VRL333::Form_Activate;
};

class MatchingRunTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        engine::matchRunWindow().reset();
        engine::test::setUpRecipeEngine();
        int32_t record = 1;
        float unused = 0;
        engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
        shared().StandardReflectance = engine::test::mixedReflectance({{0, 0.4}, {1, 0.3}, {2, 0.2}});
        std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\zqKS"));
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        w.reset();
        engine::matchRunWindow().reset();
        testing::resetWindowModules();
    }
    static std::string dye(int record) { return engine::test::fixtureDyes()[static_cast<std::size_t>(record - 1)].name; }
    void logStandard() {
        float result = 0;
        ASSERT_TRUE(engine::SameTargetLog(engine::WriteRecord, shared().StandardReflectance, result));
    }
    // Makes the window and records what each picture draws from then on.
    void make() {
        w = std::make_unique<Window>();
        for (int i = 0; i < MatchPictures; ++i) w->Picture1[static_cast<std::size_t>(i)]->record = &drawn[static_cast<std::size_t>(i)];
    }
    void open() {
        if (!w) make();
        w->Show();
    }
    // The window opened on one result whose first dye, record 20 of material 5, is `name`.
    void openOnOneResultOfOneDye(const char* name) {
        auto& h = engine::dyeDatabase().DyeHeaderBuffer;
        h.clear();
        h.name = name;
        int32_t record = 20;
        int16_t material = 5;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
        logStandard();
        testing::writeMatchResults({{20, 0, 0}}, 5);
        open();
    }
    void forget() {
        for (auto& d : drawn) d.clear();
    }
    // The texts a picture printed, in order.
    std::vector<std::string> texts(int picture) const {
        std::vector<std::string> out;
        for (const ui::DrawOp& op : drawn[static_cast<std::size_t>(picture)])
            if (op.kind == ui::DrawKind::Text) out.push_back(op.text.toStdString());
        return out;
    }
    int lines(int picture) const {
        int n = 0;
        for (const ui::DrawOp& op : drawn[static_cast<std::size_t>(picture)]) n += op.kind == ui::DrawKind::Line;
        return n;
    }
    std::string candidateRecord(int r) {
        const auto bytes = testing::readBytes(engine::textListPath(99));
        if (bytes.size() < static_cast<std::size_t>(r) * 40) return {};
        return platform::trimmed(std::string(bytes.begin() + (r - 1) * 40, bytes.begin() + r * 40));
    }
    void tick() {
        clock.seconds += 1.5;
        w->Timer1_Timer();
    }
    testing::StepClock clock;
    std::unique_ptr<Window> w;
    std::array<ui::DrawRecord, MatchPictures> drawn;
};

TEST_F(MatchingRunTest, TheStandardLastMatchedShowsTheStoredResultsWithoutASearch) {
    logStandard();
    testing::writeMatchResults({{1, 2, 3, 0.002f, 0}, {1, 2, 5, 0.3f, 2}}, 1);
    const auto before = testing::readBytes(engine::matchRunResultPath());
    ASSERT_EQ(engine::readMatchRunResults().count, 2) << before.size();
    open();
    // "MI" and caption "0" are chosen, the stored count shows, page 1 is drawn.
    EXPECT_EQ(engine::matchRunWindow().ScoreMode, 2);
    EXPECT_EQ(engine::matchRunWindow().ClassLimit, -1);
    EXPECT_EQ(textOf(w->Label5[4]), "2");
    EXPECT_EQ(w->CurrentPage, 1);
    const auto first = texts(0);
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(first[0], "0001");
    EXPECT_EQ(first[1], "< 0 >");  // the exact triple peaks where the standard does
    EXPECT_EQ(first[3], dye(1));
    EXPECT_EQ(first[5], dye(2));
    EXPECT_EQ(first[7], dye(3));
    // The named-set solver finds the standard's own amounts 0.4, 0.3, 0.2 %.
    EXPECT_NEAR(std::stod(first[4]), 0.4, 0.01);
    EXPECT_NEAR(std::stod(first[6]), 0.3, 0.01);
    EXPECT_NEAR(std::stod(first[8]), 0.2, 0.01);
    EXPECT_EQ(texts(1).at(0), "0002");
    EXPECT_TRUE(texts(2).empty());
    EXPECT_EQ(lines(0), 60);  // two dashed curves of 30 segments
    // No search ran: the result file is as it was written.
    EXPECT_EQ(testing::readBytes(engine::matchRunResultPath()), before);
    EXPECT_EQ(w->RunStarted, 0);
}

TEST_F(MatchingRunTest, ADifferentStandardShowsNothingUntilVrl) {
    logStandard();
    testing::writeMatchResults({{1, 2, 3}}, 1);
    shared().StandardReflectance[10] += 1.0f;
    open();
    EXPECT_TRUE(texts(0).empty());
    EXPECT_TRUE(w->Command1[1].isEnabled());
}

TEST_F(MatchingRunTest, OkOneNamesTheDyesInTheSummarysMaterialAndLogsTheStandard) {
    // Material 2 holds other dyes under the same records; the current material is 1.
    testing::nameDyes(2, 5, "Second");
    logStandard();
    shared().StandardReflectance[10] += 1.0f;  // a new standard: "ok 1" logs it
    testing::writeMatchResults({{1, 2, 3}, {2, 4, 5}}, 2);
    shared().CurrentMaterial = 1;
    shared().SearchOpenedByMain = 1;
    open();
    testing::click(&w->Label8[0]);
    EXPECT_EQ(w->Own.material, 2);  // the page shows the file's material
    EXPECT_EQ(shared().CurrentMaterial, 1) << "and chooses nothing outside the window";
    testing::click(w->Picture1[1]);
    EXPECT_EQ(w->SelectedResult, 2);
    EXPECT_EQ(candidateRecord(1), "02000200040005");
    const auto logBefore = testing::readBytes(engine::targetLogPath()).size();
    tick();  // the timer enables "ok 1" for the pick
    testing::click(&w->Command1[3]);
    auto& s = shared();
    EXPECT_EQ(s.CurveShape[0], 12345);
    EXPECT_EQ(s.TransferDyeCodes[1], "Second 02");
    EXPECT_EQ(s.TransferDyeCodes[2], "Second 04");
    EXPECT_EQ(s.TransferDyeCodes[3], "Second 05");
    EXPECT_EQ(s.CurveShape[1], 2);
    EXPECT_EQ(s.CurveShape[3], 5);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.DyeMaterials[k], 2);
    EXPECT_EQ(s.PickedCombinationCount, 0);
    EXPECT_EQ(s.SearchOpenedByMain, 0);
    EXPECT_FALSE(w->isVisible());
    // The standard is appended to the log (66-byte records, points in hundredths).
    const auto log = testing::readBytes(engine::targetLogPath());
    ASSERT_EQ(log.size(), logBefore + 66);
    EXPECT_EQ(testing::le16(log, logBefore + 2 * 9), static_cast<int16_t>(std::nearbyint(s.StandardReflectance[10] * 100)));
}

TEST_F(MatchingRunTest, OkOneWithoutASelectedResultDoesNothing) {
    testing::writeMatchResults({{1, 2, 3}}, 1);
    open();
    w->Command1[3].setEnabled(true);
    testing::click(&w->Command1[3]);
    EXPECT_EQ(shared().CurveShape[0], 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MatchingRunTest, WithThePeakFilterPictureThreePicksTheThirdPeakMatchedResult) {
    logStandard();
    std::vector<MatchResult> results = testing::cyclingResults(12);
    testing::writeMatchResults(results, 1);
    auto& peak = shared().PeakMatchedList;
    const int16_t matched[] = {2, 5, 7, 8, 10, 11, 12};
    peak[0] = 7;
    for (int k = 0; k < 7; ++k) peak[k + 1] = matched[k];
    open();
    forget();
    testing::click(&w->Label5[7]);
    EXPECT_EQ(w->PeakFilter, 1);
    EXPECT_EQ(textOf(w->Label5[7]), "7");
    // Pictures 1-7 are numbered 0001-0007 (positions, not records); the rest stay empty.
    for (int i = 0; i < 7; ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%04d", i + 1);
        ASSERT_FALSE(texts(i).empty()) << i;
        EXPECT_EQ(texts(i)[0], number);
    }
    EXPECT_TRUE(texts(7).empty());
    // Picture 3 shows record 7 = dyes 7, 8, 9.
    EXPECT_EQ(texts(2).at(3), dye(7));
    testing::click(w->Picture1[2]);
    EXPECT_EQ(w->SelectedResult, 7);
    EXPECT_EQ(candidateRecord(1), "01000700080009");
    EXPECT_EQ(textOf(w->Label5[11]), "1");
    // Picture 8 has no peak-matched result: nothing is picked.
    testing::click(w->Picture1[7]);
    EXPECT_EQ(w->PickCount, 1);
    // Filter off again: page 1 shows records 1..12.
    testing::click(&w->Label5[7]);
    EXPECT_EQ(w->PeakFilter, 0);
    EXPECT_EQ(ui::backColour(&w->Label5[7]), ui::qb(0));
}

TEST_F(MatchingRunTest, SixtyResultsFillPage1AndPictures1To11OfPage2) {
    logStandard();
    testing::writeMatchResults(testing::cyclingResults(60), 1);
    open();
    EXPECT_EQ(texts(48).at(0), "0049");
    forget();
    testing::click(&w->Label8[1]);
    EXPECT_EQ(w->CurrentPage, 2);
    for (int i = 0; i < 11; ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%04d", 50 + i);
        ASSERT_FALSE(texts(i).empty()) << i;
        EXPECT_EQ(texts(i)[0], number);
    }
    for (int i = 11; i < MatchPictures; ++i) EXPECT_TRUE(texts(i).empty()) << i;
    // Page 2 leaves the names for the automatic search blank.
    for (int k = 0; k <= 23; ++k) EXPECT_TRUE(shared().SearchDyeNames[k].empty());
    forget();
    testing::click(&w->Label8[2]);
    for (int i = 0; i < MatchPictures; ++i) EXPECT_TRUE(texts(i).empty());
    // A click on an empty picture picks nothing.
    testing::click(w->Picture1[0]);
    EXPECT_EQ(w->PickCount, 0);
}

TEST_F(MatchingRunTest, InMiModeThePrintedScoreIsTheCurveShapeDifferenceItself) {
    logStandard();
    // Two dyes of the standard and one other: the solver cannot reach the shape exactly.
    testing::writeMatchResults({{1, 2, 4}}, 1);
    auto expected = [&](int16_t mode) {
        auto& s = shared();
        for (int d = 1; d <= 9; ++d) s.DyeSetNames[d] = d <= 3 ? dye(d == 3 ? 4 : d) : "";
        colour::Curve standard, mixture;
        float difference = 0, flag = engine::ColourStageRequest;
        EXPECT_TRUE(engine::SolveNamedDyeSet(standard, mixture, difference, flag));
        float score = 0;
        if (mode == 1) {
            for (int p = 1; p <= 31; ++p) score += std::fabs(standard[p] - mixture[p]);
            score /= 100;
        } else {
            colour::CurveShapeDifference(standard, mixture, score);
        }
        return score;
    };
    const float mi = expected(2), line = expected(1);
    ASSERT_GT(mi, 0.001f);
    open();
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(mi));
    EXPECT_EQ(texts(0).at(2), text);  // not 10 x the difference
    forget();
    testing::click(&w->Label5[8]);
    testing::click(&w->Label8[0]);
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(line));
    EXPECT_EQ(texts(0).at(2), text);
}

TEST_F(MatchingRunTest, Page1WithThirtyDistinctDyesLeavesTheFirst24Names) {
    testing::nameDyes(3, 30, "Dye");
    logStandard();
    // 49 results over dyes 1..30, each result bringing new names in turn: (1,2,3), (4,5,6)...
    std::vector<MatchResult> results;
    for (int k = 0; k < 49; ++k) {
        const auto a = static_cast<int16_t>(1 + (3 * k) % 30);
        results.push_back({a, static_cast<int16_t>(a + 1), static_cast<int16_t>(a + 2)});
    }
    testing::writeMatchResults(results, 3);
    open();
    auto& names = shared().SearchDyeNames;
    for (int k = 0; k <= 23; ++k) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "Dye %02d", k + 1);
        EXPECT_EQ(names[k], expected) << k;
    }
    EXPECT_EQ(shared().SearchDyeRequest[0], 3);
}

// A name too long for the room before the amounts even at the smallest size it is shrunk to.
TEST_F(MatchingRunTest, ALongDyeNameEndsMarkedBeforeTheAmounts) {
    ASSERT_NO_FATAL_FAILURE(openOnOneResultOfOneDye("Lemon Yellow 4G Extra Concentrated"));
    ASSERT_EQ(texts(0).size(), 9u);
    const QString shown = QString::fromStdString(texts(0)[3]);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Lemon Yellow"))) << texts(0)[3];
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << texts(0)[3];
    // Cut only at the smallest size, which it is measured at; the whole name is the picture's tip.
    const ui::DrawOp* name = nullptr;
    for (const ui::DrawOp& op : drawn[0])
        if (op.kind == ui::DrawKind::Text && op.text == shown) name = &op;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fontSize, 6);
    EXPECT_EQ(w->Picture1[0]->FontSize, 12);
    w->Picture1[0]->FontSize = name->fontSize;
    EXPECT_LE(w->Picture1[0]->TextWidth(shown), 1900 - 30);
    w->Picture1[0]->FontSize = 12;
    EXPECT_EQ(w->Picture1[0]->toolTip(), QStringLiteral("Lemon Yellow 4G Extra Concentrated"));
    EXPECT_EQ(texts(0)[5], "");  // no second or third dye
    EXPECT_EQ(texts(0)[4], "0.00000");
    // The name left for the automatic search is the whole name.
    EXPECT_EQ(shared().SearchDyeNames[0], "Lemon Yellow 4G Extra Concentrated");
}

// "Lemon Yellow 4G" is wider at size 12 than the room before the amounts: it is printed whole,
// smaller, and ends before its amount.
TEST_F(MatchingRunTest, ADyeNameTooWideAtTwelvePointsIsPrintedWholeSmaller) {
    ASSERT_NO_FATAL_FAILURE(openOnOneResultOfOneDye("Lemon Yellow 4G"));
    ui::PictureBox& p = *w->Picture1[0];
    p.FontSize = 12;
    ASSERT_GT(p.TextWidth(QStringLiteral("Lemon Yellow 4G")), 1900 - 30 - 100) << "the case needs a name too wide at 12";
    const ui::DrawOp* name = nullptr;
    const ui::DrawOp* amount = nullptr;
    for (const ui::DrawOp& op : drawn[0]) {
        if (op.kind != ui::DrawKind::Text || op.y1 != 400) continue;
        if (op.x1 == 30) name = &op;
        if (op.x1 == 1900) amount = &op;
    }
    ASSERT_TRUE(name && amount);
    EXPECT_EQ(name->text.toStdString(), "Lemon Yellow 4G");
    EXPECT_LT(name->fontSize, 12);
    EXPECT_GE(name->fontSize, 6);
    p.FontSize = name->fontSize;
    EXPECT_LE(name->x1 + p.TextWidth(name->text), amount->x1);
    EXPECT_EQ(amount->fontSize, 12) << "the amounts keep the layout's size";
    p.FontSize = 12;
}

TEST_F(MatchingRunTest, EightPicksFillTheListAndANinthOnlySelects) {
    logStandard();
    testing::writeMatchResults(testing::cyclingResults(10), 1);
    open();
    for (int i = 0; i < 8; ++i) testing::click(w->Picture1[static_cast<std::size_t>(i)]);
    EXPECT_EQ(textOf(w->Label5[11]), "8");
    EXPECT_EQ(candidateRecord(1), "01000100020003");
    EXPECT_EQ(candidateRecord(7), "01000700080009");
    EXPECT_EQ(candidateRecord(8), "01000100020003");  // result 8 repeats the first triple
    testing::click(w->Picture1[9]);
    EXPECT_EQ(w->PickCount, 8);
    EXPECT_EQ(w->SelectedResult, 10);
    EXPECT_EQ(testing::readBytes(engine::textListPath(99)).size(), 8u * 40);
    // Two or more picks: "ok 8" is the one highlighted.
    tick();
    EXPECT_TRUE(w->Command1[2].isEnabled());
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Command1[3]), ui::qb(7));
    // CLS: the picks go, their count shows 0.
    testing::click(&w->Command1[5]);
    EXPECT_EQ(w->PickCount, 0);
    EXPECT_EQ(textOf(w->Label5[11]), "0");
    EXPECT_FALSE(std::filesystem::exists(engine::textListPath(99)));
    tick();
    EXPECT_FALSE(w->Command1[2].isEnabled());
    EXPECT_EQ(ui::backColour(&w->Command1[3]), ui::qb(8));
}

TEST_F(MatchingRunTest, OnePickHighlightsOkOneAndOkEightKeepsThePicks) {
    logStandard();
    testing::writeMatchResults(testing::cyclingResults(3), 1);
    shared().SearchOpenedByMain = 1;
    open();
    tick();  // no picks yet: both buttons greyed
    EXPECT_FALSE(w->Command1[3].isEnabled());
    testing::click(w->Picture1[0]);
    // At once, not at the timer's next tick: a quick click on "ok 1" is not lost.
    EXPECT_TRUE(w->Command1[3].isEnabled());
    EXPECT_EQ(ui::backColour(&w->Command1[3]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Command1[2]), ui::qb(7));
    testing::click(w->Picture1[2]);
    testing::click(&w->Command1[2]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().PickedCombinationCount, 2);
    EXPECT_EQ(shared().SearchOpenedByMain, 0);
    EXPECT_EQ(candidateRecord(2), "01000300040005");
}

TEST_F(MatchingRunTest, ACurrentMaterialOutsideTheButtonsBecomesOne) {
    for (int16_t m : {int16_t{0}, int16_t{27}, int16_t{-3}}) {
        shared().CurrentMaterial = m;
        w.reset();
        open();
        EXPECT_EQ(w->Own.material, 1) << m;
        EXPECT_EQ(shared().CurrentMaterial, m) << "the program's material is not the window's to set";
        EXPECT_EQ(ui::backColour(&w->Label1[0]), ui::qb(11));
        w->Command1_Click(0);
    }
}

TEST_F(MatchingRunTest, TheMaterialButtonsCountNamedDyesWithoutMakingFiles) {
    testing::nameDyes(4, 12, "Four");
    open();
    EXPECT_EQ(textOf(w->Label2[0]), "9");
    EXPECT_EQ(textOf(w->Label2[3]), "12");
    EXPECT_EQ(textOf(w->Label2[5]), "");  // "##" shows 0 as nothing
    EXPECT_FALSE(std::filesystem::exists(engine::dyeHeaderPath(6)));
    testing::click(&w->Label1[5]);
    EXPECT_EQ(w->Own.material, 6);
    EXPECT_EQ(shared().CandidateDyeList[0], 0);
    EXPECT_FALSE(std::filesystem::exists(engine::dyeHeaderPath(6)));
    testing::click(&w->Label1[3]);
    EXPECT_EQ(shared().CandidateDyeList[0], 12);
    EXPECT_EQ(shared().CandidateDyeList[12], 12);
    // Material 1's nine dyes with levels are marked as used.
    testing::click(&w->Label1[0]);
    EXPECT_EQ(shared().CandidateDyeList[0], 9);
    EXPECT_EQ(shared().UsedDyeIndex[421], 9);
}

TEST_F(MatchingRunTest, TheReferenceDepthIsTheStandardsLowestPoint) {
    open();
    int lowest = 1;
    for (int p = 2; p <= 31; ++p)
        if (shared().StandardReflectance[p] < shared().StandardReflectance[lowest]) lowest = p;
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(shared().StandardReflectance[lowest]));
    EXPECT_EQ(textOf(w->Label5[0]), text);
    EXPECT_EQ(ui::backColour(&w->Label3[lowest - 1]), ui::qb(11));
    EXPECT_EQ(textOf(w->Label3[30]), "700");
}

TEST_F(MatchingRunTest, WithoutAStandardNoPageIsDrawnAndMaterialOneIsListed) {
    logStandard();
    testing::writeMatchResults({{1, 2, 3}}, 1);
    shared().StandardReflectance = colour::Curve{};
    open();
    EXPECT_TRUE(texts(0).empty());
    EXPECT_EQ(shared().CandidateDyeList[0], 9);
}

TEST_F(MatchingRunTest, VrlRunsTheSearchAndShowsPage1) {
    shared().CurrentMaterial = 1;
    open();
    testing::click(&w->Command1[1]);
    EXPECT_EQ(w->RunStarted, 1);
    EXPECT_EQ(w->ResultsShown, 1);
    const engine::MatchRunResults results = engine::readMatchRunResults();
    ASSERT_GE(results.count, 1);
    EXPECT_EQ(results.material, 1);
    // The standard's own three dyes come first.
    EXPECT_EQ(results.records[0].DyeRecords[1], 1);
    EXPECT_EQ(results.records[0].DyeRecords[2], 2);
    EXPECT_EQ(results.records[0].DyeRecords[3], 3);
    EXPECT_EQ(texts(0).at(3), dye(1));
    EXPECT_TRUE(w->Command1[0].isEnabled());
    EXPECT_EQ(textOf(w->Label5[4]), std::to_string(results.count));
    // END after a search logs the standard and closes.
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    float same = 9;
    engine::SameTargetLog(engine::CountRecords, shared().StandardReflectance, same);
    EXPECT_EQ(same, 0.0f);
}

TEST_F(MatchingRunTest, EndDuringARunStopsItAndEndAfterTheStopCloses) {
    shared().CurrentMaterial = 1;
    open();
    int pumps = 0;
    engine::searchControl().PumpEvents = [&] {
        if (++pumps == 2) testing::click(&w->Command1[0]);
    };
    testing::click(&w->Command1[1]);
    engine::searchControl().PumpEvents = {};
    EXPECT_EQ(engine::matchRunWindow().StopRequest, 2);
    EXPECT_EQ(engine::matchRunWindow().SearchRunning, 0);
    EXPECT_TRUE(w->isVisible());
    // A stopped run leaves no summary: the page shows nothing.
    EXPECT_TRUE(texts(0).empty());
    // The run has ended: END is back, and closes the window.
    EXPECT_TRUE(w->Command1[0].isEnabled());
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MatchingRunTest, DyesTickedInTheDyeTableRunAtOnceAndTheMarkIsCleared) {
    open();
    // As the dye table leaves it on confirm: three ticked dyes of material 1.
    auto& s = shared();
    s.UsedDyeIndex[0] = 1;
    for (int i = 1; i <= 421; ++i) s.UsedDyeIndex[i] = 0;
    s.UsedDyeIndex[1] = 1;
    s.UsedDyeIndex[2] = 2;
    s.UsedDyeIndex[3] = 3;
    s.UsedDyeIndex[421] = 3;
    s.CandidateDyeHues[0] = 2;
    w->Form_Activate();
    EXPECT_EQ(s.CandidateDyeList[0], 3);
    EXPECT_EQ(s.CandidateDyeHues[0], 0);
    EXPECT_EQ(s.UsedDyeIndex[0], 0);
    EXPECT_EQ(textOf(w->Label5[3]), "1");  // one combination, the standard's own
    EXPECT_EQ(textOf(w->Label5[1]), "1");
    EXPECT_EQ(texts(0).at(3), dye(1));
}

TEST_F(MatchingRunTest, OpenedFromTheAutomaticSearchItShowsPage1AndClosesItselfWithinASecond) {
    logStandard();
    testing::writeMatchResults({{1, 2, 3}, {2, 4, 6}}, 1);
    auto& s = shared();
    s.MatchRunFromSearch = 1;
    s.SearchDyeRequest[1] = 12;
    s.SearchOpenedByMain = 1;  // the main window opened the automatic search
    open();
    EXPECT_EQ(w->CloseWhenIdle, 1);
    EXPECT_EQ(s.SearchDyeNames[0], dye(1));
    EXPECT_EQ(s.SearchDyeNames[3], dye(4));
    EXPECT_EQ(s.SearchDyeNames[4], dye(6));
    EXPECT_TRUE(s.SearchDyeNames[5].empty());
    // No search was started here: END stays, the stop request is not set.
    EXPECT_TRUE(w->Command1[0].isEnabled());
    EXPECT_EQ(engine::matchRunWindow().StopRequest, 0);
    const auto positions = std::filesystem::exists(platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC60.DAT"))
                               ? testing::readBytes(platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC60.DAT"))
                               : std::vector<uint8_t>{};
    tick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(s.MatchRunFromSearch, 0);
    EXPECT_EQ(s.SearchOpenedByMain, 1);  // the main window is not restored by the self-close
    const auto after = std::filesystem::exists(platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC60.DAT"))
                           ? testing::readBytes(platform::hostPath("D:\\ZQ18VRL\\zqKS\\ZQQC60.DAT"))
                           : std::vector<uint8_t>{};
    EXPECT_EQ(after, positions);  // no position saved
}

TEST_F(MatchingRunTest, OpenedFromTheAutomaticSearchARunHereEndsItsAskingAndTheWindowCloses) {
    auto& s = shared();
    s.MatchRunFromSearch = 1;
    s.SearchDyeRequest[1] = 12;
    s.CurrentMaterial = 1;
    open();
    EXPECT_EQ(w->CloseWhenIdle, 0);  // a new standard: no page yet
    testing::click(&w->Command1[1]);
    EXPECT_EQ(engine::matchRunWindow().StopRequest, 1);
    EXPECT_FALSE(w->Command1[0].isEnabled());
    EXPECT_EQ(w->CloseWhenIdle, 1);
    EXPECT_EQ(s.SearchDyeNames[0], dye(1));  // the standard's own triple comes first
    tick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(engine::matchRunWindow().StopRequest, 0);
    // Loaded again, END is back.
    s.MatchRunFromSearch = 0;
    open();
    EXPECT_TRUE(w->Command1[0].isEnabled());
}

TEST_F(MatchingRunTest, OpenedFromTheMainWindowAPendingNameRequestChangesNothing) {
    shared().SearchDyeRequest[1] = 12;
    shared().CurrentMaterial = 1;
    open();
    testing::click(&w->Command1[1]);
    EXPECT_EQ(engine::matchRunWindow().StopRequest, 0);
    EXPECT_TRUE(w->Command1[0].isEnabled());
    EXPECT_EQ(w->CloseWhenIdle, 0);
    tick();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MatchingRunTest, TheWindowFitsInThreeLanguages) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    logStandard();
    testing::writeMatchResults(testing::cyclingResults(60), 1);
    open();
    testing::click(w->Picture1[0]);
    testing::click(w->Picture1[8]);
    tick();
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        EXPECT_EQ(testing::captionMisfits(*w), std::vector<std::string>{}) << "language " << language;
        const QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(matchingRunWidth() / 15, matchingRunHeight() / 15));
        const std::string name = language == 1 ? "matching_run.png" : "matching_run_" + std::to_string(language) + ".png";
        if (keep) shot.save(QString::fromStdString((std::filesystem::path(keep) / name).string()));
    }
}

// A new run replaces the results the picks were made of: VRL is refused over picks held, shows
// it on the button, and keeps the picks and the results; once CLS lets the picks go the refusal
// goes and VRL runs.
TEST_F(MatchingRunTest, VrlIsRefusedOverPicksHeldUntilClsLetsThemGo) {
    logStandard();
    testing::writeMatchResults(testing::cyclingResults(10), 1);
    shared().CurrentMaterial = 1;
    open();
    testing::click(w->Picture1[0]);
    testing::click(w->Picture1[1]);
    ASSERT_EQ(w->PickCount, 2);
    ASSERT_TRUE(w->Command1[1].isEnabled());
    const auto results = testing::readBytes(engine::matchRunResultPath());
    testing::click(&w->Command1[1]);
    ui::recheckRefusals();
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[1]));
    EXPECT_EQ(w->PickCount, 2);
    EXPECT_EQ(textOf(w->Label5[11]), "2");
    EXPECT_EQ(candidateRecord(2), "01000200030004");
    EXPECT_EQ(testing::readBytes(engine::matchRunResultPath()), results) << "no run was made";
    testing::click(&w->Command1[5]);  // CLS
    EXPECT_FALSE(ui::showsRefusalLook(w->Command1[1]));
    testing::click(&w->Command1[1]);
    EXPECT_EQ(w->RunStarted, 1);
    EXPECT_NE(testing::readBytes(engine::matchRunResultPath()), results) << "the run wrote its own list";
}

}  // namespace
}  // namespace tinctor::search
