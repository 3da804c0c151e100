#pragma once
// The program-wide settings every colour figure is computed under: the illuminant, the
// observer and the weighting tables they load, the material whose dyes are looked up, and
// the caption language. A window that changes one of them for its own figures (a view under
// D65, a solve that ends under C, a look at another material) keeps them to itself: what was
// in force when it opened is put back when it closes, so that the main window's evaluation,
// its job list and the quality-control window go on computing under the settings their lit
// selectors name. Only a hand-over (a confirm that sends dyes of the chosen material) lets a
// setting stay as the window left it.
#include <cstdint>
#include <string>

#include "colour/weighting_record.h"

namespace tinctor::ui {

// The settings in force, read from the program-wide state.
struct ColourSettings {
    int16_t illuminant = 0, observer = 0;
    bool tablesLoaded = false;
    colour::WeightingRecord x, y, z, power;  // the weighting tables in force
    int16_t material = 0;
    int16_t language = 0;

    bool operator==(const ColourSettings&) const = default;
    // "D65/10, tables of D65/10, material 1, language 1" as the sweep tables print it.
    std::string describe() const;
};
ColourSettings colourSettingsInForce();

// The part of the settings a window may hand over at a confirm.
enum class ColourSetting : unsigned { Colorimetry = 1, Material = 2 };

// One window's keeping of the settings: noted at its opening, put back at its close.
class ColourSettingsScope {
public:
    // Notes the settings in force (the window is opening); nothing when already open.
    void open();
    // The settings of `what` in force now stay when the window closes (a hand-over).
    void handOver(ColourSetting what);
    // Puts back what open() noted, except what was handed over; nothing when not open.
    void close();
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
    bool keepColorimetry_ = false, keepMaterial_ = false;
    ColourSettings noted_;
};

class Form;

// A window that changes a setting for its own figures says so once, in its constructor; from
// then on each of its loads notes the settings and each unload (END, the frame, a confirm)
// puts them back (ui::Form calls the open and close below).
void keepColourSettingsToItself(const Form& window);
// A confirm of such a window hands over what it chose (a material whose dyes it sends).
void handOverColourSetting(const Form& window, ColourSetting what);
void openColourSettingsOf(const Form& window);
void closeColourSettingsOf(const Form& window);
void forgetColourSettingsOf(const Form& window);

}  // namespace tinctor::ui
