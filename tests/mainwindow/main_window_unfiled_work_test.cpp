// The main window's unfiled work: a measured standard with its dyes typed, a corrected recipe on
// a reloaded job, or a typed colour number is never lost by a look at the archive (a book, a
// year, a month, an empty row, "DEL" of the empty months), nor by a load over it (a job row, a
// round), nor by END or the frame close; END and the frame close are also refused while another
// window of the program holds unfiled work. "Clear" drops the job, as its caption says.
#include "engine/jobs/job_archive.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/qt_app.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow::test::unfiled_work {
namespace {

using engine::shared;

constexpr int StandardButton = 7, SampleButton = 5, Vrl = 17, Save = 6, End = 0, Clear = 20, EmptyMonthsDel = 8,
              AdjustMode = 20;

class MainWindowUnfiledWork : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        ui::windows().EndProgram = [this] { ++programEnds; };
    }

    // The standard measured and the three dyes typed; nothing saved.
    void measuredStandardWithDyes() {
        measure(StandardButton, standardCurve());
        for (int r = 1; r <= 3; ++r) type(6 + r, standardDyes()[size_t(r - 1)].name);
        ASSERT_GT(numberOf(w->Text1[16]), 0) << "the recipe was predicted";
    }
    // A whole job with a dyed sample in adjust mode, saved as job `BR-001` with its round; the
    // window is empty again afterwards.
    void savedJobWithRound() {
        float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
        measure(StandardButton, standardCurve());
        typeRecipe(amounts);
        type(0, "BR-001");
        testing::click(&w->Label1[AdjustMode]);
        measure(SampleButton, dyeing(levels, amounts, 0.9f));
        testing::click(&w->Command1[Vrl]);
        testing::click(&w->Command1[Save]);
        ASSERT_EQ(textOf(w->Text1[0]), "") << "saved";
        ASSERT_EQ(trimmed(w->Label26[0]), "1");
    }
    // The job of the top row reloaded and its next dyeing measured: a corrected recipe stands.
    void reloadedJobCorrected() {
        float amounts[3], levels[3] = {1.0f, 0.25f, 0.1f};
        for (int r = 0; r < 3; ++r) amounts[r] = standardDyes()[size_t(r)].amount;
        testing::click(&w->Label6[0]);
        ASSERT_EQ(textOf(w->Text1[0]), "BR-001") << "reloaded";
        ASSERT_FALSE(w->holdsUnfiledWork()) << "a job just loaded holds nothing unfiled";
        measure(SampleButton, dyeing(levels, amounts, 0.85f));
        testing::click(&w->Command1[Vrl]);
        ASSERT_GT(numberOf(w->Label8[36]), 0) << "a corrected recipe";
    }
    static std::string trimmed(const QWidget& cell) { return QString::fromStdString(textOf(cell)).trimmed().toStdString(); }

    // What the colourist would lose: the rows of the standard and the dyed sample, the header,
    // the dye codes, the recipe and the corrected recipe.
    std::vector<std::string> work() {
        std::vector<std::string> shown;
        for (int p = 0; p <= 30; ++p) shown.push_back(textOf(w->Label17[p]) + "|" + textOf(w->Label20[p]));
        for (int box : {0, 1, 2, 3, 4, 5, 6, 39}) shown.push_back(textOf(w->Text1[box]));
        for (int r = 1; r <= 9; ++r) shown.push_back(textOf(w->Text1[6 + r]) + "|" + textOf(w->Text1[15 + r]));
        for (int c = 36; c <= 44; ++c) shown.push_back(textOf(w->Label8[c]));
        return shown;
    }
    static bool refused(const QWidget& control) { return rgbOf(ui::backColour(&control)) == qbOf(ui::RefusalColour); }

    int programEnds = 0;
};

// A window of the program with unfiled work of its own (QC with a batch not saved, say).
class WindowWithWork : public ui::Form {
public:
    WindowWithWork() : Form("WORKING", ui::FormLook{}) { setClientSize(3000, 2000); }
    bool holdsUnfiledWork() const override { return holds; }
    bool holds = true;
};

