// The program-wide colour settings survive every window: with a saved job in the job list, the
// job loaded in the main window and the quality-control window on the same standard and dyed
// sample, each window the program opens (by the name it is registered under, through the
// control that opens it where that control hands it something) is opened, used where its use
// changes a setting for its own figures, and closed. The illuminant, observer, weighting
// tables, material and language read before the opening equal those after the close, and the
// figures the main window's evaluation, the job list and QC compute afterwards equal those
// before the opening. Printed: one line per window.
// The setting-controls sweep clicks every index of every illuminant, observer and material
// control of each window that has one, enters and leaves its boxes and closes it, alone and
// with each other such window open over it (closed in both orders), and first after a window
// that leaves illuminant A, the 2-degree observer and material 3 in force; after each it works
// out again the main window's recipe (rows of materials 1 and 2), evaluation and job list, QC's
// batch list (QC open on its own illuminant A and the 10-degree observer) and the recipe sheet
// of the saved job, each from what the closed windows left in force, and checks every figure
// against the one before and those computed here from the CIE tables under that window's own
// settings: QC's every row (difference, strength, grade, or empty). A change of the rows'
// materials is a fault of the row; every setting, the rows' materials included, is put back
// before the next. Printed: one line per window, control or pair, with the figures checked.
#include <QLineEdit>
#include <QThread>
#include <array>
#include <iostream>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "conversion/recipe_workbench.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_maintenance.h"
#include "engine/jobs/job_archive.h"
#include "engine/qc/qc_files.h"
#include "engine/qc/qc_records.h"
#include "library/recipe_sheet_window.h"
#include "qc/qc_window.h"
#include "qc/index_windows_registration.h"
#include "qc/whiteness_window.h"
#include "tests/app/readme_walk_fixture.h"
#include "tests/support/cie_reference.h"
#include "tests/support/sweep_program_windows.h"
#include "ui/colour_settings.h"

namespace tinctor::app::readme {
namespace {

using Figures = std::map<std::string, std::string>;

// The figures of every label array of `form` whose name is listed (caption and back colour).
Figures figuresOf(ui::Form& form, std::initializer_list<const char*> arrays) {
    Figures out;
    for (const char* name : arrays) {
        ui::ArrayBase& array = form.array(name);
        for (int i : array.indices()) {
            QWidget* w = array.widget(i);
            const std::string key = std::string(name) + "(" + std::to_string(i) + ")";
            out[key] = ui::caption(w).toStdString() + " | " + ui::backColour(w).name().toStdString();
        }
    }
    return out;
}

// "Label7(0): 1.43 | #323232 -> 1.44 | #323232" for each figure that differs.
std::vector<std::string> changed(const Figures& before, const Figures& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        const std::string now = it == after.end() ? "(gone)" : it->second;
        if (now != value) out.push_back(key + ": " + value + " -> " + now);
    }
    return out;
}

class ColourSettingsSweep : public ReadmeWalk {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A saved job with its standard and dyed sample heads the job list, and the same
        // match, measured again and not saved, is the job the main window evaluates.
        firstMatch();
        standard = engine::shared().StandardReflectance;
        dyed = engine::shared().BatchReflectance;
        testing::click(captioned(main, "SAVE", Where::Left));
        ASSERT_TRUE(shows(main, "BR-001"));
        measureInMain("standard.txt", "Standard");
        const auto boxes = dyeBoxes();
        ASSERT_GE(boxes.size(), 3u);
        // Rows of two materials: Navy R, moved to material 2 (none of its name stays in
        // material 1), is typed with material 2 lit; the other rows are material 1's.
        {
            engine::shared().CurrentMaterial = 1;
            int32_t navy = 0;
            int16_t one = 1;
            ASSERT_TRUE(engine::DyeHeaderFile(engine::FindByName, navy, "Navy R", one) && navy >= 1);
            std::array<int16_t, 2> list = {0, static_cast<int16_t>(navy)};
            int16_t target = 2;
            ASSERT_TRUE(engine::CopyDyesToMaterial(target, list, 1, 1));
            engine::shared().CurrentMaterial = 1;
        }
        const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Navy R"};
        const int16_t materials[3] = {1, 1, 2};
        for (int r = 0; r < 3; ++r) {
            testing::click(&main->Label14[materials[r] - 1]);
            type(boxes[static_cast<std::size_t>(r)], codes[r]);
        }
        testing::click(&main->Label14[0]);
        ASSERT_EQ(engine::shared().DyeMaterials[3], 2) << "row 3 is of material 2";
        ASSERT_EQ(textOf(*boxes[2]), "Navy R");
        testing::click(button(main, "VRL"));
        type(boxUnder("kg"), "10");
        testing::click(captioned(main, "Adjust", Where::Top));
        measureInMain("trial_dyeing.txt", "Dyed");
        ASSERT_TRUE(colour::isPresent(engine::shared().StandardReflectance));
        ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    }

