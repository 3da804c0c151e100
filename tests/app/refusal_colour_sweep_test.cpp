// Every control of every window of the program: a refusal painted on it as the windows' handlers
// paint one (the refusal colour as its back colour, no cause given) goes at the next click that
// passes in its window, and the control shows its own colour again; a refusal shown with a
// cause stays through such clicks while the cause holds and goes with it, and so does its reason
// on the window's title bar. A table row a window
// is printed with the test's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/program.h"
#include "colour/caption_table.h"
#include "tests/app/registered_windows_fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "tests/support/window_modules.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/refusal_reason.h"
#include "ui/windows.h"

namespace tinctor::app {
namespace {

class RefusalColourSweep : public RegisteredWindowsTest {};

// A click in `form` that passes and does nothing else: the next action of its window.
void passingClick(ui::Form& form) {
    form.click(nullptr, "", -1, [] {});
}

TEST_F(RefusalColourSweep, EveryControlOfEveryWindowLosesItsRefusalWithItsCause) {
    Program program;
    ASSERT_TRUE(startProgram(program));
    std::vector<std::string> names;
    for (const auto& [name, make] : ui::windows().registry) names.push_back(name);
    ASSERT_GT(names.size(), 20u);
    const QColor refusal = ui::qb(ui::RefusalColour);
    int windows = 0, controls = 0;
    for (const std::string& name : names) {
        ui::Form* form = ui::windows().registry.at(name)();
        ASSERT_NE(form, nullptr) << name;
        struct Painted {
            QWidget* control;
            QColor own;
            std::string where;
        };
        std::vector<Painted> painted;
        int designed = 0;
        for (const auto& [arrayName, array] : form->arrays())
            for (int i : array->indices()) {
                QWidget* c = array->widget(i);
                const QColor own = ui::backColour(c);
                if (own == refusal) {
                    ++designed;  // its design colour (an END in magenta): no refusal to take off
                    continue;
                }
                ui::refuse(*c, {ui::BusyText, {}});  // painted as a handler paints it, with its reason
                painted.push_back({c, own, name + "." + arrayName + "(" + std::to_string(i) + ")"});
            }
        passingClick(*form);
        std::vector<std::string> lingering;
        for (const Painted& p : painted)
            if (ui::backColour(p.control) != p.own) lingering.push_back(p.where);
        for (const std::string& where : lingering) ADD_FAILURE() << where << " keeps its refusal after the next click";
        if (!painted.empty() && ui::refusalReasonOnTitle(*form) != "")
            ADD_FAILURE() << name << ": a reason stays on the title after its refusals went: " << form->windowTitle().toStdString();
        // A refusal with a cause: kept through clicks while it holds, gone when it does not.
        std::string caused = "-";
        if (!painted.empty()) {
            const Painted& p = painted.front();
            bool holds = true;
            ui::refuseWhile(*p.control, {ui::BusyText, {}}, [&holds] { return holds; });
            passingClick(*form);
            passingClick(*form);
            EXPECT_EQ(ui::backColour(p.control), refusal) << p.where << ": the cause holds";
            // Its reason on the title bar, in the language in use, as long as the refusal shows.
            const std::string why = colour::captionText(ui::BusyText);
            EXPECT_EQ(ui::refusalReasonOnTitle(*form).toStdString(), why) << p.where << ": the title \""
                                                                          << form->windowTitle().toStdString() << "\"";
            holds = false;
            passingClick(*form);
            EXPECT_EQ(ui::backColour(p.control), p.own) << p.where << ": the cause has gone";
            EXPECT_EQ(ui::refusalReasonOnTitle(*form), "") << p.where << ": the reason goes with it";
            caused = ui::backColour(p.control) == p.own ? "kept, then gone" : "lingers";
        }
        std::printf("REFUSAL | %s | %zu controls | %zu gone, %zu lingering | %d designed in the colour | with a cause: %s\n",
                    name.c_str(), painted.size(), painted.size() - lingering.size(), lingering.size(), designed,
                    caused.c_str());
        ++windows;
        controls += static_cast<int>(painted.size());
    }
    EXPECT_EQ(ui::refusalsWithoutCause(), 0);
    std::printf("REFUSAL | %d windows | %d controls\n", windows, controls);
}

}  // namespace
}  // namespace tinctor::app
