// The automatic combination search TO25 by clicks, on the nine dyes of the recipe engine's
// fixture (records 1..9 of material 1): the AUTO run from a returned selection, the picks and
// what "Ok 1" / "Ok 8" hand over, reopening for the same standard, the ranking pages, the page
// text, and the window in three languages.
#include "search/auto_search.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <set>

#include "colour/caption_table.h"
#include "engine/recipes/combination_enumerator.h"
#include "engine/search/combination_pages.h"
#include "engine/dyes/dye_code_sets.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/records/list_records.h"
#include "engine/state/search_control.h"
#include "engine/dyes/pick_sets.h"
#include "engine/search/search_scratch.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/host_path.h"
#include "platform/record_file.h"
#include "search/combination_counter.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/engine/recipes/recipe_fixture.h"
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
#include "ui/pump_action.h"

namespace tinctor::search {
namespace {

using engine::shared;

std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
bool refused(const QWidget& w) { return ui::backColour(&w) == ui::qb(ui::RefusalColour); }

// A clock the test moves on.
struct StepClock : platform::Clock {
    double seconds = 36000;
    double secondsSinceMidnight() const override { return seconds; }
};

struct Window : TO25 {
    using TO25::Form_Activate;
};

class AutoSearchTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        engine::test::setUpRecipeEngine();
        int32_t record = 1;
        float unused = 0;
        engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
        shared().StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}});
        std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\zqKS"));
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        w.reset();
        testing::resetWindowModules();
    }
    static std::string dye(int record) { return engine::test::fixtureDyes()[static_cast<std::size_t>(record - 1)].name; }
    // What the dye table hands back: the picks in slots 1.. and the count.
    static void handBack(const std::vector<int16_t>& records) {
        auto& s = shared();
        for (int k = 0; k <= 24; ++k) s.SelectionDyeRecords[k] = 0;
        for (std::size_t k = 0; k < records.size(); ++k) s.SelectionDyeRecords[static_cast<long>(k + 1)] = records[k];
        s.SelectionDyeRecords[0] = static_cast<int16_t>(records.size());
    }
    // Opens the window (its first activation ranks the empty code-set file), then returns a
    // selection through "單色選擇" and activates the window again, as the dye table's close does.
    void autoRun(const std::vector<int16_t>& records, int fewest, int most, int limitLabel = 11) {
        if (!w) w = std::make_unique<Window>();
        w->Show();
        testing::click(&w->Label4[limitLabel]);
        testing::click(&w->Label6[fewest - 1]);
        testing::click(&w->Label2[most - 1]);
        testing::click(&w->Command1[4]);
        handBack(records);
        w->Form_Activate();
    }
    std::string candidateRecord(int r) {
        const auto bytes = testing::readBytes(engine::textListPath(99));
        if (bytes.size() < static_cast<std::size_t>(r) * 40) return {};
        return platform::trimmed(std::string(bytes.begin() + (r - 1) * 40, bytes.begin() + r * 40));
    }
    // A second later the timer sets the Ok buttons by the pick count.
    void tick() {
        clock.seconds += 1.5;
        w->Timer1_Timer();
    }
    StepClock clock;
    std::unique_ptr<Window> w;
};

TEST_F(AutoSearchTest, FourPicksWithFewestTwoAndMostThreeGenerateTenAndRunAuto) {
    autoRun({1, 2, 5, 3}, 2, 3, 7);  // the limit 1
    EXPECT_EQ(shared().CombinationLimit, 1.0f);
    EXPECT_EQ(textOf(w->Label1[2]), "4");
    EXPECT_EQ(textOf(w->Label1[3]), "10");  // C(4,2) + C(4,3) = 6 + 4
    EXPECT_EQ(testing::readBytes(engine::combinationListPath()).size(), 200u);
    EXPECT_EQ(textOf(w->Label1[4]), "---");
    // Under the limit 1 only the combinations holding both dyes of the standard (slots 2 and 3)
    // pass: 0203, 010203 and 020304, records 4, 7 and 10, packed first in the result list.
    EXPECT_EQ(textOf(w->Label1[5]), "3");
    const auto list = testing::readBytes(engine::combinationResultPath());
    std::set<int> packed;
    for (std::size_t k = 0; k < 3; ++k) packed.insert(testing::le16(list, 6 * k));
    EXPECT_EQ(packed, (std::set<int>{4, 7, 10}));
    EXPECT_EQ(w->LastSearchStandard[0], 3.0f);
    EXPECT_EQ(w->AutoSelection[0], 4);
    EXPECT_EQ(w->SearchBusy, 0);
    EXPECT_FALSE(engine::searchControl().Running);
    // AUTO result page 1 is drawn: the first picture shows the first ranked combination.
    EXPECT_EQ(w->PictureCombination[1], testing::le16(list, 0));
    EXPECT_EQ(w->PictureCombination[4], 0);
}

