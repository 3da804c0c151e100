// Every user action that writes several records, through the engine call its window makes:
// killed at random moments and held before each step of its change, made to fail at each step,
// or stopped by a full disk, it leaves its files byte for byte all as before or all as filed,
// and the next look at them (the reader the window uses) completes or removes what a cut-off
// change left. What is filed is read back from the bytes, never through the codecs under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/dyes/basis_curve_files.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_file_change.h"
#include "engine/dyes/dye_maintenance.h"
#include "engine/dyes/dye_records.h"
#include "engine/dyes/dye_store.h"
#include "engine/dyes/ks_factor_sets.h"
#include "engine/dyes/pick_sets.h"
#include "engine/huecircle/dch_dye_texts.h"
#include "engine/jobs/job_archive.h"
#include "engine/jobs/job_records.h"
#include "engine/jobs/job_save.h"
#include "engine/jobs/month_files.h"
#include "engine/huecircle/three_dye_calibration.h"
#include "engine/records/file_change_set.h"
#include "engine/records/list_files.h"
#include "engine/records/phrase_list.h"
#include "engine/records/record_batch.h"
#include "engine/records/settings_store.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/fixed_text.h"
#include "platform/host_path.h"
#include "tests/engine/huecircle/dch_file_images.h"
#include "tests/engine/records/file_bytes.h"
#include "tests/engine/records/file_kill_loop.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/no_write_override.h"
#include "tests/support/temp_root.h"

