// The main window's load on a fresh data root, its services and the caption switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/host_path.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

using testing::click;
using testing::readBytes;
using testing::writeBytes;

// The 55 captions of the loader and their text numbers.
struct Caption {
    const char* array;
    int index, text;
};
// Several controls share a text number, such as 18 on Command1(10), Command1(14) and Label1(3).
// The expected text therefore follows from the text number and not from the control.
const Caption loaderTable[] = {
    {"Command1", 0, 80},   {"Command1", 1, 2589}, {"Command1", 2, 53},   {"Command1", 3, 2591},
    {"Command1", 5, 1428}, {"Command1", 7, 52},   {"Command1", 10, 18},  {"Command1", 14, 18},
    {"Command1", 18, 97},  {"Command1", 19, 45},  {"Command1", 20, 30},  {"Command1", 24, 1415},
    {"Command1", 27, 1451}, {"Command1", 28, 2591}, {"Label5", 0, 1433},  {"Label5", 1, 1434},
    {"Label5", 2, 1435},   {"Label5", 3, 1437},   {"Label5", 4, 1436},   {"Label1", 2, 1426},
    {"Label1", 3, 18},     {"Label1", 4, 351},    {"Label1", 5, 23},     {"Label1", 6, 1498},
    {"Label1", 10, 1304},  {"Label1", 12, 1440},  {"Label1", 14, 1437},  {"Label1", 15, 1438},
    {"Label1", 18, 1439},  {"Label1", 20, 2591},  {"Label1", 22, 2722},  {"Label1", 23, 2592},
    {"Label1", 24, 1548},  {"Label1", 25, 2766},  {"Label1", 26, 1330},  {"Label1", 27, 2593},
    {"Label1", 36, 1855},  {"Label1", 39, 2236},  {"Label1", 40, 2886},  {"Label1", 46, 1427},
    {"Label1", 52, 1345},  {"Label1", 53, 8},     {"Label1", 57, 2024},  {"Label1", 92, 52},
    {"Label1", 93, 51},    {"Label1", 94, 2600},  {"Label1", 95, 2721},  {"Label1", 96, 2597},
    {"Label1", 104, 2599}, {"Label1", 111, 63},   {"Label1", 118, 2562}, {"Label1", 119, 53},
    {"Label1", 132, 2221}, {"Label1", 133, 2530}, {"Label1", 141, 1855},
};

// Builds a text that names its own origin, such as "L2-1855" for text 1855 in language 2, so a
// failed comparison shows at once whether the language or the number was wrong.
std::string textOf(int language, int n) { return "L" + std::to_string(language) + "-" + std::to_string(n); }

void writeCaption(int16_t language, int32_t n, const std::string& text) {
    // CaptionTableFile takes the text from the shared TextRecord, so the record must be filled
    // before the call; its content is replaced by each call.
    colour::captions().TextRecord.Text.setText(text);
    colour::CaptionTableFile(colour::CaptionWrite, n, language);
}

std::filesystem::path settingsPath(int16_t file) { return engine::settingsFilePath(file); }

// A 20-character settings record written straight to disk.
void writeSettings(int16_t file, int32_t record, const std::string& text) {
    std::string padded = text;
    // Settings records have a fixed length, so shorter text is filled with blanks and longer text
    // would be cut at 20 characters.
    padded.resize(20, ' ');
    auto path = settingsPath(file);
    std::filesystem::create_directories(path.parent_path());
    std::vector<uint8_t> bytes = std::filesystem::exists(path) ? readBytes(path) : std::vector<uint8_t>{};
    // Writing past the end first extends the file with blanks, so skipped records read as blank
    // rather than as zero bytes. Writing record 3 of a one-record file grows it from 20 to 60
    // bytes and leaves record 2 blank.
    if (bytes.size() < size_t(record) * 20) bytes.resize(size_t(record) * 20, ' ');
    // Records count from 1, so record 3 starts at byte 40. The rest of the file was read
    // beforehand and is written back unchanged.
    std::copy(padded.begin(), padded.end(), bytes.begin() + (record - 1) * 20);
    writeBytes(path, bytes);
}

std::string settingsRecord(int16_t file, int32_t record) {
    auto bytes = readBytes(settingsPath(file));
    // A file too short to hold the whole record gives an empty string, which cannot equal a
    // 20-character expectation.
    if (bytes.size() < size_t(record) * 20) return {};
    return std::string(bytes.begin() + (record - 1) * 20, bytes.begin() + record * 20);
}

