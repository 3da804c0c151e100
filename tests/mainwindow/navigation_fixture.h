#pragma once
// The main window loaded on a fresh data root, as the user meets it, for the tests of its
// buttons, labels, activation pick-up and guidance prompts; tool windows are stand-ins
// registered by name, and the program's clock is a fixed time the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/jobs/job_archive.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"
#include "platform/clock.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/palette.h"
#include "ui/windows.h"

namespace tinctor::mainwindow::navtest {

inline int rgbOf(const QColor& c) { return int(c.rgb() & 0xffffff); }
inline int qbOf(int n) { return rgbOf(ui::qb(n)); }
inline int backOf(const QWidget& w) { return rgbOf(ui::backColour(&w)); }
inline std::string textOf(const QWidget& w) { return ui::caption(&w).toStdString(); }

// A clock stopped at a time of day that the test sets.
class FixedClock : public platform::Clock {
public:
    double seconds = 36000;
    platform::DateTime date{2025, 3, 14, 10, 0, 0};
    double secondsSinceMidnight() const override { return seconds; }
    platform::DateTime now() const override { return date; }
};

// A tool window stand-in: counts how often it was shown.
class ToolStandIn : public ui::Form {
public:
    explicit ToolStandIn(const std::string& name) : ui::Form(name, ui::FormLook{}) {}
    int shown = 0;

protected:
    void Form_Activate() override { ++shown; }
};

class NavigationTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        engine::shared().reset();
        engine::jobArchive().reset();
        colour::captions().reset();
        colour::colorimetry().reset();
        ui::windows().reset();
        ui::windows().EndProgram = [this] { ++ended; };
        platform::setClock(&clock);
        engine::shared().DataRoot = DefaultDataRoot;
        w = std::make_unique<MPPPM>();
        w->Show();  // load and the first activation
    }
    void TearDown() override {
        w.reset();
        tools.clear();
        ui::windows().reset();
        platform::setClock(nullptr);
    }

    // Registers a stand-in under `name` and returns it.
    ToolStandIn& tool(const std::string& name) {
        tools.push_back(std::make_unique<ToolStandIn>(name));
        ToolStandIn* t = tools.back().get();
        ui::registerForm(name, [t] { return t; });
        return *t;
    }

    // The main window activated again, as when a tool window closes.
    void activate() {
        ui::windows().lastActive = nullptr;
        w->noteActivated();
    }

    FixedClock clock;
    int ended = 0;
    std::unique_ptr<MPPPM> w;
    std::vector<std::unique_ptr<ToolStandIn>> tools;
};

}  // namespace tinctor::mainwindow::navtest