// The smallest summed absolute difference between the standard's K/S and a mixture of two
// fixture dyes at amounts of 0 or more, worked here in double precision from the dyes'
// absorption bands: a grid of amounts 0..2 %, then a pattern search down to 1e-7 %.
double bestPairDifference(const colour::Curve& standard, int dyeA, int dyeB) {
    double target[32], a[32], b[32];
    for (int i = 1; i <= 31; ++i) {
        target[i] = engine::test::ksOfReflectance(standard[i]);
        a[i] = engine::test::absorption(dyeA, i);
        b[i] = engine::test::absorption(dyeB, i);
    }
    auto difference = [&](double x, double y) {
        double sum = 0;
        for (int i = 1; i <= 31; ++i) sum += std::fabs(target[i] - x * a[i] - y * b[i]);
        return sum;
    };
    double x = 0, y = 0, best = difference(0, 0);
    for (int i = 0; i <= 100; ++i)
        for (int j = 0; j <= 100; ++j)
            if (const double d = difference(0.02 * i, 0.02 * j); d < best) best = d, x = 0.02 * i, y = 0.02 * j;
    const int moves[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (double step = 0.01; step > 1e-7;) {
        bool moved = false;
        for (const auto& [dx, dy] : moves) {
            const double nx = std::max(0.0, x + dx * step), ny = std::max(0.0, y + dy * step);
            if (const double d = difference(nx, ny); d < best - 1e-15) best = d, x = nx, y = ny, moved = true;
        }
        if (!moved) step /= 2;
    }
    return best;
}

TEST_F(AutoSearchTest, TheStandardsOwnDyesRankFirstAndAPickNamesThem) {
    autoRun({1, 2, 5, 3}, 2, 2);
    // Pairs of slots 1..4 (dyes 1, 2, 5, 3): 0102 0103 0104 0203 0204 0304 are records 1..6.
    // Their best shape differences, worked independently; the first three places are far
    // enough apart (the standard's own pair 0203 about 0, then 0204, then 0102) that any
    // sound solver ranks them so, with differences in the same proportion.
    const int slotDye[5] = {0, 0, 1, 4, 2};  // fixture dyes, 0-based
    const std::pair<int, int> pairs[7] = {{0, 0}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    std::vector<std::pair<double, int>> independent;
    for (int record = 1; record <= 6; ++record)
        independent.emplace_back(
            bestPairDifference(shared().StandardReflectance, slotDye[pairs[record].first], slotDye[pairs[record].second]),
            record);
    std::sort(independent.begin(), independent.end());
    ASSERT_LT(independent[0].first, 1e-3);
    ASSERT_GT(independent[2].first, 1.3 * independent[1].first) << "the second and third places stand apart";
    ASSERT_GT(independent[3].first, 1.3 * independent[2].first) << "the third and fourth places stand apart";
    const auto list = testing::readBytes(engine::combinationResultPath());
    ASSERT_GE(list.size(), 3 * engine::ResultPairRecord::Size);
    engine::ResultPairRecord ranked[3];
    for (std::size_t k = 0; k < 3; ++k)
        ranked[k] = engine::ResultPairRecord::decode(
            platform::ConstBytes(list).subspan(k * engine::ResultPairRecord::Size, engine::ResultPairRecord::Size));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ranked[k].Index, independent[k].second) << "place " << k + 1;
    EXPECT_LT(ranked[0].Value, 0.05f * ranked[1].Value);
    // The listed differences are the independent ones on the solver's normalised scale: one
    // factor for all.
    EXPECT_NEAR(ranked[1].Value / ranked[2].Value, independent[1].first / independent[2].first,
                0.05 * independent[1].first / independent[2].first);
    EXPECT_EQ(w->PictureCombination[1], 4);
    testing::click(w->Picture1[0]);
    EXPECT_EQ(textOf(w->Label1[14]), "1");
    EXPECT_EQ(candidateRecord(1), "0100020005");
    EXPECT_EQ(w->PickedNames[1], dye(2)) << "the pick is the window's own until Ok 1";
    EXPECT_EQ(w->PickedNames[2], dye(5));
}

TEST_F(AutoSearchTest, ThreePicksThenOk8HandOverTheListAndLeaveTheFlagAtZero) {
    autoRun({1, 2, 5, 3}, 2, 2);
    for (int i = 0; i < 3; ++i) testing::click(w->Picture1[static_cast<std::size_t>(i)]);
    EXPECT_EQ(w->PickCount, 3);
    EXPECT_EQ(shared().PickedCombinationCount, 0) << "picks are the window's own until Ok 8";
    tick();
    EXPECT_EQ(ui::backColour(&w->Command1[11]), ui::qb(11));
    testing::click(&w->Command1[11]);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shared().PickedCombinationCount, 3);
    EXPECT_EQ(shared().SearchReturnFlag, 0);
    for (int r = 1; r <= 3; ++r) {
        const std::string record = candidateRecord(r);
        EXPECT_EQ(record.size(), 10u) << r;  // "01" and two dyes as "0000"
        EXPECT_EQ(record.substr(0, 2), "01");
    }
    EXPECT_EQ(candidateRecord(4), "");
}