// Drops the alpha byte that QColor::rgb() puts above the three colour bytes, so only the visible
// colour is compared.
int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
int qbOf(int n) { return rgbOf(ui::qb(n)); }

class MainWindowLoadTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        engine::shared().reset();
        colour::captions().reset();
        colour::colorimetry().reset();
        ui::windows().reset();
        // Replaces the real end of the program by a counter, so a test can click END, even twice,
        // and go on using the window. It is installed after the reset of the same object.
        ui::windows().EndProgram = [this] { ++ended; };
        engine::shared().DataRoot = DefaultDataRoot;
    }
    // Show runs both the load and the first activation. Tests that need the state between the two
    // call Load themselves and Show later.
    std::unique_ptr<MPPPM> load() {
        auto w = std::make_unique<MPPPM>();
        w->Show();
        return w;
    }
    int ended = 0;
};

TEST_F(MainWindowLoadTest, FreshRootComesUpWithItsFoldersAndStartState) {
    // The state the load leaves, before the first activation takes it further.
    auto w = std::make_unique<MPPPM>();
    w->Load();
    for (const char* folder : MainFolders)
        EXPECT_TRUE(std::filesystem::is_directory(platform::hostPath(folder))) << folder;
    const auto& s = engine::shared();
    EXPECT_EQ(s.DataRoot, "D:\\ZQ18VRL");
    EXPECT_EQ(s.PlotScale, 200.0f);
    EXPECT_EQ(s.NewJobState, 1);
    EXPECT_EQ(s.SubstrateRecord, 1);
    EXPECT_EQ(s.CombinationLimitIndex, 8);
    EXPECT_EQ(s.MaxDyesPerCombination, 3);
    EXPECT_EQ(colour::colorimetry().CurrentIlluminant, 6);
    EXPECT_EQ(colour::colorimetry().CurrentObserver, 10);
    EXPECT_EQ(w->AwaitingDyedSample, 1);
    EXPECT_EQ(w->YearIndex, 3);
    EXPECT_EQ(w->SelectedJobRow, -1);
    EXPECT_EQ(w->Timer1.interval(), 10);
    EXPECT_EQ(w->Width(), 21000);
    // Ruler black with light cyan text; round selectors grey; "Pass" cyan; "NEW" light cyan.
    for (int p = 0; p <= 30; ++p) {
        EXPECT_EQ(rgbOf(w->Label9[p].backColour()), qbOf(0));
        EXPECT_EQ(rgbOf(w->Label9[p].foreColour()), qbOf(11));
        // The ruler has 31 points in steps of 10, from 400 at p = 0 to 700 at p = 30.
        EXPECT_EQ(w->Label9[p].caption().toStdString(), std::to_string(400 + 10 * p));
    }
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(rgbOf(w->Label18[k].backColour()), qbOf(7));
    EXPECT_EQ(rgbOf(w->Label1[61].backColour()), qbOf(3));
    EXPECT_EQ(rgbOf(w->Label1[143].backColour()), qbOf(11));
    EXPECT_EQ(rgbOf(w->Label31[0].backColour()), qbOf(11));
    EXPECT_EQ(rgbOf(w->Label31[3].backColour()), qbOf(7));
    // Blank K/S options: %, weight set 1, mode "Ks", depth scale 1.
    EXPECT_EQ(rgbOf(w->Label1[38].backColour()), qbOf(9));
    EXPECT_EQ(rgbOf(w->Label16[0].backColour()), qbOf(9));
    EXPECT_EQ(rgbOf(w->Label1[138].backColour()), qbOf(11));
    EXPECT_EQ(w->Text1[40].text(), "1");
    // The window closes only through END.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_NE(w->windowTitle().indexOf("Tinctor"), -1);
    EXPECT_EQ(ended, 0);
}

