// The job archive through the main window: SAVE of a new job with its correction round (the
// bytes on disk), the refusals that leave the files as they were, the round links of a job
// saved again, loading a job and a round back onto the screen, the selectors (a month's files
// go only by a direct click while delete is armed), reads past the end, the job list and the
// search by colour number, and the colour-library hits behind the list's marks and bookmarks.
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/records/settings_store.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/host_path.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

namespace fs = std::filesystem;
using engine::shared;
using testing::chars;
using testing::click;
using testing::le16;
using testing::le32;
using testing::leF32;
using testing::readBytes;

constexpr const char* Month = "2405";  // the month the window opens on (clock below)

int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
int backOf(const QWidget& w) { return rgbOf(ui::backColour(&w)); }
int qbOf(int n) { return rgbOf(ui::qb(n)); }
std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

float standardPoint(int p) { return 10.0f + 2.5f * static_cast<float>(p); }  // exact hundredths
float samplePoint(int p) { return 12.0f + 2.25f * static_cast<float>(p); }

class JobArchiveWindowTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        engine::shared().reset();
        engine::jobArchive().reset();
        engine::listFiles().reset();
        colour::captions().reset();
        colour::colorimetry().reset();
        ui::windows().reset();
        ui::windows().EndProgram = [] {};
        testing::writeSyntheticTable(16);
        engine::shared().DataRoot = DefaultDataRoot;
        w = std::make_unique<MPPPM>();
        w->Show();                  // load and the first activation: book A, May 2024
        w->Timer1.setInterval(0);   // no prompts blinking under the test
        w->Timer2.setInterval(0);
    }
    void TearDown() override {
        w.reset();
        ui::windows().reset();
    }

    fs::path jobsFile(const char* book = "A", const char* month = Month) const {
        return engine::jobFilePath(book, month);
    }
    fs::path roundsFile(const char* book = "A", const char* month = Month) const {
        return engine::roundFilePath(book, month);
    }
    static std::uintmax_t size(const fs::path& p) { return fs::exists(p) ? fs::file_size(p) : 0; }

    // A job as the user has it on the screen: header, standard, two dye rows with their
    // additions and corrected recipe, the panel's total difference, and (optionally) a dyed
    // sample with addition mode chosen.
    void putJobOnScreen(const std::string& colourNumber, bool withSample) {
        auto& s = shared();
        w->Text1[0].setText(QString::fromStdString(colourNumber));
        w->Text1[4].setText("T-shirt 紅");
        w->Text1[1].setText("V12");
        w->Text1[2].setText("M7");
        w->Text1[3].setText("250");
        w->Text1[5].setText("cotton");
        w->Text1[6].setText("rush");
        w->Text1[39].setText("second dip");
        for (int p = 1; p <= 31; ++p) {
            s.StandardReflectance[p] = standardPoint(p);
            w->Label17[p - 1].setCaption(QString::number(standardPoint(p), 'f', 2));
            s.BatchReflectance[p] = withSample ? samplePoint(p) : 0;
            w->Label20[p - 1].setCaption(withSample ? QString::number(samplePoint(p), 'f', 2) : QString("-"));
        }
        w->Text1[7].setText("RED 3");
        w->Text1[16].setText("1.25");
        w->Text1[8].setText("BLUE 2");
        w->Text1[17].setText("0.4");
        s.DyeMaterials[1] = 3;
        s.DyeMaterials[2] = 5;
        s.FixedDyeFlags[2] = 1;
        w->Label8[0].setCaption("0.05");
        w->Label8[1].setCaption("0.01");
        w->Label8[36].setCaption("1.3");
        w->Label8[37].setCaption("0.41");
        w->Label1[13].setCaption("1.37");
        if (withSample) {
            w->Label1_Click(57);  // addition; SAVE enabled
        } else {
            w->Label1_Click(29);  // enables SAVE
        }
    }

    void save() {
        ASSERT_TRUE(w->Command1[6].isEnabled());
        click(&w->Command1[6]);
    }

    // The round table cell of round k (1-10).
    ui::Label& roundCell(int k) const { return w->Label1[62 + k]; }

    testing::FixedClock clock{{2024, 5, 17, 13, 42, 7}};
    std::unique_ptr<MPPPM> w;
};