namespace tinctor::testing {
namespace {

namespace fs = std::filesystem;

// Text records of `width` characters: `records` of them, record r holding text(r) (blank-padded).
std::vector<uint8_t> textRecordsImage(int records, std::size_t width, const std::function<std::string(int)>& text) {
    // Starting from blanks pads short texts. Record r begins at (r - 1) x width, and a text longer
    // than the width is cut so that it can't run into the next record.
    std::vector<uint8_t> b(static_cast<std::size_t>(records) * width, ' ');
    for (int r = 1; r <= records; ++r) {
        const std::string t = text(r);
        std::memcpy(b.data() + static_cast<std::size_t>(r - 1) * width, t.data(), std::min(t.size(), width));
    }
    return b;
}

// Records count from 1. The padding is kept, so callers either trim the result or compare it with
// its blanks.
std::string fixedTextAt(const std::vector<uint8_t>& b, int record, std::size_t width) {
    return chars(b, static_cast<std::size_t>(record - 1) * width, width);
}

// A basis-curve record: name, then yellow, red and blue singles from byte 12.
std::vector<uint8_t> basisRecordsImage(int records, const std::function<float(int set, int value)>& value) {
    // A record is 386 bytes: 12 of name, 93 singles of 4 bytes (372), and 2 last bytes that stay
    // zero. Values 0-30 are yellow, 31-61 red and 62-92 blue.
    std::vector<uint8_t> b(static_cast<std::size_t>(records) * 386, 0);
    for (int r = 1; r <= records; ++r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * 386;
        putChars(b, at, 12, "set " + std::to_string(r));
        for (int v = 0; v < 93; ++v) putLeF32(b, at + 12 + 4 * static_cast<std::size_t>(v), value(r, v));
    }
    return b;
}

// One action: the files it writes as a test plants them, the engine call its window makes, the
// look the program makes at the files next, and what the filed bytes must hold.
struct Action {
    std::string name;
    // The order matters: the test with a read-only file locks the last one, so that a write into
    // an earlier file may already have happened when the action fails.
    std::vector<fs::path> files;
    fs::path folder;  // where its journal lies
    std::string journalName = engine::RecordJournalName;
    rlim_t roomLeft = 300;  // a file-size limit with room for no journal of the action
    std::function<void()> plant = {};
    // Returns whether the action reports its change as made; the failure tests compare this answer
    // with what the files then hold.
    std::function<bool()> act = {};
    // Must go through a reader that settles a change cut off earlier, because judge() expects the
    // journal to be gone after this call.
    std::function<void()> nextOpen = {};
    // Gets the images from before as well, for actions whose result is planted bytes moved or
    // copied elsewhere.
    std::function<void(const FileImages& before, const FileImages& filed)> check = {};
};

fs::path actionFilePath(const std::string& drivePath) { return platform::lowerCaseHostPath(drivePath); }

Action basisSave() {
    const fs::path file = actionFilePath("D:\\DOZI\\ADMSZQ\\ZQYRB.DAT");
    Action a{"BasisCurveSave", {file}, file.parent_path()};
    // Set s, value v is planted as (s + v) / 100, at most 1.42, far from the thousands the action
    // files, so old and new values can't be confused.
    a.plant = [file] { writeBytes(file, basisRecordsImage(50, [](int set, int v) { return static_cast<float>(set + v) / 100; })); };
    // Four blocks: sets 3, 7, 12 and 20, each given 1000 x set + point.
    a.act = [] {
        std::vector<std::pair<int32_t, engine::YrbBasisRecord>> sets;
        for (int set : {3, 7, 12, 20}) {
            engine::YrbBasisRecord r;
            r.Name = "set " + std::to_string(set);
            for (int i = 1; i <= 31; ++i) {
                // Each set's 93 values run on without a gap: yellow 1-31, red 32-62, blue 63-93,
                // added to 1000 x set. For set 7 that is 7001 to 7093.
                r.Yellow[i] = static_cast<float>(1000 * set + i);
                r.Red[i] = static_cast<float>(1000 * set + 31 + i);
                r.Blue[i] = static_cast<float>(1000 * set + 62 + i);
            }
            sets.emplace_back(set, r);
        }
        return engine::SaveBasisRecords(sets);
    };
    a.nextOpen = [] {
        engine::YrbBasisRecord r;
        // Reads set 1, which the action doesn't save: the look concerns the whole file, not the
        // record that was changed.
        engine::ReadFiledBasisRecord(1, r);
    };
    a.check = [file](const FileImages&, const FileImages& filed) {
        const auto& b = *filed.at(file);
        // The size shows that saving rewrote records in place and added none.
        ASSERT_EQ(b.size(), 50u * 386u);
        for (int set = 1; set <= 50; ++set) {
            const bool saved = set == 3 || set == 7 || set == 12 || set == 20;
            const std::size_t at = static_cast<std::size_t>(set - 1) * 386;
            EXPECT_EQ(chars(b, at, 12), "set " + std::to_string(set) + std::string(set < 10 ? 7 : 6, ' '));
            // Value 92 is the last blue point. A saved set 3 holds 3093 there; an unsaved set 4
            // still holds (4 + 92) / 100 = 0.96.
            EXPECT_EQ(leF32(b, at + 12 + 4 * 92), saved ? 1000.0f * set + 93 : static_cast<float>(set + 92) / 100) << set;
        }
    };
    return a;
}

// Factor f of the SAVE: 0.5 + f / 100, shown "0.51" ... "0.81".
std::string savedKsFactor(int f) { return "0." + std::to_string(50 + f); }

// The 31 factors and the mark of the active set lie in two files that must change together, or the
// mark could name a set whose factors were not filed.
Action ksFactorSave() {
    const fs::path set = actionFilePath("D:\\DOZI\\ADMSZQ\\KS\\KSFKS05.DAT"), active = actionFilePath("D:\\DOZI\\ADMSZQ\\KS\\KSFKS999.DAT");
    Action a{"KsFactorSetSaveWithItsActiveMark", {set, active}, set.parent_path()};
    a.plant = [=] {
        // There is one record more than there are factors: record 32 must come through the save
        // unchanged.
        writeBytes(set, textRecordsImage(32, 20, [](int) { return "1.00"; }));
        // Set 3 is active beforehand, so the mark has to change from 03 to 05.
        writeBytes(active, textRecordsImage(32, 20, [](int r) { return r == 1 ? "03" : ""; }));
    };
    a.act = [] {
        engine::KsFactorValues factors;
        for (int i = 1; i <= 31; ++i) factors[i] = 0.5f + static_cast<float>(i) / 100;
        return engine::SaveKsFactorSet(factors, 5, nullptr, true);
    };
    a.nextOpen = [] { engine::storedActiveKsSet(); };
    a.check = [=](const FileImages&, const FileImages& filed) {
        for (int i = 1; i <= 31; ++i) EXPECT_EQ(fixedTextAt(*filed.at(set), i, 20), savedKsFactor(i) + std::string(16, ' '));
        EXPECT_EQ(fixedTextAt(*filed.at(set), 32, 20), "1.00" + std::string(16, ' '));
        EXPECT_EQ(fixedTextAt(*filed.at(active), 1, 20), "05" + std::string(18, ' '));
    };
    return a;
}

Action ksFactorCopy() {
    const fs::path set = actionFilePath("D:\\DOZI\\ADMSZQ\\KS\\KSFKS07.DAT");
    Action a{"KsFactorsCopiedIntoASet", {set}, set.parent_path()};
    // The text after the number differs from record to record, which shows whether the copy
    // replaces whole records or just the factor at their start.
    a.plant = [=] { writeBytes(set, textRecordsImage(32, 20, [](int r) { return "1.00 kept " + std::to_string(r); })); };
    a.act = [] {
        engine::KsFactorValues factors;
        for (int i = 1; i <= 31; ++i) factors[i] = 0.5f + static_cast<float>(i) / 100;
        return engine::CopyKsFactorsInto(factors, 7);
    };
    a.nextOpen = [] {
        engine::KsFactorValues factors;
        engine::ReadKsFactorSet(7, factors);
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        // The factor's four characters are replaced and the rest stays: "1.00 kept 7" becomes
        // "0.57 kept 7".
        for (int i = 1; i <= 31; ++i) EXPECT_EQ(platform::trimmed(fixedTextAt(*filed.at(set), i, 20)), savedKsFactor(i) + " kept " + std::to_string(i));
    };
    return a;
}

// Saves one page out of the middle of a list of 420 phrases, so that both neighbouring pages can
// be checked for damage.
Action phrasePageSave() {
    const fs::path list = actionFilePath("D:\\ZQ18VRL\\zqKS\\bbmm10.DAT");
    Action a{"PhrasePageSave", {list}, list.parent_path()};
    a.plant = [=] { writeBytes(list, textRecordsImage(420, 40, [](int r) { return "old " + std::to_string(r); })); };
    a.act = [] {
        engine::PhrasePage texts;
        for (int i = 0; i < engine::PhrasesPerPage; ++i) texts[static_cast<std::size_t>(i)] = "new " + std::to_string(i + 1);
        // Pages count from 1 here: page 2 is records 71 to 140, with the first text going to
        // record 71.
        return engine::savePhrasePage(2, texts);
    };
    a.nextOpen = [] {
        engine::PhrasePage texts;
        engine::readPhrasePage(2, texts);
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        for (int r = 1; r <= 420; ++r)
            EXPECT_EQ(platform::trimmed(fixedTextAt(*filed.at(list), r, 40)),
                      r >= 71 && r <= 140 ? "new " + std::to_string(r - 70) : "old " + std::to_string(r));
    };
    return a;
}

Action pickSetStored() {
    const fs::path file = actionFilePath("D:\\ZQ18VRL\\zqKS\\ZQQC25.DAT");
    Action a{"PickSetStored", {file}, file.parent_path()};
    // Four digits, ten blanks and "01", padded to 20 characters. The number follows the record, so
    // a record written to the wrong place is noticed.
    a.plant = [=] { writeBytes(file, textRecordsImage(600, 20, [](int r) { return "0" + std::to_string(100 + r % 300) + "          01"; })); };
    a.act = [] {
        engine::PickSet picks;
        // Slots count from 1; element 0 is left as it is made.
        for (int k = 1; k <= engine::PickSlots; ++k) picks[static_cast<std::size_t>(k)] = {static_cast<int16_t>(400 + k), 2, 0};
        return engine::writePickSet(3, picks);
    };
    a.nextOpen = [] { engine::readPickSet(3); };
    a.check = [=](const FileImages&, const FileImages& filed) {
        // Set 3 begins after two sets of 24, at record 2 x 24 + 1 = 49. Slot 1 becomes "0401", 14
        // blanks and "02", so the planted "01" further left is blanked as well.
        for (int k = 1; k <= 24; ++k)
            EXPECT_EQ(fixedTextAt(*filed.at(file), 48 + k, 20), "0" + std::to_string(400 + k) + std::string(14, ' ') + "02");
        // Records 48 and 73 are the neighbours just outside set 3 (49 to 72) and must keep their
        // planted text.
        EXPECT_EQ(fixedTextAt(*filed.at(file), 48, 20), "0148          01    ");
        EXPECT_EQ(fixedTextAt(*filed.at(file), 73, 20), "0173          01    ");
    };
    return a;
}

Action librarySearchTarget() {
    const fs::path file = actionFilePath("D:\\ZQ18VRL\\zqKS\\ZQQC10.DAT");
    Action a{"LibrarySearchTarget", {file}, file.parent_path()};
    a.plant = [=] { writeBytes(file, textRecordsImage(31, 20, [](int) { return "050.00"; })); };
    a.act = [] {
        std::vector<platform::FixedText<20>> target(31);
        // Point i goes to element i - 1 and is filed in record i, since the write starts at record
        // 1: "011.25" in the first, "041.25" in the last.
        for (int i = 1; i <= 31; ++i) target[static_cast<std::size_t>(i - 1)].setText("0" + std::to_string(10 + i) + ".25");
        return engine::writeSettingsRecords(10, 1, target);
    };
    a.nextOpen = [] {
        int32_t record = 1;
        engine::SettingsFile(engine::ReadRecord, record, 10);
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        // The file is exactly as long as the target, so a write that slipped by one record would
        // lengthen it.
        ASSERT_EQ(filed.at(file)->size(), 31u * 20u);
        for (int i = 1; i <= 31; ++i) EXPECT_EQ(platform::trimmed(fixedTextAt(*filed.at(file), i, 20)), "0" + std::to_string(10 + i) + ".25");
    };
    return a;
}

Action dchDyePageSave() {
    const fs::path file = actionFilePath("D:\\ZQ18VRL\\DCHR.dat");
    Action a{"HueCircleDyePageSave", {file}, file.parent_path()};
    a.plant = [=] {
        std::vector<std::pair<int, DyeImage>> dyes;
        // Dyes 1 to 72 fill the page being saved and one page on each side of it. The last value,
        // 9, fills bytes that the dye's fields don't use.
        for (int r = 1; r <= 72; ++r) dyes.push_back({r, {"OLD " + std::to_string(r), 30, 50, 2.0f * r, 1, 9}});
        writeBytes(file, dyeFileImage(720, dyes));
    };
    a.act = [] {
        std::vector<std::pair<int32_t, engine::DyeRowTexts>> rows;
        for (int i = 1; i <= engine::DyePageRows; ++i)
            rows.push_back({engine::dyePageRecord(1, i), {"NEW " + std::to_string(i), "40", "60", std::to_string(10 * i), "2"}});
        return engine::writeDyeRows(rows);
    };
    a.nextOpen = [] {
        engine::DyeRowTexts row;
        // Reads a row of the page before the saved one; any row will do to settle the file.
        engine::readDyeRow(1, row);
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        const auto& b = *filed.at(file);
        for (int r = 1; r <= 72; ++r) {
            const std::size_t at = static_cast<std::size_t>(r - 1) * 80;
            // dyePageRecord counts pages from 0, so page 1 with its 24 rows is records 25 to 48,
            // and row 1 lands in record 25.
            const bool saved = r >= 25 && r <= 48;
            EXPECT_EQ(platform::trimmed(chars(b, at, 20)), (saved ? "NEW " + std::to_string(r - 24) : "OLD " + std::to_string(r)));
            // Byte 28 holds the row's fourth text as a single: record 25 goes from 50 to 10,
            // record 48 from 96 to 240.
            EXPECT_EQ(leF32(b, at + 28), saved ? 10.0f * static_cast<float>(r - 24) : 2.0f * static_cast<float>(r));
            EXPECT_EQ(b[at + 36], 9);  // the unused bytes stay
        }
    };
    return a;
}

// The set's calibration: Y, R, B at hues 0, 120, 240 (records 1-3), the set in record 4.
const engine::ThreeDyeInput CalibratedSet{{"R", "Y", "B"}, 34, 40, 60, {0.5f, 0.3f, 0.2f}};

// One change spans two files: the set goes into one and the new reference amounts of its three
// dyes into the other. Filing one without the other would leave a set that doesn't match its dyes.
Action dchSetWithCalibration() {
    const fs::path dyes = actionFilePath("D:\\ZQ18VRL\\DCHR.dat"), sets = actionFilePath("D:\\ZQ18VRL\\DCHR2.dat");
    Action a{"HueCircleSetWithItsCalibration", {sets, dyes}, dyes.parent_path()};
    a.plant = [=] {
        // The three dyes start with a reference amount of 1, the value that the check expects to
        // be gone.
        writeBytes(dyes, dyeFileImage(720, {{1, {"Y", 40, 100, 0, 1, 0}}, {2, {"R", 40, 100, 120, 1, 0}}, {3, {"B", 40, 100, 240, 1, 0}}}));
        writeBytes(sets, setFileImage(240, {{4, {{"OLD1", "OLD2", "OLD3"}, 1, 2, 3, {}, {}}}}));
    };
    a.act = [] {
        engine::RecordBatch change;
        engine::DchDyeSetRecord set;
        for (int k = 1; k <= 3; ++k) {
            // The record's arrays count from 1, those of the input from 0.
            set.Codes[k] = CalibratedSet.Codes[static_cast<std::size_t>(k - 1)];
            set.Amounts[k] = CalibratedSet.Amounts[static_cast<std::size_t>(k - 1)];
        }
        set.TargetDepth = CalibratedSet.TargetDepth;
        set.TargetChroma = CalibratedSet.TargetChroma;
        set.TargetHue = CalibratedSet.TargetHue;
        // This only adds the set to the batch. The calibration adds its dyes to the same batch,
        // and commit() files everything at once.
        engine::putDchDyeSet(change, 4, set);
        const engine::ThreeDyeResult r = engine::calculateThreeDyeSet(CalibratedSet);
        // If the calibration has any other outcome, && skips the commit and the set is not filed
        // either.
        return engine::calibrateReferenceAmounts(CalibratedSet, r, CalibratedSet, change) ==
                   engine::CalibrationOutcome::Written &&
               change.commit();
    };
    a.nextOpen = [] {
        int32_t record = 4;
        engine::DchDyeSetFile(engine::ReadRecord, record);
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        // Set 4 starts at byte 3 x 96 = 288. Its first code lies at the start and its first amount
        // 72 bytes further on.
        EXPECT_EQ(platform::trimmed(chars(*filed.at(sets), 3 * 96, 20)), "R");
        EXPECT_EQ(leF32(*filed.at(sets), 3 * 96 + 72), 0.5f);
        // Every dye's reference amount is its factor now (worked out in the calibration's own test).
        for (int r = 1; r <= 3; ++r) EXPECT_NE(leF32(*filed.at(dyes), static_cast<std::size_t>(r - 1) * 80 + 32), 1.0f) << r;
    };
    return a;
}

// A reloaded job saved with a new round: the round appended to the month's round file, the job
// rewritten in its record with the link to it.
Action jobSaveWithRound() {
    const fs::path jobs = actionFilePath("D:\\ZQ18VRL\\yun\\D_yun2407.dat"), rounds = actionFilePath("D:\\ZQ18VRL\\yun\\D_2407.dat");
    Action a{"JobSaveOfAReloadedJobWithANewRound", {jobs, rounds}, jobs.parent_path(), engine::ArchiveJournalName};
    a.plant = [=] {
        // The filler is no meaningful job or round; it lets the records around the changed ones be
        // compared as plain bytes.
        writeBytes(jobs, std::vector<uint8_t>(3 * 650, 'j'));
        writeBytes(rounds, std::vector<uint8_t>(2 * 433, 'r'));
    };
    a.act = [] {
        engine::JobRecord job;
        job.ColourNumber = "RELOADED";
        // Slots 1 and 2 already name the two rounds on file, so the new round takes slot 3.
        job.RoundRecords[1] = 1;
        job.RoundRecords[2] = 2;
        engine::CorrectionRoundRecord round;
        round.ColourNumber = "RELOADED";
        // The job goes back into record 2 of its month, and the round's link into slot 3.
        return engine::saveJobWithRound("2407", 2, job, &round, 3).saved;
    };
    a.nextOpen = [] {
        int32_t count = 0;
        // Counting the jobs is enough of a look to settle the change for the round file too, as
        // one journal covers both.
        engine::JobArchiveFile(engine::CountRecords, count, "2407");
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        const auto& j = *filed.at(jobs);
        const auto& r = *filed.at(rounds);
        // The job file keeps its three records because the job is rewritten; the round file grows
        // from two to three.
        ASSERT_EQ(j.size(), 3u * 650u);
        ASSERT_EQ(r.size(), 3u * 433u);
        EXPECT_EQ(chars(j, 0, 650), std::string(650, 'j'));
        EXPECT_EQ(chars(j, 2 * 650, 650), std::string(650, 'j'));
        EXPECT_EQ(platform::trimmed(chars(j, 650, 30)), "RELOADED");
        EXPECT_EQ(chars(r, 0, 2 * 433), std::string(2 * 433, 'r'));
        EXPECT_EQ(platform::trimmed(chars(r, 2 * 433, 30)), "RELOADED");
        EXPECT_EQ(chars(r, 2 * 433 + engine::RoundStampOffset, 12), "202407011230");  // stamped as appended
        // The links, read through the records' codecs: the job's slot 3 names round 3, which names job 2.
        const auto job = engine::JobRecord::decode(platform::ConstBytes(j.data() + 650, 650));
        // The link has to hold from both ends, so job and round are each decoded from their own
        // file.
        const auto round = engine::CorrectionRoundRecord::decode(platform::ConstBytes(r.data() + 2 * 433, 433));
        EXPECT_EQ(job.RoundRecords[3], 3);
        EXPECT_EQ(round.JobRecord, 2);
    };
    return a;
}

// The metamerism-index list's OK: eight lines filed as jobs, two replacing the jobs this window
// filed before, six new.
Action miListLinesFiled() {
    const fs::path jobs = actionFilePath("D:\\ZQ18VRL\\yun\\D_yun2407.dat");
    Action a{"MiListLinesFiled", {jobs}, jobs.parent_path(), engine::ArchiveJournalName};
    a.plant = [=] { writeBytes(jobs, std::vector<uint8_t>(4 * 650, 'j')); };
    a.act = [] {
        std::vector<engine::JobFiling> lines;
        for (int line = 1; line <= 8; ++line) {
            engine::JobFiling f{line == 3 ? 2 : line == 5 ? 4 : 0, {}};
            f.job.ColourNumber = "LINE " + std::to_string(line);
            // All lines carry this old stamp, so the check can tell a stamp that was kept from one
            // that was given at filing.
            f.job.Stamp = "202401010000";
            lines.push_back(f);
        }
        return engine::fileJobs("2407", lines);
    };
    a.nextOpen = [] {
        int32_t count = 0;
        engine::JobArchiveFile(engine::CountRecords, count, "2407");
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        const auto& j = *filed.at(jobs);
        ASSERT_EQ(j.size(), 10u * 650u);
        const char* expected[] = {nullptr, "LINE 3", nullptr, "LINE 5", "LINE 1", "LINE 2", "LINE 4", "LINE 6", "LINE 7", "LINE 8"};
        for (std::size_t r = 0; r < 10; ++r) {
            if (!expected[r]) {
                EXPECT_EQ(chars(j, r * 650, 650), std::string(650, 'j')) << r + 1;
                continue;
            }
            EXPECT_EQ(platform::trimmed(chars(j, r * 650, 30)), expected[r]) << r + 1;
            // A new job takes the stamp of now, a replaced one keeps the line's.
            EXPECT_EQ(chars(j, r * 650 + engine::JobStampOffset, 12), r >= 4 ? "202407011230" : "202401010000") << r + 1;
        }
    };
    return a;
}

// Dyes 1-70 of material 1, each named "DYE n" in %, stored through the access routines.
void plantActionDyes(const fs::path& levels) {
    auto& h = engine::dyeDatabase().DyeHeaderBuffer;
    for (int32_t dye = 1; dye <= 70; ++dye) {
        // The header buffer is shared by all calls and still holds the previous dye, so it is
        // emptied before the next one is filled in.
        h.clear();
        h.name = "DYE " + std::to_string(dye);
        h.unit = "%";
        int32_t record = dye;
        int16_t material = 1;
        ASSERT_TRUE(engine::DyeHeaderFile(engine::WriteRecord, record, "", material));
    }
    int32_t count = 0;
    int16_t material = 1;
    colour::Curve curve;
    float concentration = 0;
    // Goes through the level file's own routine so that the file is there before the images are
    // taken; the read-only test later sets permissions on it, which throws for a missing path.
    engine::DyeLevelFile(engine::CountRecords, count, curve, concentration, material);
    ASSERT_TRUE(fs::exists(levels));
}

// Each read overwrites the one shared header buffer, so a copy is put into the list before the
// next dye is read.
std::vector<std::pair<int32_t, engine::DyeHeaderRecord>> storedDyeHeaders(int32_t first, int32_t last) {
    std::vector<std::pair<int32_t, engine::DyeHeaderRecord>> headers;
    for (int32_t dye = first; dye <= last; ++dye) {
        int32_t record = dye;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::ReadRecord, record, "", material);
        headers.emplace_back(dye, engine::dyeDatabase().DyeHeaderBuffer);
    }
    return headers;
}

// The dye editor's "g" for the 35 dyes listed on its second page.
Action dyeUnitOfTheListedDyes() {
    const fs::path headers = actionFilePath("D:\\ZQ18VRL\\vrl\\vrla001.dat"), levels = actionFilePath("D:\\ZQ18VRL\\vrl\\vrlb001.dat");
    Action a{"DyeUnitOfTheListedDyes", {headers, levels}, headers.parent_path(), engine::DyeJournalName};
    a.plant = [=] { plantActionDyes(levels); };
    a.act = [] {
        // With 35 dyes to a page, the second page is dyes 36 to 70. The headers are read from the
        // file first, so that storing them changes the unit and nothing else.
        auto listed = storedDyeHeaders(36, 70);
        for (auto& [dye, header] : listed) header.unit = "g";
        return engine::StoreDyeHeaders(1, std::move(listed));
    };
    a.nextOpen = [] {
        int32_t count = 0;
        int16_t material = 1;
        engine::DyeHeaderFile(engine::CountRecords, count, "", material);
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        const auto& b = *filed.at(headers);
        for (int dye = 1; dye <= 70; ++dye) {
            const std::size_t at = static_cast<std::size_t>(dye - 1) * 348;
            EXPECT_EQ(platform::trimmed(chars(b, at + 98, 40)), "DYE " + std::to_string(dye));
            // The unit is one character at byte 333 of a 348-byte header. Dyes 1 to 35 must still
            // show %.
            EXPECT_EQ(chars(b, at + 333, 1), dye >= 36 ? "g" : "%") << dye;
        }
    };
    return a;
}

// The dye-name repair: three names cleaned of what damaged them, stored again together.
Action dyeNamesRepaired() {
    // Takes over the files, journal, planted dyes and next look of the unit action; just the name,
    // the call and the check are replaced.
    Action a = dyeUnitOfTheListedDyes();
    a.name = "DyeNamesRepaired";
    const fs::path headers = a.files.front();
    a.act = [] {
        std::vector<std::pair<int32_t, engine::DyeHeaderRecord>> repaired;
        // Dyes far apart make three separate blocks of the change, with untouched headers between
        // them to compare.
        for (int32_t dye : {4, 40, 69}) {
            auto one = storedDyeHeaders(dye, dye);
            one.front().second.name = "REPAIRED " + std::to_string(dye);
            repaired.push_back(one.front());
        }
        return engine::StoreDyeHeaders(1, std::move(repaired));
    };
    a.check = [=](const FileImages&, const FileImages& filed) {
        const auto& b = *filed.at(headers);
        for (int dye = 1; dye <= 70; ++dye) {
            const bool repaired = dye == 4 || dye == 40 || dye == 69;
            EXPECT_EQ(platform::trimmed(chars(b, static_cast<std::size_t>(dye - 1) * 348 + 98, 40)),
                      (repaired ? "REPAIRED " : "DYE ") + std::to_string(dye));
        }
    };
    return a;
}

// The dye table's range delete: dyes 10-20 deleted and the material compacted, one change.
Action dyeRangeDeleteWithCompaction() {
    Action a = dyeUnitOfTheListedDyes();
    a.name = "DyeTableRangeDeleteWithCompaction";
    const fs::path headers = a.files.front(), levels = a.files.back();
    a.plant = [=] {
        plantActionDyes(levels);
        colour::Curve curve;
        for (int i = 1; i <= 31; ++i) curve[i] = 50.0f + static_cast<float>(i);
        float concentration = 0.5f;
        // Level records count from 1 and a dye's 24 levels start at dye x 24 + 1, here record
        // 1201. In the file that is byte 1200 x 66.
        int32_t record = 50 * 24 + 1;  // dye 50's first level
        int16_t material = 1;
        ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, curve, concentration, material));
    };
    a.act = [] {
        std::vector<int16_t> range;
        // Eleven dyes, 10 to 20 with both ends included, so every later dye moves down by 11.
        for (int16_t dye = 10; dye <= 20; ++dye) range.push_back(dye);
        return engine::DeleteDyesAndCompact(1, range);
    };
    a.check = [=](const FileImages& before, const FileImages& filed) {
        const auto& h = *filed.at(headers);
        for (int r = 1; r <= 70; ++r) {
            const std::string name = platform::trimmed(chars(h, static_cast<std::size_t>(r - 1) * 348 + 98, 40));
            // Record 10 now holds DYE 21 and record 59 holds DYE 70. Records 60 to 70 remain in
            // the file with blank names.
            EXPECT_EQ(name, r < 10 ? "DYE " + std::to_string(r) : r < 60 ? "DYE " + std::to_string(r + 11) : "") << r;
        }
        // Dye 50's level moved with it to entry 39.
        const auto& was = *before.at(levels);
        EXPECT_EQ(chars(*filed.at(levels), (39 * 24) * 66, 66), chars(was, (50 * 24) * 66, 66));
        // Without this the comparison above could pass by matching two empty levels.
        EXPECT_NE(chars(was, (50 * 24) * 66, 66), std::string(66, '\0'));
    };
    return a;
}