TEST_F(AutoSearchTest, Ok1HandsOverTheDyesOfTheLastPick) {
    autoRun({1, 2, 5, 3}, 2, 2);
    std::vector<std::string> third;
    for (int i = 0; i < 3; ++i) testing::click(w->Picture1[static_cast<std::size_t>(i)]);
    third = {w->PickedNames[1], w->PickedNames[2]};
    EXPECT_FALSE(third[0].empty());
    testing::click(&w->Label3[1]);  // a later page changes the recipe rows, not the pick
    tick();
    testing::click(&w->Command1[10]);
    EXPECT_EQ(shared().SearchReturnFlag, 9);
    EXPECT_EQ(shared().PickedCombinationCount, 0);
    EXPECT_EQ(shared().RecipeDyeNames[1], third[0]);
    EXPECT_EQ(shared().RecipeDyeNames[2], third[1]);
    EXPECT_TRUE(shared().RecipeDyeNames[3].empty());
}

// A pick can be handed on at once: "Ok 1" and "Ok 8" light at the pick itself, with no tick of
// the window's timer between (a colourist clicks "Ok 1" the moment the pick shows).
TEST_F(AutoSearchTest, APickLightsTheOkButtonsAtOnce) {
    autoRun({1, 2, 5, 3}, 2, 2);
    ASSERT_FALSE(w->Command1[10].isEnabled());
    testing::click(w->Picture1[0]);
    ASSERT_EQ(w->PickCount, 1);
    EXPECT_TRUE(w->Command1[10].isEnabled());
    EXPECT_TRUE(w->Command1[11].isEnabled());
    EXPECT_EQ(ui::backColour(&w->Command1[10]), ui::qb(11)) << "one pick: \"Ok 1\" lit";
    testing::click(w->Picture1[1]);
    EXPECT_EQ(ui::backColour(&w->Command1[11]), ui::qb(11)) << "two picks: \"Ok 8\" lit";
    testing::click(&w->Command1[10]);
    EXPECT_EQ(shared().SearchReturnFlag, 9) << "\"Ok 1\" hands the pick over";
}

TEST_F(AutoSearchTest, OkButtonsActOnlyWithAPickAndAnEmptyPictureIsNoPick) {
    autoRun({1, 2}, 2, 2);  // one combination: pictures 2..25 stay empty
    testing::click(w->Picture1[1]);
    EXPECT_EQ(w->PickCount, 0);
    tick();
    EXPECT_FALSE(w->Command1[10].isEnabled());
    EXPECT_EQ(ui::backColour(&w->Command1[10]), ui::qb(8));
    w->Command1_Click(10);  // even when reached directly
    w->Command1_Click(11);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shared().SearchReturnFlag, 0);
}

TEST_F(AutoSearchTest, ReopeningForTheSameStandardRestoresTheRunAlsoAfterTheCounterRewroteTheList) {
    autoRun({1, 2, 5, 3}, 2, 2);
    const std::string accepted = textOf(w->Label1[5]);
    const auto results = testing::readBytes(engine::combinationResultPath());
    const auto list = testing::readBytes(engine::combinationListPath());
    testing::click(&w->Command1[0]);
    EXPECT_FALSE(w->isVisible());
    // The combination counter writes another list meanwhile.
    int16_t n = 7, fewest = 3, most = 3, count = 0;
    ASSERT_TRUE(engine::EnumerateCombinations(n, fewest, most, count));
    w->Show();
    EXPECT_EQ(textOf(w->Label1[5]), accepted);
    EXPECT_EQ(testing::readBytes(engine::combinationResultPath()), results);  // no new run
    EXPECT_EQ(testing::readBytes(engine::combinationListPath()), list);      // the run's list again
    EXPECT_EQ(w->PictureCombination[1], 4);
    EXPECT_EQ(shared().SelectionDyeRecords[0], 4);
}

// The combination counter beside the search: seven slots, three dyes each (35 triples).
std::unique_ptr<k1199> tripleCounter() {
    auto counter = std::make_unique<k1199>();
    counter->Show();
    testing::click(&counter->Label4[6]);
    testing::click(&counter->Label2[2]);
    testing::click(&counter->Label3[2]);
    return counter;
}

