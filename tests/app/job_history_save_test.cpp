// A job's filed history survives a SAVE: a job reloaded from the job list and given a header
// text keeps its rounds linked, its last dyeing (curve and amounts) and its standard; "Standard"
// over it is refused with its reason in the title bar, in the language in use, and the job stays
// as filed; over a job not yet filed, a new standard takes away the figures worked from the old
// one, and the title bar says so. Judged by the job and round records read back from the disk.
#include <cstdlib>

#include "colour/caption_table.h"
#include "tests/app/job_history_fixture.h"
#include "tests/support/titled_shot.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"

namespace tinctor::app::readme::job_history {
namespace {

class JobHistorySave : public JobHistory {
protected:
    std::string title() const { return main->windowTitle().toStdString(); }
};

// A header text typed into a reloaded job with one round, then the middle SAVE: the record is
// the one filed with that text (and the save's stamp), its round still linked.
TEST_F(JobHistorySave, AHeaderTextSavedOverAReloadedJobKeepsItsRoundsAndItsLastDyeing) {
    ASSERT_NO_FATAL_FAILURE(fileWithRounds(1));
    struct Typed {
        int box;  // of the job header: 1 under "Vat no.", 4 the product name
        const char* text;
        const char* field;
    };
    for (const Typed& t : {Typed{1, "V-77", "vat"}, Typed{4, "Cotton Brown 2", "product"}}) {
        SCOPED_TRACE(t.field);
        const ArchiveBytes before = archive();
        reload();
        type(&main->Text1[t.box], t.text);
        press(middleSave());
        const ArchiveBytes after = archive();
        EXPECT_EQ(historyKept(before, after, {{t.field}}), "");
        ASSERT_EQ(after.jobs.size(), 1u);
        EXPECT_EQ(textAt(after.jobs[0], t.field == std::string("vat") ? 60 : 30, t.field == std::string("vat") ? 12 : 30),
                  t.text);
    }
}

// "Standard" over a reloaded job with a round: refused on the button, its reason in the title
// bar in each language, nothing measured; SAVE after a header text keeps the filed standard.
TEST_F(JobHistorySave, ANewStandardOverAReloadedJobWithRoundsIsRefusedWithItsReason) {
    ASSERT_NO_FATAL_FAILURE(fileWithRounds(1));
    const ArchiveBytes before = archive();
    reload();
    for (int16_t language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        QWidget* standard = &main->Command1[7];
        EXPECT_FALSE(anotherStandardMeasured()) << "the standard is taken over the job's round";
        EXPECT_TRUE(ui::showsRefusalLook(*standard));
        const std::string reason = colour::captionText(4000);
        EXPECT_EQ(reason, language == 1 ? "a new standard is a new job: Clear first"
                          : language == 2 ? "新標準樣即新工作：請先清除"
                                          : "新标准样即新工作：请先清除");
        EXPECT_EQ(ui::refusalReasonOnTitle(*main).toStdString(), reason) << "title: " << title();
        testing::keepTitledShot(*main, "main_window_standard_refused", language);
        if (language < 3) ASSERT_NO_FATAL_FAILURE(nextLanguage());
    }
    ASSERT_NO_FATAL_FAILURE(nextLanguage());  // English again
    type(boxUnder("Vat no."), "V-77");
    press(middleSave());
    EXPECT_EQ(historyKept(before, archive(), {{"vat"}}), "");
    // Cleared, the job on the screen is a new one: the reason goes, and a new standard is taken.
    press(button(main, "Clear"));
    EXPECT_EQ(title().find(colour::captionText(4000)), std::string::npos) << "title: " << title();
    EXPECT_TRUE(anotherStandardMeasured());
    EXPECT_EQ(historyKept(before, archive(), {{"vat"}}), "") << "nothing filed by a standard measured";
}

// Over a job not yet filed (the first match with a correction confirmed in the correction
// window), a new standard takes the corrected recipe and additions worked for the old one away,
// the title bar says so, and what stands then is what the window's own calculation gives for the
// new standard (VRL shows the same); SAVE files that in the round.
TEST_F(JobHistorySave, ANewStandardOverAnUnfiledJobTakesAwayTheOldStandardsFigures) {
    ASSERT_NO_FATAL_FAILURE(firstMatch());
    ASSERT_EQ(useHandOver("correction OK"), "");
    settleMain();
    std::vector<std::string> handed;
    for (int r = 1; r <= 3; ++r) handed.push_back(textOf(main->Label8[35 + r]));
    ASSERT_FALSE(handed[0].empty());
    ASSERT_TRUE(anotherStandardMeasured());
    EXPECT_NE(title().find(colour::captionText(4001)), std::string::npos) << "title: " << title();
    std::vector<std::string> shown, again;
    for (int r = 1; r <= 3; ++r) shown.push_back(textOf(main->Label8[35 + r]));
    EXPECT_NE(shown, handed) << "the correction confirmed for the old standard stays";
    press(button(main, "VRL"));
    for (int r = 1; r <= 3; ++r) again.push_back(textOf(main->Label8[35 + r]));
    EXPECT_EQ(shown, again) << "what stands is the calculation's own for the new standard";
    press(middleSave());
    const ArchiveBytes filed = archive();
    ASSERT_EQ(filed.rounds.size(), 1u);
    for (std::size_t r = 0; r < 3; ++r)
        EXPECT_NEAR(floatAt(filed.rounds[0], 333 + 4 * r), std::atof(again[r].c_str()), 0.0006) << "row " << r + 1;
}

}  // namespace
}  // namespace tinctor::app::readme::job_history