TEST_F(JobArchiveWindowTest, NewJobWithDyedSampleSavedIntoAnEmptyMonth) {
    ASSERT_EQ(w->ArchiveMonthId, Month);
    ASSERT_EQ(textOf(w->Label1[29]), "1");
    putJobOnScreen("AB12", true);
    save();

    const auto job = readBytes(jobsFile());
    const auto round = readBytes(roundsFile());
    ASSERT_EQ(job.size(), 650u);
    ASSERT_EQ(round.size(), 433u);
    // Job record 1.
    EXPECT_EQ(chars(job, 0, 30), "AB12" + std::string(26, ' '));
    EXPECT_EQ(chars(job, 60, 12), "V12" + std::string(9, ' '));
    EXPECT_EQ(chars(job, 84, 12), "250" + std::string(9, ' '));
    for (int p = 1; p <= 31; ++p) {
        EXPECT_EQ(le16(job, 96 + 2 * (p - 1)), 1000 + 250 * p);
        EXPECT_EQ(le16(job, 158 + 2 * (p - 1)), 1200 + 225 * p);
    }
    EXPECT_EQ(chars(job, 220, 20), "RED 3" + std::string(15, ' '));
    EXPECT_EQ(chars(job, 240, 20), "BLUE 2" + std::string(14, ' '));
    EXPECT_EQ(chars(job, 260, 20), std::string(20, ' '));
    // Addition mode: the recipe first, the additions second.
    EXPECT_FLOAT_EQ(leF32(job, 400), 1.25f);
    EXPECT_FLOAT_EQ(leF32(job, 404), 0.4f);
    EXPECT_FLOAT_EQ(leF32(job, 592), 0.05f);
    EXPECT_FLOAT_EQ(leF32(job, 596), 0.01f);
    EXPECT_EQ(chars(job, 438, 12), "202405171342");
    EXPECT_EQ(chars(job, 450, 30), "cotton" + std::string(24, ' '));
    EXPECT_EQ(le32(job, 510), 1);  // slot 1: round 1
    for (int k = 2; k <= 10; ++k) EXPECT_EQ(le32(job, 510 + 4 * (k - 1)), 0);
    EXPECT_EQ(le16(job, 550), 2);
    EXPECT_EQ(chars(job, 552, 40), "second dip" + std::string(30, ' '));
    EXPECT_EQ(le16(job, 629), 3);
    EXPECT_EQ(le16(job, 631), 5);
    EXPECT_EQ(chars(job, 647, 1), " ");
    // Round record 1.
    EXPECT_EQ(chars(round, 0, 30), "AB12" + std::string(26, ' '));
    for (int p = 1; p <= 31; ++p) EXPECT_EQ(le16(round, 30 + 2 * (p - 1)), 1200 + 225 * p);
    EXPECT_EQ(chars(round, 92, 20), "RED 3" + std::string(15, ' '));
    EXPECT_FLOAT_EQ(leF32(round, 272), 1.25f);
    EXPECT_EQ(chars(round, 308, 9), "010000000");
    EXPECT_EQ(chars(round, 317, 12), "202405171342");
    EXPECT_EQ(le32(round, 329), 1);
    EXPECT_FLOAT_EQ(leF32(round, 333), 0.05f);  // addition mode: the additions
    EXPECT_EQ(le16(round, 393), 2);
    EXPECT_FLOAT_EQ(leF32(round, 395), 1.37f);
    EXPECT_EQ(le16(round, 399), 3);
    EXPECT_EQ(chars(round, 417, 1), " ");

    // The window is a new job again, and the list shows the saved one.
    EXPECT_EQ(textOf(w->Text1[0]), "");
    EXPECT_FALSE(w->Command1[6].isEnabled());
    EXPECT_EQ(textOf(w->Label1[29]), "2");
    EXPECT_EQ(textOf(w->Label26[0]), "1");
    EXPECT_EQ(textOf(w->Label6[0]), "AB12");
    EXPECT_EQ(textOf(w->Label28[0]), "17");
    EXPECT_EQ(textOf(w->Label21[0]), "13");
    EXPECT_EQ(textOf(w->Label22[0]), "42");
    EXPECT_EQ(textOf(w->Label1[0]), "1");
}

