/*
 * Reads, sets and restores the program-wide colour state that computations run under. computeUnder
 * notes the state with colourSettingsInForce, applies a window's own settings, and on leaving
 * hands the noted copy to detail::putBack. The weighting tables are copied whole, so restoring
 * them needs no new load.
 */
#include "ui/colour_settings.h"

#include "colour/caption_table.h"
#include "colour/colorimetry.h"
#include "engine/state/working_state.h"

namespace tinctor::ui {

ColourSettings colourSettingsInForce() {
    const colour::Colorimetry& c = colour::colorimetry();
    ColourSettings s;
    s.illuminant = c.CurrentIlluminant;
    s.observer = c.CurrentObserver;
    s.tablesLoaded = c.TablesLoaded;
    s.x = c.ColourMatchingX;
    s.y = c.ColourMatchingY;
    s.z = c.ColourMatchingZ;
    s.power = c.IlluminantPower;
    s.material = engine::shared().CurrentMaterial;
    s.language = colour::captions().CurrentLanguage;
    return s;
}

std::string ColourSettings::describe() const {
    std::string tables = tablesLoaded ? "tables " + power.Name : "no tables";
    return "illuminant " + std::to_string(illuminant) + ", observer " + std::to_string(observer) + ", " + tables +
           ", material " + std::to_string(material) + ", language " + std::to_string(language);
}

// Any stored value other than Observer2 counts as Observer10.
int16_t chosenObserver() {
    return colour::colorimetry().ChosenObserver == colour::Observer2 ? colour::Observer2 : colour::Observer10;
}

bool applyColourSettings(const OwnColourSettings& own) {
    colour::Colorimetry& c = colour::colorimetry();
    if (own.material > 0) engine::shared().CurrentMaterial = own.material;
    const bool same = c.TablesLoaded && c.CurrentIlluminant == own.illuminant && c.CurrentObserver == own.observer;
    // With the same illuminant and observer already loaded, the full load below is skipped.
    if (same) return colour::keepOrLoadWeightingTables();
    // The load takes no arguments, so both choices are set before it is called.
    c.CurrentIlluminant = own.illuminant;
    c.CurrentObserver = own.observer;
    return colour::loadWeightingTables();
}

namespace detail {
void putBack(const ColourSettings& noted) {
    // The material goes back before the comparison, so the early return cannot skip it. The noted
    // language is not put back.
    engine::shared().CurrentMaterial = noted.material;
    const ColourSettings now = colourSettingsInForce();
    if (now.illuminant == noted.illuminant && now.observer == noted.observer && now.tablesLoaded == noted.tablesLoaded &&
        now.x == noted.x && now.y == noted.y && now.z == noted.z && now.power == noted.power)
        return;
    colour::Colorimetry& c = colour::colorimetry();
    c.CurrentIlluminant = noted.illuminant;
    c.CurrentObserver = noted.observer;
    c.TablesLoaded = noted.tablesLoaded;
    c.ColourMatchingX = noted.x;
    c.ColourMatchingY = noted.y;
    c.ColourMatchingZ = noted.z;
    c.IlluminantPower = noted.power;
    // Called last, once the numbers and all four tables are back in place.
    c.tablesChanged();
}
}  // namespace detail

}  // namespace tinctor::ui