// A dye chosen in the editor: its 24 levels copied into the working copy (level records 1-24)
// over a working copy of another dye.
Action dyeWorkingLevelsFilled() {
    Action a = dyeUnitOfTheListedDyes();
    a.name = "DyeEditorWorkingLevelsFilled";
    const fs::path levels = a.files.back();
    a.plant = [=] {
        plantActionDyes(levels);
        // Working level 7 is filled while dye 5 has no level 7, so the copy must clear old levels
        // as well as write new ones.
        for (int32_t record : {5 * 24 + 1, 5 * 24 + 24, 1, 7}) {  // dye 5's levels 1 and 24, working levels 1 and 7
            colour::Curve curve;
            // The records give curves starting at 22, 45, 2 and 8, so no two levels look alike.
            for (int i = 1; i <= 31; ++i) curve[i] = static_cast<float>(record % 100 + i);
            float concentration = 0.25f;
            int16_t material = 1;
            ASSERT_TRUE(engine::DyeLevelFile(engine::WriteRecord, record, curve, concentration, material));
        }
    };
    a.act = [] { return engine::FillWorkingLevels(1, 5); };
    a.check = [=](const FileImages& before, const FileImages& filed) {
        // The 24 working levels are the first 24 x 66 = 1584 bytes of the file and must equal dye
        // 5's block, its empty levels included.
        EXPECT_EQ(chars(*filed.at(levels), 0, 24 * 66), chars(*before.at(levels), 5 * 24 * 66, 24 * 66));
        // Everything after the working copy, dye 5's own levels among it, stays as it was, and so
        // does the file's length.
        EXPECT_EQ(chars(*filed.at(levels), 24 * 66, filed.at(levels)->size() - 24 * 66),
                  chars(*before.at(levels), 24 * 66, before.at(levels)->size() - 24 * 66));
    };
    return a;
}

