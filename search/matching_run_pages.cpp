// VRL333's search and result pages: the run with the window's labels (VRLPRINT), a page of
// 49 results (VRLPRINT2) and the window's curve plot (ZQ03C). Both hold the window's busy
// state while they let events through: END passes, every other click is refused.
#include <QString>
#include <cmath>

#include "engine/dyes/dye_database.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "search/matching_run.h"
#include "ui/busy_state.h"
#include "ui/colour_settings.h"
#include "ui/curve_plot.h"
#include "ui/palette.h"

namespace tinctor::search {

using engine::shared;

namespace {

QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }

// The matching run's plot: one dashed pixel, no ground, frame or grid.
constexpr ui::CurvePlotVariant MatchRunCurvePlot{false, false, false, 1, 1, 1};

// The text layout inside a result picture (twips from its top left, font size 12).
constexpr double NumberX = 1100, PeakX = 2100, ScoreX = 50, TopY = 20;
constexpr double NameX = 30, AmountX = 1900;
constexpr double RowY[3] = {400, 800, 1200};

// Room kept free between a dye name and its amount (twips).
constexpr double NameToAmountGap = 100;

}  // namespace

void VRL333::ZQ03C(int picture, int mode, const colour::Curve& curve, int colour) {
    if (mode != 2 && mode != 3) return;
    if (curve[3] == 0) return;
    ui::ZQ03C(*Picture1[static_cast<std::size_t>(picture)], ui::PlotCurve, curve, colour, ui::DrawDash,
              MatchRunCurvePlot);
}

void VRL333::VRLPRINT() {
    auto& run = engine::matchRunWindow();
    run.ReferenceDepth = static_cast<float>(platform::numericValue(ui::caption(&Label5[0]).toStdString()));
    engine::MatchRunHooks hooks;
    hooks.status = [this](int index, const std::string& text) {
        Label5[index].setCaption(QString::fromStdString(text));
    };
    hooks.resultButtons = [this](bool enabled) {
        for (int k : {2, 3, 4}) Command1[k].setEnabled(enabled);
    };
    {
        ui::BusyScope busy(busyState());
        // The run goes over the material shown here, under this window's own settings; the
        // program's, and the materials of the main window's recipe rows (which the run writes
        // for its own solves), are as they were once it has ended.
        const auto rowMaterials = shared().DyeMaterials;
        ui::computeUnder(Own, [&] { engine::VRLPRINT(hooks); });
        shared().DyeMaterials = rowMaterials;
    }
    // With no result to pick, END is the only way out: a run that ended, stopped or not,
    // gives it back.
    Command1[0].setEnabled(true);
}

void VRL333::VRLPRINT2(int16_t page) {
    auto& s = shared();
    if (!(s.StandardReflectance[3] > 0)) return;
    Label5[7].setCaption(shown(s.PeakMatchedList[0], "##0"));
    for (int k = 0; k <= 23; ++k) s.SearchDyeNames[k].clear();
    clearPictures();
    {
        ui::BusyScope busy(busyState());
        drawingPage_ = true;
        stopPage_ = false;
        const engine::MatchRunResults results = engine::readMatchRunResults();
        if (results.count >= 1) {
            // The results name dyes of the material they were run over: the window shows it.
            if (results.material >= 1 && results.material <= MatchMaterials) {
                for (int m = 0; m < MatchMaterials; ++m) ui::setBackColour(&Label1[m], ui::qb(m == results.material - 1 ? 11 : 7));
                Own.material = results.material;
            }
            if (Own.material < 1) Own.material = 1;
            const int16_t material = Own.material;
            const auto headers = engine::dyeHeaderPath(material);
            const int16_t standardPeak = engine::matchStandardPeak(s.StandardReflectance);
            s.SearchDyeRequest[0] = material;  // the names' material, for the automatic search
            const auto entries = engine::matchRunPageEntries(
                results, page, PeakFilter == 1,
                std::span<const int16_t>(s.PeakMatchedList.data(), s.PeakMatchedList.size));
            for (const engine::MatchRunPageEntry& entry : entries) {
                if (stopPage_) break;
                const auto names = engine::matchRunDyeNames(headers, entry.result);
                engine::MatchRunShown result;
                const bool solved = ui::computeUnder(Own, [&] {
                    return engine::solveMatchRunResult(names, material, engine::matchRunWindow().ScoreMode, standardPeak,
                                                       result);
                });
                if (!solved) continue;  // another search holds the engine
                if (stopPage_) break;
                const int i = entry.picture - 1;
                ZQ03C(i, 2, result.mixture, 15);
                ZQ03C(i, 2, result.standard, 12);
                ui::PictureBox& p = *Picture1[static_cast<std::size_t>(i)];
                p.FontSize = 12;
                auto place = [&p](double x, double y, int colour) {
                    p.CurrentX = x;
                    p.CurrentY = y;
                    p.ForeColor = ui::qb(colour);
                };
                auto print = [&](double x, double y, int colour, const QString& text) {
                    place(x, y, colour);
                    p.Print(text);
                };
                print(NumberX, TopY, 7, shown(entry.position, "0000"));
                print(PeakX, TopY, 15, QStringLiteral("< ") + shown(result.peakDifference, "#0") + QStringLiteral(" >"));
                print(ScoreX, TopY, 14, shown(result.score, "#0.0000"));
                for (int k = 0; k < 3; ++k) {
                    const QString name = QString::fromStdString(result.names[static_cast<std::size_t>(k)]);
                    // A long name is shown smaller rather than cut, so that it stays clear of the
                    // amount and is not taken for another dye.
                    place(NameX, RowY[k], 11);
                    p.PrintWithin(name, AmountX - NameToAmountGap - NameX);
                    print(AmountX, RowY[k], 11, shown(result.amounts[static_cast<std::size_t>(k)], "#0.00000"));
                }
                if (page == 1) engine::collectMatchRunNames(s.SearchDyeNames, result.names);
            }
        }
        drawingPage_ = false;
    }
    // The hand-back to the automatic search, only when it opened this window: a search run
    // here ends its asking, and the window closes at the timer's next second.
    if (s.MatchRunFromSearch == 1) {
        if (s.SearchDyeRequest[1] > 0 && RunStarted == 1) {
            engine::matchRunWindow().StopRequest = 1;
            engine::matchRunWindow().SearchRunning = 0;
            LastTick = static_cast<float>(platform::clock().secondsSinceMidnight());
            Timer1.setInterval(10);
            Command1[0].setEnabled(false);
        }
        CloseWhenIdle = 1;
    }
    if (endAfterPage_) {
        endAfterPage_ = false;
        Command1_Click(0);
    }
}

}  // namespace tinctor::search
