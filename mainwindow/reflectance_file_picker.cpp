/*
 * Lets the user pick a file from a list, shows its values as label text, and on OK turns that text
 * into a curve in the shared engine state. A row click runs rowClick, which names the file and
 * calls preview. Preview fills Label4(35) to Label4(65), and Command1_Click reads those captions
 * back, so the labels are the only store the window has for the values. QtxPickTarget must be set
 * before OK, because it chooses the curve that is written.
 */
#include "mainwindow/reflectance_file_picker.h"
#include "ui/work_image.h"

#include "mainwindow/picker_look.h"

#include <array>

#include "engine/records/reflectance_text.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {

constexpr int OkButton = 1, EndButton = 0;
constexpr int FirstValue = 35;  // Label4(35) to Label4(65): the previewed values
constexpr const char* DesignedFolder = "D:\\ZQR31";
constexpr const char* DesignedFilter = "QTX";
// A value this large is shown as "---": it has no place on a curve and no sensible digits.
constexpr double LargestShown = 1e9;

std::string trimmedOf(const QString& text) { return platform::trimmed(text.toStdString()); }
// A cell without a number, such as "-" or "---", reads as 0; Command1_Click uses this to tell an
// empty preview.
double valueOf(const QWidget& control) { return platform::numericValue(trimmedOf(ui::caption(&control))); }

}  // namespace

