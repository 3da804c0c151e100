// VRL333 as a window: load, activation, the material and option labels, the buttons, the
// picks, the timer and closing.
#include "search/matching_run.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/dyes/dye_database.h"
#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/search/matching_dye_list.h"
#include "engine/search/matching_run.h"
#include "engine/search/matching_run_pages.h"
#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/format_pattern.h"
#include "platform/le_codec.h"
#include "platform/numeric_text.h"
#include "platform/record_file.h"
#include "platform/rounding.h"
#include "ui/palette.h"
#include "ui/picture_array.h"
#include "ui/position_memory.h"
#include "ui/recipe_grid_writer.h"
#include "ui/refusal.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"
#include "ui/work_image.h"

namespace tinctor::search {

using engine::shared;

namespace {

ui::FormLook matchLook() {
    ui::FormLook look;
    look.back = ui::qbColour(8);
    return look;
}

void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }
void fore(QWidget& control, int colour) { ui::setForeColour(&control, ui::qb(colour)); }
QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }
float now() { return static_cast<float>(platform::clock().secondsSinceMidnight()); }

// The material whose dyes the result file's records name: its summary's, when that is one of
// the materials; otherwise the one the window shows.
int16_t resultMaterial(const engine::MatchRunResults& results, int16_t shownMaterial) {
    if (results.material >= 1 && results.material <= MatchMaterials) return results.material;
    return shownMaterial;
}

// A log cut off in its change is completed or discarded before it is compared with.
void recoverTargetLog() { engine::recoverRecordChanges(engine::targetLogPath().parent_path()); }

// Puts into `batch` the note of the standard matched in the log of matched standards, as
// SameTargetLog's write does (a standard equal to the last logged one is not noted again; a log
// past its limit is started afresh); false when the log could not be read.
bool putMatchedStandard(engine::RecordBatch& batch, const colour::Curve& curve) {
    if (!(curve[3] > 0)) return true;
    recoverTargetLog();
    constexpr std::size_t Size = 66;  // 31 points in hundredths, then a single left 0
    const auto path = engine::targetLogPath();
    std::error_code error;
    const auto length = std::filesystem::file_size(path, error);
    const int32_t n = error ? 0 : platform::recordCountOf(static_cast<int64_t>(length), Size);
    if (n > engine::TargetLogLimit) {  // written, then the log deleted
        batch.removeFile(path);
        return true;
    }
    float same = 9;
    if (!engine::SameTargetLog(engine::CountRecords, curve, same)) return false;
    if (same == 0 && n > 0) return true;
    std::vector<uint8_t> image(Size, 0);
    for (int i = 1; i <= 31; ++i)
        platform::putI16(image, 2 * static_cast<std::size_t>(i - 1), platform::percentToHundredths(curve[i]));
    batch.put(path, n + 1, image, std::vector<uint8_t>(Size, 0));
    return true;
}

// The standard matched noted through the folder's change.
bool logMatchedStandard(const colour::Curve& curve) {
    engine::RecordBatch batch;
    return putMatchedStandard(batch, curve) && batch.commit();
}

}  // namespace

VRL333::VRL333() : ui::Form("VRL333", matchLook()) {
    setClientSize(matchingRunWidth(), matchingRunHeight());
    removeCloseButton();  // it closes through END, "ok 1" and "ok 8" only
    worksOnTheJob();      // its picks are candidates for the job on display
    build(matchingRunLayout());
    ui::buildPictureArray(this, Picture1, matchPicturePlace, this);
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label5.Click = [this](int i) { Label5_Click(i); };
    Label8.Click = [this](int i) { Label8_Click(i); };
    Label9.Click = [this](int i) { Label9_Click(i); };
    Timer1.Tick = [this] { Timer1_Timer(); };
    // While a search or a page runs, END passes (it stops the search, or ends the page and then
    // acts), "ok 8" and "ok 1" stop it and confirm after it, and every other click is refused.
    ui::BusyState& busy = busyState();
    busy.setStopControl("Command1", 0);
    busy.addClosingControl("Command1", 2);
    busy.addClosingControl("Command1", 3);
    busy.requestStop = [this] {
        engine::matchRunWindow().StopRequest = 1;
        stopPage_ = true;
    };
}

