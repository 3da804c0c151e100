// The hue-circle dye data editor's set SAVE writes only what changed: a box or slot that still
// shows its stored value keeps the stored number, never the number its rounded text reads, and
// the correction factors are those of the numbers written.
// Checked on the bytes of DCHR2.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "huecircle/dye_data_editor.h"
#include "platform/host_path.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/huecircle/dye_data_editor_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"

namespace tinctor::huecircle::test {
namespace {

namespace fs = std::filesystem;
using testing::leF32;
using testing::readBytes;

constexpr const char* AccessCode = "4172039586*";
// Set 1 at full precision, more digits than its boxes and list show.
constexpr float Depth = 36.408157f, Chroma = 15.626823f, Hue = 60.123457f;
constexpr float Amounts[3] = {0.5123456f, 0.3f, 0.2f};
constexpr float Factors[3] = {36.408157f, 0.987654f, 2.3456789f};
// Byte offsets in a 96-byte set record.
constexpr std::size_t DepthAt = 60, ChromaAt = 64, HueAt = 68, FirstAmountAt = 72, FirstFactorAt = 84;

class SetSave : public DyeDataEditorTest {
protected:
    void SetUp() override {
        prepareDataRoot();
        testing::writeBytes(dyes(), testing::dyeFileImage(720, {{1, {"Y", 40, 100, 0, 1, 11}},
                                                                {2, {"R", 40, 100, 120, 1, 22}},
                                                                {3, {"B", 40, 100, 240, 1, 33}}}));
        testing::writeBytes(sets(), testing::setFileImage(240, {{1, {{"Y", "R", "B"}, Depth, Chroma, Hue,
                                                                     {Amounts[0], Amounts[1], Amounts[2]},
                                                                     {Factors[0], Factors[1], Factors[2]}}}}));
        showEditor();
    }
};

TEST_F(SetSave, ASaveWithNothingTypedLeavesTheSetByteForByte) {
    const std::vector<uint8_t> before = readBytes(sets());
    ASSERT_EQ(w->Text1[engine::TargetDepthBox].text().toStdString(), "36.40816") << "the box shows it rounded";
    type(0, AccessCode);
    testing::click(&w->Command1[2]);  // SAVE of the set
    const std::vector<uint8_t> after = readBytes(sets());
    ASSERT_EQ(after.size(), before.size());
    // Codes, target and amounts byte for byte; every other set untouched.
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + FirstFactorAt),
              std::vector<uint8_t>(before.begin(), before.begin() + FirstFactorAt));
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 96, after.end()), std::vector<uint8_t>(before.begin() + 96, before.end()));
    EXPECT_EQ(leF32(after, DepthAt), Depth);
    EXPECT_EQ(leF32(after, ChromaAt), Chroma);
}

TEST_F(SetSave, ATypedAmountIsWrittenAndEveryUntypedValueKeepsItsStoredNumber) {
    type(0, AccessCode);
    type(engine::FirstAmountBox + 1, "0.35");
    testing::click(&w->Command1[2]);
    const std::vector<uint8_t> s = readBytes(sets());
    EXPECT_EQ(leF32(s, FirstAmountAt + 4), 0.35f) << "the typed amount";
    EXPECT_EQ(leF32(s, FirstAmountAt), Amounts[0]) << "an amount nobody typed";
    EXPECT_EQ(leF32(s, FirstAmountAt + 8), Amounts[2]);
    EXPECT_EQ(leF32(s, DepthAt), Depth);
    EXPECT_EQ(leF32(s, ChromaAt), Chroma);
    EXPECT_EQ(leF32(s, HueAt), Hue);
}

}  // namespace
}  // namespace tinctor::huecircle::test