TEST_F(MainWindowUnfiledWork, LooksAtTheArchiveKeepAMeasuredStandardAndItsDyes) {
    const int month = w->MonthIndex, otherMonth = (w->MonthIndex + 1) % 12;
    testing::click(&w->Label1[18]);  // makes "DEL" of the empty months available
    struct Look {
        const char* what;
        QWidget* control;
    };
    const Look looks[] = {
        {"book B", &w->Label25[1]},
        {"the year before", &w->Label2[2]},
        {"another month", &w->Label3[otherMonth]},
        {"another month's count", &w->Label4[otherMonth]},
        {"an empty job row", &w->Label6[0]},
        {"an empty row's record cell", &w->Label26[3]},
        {"an empty row's state cell", &w->Label12[5]},
        {"DEL of the empty months", &w->Command1[EmptyMonthsDel]},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        testing::click(&w->Command1[Clear]);
        testing::click(&w->Label25[0]);
        testing::click(&w->Label2[3]);
        testing::click(&w->Label3[month]);
        measuredStandardWithDyes();
        const auto before = work();
        ASSERT_TRUE(w->holdsUnfiledWork());
        testing::click(look.control);
        EXPECT_EQ(work(), before) << "the work is still on the screen";
        EXPECT_FALSE(refused(*look.control)) << "a look is not refused";
        EXPECT_TRUE(w->holdsUnfiledWork());
    }
    // The looks were made: book B, the year before, the other month are chosen and listed.
    testing::click(&w->Label25[1]);
    EXPECT_EQ(w->BookIndex, 1);
    EXPECT_EQ(rgbOf(ui::backColour(&w->Label25[1])), qbOf(9));
    testing::click(&w->Label3[otherMonth]);
    EXPECT_EQ(w->MonthIndex, otherMonth);
    // A new job kept under another month is saved into the month shown: its number is that
    // month's next one.
    EXPECT_EQ(textOf(w->Label1[29]), "1");
}

TEST_F(MainWindowUnfiledWork, ClearDropsTheWorkAsItsCaptionSays) {
    measuredStandardWithDyes();
    testing::click(&w->Command1[Clear]);
    EXPECT_FALSE(w->holdsUnfiledWork());
    EXPECT_EQ(textOf(w->Label17[5]), "");
    EXPECT_EQ(textOf(w->Text1[7]), "");
}

TEST_F(MainWindowUnfiledWork, EndAndFrameCloseAreRefusedWhileTheJobHoldsUnfiledWork) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a measured standard with its dyes", [&] { measuredStandardWithDyes(); }},
        {"a typed colour number only", [&] { type(0, "BR-777"); }},
        {"a corrected recipe on a reloaded job",
         [&] {
             savedJobWithRound();
             reloadedJobCorrected();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const auto before = work();
        ASSERT_TRUE(w->holdsUnfiledWork());
        // END is magenta by design: SAVE, which would file the work, asks for attention.
        testing::click(&w->Command1[End]);
        EXPECT_EQ(programEnds, 0) << "END ended the program";
        EXPECT_EQ(rgbOf(ui::backColour(&w->Command1[Save])), qbOf(14));
        ui::setBackColour(&w->Command1[Save], ui::qb(7));
        w->close();
        QCoreApplication::processEvents();
        EXPECT_EQ(programEnds, 0) << "the frame close ended the program";
        EXPECT_TRUE(w->isLoaded());
        EXPECT_EQ(rgbOf(ui::backColour(&w->Command1[Save])), qbOf(14));
        EXPECT_EQ(work(), before);
        // "Clear" drops the job; END then ends the program.
        testing::click(&w->Command1[Clear]);
        testing::click(&w->Command1[End]);
        EXPECT_EQ(programEnds, 1);
        programEnds = 0;
    }
}

TEST_F(MainWindowUnfiledWork, EndAndFrameCloseAreRefusedWhileAnotherWindowHoldsUnfiledWork) {
    WindowWithWork other;
    other.Show();
    ASSERT_FALSE(w->holdsUnfiledWork());
    // The refused close brings the window with the work to the front.
    other.showMinimized();
    testing::click(&w->Command1[End]);
    EXPECT_EQ(programEnds, 0);
    EXPECT_FALSE(other.isMinimized());
    other.showMinimized();
    w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(w->isLoaded());
    EXPECT_FALSE(other.isMinimized());
    // The other window's work filed: END ends the program.
    other.holds = false;
    testing::click(&w->Command1[End]);
    EXPECT_EQ(programEnds, 1);
    other.Unload();
}

