// The job on display changes with a standard measured, not with a dyed sample measured again:
// the dyed sample comes back from the measuring program with the standard it was measured
// against, and that same standard is no new job. A tool window opened for the job keeps
// working on it, and a correction confirmed into the main window stays as handed.
#include "engine/state/working_state.h"
#include "tests/app/readme_walk_fixture.h"
#include "ui/job_identity.h"

namespace tinctor::app::readme {
namespace measured_job_identity {

using engine::shared;

class MeasuredJobIdentity : public ReadmeWalk {};

TEST_F(MeasuredJobIdentity, ADyedSampleMeasuredAgainKeepsTheJobAndAStandardMeasuredChangesIt) {
    firstMatch(false);
    measureInMain("trial_dyeing.txt", "Dyed");
    const uint64_t job = ui::jobOnDisplay();
    const colour::Curve standard = shared().StandardReflectance;
    measureInMain("trial_dyeing.txt", "Dyed");
    EXPECT_EQ(shared().StandardReflectance, standard) << "the standard sent along comes back as it was";
    EXPECT_EQ(ui::jobOnDisplay(), job) << "the dyed sample measured again is the same job";
    measureInMain("standard.txt", "Standard");
    EXPECT_NE(ui::jobOnDisplay(), job) << "a standard measured puts another job on display";
}

}  // namespace measured_job_identity
}  // namespace tinctor::app::readme
