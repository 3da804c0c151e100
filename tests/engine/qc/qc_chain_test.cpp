// Filing a standard with its batch chain, copying a chain into the scratch list, the search
// of a year's standards and the grey-scale grades. Files are set up and checked as bytes:
// batch next link at 82 and slot at 86; standard first batch at 222, last at 226, count at 230.
#include "engine/qc/qc_chain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>

#include "engine/records/text_record_file.h"
#include "platform/cp950.h"
#include "tests/engine/qc/qc_fixture.h"

namespace tinctor::testing {
namespace {

using engine::QcFileOutcome;
using engine::ScratchLinkTable;

constexpr int16_t Year = 2026;

class QcChainTest : public QcFilesTest {
protected:
    QcChainTest() {
        for (long s = 1; s <= 1000; ++s) links[s] = 0;
        for (int i = 1; i <= 31; ++i) standardCurve[i] = 40.0f + i;
    }
    ~QcChainTest() override {
        engine::keptQcStandards().clockNs = engine::wallClockNs;
        engine::keptQcStandards().enabled = true;
    }
    // The scratch list with batches (420 nm = 50 %) in `slotsWithBatches`, named "b<slot>".
    void listBatches(const std::vector<int>& slotsWithBatches) {
        std::vector<engine::QcBatchRecord> all(engine::ScratchListSlots);
        for (int s : slotsWithBatches) {
            auto& b = all[static_cast<std::size_t>(s - 1)];
            b.Curve[3] = 5000;
            b.Curve[1] = static_cast<int16_t>(s);
            b.Name.setText("b" + std::to_string(s));
        }
        ASSERT_TRUE(engine::writeScratchSlots(1, all));
    }
    // m batch records of another standard, so that new ones are appended after them.
    void otherBatches(int m) {
        std::vector<std::vector<uint8_t>> images;
        for (int k = 0; k < m; ++k) images.push_back(batchImage(4000, "other", k + 1));
        writeBytes(qc("qc2026.r41"), joined(images));
    }
    void standards(int n) {
        std::vector<std::vector<uint8_t>> images;
        for (int k = 0; k < n; ++k) images.push_back(standardImage("std" + std::to_string(k + 1), "", 3000));
        writeBytes(qc("qc2026.aaa"), joined(images));
    }
    QcFileOutcome save(int32_t record, bool asNew = false) {
        engine::QcStandardTexts texts{"Navy 12", "Cotton", {"f1", "", "", "f4"}};
        return engine::fileQcStandard(Year, record, texts, standardCurve, asNew, links, count);
    }
    std::vector<uint8_t> batchRecord(int r) { return slice(readBytes(qc("qc2026.r41")), 138u * (r - 1), 138); }
    std::vector<uint8_t> standardRecord(int r) { return slice(readBytes(qc("qc2026.aaa")), 432u * (r - 1), 432); }
    engine::QcStandardRecord loadStandard(int r) {
        return engine::QcStandardRecord::decode(standardRecord(r));
    }