// The pairs of the picks {1, 2, 5, 3}: 0102 0103 0104 0203 0204 0304, as the run generates them.
std::vector<uint8_t> pairsOfFour() {
    std::string text;
    for (const char* pair : {"0102", "0103", "0104", "0203", "0204", "0304"}) text += std::string(pair) + std::string(16, ' ');
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST_F(AutoSearchTest, ACountDuringARunLeavesThePagesAndThePickTheRunsCombinations) {
    auto counter = tripleCounter();
    // The count is clicked while the run lets events through after its first combination.
    bool counted = false;
    ui::atNextPump([&] {
        EXPECT_EQ(w->SearchBusy, 1);
        testing::click(&counter->Command1[2]);
        counted = true;
    });
    autoRun({1, 2, 5, 3}, 2, 2);
    ASSERT_TRUE(counted);
    EXPECT_EQ(textOf(counter->Label1[CounterCountLabel]), "35");
    EXPECT_EQ(textOf(counter->Label1[0]), "010203");
    EXPECT_EQ(testing::readBytes(engine::combinationListPath()), pairsOfFour());
    // Dyes 2 and 5 (slots 2 and 3, record 4) rank first on the page; the pick names them.
    EXPECT_EQ(w->PictureCombination[1], 4);
    testing::click(&w->Label3[0]);
    EXPECT_EQ(w->PictureCombination[1], 4);
    testing::click(w->Picture1[0]);
    EXPECT_EQ(candidateRecord(1), "0100020005");
    tick();
    testing::click(&w->Command1[10]);
    EXPECT_EQ(shared().RecipeDyeNames[1], dye(2));
    EXPECT_EQ(shared().RecipeDyeNames[2], dye(5));
    EXPECT_TRUE(shared().RecipeDyeNames[3].empty());
}

TEST_F(AutoSearchTest, AutoAfterACountRunsOverAFreshListOfTheWindowsFewestAndMost) {
    autoRun({1, 2, 5, 3}, 2, 2);
    const auto results = testing::readBytes(engine::combinationResultPath());
    auto counter = tripleCounter();
    testing::click(&counter->Command1[2]);
    EXPECT_EQ(textOf(counter->Label1[CounterCountLabel]), "35");
    // A run leaves AUTO disabled; the fast option enables it again.
    ASSERT_FALSE(w->Command1[8].isEnabled());
    testing::click(&w->Label1[8]);
    ASSERT_TRUE(w->Command1[8].isEnabled());
    std::filesystem::remove(engine::combinationResultPath());
    testing::click(&w->Command1[8]);
    EXPECT_FALSE(refused(w->Command1[8]));
    EXPECT_EQ(textOf(w->Label1[3]), "6");
    EXPECT_EQ(testing::readBytes(engine::combinationListPath()), pairsOfFour());
    EXPECT_EQ(testing::readBytes(engine::combinationResultPath()), results);  // the same run again
    EXPECT_EQ(w->PictureCombination[1], 4);
    // With most 3 chosen in the window the next AUTO adds the four triples.
    testing::click(&w->Label2[2]);
    testing::click(&w->Label1[8]);
    testing::click(&w->Command1[8]);
    EXPECT_EQ(textOf(w->Label1[3]), "10");
    EXPECT_EQ(testing::readBytes(engine::combinationListPath()).size(), 200u);
    // Without picks AUTO is refused and the list stays.
    handBack({});
    testing::click(&w->Label1[8]);
    testing::click(&w->Command1[8]);
    EXPECT_TRUE(refused(w->Command1[8]));
    EXPECT_EQ(testing::readBytes(engine::combinationListPath()).size(), 200u);
    // Picks come back from the dye table: AUTO runs over them, and its refusal, whose cause
    // has gone, goes too.
    testing::click(&w->Command1[4]);
    handBack({1, 2, 5});
    ui::windows().lastActive = nullptr;
    w->noteActivated();
    EXPECT_EQ(textOf(w->Label1[3]), "4");  // three picks, fewest 2, most 3: 3 pairs and 1 triple
    EXPECT_FALSE(refused(w->Command1[8]));
}

TEST_F(AutoSearchTest, APickWhoseListWriteFailsIsNotCountedAndShowsTheRefusal) {
    autoRun({1, 2, 5, 3}, 2, 2);
    testing::click(w->Picture1[0]);
    ASSERT_EQ(w->PickCount, 1);
    // The candidate list cannot be written: a folder stands where the file goes.
    const auto list = engine::textListPath(99);
    std::filesystem::remove(list);
    std::filesystem::create_directories(list);
    testing::click(w->Picture1[1]);
    EXPECT_EQ(w->PickCount, 1);
    EXPECT_EQ(textOf(w->Label1[14]), "1");
    EXPECT_TRUE(refused(*w->Picture1[1]));
    EXPECT_TRUE(refused(w->Label1[14]));
    // "Ok 1" hands over the pick that stands in the list.
    tick();
    testing::click(&w->Command1[10]);
    EXPECT_EQ(shared().RecipeDyeNames[1], dye(2));
    EXPECT_EQ(shared().RecipeDyeNames[2], dye(5));
    EXPECT_EQ(shared().DyeMaterials[1], 1);
    EXPECT_EQ(shared().DyeMaterials[3], 0);
}

// Renames dye `record` of material 1.
void renameDye(int32_t record, const std::string& name) {
    int16_t material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::ReadRecord, record, "", material));
    engine::dyeDatabase().DyeHeaderBuffer.name = name;
    material = 1;
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
}

