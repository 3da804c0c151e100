// The colour-library link: 30 hits paged in the 24-row job list, the difference colours, the
// hits' jobs and books, a hit loaded as a trial dyeing (which amounts, which rows, which
// materials), refusals of hits that name no job, and the switch between hits and jobs.
#include "mainwindow/library_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/clock.h"
#include "tests/colour/synthetic_tables.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

using engine::shared;

constexpr const char* Month = "2503";
constexpr float StandardFlat = 40;

std::string text(const QWidget& w) { return ui::caption(&w).toStdString(); }
QColor back(const QWidget& w) { return ui::backColour(&w); }
QColor fore(const QWidget& w) { return ui::foreColour(&w); }

class LibraryLinkTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        shared().reset();
        engine::jobArchive().reset();
        engine::listFiles().reset();
        colour::colorimetry().reset();
        ui::windows().reset();
        testing::writeSyntheticTable();
        shared().DataRoot = DefaultDataRoot;
        // The window is built and shown only after every shared store has been reset and DataRoot
        // points into the test's own root, because its load reads those stores and creates its
        // folders there.
        w = std::make_unique<MPPPM>();
        w->Show();
        // Light and observer are chosen after Show, so the tests don't depend on what the window's
        // load leaves in them; the weighting tables are then loaded for this pair.
        colour::colorimetry().CurrentIlluminant = colour::IlluminantD65;
        colour::colorimetry().CurrentObserver = colour::Observer10;
        ASSERT_TRUE(colour::loadWeightingTables());
        // The standard on the screen, a flat 40 %: under any light X/Xn = Y/Yn = Z/Zn = 0.4,
        // so by hand L* = 116 ∛0.4 - 16 and a* = b* = 0.
        for (int p = 1; p <= 31; ++p) w->Label17[p - 1].setCaption("40.00");
        // For 40 % this gives about 116 * 0.7368 - 16 = 69.47, which is above 16 and so takes the
        // first branch in lightnessOnlyCmc.
        standard.L = static_cast<float>(116 * std::cbrt(StandardFlat / 100.0) - 16);
        standard.a = standard.b = 0;
    }
    void TearDown() override {
        w.reset();
        ui::windows().reset();
    }

    // Appends a job to book `book` of the month; returns its record.
    int32_t addJob(const std::string& book, engine::JobRecord job) {
        // JobArchiveFile gets no book argument and takes it from ArchiveBook, so the book has to
        // be set first. It stays set afterwards, and a test that cares about the current book must
        // set or check it itself.
        shared().ArchiveBook.setText(book);
        engine::jobArchive().JobBuffer = job;
        // Goes in as 0 to append and comes back as the number of the new record, which the library
        // entry needs to point at the job.
        int32_t record = 0;
        EXPECT_TRUE(engine::JobArchiveFile(2, record, Month));
        return record;
    }
    // A job with a flat 30 % standard and neither dyed sample nor recipe. As 30 differs from the
    // 40 on the screen, a 30 in BatchReflectance proves that a hit's standard was loaded.
    static engine::JobRecord simpleJob(const std::string& number) {
        engine::JobRecord job;
        job.ColourNumber = number;
        for (int p = 1; p <= 31; ++p) job.StandardReflectance[p] = 30;
        return job;
    }
    // Hit `hit` of library 1 names library record `entry`, which points to the job.
    void addHit(int32_t hit, int32_t entry, float L, const std::string& book, int32_t jobRecord) {
        auto& lists = engine::listFiles();
        // The entry's a* and b* equal those of the standard, so only the lightness differs and
        // lightnessOnlyCmc gives the whole expected difference.
        lists.LibraryBuffer = {L, standard.a, standard.b, jobRecord, book, Month};
        ASSERT_TRUE(engine::ColourLibraryFile(2, entry, 1));
        // Each hit is stored with the same difference of 0.5, while the tests expect values such
        // as 1 or 10 on the screen. The list therefore has to work out the difference from the
        // coordinates and cannot pass by showing this number.
        lists.ResultPair = {static_cast<int16_t>(entry), 0.5f};
        int32_t unused = 0;
        ASSERT_TRUE(engine::ResultListFile(2, hit, 1, unused));
    }
    void setHitCount(int32_t k) {
        // The count is kept in the result list itself, as the first half of the pair at record
        // ResultListMaxRecord. It must be written after the hits are known, and hits above it
        // count as absent even if their records exist.
        engine::listFiles().ResultPair = {static_cast<int16_t>(k), 0};
        int32_t at = engine::ResultListMaxRecord, unused = 0;
        ASSERT_TRUE(engine::ResultListFile(2, at, 1, unused));
        shared().LibraryPickList = 1;
        shared().LibraryPickEntry = k;
    }
    // 30 hits; hit h points to library record 31 - h and to job "C<h>" of book A (hit 30 of
    // book B), each lighter than the standard by 0.1 h.
    void thirtyHits() {
        // Hits and library records run in opposite directions, hit 1 using record 30 and hit 30
        // using record 1. A list that mistook one number for the other would show C30 in the first
        // row.
        for (int h = 1; h <= 30; ++h) {
            const std::string book = h == 30 ? "B" : "A";
            // The job is appended while the arguments are evaluated, so its record number exists
            // before the entry is written. Hits 1 to 29 get records 1 to 29 of book A, and hit 30
            // gets record 1 of book B.
            addHit(h, 31 - h, standard.L + 0.1f * h, book, addJob(book, simpleJob("C" + std::to_string(h))));
        }
        setHitCount(30);
    }
    // The CMC(2:1) difference of a lightness step alone, in double precision.
    double lightnessOnlyCmc(double dL) const {
        const double L1 = standard.L;
        // With L1 = 69.47, SL is about 2.847 / 2.226 = 1.279, so a step of one lightness unit
        // gives 1 / (2 * 1.279), about 0.391. The 2 in the return value is the lightness weight of
        // CMC(2:1).
        const double SL = L1 > 16 ? 0.040975 * L1 / (1 + 0.01765 * L1) : 0.511;
        return std::fabs(dL) / (2 * SL);
    }
    // Checks all rows of the list, not just the filled ones: expectRows(26, 30) wants hits in rows
    // 0 to 4 and blank dark grey cells below. A last hit smaller than the first, as in
    // expectRows(1, 0), demands an empty list.
    void expectRows(int32_t first, int32_t last) {
        SCOPED_TRACE("hits " + std::to_string(first) + " to " + std::to_string(last));
        for (int r = 0; r < LibraryListRows; ++r) {
            const int32_t hit = first + r;
            if (hit <= last) {
                EXPECT_EQ(text(w->Label26[r]), std::to_string(hit)) << r;
                EXPECT_EQ(text(w->Label6[r]), "C" + std::to_string(hit)) << r;
            } else {
                EXPECT_EQ(text(w->Label26[r]), "") << r;
                EXPECT_EQ(text(w->Label6[r]), "") << r;
                EXPECT_EQ(back(w->Label6[r]), QColor(50, 50, 50)) << r;
            }
        }
    }

    std::unique_ptr<MPPPM> w;
    colour::ColourCoordinates standard;
};

