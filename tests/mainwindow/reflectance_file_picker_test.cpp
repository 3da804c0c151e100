// The reflectance text-file picker: the listing of d:\zqr31\, the preview of a clicked file,
// OK copying only a whole valid curve, END and the close button.
#include "mainwindow/reflectance_file_picker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {
namespace {

namespace fs = std::filesystem;
using engine::shared;
using testing::click;

// Value i is 10 + i with ".5" and is followed by the separator, the last one too, so curveText(31)
// runs from 11.5 to 41.5. With 31 values the text has 6 + 31 x 5 + 2 + 400 = 563 bytes; with none
// it has only 408.
std::string curveText(int count, const std::string& separator = ",") {
    std::string text = "STD_R=";
    for (int i = 1; i <= count; ++i) text += std::to_string(10 + i) + ".5" + separator;
    return text + "\r\n" + std::string(400, ' ');  // more than 421 bytes
}

// Each test starts with a reset working state and an existing, empty listing folder. The tests
// name files as the picker does, under d:\zqr31, while put writes through the host path that
// stands for it.
class ReflectanceFilePickerTest : public testing::WithTempRoot {
protected:
    testing::QtAppFirst app;

    void SetUp() override {
        shared().reset();
        platform::makeFolders("d:\\zqr31");
        folder = platform::hostPath("d:\\zqr31");
    }
    void put(const std::string& name, const std::string& text) {
        testing::writeBytes(folder / name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Target 1 sends the curve to StandardReflectance, 2 to BatchReflectance. It is set anew at
    // each opening because END, the close button and a refused OK put it back to 0.
    void open(PATHDIR& w, int16_t target) {
        shared().QtxPickTarget = target;
        w.Show();
    }
    // The row whose base name is `base`, -1 when none.
    static int rowOf(const PATHDIR& w, const std::string& base) {
        // The result is used directly as an array index by the click tests, so the file they name
        // must be among the listed rows.
        for (int i = 0; i < ReflectanceRows; ++i)
            if (caption(w.Label2[i]) == base) return i;
        return -1;
    }
    static std::string caption(const QWidget& c) { return ui::caption(&c).toStdString(); }
    fs::path folder;
};

TEST_F(ReflectanceFilePickerTest, ListsTheFolderInNameOrder) {
    // Written out of order and with mixed letter case, so that neither the order of creation nor
    // the case of the extension can produce the expected rows by chance.
    put("b_std.QTX", "x");
    put("a_std.qtx", "x");
    put("c.two.txt", "x");
    put("noext", "x");
    PATHDIR w;
    open(w, 1);
    EXPECT_EQ(caption(w.Label1[0]), "1");
    EXPECT_EQ(caption(w.Label2[0]), "a_std");
    EXPECT_EQ(caption(w.Label2[1]), "b_std");
    // The name is split at its first dot, "c" and "two.txt". "noext" has no dot and gets no row,
    // which is why row 3 is blank.
    EXPECT_EQ(caption(w.Label2[2]), "c");
    EXPECT_EQ(caption(w.Label3[2]), "two.txt");
    EXPECT_EQ(caption(w.Label2[3]), "");
    EXPECT_EQ(caption(w.Label1[3]), "");
    EXPECT_EQ(ui::foreColour(&w.Label3[0]), ui::qb(11));
    EXPECT_EQ(ui::foreColour(&w.Label3[1]), ui::qb(11));
    EXPECT_EQ(ui::foreColour(&w.Label3[2]), ui::qb(14)) << "another extension than the filter";
    for (int i = 1; i <= 31; ++i) EXPECT_EQ(caption(w.Label4[i]), std::to_string(400 + 10 * (i - 1)));
}

TEST_F(ReflectanceFilePickerTest, AMissingFolderIsCreatedAndListsNothing) {
    fs::remove_all(folder);
    PATHDIR w;
    open(w, 1);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(caption(w.Label2[0]), "");
}

TEST_F(ReflectanceFilePickerTest, The46thEntryIsNotShown) {
    // Starting at 100 keeps every number at three digits, so name order equals number order: index
    // 44 holds f144, the 45th file, and f145 is the one left out.
    for (int i = 0; i < 46; ++i) put("f" + std::to_string(100 + i) + ".qtx", "x");
    PATHDIR w;
    open(w, 1);
    EXPECT_EQ(caption(w.Label2[44]), "f144");
    EXPECT_EQ(rowOf(w, "f145"), -1);
}

TEST_F(ReflectanceFilePickerTest, OkCopiesAWholeCurveIntoTheTarget) {
    put("std1.qtx", curveText(31));
    for (int16_t target : {1, 2}) {
        SCOPED_TRACE(target);
        // Both curves are emptied on each pass, so that the check of the other curve is not upset
        // by what the pass before copied.
        shared().StandardReflectance = {};
        shared().BatchReflectance = {};
        PATHDIR w;
        open(w, target);
        click(&w.Label3[rowOf(w, "std1")]);
        EXPECT_EQ(caption(w.Label4[33]), "std1");
        EXPECT_EQ(caption(w.Label4[34]), "qtx");
        EXPECT_EQ(caption(w.Label4[35]), "11.50");
        // Point p is previewed in Label4[34 + p]: the first in 35, the last in 65.
        EXPECT_EQ(caption(w.Label4[65]), "41.50");
        EXPECT_EQ(ui::backColour(&w.Label1[rowOf(w, "std1")]), ui::qb(11));
        click(&w.Command1[1]);
        EXPECT_FALSE(w.isVisible());
        // After a successful OK the target stays as it was; a 0 would mean that nothing was taken.
        EXPECT_EQ(shared().QtxPickTarget, target);
        const colour::Curve& into = target == 1 ? shared().StandardReflectance : shared().BatchReflectance;
        const colour::Curve& other = target == 1 ? shared().BatchReflectance : shared().StandardReflectance;
        for (int p = 1; p <= 31; ++p) EXPECT_FLOAT_EQ(into[p], 10.5f + p) << p;
        EXPECT_FALSE(colour::isPresent(other));
    }
}

TEST_F(ReflectanceFilePickerTest, APartlyValidFileChangesNoCurve) {
    put("third.qtx", "STD_R=20,30,40\r\n" + std::string(500, ' '));  // the third value is not ended
    put("blank.qtx", curveText(31, ", "));                            // every second value 0
    // Thirty good values and a 31st of 400: the count is right, so only the range of the last
    // value can make OK refuse this file.
    std::string huge = "STD_R=";
    for (int i = 0; i < 30; ++i) huge += "50,";
    put("huge.qtx", huge + "400,\r\n" + std::string(500, ' '));  // the last beyond 327.67
    for (const char* name : {"third", "blank", "huge"}) {
        SCOPED_TRACE(name);
        // Points 3 and 4 carry marks and point 1 is still 0 from SetUp. A copy that stopped at the
        // first bad value would change point 1, and one that filled up with zeros would wipe the
        // marks.
        shared().StandardReflectance[3] = 42;
        shared().StandardReflectance[4] = 43;
        PATHDIR w;
        open(w, 1);
        click(&w.Label2[rowOf(w, name)]);
        // The preview does show the first value, so a filled preview alone does not mean that OK
        // will accept the file.
        EXPECT_NE(caption(w.Label4[35]), "-");
        click(&w.Command1[1]);
        EXPECT_EQ(shared().QtxPickTarget, 0);
        EXPECT_FLOAT_EQ(shared().StandardReflectance[3], 42);
        EXPECT_FLOAT_EQ(shared().StandardReflectance[4], 43);
        EXPECT_FLOAT_EQ(shared().StandardReflectance[1], 0) << "not even the first values are copied";
    }
    // The three files are now clicked in one window, each preview replacing the one before: a
    // value that was not read shows "-", one read as zero shows "00.00".
    PATHDIR w;
    open(w, 1);
    click(&w.Label2[rowOf(w, "third")]);
    EXPECT_EQ(caption(w.Label4[35]), "20.00");
    EXPECT_EQ(caption(w.Label4[36]), "30.00");
    EXPECT_EQ(caption(w.Label4[37]), "-");
    click(&w.Label2[rowOf(w, "blank")]);
    EXPECT_EQ(caption(w.Label4[35]), "11.50");
    EXPECT_EQ(caption(w.Label4[36]), "00.00");
    click(&w.Label2[rowOf(w, "huge")]);
    EXPECT_EQ(caption(w.Label4[65]), "400.00");
    EXPECT_EQ(ui::backColour(&w.Label4[65]), ui::qb(ui::RefusalColour)) << "beyond what a curve stores";
}

TEST_F(ReflectanceFilePickerTest, ARowThatCannotBePreviewedClearsThePreviewBefore) {
    put("std1.qtx", curveText(31));
    put("ab.qtx", curveText(31));    // a base of two characters
    put("empty.qtx", curveText(0).substr(0, 100));  // counted empty
    // A folder whose name ends like a curve file is listed too, so a click on its row has to cope
    // with something that cannot be read as a file.
    fs::create_directories(folder / "dir.qtx");
    for (const char* name : {"ab", "empty", "dir"}) {
        SCOPED_TRACE(name);
        shared().StandardReflectance[3] = 42;
        PATHDIR w;
        open(w, 1);
        // A good file is previewed first, so that there are 31 values which the next click must
        // clear and OK must not copy.
        click(&w.Label2[rowOf(w, "std1")]);
        ASSERT_EQ(caption(w.Label4[35]), "11.50");
        click(&w.Label1[rowOf(w, name)]);
        EXPECT_EQ(caption(w.Label4[35]), "-");
        EXPECT_EQ(caption(w.Label4[65]), "-");
        click(&w.Command1[1]);
        EXPECT_FLOAT_EQ(shared().StandardReflectance[3], 42) << "OK takes nothing of the file before";
    }
}

TEST_F(ReflectanceFilePickerTest, EndAndTheCloseButtonTakeNothing) {
    put("std1.qtx", curveText(31));
    PATHDIR w;
    open(w, 2);
    click(&w.Label2[rowOf(w, "std1")]);
    click(&w.Command1[0]);
    EXPECT_EQ(shared().QtxPickTarget, 0);
    EXPECT_FALSE(colour::isPresent(shared().BatchReflectance));

    // The same window is shown again after END, so this also covers reopening; the target has to
    // be given again since END cleared it.
    open(w, 2);
    click(&w.Label2[rowOf(w, "std1")]);
    w.close();
    EXPECT_EQ(shared().QtxPickTarget, 0);
    EXPECT_FALSE(colour::isPresent(shared().BatchReflectance));
}

TEST_F(ReflectanceFilePickerTest, PreviewReadsFromTheTypedFolderIgnoringLetterCase) {
    platform::makeFolders("d:\\other");
    const std::string text = curveText(31);
    testing::writeBytes(platform::hostPath("d:\\other") / "STD1.QTX", std::vector<uint8_t>(text.begin(), text.end()));
    // Two files of the same name with different first values, 11.5 and 99, show which folder was
    // read. The row comes from the listing of d:\zqr31, but the preview follows the folder typed
    // in Text1[0].
    put("std1.qtx", "STD_R=99,\r\n" + std::string(500, ' '));
    PATHDIR w;
    open(w, 1);
    w.Text1[0].setText("D:\\OTHER\\");
    click(&w.Label2[rowOf(w, "std1")]);
    EXPECT_EQ(caption(w.Label4[35]), "11.50");
    w.Text1[0].setText("");
    click(&w.Label2[rowOf(w, "std1")]);
    EXPECT_EQ(caption(w.Label4[35]), "-") << "no folder, no preview";
}

}  // namespace
}  // namespace tinctor::mainwindow