TEST_F(AutoSearchTest, LongDyeNamesStayInsideEveryResultPictureInThreeLanguages) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    // The standard's two dyes with the widest names a code set can hold.
    const std::string wide(18, 'W'), chinese = "藍藍藍藍藍藍藍藍藍";
    renameDye(2, wide);
    renameDye(5, chinese);
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    const std::vector<std::vector<std::string>> sets = {{wide, chinese}, {chinese, wide, dye(1)}, {wide}};
    for (std::size_t m = 0; m < sets.size(); ++m) {
        buffer = engine::DyeCodeSetRecord{};
        for (std::size_t l = 0; l < sets[m].size(); ++l)
            buffer.Fields[static_cast<long>(l + 1)] = engine::codeSetField(sets[m][l], 1);
        int32_t record = static_cast<int32_t>(m + 1);
        ASSERT_TRUE(engine::DyeCodeSetFile(engine::WriteRecord, record));
    }
    autoRun({1, 2, 5, 3}, 2, 3);
    ASSERT_GE(w->PictureCombination[1], 1);
    std::vector<ui::DrawRecord> drawn(AutoPictures);
    // Every text drawn on a page lies inside its picture, whole.
    auto checkPage = [&](const std::string& page, QWidget& label) {
        for (auto& d : drawn) d.clear();
        for (int i = 0; i < AutoPictures; ++i) w->Picture1[static_cast<std::size_t>(i)]->record = &drawn[static_cast<std::size_t>(i)];
        testing::click(&label);
        int texts = 0;
        bool longName = false;
        for (int i = 0; i < AutoPictures; ++i) {
            ui::PictureBox& p = *w->Picture1[static_cast<std::size_t>(i)];
            p.record = nullptr;
            for (const ui::DrawOp& op : drawn[static_cast<std::size_t>(i)]) {
                if (op.kind != ui::DrawKind::Text) continue;
                ++texts;
                longName = longName || op.text.startsWith(QStringLiteral("WW")) || op.text.startsWith(QStringLiteral("藍藍"));
                p.FontSize = op.fontSize;
                const std::string what = page + " picture " + std::to_string(i) + " " + op.text.toStdString();
                EXPECT_GE(op.x1, 0) << what;
                EXPECT_GE(op.y1, 0) << what;
                EXPECT_LE(op.x1 + p.TextWidth(op.text), p.ScaleWidth()) << what;
                EXPECT_LE(op.y1 + p.TextHeight(op.text), p.ScaleHeight()) << what;
            }
        }
        EXPECT_GT(texts, 0) << page;
        EXPECT_TRUE(longName) << page;
    };
    for (int16_t language = 1; language <= 3; ++language) {
        ui::chooseLanguage(language);
        w->pvbvb();
        const std::string in = " language " + std::to_string(language);
        checkPage("AUTO" + in, w->Label3[0]);
        checkPage("short ranking" + in, w->Label7[0]);
        ASSERT_EQ(w->RankedView, 1);
        checkPage("ranking" + in, w->Label5[0]);
        testing::click(&w->Label1[13]);  // ranked view off: the table in the order of the file
        checkPage("table" + in, w->Label5[0]);
        testing::click(&w->Label1[13]);
        if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
            testing::click(&w->Label3[0]);
            w->grab().save(QString::fromStdString(
                (std::filesystem::path(keep) / ("auto_search_long_names_" + std::to_string(language) + ".png")).string()));
        }
    }
}

TEST_F(AutoSearchTest, RankingPageTwoOfThirtySetsFillsFivePictures) {
    ASSERT_TRUE(engine::test::writeThirtyFixtureCodeSets());
    w = std::make_unique<Window>();
    w->Show();  // the first activation with a new standard ranks the sets
    EXPECT_EQ(textOf(w->Label1[10]), "30");
    EXPECT_EQ(w->RankedSetCount, 30);
    std::vector<ui::DrawRecord> drawn(AutoPictures);
    for (int i = 0; i < AutoPictures; ++i) w->Picture1[static_cast<std::size_t>(i)]->record = &drawn[static_cast<std::size_t>(i)];
    testing::click(&w->Label5[1]);
    for (int i = 0; i < AutoPictures; ++i) {
        EXPECT_EQ(drawn[static_cast<std::size_t>(i)].empty(), i >= 5) << i;
        w->Picture1[static_cast<std::size_t>(i)]->record = nullptr;
    }
    // The number printed in picture 1 is ranking position 26; a three-dye set prints its first
    // row at size 18, y 700.
    bool numbered = false, row = false;
    for (const ui::DrawOp& op : drawn[0]) {
        if (op.kind != ui::DrawKind::Text) continue;
        numbered = numbered || (op.text == "26" && op.x1 == 150 && op.y1 == 20);
        row = row || (op.y1 == 700 && op.x1 == 50 && op.fontSize == 18);
    }
    EXPECT_TRUE(numbered);
    EXPECT_TRUE(row);
    // A pick beyond the ranked count does nothing.
    testing::click(w->Picture1[10]);
    EXPECT_EQ(w->PickCount, 0);
    testing::click(w->Picture1[0]);
    EXPECT_EQ(w->PickCount, 1);
    testing::click(&w->Label5[0]);
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
        w->pvbvb();
        w->grab().save(QString::fromStdString((std::filesystem::path(keep) / "auto_search_ranking.png").string()));
    }
}

