#pragma once
// The recipe workbench opened from the real main window, for the tests of a recipe conversion
// end to end.
#include <string>

#include "conversion/recipe_workbench.h"
#include "tests/mainwindow/workflow_fixture.h"
#include "tests/support/entry_box_input.h"

namespace tinctor::mainwindow::test::conversion_workflow {

class ConversionWorkflow : public RecipeWorkflow {
protected:
    void SetUp() override {
        RecipeWorkflow::SetUp();
        if (IsSkipped()) return;
        conversion::registerConversionWindows();
    }
    void TearDown() override {
        conversion::releaseConversionWindows();
        RecipeWorkflow::TearDown();
    }
    // Types `text` into the workbench's box `index` as the user does: focus, the text, leave.
    static void typeIn(conversion::SWAP9& b, int index, const std::string& text) {
        testing::typeInto(b.Text1[index], text);
    }
};

}  // namespace tinctor::mainwindow::test::conversion_workflow
