// Every control of the quality-control window, and its frame close, used once from a window
// that holds a named standard and two batches measured (through the stand-in measuring program)
// and not filed: the work stays on screen, is filed, or the control shows the refusal colour;
// only the two "Cls" may drop it. The table is printed for the closing note.
#include <QApplication>
#include <cstdio>
#include <set>

#include "tests/qc/qc_fixture.h"
#include "tests/support/measuring_standin.h"
#include "tests/support/unfiled_work_sweep.h"
#include "tools/lib/measuring_standin.h"

namespace tinctor::qc::test {
namespace {

using testing::click;
using testing::le16;

class QcUnfiledSweepTest : public QcWithStandinTest {};

const Curve sweptStandard = redCurve(70), sweptBatch1 = redCurve(66, 4), sweptBatch2 = redCurve(64, 6);
constexpr const char* SweptName = "Teal 3";

// The folder's files as they were before the window was arranged.
using FolderImage = std::map<fs::path, std::vector<uint8_t>>;

FolderImage imageOf(const fs::path& folder) {
    FolderImage image;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) image[e.path().filename()] = testing::readBytes(e.path());
    return image;
}

void putBack(const fs::path& folder, const FolderImage& image) {
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : image) testing::writeBytes(folder / name, bytes);
}

TEST_F(QcUnfiledSweepTest, NoControlButClsDropsAMeasuredStandardAndItsBatches) {
    // Navy is filed in 2026 as record 1; a Search for it leaves one hit for the stepper.
    {
        engine::ScratchLinkTable none;
        for (long k = 1; k <= 1000; ++k) none[k] = 0;
        int32_t count = 0;
        ASSERT_EQ(engine::fileQcStandard(2026, 1, {"Navy", "", {}}, redCurve(72), true, none, count),
                  engine::QcFileOutcome::Filed);
    }
    const fs::path folder = qcFile("");
    const FolderImage filed = imageOf(folder);
    qc* w = nullptr;
    int arranged = 0;
    testing::UnfiledWorkCase c;
    c.window = "qc";
    c.arrange = [&]() -> ui::Form* {
        // A fresh window on the folder as it was, the program-wide setting as at start.
        releaseQcWindows();
        registerQcWindows();
        engine::qcFiles().reset();
        putBack(folder, filed);
        auto& setting = colour::colorimetry();
        setting.CurrentIlluminant = colour::IlluminantD65;
        setting.CurrentObserver = colour::Observer10;
        colour::loadWeightingTables();
        w = open();
        w->MeasurementOptions.timeLimitSeconds = 20;
        // The first arrangement measures through the stand-in's program; the others restore
        // the same state by the stand-in's own answer run in this process, which writes the
        // same answer records without starting a program each time.
        if (arranged++ > 0)
            w->MeasurementOptions.startProgram = [](int& pid) {
                pid = 0;
                return tools::answerRequest(tools::standinSwitchesFromEnvironment({})) == tools::StandinOutcome::Answered;
            };
        w->Text1[0].setText("Navy");
        click(&w->Command1[3]);  // one hit
        click(&w->Command1[4]);  // a new standard
        w->Text1[0].setText(SweptName);
        w->Text1_LostFocus(0);
        for (const Curve* curve : {&sweptStandard, &sweptBatch1, &sweptBatch2}) {
            queueMeasurement(*curve);
            if (arranged == 1) {
                measureWith(w->Command2[3], w->Measurement);
                continue;
            }
            // Answered in this process, the answer is on file when the click returns: the
            // window's own poll (the tick of its 10 ms timer) is run at once, not waited for.
            click(&w->Command2[3]);
            for (int k = 0; k < 3 && w->Measurement && w->Measurement->waiting(); ++k) {
                w->Timer2.Tick();
                QApplication::processEvents();
            }
            if (w->Measurement) testing::awaitMeasurement(*w->Measurement);
            EXPECT_TRUE(w->Measurement && !w->Measurement->waiting()) << "the arrangement's measurement ended";
        }
        return w;
    };
    c.workHeld = [&] {
        if (!w->isVisible() || text(w->Text1[0]) != SweptName) return false;
        for (int i = 1; i <= 31; ++i)
            if (w->QcStandardCurve[i] != sweptStandard[i]) return false;
        const auto scratch = testing::readBytes(qcFile("qc0000.r41"));
        if (scratch.size() < 2 * 138) return false;
        return le16(scratch, 4) == static_cast<int16_t>(std::nearbyint(sweptBatch1[3] * 100)) &&
               le16(scratch, 138 + 4) == static_cast<int16_t>(std::nearbyint(sweptBatch2[3] * 100));
    };
    c.workFiled = [&] {
        // A standard of the window's name with its two batches, in any year of the list.
        for (int year = 2021; year <= 2026; ++year) {
            const fs::path standards = qcFile("qc" + std::to_string(year) + ".aaa");
            if (!fs::exists(standards)) continue;
            const auto bytes = testing::readBytes(standards);
            for (std::size_t at = 0; at + 432 <= bytes.size(); at += 432)
                if (testing::chars(bytes, at, 6) == std::string(SweptName) && le16(bytes, at + 230) == 2) return true;
        }
        return false;
    };
    c.droppers = {{"Command1", 4}, {"Command1", 5}};
    c.tidy = [&] {
        if (w && w->Measurement && w->Measurement->waiting()) {
            started.push_back(w->Measurement->programId());
            click(&w->Command2[3]);  // the second click cancels
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* other = qobject_cast<ui::Form*>(top); other && other != w && other->isVisible()) other->hide();
    };
    const testing::SweepTable table = testing::sweepUnfiledWork(c);

    // The table: one line per control array, each index with what became of the work.
    std::printf("%s\n", table.summary().c_str());
    std::map<std::string, std::string> byArray;
    for (const testing::SweepRow& row : table.rows) {
        const char* o = testing::outcomeName(row.outcome);
        byArray[row.control.first] += " " + std::to_string(row.control.second) + ":" + std::string(o, 0, 4);
    }
    for (const auto& [array, line] : byArray) std::printf("  %-9s%s\n", array.c_str(), line.c_str());
    for (const std::string& lost : table.losses()) ADD_FAILURE() << lost << " lost the work";
    // What would close the window or load another standard over the work is refused.
    std::set<testing::ControlName> mustRefuse = {{"Command1", 0}, {"Frame", 0}, {"Command4", 0}, {"Command4", 1}};
    for (int i = 0; i <= 12; ++i) {
        mustRefuse.insert({"Label12", i});
        mustRefuse.insert({"Label13", i});
    }
    for (const testing::SweepRow& row : table.rows)
        if (mustRefuse.count(row.control)) {
            EXPECT_EQ(row.outcome, testing::SweepOutcome::Refused) << row.control.first << "(" << row.control.second << ")";
        }
}

}  // namespace
}  // namespace tinctor::qc::test