TEST_F(AutoSearchTest, LongNamesAndDashesStayInsideThePictures) {
    // Table page 1: sets of the longest names a code set holds (18 characters, 9 Chinese ones),
    // none of them stored (their concentration prints "---------"), one to nine rows, and the
    // standard's two dyes beside a long name.
    const std::string wide(18, 'W'), chinese = "藍藍藍藍藍藍藍藍藍";
    const std::vector<std::vector<std::string>> sets = {
        {wide}, std::vector<std::string>(9, wide), {chinese, chinese, chinese}, {dye(2), wide, dye(5)},
        std::vector<std::string>(5, chinese)};
    auto& buffer = engine::listFiles().DyeCodeSetBuffer;
    for (std::size_t m = 0; m < sets.size(); ++m) {
        buffer = engine::DyeCodeSetRecord{};
        for (std::size_t l = 0; l < sets[m].size(); ++l)
            buffer.Fields[static_cast<long>(l + 1)] = engine::codeSetField(sets[m][l], 1);
        int32_t record = static_cast<int32_t>(m + 1);
        ASSERT_TRUE(engine::DyeCodeSetFile(engine::WriteRecord, record));
    }
    w = std::make_unique<Window>();
    w->Show();
    std::vector<ui::DrawRecord> drawn(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) w->Picture1[i]->record = &drawn[i];
    testing::click(&w->Label1[13]);  // ranked view off: table page 1 in the order of the file
    ASSERT_EQ(w->RankedView, 0);
    ASSERT_EQ(w->TablePage, 1);
    for (std::size_t i = 0; i < sets.size(); ++i) {
        ui::PictureBox& p = *w->Picture1[i];
        p.record = nullptr;
        std::vector<const ui::DrawOp*> texts;
        for (const ui::DrawOp& op : drawn[i])
            if (op.kind == ui::DrawKind::Text) texts.push_back(&op);
        // The number and the difference, then a name and a concentration per row.
        ASSERT_EQ(texts.size(), 2 + 2 * sets[i].size()) << i;
        for (const ui::DrawOp* op : texts) {
            p.FontSize = op->fontSize;
            EXPECT_GE(op->x1, 0) << i << " " << op->text.toStdString();
            EXPECT_LE(op->x1 + p.TextWidth(op->text), p.ScaleWidth()) << i << " " << op->text.toStdString();
        }
        for (std::size_t r = 0; r < sets[i].size(); ++r) {
            const ui::DrawOp& name = *texts[2 + 2 * r];
            const ui::DrawOp& amount = *texts[3 + 2 * r];
            const QString full = QString::fromStdString(sets[i][r]);
            EXPECT_EQ(name.y1, amount.y1);
            EXPECT_EQ(name.x1, 50);
            p.FontSize = name.fontSize;
            EXPECT_LT(name.x1 + p.TextWidth(name.text), amount.x1) << i << " row " << r;
            // The widest names a code set holds fit whole at a smaller size: a name is never
            // cut short into another dye's name.
            EXPECT_EQ(name.text, full) << i << " row " << r;
            EXPECT_GE(name.fontSize, 6) << i << " row " << r;
            if (full == QString::fromStdString(wide) || full == QString::fromStdString(chinese)) {
                EXPECT_EQ(amount.text, QStringLiteral("---------"));
            }
        }
    }
    // Eighteen W at size 18 are far wider than the name column: that name is shown smaller,
    // the difference beside it at the layout's size.
    EXPECT_LT(drawn[0].size(), 100u);
    bool smaller = false;
    for (const ui::DrawOp& op : drawn[0])
        smaller = smaller || (op.kind == ui::DrawKind::Text && op.x1 == 50 && op.text == QString::fromStdString(wide) &&
                              op.fontSize < 18);
    EXPECT_TRUE(smaller);
    if (const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR")) {
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        colour::captions().reset();
        w->pvbvb();
        testing::click(&w->Label5[0]);
        w->grab().save(QString::fromStdString((std::filesystem::path(keep) / "auto_search_long_names.png").string()));
    }
}

