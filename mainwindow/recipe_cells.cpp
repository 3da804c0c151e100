#include "mainwindow/recipe_cells.h"

#include <array>
#include <cmath>
#include <optional>

#include <QVariant>

#include "engine/state/working_state.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal.h"

namespace tinctor::mainwindow {

std::string trimmedText(const QWidget& control) { return ui::caption(&control).trimmed().toStdString(); }

double cellValue(const QWidget& control) { return platform::numericValue(trimmedText(control)); }

float amountIn(const QWidget& control) {
    const double v = cellValue(control);
    return std::isfinite(v) && v > 0 && v < 1e30 ? static_cast<float>(v) : 0.0f;
}

void showValue(QWidget& control, double value, const char* pattern) {
    const std::string text = std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string("---");
    ui::setCaption(&control, QString::fromStdString(text));
}

void showText(QWidget& control, const std::string& text) { ui::setCaption(&control, QString::fromStdString(text)); }

void clearCell(QWidget& control) { ui::setCaption(&control, QString()); }

namespace {
// The text colour a control had before a light back made it black.
constexpr const char* TextBeforeLightBack = "tinctorTextBeforeLightBack";
}  // namespace

// A header painted grey, cyan or yellow keeps the window's light text otherwise, which cannot
// be read on it: while its back is light its text is black, and its own colour comes back with
// a dark back.
void setBack(QWidget& control, int paletteColour) {
    const QColor back = ui::qb(paletteColour);
    const QVariant before = control.property(TextBeforeLightBack);
    if (ui::lightness(back) > 0.5) {
        if (!before.isValid() && ui::lightness(ui::foreColour(&control)) > 0.6) {
            control.setProperty(TextBeforeLightBack, ui::foreColour(&control));
            ui::setForeColour(&control, Qt::black);
        }
    } else if (before.isValid()) {
        ui::setForeColour(&control, before.value<QColor>());
        control.setProperty(TextBeforeLightBack, QVariant());
    }
    ui::setBackColour(&control, back);
}

void setVerdictBack(QWidget& control, int paletteColour) {
    setBack(control, paletteColour);
    ui::showsDesignColour(control);
}

void setFore(QWidget& control, int paletteColour) {
    control.setProperty(TextBeforeLightBack, QVariant());  // a chosen text colour stays
    ui::setForeColour(&control, ui::qb(paletteColour));
}

colour::Curve rowCurve(const ui::LabelArray& row) {
    // A calculation reads both rows several times: a row whose 31 texts are those of a row
    // read lately gives that row's curve again (a cell's value depends on its text alone).
    struct ReadRow {
        std::array<QString, 31> texts;
        colour::Curve curve;
    };
    static std::array<std::optional<ReadRow>, 2> lately;
    static std::size_t next = 0;
    std::array<QString, 31> texts;
    for (int i = 0; i < 31; ++i) texts[i] = ui::caption(&row[i]);
    if (rowCurveMemoEnabled())
        for (const auto& read : lately)
            if (read && read->texts == texts) return read->curve;
    colour::Curve curve;
    for (int i = 1; i <= 31; ++i) {
        const double v = platform::numericValue(texts[i - 1].trimmed().toStdString());
        curve[i] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
    lately[next] = ReadRow{std::move(texts), curve};
    next = (next + 1) % lately.size();
    return curve;
}

bool& rowCurveMemoEnabled() {
    static bool enabled = true;
    return enabled;
}

}  // namespace tinctor::mainwindow

namespace tinctor::mainwindow {

UnderMaterial::UnderMaterial(int16_t material) : before_(engine::shared().CurrentMaterial) {
    if (material >= 1) engine::shared().CurrentMaterial = material;
}

UnderMaterial::~UnderMaterial() { engine::shared().CurrentMaterial = before_; }

}  // namespace tinctor::mainwindow
