#pragma once
// The concept pages window on a fresh data root with the shipped page file installed by the
// data step, opened through the windows registry as the main window opens it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "concept/concept_window.h"
#include "concept/concept_window_layout.h"
#include "concept/registration.h"
#include "colour/caption_table.h"
#include "engine/concept/concept_pages.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tools/lib/concept_pages_install.h"
#include "tools/lib/data_install.h"
#include "ui/palette.h"
#include "ui/twips.h"
#include "ui/windows.h"

namespace tinctor::concepts::test {

class ConceptWindow : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        ui::windows().reset();
        releaseConceptWindow();
        colour::captions().reset();  // the default language, as at program start
        ASSERT_TRUE(tools::installCaptions(testing::sourceDataDir()));
        if (installPages) {
            ASSERT_TRUE(tools::installConceptPages(testing::sourceDataDir()));
        }
        registerConceptWindow();
    }
    void TearDown() override {
        releaseConceptWindow();
        ui::windows().reset();
    }
    MODZQ& open() {
        EXPECT_TRUE(ui::showForm("MODZQ"));
        return *conceptWindow();
    }
    bool installPages = true;
};

// The shipped page file as the reader sees it.
inline const engine::ConceptPages& shippedPages() {
    static const engine::ConceptPages pages = [] {
        std::ifstream in(testing::sourceDataDir() / "concept_pages.txt", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::parseConceptPages(text);
    }();
    return pages;
}

inline QColor back(const QWidget& w) { return ui::backColour(&w); }

// The page buttons (1-31) in the pressed colour.
inline std::vector<int> markedButtons(const MODZQ& w) {
    std::vector<int> marked;
    for (int i = 1; i <= 31; ++i)
        if (back(w.Command1[i]) == ui::qb(ButtonPressed)) marked.push_back(i);
    return marked;
}

// Twips to the pixels the window shows.
inline int px(int twips) { return ui::px(twips); }

}  // namespace tinctor::concepts::test
