// The 24-row job list of the month (PRINT333) and the search of the month by colour number
// (PINTTOO). Each row's colours come from that job's own stored curves; the standard and dyed
// sample of the job on the screen are never touched by the list.
#include <vector>

#include "engine/jobs/job_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/navigation.h"
#include "mainwindow/recipe_cells.h"
#include "platform/rounding.h"
#include "ui/colour_settings.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

namespace {

const QColor EmptyRow(50, 50, 50);

}  // namespace

void MPPPM::PRINT333(int32_t start) {
    for (int r = 0; r < engine::JobListRows; ++r) {
        for (ui::LabelArray* column : {&Label6, &Label7, &Label12, &Label21, &Label22, &Label26, &Label28})
            clearCell((*column)[r]);
        Label6[r].setBackColour(EmptyRow);
        Label7[r].setBackColour(EmptyRow);
    }
    const int32_t page = platform::toInt32(numberIn(Label1[120]));
    std::vector<engine::JobListEntry> rows;
    // Each row is graded under the main window's own settings, whatever another window left.
    ui::applyColourSettings(ownColourSettings());
    const int32_t count = engine::readJobListPage(ArchiveMonthId, start, page, rows);
    if (count <= 0) return;
    showValue(Label1[0], count, "###0");
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const engine::JobListEntry& e = rows[static_cast<std::size_t>(r)];
        showValue(Label26[r], e.record, "###0");
        showText(Label12[r], e.jobState);
        showText(Label21[r], e.hour);
        showText(Label22[r], e.minute);
        showText(Label28[r], e.day);
        setBack(Label28[r], e.marked ? 14 : 7);
        showText(Label6[r], e.colourNumber);
        if (e.hasStandard) {
            Label6[r].setBackColour(QColor(e.red, e.green, e.blue));
            setFore(Label6[r], engine::colourNumberTextColour(e.red, e.green, e.blue));
        }
        if (e.hasDifference) {
            showValue(Label7[r], e.total, "#0.00");
            setFore(Label7[r], engine::differenceTextColour(e.total, e.chromaHue, e.lightness));
        }
    }
}

void MPPPM::PINTTOO() {
    // The job found is loaded over the job on the screen: not over unfiled work, apart from the
    // colour number typed to search for.
    if (refusedOverUnfiledWorkBeyond(Label1[24], CarriesColourNumber)) return;
    // The selection below clears the colour-number box: the number is taken first.
    const std::string wanted = trimmedText(Text1[0]);
    setBack(Label1[24], 11);
    int32_t examined = 0;
    const int32_t found = engine::findJobByColourNumber(ArchiveMonthId, wanted, examined);
    if (examined > 0) showValue(Label8[95], examined, "###0");
    if (found > 0) {
        PRINT333(found);
        for (int r = 0; r < engine::JobListRows; ++r) {
            if (trimmedText(Label6[r]) == wanted) {
                chooseJobRow(r, Label6[r], CarriesColourNumber);
                break;
            }
        }
    }
    setBack(Label1[24], 7);
}

}  // namespace tinctor::mainwindow