bool VRL333::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < MatchPictures; ++i)
            if (watched == Picture1[static_cast<std::size_t>(i)]) {
                click(Picture1[static_cast<std::size_t>(i)], "Picture1", i, [this, i] { Picture1_Click(i); });
                return true;
            }
    }
    return ui::Form::eventFilter(watched, event);
}

void VRL333::pvbvb() { ui::loadCaptions(*this, matchingRunCaptions()); }

void VRL333::Form_Load() {
    auto& s = shared();
    auto& run = engine::matchRunWindow();
    closingByHandler_ = false;
    run.SearchRunning = run.StopRequest = 0;
    FirstActivationDone = RunStarted = 0;
    ui::kk28ss(*this, 0, Position);
    for (int k = 0; k < MatchPages; ++k) Label8[k].setCaption(shown(k + 1, "##0"));
    pvbvb();
    CloseWhenIdle = ResultsShown = 0;
    s.CurveShape[0] = 0;
    PeakFilter = 0;
    back(Label5[7], 0);
    SelectedResult = 0;
    s.CandidateDyeHues[0] = 0;
    PickCount = 0;
    // An opening starts on the program's material; a click here chooses another for the run.
    Own.material = s.CurrentMaterial >= 1 && s.CurrentMaterial <= MatchMaterials ? s.CurrentMaterial : int16_t{1};
    s.UsedDyeIndex[0] = 0;
    Command1[0].setEnabled(true);
    showPickButtons();  // at once, not at the first tick with the state of the last opening
    // The timer of 1 ms ticks every 10 ms; it acts once a second.
    Timer1.setInterval(10);
}

ui::WorkImage VRL333::workToFile() const {
    ui::WorkImage image;
    if (!isLoaded() || PickCount < 1) return image;
    image.add(ui::itemName(word::Picks), static_cast<int>(PickCount));
    image.add(ui::itemName(word::ResultPicked), static_cast<long long>(SelectedResult));
    return image;
}

void VRL333::Form_Activate() {
    auto& s = shared();
    if (Own.material < 1 || Own.material > MatchMaterials) Own.material = 1;
    for (int m = 0; m < MatchMaterials; ++m) back(Label1[m], m == Own.material - 1 ? 11 : 7);

    if (s.UsedDyeIndex[0] < 1 && s.CandidateDyeHues[0] != 2 && FirstActivationDone == 0) {
        Label5_Click(9);
        back(Command1[1], 7);
        PRINT1();
        Label5[4].setCaption(QString::number(engine::readMatchRunResults().count));
        Label9_Click(0);
        if (s.StandardReflectance[3] > 0) {
            float same = 9;
            recoverTargetLog();
            engine::SameTargetLog(engine::CountRecords, s.StandardReflectance, same);
            if (same == 0) Label8_Click(0);
        } else {
            Label1_Click(0);
        }
        FirstActivationDone = 1;
    } else if (s.UsedDyeIndex[0] == 1 && s.UsedDyeIndex[421] >= 3) {
        // The dye table returned a hand-picked set: the run goes over it at once.
        clearPictures();
        int32_t record = 0;
        int16_t material = Own.material;
        engine::DyeHeaderFile(engine::BuildCandidates, record, "", material);
        s.CandidateDyeHues[0] = 0;  // the table's answer is taken
        Label5[3].setCaption(QStringLiteral("-"));
        VRLPRINT();
        if (platform::numericValue(ui::caption(&Label5[3]).toStdString()) != 0) {
            fore(Label5[3], 11);
            back(Label5[3], 0);
        } else {
            Label5[3].setCaption(QStringLiteral("0"));
            fore(Label5[3], 0);
            back(Label5[3], 14);
        }
        Label8_Click(0);
    }
    if (s.UsedDyeIndex[0] >= 1) s.UsedDyeIndex[0] = 0;
    if (s.CandidateDyeHues[0] == 2) s.CandidateDyeHues[0] = 0;
}