    // The main window computes its evaluation and its job list again, under whatever is in force.
    Figures mainFigures() {
        settleMain();
        main->PRINT31();
        main->PRINT333(0);
        // The evaluation panel and its rows (Label1, Label5, Label8, Label17, Label20) and the
        // job list (Label6 colour swatch, Label7 difference).
        return figuresOf(*main, {"Label1", "Label5", "Label6", "Label7", "Label8", "Label17", "Label20"});
    }
    static Figures qcFigures(qc::qc& q) {
        q.PRINTS();
        q.saver(0);
        return figuresOf(q, {"Label5", "Label8", "Label9", "Label10"});
    }
    static std::string listed(const Figures& f, const std::string& key) {
        auto it = f.find(key);
        return it == f.end() ? std::string() : it->second.substr(0, it->second.find(" |"));
    }

    // Closes a window as the colourist does when its END is not at hand: through the frame.
    static void closeWindow(ui::Form& form) {
        form.close();
        QApplication::processEvents();
        if (form.isVisible() && form.closeControl()) testing::click(form.closeControl());
        QApplication::processEvents();
    }

    colour::Curve standard, dyed;
};

// The job list's colour difference is the job's CMC(2:1) under D65 and the 10-degree observer
// (computed here from the CIE tables), before the workbench and after it: its solve, which
// ends under illuminant C, and a look at material 2 leave nothing behind once it is closed.
TEST_F(ColourSettingsSweep, TheJobListReadsTheSameAfterTheRecipeWorkbench) {
    if (IsSkipped()) return;
    const auto s = testing::cieReferenceColour(standard, colour::IlluminantD65, colour::Observer10);
    const auto b = testing::cieReferenceColour(dyed, colour::IlluminantD65, colour::Observer10);
    ASSERT_TRUE(s && b);
    const Figures before = mainFigures();
    ASSERT_EQ(listed(before, "Label6(0)"), "BR-001");
    EXPECT_NEAR(std::stod(listed(before, "Label7(0)")), testing::cmc21Difference(*s, *b), 0.0051);
    const ui::ColourSettings settings = ui::colourSettingsInForce();

    auto* workbench = dynamic_cast<conversion::SWAP9*>(clickOpens(captioned(main, "Convert")));
    ASSERT_TRUE(workbench);
    ASSERT_FALSE(textOf(workbench->Text1[31]).empty()) << "column B solved at the opening";
    testing::click(&workbench->Label4[1]);  // a look at material 2
    testing::click(&workbench->Command1[0]);  // End
    ASSERT_FALSE(workbench->isVisible());
    EXPECT_EQ(ui::colourSettingsInForce(), settings) << ui::colourSettingsInForce().describe();
    const Figures after = mainFigures();
    EXPECT_EQ(listed(after, "Label7(0)"), listed(before, "Label7(0)"));
    for (const std::string& c : changed(before, after)) ADD_FAILURE() << c;
}

struct Reach {
    std::string name;
    // Opens the window; null when it did not open.
    std::function<ui::Form*()> open;
    // What the colourist does there that changes a setting for the window's own figures.
    std::function<void(ui::Form&)> use;
    // What drops the work that use left unfiled, so that the window may close (its caption
    // says it drops it).
    std::function<void(ui::Form&)> drop;
    std::string how;
};

