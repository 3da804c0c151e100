// A month of the job archive deleted from the main window (the delete label armed, then the
// month clicked) and "DEL" of the empty months: the job file and the round file of a month go
// together or not at all, and a delete that fails shows the refusal colour on what was clicked,
// with both files byte for byte as they were.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/month_files.h"
#include "engine/records/file_change_set.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/no_write_override.h"
#include "tests/support/qt_app.h"

namespace tinctor::mainwindow::test::month_delete {
namespace {

constexpr int DeleteLabel = 39, EmptyMonthsDel = 8;
constexpr uid_t Nobody = 65534;

class ArchiveMonthDelete : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        // The month after the current one, in book A of the current year: two jobs, one round.
        month = (w->MonthIndex + 1) % 12;
        monthId = w->ArchiveYear.substr(2, 2) + (month + 1 < 10 ? "0" : "") + std::to_string(month + 1);
        for (const char* number : {"DEL-1", "DEL-2"}) {
            engine::jobArchive().JobBuffer = {};
            engine::jobArchive().JobBuffer.ColourNumber = number;
            int32_t record = 0;
            ASSERT_TRUE(engine::JobArchiveFile(engine::WriteRecord, record, monthId));
        }
        engine::jobArchive().CorrectionRoundBuffer = {};
        engine::jobArchive().CorrectionRoundBuffer.ColourNumber = "DEL-2";
        int32_t round = 0;
        ASSERT_TRUE(engine::CorrectionRoundFile(engine::WriteRecord, round, monthId));
        jobs = engine::jobFilePath("A", monthId);
        rounds = engine::roundFilePath("A", monthId);
        folder = jobs.parent_path();
        jobBytes = testing::readBytes(jobs);
        roundBytes = testing::readBytes(rounds);
        ASSERT_EQ(jobBytes.size(), 2 * engine::JobRecord::Size);
        ASSERT_EQ(roundBytes.size(), engine::CorrectionRoundRecord::Size);
    }
    void TearDown() override {
        engine::fileChangeHooks().reset();
        if (!folder.empty()) {
            ::chmod(folder.c_str(), 0755);
            if (::geteuid() == 0) {
                ::chown(folder.c_str(), 0, 0);
                if (fs::exists(rounds)) ::chown(rounds.c_str(), 0, 0);
            }
        }
        RecipeWorkflow::TearDown();
    }

    void deleteMonth() {
        testing::click(&w->Label1[DeleteLabel]);
        ASSERT_EQ(w->DeleteArmed, 1);
        testing::click(&w->Label3[month]);
    }
    void expectMonthAsItWas() {
        ASSERT_TRUE(fs::exists(jobs));
        ASSERT_TRUE(fs::exists(rounds)) << "the jobs stayed but their rounds went";
        EXPECT_EQ(testing::readBytes(jobs), jobBytes);
        EXPECT_EQ(testing::readBytes(rounds), roundBytes);
        EXPECT_FALSE(fs::exists(folder / engine::ArchiveJournalName));
        EXPECT_EQ(textOf(w->Label1[0]), "2") << "the month's two jobs are listed";
    }
    // Whether a file can still be made in `dir` (then a read-only test cannot run here).
    static bool canCreateIn(const fs::path& dir) {
        const fs::path probe = dir / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    bool refused(const QWidget& control) { return rgbOf(ui::backColour(&control)) == qbOf(ui::RefusalColour); }

    int month = 0;
    std::string monthId;
    fs::path jobs, rounds, folder;
    std::vector<uint8_t> jobBytes, roundBytes;
};

TEST_F(ArchiveMonthDelete, AMonthDeletedGoesWhole) {
    deleteMonth();
    EXPECT_FALSE(fs::exists(jobs));
    EXPECT_FALSE(fs::exists(rounds));
    EXPECT_FALSE(fs::exists(folder / engine::ArchiveJournalName));
    EXPECT_FALSE(refused(w->Label3[month]));
    EXPECT_EQ(textOf(w->Label1[0]), "0");
    EXPECT_EQ(w->DeleteArmed, 0);
}

TEST_F(ArchiveMonthDelete, AFolderTheProgramMayNotWriteRefusesTheDelete) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    testing::WithoutWriteOverride noOverride;
    if (canCreateIn(folder)) GTEST_SKIP() << "the folder stays writable here";
    deleteMonth();
    EXPECT_TRUE(refused(w->Label3[month])) << "the failed delete shows no sign";
    expectMonthAsItWas();
    EXPECT_EQ(w->DeleteArmed, 0) << "a month choice disarms the delete in every case";
}

// The round file may not be removed, the job file may (a folder with the sticky bit, whose
// owner and the round file's owner are another user): the jobs must not go without it.
TEST_F(ArchiveMonthDelete, ARoundFileThatCannotGoKeepsTheJobFileToo) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file another user's needs root";
    ASSERT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    ASSERT_EQ(::chown(rounds.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(rounds.c_str(), 0644), 0);
    testing::WithoutWriteOverride noOverride;
    if (testing::WithoutWriteOverride::writable(rounds)) GTEST_SKIP() << "another user's file stays writable here";
    deleteMonth();
    EXPECT_TRUE(refused(w->Label3[month]));
    expectMonthAsItWas();
}

// The same when the emptying of the round file fails inside the change, after the job file's.
TEST_F(ArchiveMonthDelete, AChangeFailingAfterTheJobFileLeavesBothFiles) {
    engine::fileChangeHooks().beforeStep = [](engine::ChangeStep step, int index) {
        return !(step == engine::ChangeStep::FileWrite && index == 1);
    };
    deleteMonth();
    EXPECT_TRUE(refused(w->Label3[month]));
    expectMonthAsItWas();
}

TEST_F(ArchiveMonthDelete, EmptyMonthFilesThatCannotGoShowTheRefusalOnDel) {
    // An empty job file of the month before the current one, as a cut-off clean-up leaves it.
    const int before = (w->MonthIndex + 11) % 12;
    const std::string emptyMonth = w->ArchiveYear.substr(2, 2) + (before + 1 < 10 ? "0" : "") + std::to_string(before + 1);
    const fs::path empty = engine::jobFilePath("A", emptyMonth);
    std::ofstream(empty).flush();
    ASSERT_TRUE(fs::exists(empty));
    testing::click(&w->Label1[18]);
    ASSERT_TRUE(w->Command1[EmptyMonthsDel].isEnabled());
    {
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        testing::WithoutWriteOverride noOverride;
        if (canCreateIn(folder)) GTEST_SKIP() << "the folder stays writable here";
        testing::click(&w->Command1[EmptyMonthsDel]);
        EXPECT_TRUE(refused(w->Command1[EmptyMonthsDel])) << "the empty file stayed without a sign";
        EXPECT_TRUE(fs::exists(empty));
        EXPECT_EQ(testing::readBytes(jobs), jobBytes) << "a month with jobs is not touched";
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    testing::click(&w->Command1[EmptyMonthsDel]);
    EXPECT_FALSE(refused(w->Command1[EmptyMonthsDel]));
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_EQ(testing::readBytes(jobs), jobBytes);
    EXPECT_EQ(testing::readBytes(rounds), roundBytes);
}

}  // namespace
}  // namespace tinctor::mainwindow::test::month_delete
