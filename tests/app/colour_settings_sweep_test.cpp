// The program-wide colour settings survive every window: with a saved job in the job list, the
// job loaded in the main window and the quality-control window on the same standard and dyed
// sample, each window the program opens (by the name it is registered under, through the
// control that opens it where that control hands it something) is opened, used where its use
// changes a setting for its own figures, and closed. The illuminant, observer, weighting
// tables, material and language read before the opening equal those after the close, and the
// figures the main window's evaluation, the job list and QC compute afterwards equal those
// before the opening. Printed: one line per window.
#include <QThread>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "conversion/recipe_workbench.h"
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
        const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
        for (int r = 0; r < 3; ++r) type(boxes[static_cast<std::size_t>(r)], codes[r]);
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
        // The last look: back at the first index of each, as a colourist leaves it at times.
        return clicks;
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
    // The job list's difference of the saved job against the CMC(2:1) under D65 and the 10-degree
    // observer, computed here from the CIE tables.
    std::string jobListAgainstCie(const Figures& f) {
        const auto st = testing::cieReferenceColour(standard, colour::IlluminantD65, colour::Observer10);
        const auto b = testing::cieReferenceColour(dyed, colour::IlluminantD65, colour::Observer10);
        if (!st || !b) return "no CIE reference";
        const std::string shown = listed(f, "Label7(0)");
        const double expected = testing::cmc21Difference(*st, *b);
        if (shown.empty() || std::abs(std::stod(shown) - expected) > 0.0051)
            return "job list BR-001 reads " + shown + " for " + std::to_string(expected) + " (D65, 10 degrees)";
        return {};
    }
};


// The window alone, then with each other setting window open over it, closed in both orders:
// the main window's figures, its job list recomputed, read as before, and the job list's
// difference equals the CIE figure.
TEST_P(SettingControlsSweep, EveryIndexClickedLeavesTheMainWindowsFiguresAsBefore) {
    if (IsSkipped()) return;
    const SettingControls& first = entry(GetParam());
    const Figures before = mainFigures();
    ASSERT_EQ(listed(before, "Label6(0)"), "BR-001");
    ASSERT_EQ(jobListAgainstCie(before), "");
    std::vector<std::string> faults;
    const int16_t illuminant = colour::colorimetry().CurrentIlluminant, observer = colour::colorimetry().CurrentObserver;
    const int16_t material = engine::shared().CurrentMaterial;
    auto check = [&](const std::string& row) {
        const Figures after = mainFigures();
        std::vector<std::string> figures;
        // A refusal shown on a caption (the refusal colour, its text unchanged) is no figure.
        for (const auto& [key, value] : before) {
            const auto now = after.find(key);
            if (now == after.end() || now->second == value) continue;
            const std::string was = value.substr(0, value.find(" |")), is = now->second.substr(0, now->second.find(" |"));
            const bool refusalShown = was == is && now->second.find("#ff00ff") != std::string::npos;
            if (!refusalShown) figures.push_back(key + ": " + value + " -> " + now->second);
        }
        const std::string cie = jobListAgainstCie(after);
        std::cout << "| " << row << " | " << after.size() << " figures checked | "
                  << (figures.empty() ? "none changed" : std::to_string(figures.size()) + " changed") << " | "
                  << (cie.empty() ? "job list = CIE" : cie) << std::endl;
        for (const std::string& f : figures) faults.push_back(row + ": " + f);
        if (!cie.empty()) faults.push_back(row + ": " + cie);
        // The next row starts from the settings of the start, whatever this one left.
        colour::colorimetry().CurrentIlluminant = illuminant;
        colour::colorimetry().CurrentObserver = observer;
        colour::loadWeightingTables();
        engine::shared().CurrentMaterial = material;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != main) top->hide();
    };
    // Alone.
    {
        ui::Form* a = open(first);
        ASSERT_TRUE(a) << first.window << " opened";
        const int clicks = clickEvery(*a, first);
        const bool closed = close(*a);
        check(first.window + " alone, " + std::to_string(clicks) + " clicks" + (closed ? "" : " (its close refused)"));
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
            check(first.window + " + " + second.window + ", closed " +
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