TEST_F(ColourSettingsSweep, EveryWindowLeavesTheSettingsAndTheFiguresAsItFoundThem) {
    if (IsSkipped()) return;
    auto viaRegistry = [](const std::string& name) {
        return [name]() -> ui::Form* {
            if (!ui::showForm(name)) return nullptr;
            return ui::openForm(name);
        };
    };
    auto viaMainButton = [this](int index, const std::string& name) {
        return [this, index, name]() -> ui::Form* {
            testing::click(&main->Command1[index]);
            QApplication::processEvents();
            return ui::openForm(name);
        };
    };
    // Windows whose opener hands them the job: opened by the main window's button for them.
    // The colour library is opened by its name alone: the main window's button for it empties
    // the dyed sample before it opens it (a change of the main window's own, not the library's).
    // The automatic search likewise: its button does nothing while a dyed sample is corrected.
    const std::map<std::string, int> mainButtons = {{"KSSKSS", 3}, {"qc", 4},
                                                    {"MIVRL", 15}, {"VRL333", 21}, {"SWAP9", 24}, {"LIST9", 29}};
    std::vector<Reach> reaches;
    for (const auto& [name, instance] : ui::windows().registry) {
        if (name == "MPPPM" || name == "WIYI") continue;  // the main window itself; WIYI from QC below
        Reach r{name, {}, {}, {}, {}};
        if (auto it = mainButtons.find(name); it != mainButtons.end()) {
            r.open = viaMainButton(it->second, name);
            r.how = "main Command1(" + std::to_string(it->second) + ")";
        } else {
            r.open = viaRegistry(name);
            r.how = "registry";
        }
        // The uses that change a setting for the window's own figures.
        auto clicks = [](std::vector<std::pair<const char*, int>> controls) {
            return [controls](ui::Form& f) {
                for (const auto& [array, index] : controls) testing::click(f.control(array, index));
            };
        };
        if (name == "SWAP9") {
            r.use = clicks({{"Label4", 1}});
            r.how += "; its solve at the opening, material 2";
        } else if (name == "DCH3131") {
            r.use = clicks({{"Label2", 70}, {"Label2", 73}});
            r.drop = clicks({{"Command1", 23}});  // "0": no adjustment
            r.how += "; observer 2, the second illuminant, \"0\"";
        } else if (name == "KSSKSS") {
            r.use = clicks({{"Label2", 11}, {"Label2", 17}});
            r.how += "; the second illuminant, observer 2";
        } else if (name == "TO25B") {
            r.use = clicks({{"Label5", 2}});
            r.how += "; material 3 shown";
        }
        reaches.push_back(r);
    }

    std::ostringstream table;
    table << "window | opened by | settings before -> after | figures changed\n";
    std::vector<std::string> faults;
    const ui::ColourSettings base = ui::colourSettingsInForce();
    for (const Reach& r : reaches) {
        SCOPED_TRACE(r.name);
        const Figures before = mainFigures();
        const ui::ColourSettings settings = ui::colourSettingsInForce();
        ui::Form* form = r.open();
        if (!form) {
            table << r.name << " | " << r.how << " | not opened | -\n";
            faults.push_back(r.name + " did not open");
            continue;
        }
        if (r.use) r.use(*form);
        if (r.drop && form->holdsUnfiledWork()) r.drop(*form);
        closeWindow(*form);
        const bool closed = !form->isVisible();
        const ui::ColourSettings after = ui::colourSettingsInForce();
        const std::vector<std::string> figures = changed(before, mainFigures());
        table << r.name << " | " << r.how << " | " << (after == settings ? "kept" : settings.describe() + " -> " + after.describe())
              << " | " << (figures.empty() ? "none" : std::to_string(figures.size())) << (closed ? "" : " (still open)") << "\n";
        if (!(after == settings)) faults.push_back(r.name + ": " + settings.describe() + " -> " + after.describe());
        for (const std::string& f : figures) faults.push_back(r.name + ": " + f);
        if (!closed) faults.push_back(r.name + " did not close");
        // The next window starts from the same settings whatever this one left.
        if (!(after == base)) {
            colour::colorimetry().CurrentIlluminant = base.illuminant;
            colour::colorimetry().CurrentObserver = base.observer;
            colour::loadWeightingTables();
            engine::shared().CurrentMaterial = base.material;
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != main) top->hide();
    }

    std::cout << table.str();
    table.str({});
    for (const std::string& f : faults) ADD_FAILURE() << f;
    faults.clear();
    // The windows reached from QC, opened on the main window's standard and dyed sample.
    ASSERT_TRUE(colour::isPresent(engine::shared().StandardReflectance));
    ASSERT_TRUE(colour::isPresent(engine::shared().BatchReflectance));
    auto* q = dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC")));
    ASSERT_TRUE(q);
    // QC's own choice, lit: illuminant A and the 2-degree observer.
    testing::click(&q->Label4[colour::IlluminantA - 1]);
    testing::click(&q->Label5[35]);
    ASSERT_EQ(colour::colorimetry().CurrentObserver, colour::Observer2);
    const Figures qcBefore = qcFigures(*q);
    ASSERT_FALSE(listed(qcBefore, "Label8(0)").empty())
        << "QC grades the dyed sample; standard " << q->QcStandardCurve[3] << ", batch " << q->QcBatchCurve[3];
    const ui::ColourSettings qcSettings = ui::colourSettingsInForce();
    testing::click(&q->Label7[34]);  // " Z "
    auto* white = qc::whitenessWindow();
    ASSERT_TRUE(white->isVisible());
    measure("standard.txt", &white->Command1[4], [white] { return white->Measurement && !white->Measurement->waiting(); });
    if (white->Measurement) started.push_back(white->Measurement->programId());
    ASSERT_FALSE(textOf(white->Label2[0]).empty()) << "the whiteness in the CIE view";
    testing::click(&white->Command1[1]);  // END
    const ui::ColourSettings qcAfter = ui::colourSettingsInForce();
    const std::vector<std::string> qcChanged = changed(qcBefore, qcFigures(*q));
    table << "WIYI | QC Label7(34) with A and 2 lit in QC, sample 1 measured in the CIE view | "
          << (qcAfter == qcSettings ? "kept" : qcSettings.describe() + " -> " + qcAfter.describe()) << " | "
          << (qcChanged.empty() ? "none" : std::to_string(qcChanged.size())) << " (QC's figures)\n";
    if (!(qcAfter == qcSettings)) faults.push_back("WIYI: " + qcSettings.describe() + " -> " + qcAfter.describe());
    for (const std::string& f : qcChanged) faults.push_back("WIYI, QC: " + f);

    std::cout << table.str();
    for (const std::string& f : faults) ADD_FAILURE() << f;
}


