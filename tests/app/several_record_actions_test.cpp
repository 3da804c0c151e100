// The count of the writes one click makes that a kill can part, on a window of the test's own:
// a click through the window's dispatch that writes several records one after another is noted
// with its count of writes (a record written past a file's end after a gap among them), and so
// is a removal of a file that holds records among them, a record written beside a change, and
// two changes; one record, a whole file in one write, the
// same records through one change of the folder, a file pre-sized with blanks or an empty file
// removed are not. A click inside a click counts for the outer one, and a refused click writes
// nothing to count.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/records/record_run_change.h"
#include "platform/record_file.h"
#include "platform/record_write_watch.h"
#include "tests/support/qt_app.h"
#include "tests/support/several_record_actions.h"
#include "tests/support/temp_root.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace tinctor::app {
namespace {

namespace fs = std::filesystem;
using testing::click;

constexpr auto B = ui::ControlKind::Button;
const ui::ControlSpec writerTable[] = {
    {B, "Command1", 0, "WRITE", 0, 0, 0, 1215, 375},
    {B, "Command1", 1, "INNER", 0, 1500, 0, 1215, 375},
};

// A window whose one button runs whatever the case gives it.
class WriterForm : public ui::Form {
public:
    WriterForm() : ui::Form("WRITER", ui::FormLook{}) {
        setClientSize(4500, 1500);
        build(writerTable);
        Command1.Click = [this](int i) { handlers.at(static_cast<std::size_t>(i))(); };
    }
    ui::ButtonArray Command1{*this, "Command1"};
    std::vector<std::function<void()>> handlers{[] {}, [] {}};
};

std::vector<uint8_t> record(char c) { return std::vector<uint8_t>(20, static_cast<uint8_t>(c)); }

class SeveralRecordActions : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        folder = root.path() / "files";
        fs::create_directories(folder);
        platform::recordWriteWatch().reset();
        form.Show();
    }
    void TearDown() override { platform::recordWriteWatch().reset(); }
    platform::RecordFile open(const char* name) { return platform::RecordFile(folder / name, record(' ')); }
    // The actions noted by one click of WRITE running `handler`.
    std::vector<std::string> notedBy(const std::function<void()>& handler) {
        testing::forgetSeveralRecordActions();
        form.handlers[0] = handler;
        click(&form.Command1[0]);
        return testing::severalRecordActions();
    }
    // `names`' first records through one change of the folder.
    bool changeOf(std::initializer_list<const char*> names, char c) {
        engine::RecordRunChange change(folder, "test.jnl");
        for (const char* name : names) change.writeRun(folder / name, -1, 1, record(c), record(' '));
        return change.commit();
    }
    testing::QtAppFirst app;
    fs::path folder;
    WriterForm form;
};

TEST_F(SeveralRecordActions, AClickWritingRecordsOneAfterAnotherIsNotedWithItsCount) {
    EXPECT_EQ(notedBy([this] {
                  auto file = open("a.dat");
                  for (int32_t r = 1; r <= 3; ++r) file.write(r, record('x'));
              }),
              std::vector<std::string>{"WRITER.Command1(0) 3"});
    // Two files, one record each: still two records the kill can part.
    EXPECT_EQ(notedBy([this] {
                  open("a.dat").write(1, record('y'));
                  open("b.dat").write(1, record('y'));
              }),
              std::vector<std::string>{"WRITER.Command1(0) 2"});
    // A record written past the end of a file after a gap (blank records put before it in the
    // same write) is a record all the same: with another record, two writes a kill can part.
    EXPECT_EQ(notedBy([this] {
                  auto file = open("gap.dat");
                  file.write(1, record('g'));
                  file.write(7, record('h'));
              }),
              std::vector<std::string>{"WRITER.Command1(0) 2"});
    EXPECT_EQ(notedBy([this] {
                  open("new-gap.dat").write(4, record('g'));  // a file that held none: blanks, then the record
                  open("other.dat").write(1, record('o'));
              }),
              std::vector<std::string>{"WRITER.Command1(0) 2"});
    // A record written and a file of records removed.
    EXPECT_EQ(notedBy([this] {
                  open("a.dat").write(1, record('z'));
                  platform::RecordFile::remove(folder / "b.dat");
              }),
              std::vector<std::string>{"WRITER.Command1(0) 2"});
}

