// The sweep over every control of the dye-data windows that can hold unfiled work: the dye
// editor with a level measured and not saved, the dilution series with a patch measured, the
// basis-curve window with a block value typed, the K/S factor editor with a factor typed. Each
// control (every index of every array, then the frame's close) is used once from that state;
// afterwards the work is still held, was filed, or the control shows the refusal colour; only
// "清除" may drop it. The measurements come from the stand-in measuring program; between
// controls the state is put back as the measurement left it (working record and the window's
// unsaved mark, the patch's value), not measured again. The tables are printed.
#include <cstdio>
#include <fstream>
#include <set>

#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/editor_text.h"
#include "dyedata/ks_factor_editor.h"
#include "tests/dyedata/sweep_fixture.h"
#include "tests/support/unfiled_work_sweep.h"
#include "tools/lib/data_install.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;
using testing::SweepOutcome;
using testing::UnfiledWorkCase;

// The stored files of a window as they were before its first control: put back before every
// control, so that a control that filed the work leaves no trace for the next one.
struct KeptFiles {
    std::map<fs::path, std::vector<uint8_t>> bytes;
    void keep(const std::vector<fs::path>& files) {
        if (!bytes.empty()) return;
        for (const auto& f : files) bytes[f] = fs::exists(f) ? testing::readBytes(f) : std::vector<uint8_t>{};
    }
    void putBack() const {
        for (const auto& [f, b] : bytes) testing::writeBytes(f, b);
    }
};

// Which used controls showed the refusal colour (the sweep counts a refused click that kept the
// work as kept): the case's tidy step looks at the control used last, in the sweep's own order.
struct RefusalProbe {
    std::function<ui::Form*()> window;
    // Controls that are magenta by design in some state (an empty substrate record, an armed
    // DEL): their colour says nothing about a refusal.
    std::function<bool(const testing::ControlName&)> magentaByDesign;
    // A control whose refusal shows on another one (an END magenta by design: on SAVE).
    std::map<testing::ControlName, testing::ControlName> shownOn;
    std::vector<testing::ControlName> order;
    std::size_t next = 0;
    bool listed = false;
    std::set<testing::ControlName> refused;

    void look(const std::map<testing::ControlName, std::string>& leftOut) {
        ui::Form* form = window();
        if (!listed) {
            listed = true;
            for (const auto& [arrayName, array] : form->arrays())
                for (int index : array->indices())
                    if (!leftOut.count({arrayName, index})) order.push_back({arrayName, index});
            order.push_back({"Frame", 0});
            return;
        }
        if (next >= order.size()) return;
        const testing::ControlName used = order[next++];
        if (magentaByDesign && magentaByDesign(used)) return;
        const auto on = shownOn.find(used);
        const testing::ControlName shown = on == shownOn.end() ? used : on->second;
        QWidget* control = shown.first == "Frame" ? form->closeControl() : form->control(shown.first, shown.second);
        if (testing::detail::showsRefusal(control)) refused.insert(used);
    }
};

class UnfiledWorkSweep : public DyeDataSweep {
protected:
    KeptFiles editorFiles, seriesFiles, basisFiles, factorFiles;

    std::unique_ptr<print48> series;
    std::unique_ptr<YRB31> basis;
    std::unique_ptr<KS31ZQ> factors;

    void TearDown() override {
        series.reset();
        basis.reset();
        factors.reset();
        DyeDataSweep::TearDown();
    }

    // A request a control started ends with the control's turn; its stand-in is ended too.
    template <typename Request>
    void endRequest(const std::unique_ptr<Request>& request, ui::Timer& poll) {
        if (!request || !request->waiting()) return;
        started.push_back(request->programId());
        request->cancel();
        poll.setInterval(0);
    }