// The argument of CCSPRINT is the first hit wanted. Values below 1 become 1, and a value above 30
// - 23 = 7 goes back by 23 once, so 49 becomes 26 and leaves a short page. 7 is not above the
// limit and stays, filling the rows exactly with 7 to 30.
TEST_F(LibraryLinkTest, ThirtyHitsPageInTheJobList) {
    thirtyHits();
    w->CCSPRINT(0);
    EXPECT_EQ(text(w->Label1[0]), "30");
    expectRows(1, 24);
    w->CCSPRINT(25);  // 25 > 30 - 23: back by 23
    expectRows(2, 25);
    w->CCSPRINT(49);
    expectRows(26, 30);
    EXPECT_EQ(shared().ArchiveBook.text(), "B") << "the book of the last listed hit";
    w->CCSPRINT(-4);
    expectRows(1, 24);
    EXPECT_EQ(shared().ArchiveBook.text(), "A");
    w->CCSPRINT(7);
    expectRows(7, 30);
}

TEST_F(LibraryLinkTest, DifferencesShownWithTheirColourBands) {
    // Lightness steps whose CMC(2:1) difference is about 1, 4, 6 and 10.
    const double unit = lightnessOnlyCmc(1.0);
    const double targets[] = {1, 4, 6, 10};
    const int colours[] = {11, 15, 14, 12};
    for (int h = 1; h <= 4; ++h) {
        // Dividing the wanted difference by the difference of one unit gives the lightness step: 1
        // / 0.391 is about 2.56, and 10 / 0.391 about 25.6. The targets lie well inside their
        // bands, so rounding to float cannot move one across an edge at 3, 5 or 8.
        const float L = standard.L + static_cast<float>(targets[h - 1] / unit);
        addHit(h, h, L, "A", addJob("A", simpleJob("D" + std::to_string(h))));
    }
    setHitCount(4);
    w->CCSPRINT(0);
    for (int h = 1; h <= 4; ++h) {
        SCOPED_TRACE(h);
        const double shown = std::stod(text(w->Label7[h - 1]));
        EXPECT_NEAR(shown, targets[h - 1], 0.011);
        EXPECT_EQ(fore(w->Label7[h - 1]), ui::qb(colours[h - 1]));
    }
}