TEST_F(JobArchiveWindowTest, AdjustModeStoresTheCorrectedRecipeFirstAndLoadsItBack) {
    putJobOnScreen("ADJ1", true);
    w->Label1_Click(20);  // adjust
    save();
    const auto job = readBytes(jobsFile());
    EXPECT_FLOAT_EQ(leF32(job, 400), 1.3f);   // the corrected recipe is the one to dye next
    EXPECT_FLOAT_EQ(leF32(job, 592), 1.25f);  // the recipe that was dyed
    EXPECT_FLOAT_EQ(leF32(readBytes(roundsFile()), 333), 1.3f);
    click(&w->Label6[0]);
    EXPECT_EQ(textOf(w->Text1[16]), "1.3");
    EXPECT_EQ(textOf(w->Text1[41]), "1.25");
}

TEST_F(JobArchiveWindowTest, SavedJobLoadsBackOntoTheScreen) {
    putJobOnScreen("AB12", true);
    save();
    click(&w->Label6[0]);
    EXPECT_EQ(w->SelectedJobRecord, 1);
    EXPECT_EQ(textOf(w->Label1[29]), "1");
    EXPECT_EQ(textOf(w->Text1[0]), "AB12");
    EXPECT_EQ(textOf(w->Text1[4]), "T-shirt 紅");
    EXPECT_EQ(textOf(w->Text1[1]), "V12");
    EXPECT_EQ(textOf(w->Text1[2]), "M7");
    EXPECT_EQ(textOf(w->Text1[3]), "250");
    EXPECT_EQ(textOf(w->Text1[5]), "cotton");
    EXPECT_EQ(textOf(w->Text1[6]), "rush");
    EXPECT_EQ(textOf(w->Text1[39]), "second dip");
    EXPECT_EQ(textOf(w->Text1[7]), "RED 3");
    EXPECT_EQ(textOf(w->Text1[8]), "BLUE 2");
    EXPECT_EQ(textOf(w->Text1[9]), "");
    EXPECT_EQ(textOf(w->Text1[16]), "1.25");
    EXPECT_EQ(textOf(w->Text1[17]), "0.4");
    EXPECT_EQ(textOf(w->Text1[41]), "0.05");  // the additions come back as the last additions
    EXPECT_EQ(textOf(w->Text1[42]), "0.01");
    EXPECT_EQ(textOf(w->Label19[0]), "3");
    EXPECT_EQ(textOf(w->Label19[1]), "5");
    const auto& s = shared();
    for (int p = 1; p <= 31; ++p) {
        EXPECT_FLOAT_EQ(s.StandardReflectance[p], standardPoint(p));
        EXPECT_EQ(s.BatchReflectance[p], 0) << "the loaded job waits for its next dyed sample";
    }
    EXPECT_EQ(w->RoundRecordNumbers[1], 1);
    EXPECT_EQ(textOf(roundCell(1)), "1");
    EXPECT_EQ(textOf(w->Label23[0]), "1.37");
    EXPECT_EQ(textOf(roundCell(2)), "");
    EXPECT_EQ(w->WorkingMode, 2);  // saved with a dyed sample in addition mode
    EXPECT_FALSE(w->Command1[6].isEnabled());

    // Its round loads over it: the dyed sample, the dyed amounts and the additions.
    click(&w->Label18[0]);
    EXPECT_EQ(w->CurrentRound, 1);
    EXPECT_EQ(backOf(w->Label18[0]), qbOf(11));
    for (int p = 1; p <= 31; ++p) EXPECT_FLOAT_EQ(s.BatchReflectance[p], samplePoint(p));
    EXPECT_EQ(textOf(w->Label20[0]), "14.25");
    EXPECT_EQ(textOf(w->Label8[0]), "0.05");
    EXPECT_EQ(textOf(w->Text1[16]), "1.25");
}

TEST_F(JobArchiveWindowTest, LoadingAJobLeavesAnArmedSaveForTheUsersOwnChoice) {
    putJobOnScreen("ARM1", true);
    save();
    click(&w->Label1[114]);  // "save" armed by the user
    ASSERT_EQ(w->RememberNextChoice, 1);
    const auto path = engine::settingsFilePath(62);
    const auto before = fs::exists(path) ? readBytes(path) : std::vector<uint8_t>{};
    click(&w->Label6[0]);  // the job's own mode is chosen by the program, not by the user
    EXPECT_EQ(w->RememberNextChoice, 1);
    EXPECT_EQ(fs::exists(path) ? readBytes(path) : std::vector<uint8_t>{}, before);
}

