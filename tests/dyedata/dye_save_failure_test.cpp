// The editor's SAVE meeting a full disk or a failing step of its change: the dye files stay
// byte for byte as before (the dye's header and levels and the working copy, one change), no
// journal is left, and the window still shows what was typed, unfiled, with SAVE in the refusal
// colour; the same SAVE once the cause is gone stores it all and the refusal goes.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/dyes/dye_file_change.h"
#include "engine/records/file_change_set.h"
#include "tests/dyedata/editor_fixture.h"
#include "tests/support/file_size_limit.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;

class DyeSaveFailure : public EditorTest {
protected:
    void TearDown() override {
        engine::fileChangeHooks().reset();
        EditorTest::TearDown();
    }
};

struct SaveFailure {
    const char* what;
    bool fullDisk;
    engine::ChangeStep failing;
    int index;
};

TEST_F(DyeSaveFailure, AFailedSaveLeavesEveryFileAsBeforeAndTheTypedDyeOnScreenRefused) {
    const SaveFailure failures[] = {
        {"a full disk", true, engine::ChangeStep::JournalWrite, -1},
        {"the journal not written", false, engine::ChangeStep::JournalWrite, 0},
        {"the journal not put on the disk", false, engine::ChangeStep::JournalSync, 0},
        {"the first file run failing", false, engine::ChangeStep::FileWrite, 0},
        {"the second file run failing", false, engine::ChangeStep::FileWrite, 1},
    };
    for (const SaveFailure& f : failures) {
        SCOPED_TRACE(f.what);
        w.reset();
        putDye(1, 1, "Golden Yellow", {{dipCurve(6, 40), 0.5f}});
        open();
        click(&w->Label8[0]);
        putWorking(1, dipCurve(8, 40), 0);  // a level measured into the working copy
        putWorking(2, dipCurve(9, 45), 0);
        type(0, "1.5");
        type(1, "3");
        type(24, "Blue BR");
        type(25, "12.5");
        enterCode();
        const std::vector<uint8_t> headersBefore = testing::readBytes(headerFile(1));
        const std::vector<uint8_t> levelsBefore = testing::readBytes(levelFile(1));
        {
            std::optional<testing::FileSizeLimit> full;
            if (f.fullDisk) full.emplace(1024);
            else
                engine::fileChangeHooks().beforeStep = [f](engine::ChangeStep step, int index) {
                    return !(step == f.failing && index == f.index);
                };
            click(&w->Command1[1]);
            engine::fileChangeHooks().reset();
        }
        EXPECT_EQ(testing::readBytes(headerFile(1)), headersBefore) << "the header file as before";
        EXPECT_EQ(testing::readBytes(levelFile(1)), levelsBefore) << "the dye's levels and the working copy as before";
        EXPECT_FALSE(fs::exists(headerFile(1).parent_path() / engine::DyeJournalName)) << "no change left to complete";
        EXPECT_EQ(textOf(w->Text1[24]), "Blue BR");
        EXPECT_EQ(textOf(w->Text1[25]), "12.5");
        EXPECT_EQ(textOf(w->Text1[0]), "1.5");
        EXPECT_EQ(textOf(w->Text1[1]), "3");
        EXPECT_EQ(w->SelectedDye, 1) << "the dye stays loaded";
        EXPECT_EQ(backOf(w->Command1[1]), qbOf(ui::RefusalColour)) << "the refusal shows on SAVE";
        // Another dye is refused: the typed work is still held.
        click(&w->Label8[1]);
        EXPECT_EQ(w->SelectedDye, 1);

        // The cause gone, SAVE stores the dye with both levels, and the refusal goes.
        click(&w->Command1[1]);
        EXPECT_EQ(chars(header(1, 1), 98, 7), "Blue BR");
        expectLevel(level(1, 24 + 1), dipCurve(8, 40), 1.5f, "level 1");
        expectLevel(level(1, 24 + 2), dipCurve(9, 45), 3, "level 2");
        expectLevel(level(1, 1), dipCurve(8, 40), 1.5f, "working copy 1");
        EXPECT_NE(backOf(w->Command1[1]), qbOf(ui::RefusalColour));
    }
}

}  // namespace
}  // namespace tinctor::dyedata::test