TEST(LibraryDifferenceColour, EdgesAtExactly358) {
    // For a float, min() is the smallest positive normal number and not a negative one, so this
    // checks a difference just above zero.
    const float below = std::numeric_limits<float>::min();
    EXPECT_EQ(libraryDifferenceColour(0), 11);
    // nextafter towards 0 gives the largest float below the edge. Together with the edge itself it
    // shows that 3, 5 and 8 already belong to the higher band.
    EXPECT_EQ(libraryDifferenceColour(std::nextafter(3.0f, 0.0f)), 11);
    EXPECT_EQ(libraryDifferenceColour(3.0f), 15);
    EXPECT_EQ(libraryDifferenceColour(std::nextafter(5.0f, 0.0f)), 15);
    EXPECT_EQ(libraryDifferenceColour(5.0f), 14);
    EXPECT_EQ(libraryDifferenceColour(std::nextafter(8.0f, 0.0f)), 14);
    EXPECT_EQ(libraryDifferenceColour(8.0f), 12);
    EXPECT_EQ(libraryDifferenceColour(120.0f), 12);
    // A difference that is not a number compares false with every limit; it is expected in the
    // band of the largest differences, so it never looks like a close match.
    EXPECT_EQ(libraryDifferenceColour(std::nanf("")), 12);
    EXPECT_EQ(libraryDifferenceColour(below), 11);
}

TEST_F(LibraryLinkTest, NoHitsOrNoStandardLeaveTheListEmpty) {
    setHitCount(0);
    w->CCSPRINT(0);
    EXPECT_EQ(text(w->Label1[0]), "0");
    expectRows(1, 0);

    thirtyHits();
    // One point of 0 is enough to make the standard incomplete. The 30 hits are still on file, so
    // the empty list comes from the standard alone.
    for (int p = 1; p <= 31; ++p) w->Label17[p - 1].setCaption(p == 3 ? "0" : "40.00");
    w->CCSPRINT(0);
    expectRows(1, 0);
}

TEST_F(LibraryLinkTest, DeletedJobsAndHitsWithoutAJobAreMarked) {
    engine::JobRecord deleted = simpleJob("X1");
    deleted.DeletionMark = "1";
    deleted.WorkingMode = 2;
    addHit(1, 1, standard.L, "A", addJob("A", deleted));
    // Book A holds one job at this moment, so record 99 cannot be read. The row keeps its hit
    // number but has no colour number, and hit 3 after it must still be listed.
    addHit(2, 2, standard.L, "A", 99);  // past the end of the month file
    addHit(3, 3, standard.L, "A", addJob("A", simpleJob("X3")));
    setHitCount(3);
    w->CCSPRINT(0);
    EXPECT_EQ(text(w->Label6[0]), "X1");
    EXPECT_EQ(text(w->Label28[0]), "2");
    EXPECT_EQ(back(w->Label28[0]), ui::qb(14));
    EXPECT_EQ(text(w->Label26[1]), "2");
    EXPECT_EQ(text(w->Label6[1]), "");
    EXPECT_EQ(back(w->Label6[1]), ui::qb(ui::RefusalColour));
    EXPECT_EQ(text(w->Label6[2]), "X3");
    EXPECT_EQ(text(w->Label28[2]), "");
    EXPECT_EQ(back(w->Label28[2]), ui::qb(7));
}