    ScratchLinkTable links;
    colour::Curve standardCurve;
    int32_t count = 0;
};

TEST_F(QcChainTest, ANewStandardChainsItsBatchesInSlotOrderAfterTheYearsLastRecord) {
    standards(2);
    otherBatches(4);
    listBatches({1, 2, 5});
    ASSERT_EQ(save(3), QcFileOutcome::Filed);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sizeOf("qc2026.r41"), 7u * 138);
    const int expectedSlot[3] = {1, 2, 5}, expectedNext[3] = {6, 7, 0};
    for (int k = 0; k < 3; ++k) {
        const auto b = batchRecord(5 + k);
        EXPECT_EQ(le16(b, 86), expectedSlot[k]);
        EXPECT_EQ(le32(b, 82), expectedNext[k]);
        EXPECT_EQ(le16(b, 4), 5000);
        EXPECT_EQ(chars(b, 88, 3), "b" + std::to_string(expectedSlot[k]) + " ");
    }
    const auto s = standardRecord(3);
    EXPECT_EQ(sizeOf("qc2026.aaa"), 3u * 432);
    EXPECT_EQ(le32(s, 222), 5);
    EXPECT_EQ(le32(s, 226), 7);
    EXPECT_EQ(le16(s, 230), 3);
    EXPECT_EQ(chars(s, 0, 8), "Navy 12 ");
    EXPECT_EQ(chars(s, 30, 7), "Cotton ");
    EXPECT_EQ(chars(s, 60, 3), "f1 ");
    EXPECT_EQ(chars(s, 120, 3), "f4 ");
    EXPECT_EQ(le16(s, 140), 4100);  // 41 % × 100
    EXPECT_EQ(le16(s, 140 + 60), 7100);
    // The other standards' records are untouched.
    EXPECT_EQ(chars(standardRecord(1), 0, 4), "std1");
    EXPECT_EQ(le16(batchRecord(4), 86), 4);
}

TEST_F(QcChainTest, ALoadedChainIsRewrittenInPlaceAndANewBatchChainedBehindIt) {
    standards(2);
    otherBatches(4);
    listBatches({1, 2, 5});
    ASSERT_EQ(save(3), QcFileOutcome::Filed);
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(3), links, copied));
    EXPECT_EQ(copied, 3);
    EXPECT_EQ(links[1], 5);
    EXPECT_EQ(links[2], 6);
    EXPECT_EQ(links[5], 7);
    // Rename slot 2 and measure a batch into slot 6.
    engine::ScratchList scratch;
    ASSERT_TRUE(engine::readScratchList(scratch));
    scratch[2].Name.setText("renamed");
    scratch[6].Curve[3] = 4500;
    std::vector<engine::QcBatchRecord> all(scratch.begin(), scratch.end());
    ASSERT_TRUE(engine::writeScratchSlots(1, all));
    ASSERT_EQ(save(3), QcFileOutcome::Filed);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(sizeOf("qc2026.r41"), 8u * 138);
    EXPECT_EQ(chars(batchRecord(6), 88, 8), "renamed ");
    EXPECT_EQ(le32(batchRecord(6), 82), 7);
    EXPECT_EQ(le32(batchRecord(7), 82), 8);  // the old last links to the new batch
    EXPECT_EQ(le16(batchRecord(8), 86), 6);
    EXPECT_EQ(le32(batchRecord(8), 82), 0);
    const auto s = standardRecord(3);
    EXPECT_EQ(le32(s, 222), 5);
    EXPECT_EQ(le32(s, 226), 8);
    EXPECT_EQ(le16(s, 230), 4);
}

TEST_F(QcChainTest, AfterTheBatchListIsClearedNewBatchesTakeTheSlotsAfterTheChain) {
    standards(0);
    listBatches({1, 2, 3, 4, 5});
    ASSERT_EQ(save(1), QcFileOutcome::Filed);
    ASSERT_EQ(count, 5);
    // The picked standard's list is cleared (links 0), two batches measured into rows 1 and 2.
    for (long s = 1; s <= 1000; ++s) links[s] = 0;
    listBatches({1, 2});
    ASSERT_EQ(save(1), QcFileOutcome::Filed);
    EXPECT_EQ(count, 7);
    ASSERT_EQ(sizeOf("qc2026.aaa"), 432u);
    EXPECT_EQ(le16(standardRecord(1), 230), 7);
    EXPECT_EQ(le16(batchRecord(6), 86), 6);
    EXPECT_EQ(le16(batchRecord(7), 86), 7);
    EXPECT_EQ(le32(batchRecord(5), 82), 6);
    // Picked again: seven batches, each slot once.
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(1), links, copied));
    EXPECT_EQ(copied, 7);
    engine::ScratchList scratch;
    ASSERT_TRUE(engine::readScratchList(scratch));
    for (int s = 1; s <= 7; ++s) {
        EXPECT_TRUE(scratch[s].holdsBatch()) << s;
        EXPECT_EQ(links[s], s) << s;
    }
    EXPECT_FALSE(scratch[8].holdsBatch());
}

