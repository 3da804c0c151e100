// YRB31's look at what the basis-curve file holds (its workOnFile()) reads the file through a
// kept image: what it gives must be what reading each block's set afresh gives, the way the
// window reads its blocks (YrbTableFile, and the values the block was loaded with where that
// read fails). Compared after a save by the window, after another program wrote into the file or
// replaced it, and after a save that failed, with the kept image trusted (the clock put ahead,
// so that the file counts as settled) and switched off. The guard, which compares the values
// without building the images, must say what comparing the images says, and name the same item.
// Leaving a box sums its own column again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "dyedata/basis_curve_window.h"
#include "engine/records/file_identity.h"
#include "tests/dyedata/dyedata_fixture.h"
#include "tests/support/no_write_override.h"
#include "ui/refusal.h"
#include "ui/work_image.h"

namespace tinctor::dyedata::test {
namespace basis_filed_sets_test {

using testing::click;

// The file counts as settled at once: every image the window reads is trusted while its
// identity stands.
int64_t clockTenSecondsAhead() { return engine::wallClockNs() + 10'000'000'000; }

class BasisFiledSets : public DyedataTest {
protected:
    void SetUp() override {
        DyedataTest::SetUp();
        kept().clockNs = clockTenSecondsAhead;
        kept().enabled = true;
    }
    void TearDown() override {
        kept().clockNs = engine::wallClockNs;
        kept().enabled = true;
        w.reset();
        DyedataTest::TearDown();
    }
    static engine::KeptFileImage& kept() { return engine::keptBasisCurveFile(); }
    static fs::path basisFile() { return platform::hostPath("D:\\DOZI\\ADMSZQ\\ZQYRB.DAT"); }

    // Sets 1-4: set r holds r/7 at every yellow point, 0.25 red, 2.5 blue at 700 nm.
    static void writeSets() {
        auto& b = engine::basisCurveFiles().YrbBasisBuffer;
        for (int32_t r = 1; r <= 4; ++r) {
            b = engine::YrbBasisRecord{};
            for (int i = 1; i <= 31; ++i) {
                b.Yellow[i] = static_cast<float>(r) / 7.0f;
                b.Red[i] = 0.25f;
            }
            b.Blue[31] = 2.5f;
            int32_t n = r;
            ASSERT_TRUE(engine::YrbTableFile(engine::WriteRecord, n));
        }
        b = engine::YrbBasisRecord{};
    }
    // The yellow value at point `i` of set `record` written into the file's bytes directly, as
    // another program would (in place, or by a new file put in its place).
    static void writeYellowBytes(int32_t record, int i, float value, bool replace) {
        std::vector<uint8_t> bytes = readAll(basisFile());
        const std::size_t at = static_cast<std::size_t>(record - 1) * engine::YrbBasisRecord::Size + 12 + 4 * (i - 1);
        std::memcpy(bytes.data() + at, &value, 4);
        const fs::path target = replace ? fs::path(basisFile().string() + ".new") : basisFile();
        {
            std::fstream out(target, std::ios::binary | std::ios::in | std::ios::out | (replace ? std::ios::trunc : std::ios::openmode{}));
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        if (replace) fs::rename(target, basisFile());
    }
    static std::vector<uint8_t> readAll(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A change lands in a later tick of the file clock than the last look at the file: the
    // image, trusted by the clock put ahead, must see it by the file's identity alone.
    static void nextFileTick() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

    void open() {
        w = std::make_unique<YRB31>();
        w->Show();
        click(&w->Label11[2]);  // the access code
        w->Text1_LostFocus(0);
        click(&w->Label2[27]);  // block 1 flagged for the block SAVE
    }
    void type(int box, const char* text) {
        w->Text1[box].setText(QString::fromLatin1(text));
        w->Text1_LostFocus(box);
    }

    // The values of workOnFile(), item by item.
    std::vector<std::string> valuesOf(const ui::WorkImage& image) const {
        std::vector<std::string> values;
        for (const ui::WorkItem& item : image.items()) values.push_back(item.value);
        return values;
    }
    // What reading each block's set afresh gives, as the window's own read of its blocks: the
    // set through YrbTableFile, or, where that fails, what the block was loaded with.
    std::vector<std::string> readAfresh() const {
        std::vector<std::string> values;
        auto& buffer = engine::basisCurveFiles().YrbBasisBuffer;
        const engine::YrbBasisRecord before = buffer;
        for (int b = 1; b <= 4; ++b) {
            int32_t set = std::stoi(w->Label2[34 + b].caption().trimmed().toStdString());
            const bool read = engine::YrbTableFile(engine::ReadRecord, set);
            const engine::YrbBasisRecord r = buffer;
            const platform::Bounded<float, 1, 31>* curves[3] = {&r.Yellow, &r.Red, &r.Blue};
            for (int c = 0; c < 3; ++c)
                for (int i = 1; i <= 31; ++i)
                    values.push_back(ui::exactText(
                        read ? (*curves[c])[i] : static_cast<float>(w->Stored.value(w->Text1[blockBox(b, c, i)], 0))));
        }
        buffer = before;
        return values;
    }
    // workOnFile() through the trusted image, through no image, and read afresh: one answer.
    // Returns it.
    std::vector<std::string> sameEveryWay(const char* when) {
        SCOPED_TRACE(when);
        const std::vector<std::string> kept1 = valuesOf(w->workOnFile());
        kept().enabled = false;
        const std::vector<std::string> unkept = valuesOf(w->workOnFile());
        kept().enabled = true;
        const std::vector<std::string> afresh = readAfresh();
        EXPECT_EQ(kept1.size(), 372u);
        EXPECT_EQ(kept1, afresh);
        EXPECT_EQ(unkept, afresh);
        // The guard's own comparison says what comparing the two images says.
        EXPECT_EQ(w->holdsUnfiledWork(), w->workToFile() != w->workOnFile());
        const std::string first = w->workToFile().firstDifference(w->workOnFile());
        EXPECT_EQ(w->heldBecause(), first.empty() ? std::string() : first + " " + colour::captionText(ui::NotSavedText));
        return kept1;
    }
    // Block b's yellow value at point i, as workOnFile() gives it.
    static std::string yellow(const std::vector<std::string>& values, int b, int i) {
        return values.at(static_cast<std::size_t>(blockBox(b, 0, i) - 1));
    }

    std::unique_ptr<YRB31> w;
};

TEST_F(BasisFiledSets, TheKeptImageIsReadOnceWhileTheFileStands) {
    writeSets();
    open();
    nextFileTick();
    const std::vector<std::string> first = sameEveryWay("opened");
    EXPECT_EQ(yellow(first, 3, 5), ui::exactText(3.0f / 7.0f));
    EXPECT_EQ(yellow(first, 1, 1), ui::exactText(1.0f / 7.0f));
    // Looks at an unchanged file read it no more (the look with the image off dropped it once).
    EXPECT_EQ(valuesOf(w->workOnFile()), first);
    const int64_t reads = kept().reads();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(valuesOf(w->workOnFile()), first);
    EXPECT_EQ(kept().reads(), reads);
}

TEST_F(BasisFiledSets, AfterTheWindowsOwnSaveTheSavedValuesAreOnFile) {
    writeSets();
    open();
    nextFileTick();
    sameEveryWay("opened");
    type(blockBox(1, 0, 3), "0.7");
    EXPECT_TRUE(w->holdsUnfiledWork());
    click(&w->Command1[1]);  // the block SAVE
    const std::vector<std::string> after = sameEveryWay("saved");
    EXPECT_EQ(yellow(after, 1, 3), ui::exactText(0.7f));
    EXPECT_FALSE(w->holdsUnfiledWork());
}

TEST_F(BasisFiledSets, AnotherProgramsWriteAndAReplacedFileAreSeen) {
    writeSets();
    open();
    nextFileTick();
    sameEveryWay("opened");
    writeYellowBytes(2, 4, 4.25f, false);  // in place: same file, same size
    std::vector<std::string> values = sameEveryWay("written in place");
    EXPECT_EQ(yellow(values, 2, 4), ui::exactText(4.25f));
    nextFileTick();
    writeYellowBytes(4, 9, 1.125f, true);  // a new file put in its place
    values = sameEveryWay("replaced");
    EXPECT_EQ(yellow(values, 4, 9), ui::exactText(1.125f));
    EXPECT_EQ(yellow(values, 2, 4), ui::exactText(4.25f));
    // A file cut short is brought back to its minimum by the window's read, as before.
    nextFileTick();
    fs::resize_file(basisFile(), 3 * engine::YrbBasisRecord::Size);
    values = sameEveryWay("cut short");
    EXPECT_EQ(yellow(values, 4, 9), ui::exactText(0.0f));
    EXPECT_EQ(yellow(values, 3, 9), ui::exactText(3.0f / 7.0f));
}

TEST_F(BasisFiledSets, AFailedSaveLeavesTheLookAsReadingAfreshGivesIt) {
    writeSets();
    open();
    nextFileTick();
    sameEveryWay("opened");
    type(blockBox(1, 0, 3), "0.7");
    // Another program changes set 1 and leaves the file read-only: the window's read and save
    // fail, and its blocks hold what they were loaded with.
    writeYellowBytes(1, 6, 3.5f, false);
    ::chmod(basisFile().c_str(), 0444);
    {
        testing::WithoutWriteOverride noOverride;
        if (testing::WithoutWriteOverride::writable(basisFile())) GTEST_SKIP() << "files cannot be made read-only here";
        click(&w->Command1[1]);  // the block SAVE, refused by the file
        EXPECT_TRUE(ui::showsRefusalLook(w->Command1[1]));
        const std::vector<std::string> values = sameEveryWay("save failed");
        EXPECT_EQ(yellow(values, 1, 6), ui::exactText(1.0f / 7.0f));  // as loaded, not 3.5
        EXPECT_NE(yellow(values, 1, 3), ui::exactText(0.7f));  // the 0.7 typed is not on file
        EXPECT_EQ(w->Text1[blockBox(1, 0, 3)].text(), QStringLiteral("0.7"));  // and still shows
        EXPECT_TRUE(w->holdsUnfiledWork());
    }
    ::chmod(basisFile().c_str(), 0644);
    nextFileTick();
    const std::vector<std::string> values = sameEveryWay("writable again");
    EXPECT_EQ(yellow(values, 1, 6), ui::exactText(3.5f));
}

// Leaving a box sums its own column again: by hand, block 1's yellow shows 0.14 (1/7) at 31
// points, 4.34; with 1.5 typed at 420 nm, 30 x 0.14 + 1.5 = 5.70. Block 4's blue holds 2.5 at
// 700 nm alone: 0.5 typed there and 1 at 400 nm, 1.50. Block 1's red (31 x 0.25) stays 7.75.
TEST_F(BasisFiledSets, LeavingABoxSumsItsColumn) {
    writeSets();
    open();
    EXPECT_EQ(w->Label2[15].caption(), QStringLiteral("4.34"));
    EXPECT_EQ(w->Label2[26].caption(), QStringLiteral("2.50"));
    type(blockBox(1, 0, 3), "1.5");
    EXPECT_EQ(w->Label2[15].caption(), QStringLiteral("5.70"));
    type(blockBox(4, 2, 31), "0.5");
    type(blockBox(4, 2, 1), "1");
    EXPECT_EQ(w->Label2[26].caption(), QStringLiteral("1.50"));
    EXPECT_EQ(w->Label2[16].caption(), QStringLiteral("7.75"));
    EXPECT_EQ(w->Label2[15].caption(), QStringLiteral("5.70"));
}

}  // namespace basis_filed_sets_test
}  // namespace tinctor::dyedata::test
