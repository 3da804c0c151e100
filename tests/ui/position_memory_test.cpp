// The window position memory on disk: settings file 60, characters 1-5 Left and 6-10 Top.
#include <gtest/gtest.h>

#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/form.h"
#include "ui/position_memory.h"

namespace tinctor::ui {
namespace {

class PositionMemoryTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        engine::shared().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL\\zqKS");
        form.setClientSize(3000, 3000);
    }
    std::string record(int32_t n) {
        auto bytes = testing::readBytes(engine::settingsFilePath(60));
        if (bytes.size() < size_t(n) * 20) return {};
        return std::string(bytes.begin() + (n - 1) * 20, bytes.begin() + n * 20);
    }
    void store(int32_t n, const std::string& text) {
        engine::shared().SettingsBuffer.setText(text);
        engine::SettingsFile(2, n, 60);
    }
    testing::QtAppFirst qt;
    Form form{"W", FormLook{}};
};

TEST_F(PositionMemoryTest, SaveWritesFiveDigitTwipsAndRestoreReadsThem) {
    WindowPosition memory{60, 4, PositionRule::AlwaysSave};
    form.moveTo(1500, 3000);
    ASSERT_TRUE(kk28ss(form, PositionSave, memory));
    EXPECT_EQ(record(4), "0150003000          ");
    form.moveTo(0, 0);
    kk28ss(form, 0, memory);
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Top(), 3000);
}

TEST_F(PositionMemoryTest, BlankRecordRestoresToTheCorner) {
    WindowPosition memory{60, 2, PositionRule::AlwaysSave};
    form.moveTo(3000, 3000);
    kk28ss(form, 0, memory);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
}

TEST_F(PositionMemoryTest, RestoredPositionIsKeptOnTheScreen) {
    store(5, "9900099000");
    WindowPosition memory{60, 5, PositionRule::AlwaysSave};
    kk28ss(form, 0, memory);
    ASSERT_GT(form.screenWidth(), 1000);
    EXPECT_NEAR(form.Left(), form.screenWidth() - 1000, 14);  // to the pixel
    EXPECT_NEAR(form.Top(), form.screenHeight() - 1000, 14);
    store(5, "-0300-0450");
    kk28ss(form, 0, memory);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
}

TEST_F(PositionMemoryTest, MainWindowRuleSavesOnlyAChangeWithLeftNotNegative) {
    store(1, "0150003000");
    WindowPosition memory{60, 1, PositionRule::KeepUnlessChanged};
    kk28ss(form, 0, memory);
    store(1, "marker");  // so that an unwanted write would show
    kk28ss(form, PositionSave, memory);
    EXPECT_EQ(record(1).substr(0, 6), "marker");  // unchanged: not written
    form.moveTo(-120, 3000);
    kk28ss(form, PositionSave, memory);
    EXPECT_EQ(record(1).substr(0, 6), "marker");  // partly off the left edge: not written
    form.moveTo(3000, 4500);
    kk28ss(form, PositionSave, memory);
    EXPECT_EQ(record(1), "0300004500          ");
}

TEST_F(PositionMemoryTest, PositionsThatWouldShiftTheFieldsAreNotWritten) {
    WindowPosition memory{60, 3, PositionRule::AlwaysSave};
    store(3, "0100002000");
    form.moveTo(-300, 600);
    kk28ss(form, PositionSave, memory);
    EXPECT_EQ(record(3), "0100002000          ");
    form.moveTo(150000, 600);
    kk28ss(form, PositionSave, memory);
    EXPECT_EQ(record(3), "0100002000          ");
}

}  // namespace
}  // namespace tinctor::ui