// The month delete: the month's job file and round file go together.
Action monthDelete() {
    // Borrows the planted month of the job save, three jobs and two rounds, along with its
    // journal.
    Action a = jobSaveWithRound();
    a.name = "MonthDelete";
    a.act = [] { return engine::deleteMonthFiles("2407"); };
    a.roomLeft = 40;  // its journal names the two files and their new length, no record
    // A file left holding no record reads as no file, and the look removes it.
    a.nextOpen = [] {
        int32_t count = 0;
        engine::JobArchiveFile(engine::CountRecords, count, "2407");
        engine::CorrectionRoundFile(engine::CountRecords, count, "2407");
    };
    a.check = [](const FileImages&, const FileImages& filed) {
        // An image without a value stands for a file that doesn't exist: both files must be gone,
        // not just empty.
        for (const auto& [path, bytes] : filed) EXPECT_FALSE(bytes.has_value()) << path;
    };
    return a;
}

// The place in this list is the test parameter, and it also sets the seed of the random kills. The
// list is built when the tests are registered as well as in SetUp, so the factories must not touch
// files themselves; that work belongs in plant and act.
std::vector<Action> writerActions() {
    return {basisSave(),     ksFactorSave(),         ksFactorCopy(),      phrasePageSave(), pickSetStored(),
            librarySearchTarget(), dchDyePageSave(), dchSetWithCalibration(), jobSaveWithRound(), miListLinesFiled(), dyeUnitOfTheListedDyes(), dyeNamesRepaired(), dyeRangeDeleteWithCompaction(), dyeWorkingLevelsFilled(), monthDelete()};
}