void VRL333::PRINT1() {
    auto& s = shared();
    for (int m = 1; m <= MatchMaterials; ++m) {
        int16_t count = 0;
        engine::GET111(static_cast<int16_t>(m), count);
        Label1[m - 1].setCaption(shown(m, "#0"));
        Label2[m - 1].setCaption(shown(count, "##"));
    }
    int lowest = 0;
    for (int p = 1; p <= 31; ++p) {
        back(Label3[p - 1], 7);
        Label3[p - 1].setCaption(shown(400 + 10 * (p - 1), "###"));
        Label4[p - 1].setCaption(shown(s.StandardReflectance[p], "##0.00"));
        if (lowest == 0 || s.StandardReflectance[p] < s.StandardReflectance[lowest]) lowest = p;
    }
    back(Label3[lowest - 1], 11);
    Label5[0].setCaption(shown(s.StandardReflectance[lowest], "##0.00"));
}

void VRL333::Label1_Click(int index) {
    auto& s = shared();
    for (int m = 0; m < MatchMaterials; ++m) back(Label1[m], m == index ? 11 : 7);
    for (int k = 0; k <= 150; ++k) {
        s.CandidateDyeList[k] = 0;
        s.CandidateDyeHues[k] = 0;
    }
    const auto material = static_cast<int16_t>(index + 1);
    int16_t count = -1;
    engine::GET111(material, count);
    s.CandidateDyeList[0] = std::min<int16_t>(count, engine::MatchRunMaxCandidates);
    Own.material = material;  // the run goes over it; the program's material stays
    // The marks of the material's used dyes; a material without a header file has none (the
    // index is not made for it, which would create the file).
    if (std::filesystem::exists(engine::dyeHeaderPath(material))) {
        int32_t record = 0;
        int16_t m = material;
        engine::DyeHeaderFile(engine::BuildUsedIndex, record, "", m);
    } else {
        for (int i = 1; i <= 421; ++i) s.UsedDyeIndex[i] = 0;
    }
    if (count > 0) Command1[1].setEnabled(true);
}

void VRL333::Label5_Click(int index) {
    auto& run = engine::matchRunWindow();
    switch (index) {
        case 7:
            PeakFilter = static_cast<int16_t>(PeakFilter + 1);
            back(Label5[7], 9);
            if (PeakFilter > 1) {
                PeakFilter = 0;
                back(Label5[7], 0);
            }
            Label8_Click(0);
            return;
        case 8:
        case 9:
            run.ScoreMode = index == 8 ? 1 : 2;
            back(Label5[8], index == 8 ? 11 : 7);
            back(Label5[9], index == 9 ? 11 : 7);
            Command1[1].setEnabled(true);
            return;
        default:
            return;
    }
}

void VRL333::Label9_Click(int index) {
    for (int k = 0; k < 6; ++k) back(Label9[k], k == index ? 11 : 7);
    engine::matchRunWindow().ClassLimit = static_cast<int16_t>(index - 1);
}

void VRL333::Label8_Click(int index) {
    for (int k = 0; k < MatchPages; ++k) back(Label8[k], k == index ? 11 : 7);
    CurrentPage = static_cast<int16_t>(index + 1);
    VRLPRINT2(CurrentPage);
}

void VRL333::clearPictures() {
    for (auto* picture : Picture1) picture->Cls();
}

void VRL333::deleteCandidateList() {
    int32_t record = 0;
    engine::TextListFileBySet(engine::DeleteFile, record, 99);
}

void VRL333::handBack() {
    auto& s = shared();
    if (s.SearchOpenedByMain == 1 && s.MatchRunFromSearch == 0) {
        if (ui::RecipeGridWriter* grid = ui::recipeGrid()) grid->restoreMainWindow();
        s.SearchOpenedByMain = 0;
    }
}

void VRL333::closeWindow(bool savePosition) {
    if (savePosition) ui::kk28ss(*this, ui::PositionSave, Position);
    closingByHandler_ = true;
    Unload();
}

