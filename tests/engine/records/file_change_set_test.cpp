// A change of files of one folder: the journal a commit writes (laid out as journalImage lays
// it out, also for more pieces than one gathered write takes), and the undo of a failing
// write after an earlier, larger change.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/records/file_change_set.h"
#include "tests/support/temp_root.h"

namespace tinctor::engine {
namespace {

class FileChangeSetTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        folder = root.path() / "change";
        std::filesystem::create_directories(folder);
        fileChangeHooks().reset();
        fileChangeHooks().flushToDisk = false;
    }
    void TearDown() override { fileChangeHooks().reset(); }
    static std::vector<uint8_t> pattern(std::size_t n, int seed) {
        std::vector<uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i * 31 + static_cast<std::size_t>(seed)) % 251);
        return bytes;
    }
    // The journal's bytes as they lie on disk once written whole (read before it is removed).
    std::vector<uint8_t> journalOf(FileChangeSet& change) {
        std::vector<uint8_t> journal;
        fileChangeHooks().beforeStep = [&](ChangeStep step, int) {
            if (step == ChangeStep::JournalSync) journal = testing::readBytes(folder / "change.jnl");
            return true;
        };
        EXPECT_TRUE(change.commit());
        fileChangeHooks().beforeStep = nullptr;
        return journal;
    }
    std::filesystem::path folder;
};

// One run of a large file, a cut and a removal; then more runs than one gathered write takes
// (apart from each other, so that none joins the one before).
TEST_F(FileChangeSetTest, TheJournalOnDiskIsTheImageOfItsEntries) {
    testing::writeBytes(folder / "gone.dat", pattern(10, 1));
    FileChangeSet small(folder, "change.jnl");
    small.setLength("index.dat", 0);
    small.write("index.dat", 0, pattern(700000, 2));
    small.remove("gone.dat");
    const std::vector<JournalEntry> smallEntries = small.entries();
    EXPECT_EQ(journalOf(small), journalImage(smallEntries));
    EXPECT_EQ(testing::readBytes(folder / "index.dat"), pattern(700000, 2));

    FileChangeSet many(folder, "change.jnl");
    for (int k = 0; k < 1500; ++k) many.write("index.dat", k * 10, pattern(3, k));
    const std::vector<JournalEntry> manyEntries = many.entries();
    ASSERT_EQ(manyEntries.size(), 1500u);
    EXPECT_EQ(journalOf(many), journalImage(manyEntries));
    const auto written = testing::readBytes(folder / "index.dat");
    for (int k = 0; k < 1500; ++k)
        EXPECT_EQ(std::vector<uint8_t>(written.begin() + k * 10, written.begin() + k * 10 + 3), pattern(3, k)) << k;
}

// The bytes an undo puts back are kept from change to change in one buffer: a smaller change
// failing after a larger one gets its own bytes back, not the larger change's.
TEST_F(FileChangeSetTest, AFailingWriteAfterALargerChangeIsUndoneToItsOwnBytes) {
    testing::writeBytes(folder / "big.dat", pattern(300000, 3));
    FileChangeSet big(folder, "change.jnl");
    big.setLength("big.dat", 0);
    big.write("big.dat", 0, pattern(300000, 4));
    ASSERT_TRUE(big.commit());

    const std::vector<uint8_t> before = pattern(5000, 5);
    testing::writeBytes(folder / "small.dat", before);
    FileChangeSet failing(folder, "change.jnl");
    failing.write("small.dat", 100, pattern(2000, 6));
    failing.setLength("small.dat", 1000);
    failing.write("small.dat", 4000, pattern(50, 7));
    fileChangeHooks().beforeStep = [](ChangeStep step, int index) { return !(step == ChangeStep::FileWrite && index == 2); };
    EXPECT_FALSE(failing.commit());
    fileChangeHooks().beforeStep = nullptr;
    EXPECT_EQ(testing::readBytes(folder / "small.dat"), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "change.jnl"));
    EXPECT_EQ(testing::readBytes(folder / "big.dat"), pattern(300000, 4));
}

}  // namespace
}  // namespace tinctor::engine
