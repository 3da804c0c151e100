#pragma once
// The hue-circle dye data editor headless over dye and set files a test writes under the data
// root D:\ZQ18VRL.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/records/list_files.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "huecircle/dye_data_editor.h"
#include "platform/host_path.h"
#include "tests/support/entry_box_input.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"

namespace tinctor::huecircle::test {

class DyeDataEditorTest : public ::testing::Test, public testing::QtAppFirst {
protected:
    // A fresh state and the data root's folders, for the test's files.
    void prepareDataRoot() {
        testing::resetWindowModules();
        engine::listFiles().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        platform::makeFolders("D:\\ZQ18VRL");
        std::filesystem::create_directories(engine::settingsFilePath(60).parent_path());
    }
    // The editor shown over the files written.
    void showEditor() {
        w = std::make_unique<DCHDAT>();
        w->Show();
    }
    void TearDown() override {
        w.reset();
        testing::resetWindowModules();
    }
    std::filesystem::path dyes() const { return root.path() / "d" / "zq18vrl" / "dchr.dat"; }
    std::filesystem::path sets() const { return root.path() / "d" / "zq18vrl" / "dchr2.dat"; }
    // Types `text` into box `index` as the user does: focus, the text, leave.
    void type(int index, const std::string& text) {
        testing::typeInto(w->Text1[index], text);
    }
    testing::TempRoot root;
    std::unique_ptr<DCHDAT> w;
};

}  // namespace tinctor::huecircle::test