TEST_F(QcChainTest, AChainOfMoreThan448BatchesIsRefusedAndNothingIsWritten) {
    standards(0);
    std::vector<int> many;
    for (int s = 1; s <= 447; ++s) many.push_back(s);
    listBatches(many);
    ASSERT_EQ(save(1), QcFileOutcome::Filed);
    for (long s = 1; s <= 1000; ++s) links[s] = 0;
    listBatches({1, 2});
    const auto batchesBefore = readBytes(qc("qc2026.r41"));
    const auto standardsBefore = readBytes(qc("qc2026.aaa"));
    EXPECT_EQ(save(1), QcFileOutcome::Refused);
    EXPECT_EQ(readBytes(qc("qc2026.r41")), batchesBefore);
    EXPECT_EQ(readBytes(qc("qc2026.aaa")), standardsBefore);
    // One more fits exactly.
    listBatches({1});
    EXPECT_EQ(save(1), QcFileOutcome::Filed);
    EXPECT_EQ(count, 448);
}

// Two years of saves (a new chain, the chain reloaded with a batch renamed and one added, a
// second standard), run once on files named in lower case and once on files made outside
// under capitals: the same bytes end in the files, and no second file under another case.
TEST_F(QcChainTest, FilesUnderCapitalsMadeOutsideAreFiledIntoAsLowerCaseOnes) {
    auto run = [&](const std::string& standardsName, const std::string& batchesName) {
        for (long s = 1; s <= 1000; ++s) links[s] = 0;
        std::vector<std::vector<uint8_t>> images;
        for (int k = 0; k < 2; ++k) images.push_back(standardImage("std" + std::to_string(k + 1), "", 3000));
        writeBytes(qc(standardsName), joined(images));
        writeBytes(qc(batchesName), joined({batchImage(4000, "other", 1), batchImage(4000, "other", 2)}));
        listBatches({1, 2, 5});
        EXPECT_EQ(save(3), QcFileOutcome::Filed);
        int32_t copied = 0;
        EXPECT_TRUE(engine::copyQcChain(Year, engine::QcStandardRecord::decode(slice(readBytes(qc(standardsName)), 2 * 432, 432)),
                                        links, copied));
        engine::ScratchList scratch;
        EXPECT_TRUE(engine::readScratchList(scratch));
        scratch[2].Name.setText("renamed");
        scratch[6].Curve[3] = 4500;
        EXPECT_TRUE(engine::writeScratchSlots(1, std::vector<engine::QcBatchRecord>(scratch.begin(), scratch.end())));
        EXPECT_EQ(save(3), QcFileOutcome::Filed);
        EXPECT_EQ(count, 4);
        EXPECT_EQ(save(4, true), QcFileOutcome::Filed);
        return std::make_pair(readBytes(qc(standardsName)), readBytes(qc(batchesName)));
    };
    const auto lower = run("qc2026.aaa", "qc2026.r41");
    std::filesystem::remove(qc("qc2026.aaa"));
    std::filesystem::remove(qc("qc2026.r41"));
    const auto capitals = run("QC2026.AAA", "Qc2026.R41");
    EXPECT_EQ(capitals.first, lower.first);
    EXPECT_EQ(capitals.second, lower.second);
    EXPECT_EQ(lower.first.size(), 4u * 432);
    EXPECT_EQ(lower.second.size(), 2u * 138 + 4 * 138 + 4 * 138);
    EXPECT_FALSE(exists("qc2026.aaa"));
    EXPECT_FALSE(exists("qc2026.r41"));
}

// Between two saves the files change from outside: the batch file is renamed to capitals and
// the standards file removed. The next save finds the renamed file and finds the removed one
// missing (a new file of one standard), as the file routines see them.
TEST_F(QcChainTest, ASaveSeesFilesRenamedOrRemovedFromOutsideSinceTheLastOne) {
    standards(2);
    otherBatches(4);
    listBatches({1, 2, 5});
    ASSERT_EQ(save(3), QcFileOutcome::Filed);
    std::filesystem::rename(qc("qc2026.r41"), qc("QC2026.r41"));
    std::filesystem::remove(qc("qc2026.aaa"));
    for (long s = 1; s <= 1000; ++s) links[s] = 0;
    ASSERT_EQ(save(1), QcFileOutcome::Filed);
    EXPECT_FALSE(exists("qc2026.r41"));
    EXPECT_EQ(sizeOf("QC2026.r41"), 10u * 138);
    EXPECT_EQ(sizeOf("qc2026.aaa"), 432u);
    const auto s = standardRecord(1);
    EXPECT_EQ(le32(s, 222), 8);
    EXPECT_EQ(le32(s, 226), 10);
    int32_t n = 0;
    ASSERT_TRUE(engine::AccessQcBatchCurve(engine::CountRecords, n, Year));
    EXPECT_EQ(n, 10);
    // And a batch file removed too: the new chain starts at record 1 of a new file.
    std::filesystem::remove(qc("QC2026.r41"));
    ASSERT_EQ(save(2), QcFileOutcome::Filed);
    EXPECT_EQ(sizeOf("qc2026.r41"), 3u * 138);
    EXPECT_EQ(le32(standardRecord(2), 222), 1);
}

