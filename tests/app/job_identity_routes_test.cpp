// Every route that empties the main window or puts another job or standard on it gives the job
// on display a new identity (ui/job_identity.h), by which the tool windows tell the job they were
// opened for from the next one: SAVE, Clear, a job row, a round, the search by colour number,
// NEW, "Dh", a new standard, a data-root label and a library hit.
#include "tests/app/readme_walk_fixture.h"
#include "ui/job_identity.h"

namespace tinctor::app::readme {
namespace {

class JobIdentityRoutes : public ReadmeWalk {};

TEST_F(JobIdentityRoutes, EveryRouteThatChangesTheJobGivesItANewIdentity) {
    firstMatch();
    struct Route {
        const char* name;
        std::function<void()> take;
    };
    QWidget* listed = nullptr;
    const std::vector<Route> routes = {
        {"SAVE", [&] { testing::click(captioned(main, "SAVE", Where::Left)); }},
        {"a job row",
         [&] {
             listed = captioned(main, "BR-001");
             ASSERT_TRUE(listed);
             testing::click(listed);
         }},
        {"a round", [&] { testing::click(&main->Label18[0]); }},
        {"Clear", [&] { testing::click(button(main, "Clear")); }},
        // The other data root and back: the archive of the default root is shown again.
        {"a data-root label", [&] { testing::click(&main->Label1[92]); }},
        {"the data-root label again", [&] { testing::click(&main->Label1[92]); }},
        {"the search by colour number",
         [&] {
             type(boxUnder("Colour no."), "BR-001");
             testing::click(captioned(main, "Colour no."));
         }},
        {"NEW", [&] { testing::click(captioned(main, "NEW")); }},
        {"a new standard", [&] { measureInMain("standard.txt", "Standard"); }},
        {"Dh", [&] { testing::click(captioned(main, "Dh")); }},
        // The library searched on the standard kept, its hit BR-001 picked and OK: the main
        // window lists the hits and loads the first as a trial dyeing of the job.
        {"a library hit",
         [&] {
             ASSERT_TRUE(clickOpens(captioned(main, "Library", Where::Left)));
             ui::Form* library = ui::windows().registry.at("CCSAAA")();
             ASSERT_TRUE(pickLibraryHit(library, "BR-001"));
             settleMain();
             ASSERT_EQ(main->LibraryListMode, 1) << "the hits are listed";
         }},
    };
    for (const Route& route : routes) {
        const uint64_t before = ui::jobOnDisplay();
        route.take();
        QApplication::processEvents();
        EXPECT_NE(ui::jobOnDisplay(), before) << route.name;
        EXPECT_EQ(main->JobIdentity, ui::jobOnDisplay()) << route.name << ": the window's own count follows";
    }
}

}  // namespace
}  // namespace tinctor::app::readme