    // --- dye database editor: level 3 of dye 1 measured at 1.5, not saved ---
    Curve measuredLevel;
    bool levelMeasured = false;
    ui::Form* editorWithMeasuredLevel() {
        if (!w || !w->isLoaded()) {
            w.reset();
            open();
        }
        if (!w->isVisible()) w->Show();
        editorFiles.keep({headerFile(1), levelFile(1)});
        editorFiles.putBack();
        // Back to dye 1 of material 1 as opened: what is held dropped by "清除".
        click(&w->Command1[6]);
        w->DeleteArmed = w->DefaultMaterialArmed = 0;
        w->SubstrateMode = 0;
        if (w->Own.material != 1) click(&w->Label17[0]);
        if (w->ListPage != 0) click(&w->Label7[0]);
        click(&w->Label8[0]);
        enterCode();  // SAVE can file the level
        type(2, "1.5");
        click(&w->Label1[2]);
        if (!levelMeasured) {
            measuredLevel = dipCurve(17, 45);
            queueMeasurement(measuredLevel);
            measure();
            levelMeasured = true;
        } else {
            // As the measurement left it: the working record, the unsaved mark, the next row.
            putWorking(3, measuredLevel, 1.5f);
            click(&w->Label1[3]);
        }
        return w.get();
    }
    // Level record `record` of material 1 as the disk holds it (empty when the file is shorter):
    // the 66 bytes read where they lie, since the sweep asks after every control and the whole
    // level file is hundreds of kilobytes.
    static std::vector<uint8_t> levelOnDisk(int32_t record) {
        std::vector<uint8_t> bytes(66);
        std::ifstream in(levelFile(1), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(record - 1) * 66);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), 66)) return {};
        return bytes;
    }
    bool editorLevelHeld() {
        if (!w || !w->isVisible() || !w->holdsUnfiledWork() || w->SelectedDye != 1) return false;
        const auto bytes = levelOnDisk(3);
        for (int i = 1; i <= 31; ++i)
            if (getI16(bytes, 2 * (i - 1)) != std::lround(measuredLevel[i] * 100)) return false;
        return true;
    }
    bool editorLevelFiled() {
        // Stored as a level of dye 1 (levels 1-3, the measured curve among them).
        for (int k = 1; k <= 3; ++k) {
            const auto bytes = levelOnDisk(24 + k);
            bool same = bytes.size() == 66;
            for (int i = 1; same && i <= 31; ++i) same = getI16(bytes, 2 * (i - 1)) == std::lround(measuredLevel[i] * 100);
            if (same) return true;
        }
        return false;
    }

    // --- dilution series: patch 1 of "Black B" measured, not saved ---
    QString measuredPatch;
    ui::Form* seriesWithMeasuredPatch() {
        if (!series) series = std::make_unique<print48>();
        series->MeasurementOptions.timeLimitSeconds = 20;
        if (!series->isVisible()) series->Show();
        seriesFiles.keep({colour::depthScalePath()});
        seriesFiles.putBack();
        series->PUTGET5(1, 1);  // record 1 afresh, what a control changed dropped
        series->CurrentRecord = 1;
        series->Text1[CodeBox].setText(QLatin1String(DilutionAccessCode));
        series->Text1_LostFocus(CodeBox);
        click(&series->Label1[0]);
        if (measuredPatch.isEmpty()) {
            Curve patch;
            for (int i = 1; i <= 31; ++i) patch[i] = 20.0f + static_cast<float>(i);
            queueMeasurement(patch);
            measureWith(series->Command1[2], series->Measurement);
            measuredPatch = series->Label3[0].caption();
        } else {
            series->Label3[0].setCaption(measuredPatch);  // as the answer left it
        }
        return series.get();
    }
    bool seriesPatchHeld() const { return series && series->isVisible() && series->Label3[0].caption() == measuredPatch; }
    bool seriesPatchFiled() const {
        auto& r = colour::depthScale().DepthScaleRecord;
        int32_t n = 1;
        return colour::DepthScaleFile(1, n) && shown(r.measured[1], "##0.00") == measuredPatch;
    }

    // --- basis-curve window: 0.7 typed into block 1, yellow, 420 nm ---
    ui::Form* basisWithTypedValue() {
        if (!basis) {
            basis = std::make_unique<YRB31>();
            basis->MeasurementOptions.timeLimitSeconds = 20;
            basis->Show();
            click(&basis->Label11[2]);
            basis->Text1_LostFocus(0);
            click(&basis->Label2[27]);  // block 1 flagged for its SAVE
        }
        if (!basis->isVisible()) basis->Show();
        basisFiles.keep({basisFile()});
        basisFiles.putBack();
        basis->ClearColumnMode = basis->CopyMode = basis->SampleSaveArmed = basis->AssignmentPending = 0;
        basis->putget(1, 0);  // the blocks afresh, what a control changed dropped
        basis->Text1[blockBox(1, 0, 3)].setText(QStringLiteral("0.7"));
        basis->Text1_LostFocus(blockBox(1, 0, 3));
        return basis.get();
    }
    // A value typed and not saved still shows in block 1 (0.7, or what a quick value put there).
    bool basisValueHeld() const {
        if (!basis || !basis->isVisible()) return false;
        int32_t one = 1;
        if (!engine::YrbTableFile(engine::ReadRecord, one)) return false;
        const auto& b = engine::basisCurveFiles().YrbBasisBuffer;
        const platform::Bounded<float, 1, 31>* curves[3] = {&b.Yellow, &b.Red, &b.Blue};
        for (int c = 0; c < 3; ++c)
            for (int i = 1; i <= 31; ++i) {
                const float v = (*curves[c])[i];
                if (basis->Text1[blockBox(1, c, i)].text() != (v > 0 ? shown(v, "0.00") : QString())) return true;
            }
        return false;
    }
    static bool basisValueFiled() {
        int32_t one = 1;
        return engine::YrbTableFile(engine::ReadRecord, one) && engine::basisCurveFiles().YrbBasisBuffer.Yellow[3] == 0.7f;
    }

    // --- K/S factor editor: 2.20 typed at 440 nm of set 3 ---
    ui::Form* factorsWithTypedFactor() {
        factors.reset();  // a small window: a fresh one for every control
        factorFiles.keep({engine::ksFactorFilePath(3), engine::ksFactorFilePath(engine::ActiveKsSetFile)});
        factorFiles.putBack();
        factors = std::make_unique<KS31ZQ>();
        factors->Show();
        click(&factors->Label1[31]);  // the access code
        factors->Text1[4].setText(QStringLiteral("2.2"));
        factors->Text1[4].onLostFocus();
        return factors.get();
    }
    // A factor typed and not saved still shows (2.20, or what a quick value put there).
    bool factorHeld() const {
        engine::KsFactorValues stored;
        if (!factors || !factors->isVisible() || !engine::ReadKsFactorSet(3, stored)) return false;
        for (int i = 1; i <= 31; ++i)
            if (factors->Text1[i - 1].text() != QString::fromStdString(engine::ksFactorText(stored[i]))) return true;
        return false;
    }
    static bool factorFiled() {
        engine::KsFactorValues v;
        return engine::ReadKsFactorSet(3, v) && v[5] == 2.2f;
    }

    std::vector<std::function<ui::Form*()>> windows() {
        return {[this] { return static_cast<ui::Form*>(w.get()); }, [this] { return static_cast<ui::Form*>(series.get()); },
                [this] { return static_cast<ui::Form*>(basis.get()); }, [this] { return static_cast<ui::Form*>(factors.get()); }};
    }

    std::vector<UnfiledWorkCase> cases() {
        std::vector<UnfiledWorkCase> all;
        UnfiledWorkCase editor{"dye database editor (level measured, not saved)", [this] { return editorWithMeasuredLevel(); },
                               [this] { return editorLevelHeld(); }, [this] { return editorLevelFiled(); },
                               {{"Command1", 6}},  // "清除"
                               {}, [this] { if (w) endRequest(w->Measurement, w->Timer2); }};
        all.push_back(editor);
        UnfiledWorkCase dilution{"dilution series (patch measured, not saved)", [this] { return seriesWithMeasuredPatch(); },
                                 [this] { return seriesPatchHeld(); }, [this] { return seriesPatchFiled(); },
                                 {{"Label5", 0}},  // the button of the record on show: reloads it, the way out
                                 {},
                                 [this] { if (series) endRequest(series->Measurement, series->Timer2); }};
        all.push_back(dilution);
        UnfiledWorkCase curves{"basis-curve window (block value typed, not saved)", [this] { return basisWithTypedValue(); },
                               [this] { return basisValueHeld(); }, [] { return basisValueFiled(); }, {}, {},
                               [this] { if (basis) endRequest(basis->Measurement, basis->Timer2); }};
        all.push_back(curves);
        UnfiledWorkCase ks{"K/S factor editor (factor typed, not saved)", [this] { return factorsWithTypedFactor(); },
                           [this] { return factorHeld(); }, [] { return factorFiled(); }, {}, {}, nullptr};
        all.push_back(ks);
        return all;
    }
};