TEST_F(MainWindowLoadTest, CaptionsLoadInTheStoredLanguageAndSwitchToTheNext) {
    // Every text is written in all three languages, so a caption from the wrong language is found
    // as a wrong text and not as a missing one.
    for (int language = 1; language <= 3; ++language)
        for (const Caption& c : loaderTable) writeCaption(int16_t(language), c.text, textOf(language, c.text));
    colour::storeLanguageChoice(2);
    // Clears the captions held in memory, so the window has to find language 2 in the file written
    // just before.
    colour::captions().reset();
    auto w = load();
    for (const Caption& c : loaderTable)
        EXPECT_EQ(ui::caption(w->control(c.array, c.index)).toStdString(), textOf(2, c.text))
            << c.array << "(" << c.index << ")";
    EXPECT_FALSE(std::filesystem::exists(settingsPath(56)));  // the load does not store a language
    // The language label: the first click chooses 1, then 2, then 3.
    for (int language = 1; language <= 3; ++language) {
        click(&w->Label1[36]);
        EXPECT_EQ(colour::captions().CurrentLanguage, language);
        EXPECT_EQ(w->Label1[36].caption().toStdString(), textOf(language, 1855));
    }
    for (const Caption& c : loaderTable)
        EXPECT_EQ(ui::caption(w->control(c.array, c.index)).toStdString(), textOf(3, c.text))
            << c.array << "(" << c.index << ")";
    // Stored: the integer of record 1000 of language file 1, and settings file 56.
    auto table = readBytes(colour::captionFilePath(1));
    ASSERT_GE(table.size(), 1000u * 82);
    // Records are 82 bytes long, 80 of text followed by a two-byte integer. Record 1000 starts at
    // 999 * 82 = 81918, so the low byte of its integer is at 81998.
    EXPECT_EQ(table[999 * 82 + 80], 3);
    EXPECT_EQ(settingsRecord(56, 1), "3                   ");
    // Captions without a text number keep their stored caption.
    EXPECT_EQ(w->Command1[17].caption(), "VRL");
    EXPECT_EQ(w->Label1[31].caption(), "CMC 2:1");
}

struct KsOptionsCase {
    const char* record;  // KS20.DAT record 1; nullptr: no file
    // setIndex counts the Label16 cells from 0 while weightSet counts from 1, so index 6 belongs
    // to set 7. The two label numbers name the one that must be lit out of each pair.
    int unitLabel, setIndex, modeLabel;
    const char* depth;
    int weightSet;
};

TEST_F(MainWindowLoadTest, KsOptionsChooseUnitWeightSetModeAndDepthScale) {
    const KsOptionsCase cases[] = {
        {nullptr, 38, 0, 138, "1", 1},
        {"01057             1 ", 56, 6, 139, "5", 7},  // a set of 7 survives a restart
        {"00122             0 ", 38, 1, 138, "12", 2},
        {"0000X               ", 38, 0, 138, "1", 1},  // no number: set 1
    };
    for (const KsOptionsCase& c : cases) {
        SCOPED_TRACE(c.record ? c.record : "no file");
        // The file of the previous case is removed first, or the case without a file would read
        // old options.
        std::filesystem::remove(engine::ks20FilePath());
        if (c.record) {
            std::filesystem::create_directories(engine::ks20FilePath().parent_path());
            writeBytes(engine::ks20FilePath(), std::vector<uint8_t>(c.record, c.record + 20));
        }
        // Clears the weight set left in the shared state by the previous case, so the number
        // checked below comes from this load.
        engine::shared().reset();
        auto w = load();
        EXPECT_EQ(rgbOf(w->Label1[c.unitLabel].backColour()), qbOf(9));
        // Labels 38 and 56 are a pair of which exactly one is lit: whichever the case names has
        // colour 9 and the other must be 0. Labels 138 and 139 are checked in the same way with
        // colours 11 and 7.
        EXPECT_EQ(rgbOf(w->Label1[c.unitLabel == 38 ? 56 : 38].backColour()), qbOf(0));
        for (int i = 0; i <= 8; ++i) EXPECT_EQ(rgbOf(w->Label16[i].backColour()), qbOf(i == c.setIndex ? 9 : 0));
        EXPECT_EQ(engine::shared().WeightSetNumber, c.weightSet);
        EXPECT_EQ(rgbOf(w->Label1[c.modeLabel].backColour()), qbOf(11));
        EXPECT_EQ(rgbOf(w->Label1[c.modeLabel == 138 ? 139 : 138].backColour()), qbOf(7));
        EXPECT_EQ(w->Text1[40].text().toStdString(), c.depth);
        // Reading the options never writes them.
        if (c.record) {
            auto bytes = readBytes(engine::ks20FilePath());
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.record);
        }
    }
}

