// print48's records: the window stored into a depth-scale record and a record loaded into the
// window. A record past the end of the file reads blank in every field, so what the window
// showed before never reaches another record.
#include <cmath>
#include <string>

#include "colour/caption_table.h"
#include "colour/depth_scale.h"
#include "dyedata/dilution_series.h"
#include "dyedata/dye_data_reasons.h"
#include "dyedata/editor_text.h"
#include "platform/rounding.h"
#include "ui/refusal.h"

namespace tinctor::dyedata {

namespace {

constexpr std::size_t NameWidth = 50;

}  // namespace

bool print48::PUTGET5(int mode, int record) {
    auto& buffer = colour::depthScale().DepthScaleRecord;
    int32_t n = record;
    if (mode == 2) {
        // A box holding a text it would refuse is refused first: nothing is stored in its place.
        bool taken = true;
        for (int k = StartBox; k <= PointBox; ++k) taken = takeBox(k) && taken;
        if (!taken) {
            // Shown while a box shows the refusal colour of its refused text.
            ui::refuseWhile(Command1[99], {SeriesBoxRefusedText, {}}, [this] {
                for (int k = StartBox; k <= PointBox; ++k)
                    if (ui::backColour(&Text1[k]) == ui::qb(ui::RefusalColour)) return true;
                return false;
            });
            return false;
        }
        // The two trailing texts go back as they stand on file now.
        if (!colour::DepthScaleFile(1, n)) {
            ui::refuse(Command1[99], {ui::RecordNotReadText, {}});
            return false;
        }
        putWindowInto(buffer);
        if (!colour::DepthScaleFile(2, n)) {
            ui::refuse(Command1[99], {ui::RecordNotWrittenText, {}});
            return false;
        }
        paint(Command1[99], 7);
        Command1[99].setEnabled(false);  // each save needs the code again
    }

    if (!colour::DepthScaleFile(1, n)) {
        ui::refuse(Label5[record - 1], {ui::RecordNotReadText, {}});
        return false;
    }
    Stored.forget();
    for (int i = 1; i <= SeriesPatches; ++i) {
        Label2[i - 1].setCaption({});
        Stored.show(Label3[i - 1], buffer.measured[i] > 0 ? shown(buffer.measured[i], "##0.00") : QString(), buffer.measured[i]);
        Stored.show(Label4[i - 1], shown(buffer.working[i], "##0.00"), buffer.working[i]);
    }
    Stored.show(Text1[SeriesNameBox], QString::fromStdString(buffer.name).trimmed());
    // s and q with the places they were typed with; while the boxes show them the series is
    // built from, and saved with, the stored values themselves.
    Stored.show(Text1[StartBox], buffer.firstStep > 0 ? shown(buffer.firstStep, "#0.0####") : QString(), buffer.firstStep);
    Stored.show(Text1[RatioBox], buffer.ratio > 0 ? shown(buffer.ratio, "#0.00####") : QString(), buffer.ratio);
    const int16_t point = buffer.point;
    print5();
    const bool pointGiven = point >= 1 && point <= 31;
    Stored.show(Text1[PointBox], pointGiven ? shown(point, "##") : QString(), point);
    if (pointGiven)
        Label7_Click(point - 1);
    else
        for (const auto& [k, label] : Label7) paint(*label, 7);
    pkspks();
    return true;
}

void print48::putWindowInto(colour::DepthScaleFileRecord& record) const {
    // Only what changed is written from the window; the rest goes back as it was read.
    if (!Stored.unchanged(Text1[SeriesNameBox]))
        record.name = fieldText(Text1[SeriesNameBox].text().toStdString(), NameWidth);
    record.firstStep = seriesValue(StartBox);
    record.ratio = seriesValue(RatioBox);
    for (int i = 1; i <= SeriesPatches; ++i) {
        record.measured[i] = single(Stored.value(Label3[i - 1], single(valueOf(Label3[i - 1]))));
        record.working[i] = single(Stored.value(Label4[i - 1], single(valueOf(Label4[i - 1]))));
    }
    if (!Stored.unchanged(Text1[PointBox])) record.point = static_cast<int16_t>(analysisPoint());
}

bool print48::recordOnFile(int record, colour::DepthScaleFileRecord& out) {
    auto& buffer = colour::depthScale().DepthScaleRecord;
    const colour::DepthScaleFileRecord before = buffer;
    int32_t n = record;
    const bool read = colour::DepthScaleFile(1, n);
    out = buffer;
    buffer = before;
    return read;
}

namespace {

constexpr int SeriesNameWord = 3598, StartWord = 3599, RatioWord = 3600, MeasuredPatchWord = 3596,
              WorkingPatchWord = 3597, AnalysisPointWord = 3601;

ui::WorkImage seriesItems(const colour::DepthScaleFileRecord& r) {
    auto word = [](int n) { return colour::captionText(n); };
    ui::WorkImage image;
    image.add(word(SeriesNameWord), platform::trimmed(r.name));
    image.add(word(StartWord), r.firstStep);
    image.add(word(RatioWord), r.ratio);
    // Each word read from the caption file once, not once a patch: the refusal checks derive
    // this image at every event.
    const std::string measured = word(MeasuredPatchWord), working = word(WorkingPatchWord);
    for (int i = 1; i <= SeriesPatches; ++i) image.add(measured + " " + std::to_string(i), r.measured[i]);
    for (int i = 1; i <= SeriesPatches; ++i) image.add(working + " " + std::to_string(i), r.working[i]);
    image.add(word(AnalysisPointWord), static_cast<int>(r.point));
    return image;
}

}  // namespace

ui::WorkImage print48::workToFile() const {
    colour::DepthScaleFileRecord record;
    if (!recordOnFile(CurrentRecord, record)) return {};
    putWindowInto(record);
    return seriesItems(record);
}

ui::WorkImage print48::workOnFile() const {
    colour::DepthScaleFileRecord record;
    if (!recordOnFile(CurrentRecord, record)) return {};
    // A record without a start or ratio is shown, and saved, with the series built for it
    // (10 and 0.85): those count as the record's own.
    if (!(record.firstStep > 0)) record.firstStep = 10;
    if (!(record.ratio > 0)) record.ratio = 0.85f;
    return seriesItems(record);
}

}  // namespace tinctor::dyedata
