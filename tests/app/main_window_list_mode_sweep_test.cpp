// The real main window in the colour library's list mode (two saved jobs, today's standard
// searched in the library, the first hit loaded), a dyed sample then measured and not saved:
// every control of the main window is used from that state. The work is what SAVE would file of
// it (the standard's and the dyed sample's points, the dyes, the colour number); a use that
// changes it or the files without filing by its caption (SAVE) or dropping by its caption (Cls)
// loses it, a refused use that changed it included. The table is printed for the closing note.
#include <iostream>

#include "library/colour_library_window.h"
#include "library/registration.h"
#include "engine/jobs/job_archive.h"
#include "tests/support/sweep_program_fixture.h"
#include "ui/work_image.h"

namespace tinctor::app::readme {
namespace {

using testing::ControlName;

class ListModeSweep : public ProgramSweep {
protected:
    void SetUp() override {
        ReadmeWalk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        firstMatch();
        press(captioned(main, "SAVE", Where::Left));
        measureInMain("standard.txt", "Standard");
        const auto boxes = dyeBoxes();
        ASSERT_GE(boxes.size(), 3u);
        const char* codes[3] = {"Golden Yellow GR", "Red 3B", "Blue BR"};
        for (int r = 0; r < 3; ++r) type(boxes[size_t(r)], codes[r]);
        press(button(main, "VRL"));
        type(boxUnder("Colour no."), "BR-002");
        press(captioned(main, "SAVE", Where::Left));
    }
    // List mode on, the first hit loaded, a dyed sample measured over it.
    ui::Form* arrange() {
        if (main->isVisible() && main->LibraryListMode == 1 && screen() == arrangedScreen && !arrangedScreen.empty())
            return main;
        closeOthers(nullptr);
        if (!main->isVisible()) main->show();
        testing::click(&main->Command1[20]);  // Cls
        measureInMain("standard.txt", "Standard");
        QWidget* opened = clickOpens(captioned(main, "Library", Where::Left));
        if (!opened) return main;
        auto* library = library::libraryWindow();
        press(captioned(library, "Standard"));
        press(captioned(library, "Build library"));
        press(captioned(library, "Search", Where::Right));
        if (QWidget* hit = captioned(library, "BR-001")) testing::click(hit);
        press(captioned(library, "OK"));
        settleMain();
        measureInMain("trial_dyeing.txt", "Dyed");
        arrangedScreen = screen();
        month = main->ArchiveMonthId;
        return main;
    }
    std::string month;  // the month of the jobs, as arranged (a look at another month changes no file)
    std::vector<QString> screen() {
        std::vector<QString> shown;
        for (const auto& [name, array] : main->arrays())
            for (int index : array->indices()) shown.push_back(ui::caption(array->widget(index)));
        return shown;
    }
    ui::WorkImage work() {
        ui::WorkImage image;
        for (int p = 0; p <= 30; ++p) {
            image.add("standard point " + std::to_string(p), textOf(main->Label17[p]));
            image.add("dyed sample point " + std::to_string(p), textOf(main->Label20[p]));
        }
        for (int r = 1; r <= 9; ++r) image.add("dye " + std::to_string(r), textOf(main->Text1[6 + r]));
        image.add("colour number", textOf(main->Text1[0]));
        return image;
    }
    std::vector<QString> arrangedScreen;
};

TEST_F(ListModeSweep, AMeasuredDyedSampleOverALibraryHitSurvivesEveryControl) {
    testing::UnfiledWorkCase c;
    c.window = "main window in list mode";
    c.kind = "measured dyed sample over a hit";
    c.arrange = [this] { return arrange(); };
    c.work = [this] { return work(); };
    // The files the main window's SAVE writes: the month's job and round files.
    c.files = [this] {
        std::string bytes;
        for (const fs::path& f : {engine::jobFilePath(engine::archiveBook(), month),
                                  engine::roundFilePath(engine::archiveBook(), month)})
            if (fs::exists(f)) {
                const std::vector<uint8_t> b = testing::readBytes(f);
                bytes += f.string() + "=" + std::to_string(std::hash<std::string>{}(std::string(b.begin(), b.end()))) + "\n";
            }
        return bytes;
    };
    c.tidy = [this] {
        awaitMeasurements();
        closeOthers(nullptr);
    };
    arrange();
    ASSERT_EQ(main->LibraryListMode, 1) << "list mode on";
    ASSERT_FALSE(textOf(main->Label20[10]).empty()) << "the dyed sample measured";
    testing::filersAndDroppers(*main, c.filers, c.droppers);
    // The hit rows of the list only change what is shown: each is used before every other control.
    for (int r = 0; r < 2; ++r) c.views.push_back({"Label6", r});
    // The measure buttons wait for a measurement the sweep does not queue; the main END ends the program.
    c.leftOut[{"Command1", 5}] = "measures";
    c.leftOut[{"Command1", 7}] = "measures";
    const testing::SweepTable table = testing::sweepUnfiledWork(c);
    table.print();
    EXPECT_EQ(table.losses(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tinctor::app::readme