TEST_F(MainWindowLoadTest, StoredSubstrateIsBroughtIntoOneToTwentySix) {
    // Substrate record 7 holds a curve; the others are empty.
    platform::makeFolders("D:\\ZQ18VRL\\VRL");
    for (int i = 1; i <= 31; ++i) engine::shared().SubstrateReflectance[i] = 85;
    int32_t seven = 7;
    float concentration = 0;
    ASSERT_TRUE(engine::SubstrateCurve(engine::WriteRecord, seven, concentration, 0));
    struct Case {
        const char* stored;
        int substrate, colour;
    };
    // Numbers outside 1 to 26 go to the nearer end: 40 becomes 26, while 0 and -3 become 1. Only
    // record 7 has a curve, so it alone expects colour 11.
    const Case cases[] = {{"40", 26, 13}, {"00", 1, 13}, {"07", 7, 11}, {"-3", 1, 13}};
    for (const Case& c : cases) {
        writeSettings(59, 1, c.stored);
        auto w = load();
        EXPECT_EQ(engine::shared().SubstrateRecord, c.substrate) << c.stored;
        // An empty substrate record turns its selector magenta, one with a curve light cyan;
        // the others are dark grey.
        EXPECT_EQ(rgbOf(w->Label27[c.substrate - 1].backColour()), qbOf(c.colour)) << c.stored;
        // Looks at one selector that is not chosen: the second when substrate 1 is chosen,
        // otherwise the first.
        EXPECT_EQ(rgbOf(w->Label27[c.substrate == 1 ? 1 : 0].backColour()), qbOf(8)) << c.stored;
    }
}

TEST_F(MainWindowLoadTest, PositionIsRestoredAndEndStoresOnlyAChange) {
    // Two numbers of five digits each, left before top: 01500 and 03000. END writes the same form,
    // so 3000 and 1500 become "0300001500" and ten blanks.
    writeSettings(60, 1, "0150003000");
    auto w = load();
    EXPECT_EQ(w->Left(), 1500);
    EXPECT_EQ(w->Top(), 3000);
    // Overwrites the stored position behind the window's back, so any write by END, even of the
    // same position, would destroy the marker.
    writeSettings(60, 1, "marker");
    click(&w->Command1[0]);  // END, not moved: nothing written
    EXPECT_EQ(settingsRecord(60, 1).substr(0, 6), "marker");
    EXPECT_EQ(ended, 1);
    w->moveTo(3000, 1500);
    click(&w->Command1[0]);
    EXPECT_EQ(settingsRecord(60, 1), "0300001500          ");
    EXPECT_EQ(ended, 2);
}

TEST_F(MainWindowLoadTest, FollowUpOptionsKeepAllTwentyCharacters) {
    writeSettings(97, 1, "1 0 1   x         97");
    // Load is called apart from Show because the activation changes character 20 of the options
    // from 7 to 0; only between the two calls can the text be seen as it was read.
    MPPPM w;
    w.Load();
    EXPECT_EQ(engine::shared().FollowUpOptions.chars(1, 20), "1 0 1   x         97");
    // The first activation opens a new job: only the "follow-up done" mark (character 20) is
    // reset, so the next dyed sample may choose the mode again; the record on disk stays.
    w.Show();
    ASSERT_EQ(w.WindowReady, 1);
    EXPECT_EQ(engine::shared().FollowUpOptions.chars(1, 20), "1 0 1   x         90");
    EXPECT_EQ(settingsRecord(97, 1), "1 0 1   x         97");
}

TEST_F(MainWindowLoadTest, FirstActivationLeavesANewEmptyJobWaitingForNothing) {
    // The load sets the dyed-sample wait; the first activation's clearing for a new job ends it
    // together with every other job flag, and makes the window ready.
    auto w = std::make_unique<MPPPM>();
    w->Load();
    ASSERT_EQ(w->AwaitingDyedSample, 1);
    ASSERT_EQ(w->WindowReady, 0);
    w->Show();
    EXPECT_EQ(w->WindowReady, 1);
    EXPECT_EQ(w->AwaitingDyedSample, 0);
    EXPECT_EQ(w->CalculationRunning, 0);
    EXPECT_EQ(w->RecalculationRequested, 0);
    EXPECT_EQ(w->FixedFlagsChanged, 0);
    EXPECT_EQ(w->SelectedJobRow, -1);
    EXPECT_EQ(w->SelectedJobRecord, 0);
    EXPECT_EQ(w->CurrentRound, 0);
    EXPECT_EQ(w->YearIndex, 3);
    // The shared state was reset and nothing is stored on the fresh root, so the window has to
    // settle on a valid material by itself.
    EXPECT_EQ(engine::shared().CurrentMaterial, 1);  // no material stored: 0 becomes 1
    // The round cells of the empty job show "-".
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(w->Label23[k].caption(), "-") << k;
}