PATHDIR::PATHDIR() : ui::Form("PATHDIR", pickerLook()) {
    setClientSize(ReflectancePickerWidth, ReflectancePickerHeight);
    build(reflectanceFilePickerLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    // The three labels of a row share one index, so a click on number, name or extension picks the
    // same file.
    auto row = [this](int i) { rowClick(i); };
    Label1.Click = row;
    Label2.Click = row;
    Label3.Click = row;
}

void PATHDIR::Form_Load() {
    ui::loadLayoutCaptions(*this, 3352, reflectanceFilePickerLayout());
    // Reset at each load, so that a choice made in an earlier showing cannot keep Form_Unload from
    // clearing the target.
    taken_ = false;
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    Text1[0].setText(QString::fromLatin1(DesignedFolder));
    Text1[1].setText(QString::fromLatin1(DesignedFilter));
}

void PATHDIR::Form_Activate() {
    clearPreview();
    listFolder();
}

void PATHDIR::Form_Unload(int&) {
    if (!taken_) shared().QtxPickTarget = 0;  // closed without OK or END: nothing to take
}

// Rows past the last entry are blanked, so a shorter list leaves no old names: with 3 files, rows
// 3 to 44 are empty. The filter hides nothing; it only decides the extension's colour.
void PATHDIR::listFolder() {
    if (!std::filesystem::exists(platform::hostPath(ReflectanceFolder))) platform::makeFolders(ReflectanceFolder);
    const QString filter = QString::fromStdString(trimmedOf(Text1[1].text()));
    const auto entries = engine::listQtxFolder(ReflectanceFolder, ReflectanceRows);
    for (int i = 0; i < ReflectanceRows; ++i) {
        const bool listed = i < static_cast<int>(entries.size());
        Label1[i].setCaption(listed ? QString::number(i + 1) : QString());
        Label1[i].setBackColour(ui::qb(7));
        Label2[i].setCaption(listed ? QString::fromStdString(entries[std::size_t(i)].base) : QString());
        const QString extension = listed ? QString::fromStdString(entries[std::size_t(i)].extension) : QString();
        Label3[i].setCaption(extension);
        // Names are matched ignoring letter case, so is the filter.
        Label3[i].setForeColour(ui::qb(extension.compare(filter, Qt::CaseInsensitive) == 0 ? 11 : 14));
    }
}

void PATHDIR::rowClick(int row) {
    Label4[33].setCaption({});
    Label4[34].setCaption({});
    for (int i = 0; i < ReflectanceRows; ++i) Label1[i].setBackColour(ui::qb(7));
    Label1[row].setBackColour(ui::qb(11));
    const QString base = QString::fromStdString(trimmedOf(ui::caption(&Label2[row])));
    const QString extension = QString::fromStdString(trimmedOf(ui::caption(&Label3[row])));
    // A row that cannot be previewed also clears the values of the file previewed before, so
    // that OK never takes them for this row.
    if (extension.isEmpty() || base.size() < 3) {
        clearPreview();
        return;
    }
    Label4[33].setCaption(base);
    Label4[34].setCaption(extension);
    preview((base + "." + extension).toStdString());
}

// Wavelengths run from 400 at i = 1 to 700 at i = 31.
void PATHDIR::clearPreview() {
    for (int i = 1; i <= 31; ++i) {
        Label4[i].setCaption(QString::fromStdString(platform::formatNumber(400 + 10 * (i - 1), "000")));
        Label4[i].setBackColour(ui::qb(0));
        Label4[34 + i].setCaption(QStringLiteral("-"));
        Label4[34 + i].setBackColour(ui::qb(0));
    }
}

// Clears first, so each early return leaves dashes, which OK does not copy.
void PATHDIR::preview(const std::string& name) {
    clearPreview();
    std::string folder = trimmedOf(Text1[0].text());
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    // One separator is added before the name, hence the stripping above: "D:\ZQR31\" and "ABC.QTX"
    // give "D:\ZQR31\ABC.QTX".
    if (folder.empty() || name.size() <= 1 || trimmedOf(Text1[1].text()).empty()) return;
    int32_t record = 1;
    int16_t status = 0;
    engine::ReadQtxRecord(1, record, folder + "\\" + name, status);
    if (status != engine::QtxRead) return;
    const engine::QtxValues values = engine::scanQtxRecord(engine::reflectanceText().QtxBuffer);
    // A record of 16 values fills Label4(35) to Label4(50) and leaves "-" in the rest. OK reads
    // the shown text, so 45.678 is handed over as 45.68.
    for (int j = 1; j <= values.count; ++j) {
        const double v = values.value[std::size_t(j - 1)];
        ui::Label& cell = Label4[34 + j];
        cell.setCaption(v < LargestShown ? QString::fromStdString(platform::formatNumber(v, "00.00")) : QStringLiteral("---"));
        // The negated test also marks a value that is not a number, which a plain "greater than"
        // would let through.
        if (!(v <= engine::MaxStoredPercent)) ui::refuse(cell, {4193 /* beyond the largest reflectance kept */, {}});
    }
}

namespace {
// The items' name as the held note shows it (caption text).
constexpr int ReflectanceValueItem = 4224;
}  // namespace

ui::WorkImage PATHDIR::workToFile() const {
    ui::WorkImage image;
    for (int i = 1; i <= engine::QtxValueCount; ++i)
        image.add(ui::itemName(ReflectanceValueItem, std::to_string(i)), ui::caption(&Label4[34 + i]).trimmed().toStdString());
    return image;
}

void PATHDIR::Command1_Click(int index) {
    Command1[index];
    auto& s = shared();
    if (index == EndButton) {
        s.QtxPickTarget = 0;
    } else if (index == OkButton) {
        if (valueOf(Label4[FirstValue]) > 0) {
            // The values shown, all checked before any is copied: a partly valid file changes
            // no curve.
            std::array<double, engine::QtxValueCount> values{};
            for (int i = 1; i <= engine::QtxValueCount; ++i) values[std::size_t(i - 1)] = valueOf(Label4[34 + i]);
            // Target 1 writes the standard, any other value the dyed sample; a refused copy sets
            // the target to 0.
            if (!engine::copyQtxCurve(values, s.QtxPickTarget == 1 ? s.StandardReflectance : s.BatchReflectance))
                s.QtxPickTarget = 0;
        }
    } else {
        return;
    }
    // Must come before Unload, or Form_Unload would clear the target that OK leaves set.
    taken_ = true;
    Unload();
}

}  // namespace tinctor::mainwindow