using ControlName = testing::ControlName;

// The setting controls of each window that has an illuminant, observer or material control:
// every index of each is clicked (QC's illuminant and observer are the program's own, and stay).
struct SettingControls {
    std::string window;
    int mainButton;  // the main window's button that opens it over the job, or -1: by its name
    std::vector<std::pair<const char*, std::vector<int>>> controls;  // array, indices (empty: all)
};

std::vector<int> indexRange(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

const std::vector<SettingControls>& settingWindows() {
    static const std::vector<SettingControls> windows = {
        {"KSSKSS", 3, {{"Label2", indexRange(10, 17)}, {"Label11", {}}}},
        {"DCH3131", -1, {{"Label2", {69, 70, 72, 73, 74, 75, 76, 77}}}},
        {"SWAP9", 24, {{"Label4", {}}}},
        {"COD999", -1, {{"Label7", {}}}},
        {"DAT420", -1, {{"Label4", {}}}},
        {"zqma1", -1, {{"Label17", {}}}},
        {"TO25B", -1, {{"Label5", {}}}},
        {"VRL333", 21, {{"Label1", {}}}},
    };
    return windows;
}

// The names of the controls clicked: "KSSKSS Label2, Label11".
std::string clickedControls(const SettingControls& s) {
    std::string out = s.window;
    for (std::size_t k = 0; k < s.controls.size(); ++k) out += (k ? ", " : " ") + std::string(s.controls[k].first);
    return out;
}

// The figures the sweep reads after each window or pair, computed once from the CIE tables for
// the curves each window shows (its inputs): the main window's evaluation and job list under
// D65 and the 10-degree observer in force; QC's batch list under QC's own illuminant A with the
// 10-degree observer; the recipe sheet's single figures under D65 and the observer in force,
// its illuminant table under each listed illuminant with that observer.
struct SweepCieFigure {
    std::string key;  // the label, as figuresOf names it
    double value;
    double tolerance;
    std::string under;
};

std::optional<std::vector<SweepCieFigure>> sweepCieEvaluation(const colour::Curve& standard, const colour::Curve& sample,
                                                              int16_t illuminant, int16_t observer) {
    const auto st = testing::cieReferenceColour(standard, illuminant, observer);
    const auto b = testing::cieReferenceColour(sample, illuminant, observer);
    if (!st || !b) return std::nullopt;
    const std::string under = "illuminant " + std::to_string(illuminant) + ", " + std::to_string(observer) + " degrees";
    std::vector<SweepCieFigure> out;
    out.push_back({"cmc", testing::cmc21Difference(*st, *b), 0.0051, under});
    out.push_back({"L", st->L, 0.0051, under});
    out.push_back({"a", st->a, 0.0051, under});
    out.push_back({"b", st->b, 0.0051, under});
    out.push_back({"dL", b->L - st->L, 0.0051, under});
    out.push_back({"da", b->a - st->a, 0.0051, under});
    out.push_back({"db", b->b - st->b, 0.0051, under});
    out.push_back({"dC", b->C() - st->C(), 0.0051, under});
    out.push_back({"dE", testing::cie76Difference(*st, *b), 0.0051, under});
    return out;
}

double sweepFigureOf(const std::vector<SweepCieFigure>& figures, const std::string& name) {
    for (const SweepCieFigure& f : figures)
        if (f.key == name) return f.value;
    throw std::logic_error(name);
}

// QC's strength of `batch` against `standard` as its list and result panel show it: the ratio
// of their K/S sums over 430 to 670 nm, in percent (the K/S factors all 1).
double sweepStrength(const colour::Curve& standard, const colour::Curve& batch) {
    auto sum = [](const colour::Curve& c) {
        double total = 0;
        for (int i = 4; i <= 28; ++i)
            if (c[i] > 0) {
                const double R = c[i] / 100.0;
                total += (1 - R) * (1 - R) / (2 * R);
            }
        return total;
    };
    const double s = sum(standard);
    return s > 0 ? sum(batch) / s * 100 : 0;
}

// The grey-scale grade of a difference under the limits a QC window starts with.
std::string sweepGreyScaleGrade(double dE) {
    const double limits[8] = {0.4, 0.99, 1.99, 2.85, 3.8, 5.2, 7.3, 10.2};
    const char* grades[9] = {"5", "4-5", "4", "3-4", "3", "2-3", "2", "1-2", "1"};
    int k = 0;
    while (k < 8 && dE > limits[k]) ++k;
    return grades[k];
}

// A window whose own computation left illuminant A, the 2-degree observer and material 3 in
// force when it closed: what the windows computed after it must not depend on.
class SettingsLeftByAWindow : public ui::Form {
public:
    SettingsLeftByAWindow() : ui::Form("SETTINGSLEFT", ui::FormLook{}) {}

protected:
    void Form_Unload(int& /*cancel*/) override {
        colour::colorimetry().CurrentIlluminant = colour::IlluminantA;
        colour::colorimetry().CurrentObserver = colour::Observer2;
        colour::loadWeightingTables();
        engine::shared().CurrentMaterial = 3;
    }
};

class SettingControlsSweep : public ColourSettingsSweep, public ::testing::WithParamInterface<std::string> {
protected:
    const SettingControls& entry(const std::string& name) {
        for (const SettingControls& s : settingWindows())
            if (s.window == name) return s;
        throw std::logic_error(name);
    }
    ui::Form* open(const SettingControls& s) {
        if (s.mainButton >= 0) {
            testing::click(&main->Command1[s.mainButton]);
            QApplication::processEvents();
        } else {
            ui::showForm(s.window);
        }
        return ui::openForm(s.window);
    }
    // Every index of each setting control, one after the other; the count of clicks.
    static int clickEvery(ui::Form& form, const SettingControls& s) {
        int clicks = 0;
        for (const auto& [array, indices] : s.controls) {
            std::vector<int> all = indices;
            if (all.empty())
                for (int i : form.array(array).indices()) all.push_back(i);
            for (int i : all)
                if (QWidget* w = form.control(array, i); w && w->isVisible() && w->isEnabled()) {
                    testing::click(w);
                    ++clicks;
                }
        }
        leaveEveryBox(form);
        return clicks;
    }
    // Each entry box of the window entered and left as it stands (nothing typed): what its
    // leaving does is done under the material and settings the clicks left shown.
    static void leaveEveryBox(ui::Form& form) {
        form.activateWindow();
        QWidget* last = nullptr;
        for (QLineEdit* box : form.findChildren<QLineEdit*>())
            if (box->isVisible() && box->isEnabled()) {
                box->setFocus(Qt::MouseFocusReason);
                QApplication::processEvents();
                last = box;
            }
        if (last) last->clearFocus();
        QApplication::processEvents();
    }
    // Closes the window, through its drop control first where the clicks left work it holds.
    static bool close(ui::Form& form) {
        if (form.holdsUnfiledWork()) {
            std::set<ControlName> filers, droppers;
            testing::filersAndDroppers(form, filers, droppers);
            for (const ControlName& d : droppers)
                if (QWidget* w = form.control(d.first, d.second); w && w->isVisible() && w->isEnabled()) testing::click(w);
        }
        closeWindow(form);
        const bool closed = !form.isVisible();
        if (!closed) form.hide();
        return closed;
    }

    // QC, opened from the main window on its standard and dyed sample, with its own illuminant
    // A and the 10-degree observer chosen; the recipe sheet of the saved job, opened by "List".
    // Both stay open (hidden) for the whole sweep: each check recomputes their figures.
    void openTheOtherWindows() {
        qcWindow = dynamic_cast<qc::qc*>(clickOpens(captioned(main, "QC")));
        ASSERT_TRUE(qcWindow);
        testing::click(&qcWindow->Label4[colour::IlluminantA - 1]);
        testing::click(&qcWindow->Label5[28]);  // 10 degrees
        qcWindow->hide();
        // The saved job, first in the job list, bookmarked as its bookmark cell keeps it.
        const int32_t record = std::atoi(textOf(main->Label26[0]).c_str());
        ASSERT_GT(record, 0) << "the job list's first row";
        main->keepBookmark(0, {engine::archiveBook(), main->ArchiveMonthId, record, 0});
        sheet = dynamic_cast<library::LIST9*>(clickOpens(&main->Command1[29]));
        ASSERT_TRUE(sheet);
        ASSERT_EQ(textOf(sheet->Label1[22]), "BR-001") << "the recipe sheet of the saved job";
        sheet->hide();
        settleMain();
    }
    // The main window's recipe worked out again by VRL (each row under its own material), then
    // its evaluation and job list.
    Figures mainFiguresRecomputed() {
        testing::click(button(main, "VRL"));
        return mainFigures();
    }
    // QC's batch list worked out again, as its page handler does, and read.
    Figures qcListFigures() {
        qcWindow->saver(0);
        return figuresOf(*qcWindow, {"Label8", "Label9", "Label10"});
    }
    // The sheet drawn again by its LIST, as the colourist asks for it.
    Figures sheetFigures() {
        sheet->show();
        QApplication::processEvents();
        testing::click(&sheet->Command1[2]);
        QApplication::processEvents();
        Figures f = figuresOf(*sheet, {"Label7"});
        for (const auto& [key, value] : figuresOf(*sheet, {"Label1"})) {
            const int i = std::stoi(key.substr(key.find('(') + 1));
            if (i == 18 || i == 19 || i == 20 || (i >= 44 && i <= 51)) f[key] = value;
        }
        sheet->hide();
        return f;
    }
    // The curves a window's labels show (its inputs), "-" and empty as 0.
    static colour::Curve curveOf(ui::LabelArray& row, int first) {
        colour::Curve c;
        for (int i = 1; i <= 31; ++i) c[i] = static_cast<float>(std::atof(textOf(row[first + i - 1]).c_str()));
        return c;
    }
    // Each figure the CIE tables give, against what the window shows now.
    struct Expected {
        std::string window, key, under;
        double value, tolerance;
        bool magnitude = false;  // compared without its sign
        std::optional<std::string> text = std::nullopt;  // a text the label reads exactly (a grade, an empty row)
    };
    void computeReferences() {
        const auto& s = engine::shared();
        // The main window: its evaluation of its standard and dyed sample, and the job list's
        // saved job.
        const auto m = sweepCieEvaluation(s.StandardReflectance, s.BatchReflectance, colour::IlluminantD65, colour::Observer10);
        const auto j = sweepCieEvaluation(standard, dyed, colour::IlluminantD65, colour::Observer10);
        ASSERT_TRUE(m && j) << "the CIE tables";
        expected.push_back({"main", "Label7(0)", (*j)[0].under, sweepFigureOf(*j, "cmc"), 0.0051});
        expected.push_back({"main", "Label1(13)", (*m)[0].under, sweepFigureOf(*m, "cmc"), 0.0051});
        const char* lab[3] = {"L", "a", "b"};
        const char* dlab[3] = {"dL", "da", "db"};
        for (int k = 0; k < 3; ++k) {
            expected.push_back({"main", "Label1(" + std::to_string(83 + k) + ")", (*m)[0].under, sweepFigureOf(*m, lab[k]), 0.0051});
            expected.push_back({"main", "Label1(" + std::to_string(108 + k) + ")", (*m)[0].under, sweepFigureOf(*m, dlab[k]), 0.0051});
        }
        // QC's list: every row of the page, from the batch its slot holds in the scratch list,
        // against QC's standard under QC's own illuminant A and the 10-degree observer, in its
        // formula: the difference, the strength and the grey-scale grade; a row without a batch
        // empty.
        const std::string underA = "illuminant " + std::to_string(colour::IlluminantA) + ", 10 degrees";
        auto scratch = std::make_unique<engine::ScratchList>();
        ASSERT_TRUE(engine::readScratchList(*scratch));
        const auto qs = testing::cieReferenceColour(qcWindow->QcStandardCurve, colour::IlluminantA, colour::Observer10);
        ASSERT_TRUE(qs);
        int graded = 0;
        for (int r = 0; r <= 15; ++r) {
            const std::string row = "(" + std::to_string(r) + ")";
            const int32_t slot = std::atoi(textOf(qcWindow->Label2[r]).c_str());
            std::optional<testing::CieReferenceColour> qb;
            colour::Curve batch;
            if (slot >= 1 && slot <= engine::ScratchListSlots && (*scratch)[slot].holdsBatch()) {
                for (int k = 1; k <= 31; ++k) batch[k] = static_cast<float>((*scratch)[slot].Curve[k] / 100.0);
                qb = testing::cieReferenceColour(batch, colour::IlluminantA, colour::Observer10);
            }
            if (!qb) {
                for (const char* label : {"Label8", "Label9", "Label10"})
                    expected.push_back({"QC", label + row, underA, 0, 0, false, std::string()});
                continue;
            }
            ++graded;
            const double dE = qcWindow->QcFormula == qc::FormulaCmc ? testing::cmc21Difference(*qs, *qb) : testing::cie76Difference(*qs, *qb);
            expected.push_back({"QC", "Label8" + row, underA, dE, 0.0051});
            expected.push_back({"QC", "Label9" + row, underA, sweepStrength(qcWindow->QcStandardCurve, batch), 0.011});
            expected.push_back({"QC", "Label10" + row, underA, 0, 0, false, sweepGreyScaleGrade(std::round(dE * 100) / 100)});
        }
        ASSERT_GE(graded, 1) << "QC's list grades the main window's dyed sample";
        // The sheet: the curves it shows (the saved job's).
        const colour::Curve st = curveOf(sheet->Label9, 0), sa = curveOf(sheet->Label10, 0);
        const auto d = sweepCieEvaluation(st, sa, colour::IlluminantD65, colour::Observer10);
        ASSERT_TRUE(d);
        expected.push_back({"sheet", "Label1(18)", (*d)[0].under, sweepFigureOf(*d, "cmc"), 0.0051});
        const char* single[8] = {"L", "a", "b", "dL", "da", "db", "dC", "dE"};
        for (int k = 0; k < 7; ++k)
            expected.push_back({"sheet", "Label1(" + std::to_string(44 + k) + ")", (*d)[0].under, sweepFigureOf(*d, single[k]), 0.0051});
        // ΔH: its magnitude (the sign is a convention of the hue's direction).
        {
            const double dE = sweepFigureOf(*d, "dE"), dL = sweepFigureOf(*d, "dL"), dC = sweepFigureOf(*d, "dC");
            expected.push_back({"sheet", "Label1(51)", (*d)[0].under, std::sqrt(std::max(0.0, dE * dE - dL * dL - dC * dC)), 0.0051, true});
        }
        const int16_t listed[6] = {colour::IlluminantD65, colour::IlluminantA, colour::IlluminantTL84,
                                   colour::IlluminantCWF, colour::IlluminantU3000, colour::IlluminantC};
        for (int n = 0; n < 6; ++n) {
            const auto e = sweepCieEvaluation(st, sa, listed[n], colour::Observer10);
            ASSERT_TRUE(e) << "illuminant " << listed[n];
            expected.push_back({"sheet", "Label7(" + std::to_string(n) + ")", (*e)[0].under, sweepFigureOf(*e, "dE"), 0.0051});
        }
    }
    // The figures of `window` that differ from the CIE tables' ("" when all agree).
    std::vector<std::string> againstCie(const std::string& window, const Figures& f) {
        std::vector<std::string> out;
        for (const Expected& e : expected) {
            if (e.window != window) continue;
            const std::string shown = listed(f, e.key);
            if (e.text) {
                if (shown != *e.text) out.push_back(window + " " + e.key + " reads \"" + shown + "\" for \"" + *e.text + "\" (" + e.under + ")");
                continue;
            }
            const double value = shown.empty() ? NAN : std::atof(shown.c_str());
            const double got = e.magnitude ? std::fabs(value) : value;
            if (shown.empty() || !(std::fabs(got - e.value) <= e.tolerance))
                out.push_back(window + " " + e.key + " reads \"" + shown + "\" for " + std::to_string(e.value) + " (" + e.under + ")");
        }
        return out;
    }
    int cieCount(const std::string& window) const {
        int n = 0;
        for (const Expected& e : expected) n += e.window == window;
        return n;
    }

    qc::qc* qcWindow = nullptr;
    library::LIST9* sheet = nullptr;
    std::vector<Expected> expected;
};

// Figures of `before` that read otherwise in `after`; a refusal shown on a caption (the refusal
// colour, its text unchanged) is no figure.
std::vector<std::string> changedFigures(const std::string& window, const Figures& before, const Figures& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : before) {
        const auto now = after.find(key);
        if (now != after.end() && now->second == value) continue;
        const std::string is = now == after.end() ? "(gone)" : now->second;
        const std::string was = value.substr(0, value.find(" |")), isText = is.substr(0, is.find(" |"));
        const bool refusalShown = was == isText && is.find("#ff00ff") != std::string::npos;
        if (!refusalShown) out.push_back(window + " " + key + ": " + value + " -> " + is);
    }
    return out;
}

