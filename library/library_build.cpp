// The index build of the colour library window: the build button and its stop, the year and
// book pickers that the build drives, and the labels the walk updates while it runs.
#include <QColor>
#include <cmath>
#include <string>

#include "engine/library/colour_library.h"
#include "engine/jobs/job_archive.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "library/colour_library_window.h"
#include "library/library_reasons.h"
#include "library/library_text.h"
#include "platform/clock.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/refusal.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::library {

using engine::shared;

void CCSAAA::pumpEvents() { ui::doEvents(); }

void CCSAAA::Text1_GotFocus(int index) {
    if (index == 0) limitEntered_ = Text1[0].text();
}

// The entry limit takes a whole number of entries up to the most an index addresses, or
// nothing (the build's default); any other entry is refused and the box shows what it showed.
void CCSAAA::Text1_LostFocus(int index) {
    if (index != 0) return;
    ui::EntryBox& box = Text1[0];
    ui::clearRefusal(box);
    const std::string typed = box.text().trimmed().toStdString();
    double n = 0;
    if (typed.empty() || box.text() == limitEntered_ ||
        (platform::wholeNumber(typed, n) && n >= 1 && n <= engine::LibraryMostEntries && n == std::floor(n)))
        return;
    box.setText(limitEntered_);
    ui::refuseWhile(box, {LibraryLimitText, {}}, [b = &box, before = limitEntered_] { return b->isVisible() && b->text() == before; });
}

void CCSAAA::Label2_Click(int index) {
    for (const auto& [k, label] : Label2) paint(*label, 0);
    paint(Label2[index], 9);
    const int32_t year = wholeNumberOf(Label2[index]);
    const std::string y = format(year, "0000");
    for (int m = 1; m <= 12; ++m) {
        int32_t count = 0;
        engine::JobArchiveFile(engine::CountRecords, count, y.substr(y.size() - 2) + format(m, "00"));
        display(Label5[m - 1], format(count, "###"));
    }
    Label3_Click(0);
}

void CCSAAA::Label3_Click(int index) {
    for (const auto& [k, label] : Label3) paint(*label, 0);
    paint(Label3[index], 9);
    shared().ArchiveBook.setText(textOf(Label3[index]));
}

void CCSAAA::runBuild() {
    // Only the stop button passes while the build runs; END and confirm wait for its end.
    ui::BusyScope busy(busyState());
    busyState().setStopControl("Command1", 2);
    busyState().requestStop = [this] { Command1_Click(2); };
    LibraryBuildStop = 0;
    // The build deletes the index and empties its result list: the page's rows and the last
    // search's hits of this library name other jobs from now on.
    const auto library = static_cast<std::size_t>(engine::libraryNumber(LibraryChoice));
    RebuiltSinceSearch[library] = true;
    if (SearchedLibrary == static_cast<int16_t>(library)) SearchedLibrary = 0;
    if (engine::shared().LibraryPickList == static_cast<int16_t>(library)) engine::shared().LibraryPickEntry = 0;
    clscls();
    Command1[1].setEnabled(false);
    Command1[2].setEnabled(true);
    paint(Command1[2], 11);
    setBackColour(QColor(0, 0, 255));
    pumpEvents();
    Label2_Click(3);
    CCSPUTA();
    Command1[1].setEnabled(true);
    Command1[2].setEnabled(false);
    paint(Command1[2], 7);
    setBackColour(QColor(60, 60, 60));
    pumpEvents();
}

void CCSAAA::CCSPUTA() {
    display(Label1[1], "0");
    const int16_t library = engine::libraryNumber(LibraryChoice);
    QWidget& countLabel = Label1[library == 1 ? 10 : 11];
    const int32_t limit = engine::libraryEntryLimit(numberOf(Text1[0]));
    display(Text1[0], format(limit, "0"));

    const int currentYear = wholeNumberOf(Label2[3]);
    auto progress = [&](const engine::LibraryBuildProgress& p) {
        using Step = engine::LibraryBuildProgress::Step;
        switch (p.step) {
            case Step::Year: Label2_Click(p.yearIndex); return;
            case Step::Month:
                for (const auto& [k, label] : Label4) paint(*label, 7);
                paint(Label4[p.month - 1], 11);
                return;
            case Step::MonthEmpty: display(Label5[p.month - 1], "------"); return;
            case Step::Book:
                for (const auto& [k, label] : Label3) paint(*label, 0);
                paint(Label3[p.book - 1], 9);
                return;
            case Step::Walking:
            case Step::MonthFileDone:
                display(Label5[p.month - 1], p.step == Step::Walking ? format(p.record, "#####") : "E");
                display(Label1[1], format(p.entries, "#####0"));
                display(countLabel, format(p.entries, "#####0"));
                pumpEvents();
                return;
        }
    };
    const engine::LibraryBuildResult result =
        engine::buildColourLibrary(library, limit, currentYear, progress, LibraryBuildStop);
    display(Label1[1], format(result.entries, "#####0"));
    display(countLabel, format(result.entries, "#####0"));
    if (!result.ok) ui::refuse(Command1[1], {LibraryIndexNotWrittenText, {}});
    Command1[1].setEnabled(true);
}

}  // namespace tinctor::library