void VRL333::Command1_Click(int index) {
    auto& s = shared();
    auto& run = engine::matchRunWindow();
    switch (index) {
        case 0: {
            PickCount = 0;  // END hands nothing over: the picks go
            if (drawingPage_) {  // the page ends at its next result, then END acts
                stopPage_ = endAfterPage_ = true;
                return;
            }
            if (run.SearchRunning == 1) {
                run.StopRequest = 1;
                run.SearchRunning = 0;
                LastTick = now();
                Timer1.setInterval(10);
                Command1[0].setEnabled(false);
                return;
            }
            {
                // The standard's note and the window's position land as one change.
                engine::RecordBatch batch;
                const bool noted = ResultsShown != 1 || putMatchedStandard(batch, s.StandardReflectance);
                ui::putPosition(*this, Position, batch);
                if (!batch.commit() || !noted) ui::logRefusal("VRL333: the standard could not be logged");
            }
            handBack();
            s.MatchRunFromSearch = 0;
            closeWindow(false);
            return;
        }
        case 1:
            // A new run replaces the results the picks were made of: not over picks held (CLS
            // lets them go).
            if (refusedOverUnfiledWork(Command1[1])) return;
            PickCount = 0;
            back(Command1[5], 7);
            deleteCandidateList();
            clearPictures();
            ui::doEventsNow();
            RunStarted = 1;
            Label5[4].setCaption(QStringLiteral("---"));
            Command1[1].setEnabled(false);
            Command1[2].setEnabled(false);
            Command1[3].setEnabled(false);
            if (Own.material < 1 || Own.material > MatchMaterials) Own.material = 1;
            Label1_Click(Own.material - 1);
            Command1[1].setEnabled(false);
            VRLPRINT();
            ResultsShown = 1;
            Command1[2].setEnabled(true);
            Command1[3].setEnabled(true);
            Label8_Click(0);
            return;
        case 2:
            // "ok 8": the picks, for the job they were made for, go to the metamerism-index list.
            if (refusedOverAnotherJob(Command1[2])) return;
            s.PickedCombinationCount = PickCount;
            PickCount = 0;
            handBack();
            s.MatchRunFromSearch = 0;
            closeWindow(true);
            return;
        case 3: {
            if (SelectedResult < 1) return;
            if (refusedOverAnotherJob(Command1[3])) return;
            const engine::MatchRunResults results = engine::readMatchRunResults();
            if (SelectedResult > static_cast<int32_t>(results.records.size())) return;
            const engine::MatchRunResultRecord& r = results.records[static_cast<std::size_t>(SelectedResult - 1)];
            const int16_t material = resultMaterial(results, Own.material);
            const auto names = engine::matchRunDyeNames(engine::dyeHeaderPath(material), r);
            for (int k = 1; k <= 3; ++k) {
                s.TransferDyeCodes[k] = names[static_cast<std::size_t>(k - 1)];
                s.CurveShape[k] = r.DyeRecords[k];
            }
            s.CurveShape[0] = 12345;
            if (!logMatchedStandard(s.StandardReflectance))
                ui::logRefusal("VRL333: the standard could not be logged");
            for (int k = 1; k <= 3; ++k) s.DyeMaterials[k] = material;
            handBack();
            s.MatchRunFromSearch = 0;
            PickCount = 0;
            closeWindow(true);
            return;
        }
        case 4:
            fore(Label5[3], 11);
            back(Label5[3], 0);
            back(Command1[4], 7);
            s.CandidateDyeHues[0] = -9;
            for (int i = 1; i <= 421; ++i) s.UsedDyeIndex[i] = 0;
            s.UsedDyeIndex[0] = 1;
            if (!ui::showForm("DAT420")) {
                s.CandidateDyeHues[0] = 0;
                s.UsedDyeIndex[0] = 0;
                ui::refuse(Command1[4], {reason::SelectionTableNotOpened, {}});
            }
            return;
        case 5:
            PickCount = 0;
            Label5[11].setCaption(QStringLiteral("0"));
            back(Command1[5], 7);
            deleteCandidateList();
            Label8_Click(0);
            return;
        default:
            return;
    }
}

