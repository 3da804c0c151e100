#pragma once
// The metamerism-index list on the recipe engine's fixture material (nine dyes made of
// Kubelka-Munk absorption bands, records 1..9 of material 1, priced 40 + index), with the
// same dyes copied to material 2, a standard mixed from two of them, and a fixed clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/cp950.h"
#include "platform/format_pattern.h"
#include "platform/host_path.h"
#include "search/mi_list.h"
#include "tests/engine/recipes/recipe_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/windows.h"
#include "ui/refusal.h"

namespace tinctor::search::test {

using engine::shared;

// A clock standing at 15 March 2026, 10:20.
struct FixedClock : platform::Clock {
    platform::DateTime now() const override { return {2026, 3, 15, 10, 20, 0}; }
    double secondsSinceMidnight() const override { return 37200; }
};

struct ListWindow : MIVRL {
    using MIVRL::Form_Activate;
    using MIVRL::Form_Load;
};

inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }
inline bool refused(const QWidget& w) { return ui::showsRefusalLook(w); }

class MiListTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        testing::resetWindowModules();
        engine::test::setUpRecipeEngine();
        int32_t record = 1;
        float unused = 0;
        engine::SubstrateCurve(engine::ReadRecord, record, unused, 0);
        std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\zqKS"));
        std::filesystem::create_directories(platform::hostPath("D:\\ZQ18VRL\\yun"));
        for (const char* kind : {"vrla", "vrlb"})
            std::filesystem::copy_file(platform::hostPath(std::string("D:\\ZQ18VRL\\vrl\\") + kind + "001.dat"),
                                       platform::hostPath(std::string("D:\\ZQ18VRL\\vrl\\") + kind + "002.dat"));
        shared().StandardReflectance = engine::test::mixedReflectance({{1, 0.5}, {4, 0.3}});
        shared().ArchiveBook.setChars(1, 1, "A");
        platform::setClock(&clock);
    }
    void TearDown() override {
        platform::setClock(nullptr);
        w.reset();
        testing::resetWindowModules();
    }
    static std::string dye(int record) { return engine::test::fixtureDyes()[static_cast<std::size_t>(record - 1)].name; }
    // Writes candidate record r as the material and dye record numbers.
    static void putCandidate(int32_t r, int material, const std::vector<int>& dyes) {
        std::string text = platform::formatPattern(material, "00");
        for (int d : dyes) text += platform::formatPattern(d, "0000");
        shared().TextListBuffer.clear();
        shared().TextListBuffer.setChars(1, 40, text);
        ASSERT_TRUE(engine::TextListFileBySet(engine::WriteRecord, r, 99));
    }
    // Opens the window and activates it for the first time (every row computed).
    void open() {
        if (!w) w = std::make_unique<ListWindow>();
        w->Show();
        w->Form_Activate();
    }
    // The texts of row r: dyes, concentrations, differences, MI, cost and reflectance.
    std::vector<std::string> rowTexts(int r) const {
        std::vector<std::string> out;
        for (int d = 0; d < 9; ++d) out.push_back(textOf(w->Label1[9 * (r - 1) + d]));
        for (int d = 0; d < 9; ++d) out.push_back(textOf(w->Label2[9 * (r - 1) + d]));
        for (int k = 0; k < 6; ++k) out.push_back(textOf(w->Label5[6 * (r - 1) + k]));
        out.push_back(textOf(w->Label12[r - 1]));
        out.push_back(textOf(w->Label13[r - 1]));
        for (int p = 0; p < 31; ++p) out.push_back(textOf(w->Label9[31 * (r - 1) + p]));
        return out;
    }
    static std::filesystem::path monthFile() { return platform::hostPath("D:\\ZQ18VRL\\yun\\A_yun2603.dat"); }

    FixedClock clock;
    std::unique_ptr<ListWindow> w;
};

}  // namespace tinctor::search::test