TEST_F(JobArchiveWindowTest, RefusalsLeaveTheFilesAsTheyWere) {
    putJobOnScreen("FIRST", true);
    save();
    const auto jobSize = size(jobsFile()), roundSize = size(roundsFile());
    auto unchanged = [&] {
        EXPECT_EQ(size(jobsFile()), jobSize);
        EXPECT_EQ(size(roundsFile()), roundSize);
    };

    // A dyed sample without adjust or addition chosen.
    putJobOnScreen("NOMODE", true);
    w->WorkingMode = 0;
    w->Command1_Click(6);
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(13));
    unchanged();
    // No colour number.
    putJobOnScreen("", true);
    w->Command1_Click(6);
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(13));
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(14));
    unchanged();
    // No standard.
    putJobOnScreen("NOSTD", false);
    for (int p = 1; p <= 31; ++p) shared().StandardReflectance[p] = 0;
    w->Command1_Click(6);
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(13));
    unchanged();
    // No dye code.
    putJobOnScreen("NOCODE", false);
    w->Text1[7].setText("");
    w->Text1[8].setText("  ");
    w->Command1_Click(6);
    EXPECT_EQ(backOf(w->Label1[3]), qbOf(14));
    unchanged();
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(13));
    EXPECT_TRUE(w->Command1[6].isEnabled());
    // No amount.
    putJobOnScreen("NOAMOUNT", false);
    w->Text1[16].setText("0");
    w->Text1[17].setText("");
    w->Command1_Click(6);
    unchanged();
    // Nothing saved never looks finished: SAVE in the refusal colour, still available.
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(13));
    EXPECT_TRUE(w->Command1[6].isEnabled());
    EXPECT_EQ(textOf(w->Text1[0]), "NOAMOUNT") << "the job stays on the screen";
    // The round file cannot be written: nothing is saved, the job stays on the screen and
    // SAVE stays available in the refusal colour.
    fs::remove(roundsFile());
    fs::create_directories(roundsFile());
    putJobOnScreen("BROKEN", true);
    w->Command1_Click(6);
    EXPECT_EQ(size(jobsFile()), jobSize);
    EXPECT_EQ(textOf(w->Text1[0]), "BROKEN");
    EXPECT_TRUE(w->Command1[6].isEnabled());
    EXPECT_EQ(backOf(w->Command1[6]), qbOf(ui::RefusalColour));
}

TEST_F(JobArchiveWindowTest, NewJobTakesItsNumberWhenSavedNotWhenCleared) {
    ASSERT_EQ(textOf(w->Label1[29]), "1");
    // Another window appends a job to the month after this one was cleared.
    engine::jobArchive().JobBuffer = engine::JobRecord{};
    engine::jobArchive().JobBuffer.ColourNumber = "OTHER";
    int32_t record = 0;
    ASSERT_TRUE(engine::JobArchiveFile(2, record, Month));
    putJobOnScreen("MINE", false);
    save();
    ASSERT_EQ(size(jobsFile()), 2 * 650u);
    record = 1;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, Month));
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "OTHER");
    record = 2;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, Month));
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "MINE");
}

TEST_F(JobArchiveWindowTest, RoundsOfAJobSavedAgainFillItsSlotsThenSlotTenOrTheSelectedOne) {
    putJobOnScreen("R", true);
    save();
    for (int round = 2; round <= 11; ++round) {
        click(&w->Label6[0]);  // the job from the list
        putJobOnScreen("R", true);
        save();
        int32_t record = 1;
        ASSERT_TRUE(engine::JobArchiveFile(1, record, Month));
        const auto& links = engine::jobArchive().JobBuffer.RoundRecords;
        EXPECT_EQ(links[std::min(round, 10)], round) << "round " << round;
    }
    EXPECT_EQ(size(jobsFile()), 650u);
    EXPECT_EQ(size(roundsFile()), 11 * 433u);
    // Round 4 selected before the save: the twelfth round replaces it.
    click(&w->Label6[0]);
    click(&w->Label18[3]);
    EXPECT_EQ(w->CurrentRound, 4);
    w->Label1_Click(57);
    w->Label1[13].setCaption("0.5");
    save();
    int32_t record = 1;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, Month));
    const auto& links = engine::jobArchive().JobBuffer.RoundRecords;
    EXPECT_EQ(links[4], 12);
    EXPECT_EQ(links[10], 11);
    EXPECT_EQ(links[3], 3);
}