// One window a case, so that the test program's shards share the sweep.
class UnfiledWorkSweepOf : public UnfiledWorkSweep, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(UnfiledWorkSweepOf, NoControlOfTheDyeDataWindowsLosesUnfiledWork) {
    // The caption texts the program installs: a refusal's reason is read from them.
    tools::installCaptions(repoData());
    installStandin();
    writeDyes();
    writeBlackB();
    writeBasis();
    writeFactorSetThree();
    std::vector<std::string> lost;
    std::string table =
        "window | controls | refused (work kept) | kept | filed | dropped by caption | not shown | lost\n";
    std::string detail;
    const auto probes = windows();
    const std::map<testing::ControlName, testing::ControlName> endOnSave = {{{"Command1", 0}, {"Command1", 1}}};
    const std::vector<RefusalProbe> looks = {
        {probes[0], [](const testing::ControlName& n) { return n.first == "Label16" || n == testing::ControlName{"Label4", 2}; },
         {}, {}, 0, false, {}},
        {probes[1], nullptr, {}, {}, 0, false, {}},
        {probes[2], nullptr, endOnSave, {}, 0, false, {}},
        {probes[3], nullptr, endOnSave, {}, 0, false, {}}};
    std::size_t k = 0;
    for (UnfiledWorkCase c : cases()) {
        if (k != GetParam()) {
            ++k;
            continue;
        }
        SCOPED_TRACE(c.window);
        RefusalProbe probe = looks[k++];
        const auto tidy = c.tidy;
        c.tidy = [&probe, &c, tidy] {
            probe.look(c.leftOut);
            if (tidy) tidy();
        };
        const testing::SweepTable t = testing::sweepUnfiledWork(c);
        int refused = 0;
        for (const testing::SweepRow& r : t.rows)
            refused += (r.outcome == SweepOutcome::Kept || r.outcome == SweepOutcome::Refused) && probe.refused.count(r.control);
        table += c.window + " | " + std::to_string(t.rows.size()) + " | " + std::to_string(refused) + " | " +
                 std::to_string(t.count(SweepOutcome::Kept) + t.count(SweepOutcome::Refused) - refused) + " | " +
                 std::to_string(t.count(SweepOutcome::Filed)) + " | " + std::to_string(t.count(SweepOutcome::Dropped)) +
                 " | " + std::to_string(t.count(SweepOutcome::NotShown)) + " | " +
                 std::to_string(t.count(SweepOutcome::Lost)) + "\n";
        // The controls that did something other than keep the work quietly, by name, runs of
        // one array with the same outcome written as first..last.
        std::string lastWhat, lastArray;
        int first = -1, last = -1;
        auto flush = [&] {
            if (first < 0) return;
            detail += "  " + c.window + ": " + lastArray + "(" + std::to_string(first) +
                      (last > first ? ".." + std::to_string(last) : std::string()) + ") " + lastWhat + "\n";
            first = -1;
        };
        for (const testing::SweepRow& r : t.rows) {
            const bool wasRefused = probe.refused.count(r.control) > 0;
            if ((r.outcome == SweepOutcome::Kept || r.outcome == SweepOutcome::NotShown) && !wasRefused) {
                flush();
                continue;
            }
            const std::string what = wasRefused ? "refused, work kept" : testing::outcomeName(r.outcome);
            if (first >= 0 && r.control.first == lastArray && what == lastWhat && r.control.second == last + 1) {
                last = r.control.second;
                continue;
            }
            flush();
            lastArray = r.control.first;
            lastWhat = what;
            first = last = r.control.second;
        }
        flush();
        for (const std::string& l : t.losses()) lost.push_back(l);
    }
    std::printf("%s%s", table.c_str(), detail.c_str());
    EXPECT_TRUE(lost.empty()) << lost.size() << " controls lose the work, the first: " << (lost.empty() ? "" : lost.front());
}

INSTANTIATE_TEST_SUITE_P(EachWindow, UnfiledWorkSweepOf, ::testing::Range<std::size_t>(0, 4));

}  // namespace
}  // namespace tinctor::dyedata::test