TEST_F(MainWindowLoadTest, CandidateListIsDeletedAtLoad) {
    auto list = engine::textListPath(99);
    std::filesystem::create_directories(list.parent_path());
    // A list left over from earlier must be on disk before the window loads, otherwise the check
    // that it is gone would prove nothing.
    writeBytes(list, std::vector<uint8_t>(40, 'x'));
    auto w = load();
    EXPECT_FALSE(std::filesystem::exists(list));
    EXPECT_EQ(w->CandidateListInUse, 0);
}

struct PassLimitCase {
    const char* record2;
    const char* record3;
    const char* limit1;
    const char* limit2;
};

TEST_F(MainWindowLoadTest, PassLimitsAreReadWithinTheirRanges) {
    // Values at the ends of the ranges are kept, 0.25 for the first limit and 15 for the second,
    // while 0.2 and 15.5 just outside give way to 0.65 and 6.5. Empty records give the same two
    // numbers. A whole number gains a decimal, so 12 is shown as "12.0".
    const PassLimitCase cases[] = {
        {"0.2", "12", "0.65", "12.0"},   {"123456789", "12345678", "0.5", "6.5"}, {"", "", "0.65", "6.5"},
        {"5", "0.25", "5.0", "0.25"},    {"1.25", "15.5", "1.25", "6.5"},         {"0.25", "15", "0.25", "15.0"},
    };
    // One window serves all the cases without being loaded, so each call of getput22 must replace
    // the limits left by the case before.
    MPPPM w;
    platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    for (const PassLimitCase& c : cases) {
        writeSettings(66, 1, "free text");
        writeSettings(66, 2, c.record2);
        writeSettings(66, 3, c.record3);
        w.getput22(0);
        EXPECT_EQ(w.Text1[35].text(), "free text");
        EXPECT_EQ(w.Text1[37].text().toStdString(), c.limit1) << c.record2;
        EXPECT_EQ(w.Text1[38].text().toStdString(), c.limit2) << c.record3;
    }
}

TEST_F(MainWindowLoadTest, DyeNameRepairRewritesOnlyANameWithControlCharacters) {
    platform::makeFolders("D:\\ZQ18VRL\\VRL");
    engine::shared().CurrentMaterial = 1;
    int32_t record = 1;
    int16_t material = 1;
    engine::dyeDatabase().DyeHeaderBuffer.name = "Red BR";
    ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, {}, material));
    auto path = engine::dyeHeaderPath(1);
    // The file as first written is the reference for both halves of the test: the first repair
    // must leave it byte for byte, the second may change only the name.
    auto clean = readBytes(path);
    MPPPM w;
    w.U833333();
    EXPECT_EQ(readBytes(path), clean);  // nothing to repair: not written
    // A carriage return and a line feed inside the stored name (offset 98, 40 characters).
    auto bytes = clean;
    // Seven characters, so only the first seven bytes of the name field are overwritten and the
    // blanks behind them stay. Each control character becomes one blank, which keeps the length
    // and gives "Red B R" with 33 blanks up to 40.
    const std::string dirty = "Red\rB\nR";
    std::copy(dirty.begin(), dirty.end(), bytes.begin() + 98);
    writeBytes(path, bytes);
    auto before = std::filesystem::last_write_time(path);
    w.U833333();
    auto after = readBytes(path);
    EXPECT_EQ(std::string(after.begin() + 98, after.begin() + 138), "Red B R" + std::string(33, ' '));
    // Everything behind the name, from byte 98 + 40 = 138 on, must match the reference, so the
    // repair may not shift or rewrite other fields.
    EXPECT_TRUE(std::equal(after.begin() + 138, after.end(), clean.begin() + 138));
    (void)before;
}

TEST_F(MainWindowLoadTest, UnloadingTheMainWindowEndsTheProgram) {
    auto w = load();
    // The job is empty and holds no unfiled work, so the close goes through and must reach
    // EndProgram exactly once.
    w->close();
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace tinctor::mainwindow