// What is filed stays filed: a loaded job saved without a dyed sample adds no round and keeps
// the one it links.
TEST_F(JobArchiveWindowTest, LoadedJobSavedWithoutDyedSampleAddsNoRoundAndKeepsItsRoundLinked) {
    putJobOnScreen("R", true);
    save();
    click(&w->Label6[0]);
    putJobOnScreen("R", false);
    save();
    int32_t record = 1;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, Month));
    EXPECT_EQ(engine::jobArchive().JobBuffer.RoundRecords[1], 1);
    for (int k = 2; k <= 10; ++k) EXPECT_EQ(engine::jobArchive().JobBuffer.RoundRecords[k], 0);
    EXPECT_EQ(size(roundsFile()), 433u);
}

// After a colour-library search (list mode off) a job row still clears the previous job:
// nothing of it (rounds, materials, last additions) goes into the next one or its save.
TEST_F(JobArchiveWindowTest, JobRowAfterALibrarySearchStartsFromACleanJob) {
    putJobOnScreen("WITH ROUNDS", true);
    save();
    putJobOnScreen("PLAIN", false);
    w->Text1[8].setText("");
    w->Text1[17].setText("");
    save();
    shared().LibraryPickList = 1;  // a library search was made, its list is not shown
    shared().LibraryPickEntry = 4;
    click(&w->Label6[1]);
    ASSERT_EQ(textOf(w->Text1[0]), "WITH ROUNDS");
    ASSERT_EQ(w->RoundRecordNumbers[1], 1);
    click(&w->Label6[0]);
    EXPECT_EQ(textOf(w->Text1[0]), "PLAIN");
    EXPECT_EQ(w->RoundRecordNumbers[1], 0);
    EXPECT_EQ(textOf(roundCell(1)), "");
    EXPECT_EQ(textOf(w->Label23[0]), "-");
    EXPECT_EQ(textOf(w->Text1[8]), "");
    EXPECT_EQ(textOf(w->Text1[42]), "");
    EXPECT_EQ(shared().DyeMaterials[2], 0);
    EXPECT_EQ(shared().LibraryPickEntry, 4);  // the search stays
    putJobOnScreen("PLAIN", true);
    w->Text1[8].setText("");
    w->Text1[17].setText("");
    save();
    int32_t record = 2;
    ASSERT_TRUE(engine::JobArchiveFile(1, record, Month));
    EXPECT_EQ(engine::jobArchive().JobBuffer.RoundRecords[1], 2);  // its own first round
    EXPECT_EQ(engine::jobArchive().JobBuffer.RoundRecords[2], 0);
}

// Nothing is cut at the save: a text longer than its field is refused in its box and nothing is
// written; texts that fit are stored whole, double-byte characters counting two bytes.
TEST_F(JobArchiveWindowTest, TextsLongerThanTheirFieldsAreRefusedNotCut) {
    putJobOnScreen("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789", false);  // 35 characters
    w->Text1[4].setText(QString::fromUtf8("紅紅紅紅紅紅紅紅紅紅紅紅紅紅紅"));  // 15 fill the 30 bytes
    w->Text1[5].setText(QString::fromUtf8("a紅紅紅紅紅紅紅紅紅紅紅紅紅紅紅"));  // 31 bytes
    save();
    EXPECT_FALSE(fs::exists(jobsFile())) << "nothing saved";
    const QColor refusal = ui::qb(ui::RefusalColour);
    EXPECT_EQ(ui::backColour(&w->Text1[0]), refusal);
    EXPECT_EQ(ui::backColour(&w->Text1[5]), refusal);
    EXPECT_NE(ui::backColour(&w->Text1[4]), refusal);
    EXPECT_EQ(textOf(w->Text1[0]), "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789") << "the job stays on the screen";
    w->Text1[0].setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    w->Text1[5].setText(QString::fromUtf8("a紅紅紅紅紅紅紅紅紅紅紅紅紅紅"));  // 29 bytes
    save();
    const auto job = readBytes(jobsFile());
    EXPECT_EQ(chars(job, 0, 30), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    // 15 double-byte characters fill product name's 30 bytes exactly.
    EXPECT_EQ(job[30 + 28], 0xac);
    EXPECT_EQ(job[30 + 29], 0xf5);
    // Material: "a" and 14 characters (29 bytes) and a blank.
    EXPECT_EQ(job[450], 'a');
    EXPECT_EQ(job[450 + 27], 0xac);
    EXPECT_EQ(job[450 + 28], 0xf5);
    EXPECT_EQ(job[450 + 29], ' ');
}

TEST_F(JobArchiveWindowTest, ReadsPastTheEndAreRefusedAndNeverShowThePreviousJob) {
    putJobOnScreen("FIRST", true);
    save();
    putJobOnScreen("SECOND", false);
    save();
    click(&w->Label6[1]);  // FIRST, with its round
    ASSERT_EQ(textOf(w->Text1[0]), "FIRST");
    // The month's files are now shorter than the list showed (another window).
    fs::resize_file(jobsFile(), 650);
    fs::remove(roundsFile());
    click(&w->Label6[0]);  // record 2, no longer on file
    EXPECT_EQ(textOf(w->Text1[0]), "");
    EXPECT_EQ(backOf(w->Label1[29]), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Label1[29]), "2");  // a save makes it a new job
    EXPECT_EQ(shared().StandardReflectance[3], 0);
    // Job 1 links round 1, which is gone: its cell shows the refusal colour, no figures.
    click(&w->Label6[1]);
    EXPECT_EQ(textOf(w->Text1[0]), "FIRST");
    EXPECT_EQ(backOf(roundCell(1)), qbOf(ui::RefusalColour));
    EXPECT_EQ(textOf(w->Label23[0]), "-");
    click(&w->Label18[0]);
    EXPECT_EQ(backOf(w->Label18[0]), qbOf(ui::RefusalColour));
    EXPECT_EQ(shared().BatchReflectance[3], 0);
    EXPECT_FALSE(fs::exists(roundsFile()));
}

