// The README's colour description walked in the real program: after the first match the left
// "Adjust" opens the description, "Add" searches the additions, and "OK" (which the window
// says also saves the job) hands them to the main window, whose SAVE files the job with its
// additions as its correction round; the description window is gone from the screen.
#include <QApplication>

#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "huecircle/description_window.h"
#include "platform/format_pattern.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/temp_root.h"

namespace tinctor::app::readme {
namespace {

class DescriptionConfirm : public ReadmeWalk {};

TEST_F(DescriptionConfirm, OkInAdditionModeSavesTheJobWithItsAdditionsAsItsNoteSaysAndCloses) {
    firstMatch();
    QWidget* window = clickOpens(captioned(main, "Adjust", Where::Left));
    auto* description = dynamic_cast<huecircle::DCH3131*>(window);
    ASSERT_TRUE(description);
    EXPECT_TRUE(shows(description, "OK also saves the job")) << "said before it happens";
    testing::click(captioned(description, "Add", Where::Bottom));  // the mode label, not the column head
    ASSERT_EQ(description->ModeLabel, 139);
    std::vector<std::string> additions;
    for (int r = 1; r <= 3; ++r) additions.push_back(textOf(description->Label18[r - 1]));
    ASSERT_NE(additions[0] + additions[1] + additions[2], "");
    const fs::path jobs = engine::jobFilePath(main->SaveBook, main->SaveMonthId);
    const fs::path rounds = engine::roundFilePath(main->SaveBook, main->SaveMonthId);
    const auto jobsBefore = fs::exists(jobs) ? fs::file_size(jobs) : 0;
    const auto roundsBefore = fs::exists(rounds) ? fs::file_size(rounds) : 0;

    testing::click(button(description, "OK"));
    main->activateWindow();
    for (int k = 0; k < 20; ++k) QApplication::processEvents();

    EXPECT_FALSE(description->isVisible()) << "the window closed at its OK";
    EXPECT_TRUE(shows(main, "BR-001")) << "the saved job heads the job list";
    ASSERT_TRUE(fs::exists(jobs));
    EXPECT_EQ(fs::file_size(jobs), jobsBefore + engine::JobRecord::Size) << "one job filed";
    ASSERT_EQ(fs::file_size(rounds), roundsBefore + engine::CorrectionRoundRecord::Size) << "one round filed";
    const std::vector<uint8_t> bytes = testing::readBytes(rounds);
    const engine::CorrectionRoundRecord round = engine::CorrectionRoundRecord::decode(
        platform::ConstBytes(bytes.data() + roundsBefore, engine::CorrectionRoundRecord::Size));
    EXPECT_EQ(round.ColourNumber.substr(0, 6), "BR-001");
    EXPECT_EQ(round.Mode, 2) << "filed as an addition round";
    for (int r = 1; r <= 3; ++r) {
        const double shown = additions[static_cast<std::size_t>(r - 1)].empty()
                                 ? 0.0
                                 : std::stod(additions[static_cast<std::size_t>(r - 1)]);
        EXPECT_NEAR(round.Result[r], shown, 5e-6) << "the addition of row " << r << " as the window showed it";
    }
}

}  // namespace
}  // namespace tinctor::app::readme
