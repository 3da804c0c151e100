#pragma once
// What every recipe-sheet test starts from: a fresh working state and evaluation, the data root
// with its K/S folder, the English captions and the sheet window registered.
#include "engine/recipes/sample_evaluation.h"
#include "engine/state/working_state.h"
#include "library/registration.h"
#include "platform/host_path.h"
#include "tests/support/temp_root.h"
#include "tools/lib/data_install.h"
#include "ui/caption_loader.h"
#include "ui/windows.h"

namespace tinctor::testing {

inline void prepareRecipeSheetRun() {
    engine::shared().reset();
    engine::sampleEvaluation().reset();
    engine::shared().DataRoot = "D:\\ZQ18VRL";
    platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    ui::windows().reset();
    tools::installCaptions(sourceDataDir());
    ui::chooseLanguage(1);
    library::registerLibraryWindow();
}

}  // namespace tinctor::testing
