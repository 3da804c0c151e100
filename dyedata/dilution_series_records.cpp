// print48's records: the window stored into a depth-scale record and a record loaded into the
// window. A record past the end of the file reads blank in every field, so what the window
// showed before never reaches another record.
#include <cmath>

#include "colour/depth_scale.h"
#include "dyedata/dilution_series.h"
#include "dyedata/editor_text.h"
#include "platform/rounding.h"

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
        for (int k = StartBox; k <= SeriesNameBox; ++k) taken = takeBox(k) && taken;
        if (!taken) {
            paint(Command1[99], ui::RefusalColour);
            return false;
        }
        // The two trailing texts go back as they stand on file now.
        if (!colour::DepthScaleFile(1, n)) {
            paint(Command1[99], ui::RefusalColour);
            return false;
        }
        buffer.name = fieldText(Text1[SeriesNameBox].text().toStdString(), NameWidth);
        buffer.firstStep = seriesValue(StartBox);
        buffer.ratio = seriesValue(RatioBox);
        for (int i = 1; i <= SeriesPatches; ++i) {
            buffer.measured[i] = single(valueOf(Label3[i - 1]));
            buffer.working[i] = single(valueOf(Label4[i - 1]));
        }
        buffer.point = static_cast<int16_t>(analysisPoint());
        if (!colour::DepthScaleFile(2, n)) {
            paint(Command1[99], ui::RefusalColour);
            return false;
        }
        paint(Command1[99], 7);
        Command1[99].setEnabled(false);  // each save needs the code again
    }

    if (!colour::DepthScaleFile(1, n)) {
        paint(Label5[record - 1], ui::RefusalColour);
        return false;
    }
    for (int i = 1; i <= SeriesPatches; ++i) {
        Label2[i - 1].setCaption({});
        Label3[i - 1].setCaption(buffer.measured[i] > 0 ? shown(buffer.measured[i], "##0.00") : QString());
        Label4[i - 1].setCaption(shown(buffer.working[i], "##0.00"));
    }
    Kept[SeriesNameBox].stored = QString::fromStdString(buffer.name).trimmed();
    showKept(SeriesNameBox, Kept[SeriesNameBox].stored);
    // s and q with the places they were typed with; while the boxes show them the series is
    // built from, and saved with, the stored values themselves.
    StoredStart = buffer.firstStep;
    StoredRatio = buffer.ratio;
    Kept[StartBox].stored = StoredStart > 0 ? shown(StoredStart, "#0.0####") : QString();
    Kept[RatioBox].stored = StoredRatio > 0 ? shown(StoredRatio, "#0.00####") : QString();
    showKept(StartBox, shown(StoredStart, "#0.0####"));
    showKept(RatioBox, shown(StoredRatio, "#0.00####"));
    const int16_t point = buffer.point;
    print5();
    const bool pointGiven = point >= 1 && point <= 31;
    Text1[PointBox].setText(pointGiven ? shown(point, "##") : QString());
    if (pointGiven)
        Label7_Click(point - 1);
    else
        for (const auto& [k, label] : Label7) paint(*label, 7);
    pkspks();
    return true;
}

}  // namespace tinctor::dyedata