// A save that fails after its files were opened leaves them as the file routines would: a
// standards file without a byte is removed, as their count removes it.
TEST_F(QcChainTest, AFailedSaveRemovesAnEmptyStandardsFile) {
    writeBytes(qc("qc2026.aaa"), {});
    std::filesystem::create_directories(qc("qc2026.r41"));  // no batch can be written
    listBatches({1});
    EXPECT_EQ(save(1), QcFileOutcome::Failed);
    EXPECT_FALSE(exists("qc2026.aaa"));
    std::filesystem::remove(qc("qc2026.r41"));
    EXPECT_EQ(save(1), QcFileOutcome::Filed);
    EXPECT_EQ(sizeOf("qc2026.aaa"), 432u);
    EXPECT_EQ(sizeOf("qc2026.r41"), 138u);
}

TEST_F(QcChainTest, SaveAsNewStartsANewChainAndARecordBelowOneIsRefused) {
    standards(0);
    listBatches({1, 2});
    ASSERT_EQ(save(1), QcFileOutcome::Filed);
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(1), links, copied));
    ASSERT_EQ(save(2, true), QcFileOutcome::Filed);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(le32(standardRecord(2), 222), 3);
    EXPECT_EQ(le32(standardRecord(2), 226), 4);
    EXPECT_EQ(le32(standardRecord(1), 222), 1);  // the first standard keeps its chain
    EXPECT_EQ(save(0), QcFileOutcome::Refused);
}

// Save as new with the record of the standard the list was loaded from: a new record after the
// last, every listed batch appended, the loaded standard and its chain byte for byte as before.
TEST_F(QcChainTest, SaveAsNewNeverWritesOverTheStandardItWasLoadedFrom) {
    standards(0);
    listBatches({1, 2, 3});
    ASSERT_EQ(save(1), QcFileOutcome::Filed);
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(1), links, copied));
    const auto standardBefore = readBytes(qc("qc2026.aaa")), batchesBefore = readBytes(qc("qc2026.r41"));
    int32_t filedAs = 0;
    engine::QcStandardTexts texts{"Navy 12", "Cotton", {}};
    ASSERT_EQ(engine::fileQcStandard(Year, 1, texts, standardCurve, true, links, count, &filedAs), QcFileOutcome::Filed);
    EXPECT_EQ(filedAs, 2);
    EXPECT_EQ(count, 3);
    const auto standardsAfter = readBytes(qc("qc2026.aaa")), batchesAfter = readBytes(qc("qc2026.r41"));
    ASSERT_EQ(standardsAfter.size(), 2u * 432);
    EXPECT_TRUE(std::equal(standardBefore.begin(), standardBefore.end(), standardsAfter.begin()));
    ASSERT_EQ(batchesAfter.size(), 6u * 138);
    EXPECT_TRUE(std::equal(batchesBefore.begin(), batchesBefore.end(), batchesAfter.begin()));
    EXPECT_EQ(le32(standardRecord(2), 222), 4);
    EXPECT_EQ(le32(standardRecord(2), 226), 6);
    EXPECT_EQ(le16(standardRecord(2), 230), 3);
}

// A list loaded from one standard names records of that standard's chain; saved onto another
// standard (whose chain does not hold them) it is refused and nothing is written.
TEST_F(QcChainTest, AListLoadedFromAnotherStandardIsRefused) {
    standards(0);
    listBatches({1, 2});
    ASSERT_EQ(save(1), QcFileOutcome::Filed);  // standard 1: records 1-2
    for (long s = 1; s <= 1000; ++s) links[s] = 0;
    listBatches({1, 2, 3});
    ASSERT_EQ(save(2), QcFileOutcome::Filed);  // standard 2: records 3-5
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(2), links, copied));
    ASSERT_EQ(links[1], 3);
    const auto standardsBefore = readBytes(qc("qc2026.aaa")), batchesBefore = readBytes(qc("qc2026.r41"));
    EXPECT_EQ(save(1), QcFileOutcome::Refused);
    EXPECT_EQ(readBytes(qc("qc2026.aaa")), standardsBefore);
    EXPECT_EQ(readBytes(qc("qc2026.r41")), batchesBefore);
    EXPECT_EQ(save(2), QcFileOutcome::Filed);  // its own standard takes it
}