TEST_F(JobArchiveWindowTest, MonthFilesGoOnlyByADirectClickOnThatMonthWhileDeleteIsArmed) {
    putJobOnScreen("KEEP", true);
    save();
    ASSERT_TRUE(fs::exists(jobsFile()));
    // Armed, then a book, a year and the data root: nothing is deleted, and the arming is used up.
    for (auto choose : {+[](MPPPM& m) { m.Label25_Click(0); }, +[](MPPPM& m) { m.Label2_Click(3); },
                        +[](MPPPM& m) { m.Label1_Click(92); }}) {
        w->Label1_Click(39);
        ASSERT_EQ(w->DeleteArmed, 1);
        choose(*w);
        EXPECT_EQ(w->DeleteArmed, 0);
        EXPECT_EQ(backOf(w->Label1[39]), qbOf(0));
    }
    w->Label1_Click(92);  // back to the default root
    w->Label25_Click(0);
    EXPECT_TRUE(fs::exists(jobsFile()));
    EXPECT_TRUE(fs::exists(roundsFile()));
    EXPECT_EQ(textOf(w->Label26[0]), "1");
    // A direct click on May while armed deletes both of May's files.
    w->Label1_Click(39);
    click(&w->Label3[4]);
    EXPECT_FALSE(fs::exists(jobsFile()));
    EXPECT_FALSE(fs::exists(roundsFile()));
    EXPECT_EQ(textOf(w->Label4[4]), "");
    EXPECT_EQ(textOf(w->Label26[0]), "");
    EXPECT_EQ(w->DeleteArmed, 0);
}

TEST_F(JobArchiveWindowTest, BookYearAndMonthChooseTheListedMonth) {
    shared().ArchiveBook.setText("C");
    for (int k = 0; k < 3; ++k) {
        engine::jobArchive().JobBuffer = engine::JobRecord{};
        engine::jobArchive().JobBuffer.ColourNumber = "C" + std::to_string(k);
        int32_t record = 0;
        ASSERT_TRUE(engine::JobArchiveFile(2, record, "2303"));
    }
    click(&w->Label25[2]);  // book C: still May 2024
    EXPECT_EQ(w->ArchiveMonthId, "2405");
    EXPECT_EQ(w->SaveBook, "C");
    EXPECT_EQ(backOf(w->Label25[2]), qbOf(9));
    EXPECT_EQ(backOf(w->Label25[0]), qbOf(0));
    click(&w->Label2[2]);  // 2023: March shows 3 jobs
    EXPECT_EQ(textOf(w->Label2[2]), "2023");
    EXPECT_EQ(textOf(w->Label4[2]), "3");
    EXPECT_EQ(textOf(w->Label4[4]), "");
    click(&w->Label4[2]);  // the count cell chooses its month
    EXPECT_EQ(w->ArchiveMonthId, "2303");
    EXPECT_EQ(w->SaveMonthId, "2303");
    EXPECT_EQ(textOf(w->Label1[0]), "3");
    EXPECT_EQ(textOf(w->Label6[0]), "C2");
    EXPECT_EQ(textOf(w->Label1[29]), "4");
}

