// The sweep over every entry box of the dye-data editors that show stored values: each window
// on a stored record with saving opened; every box entered and left with the text it shows and
// the window saved leaves every stored file byte for byte as it was; each box in turn given an
// entry out of range, not a number or too long for its field is refused, shows its earlier text
// and, after a save, nothing stored has changed. The table of findings is printed.
#include <cstdio>
#include <functional>

#include "dyedata/auxiliaries_window.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/dilution_series.h"
#include "dyedata/ks_factor_editor.h"
#include "tests/dyedata/sweep_fixture.h"
#include "tests/support/stored_value_sweep.h"

namespace tinctor::dyedata::test {
namespace {

using testing::click;
using testing::ControlName;
using testing::StoredBoxCase;

// The boxes a sweep visits on a window (entered, left, given a refused entry).
int boxesOf(ui::Form& form, const std::map<ControlName, std::string>& leftOut) {
    return static_cast<int>(testing::detail::entryBoxes(form, leftOut).size());
}

class StoredBoxesSweep : public DyeDataSweep {
protected:
    std::unique_ptr<print48> series;
    std::unique_ptr<YRB31> basis;
    std::unique_ptr<KS31ZQ> factors;
    std::unique_ptr<ZQdata> auxiliaries;

    void TearDown() override {
        series.reset();
        basis.reset();
        factors.reset();
        auxiliaries.reset();
        DyeDataSweep::TearDown();
    }

    static void leaveWithCode(ui::EntryBox& box, const char* code) {
        box.setText(QString::fromLatin1(code));
        if (box.onLostFocus) box.onLostFocus();
    }

    std::vector<StoredBoxCase> cases() {
        std::vector<StoredBoxCase> all;

        StoredBoxCase editor{"dye database editor", nullptr, {headerFile(1), levelFile(1)}, nullptr, {}, {}};
        editor.arrange = [this]() -> ui::Form* {
            if (!w) open();
            if (!w->isVisible()) w->Show();
            click(&w->Label8[0]);  // dye 1, loaded afresh
            enterCode();
            return w.get();
        };
        editor.save = [this] { click(&w->Command1[1]); };
        editor.refusedEntry = {{{"Text1", 24}, "Red"},
                               {{"Text1", 26}, std::string(31, 'c')},
                               {{"Text1", 27}, std::string(31, 's')},
                               {{"Text1", 28}, std::string(81, 'd')}};
        editor.leftOut = {{{"Text1", 29}, "access code"}, {{"Text1", 30}, "search text"}};
        all.push_back(editor);

        StoredBoxCase dilution{"dilution series", nullptr, {colour::depthScalePath()}, nullptr, {}, {}};
        dilution.arrange = [this]() -> ui::Form* {
            if (!series) series = std::make_unique<print48>();
            if (!series->isVisible()) series->Show();
            click(&series->Label5[0]);  // record 1 loaded afresh
            leaveWithCode(series->Text1[CodeBox], DilutionAccessCode);
            return series.get();
        };
        dilution.save = [this] { click(&series->Command1[99]); };
        dilution.refusedEntry = {{{"Text1", StartBox}, "0.3"},
                                 {{"Text1", RatioBox}, "1.2"},
                                 {{"Text1", SeriesNameBox}, "12345678"},
                                 {{"Text1", PointBox}, "40"}};
        dilution.leftOut = {{{"Text1", CodeBox}, "access code"}};
        all.push_back(dilution);

        StoredBoxCase curves{"basis-curve window", nullptr, {basisFile()}, nullptr, {}, {}};
        curves.arrange = [this]() -> ui::Form* {
            if (!basis) {
                basis = std::make_unique<YRB31>();
                basis->Show();
                click(&basis->Label11[2]);
                leaveWithCode(basis->Text1[0], BasisAccessCode);
                for (int flag = 27; flag <= 30; ++flag) click(&basis->Label2[flag]);  // all four blocks saved
            }
            click(&basis->Label2[35]);  // the four blocks loaded afresh
            return basis.get();
        };
        curves.save = [this] { click(&basis->Command1[1]); };
        for (int box = 1; box <= 372; ++box) curves.refusedEntry[{"Text1", box}] = box % 2 ? "7" : "-1";
        curves.leftOut = {{{"Text1", 0}, "access code"}};
        all.push_back(curves);

        StoredBoxCase ks{"K/S factor editor", nullptr,
                         {engine::ksFactorFilePath(3), engine::ksFactorFilePath(engine::ActiveKsSetFile)}, nullptr, {}, {}};
        ks.arrange = [this]() -> ui::Form* {
            if (!factors) {
                factors = std::make_unique<KS31ZQ>();
                factors->Show();
            }
            click(&factors->Label2[2]);  // set 3 loaded afresh
            click(&factors->Label1[31]);  // the access code (SAVE needs it again after each save)
            return factors.get();
        };
        ks.save = [this] { click(&factors->Command1[1]); };
        for (int box = 0; box <= 30; ++box) ks.refusedEntry[{"Text1", box}] = box % 2 ? "5" : "0.001";
        ks.leftOut = {{{"Text1", KsFactorCodeBox}, "access code"}};
        all.push_back(ks);

        StoredBoxCase aux{"auxiliaries editor", nullptr, {engine::auxiliaryChemicalPath()}, nullptr, {}, {}};
        aux.arrange = [this]() -> ui::Form* {
            if (!auxiliaries) {
                auxiliaries = std::make_unique<ZQdata>();
                auxiliaries->Show();
            }
            click(&auxiliaries->Label2[0]);  // row 1: record 1 loaded afresh
            leaveWithCode(auxiliaries->Text1[0], AuxiliaryAccessCode);
            return auxiliaries.get();
        };
        aux.save = [this] { click(&auxiliaries->Command1[1]); };
        aux.refusedEntry = {{{"Text1", 1}, std::string(21, 'C')}, {{"Text1", 2}, std::string(51, 'n')},
                            {{"Text1", 4}, "x"},   {{"Text1", 6}, "kg"},     {{"Text1", 7}, "193"},
                            {{"Text1", 10}, "40000"}, {{"Text1", 13}, "1e9"}, {{"Text1", 3}, "1e39"}};
        aux.leftOut = {{{"Text1", 0}, "access code"}, {{"Text1", 17}, "the four-digit code typed for its label"}};
        all.push_back(aux);
        return all;
    }
};

TEST_F(StoredBoxesSweep, EveryBoxKeepsItsStoredValueAndRefusesABadEntry) {
    writeDyes();
    writeBlackB();
    writeBasis();
    writeFactorSetThree();
    writeAuxiliaryRecord();
    std::string table = "window | boxes entered, left and saved | boxes given a bad entry | findings\n";
    std::vector<std::string> findings;
    for (const StoredBoxCase& c : cases()) {
        SCOPED_TRACE(c.window);
        // The window once on its record first: what opening it writes (the dye editor's working
        // copy of the dye) is the state the sweep starts from.
        const int boxes = boxesOf(*c.arrange(), c.leftOut);
        const auto faults = testing::sweepStoredBoxes(c);
        table += c.window + " | " + std::to_string(boxes) + " | " + std::to_string(boxes) + " | " +
                 (faults.empty() ? "none" : std::to_string(faults.size())) + "\n";
        for (const auto& f : faults)
            findings.push_back(c.window + " " + f.box.first + "(" + std::to_string(f.box.second) + "): " + f.what);
    }
    std::printf("%s", table.c_str());
    for (const std::string& f : findings) std::printf("  %s\n", f.c_str());
    EXPECT_TRUE(findings.empty());
}

}  // namespace
}  // namespace tinctor::dyedata::test
