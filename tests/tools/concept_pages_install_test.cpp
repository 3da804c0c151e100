// The data step installs the concept page texts as shipped, byte for byte, and never over a
// user's copy.
#include "tools/lib/concept_pages_install.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/concept/concept_pages.h"
#include "tests/support/temp_root.h"

namespace tinctor::tools {
namespace {

namespace fs = std::filesystem;

// The installed path lies below this fixture's root, so a test can plant a user's file there
// before the step runs.
class ConceptPagesInstall : public testing::WithTempRoot {};

TEST_F(ConceptPagesInstall, TheDataStepInstallsTheShippedFileOnce) {
    const char* build = std::getenv("TINCTOR_BUILD_DIR");
    // The test runs the built program, not the library function, so it needs the build folder from
    // the environment.
    if (!build) GTEST_SKIP() << "TINCTOR_BUILD_DIR not set (run through ctest)";
    const fs::path program = fs::path(build) / "tools" / "install_data";
    ASSERT_TRUE(fs::exists(program));
    const std::string command = program.string() + " '" + testing::sourceDataDir().string() + "' >/dev/null 2>&1";
    [[maybe_unused]] int status = std::system(command.c_str());  // other steps may lack their sources
    const auto shipped = testing::readBytes(conceptPagesSource(testing::sourceDataDir()));
    // Empty bytes on both sides would compare equal below, so a shipped text that reads as empty
    // has to stop the test here.
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(engine::conceptPagesPath(), root.path() / "d" / "dozi" / "modzq_pages.txt");
    EXPECT_EQ(testing::readBytes(engine::conceptPagesPath()), shipped);
}

TEST_F(ConceptPagesInstall, AUsersCopyIsKept) {
    const std::vector<uint8_t> users = {'[', 'M', 'O', 'D', '0', '1', '2', ']', '\n', '2', ' ', '1', '4', ' ', '"', 'x', '"', '\n'};
    testing::writeBytes(engine::conceptPagesPath(), users);
    // Keeping the user's text counts as success: the call returns true though the file stays as it
    // was.
    EXPECT_TRUE(installConceptPages(testing::sourceDataDir()));
    EXPECT_EQ(testing::readBytes(engine::conceptPagesPath()), users);
    // An empty file (nobody's text) is replaced.
    testing::writeBytes(engine::conceptPagesPath(), {});
    EXPECT_TRUE(installConceptPages(testing::sourceDataDir()));
    EXPECT_EQ(testing::readBytes(engine::conceptPagesPath()), testing::readBytes(conceptPagesSource(testing::sourceDataDir())));
}

TEST_F(ConceptPagesInstall, WithoutItsSourceTheStepFailsAndWritesNothing) {
    // The folder no_data is never made, so there is no source to read; the call returns false and
    // must not leave even an empty file behind.
    EXPECT_FALSE(installConceptPages(root.path() / "no_data"));
    EXPECT_FALSE(fs::exists(engine::conceptPagesPath()));
}

}  // namespace
}  // namespace tinctor::tools