class LoadHitTest : public LibraryLinkTest {
protected:
    // A job with codes in rows 2, 5 and 7, amounts A 1, 2, 3 and B 10, 20, 30 there (row 5's
    // amount A is 0 in `zeroA5`), materials 4, 5, 6.
    engine::JobRecord recipeJob(int16_t mode, bool dyedSample, bool zeroA5 = false) {
        engine::JobRecord job = simpleJob("R");
        // The dyed sample rises from 20.5 at point 1 to 35.5 at point 31, so it cannot be confused
        // with the flat standard of 30. All zeros stand for a job saved without a dyed sample.
        for (int p = 1; p <= 31; ++p) job.BatchReflectance[p] = dyedSample ? 20.0f + 0.5f * p : 0.0f;
        const int rows[] = {2, 5, 7};
        for (int i = 0; i < 3; ++i) {
            job.DyeCodes[rows[i]] = "Dye " + std::to_string(rows[i]);
            job.Amounts[rows[i]] = static_cast<float>(i + 1);
            job.SecondAmounts[rows[i]] = static_cast<float>(10 * (i + 1));
            job.DyeMaterials[rows[i]] = static_cast<int16_t>(4 + i);
        }
        if (zeroA5) job.Amounts[5] = 0;
        job.WorkingMode = mode;
        return job;
    }
    // Loads hit 1 (a job of book C) with the recalculation held back, so the grid shows what
    // the load wrote.
    void load(const engine::JobRecord& job, int16_t list) {
        addHit(1, 1, standard.L, "C", addJob("C", job));
        setHitCount(1);
        shared().LibraryPickList = list;
        // addHit and setHitCount write list 1 only, so list 2 gets its own entry, hit and count
        // here. Job record 1 is right because the job just added is the first in book C.
        if (list == 2) {
            engine::listFiles().LibraryBuffer = {standard.L, standard.a, standard.b, 1, "C", Month};
            int32_t entry = 1, unused = 0;
            ASSERT_TRUE(engine::ColourLibraryFile(2, entry, 2));
            engine::listFiles().ResultPair = {1, 0};
            int32_t hit = 1;
            ASSERT_TRUE(engine::ResultListFile(2, hit, 2, unused));
            engine::listFiles().ResultPair = {1, 0};
            hit = engine::ResultListMaxRecord;
            ASSERT_TRUE(engine::ResultListFile(2, hit, 2, unused));
        }
        // The book and month on the screen are made different from the hit's own, book C and month
        // 2503, so a test can see whether the load puts them back after reading the job.
        shared().ArchiveBook.setText("A");
        w->ArchiveMonthId = "2412";
        w->CalculationRunning = 1;
        w->ccstovrl(1);
        w->CalculationRunning = 0;
    }
    std::string code(int row) const { return text(w->Text1[6 + row]); }
    std::string amount(int row) const { return text(w->Text1[15 + row]); }
};

TEST_F(LoadHitTest, AdditionModeLoadsTheRecipeIntoRowsWithoutGaps) {
    // In mode 2 the A amounts are loaded, and job rows 2, 5 and 7 close up into rows 1, 2 and 3
    // with their materials.
    load(recipeJob(2, true), 1);
    EXPECT_EQ(code(1), "Dye 2");
    EXPECT_EQ(code(2), "Dye 5");
    EXPECT_EQ(code(3), "Dye 7");
    EXPECT_EQ(amount(1), "1.0");
    EXPECT_EQ(amount(2), "2.0");
    EXPECT_EQ(amount(3), "3.0");
    EXPECT_EQ(shared().DyeMaterials[1], 4);
    EXPECT_EQ(shared().DyeMaterials[2], 5);
    EXPECT_EQ(shared().DyeMaterials[3], 6);
    EXPECT_EQ(text(w->Label19[2]), "6");
    // Library 1: the past job's standard becomes the dyed sample.
    EXPECT_FLOAT_EQ(shared().BatchReflectance[3], 30);
    EXPECT_EQ(text(w->Label20[0]), "30.00");
    EXPECT_EQ(fore(w->Label20[0]), ui::qb(11)) << "the first of the equal lowest points";
    EXPECT_EQ(fore(w->Label20[1]), ui::qb(7));
    EXPECT_EQ(shared().ArchiveBook.text(), "A") << "the job list's book again";
    EXPECT_EQ(w->ArchiveMonthId, "2412");
    EXPECT_EQ(back(w->Label1[10]), ui::qb(11)) << "the recalculation was asked for";
}