// The window alone (each of its setting controls on its own), then with each other setting
// window open over it (all their controls), closed in both orders: every figure of the main
// window, its job list recomputed, QC's list and the recipe sheet drawn again read as before,
// and those the CIE tables give equal them under each window's own settings.
TEST_P(SettingControlsSweep, EveryIndexClickedLeavesTheMainWindowsFiguresAsBefore) {
    if (IsSkipped()) return;
    const SettingControls& first = entry(GetParam());
    openTheOtherWindows();
    if (HasFatalFailure()) return;
    computeReferences();
    if (HasFatalFailure()) return;
    const Figures before = mainFiguresRecomputed(), qcBefore = qcListFigures(), sheetBefore = sheetFigures();
    ASSERT_EQ(listed(before, "Label6(0)"), "BR-001");
    for (const char* window : {"main", "QC", "sheet"}) {
        const Figures& f = std::string(window) == "main" ? before : std::string(window) == "QC" ? qcBefore : sheetBefore;
        const std::vector<std::string> off = againstCie(window, f);
        ASSERT_TRUE(off.empty()) << off.front();
    }
    std::vector<std::string> faults;
    const int16_t illuminant = colour::colorimetry().CurrentIlluminant, observer = colour::colorimetry().CurrentObserver;
    const int16_t chosenObserver = colour::colorimetry().ChosenObserver;
    const int16_t material = engine::shared().CurrentMaterial;
    // The job's rows of two materials, and the material lit under the grid.
    const auto rowMaterials = engine::shared().DyeMaterials;
    const int16_t lit = main->MaterialInForce;
    auto check = [&](const std::string& row) {
        std::vector<std::string> found;
        if (!(engine::shared().DyeMaterials == rowMaterials)) {
            std::string m;
            for (int r = 1; r <= 9; ++r) m += std::to_string(engine::shared().DyeMaterials[r]) + (r < 9 ? " " : "");
            found.push_back("the main window's rows' materials now read " + m);
        }
        // Each window computes from what the closed windows left in force (the main window's
        // and QC's computations leave their own settings in force for the next).
        const ui::ColourSettings left = ui::colourSettingsInForce();
        auto fromWhatWasLeft = [&] {
            colour::colorimetry().CurrentIlluminant = left.illuminant;
            colour::colorimetry().CurrentObserver = left.observer;
            colour::loadWeightingTables();
            engine::shared().CurrentMaterial = left.material;
        };
        const Figures after = mainFiguresRecomputed();
        fromWhatWasLeft();
        const Figures qcAfter = qcListFigures();
        fromWhatWasLeft();
        const Figures sheetAfter = sheetFigures();
        for (const std::string& f : changedFigures("main", before, after)) found.push_back(f);
        for (const std::string& f : changedFigures("QC", qcBefore, qcAfter)) found.push_back(f);
        for (const std::string& f : changedFigures("sheet", sheetBefore, sheetAfter)) found.push_back(f);
        for (const std::string& f : againstCie("main", after)) found.push_back(f);
        for (const std::string& f : againstCie("QC", qcAfter)) found.push_back(f);
        for (const std::string& f : againstCie("sheet", sheetAfter)) found.push_back(f);
        std::cout << "| " << row << " | main " << after.size() << " (" << cieCount("main") << " = CIE) | QC "
                  << qcAfter.size() << " (" << cieCount("QC") << " = CIE) | sheet " << sheetAfter.size() << " ("
                  << cieCount("sheet") << " = CIE) | " << (found.empty() ? "as before" : std::to_string(found.size()) + " differ")
                  << " |" << std::endl;
        for (const std::string& f : found) faults.push_back(row + ": " + f);
        // The next row starts from the settings of the start, whatever this one left.
        colour::colorimetry().CurrentIlluminant = illuminant;
        colour::colorimetry().CurrentObserver = observer;
        colour::colorimetry().ChosenObserver = chosenObserver;
        colour::loadWeightingTables();
        engine::shared().CurrentMaterial = material;
        engine::shared().DyeMaterials = rowMaterials;
        main->MaterialInForce = lit;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != main) top->hide();
    };
    // A window that left other settings in force: every figure as under each window's own.
    {
        SettingsLeftByAWindow leaver;
        leaver.show();
        leaver.Unload();
        check("a window that left illuminant A, the 2-degree observer and material 3 in force");
    }
    // Alone: each setting control on its own.
    for (const auto& control : first.controls) {
        const SettingControls one{first.window, first.mainButton, {control}};
        ui::Form* a = open(one);
        ASSERT_TRUE(a) << first.window << " opened";
        const int clicks = clickEvery(*a, one);
        const bool closed = close(*a);
        check(clickedControls(one) + " alone, " + std::to_string(clicks) + " clicks" + (closed ? "" : " (its close refused)"));
    }
    // With each other window, closed in both orders.
    for (const SettingControls& second : settingWindows()) {
        if (second.window == first.window) continue;
        for (bool firstClosesFirst : {true, false}) {
            ui::Form* a = open(first);
            if (!a) continue;
            clickEvery(*a, first);
            ui::Form* b = open(second);
            if (!b || b == a) {
                if (a) close(*a);
                continue;
            }
            clickEvery(*b, second);
            if (firstClosesFirst) {
                close(*a);
                close(*b);
            } else {
                close(*b);
                close(*a);
            }
            check(clickedControls(first) + " + " + clickedControls(second) + ", closed " +
                  (firstClosesFirst ? first.window + " first" : second.window + " first"));
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(EverySettingWindow, SettingControlsSweep,
                         ::testing::ValuesIn([] {
                             std::vector<std::string> names;
                             for (const SettingControls& s : settingWindows()) names.push_back(s.window);
                             return names;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tinctor::app::readme
