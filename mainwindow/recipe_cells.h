#pragma once
// Reading and writing the main window's cells as numbers: the value of a cell is the number
// at the start of its trimmed text (0 when none; "-", "---" and an empty cell read 0); a
// value is shown by a display pattern, and a value that is not a number shows "---", so no
// screen ever shows inf or NaN.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "colour/curve.h"
#include "ui/control_array.h"

namespace tinctor::mainwindow {

class MPPPM;

std::string trimmedText(const QWidget& control);
double cellValue(const QWidget& control);
// A typed amount: the cell's value when it is a finite number above 0, else 0.
float amountIn(const QWidget& control);
void showValue(QWidget& control, double value, const char* pattern);
void showText(QWidget& control, const std::string& text);
void clearCell(QWidget& control);
void setBack(QWidget& control, int paletteColour);
// A verdict colour (the evaluation's highlights, which blink in the refusal colour): never taken
// for a refusal.
void setVerdictBack(QWidget& control, int paletteColour);
void setFore(QWidget& control, int paletteColour);
// The 31 points of a reflectance row (Label17 standard, Label20 dyed sample).
colour::Curve rowCurve(const ui::LabelArray& row);
// Rows read again with the same texts give the curve read before (on by default; tests compare).
bool& rowCurveMemoEnabled();

// The shared dye routines that read the material in force (a level's swatch, the level chosen
// for a dye) run under `material` for the life of this scope, which then puts back the
// material that was in force.
class UnderMaterial {
public:
    explicit UnderMaterial(int16_t material);
    ~UnderMaterial();
    UnderMaterial(const UnderMaterial&) = delete;
    UnderMaterial& operator=(const UnderMaterial&) = delete;

private:
    int16_t before_;
};

}  // namespace tinctor::mainwindow