TEST_F(LoadHitTest, AdjustModeWithADyedSampleLoadsTheDyedRecipe) {
    // In mode 1 with a dyed sample the B amounts are loaded. Job row 5 has A = 0 but B = 20, so
    // deciding by amount A which rows to load would drop it and shift the next row up.
    load(recipeJob(1, true, true), 2);
    EXPECT_EQ(amount(1), "10.0");
    EXPECT_EQ(amount(2), "20.0") << "amount A of the row is 0, and amount B is what was dyed";
    EXPECT_EQ(amount(3), "30.0");
    EXPECT_EQ(code(2), "Dye 5");
    EXPECT_EQ(shared().DyeMaterials[2], 5) << "the material goes with every loaded row";
    // Library 2: the past job's dyed sample.
    EXPECT_FLOAT_EQ(shared().BatchReflectance[1], 20.5f);
}

TEST_F(LoadHitTest, AJobSavedWithoutADyedSampleLoadsItsRecipeNotItsAdditions) {
    // Same mode as the test before, but the dyed sample is all zeros, so the A amounts 1, 2, 3 are
    // wanted and the B amounts 10, 20, 30 must not appear.
    load(recipeJob(1, false), 1);
    EXPECT_EQ(amount(1), "1.0");
    EXPECT_EQ(amount(2), "2.0");
    EXPECT_EQ(amount(3), "3.0");
}

TEST_F(LoadHitTest, AHitPastTheEndOfItsFileLoadsNothing) {
    addJob("C", recipeJob(2, true));
    addHit(1, 1, standard.L, "C", 7);
    setHitCount(1);
    w->SelectedJobRow = 0;
    // A marker that neither the job's standard nor its dyed sample contains; if it is still there
    // after the call, nothing was loaded.
    shared().BatchReflectance[3] = 55;
    w->ccstovrl(1);
    EXPECT_FLOAT_EQ(shared().BatchReflectance[3], 55);
    EXPECT_EQ(code(1), "");
    EXPECT_EQ(back(w->Label6[0]), ui::qb(ui::RefusalColour));
    w->ccstovrl(2);  // beyond the hit count
    EXPECT_FLOAT_EQ(shared().BatchReflectance[3], 55);
}

TEST_F(LibraryLinkTest, SwitchEntersListModeOnlyAfterASearchWithHitsAndLeavesIt) {
    w->Label1_Click(119);
    EXPECT_EQ(w->LibraryListMode, 0) << "no search yet";
    EXPECT_EQ(back(w->Label1[119]), ui::qb(7));

    thirtyHits();
    // A curve from 36 to 66, unlike the flat 40 typed in SetUp, so the check of Label17 shows that
    // the switch replaced the standard on the screen.
    for (int p = 1; p <= 31; ++p) w->LibraryTargetCurve[p] = 35.0f + p;
    w->Label1_Click(119);
    EXPECT_EQ(w->LibraryListMode, 1);
    EXPECT_EQ(back(w->Label1[119]), ui::qb(11));
    EXPECT_EQ(text(w->Label17[0]), "36.00") << "the library's target is the standard";
    EXPECT_EQ(text(w->Label26[0]), "1");
    EXPECT_EQ(text(w->Label6[23]), "C24");
    EXPECT_FLOAT_EQ(shared().BatchReflectance[3], 30) << "the first hit is loaded";

    w->Label1_Click(119);
    EXPECT_EQ(w->LibraryListMode, 0);
    EXPECT_EQ(back(w->Label1[119]), ui::qb(7));
    EXPECT_NE(text(w->Label6[0]), "C1") << "the job list of the book again";
}

}  // namespace
}  // namespace tinctor::mainwindow