// Runs each test once for every action. SetUp plants the action's files and keeps their images;
// restore() returns to them between tries, and judge() decides which of the two permitted states a
// try has left.
class ActionChangeTest : public WithTempRoot, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        engine::shared().reset();
        engine::listFiles().reset();
        engine::shared().DataRoot = "D:\\ZQ18VRL";
        // These settings must agree with the file names in the actions: list 10 is bbmm10.DAT,
        // book D gives D_yun2407.dat, and material 1 is vrla001.dat.
        engine::shared().PhraseListNumber = 10;
        engine::shared().ArchiveBook.setText("D");
        engine::jobArchive().reset();
        engine::dyeDatabase().reset();
        engine::shared().CurrentMaterial = 1;
        for (const char* folder : {"D:\\ZQ18VRL\\zqKS", "D:\\DOZI\\ADMSZQ\\KS", "D:\\ZQ18VRL\\yun", "D:\\ZQ18VRL\\vrl"})
            platform::makeFolders(folder);
        action = writerActions()[static_cast<std::size_t>(GetParam())];
        action.plant();
        // Taken after planting, since every later comparison and every restore starts from these
        // bytes.
        before = imagesOf(action.files);
    }
    void TearDown() override {
        // The hooks hold lambdas that refer to a test's local variables, so they must not outlive
        // the test.
        engine::fileChangeHooks().reset();
        engine::shared().reset();
        engine::listFiles().reset();
    }
    fs::path journal() const { return action.folder / action.journalName; }
    void restore() { restoreImages(before, journal()); }
    // Makes the next look first, because a change that was cut off may be half done until then. It
    // compares with the state before first, so the answer means something only if before and after
    // differ.
    KillOutcome judge(const FileImages& after) {
        action.nextOpen();
        EXPECT_FALSE(fs::exists(journal()));
        const FileImages now = imagesOf(action.files);
        return now == before ? KillOutcome::AllBefore : now == after ? KillOutcome::AllAfter : KillOutcome::Mixed;
    }
    // Lets the action run through once, keeps the result as the pattern for "all as filed", and
    // puts the planted files back for the tries that follow.
    FileImages filed() {
        EXPECT_TRUE(action.act());
        const FileImages after = imagesOf(action.files);
        restore();
        return after;
    }

    Action action;
    FileImages before;
    // With a running clock, a later try could file another minute than filed() did, and judge()
    // would then report Mixed for a complete change.
    FixedClock clock{{2024, 7, 1, 12, 30, 0}};  // the stamp an appended round takes
};