TEST_F(SeveralRecordActions, OneWriteTheFoldersChangeBlanksAndEmptyFilesAreNotNoted) {
    const struct {
        const char* what;
        std::function<void()> handler;
    } cases[] = {
        {"one record", [this] { open("a.dat").write(2, record('x')); }},
        {"a whole file in one write", [this] {
             std::vector<uint8_t> all;
             for (int r = 0; r < 40; ++r) all.insert(all.end(), 20, static_cast<uint8_t>('a' + r % 26));
             open("a.dat").writeRun(1, all);
         }},
        {"three files through the change", [this] {
             engine::RecordRunChange change(folder, "test.jnl");
             for (const char* name : {"a.dat", "b.dat", "c.dat"})
                 for (int32_t r = 1; r <= 3; ++r) change.writeRun(folder / name, -1, r, record('c'), record(' '));
             EXPECT_TRUE(change.commit());
         }},
        {"a file pre-sized with blanks and its record", [this] {
             auto file = open("new.dat");
             file.presize(32);
             file.write(5, record('p'));
         }},
        {"an empty file removed and a record", [this] {
             open("empty.dat");
             platform::RecordFile::remove(folder / "empty.dat");
             open("a.dat").write(1, record('e'));
         }},
    };
    for (const auto& c : cases) EXPECT_EQ(notedBy(c.handler), std::vector<std::string>{}) << c.what;
}

TEST_F(SeveralRecordActions, AWriteBesideAChangeAndTwoChangesAreNotedLikeTwoWrites) {
    const struct {
        const char* what;
        std::function<void()> handler;
        const char* noted;
    } cases[] = {
        {"a record, then a change", [this] {
             open("z.dat").write(1, record('o'));
             EXPECT_TRUE(changeOf({"a.dat", "b.dat"}, 'c'));
         }, "WRITER.Command1(0) 2"},
        {"a change, then a file of records removed", [this] {
             EXPECT_TRUE(changeOf({"a.dat"}, 'c'));
             platform::RecordFile::remove(folder / "kept.dat");
         }, "WRITER.Command1(0) 2"},
        {"two changes of the same files", [this] {
             EXPECT_TRUE(changeOf({"a.dat", "b.dat"}, 'c'));
             EXPECT_TRUE(changeOf({"a.dat", "b.dat"}, 'd'));
         }, "WRITER.Command1(0) 2"},
        {"a change, then a record past the end after a gap", [this] {
             EXPECT_TRUE(changeOf({"a.dat"}, 'c'));
             open("held.dat").write(9, record('g'));
         }, "WRITER.Command1(0) 2"},
        {"a change, two records one after another", [this] {
             EXPECT_TRUE(changeOf({"a.dat"}, 'c'));
             auto file = open("z.dat");
             file.write(1, record('o'));
             file.write(2, record('o'));
         }, "WRITER.Command1(0) 3"},
        {"a change in an inner click beside a record of the outer one", [this] {
             form.handlers[1] = [this] { EXPECT_TRUE(changeOf({"a.dat"}, 'i')); };
             click(&form.Command1[1]);
             open("z.dat").write(1, record('o'));
         }, "WRITER.Command1(0) 2"},
    };
    open("kept.dat").write(1, record('k'));  // before any click: the file of records a case removes
    open("held.dat").write(1, record('k'));  // and the file a case writes past the end of
    for (const auto& c : cases) EXPECT_EQ(notedBy(c.handler), std::vector<std::string>{c.noted}) << c.what;
}

TEST_F(SeveralRecordActions, OneChangeAloneOrAnEmptyOneBesideARecordIsNotNoted) {
    const struct {
        const char* what;
        std::function<void()> handler;
    } cases[] = {
        {"one change of two files", [this] { EXPECT_TRUE(changeOf({"a.dat", "b.dat"}, 'c')); }},
        {"one change in an inner click", [this] {
             form.handlers[1] = [this] { EXPECT_TRUE(changeOf({"a.dat", "b.dat"}, 'i')); };
             click(&form.Command1[1]);
         }},
        {"a change beside a short file brought to its length with blanks", [this] {
             EXPECT_TRUE(changeOf({"a.dat", "b.dat"}, 'c'));
             open("short.dat").extendWithBlanks(50);
         }},
        {"a change with nothing staged beside one record", [this] {
             EXPECT_TRUE(engine::RecordRunChange(folder, "test.jnl").commit());
             open("z.dat").write(1, record('o'));
         }},
    };
    open("short.dat").write(1, record('s'));  // before any click: the short file a case extends
    for (const auto& c : cases) EXPECT_EQ(notedBy(c.handler), std::vector<std::string>{}) << c.what;
}

TEST_F(SeveralRecordActions, AClickInsideAClickCountsForTheOuterOne) {
    form.handlers[1] = [this] { open("a.dat").write(1, record('i')); };
    EXPECT_EQ(notedBy([this] {
                  click(&form.Command1[1]);  // one record of its own: the outer click writes two
                  open("b.dat").write(1, record('o'));
              }),
              std::vector<std::string>{"WRITER.Command1(0) 2"});
}

}  // namespace
}  // namespace tinctor::app