TEST_F(QcChainTest, TheChainCopySkipsASlotOutsideTheListAndStopsAtSlotZero) {
    // Standard 1: chain 1 -> 2 -> 3 -> 4, count 4; record 2 has slot 900, record 4 slot 0.
    auto s = standardImage("damaged", "", 3000);
    putLe32(s, 222, 1);
    putLe32(s, 226, 4);
    putLe16(s, 230, 4);
    writeBytes(qc("qc2026.aaa"), s);
    auto b1 = batchImage(3000, "one", 1), b2 = batchImage(3000, "far", 900), b3 = batchImage(3000, "three", 3),
         b4 = batchImage(3000, "end", 0);
    putLe32(b1, 82, 2);
    putLe32(b2, 82, 3);
    putLe32(b3, 82, 4);
    writeBytes(qc("qc2026.r41"), joined({b1, b2, b3, b4}));
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(1), links, copied));
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(links[1], 1);
    EXPECT_EQ(links[3], 3);
    const auto scratch = readBytes(qc("qc0000.r41"));
    ASSERT_EQ(scratch.size(), 448u * 138);
    EXPECT_EQ(chars(scratch, 138 * 2 + 88, 5), "three");
    EXPECT_EQ(le32(scratch, 82), 2);  // a copied batch keeps its next link
    EXPECT_EQ(le16(scratch, 138 + 4), 0);  // slot 2 stays blank
}

TEST_F(QcChainTest, AChainThatLoopsCountsEachShownBatchOnce) {
    // Standard 1 claims 900 batches; record 2 links back to record 1, so the walk goes round
    // until its limit. The list shows two batches, and two is what the copy counts.
    auto s = standardImage("looped", "", 3000);
    putLe32(s, 222, 1);
    putLe32(s, 226, 2);
    putLe16(s, 230, 900);
    writeBytes(qc("qc2026.aaa"), s);
    auto b1 = batchImage(3000, "one", 1), b2 = batchImage(3000, "two", 2);
    putLe32(b1, 82, 2);
    putLe32(b2, 82, 1);
    writeBytes(qc("qc2026.r41"), joined({b1, b2}));
    int32_t copied = 0;
    ASSERT_TRUE(engine::copyQcChain(Year, loadStandard(1), links, copied));
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(links[1], 1);
    EXPECT_EQ(links[2], 2);
    EXPECT_EQ(links[3], 0);
}