TEST_P(ActionChangeTest, TheActionFilesWhatItsWindowAsked) {
    ASSERT_TRUE(action.act());
    EXPECT_FALSE(fs::exists(journal()));
    action.check(before, imagesOf(action.files));
}

TEST_P(ActionChangeTest, KilledAnywhereOrBeforeEachStepItLeavesAllAsBeforeOrAllAsFiled) {
    const FileImages after = filed();
    // If the action changed nothing, either outcome would match and the kills would prove nothing.
    ASSERT_FALSE(after == before);
    // A fixed seed for each action, 73001 upwards, gives the same random sequence in each run.
    const KillSplit split = killAtRandom([this] { action.act(); }, action.nextOpen, before, after, journal(),
                                         73001 + static_cast<uint32_t>(GetParam()));
    // Both outcomes have to turn up; otherwise the random moments all fell on one side of the
    // change.
    EXPECT_GT(split.before, 0);
    EXPECT_GT(split.after, 0);
    // Each round restores the files, starts the action again and judges what is left. The result
    // is the number of steps held, and a write that goes round the journal would have too few.
    const int steps = killBeforeEachStep([this] { restore(); }, [this] { action.act(); }, [&] { return judge(after); });
    EXPECT_GE(steps, 5);
}

TEST_P(ActionChangeTest, EachStepFailingInTurnLeavesAllAsBefore) {
    int steps = 0;
    // Counts the steps without stopping them: ++steps > 0 is true each time, and true lets a step
    // go ahead.
    engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep, int) { return ++steps > 0; };
    // Runs the action under the counting hook, so steps holds the full number when this returns.
    const FileImages after = filed();
    EXPECT_GE(steps, 5) << "the action writes without the journal's steps";
    for (int failing = 0; failing < steps; ++failing) {
        SCOPED_TRACE("failing step " + std::to_string(failing));
        int step = 0;
        engine::ChangeStep kind{};
        engine::fileChangeHooks().beforeStep = [&](engine::ChangeStep s, int) {
            if (step == failing) kind = s;
            // Refuses the one step whose number is failing and lets the others through, including
            // later steps of the same run. With failing = 2, steps 0 and 1 pass and the third is
            // refused.
            return step++ != failing;
        };
        const bool done = action.act();
        // Taken off before judge(), so that the recovery in the next look can do its steps
        // undisturbed.
        engine::fileChangeHooks().beforeStep = nullptr;
        const KillOutcome outcome = judge(after);
        // Past the files' flush the change counts as made: the next look removes the journal.
        EXPECT_EQ(done, kind == engine::ChangeStep::JournalRemove);
        EXPECT_EQ(outcome, done ? KillOutcome::AllAfter : KillOutcome::AllBefore);
        // A failure at the journal's removal leaves the files as filed, so they are put back
        // before the next step is tried.
        restore();
    }
}

