// The three pickers are shown by name through the window registry, each as its one instance.
#include "mainwindow/pickers.h"

#include <gtest/gtest.h>

#include "engine/state/working_state.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

TEST(PickersRegistry, EachPickerIsShownByItsNameAsOneInstance) {
    testing::qtApp();
    testing::TempRoot root;
    // The working state, the registry and the pickers are shared by the whole process, so they are
    // emptied before registerPickers; otherwise a window left by an earlier test could pass for
    // one made here.
    engine::shared().reset();
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    ui::windows().reset();
    pickers().reset();
    registerPickers();
    EXPECT_TRUE(ui::showForm("RRRGET"));
    EXPECT_TRUE(ui::showForm("GET420"));
    EXPECT_TRUE(ui::showForm("PATHDIR"));
    // An ASSERT, because the lines below dereference all three pointers.
    ASSERT_TRUE(pickers().storedMeasurements && pickers().phrases && pickers().reflectanceFiles);
    EXPECT_TRUE(pickers().storedMeasurements->isVisible());
    EXPECT_TRUE(pickers().phrases->isVisible());
    EXPECT_TRUE(pickers().reflectanceFiles->isVisible());
    // Only the address is kept: after Unload the second showForm must bring back this same object,
    // not a newly built one.
    const RRRGET* first = pickers().storedMeasurements.get();
    pickers().storedMeasurements->Unload();
    EXPECT_TRUE(ui::showForm("RRRGET"));
    EXPECT_EQ(pickers().storedMeasurements.get(), first);
    EXPECT_EQ(engine::shared().MeasurementPick, -1) << "the first showing was left without a pick";
    ui::windows().reset();
    pickers().reset();
}

}  // namespace
}  // namespace tinctor::mainwindow