TEST_F(AutoSearchTest, ANinthPickChangesNothing) {
    autoRun({1, 2, 5, 3, 4}, 2, 3);  // 10 + 10 combinations under the limit 99
    ASSERT_GE(w->PictureCombination[9], 1);
    for (int i = 0; i < 8; ++i) testing::click(w->Picture1[static_cast<std::size_t>(i)]);
    EXPECT_EQ(w->PickCount, 8);
    EXPECT_EQ(textOf(w->Label1[14]), "8");
    const auto list = testing::readBytes(engine::textListPath(99));
    ui::DrawRecord ninth;
    w->Picture1[8]->record = &ninth;
    testing::click(w->Picture1[8]);
    w->Picture1[8]->record = nullptr;
    EXPECT_EQ(w->PickCount, 8);
    EXPECT_EQ(textOf(w->Label1[14]), "8");
    EXPECT_EQ(testing::readBytes(engine::textListPath(99)), list);  // nothing written
    EXPECT_EQ(candidateRecord(9), "");
    EXPECT_FALSE(candidateRecord(8).empty());
    for (const ui::DrawOp& op : ninth) EXPECT_NE(op.kind, ui::DrawKind::Circle);  // no marker
}

TEST_F(AutoSearchTest, SaveStoresTheNextLimitClickedAndTheNextLoadReadsIt) {
    w = std::make_unique<Window>();
    w->Show();
    const auto path = engine::settingsFilePath(engine::LimitsFile);
    auto chars = [&](std::size_t at) {
        const auto bytes = testing::readBytes(path);
        return bytes.size() < at + 2 ? std::string() : std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 2);
    };
    testing::click(&w->Label1[12]);
    EXPECT_EQ(w->SaveArmed, 1);
    EXPECT_EQ(ui::backColour(&w->Label1[12]), ui::qb(9));
    testing::click(&w->Label4[6]);  // "0.8": limit index 7
    EXPECT_EQ(shared().CombinationLimit, 0.8f);
    EXPECT_EQ(chars(0), "07");
    EXPECT_EQ(w->SaveArmed, 0);
    EXPECT_EQ(ui::backColour(&w->Label1[12]), ui::qb(0));
    const std::string fewestBefore = chars(2);
    testing::click(&w->Label6[2]);  // not armed: taken, not stored
    EXPECT_EQ(shared().MinDyesPerCombination, 3);
    EXPECT_EQ(chars(2), fewestBefore);
    testing::click(&w->Label1[12]);
    testing::click(&w->Label2[3]);  // most 4
    EXPECT_EQ(chars(4), "04");
    EXPECT_EQ(chars(0), "07");
    testing::click(&w->Label1[12]);
    testing::click(&w->Label6[1]);  // fewest 2
    EXPECT_EQ(chars(2), "02");
    testing::click(&w->Label1[12]);
    testing::click(&w->Label1[12]);  // armed and disarmed again: the next click stores nothing
    testing::click(&w->Label2[5]);
    EXPECT_EQ(chars(4), "04");

    // A new window reads the stored limits at load.
    testing::click(&w->Command1[0]);
    w.reset();
    shared().CombinationLimit = 0;
    shared().CombinationLimitIndex = shared().MinDyesPerCombination = shared().MaxDyesPerCombination = 0;
    w = std::make_unique<Window>();
    w->Show();
    EXPECT_EQ(shared().CombinationLimitIndex, 7);
    EXPECT_EQ(shared().CombinationLimit, 0.8f);
    EXPECT_EQ(shared().MinDyesPerCombination, 2);
    EXPECT_EQ(shared().MaxDyesPerCombination, 4);
    EXPECT_EQ(ui::backColour(&w->Label4[6]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w->Label2[3]), ui::qb(11));
}

