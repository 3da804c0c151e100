// The phrase picker: title hand-over, list 10 created on a new data root, the pages, a pick
// of the box's text as it stands, "end", and SAVE behind the access code.
#include "mainwindow/phrase_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "engine/records/list_files.h"
#include "engine/state/working_state.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

using engine::shared;
using testing::click;
using testing::readBytes;

class PhrasePickerTest : public testing::WithTempRoot {
protected:
    testing::QtAppFirst app;

    void SetUp() override {
        shared().reset();
        shared().DataRoot = "D:\\ZQ18VRL";
        std::filesystem::create_directories(engine::textListPath(10).parent_path());
    }
    void open(GET420& w, int16_t list, const std::string& title) {
        shared().PhraseListNumber = list;
        shared().PhrasePickerText = title;
        w.Show();
    }
    static std::string caption(const QWidget& c) { return ui::caption(&c).toStdString(); }
    static std::string record(int16_t list, int r) {
        const auto bytes = readBytes(engine::textListPath(list));
        if (bytes.size() < std::size_t(r) * 40) return "<missing>";
        return std::string(bytes.begin() + (r - 1) * 40, bytes.begin() + r * 40);
    }
};

TEST_F(PhrasePickerTest, OpensOnPageOneOfANewList10UnderTheCallersTitle) {
    GET420 w;
    open(w, 10, "State");
    EXPECT_EQ(caption(w.Label4[0]), "State");
    EXPECT_EQ(shared().PhrasePickerText, "") << "the title is taken, nothing is picked yet";
    EXPECT_EQ(std::filesystem::file_size(engine::textListPath(10)), 420u * 40u);
    for (int i = 0; i < 70; ++i) {
        ASSERT_EQ(caption(w.Label1[i]), std::to_string(i + 1));
        ASSERT_EQ(w.Text1[i + 1].text(), "");
    }
    EXPECT_EQ(ui::backColour(&w.Label3[0]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w.Label3[1]), ui::qb(7));
    EXPECT_FALSE(w.Command1[2].isEnabled());

    click(&w.Label3[5]);
    EXPECT_EQ(w.currentPage(), 6);
    EXPECT_EQ(caption(w.Label1[0]), "351");
    EXPECT_EQ(caption(w.Label1[69]), "420");
    EXPECT_EQ(ui::backColour(&w.Label3[5]), ui::qb(11));
    EXPECT_EQ(ui::backColour(&w.Label3[0]), ui::qb(7));
}

TEST_F(PhrasePickerTest, APickReturnsTheBoxTextTrimmedEvenUnsaved) {
    GET420 w;
    open(w, 11, "Product");
    w.Text1[3].setText("  cotton knit  ");
    click(&w.Label1[2]);
    EXPECT_EQ(shared().PhrasePickerText, "cotton knit");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(record(11, 3), "<missing>") << "a pick stores nothing";

    open(w, 11, "Product");
    EXPECT_EQ(shared().PhrasePickerText, "");
    click(&w.Command1[0]);
    EXPECT_EQ(shared().PhrasePickerText, "") << "end";

    open(w, 11, "Product");
    w.close();
    EXPECT_EQ(shared().PhrasePickerText, "") << "closed by the window's own button";
}

TEST_F(PhrasePickerTest, OpenedAgainWhileOpenItTakesTheNewTitleAndList) {
    shared().PhraseListNumber = 12;
    shared().TextListBuffer.setText("steam");
    int32_t record = 1;
    int16_t list = 0;
    ASSERT_TRUE(engine::TextListFile(2, record, list));
    GET420 w;
    open(w, 11, "Product");
    // A second header label of the main window clicked while the picker is open: the main
    // window was the active one in between.
    ui::windows().lastActive = nullptr;
    open(w, 12, "Material");
    EXPECT_EQ(caption(w.Label4[0]), "Material");
    EXPECT_EQ(shared().PhrasePickerText, "");
    EXPECT_EQ(w.Text1[1].text(), "steam");
    w.close();
    EXPECT_EQ(shared().PhrasePickerText, "") << "the title is never returned as a pick";
}

TEST_F(PhrasePickerTest, SaveOnlyBehindTheAccessCode) {
    GET420 w;
    open(w, 12, "Material");
    w.Text1[0].setText("4172039586");
    w.Text1_LostFocus(0);
    EXPECT_FALSE(w.Command1[2].isEnabled());
    click(&w.Command1[2]);
    EXPECT_EQ(record(12, 1), "<missing>") << "a disabled SAVE stores nothing";

    w.Text1[0].setText("  4172039586*  ");
    w.Text1_LostFocus(0);
    EXPECT_TRUE(w.Command1[2].isEnabled());

    click(&w.Label3[1]);
    w.Text1[1].setText(" polyester ");
    w.Text1[70].setText("last of page 2");
    click(&w.Command1[2]);
    EXPECT_EQ(record(12, 71), "polyester" + std::string(31, ' '));
    EXPECT_EQ(record(12, 140), "last of page 2" + std::string(26, ' '));
    EXPECT_EQ(record(12, 1), std::string(40, ' '));
    EXPECT_EQ(w.Text1[1].text(), "polyester") << "the page is read back from the file";

    w.Unload();
    open(w, 12, "Material");
    EXPECT_FALSE(w.Command1[2].isEnabled()) << "disabled at every opening";
    click(&w.Label4[0]);  // the title puts the code in
    EXPECT_TRUE(w.Command1[2].isEnabled());
}

// Texts typed and not saved are the colourist's: a page change, "end", a pick and the window's
// own close keep them, and they show again on their page of their list at the next opening;
// the file is not written until SAVE, after which the file holds them.
TEST_F(PhrasePickerTest, TypedTextsNotSavedComeBackOnTheirPageAndList) {
    GET420 w;
    open(w, 12, "Material");
    w.Text1[5].setText("viscose blend");
    click(&w.Label3[2]);
    EXPECT_EQ(w.Text1[5].text(), "");
    w.Text1[70].setText("page 3 note");
    click(&w.Label3[0]);
    EXPECT_EQ(w.Text1[5].text(), "viscose blend");
    click(&w.Command1[0]);  // end
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(record(12, 5).find("viscose"), std::string::npos) << "nothing is written without SAVE";
    EXPECT_EQ(record(12, 210).find("page 3"), std::string::npos);

    open(w, 13, "Other list");
    EXPECT_EQ(w.Text1[5].text(), "") << "another list shows its own texts";
    w.close();

    open(w, 12, "Material");
    EXPECT_EQ(w.Text1[5].text(), "viscose blend");
    click(&w.Label3[2]);
    EXPECT_EQ(w.Text1[70].text(), "page 3 note");
    click(&w.Label4[0]);  // the access code
    click(&w.Command1[2]);
    EXPECT_EQ(record(12, 210), "page 3 note" + std::string(29, ' '));
    EXPECT_EQ(record(12, 5).find("viscose"), std::string::npos) << "SAVE writes the page shown only";
    w.close();
    open(w, 12, "Material");
    EXPECT_EQ(w.Text1[5].text(), "viscose blend") << "page 1's texts are still kept";
}

}  // namespace
}  // namespace tinctor::mainwindow
