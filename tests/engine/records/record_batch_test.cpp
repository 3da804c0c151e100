// The records of one action staged as a batch land byte for byte where the writes one by one
// through the record file would have put them (a missing, empty, short or torn file, pre-sized
// or extended as its routine's open does, gaps filled with blank records), and all of them or
// none: a refused record, a file of another folder or a step that fails leaves every file as it
// was.
#include "engine/records/record_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/file_change_set.h"
#include "engine/records/typed_record_file.h"
#include "platform/record_file.h"
#include "tests/engine/records/file_kill_loop.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_root.h"

namespace tinctor::testing {
namespace {

namespace fs = std::filesystem;
using engine::RecordBatch;
using engine::RecordFileShape;

constexpr std::size_t BatchRecordSize = 6;
const std::vector<uint8_t> BatchBlank(BatchRecordSize, '.');

std::vector<uint8_t> batchRecordOf(char c) { return std::vector<uint8_t>(BatchRecordSize, static_cast<uint8_t>(c)); }

// A file as a test starts it: missing, or these bytes.
struct BatchStart {
    const char* what;
    std::optional<std::string> bytes;
};

const BatchStart BatchStarts[] = {
    {"missing", std::nullopt},
    {"empty", std::string()},
    {"a torn record", std::string("ab")},
    {"three records and a torn tail", std::string("AAAAAABBBBBBCCCCCCxyzw")},
    {"ten records", std::string(60, 'Z')},
};

const RecordFileShape BatchShapes[] = {{0, 0, 99}, {6, 0, 99}, {0, 8, 99}};

// The writes one by one, as the routines made them before: open (made when missing), pre-size
// or extend as the routine's open does, then each record in turn.
void writeRecordsOneByOne(const fs::path& path, RecordFileShape shape, const std::vector<std::pair<int32_t, char>>& records) {
    platform::RecordFile file(path, BatchBlank);
    ASSERT_TRUE(file.ok());
    if (shape.presize > 0) file.presize(shape.presize);
    if (shape.minimum > 0) engine::extendToSize(file, shape.minimum);
    for (const auto& [r, c] : records) ASSERT_TRUE(file.write(r, batchRecordOf(c), shape.maxRecord));
}

class RecordBatchTest : public WithTempRoot {
protected:
    fs::path file(const std::string& name) const { return root.path() / name; }
    void put(const fs::path& path, const BatchStart& start) {
        fs::remove(path);
        if (start.bytes) writeBytes(path, std::vector<uint8_t>(start.bytes->begin(), start.bytes->end()));
    }
    void TearDown() override { engine::fileChangeHooks().reset(); }
};

TEST_F(RecordBatchTest, ABatchLeavesTheBytesTheWritesOneByOneLeft) {
    // In place, adjoining, past the end with a gap, and one record written twice (the later wins).
    const std::vector<std::pair<int32_t, char>> records = {{2, 'p'}, {3, 'q'}, {12, 'r'}, {5, 's'}, {2, 't'}};
    for (const BatchStart& start : BatchStarts)
        for (const RecordFileShape& shape : BatchShapes) {
            SCOPED_TRACE(std::string(start.what) + ", presize " + std::to_string(shape.presize) + ", minimum " +
                         std::to_string(shape.minimum));
            put(file("direct.dat"), start);
            writeRecordsOneByOne(file("direct.dat"), shape, records);
            put(file("batch.dat"), start);
            RecordBatch batch;
            for (const auto& [r, c] : records) batch.put(file("batch.dat"), r, batchRecordOf(c), BatchBlank, shape);
            ASSERT_TRUE(batch.commit());
            EXPECT_EQ(readBytes(file("batch.dat")), readBytes(file("direct.dat")));
            EXPECT_FALSE(fs::exists(file(engine::RecordJournalName)));
        }
}

// A run of records (a result list of ten thousand) lands as its records put one by one would:
// over every start of the file, across its end, beside single records; one overlapping records
// put before refuses the batch.
TEST_F(RecordBatchTest, ARunLeavesTheBytesItsRecordsOneByOneLeft) {
    std::vector<uint8_t> run;
    for (char c : std::string("klmnopq")) run.insert(run.end(), BatchRecordSize, static_cast<uint8_t>(c));
    for (const BatchStart& start : BatchStarts)
        for (const RecordFileShape& shape : BatchShapes) {
            SCOPED_TRACE(std::string(start.what) + ", presize " + std::to_string(shape.presize) + ", minimum " +
                         std::to_string(shape.minimum));
            put(file("single.dat"), start);
            RecordBatch singles;
            singles.put(file("single.dat"), 1, batchRecordOf('a'), BatchBlank, shape);
            for (int32_t k = 0; k < 7; ++k) singles.put(file("single.dat"), 2 + k, batchRecordOf("klmnopq"[k]), BatchBlank, shape);
            singles.put(file("single.dat"), 12, batchRecordOf('z'), BatchBlank, shape);
            ASSERT_TRUE(singles.commit());
            put(file("run.dat"), start);
            RecordBatch runs;
            runs.put(file("run.dat"), 12, batchRecordOf('z'), BatchBlank, shape);
            runs.putRun(file("run.dat"), 2, run, BatchBlank, shape);
            runs.put(file("run.dat"), 1, batchRecordOf('a'), BatchBlank, shape);
            ASSERT_TRUE(runs.commit());
            EXPECT_EQ(readBytes(file("run.dat")), readBytes(file("single.dat")));
        }
    put(file("run.dat"), BatchStarts[4]);
    RecordBatch overlapping;
    overlapping.putRun(file("run.dat"), 2, run, BatchBlank);
    overlapping.put(file("run.dat"), 5, batchRecordOf('x'), BatchBlank);
    EXPECT_FALSE(overlapping.commit());
    EXPECT_EQ(readBytes(file("run.dat")), std::vector<uint8_t>(60, 'Z'));
}

TEST_F(RecordBatchTest, AWorkedCaseOnATornFile) {
    // Three records and a torn tail; record 5 written: record 4 blank over the tail, then 5.
    put(file("f.dat"), BatchStarts[3]);
    RecordBatch batch;
    batch.put(file("f.dat"), 5, batchRecordOf('n'), BatchBlank);
    batch.put(file("f.dat"), 1, batchRecordOf('o'), BatchBlank);
    ASSERT_TRUE(batch.commit());
    const std::string expected = "ooooooBBBBBBCCCCCC......nnnnnn";
    EXPECT_EQ(readBytes(file("f.dat")), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST_F(RecordBatchTest, ATornTailGoesWithTheChange) {
    // Rewritten in place: the tail is cut; appended: the record lies over it.
    put(file("f.dat"), BatchStarts[3]);
    RecordBatch inPlace;
    inPlace.dropTornTail(file("f.dat"), BatchBlank);
    inPlace.put(file("f.dat"), 2, batchRecordOf('m'), BatchBlank);
    ASSERT_TRUE(inPlace.commit());
    std::string expected = "AAAAAAmmmmmmCCCCCC";
    EXPECT_EQ(readBytes(file("f.dat")), std::vector<uint8_t>(expected.begin(), expected.end()));
    put(file("f.dat"), BatchStarts[3]);
    RecordBatch appended;
    appended.dropTornTail(file("f.dat"), BatchBlank);
    appended.put(file("f.dat"), 4, batchRecordOf('a'), BatchBlank);
    ASSERT_TRUE(appended.commit());
    expected = "AAAAAABBBBBBCCCCCCaaaaaa";
    EXPECT_EQ(readBytes(file("f.dat")), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST_F(RecordBatchTest, ARefusedRecordOrAFileElsewhereWritesNothing) {
    struct Case {
        const char* what;
        int32_t record;
        bool elsewhere;
    };
    for (const Case& c : {Case{"record 0", 0, false}, Case{"beyond the largest", 100, false}, Case{"another folder", 2, true}}) {
        SCOPED_TRACE(c.what);
        put(file("a.dat"), BatchStarts[4]);
        fs::create_directories(file("sub"));
        RecordBatch batch;
        batch.put(file("a.dat"), 1, batchRecordOf('x'), BatchBlank, {0, 0, 99});
        batch.put(c.elsewhere ? file("sub") / "b.dat" : file("a.dat"), c.record, batchRecordOf('y'), BatchBlank, {0, 0, 99});
        EXPECT_FALSE(batch.commit());
        EXPECT_EQ(readBytes(file("a.dat")), std::vector<uint8_t>(60, 'Z'));
        EXPECT_FALSE(fs::exists(file("sub") / "b.dat"));
    }
}

TEST_F(RecordBatchTest, EachStepFailingOrAFullDiskLeavesBothFilesAsBefore) {
    const fs::path a = file("a.dat"), b = file("b.dat");
    const auto stage = [&] {
        RecordBatch batch;
        batch.put(a, 2, batchRecordOf('x'), BatchBlank);
        batch.put(a, 14, batchRecordOf('y'), BatchBlank);
        batch.put(b, 3, batchRecordOf('w'), BatchBlank, {6, 0, 99});
        return batch;
    };
    const auto restore = [&] {
        put(a, BatchStarts[4]);
        put(b, BatchStarts[0]);
    };
    restore();
    const FileImages before = imagesOf({a, b});
    int steps = 0;
    engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep, int) { return ++steps > 0; };
    ASSERT_TRUE(stage().commit());
    for (int failing = 0; failing < steps; ++failing) {
        SCOPED_TRACE("failing step " + std::to_string(failing));
        restore();
        int step = 0;
        engine::ChangeStep kind{};
        engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep s, int) {
            if (step == failing) kind = s;
            return step++ != failing;
        };
        const bool filed = stage().commit();
        engine::fileChangeHooks().beforeStep = nullptr;
        engine::recoverRecordChanges(root.path());
        if (kind != engine::ChangeStep::JournalRemove) {
            EXPECT_FALSE(filed);
            EXPECT_TRUE(imagesOf({a, b}) == before);
        }
        EXPECT_FALSE(fs::exists(file(engine::RecordJournalName)));
    }
    EXPECT_GE(steps, 6);
    restore();
    {
        FileSizeLimit full(70);  // room for the files as they are, not for the journal
        EXPECT_FALSE(stage().commit());
    }
    EXPECT_TRUE(imagesOf({a, b}) == before);
}

}  // namespace
}  // namespace tinctor::testing