TEST_F(AutoSearchTest, AutoPagesEndWhereTheResultsEnd) {
    autoRun({1, 2, 5, 3, 4, 6, 7}, 2, 3);  // 21 + 35 combinations under the limit 99
    const int n = std::stoi(textOf(w->Label1[5]));
    ASSERT_GT(n, 25);
    ASSERT_LT(n, 50);
    const auto results = testing::readBytes(engine::combinationResultPath());
    testing::click(&w->Label3[1]);  // results 26..50
    EXPECT_EQ(textOf(w->Label1[6]), "26");
    EXPECT_EQ(textOf(w->Label1[7]), "50");
    for (int i = 1; i <= AutoPictures; ++i) {
        const int p = 25 + i;
        EXPECT_EQ(w->PictureCombination[i], p <= n ? testing::le16(results, 6 * static_cast<std::size_t>(p - 1)) : 0) << i;
    }
    // A picture past the last result is empty: a click picks nothing.
    testing::click(w->Picture1[static_cast<std::size_t>(n - 25)]);
    EXPECT_EQ(w->PickCount, 0);
    testing::click(w->Picture1[static_cast<std::size_t>(n - 26)]);
    EXPECT_EQ(w->PickCount, 1);
    // The last page label: nothing to show, every picture cleared and empty.
    std::vector<ui::DrawRecord> drawn(AutoPictures);
    for (int i = 0; i < AutoPictures; ++i) w->Picture1[static_cast<std::size_t>(i)]->record = &drawn[static_cast<std::size_t>(i)];
    testing::click(&w->Label3[AutoResultPages - 1]);
    EXPECT_EQ(textOf(w->Label1[6]), "651");
    EXPECT_EQ(textOf(w->Label1[7]), "675");
    for (int i = 0; i < AutoPictures; ++i) {
        w->Picture1[static_cast<std::size_t>(i)]->record = nullptr;
        EXPECT_EQ(w->PictureCombination[i + 1], 0);
        for (const ui::DrawOp& op : drawn[static_cast<std::size_t>(i)]) EXPECT_NE(op.kind, ui::DrawKind::Text) << i;
    }
    testing::click(w->Picture1[0]);
    EXPECT_EQ(w->PickCount, 1);
    // The short ranking's last page with no code set ranked: nothing is drawn either.
    for (auto& d : drawn) d.clear();
    for (int i = 0; i < AutoPictures; ++i) w->Picture1[static_cast<std::size_t>(i)]->record = &drawn[static_cast<std::size_t>(i)];
    testing::click(&w->Label7[ShortRankingPages - 1]);
    for (int i = 0; i < AutoPictures; ++i) {
        w->Picture1[static_cast<std::size_t>(i)]->record = nullptr;
        for (const ui::DrawOp& op : drawn[static_cast<std::size_t>(i)]) EXPECT_NE(op.kind, ui::DrawKind::Text) << i;
    }
    testing::click(w->Picture1[0]);
    EXPECT_EQ(w->PickCount, 1);
}

TEST_F(AutoSearchTest, CombineWithoutAStandardIsRefused) {
    w = std::make_unique<Window>();
    shared().StandardReflectance = colour::Curve{};
    w->Show();
    testing::click(&w->Command1[6]);
    EXPECT_TRUE(refused(w->Command1[6]));
    EXPECT_FALSE(platform::RecordFile::exists(engine::searchScratchPath()));
}

TEST(CandidateText, LayoutRowsAndConcentrations) {
    EXPECT_EQ(engine::candidateTextLayout(1).fontSize, 18);
    EXPECT_EQ(engine::candidateTextLayout(1).firstY, 1200);
    EXPECT_EQ(engine::candidateTextLayout(9).fontSize, 12);
    EXPECT_EQ(engine::candidateTextLayout(9).firstY, 270);
    EXPECT_EQ(engine::candidateTextLayout(9).lineStep, 210);
    EXPECT_EQ(engine::candidateTextLayout(4).concentrationLeft, 2600);
    EXPECT_EQ(engine::candidateConcentrationText(0.000005f), "---------");
    EXPECT_EQ(engine::candidateConcentrationText(0.000006f), "0.00001");
    EXPECT_EQ(engine::candidateConcentrationText(1.23456f), "1.23456");
    EXPECT_EQ(engine::candidateConcentrationText(NAN), "---------");
}

TEST_F(AutoSearchTest, WindowInThreeLanguages) {
    ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
    colour::captions().reset();
    autoRun({1, 2, 5, 3}, 2, 3);
    testing::click(w->Picture1[0]);
    testing::click(w->Picture1[1]);
    EXPECT_EQ(testing::overlaps(*w), std::vector<std::string>{});
    const QSize size(autoSearchWidth() / 15, autoSearchHeight() / 15);
    ASSERT_NO_FATAL_FAILURE(testing::expectEachLanguageFitsAndPictured(*w, size, root.path(), "auto_search"));
}

// The dye table starts a new choice: "單色選擇" is refused over picks held, shows it on the button
// and keeps the picks and their list; once the picks are let go it opens the table.
TEST_F(AutoSearchTest, TheDyeTableButtonIsRefusedOverPicksHeldUntilTheyAreLetGo) {
    autoRun({1, 2, 5, 3}, 2, 2);
    testing::click(w->Picture1[0]);
    ASSERT_EQ(textOf(w->Label1[14]), "1");
    testing::click(&w->Command1[4]);
    ui::recheckRefusals();
    EXPECT_TRUE(ui::showsRefusalLook(w->Command1[4]));
    EXPECT_EQ(textOf(w->Label1[14]), "1");
    EXPECT_EQ(candidateRecord(1), "0100020005");
    EXPECT_EQ(w->PickedNames[1], dye(2));
    EXPECT_EQ(w->SelectionPending, 0) << "no choice was started";
    testing::click(&w->Command1[12]);  // the picks let go
    EXPECT_FALSE(ui::showsRefusalLook(w->Command1[4]));
    testing::click(&w->Command1[4]);
    EXPECT_EQ(w->SelectionPending, 1);
}

}  // namespace
}  // namespace tinctor::search