TEST_F(MainWindowUnfiledWork, NoJobRowOrRoundIsLoadedOverUnfiledWork) {
    savedJobWithRound();
    // A new job's work under the listed job.
    measuredStandardWithDyes();
    auto before = work();
    for (QWidget* row : {static_cast<QWidget*>(&w->Label6[0]), static_cast<QWidget*>(&w->Label7[0]),
                         static_cast<QWidget*>(&w->Label12[0]), static_cast<QWidget*>(&w->Label26[0])}) {
        testing::click(row);
        EXPECT_EQ(work(), before);
        EXPECT_TRUE(refused(*row));
    }
    // The colour-number search loads the job it finds: not over the new job's work either.
    type(0, "BR-001");
    before = work();
    testing::click(&w->Label1[24]);
    EXPECT_EQ(work(), before);
    EXPECT_TRUE(refused(w->Label1[24]));
    // A reloaded job with its next dyeing corrected: its rounds are not loaded over it.
    testing::click(&w->Command1[Clear]);
    reloadedJobCorrected();
    ASSERT_EQ(trimmed(w->Label1[63]), "1") << "the job's round 1";
    before = work();
    for (QWidget* round : {static_cast<QWidget*>(&w->Label18[0]), static_cast<QWidget*>(&w->Label23[0]),
                           static_cast<QWidget*>(&w->Label1[63])}) {
        testing::click(round);
        EXPECT_EQ(work(), before);
        EXPECT_TRUE(refused(*round));
    }
    // Saved, the same clicks load again.
    testing::click(&w->Command1[Save]);
    ASSERT_FALSE(w->holdsUnfiledWork());
    testing::click(&w->Label6[0]);
    EXPECT_EQ(textOf(w->Text1[0]), "BR-001");
    testing::click(&w->Label18[0]);
    EXPECT_GT(numberOf(w->Label20[10]), 0) << "round 1's dyed sample";
}

TEST_F(MainWindowUnfiledWork, TheColourNumberSearchFindsAJobWhenTheNumberIsAllThatWasTyped) {
    savedJobWithRound();
    type(0, "BR-001");
    testing::click(&w->Label1[24]);
    EXPECT_FALSE(refused(w->Label1[24]));
    EXPECT_EQ(textOf(w->Text1[0]), "BR-001");
    EXPECT_TRUE(colour::isPresent(shared().StandardReflectance)) << "the job found is loaded";
}

TEST_F(MainWindowUnfiledWork, AReloadedJobKeptUnderAnotherMonthIsSavedIntoItsOwnRecord) {
    savedJobWithRound();
    const std::string month = w->ArchiveMonthId;
    reloadedJobCorrected();
    const auto before = work();
    const int otherMonth = (w->MonthIndex + 1) % 12;
    testing::click(&w->Label3[otherMonth]);
    EXPECT_EQ(work(), before);
    EXPECT_NE(w->ArchiveMonthId, month);
    testing::click(&w->Command1[Save]);
    EXPECT_FALSE(w->holdsUnfiledWork());
    // Its own record was written again (still one job), with its second round; the month it
    // was saved into is listed and chosen again, and the month looked at holds nothing.
    int32_t count = 0;
    ASSERT_TRUE(engine::JobArchiveFile(engine::CountRecords, count, month));
    EXPECT_EQ(count, 1);
    int32_t record = 1;
    ASSERT_TRUE(engine::JobArchiveFile(engine::ReadRecord, record, month));
    EXPECT_EQ(engine::jobArchive().JobBuffer.ColourNumber, "BR-001");
    EXPECT_EQ(engine::jobArchive().JobBuffer.RoundRecords[2], 2);
    EXPECT_EQ(w->ArchiveMonthId, month);
    EXPECT_NE(w->MonthIndex, otherMonth);
    EXPECT_EQ(trimmed(w->Label26[0]), "1");
    EXPECT_FALSE(fs::exists(engine::jobFilePath("A", w->ArchiveYear.substr(2, 2) +
                                                          (otherMonth + 1 < 10 ? "0" : "") + std::to_string(otherMonth + 1))));
}

}  // namespace
}  // namespace tinctor::mainwindow::test::unfiled_work