void VRL333::Picture1_Click(int index) {
    auto& s = shared();
    const int32_t position = (CurrentPage - 1) * MatchPictures + index + 1;
    const engine::MatchRunResults results = engine::readMatchRunResults();
    const int32_t count = std::min<int32_t>(results.count, static_cast<int32_t>(results.records.size()));
    if (position < 1 || position > count) return;
    int32_t record = position;
    if (PeakFilter == 1) {
        if (position > engine::MatchRunPeakListed) return;
        record = s.PeakMatchedList[position];
        if (record < 1 || record > count) return;
    }
    SelectedResult = record;
    const engine::MatchRunResultRecord& r = results.records[static_cast<std::size_t>(record - 1)];
    engine::listFiles().MatchRunBuffer = r;
    if (PickCount >= MatchMaxPicks) return;  // a ninth pick only selects
    PickCount = static_cast<int16_t>(PickCount + 1);
    const int16_t picks = PickCount;
    Label5[11].setCaption(shown(picks, "0"));
    showPickButtons();  // a pick can be handed on at once, not at the next tick
    std::string text = platform::formatPattern(resultMaterial(results, Own.material), "00");
    for (int k = 1; k <= 3; ++k) text += platform::formatPattern(r.DyeRecords[k], "0000");
    s.TextListBuffer.setText(text);
    int32_t listRecord = picks;
    ui::PictureBox& picture = *Picture1[static_cast<std::size_t>(index)];
    if (!engine::TextListFileBySet(engine::WriteRecord, listRecord, 99)) {
        ui::refuse(Command1[5], {reason::CandidateListNotWritten, {}});
    }
    const double cx = std::nearbyint(picture.ScaleWidth() / 2), cy = std::nearbyint(picture.ScaleHeight() / 2);
    picture.FillStyle = ui::FillSolid;
    picture.FillColor = QColor(250, 250, 0);
    picture.Circle(cx, cy, 150, QColor(250, 250, 0));
    picture.FillStyle = ui::FillTransparent;
    picture.FontSize = 12;
    picture.ForeColor = ui::qb(0);
    picture.CurrentX = cx - 50;
    picture.CurrentY = cy - 100;
    picture.Print(shown(picks, "0"));
}

// "ok 8" and "ok 1" as the picks stand: shown at each pick and at the timer's tick.
void VRL333::showPickButtons() {
    const int16_t picks = PickCount;
    Command1[2].setEnabled(picks >= 1);
    Command1[3].setEnabled(picks >= 1);
    if (picks < 1) {
        ui::setColourAtRest(Command1[2], ui::qb(8));
        ui::setColourAtRest(Command1[3], ui::qb(8));
    } else {
        ui::setColourAtRest(Command1[2], ui::qb(picks == 1 ? 7 : 11));
        ui::setColourAtRest(Command1[3], ui::qb(picks == 1 ? 11 : 7));
    }
}

void VRL333::Timer1_Timer() {
    const float t = now();
    if (std::fabs(t - LastTick) < 1.0f) return;
    LastTick = t;
    auto& s = shared();
    showPickButtons();
    if (s.MatchRunFromSearch == 1 && CloseWhenIdle == 1) {
        engine::matchRunWindow().StopRequest = 0;
        s.MatchRunFromSearch = 0;
        CloseWhenIdle = 0;
        closeWindow(false);
    }
}

void VRL333::Form_Unload(int& cancel) {
    cancel = 0;
    Timer1.setInterval(0);
    // Close is not in the window's frame; the program's end closes it as END would, without
    // logging the standard.
    if (!closingByHandler_) {
        auto& s = shared();
        PickCount = 0;
        handBack();
        s.MatchRunFromSearch = 0;
        ui::kk28ss(*this, ui::PositionSave, Position);
    }
    closingByHandler_ = false;
}

}  // namespace tinctor::search