TEST_F(JobArchiveWindowTest, JobListPagesAndColoursItsRows) {
    for (int k = 1; k <= 30; ++k) {
        engine::jobArchive().JobBuffer = engine::JobRecord{};
        auto& job = engine::jobArchive().JobBuffer;
        job.ColourNumber = "N" + std::to_string(k);
        if (k == 30)
            for (int p = 1; p <= 31; ++p) {
                job.StandardReflectance[p] = 80;  // a light grey: black text
                job.BatchReflectance[p] = 60;     // darker: the lightness part wins, yellow
            }
        if (k <= 20)  // coloured jobs further down, their dyed samples slightly off
            for (int p = 1; p <= 31; ++p) {
                job.StandardReflectance[p] = 8.0f + 70.0f * static_cast<float>(((p + 3 * k) % 31)) / 31.0f;
                job.BatchReflectance[p] = job.StandardReflectance[p] * (1.0f + 0.01f * static_cast<float>(k % 5));
            }
        int32_t record = 0;
        ASSERT_TRUE(engine::JobArchiveFile(2, record, Month));
    }
    click(&w->Command1[23]);  // the newest page
    EXPECT_EQ(textOf(w->Label26[0]), "30");
    EXPECT_EQ(textOf(w->Label26[23]), "7");
    EXPECT_EQ(rgbOf(w->Label6[0].foreColour()), qbOf(0));
    EXPECT_NE(backOf(w->Label6[0]), rgbOf(QColor(50, 50, 50)));
    EXPECT_EQ(rgbOf(w->Label7[0].foreColour()), qbOf(14));
    EXPECT_EQ(backOf(w->Label6[1]), rgbOf(QColor(50, 50, 50)));  // no standard: row stays dark
    EXPECT_EQ(textOf(w->Label7[1]), "");
    click(&w->Label6[0]);  // job 30 on the screen
    ASSERT_FLOAT_EQ(shared().StandardReflectance[3], 80);
    click(&w->Command1[13]);  // "-": start 6, raised to 24
    EXPECT_EQ(textOf(w->Label26[0]), "24");
    EXPECT_EQ(textOf(w->Label26[23]), "1");
    click(&w->Command1[12]);  // "+": 48, the newest page again
    EXPECT_EQ(textOf(w->Label26[0]), "30");
    // Paging never touches the job on the screen.
    for (int p = 1; p <= 31; ++p) {
        EXPECT_FLOAT_EQ(shared().StandardReflectance[p], 80);
        EXPECT_EQ(shared().BatchReflectance[p], 0);
    }
    EXPECT_EQ(textOf(w->Text1[0]), "N30");
    if (const char* shot = std::getenv("TINCTOR_SCREENSHOT")) w->grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(JobArchiveWindowTest, SearchByColourNumberIsCaseSensitiveAndSelectsTheNewest) {
    for (const char* c : {"AB12", "X", "AB12", "Y"}) {
        putJobOnScreen(c, false);
        save();
    }
    w->Text1[0].setText("ab12");
    click(&w->Label1[24]);
    EXPECT_EQ(w->SelectedJobRecord, 0);  // not found: nothing selected
    EXPECT_EQ(textOf(w->Label8[95]), "1");
    w->Text1[0].setText("AB12");
    click(&w->Label1[24]);
    EXPECT_EQ(w->SelectedJobRecord, 3);
    EXPECT_EQ(textOf(w->Text1[0]), "AB12");
    EXPECT_EQ(backOf(w->Label1[24]), qbOf(7));
}

TEST_F(JobArchiveWindowTest, DeletionMarkTogglesOnFileOnlyWhileArmed) {
    putJobOnScreen("M", false);
    save();
    click(&w->Label28[0]);  // not armed: nothing
    EXPECT_EQ(chars(readBytes(jobsFile()), 647, 1), " ");
    w->Label1_Click(39);
    click(&w->Label28[0]);
    const auto marked = readBytes(jobsFile());
    EXPECT_EQ(chars(marked, 647, 1), "1");
    EXPECT_EQ(chars(marked, 438, 12), "202405171342");  // the stamp stays
    EXPECT_EQ(backOf(w->Label28[0]), qbOf(14));
    EXPECT_EQ(w->DeleteArmed, 0);
    w->Label1_Click(39);
    click(&w->Label28[0]);
    EXPECT_EQ(chars(readBytes(jobsFile()), 647, 1), " ");
    EXPECT_EQ(backOf(w->Label28[0]), qbOf(7));
}

TEST_F(JobArchiveWindowTest, BookmarkKeepsTheSelectedJobAndRound) {
    click(&w->Label29[2]);  // nothing selected: nothing kept
    EXPECT_EQ(w->Bookmarks[2].record, 0);
    putJobOnScreen("B", true);
    save();
    click(&w->Label6[0]);
    click(&w->Label30[2]);
    EXPECT_EQ(w->Bookmarks[2].record, 1);
    EXPECT_EQ(w->Bookmarks[2].monthId, Month);
    EXPECT_EQ(w->Bookmarks[2].book, "A");
    EXPECT_EQ(textOf(w->Label29[2]), "1");
    EXPECT_EQ(shared().ListRequest.chars(9, 4), Month);
}

// In the colour-library list the rows hold hit numbers: a mark and a bookmark reach the hit's
// own job, or are refused; nothing is written to the job of the same number in the listed
// month, nor past the end of a file.
TEST_F(JobArchiveWindowTest, LibraryHitsResolveToTheirOwnJobOrAreRefused) {
    putJobOnScreen("LISTED", false);  // job 1 of A 2405
    save();
    putJobOnScreen("LISTED2", false);
    save();
    shared().ArchiveBook.setText("B");
    for (const char* c : {"B1", "B2"}) {
        engine::jobArchive().JobBuffer = engine::JobRecord{};
        engine::jobArchive().JobBuffer.ColourNumber = c;
        int32_t record = 0;
        ASSERT_TRUE(engine::JobArchiveFile(2, record, "2403"));
    }
    shared().ArchiveBook.setText("A");
    // Library 1: hit 1 is library entry 5, job 2 of B 2403; hit 2 names a job past the end.
    auto& lists = engine::listFiles();
    auto putHit = [&](int32_t hit, int16_t entry, int32_t job) {
        lists.ResultPair = {entry, 1.0f};
        int32_t at = hit, unused = 0;
        ASSERT_TRUE(engine::ResultListFile(2, at, 1, unused));
        lists.LibraryBuffer = {50, 0, 0, job, "B", "2403"};
        at = entry;
        ASSERT_TRUE(engine::ColourLibraryFile(2, at, 1));
    };
    putHit(1, 5, 2);
    putHit(2, 6, 9);
    lists.ResultPair = {2, 0};
    int32_t at = engine::ResultListMaxRecord, unused = 0;
    ASSERT_TRUE(engine::ResultListFile(2, at, 1, unused));
    shared().LibraryPickList = 1;
    w->LibraryListMode = 1;
    const auto listedBefore = readBytes(jobsFile());
    const auto hitSizeBefore = size(jobsFile("B", "2403"));

    w->Label26[0].setCaption("1");
    w->Label1_Click(39);
    click(&w->Label28[0]);
    EXPECT_EQ(chars(readBytes(jobsFile("B", "2403")), 650 + 647, 1), "1");  // job 2 of B 2403
    EXPECT_EQ(readBytes(jobsFile()), listedBefore);
    for (const char* hit : {"2", "3"}) {  // past the end of the job file; beyond the hits
        w->Label26[0].setCaption(hit);
        w->Label1_Click(39);
        click(&w->Label28[0]);
        EXPECT_EQ(backOf(w->Label28[0]), qbOf(ui::RefusalColour)) << "hit " << hit;
        EXPECT_EQ(size(jobsFile("B", "2403")), hitSizeBefore);
        EXPECT_EQ(readBytes(jobsFile()), listedBefore);
    }
    EXPECT_EQ(shared().ArchiveBook.chars(1, 1), "A");

    w->SelectedJobRecord = 1;
    w->CurrentRound = 2;
    click(&w->Label29[0]);
    EXPECT_EQ(w->Bookmarks[0].book, "B");
    EXPECT_EQ(w->Bookmarks[0].monthId, "2403");
    EXPECT_EQ(w->Bookmarks[0].record, 2);
    EXPECT_EQ(w->Bookmarks[0].round, 2);
    w->SelectedJobRecord = 3;
    click(&w->Label29[1]);
    EXPECT_EQ(w->Bookmarks[1].record, 0);
    EXPECT_EQ(backOf(w->Label29[1]), qbOf(ui::RefusalColour));
}

}  // namespace
}  // namespace tinctor::mainwindow