TEST_P(ActionChangeTest, AFullDiskLeavesAllAsBeforeAndTheActionFails) {
    {
        // The limit holds for this block alone; the look and the comparison below run without it.
        FileSizeLimit full(action.roomLeft);
        EXPECT_FALSE(action.act());
    }
    action.nextOpen();
    EXPECT_TRUE(imagesOf(action.files) == before);
    EXPECT_FALSE(fs::exists(journal()));
}

TEST_P(ActionChangeTest, AFileThatCannotBeWrittenLeavesAllAsBefore) {
    // The last file the action writes refuses writing: a write into the first may have landed
    // already when it fails, and is taken back.
    const fs::path locked = action.files.back();
    // Leaves read permission, so the action can still read the file and fails where it has to
    // write.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        WithoutWriteOverride noOverride;
        // A process with special rights may write in spite of the permissions. If it still can
        // with the override off, the failure can't be brought about and the test is skipped.
        if (WithoutWriteOverride::writable(locked)) GTEST_SKIP() << "this process writes read-only files";
        EXPECT_FALSE(action.act());
    }
    // Write permission comes back before the look, which may have to restore this file.
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    action.nextOpen();
    EXPECT_TRUE(imagesOf(action.files) == before);
    EXPECT_FALSE(fs::exists(journal()));
}

// The range leaves out its end, so the parameters are exactly the list's indices. The names go
// into the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, ActionChangeTest, ::testing::Range(0, static_cast<int>(writerActions().size())),
                         [](const auto& info) { return writerActions()[static_cast<std::size_t>(info.param)].name; });

}  // namespace
}  // namespace tinctor::testing