TEST_F(QcChainTest, SearchComparesTrimmedTextsWithoutCaseAndKeepsTheNewest500) {
    writeBytes(qc("qc2026.aaa"), joined({standardImage("red", "cotton"), standardImage("blue", "cotton"),
                                         standardImage("  RED", "wool"), standardImage("Redder", "")}));
    auto run = [](engine::QcStandardQuery q) {
        std::vector<int32_t> hits;
        EXPECT_TRUE(engine::searchQcStandards(Year, q, hits, 500, 21, {}));
        return hits;
    };
    EXPECT_EQ(run({"Red", "", {}}), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(run({"Red", "Cotton", {}}), (std::vector<int32_t>{1}));
    EXPECT_EQ(run({"Red", "silk", {}}), (std::vector<int32_t>{}));
    EXPECT_EQ(run({"", "cotton", {}}), (std::vector<int32_t>{}));

    std::vector<std::vector<uint8_t>> same(600, standardImage("navy"));
    writeBytes(qc("qc2026.aaa"), joined(same));
    const auto hits = run({"Navy", "", {}});
    ASSERT_EQ(hits.size(), 500u);
    EXPECT_EQ(hits.front(), 600);
    EXPECT_EQ(hits.back(), 101);
}

// The search compares each field where it lies in the record (field k at 60 + 20 (k - 1)),
// and agrees with the match of the decoded record for every query.
TEST_F(QcChainTest, SearchComparesEachFieldInItsPlaceAsTheDecodedMatchDoes) {
    std::vector<std::vector<uint8_t>> records;
    for (int k = 1; k <= 4; ++k) {
        auto r = standardImage("Red", "Cotton");
        putChars(r, 60 + 20 * static_cast<std::size_t>(k - 1), "  Lot" + std::to_string(k));
        records.push_back(r);
    }
    writeBytes(qc("qc2026.aaa"), joined(records));
    for (int k = 1; k <= 4; ++k) {
        for (const std::string& value : {std::string("lot1"), std::string("LOT") + std::to_string(k), std::string("lot")}) {
            engine::QcStandardQuery q{"red", "", {}};
            q.fields[static_cast<std::size_t>(k - 1)] = value;
            std::vector<int32_t> hits;
            ASSERT_TRUE(engine::searchQcStandards(Year, q, hits, 500, 21, {}));
            std::vector<int32_t> decoded;
            for (int32_t r = 4; r >= 1; --r)
                if (engine::qcStandardMatches(engine::QcStandardRecord::decode(records[static_cast<std::size_t>(r - 1)]), q))
                    decoded.push_back(r);
            EXPECT_EQ(hits, decoded) << k << " " << value;
            const bool own = value == "LOT" + std::to_string(k) || (value == "lot1" && k == 1);
            EXPECT_EQ(hits, own ? std::vector<int32_t>{k} : std::vector<int32_t>{}) << k << " " << value;
        }
    }
}

TEST_F(QcChainTest, SearchStopsWhenAskedAndKeepsDoubleByteCharactersApart) {
    // A4 41 and A4 61 are two characters whose trail bytes are 'A' and 'a': lowering the trail
    // byte would make them one.
    const std::string capitalTrail = "\xA4\x41", smallTrail = "\xA4\x61";
    writeBytes(qc("qc2026.aaa"), joined({standardImage(smallTrail), standardImage(capitalTrail), standardImage("\xAC\xF5")}));
    const std::vector<uint8_t> bytes{0xA4, 0x41};
    std::vector<int32_t> hits;
    ASSERT_TRUE(engine::searchQcStandards(Year, {platform::decodeCp950(bytes), "", {}}, hits, 500, 1, {}));
    EXPECT_EQ(hits, (std::vector<int32_t>{2}));
    ASSERT_TRUE(engine::searchQcStandards(Year, {"紅", "", {}}, hits, 500, 1, {}));
    EXPECT_EQ(hits, (std::vector<int32_t>{3}));
    // Stopped at the first look, the search keeps what it found so far and reads no further.
    int calls = 0;
    ASSERT_TRUE(engine::searchQcStandards(Year, {"乙", "", {}}, hits, 500, 1, [&](int32_t, int32_t) {
        ++calls;
        return false;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hits.empty());
}

// The search keeps the year's file while it is unchanged: a repeated search of a file that has
// settled reads nothing, and every change (through the filing, from outside in place, a
// removal, a torn tail) is seen, each answer equal to reading the file afresh.
TEST_F(QcChainTest, ARepeatedSearchReadsASettledFileOnceAndSeesEveryChange) {
    engine::KeptFileImage& kept = engine::keptQcStandards();
    // File times are set back explicitly below, so each version of the file has its own; the
    // clock stands a minute ahead so that the change times have settled too.
    kept.clockNs = [] { return engine::wallClockNs() + 60'000'000'000; };
    const auto path = qc("qc2026.aaa");
    auto setTimeBack = [&](int minutes) {
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutes));
    };
    auto search = [&](const std::string& name, bool keeping) {
        kept.enabled = keeping;
        std::vector<int32_t> hits;
        EXPECT_TRUE(engine::searchQcStandards(Year, {name, "", {}}, hits, 500, 21, {}));
        kept.enabled = true;
        return hits;
    };
    writeBytes(path, joined({standardImage("red"), standardImage("blue"), standardImage("Red")}));
    setTimeBack(60);
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{3, 1}));
    const int64_t reads = kept.reads();
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(search("blue", true), (std::vector<int32_t>{2}));
    EXPECT_EQ(kept.reads(), reads);

    // Record 2 renamed in place from outside: same size, another modification time.
    auto changed = readBytes(path);
    putChars(changed, 432, "RED ");
    writeBytes(path, changed);
    setTimeBack(50);
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(search("red", true), search("red", false));

    // A standard filed through the window's routine.
    listBatches({1});
    ASSERT_EQ(save(4), QcFileOutcome::Filed);
    EXPECT_EQ(search("navy 12", true), (std::vector<int32_t>{4}));

    // A tail of less than a whole record never matches, however its count is rounded.
    auto torn = readBytes(path);
    const auto extra = standardImage("red");
    torn.insert(torn.end(), extra.begin(), extra.begin() + 300);
    writeBytes(path, torn);
    setTimeBack(40);
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(search("red", true), search("red", false));

    // A removed file has no standards; the search still answers.
    std::filesystem::remove(path);
    EXPECT_TRUE(search("red", true).empty());

    // A file named in capitals from outside is found and kept; a lower-case one made beside it
    // later is the one the year's name maps to, and the search reads it.
    const auto capitals = qc("QC2026.AAA");
    writeBytes(capitals, joined({standardImage("red")}));
    std::filesystem::last_write_time(capitals, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(30));
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{1}));
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{1}));
    writeBytes(path, joined({standardImage("blue"), standardImage("red")}));
    setTimeBack(20);
    EXPECT_EQ(search("red", true), (std::vector<int32_t>{2}));
    EXPECT_EQ(search("red", true), search("red", false));
    // No year, no file: the search reports that it could not read.
    std::vector<int32_t> hits;
    EXPECT_FALSE(engine::searchQcStandards(-1, {"red", "", {}}, hits, 500, 21, {}));
}

// A file changed a moment ago is read at every search: a second change within the same clock
// tick could leave its time and size as they were.
TEST_F(QcChainTest, AFileChangedAMomentAgoIsReadAtEverySearch) {
    writeBytes(qc("qc2026.aaa"), joined({standardImage("red")}));
    engine::KeptFileImage& kept = engine::keptQcStandards();
    std::vector<int32_t> hits;
    ASSERT_TRUE(engine::searchQcStandards(Year, {"red", "", {}}, hits, 500, 21, {}));
    const int64_t reads = kept.reads();
    ASSERT_TRUE(engine::searchQcStandards(Year, {"red", "", {}}, hits, 500, 21, {}));
    EXPECT_EQ(kept.reads(), reads + 1);
    EXPECT_EQ(hits, (std::vector<int32_t>{1}));
}

TEST(QcGrades, EachLimitIncludesItsValueAndTheNinthPlaysNoPart) {
    const auto limits = engine::defaultGreyScaleLimits();
    const std::pair<float, const char*> cases[] = {{0.0f, "5"},  {0.40f, "5"},   {0.41f, "4-5"}, {0.99f, "4-5"},
                                                   {1.5f, "4"},  {2.85f, "3-4"}, {3.8f, "3"},    {5.0f, "2-3"},
                                                   {7.3f, "2"},  {10.20f, "1-2"}, {10.21f, "1"}, {20.0f, "1"}};
    for (const auto& [d, grade] : cases) EXPECT_EQ(engine::greyScaleGrade(d, limits), grade) << d;
    EXPECT_FLOAT_EQ(engine::greyScaleLimitOr(0, 2.85f), 2.85f);
    EXPECT_FLOAT_EQ(engine::greyScaleLimitOr(60, 2.85f), 2.85f);
    EXPECT_FLOAT_EQ(engine::greyScaleLimitOr(3, 2.85f), 3.0f);
}

TEST(QcTolerance, From0Point1To99InclusiveIsKeptAnythingElseIs1) {
    const std::pair<float, float> cases[] = {{0.05f, 1}, {120, 1}, {0.1f, 0.1f}, {99, 99}, {0, 1}, {-3, 1}, {2.5f, 2.5f}};
    for (const auto& [stored, used] : cases) EXPECT_FLOAT_EQ(engine::toleranceOrDefault(stored), used) << stored;
    EXPECT_FLOAT_EQ(engine::toleranceOrDefault(std::numeric_limits<float>::quiet_NaN()), 1);
}

}  // namespace
}  // namespace tinctor::testing
