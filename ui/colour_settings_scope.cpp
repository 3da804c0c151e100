#include "ui/colour_settings_scope.h"

#include <map>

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

void ColourSettingsScope::open() {
    if (open_) return;
    noted_ = colourSettingsInForce();
    keepColorimetry_ = keepMaterial_ = false;
    open_ = true;
}

void ColourSettingsScope::handOver(ColourSetting what) {
    if (what == ColourSetting::Colorimetry) keepColorimetry_ = true;
    if (what == ColourSetting::Material) keepMaterial_ = true;
}

void ColourSettingsScope::close() {
    if (!open_) return;
    open_ = false;
    const ColourSettings now = colourSettingsInForce();
    if (!keepMaterial_) engine::shared().CurrentMaterial = noted_.material;
    if (keepColorimetry_) return;
    const bool sameTables = now.tablesLoaded == noted_.tablesLoaded && now.x == noted_.x && now.y == noted_.y &&
                            now.z == noted_.z && now.power == noted_.power;
    if (now.illuminant == noted_.illuminant && now.observer == noted_.observer && sameTables) return;
    // Put back as they were, as a routine's own setting scope does: the same tables the
    // figures before the opening were computed with.
    colour::Colorimetry& c = colour::colorimetry();
    c.CurrentIlluminant = noted_.illuminant;
    c.CurrentObserver = noted_.observer;
    c.TablesLoaded = noted_.tablesLoaded;
    c.ColourMatchingX = noted_.x;
    c.ColourMatchingY = noted_.y;
    c.ColourMatchingZ = noted_.z;
    c.IlluminantPower = noted_.power;
    c.tablesChanged();
}

namespace {
// The scope of each window that keeps its settings to itself, for as long as the window lives.
// Never destroyed: a window held in a static of its own may be destroyed after it at exit.
std::map<const Form*, ColourSettingsScope>& keepingWindows() {
    static auto* windows = new std::map<const Form*, ColourSettingsScope>;
    return *windows;
}
ColourSettingsScope* scopeOf(const Form& window) {
    auto it = keepingWindows().find(&window);
    return it == keepingWindows().end() ? nullptr : &it->second;
}
}  // namespace

void keepColourSettingsToItself(const Form& window) { keepingWindows().try_emplace(&window); }

void handOverColourSetting(const Form& window, ColourSetting what) {
    if (ColourSettingsScope* scope = scopeOf(window)) scope->handOver(what);
}

void openColourSettingsOf(const Form& window) {
    if (ColourSettingsScope* scope = scopeOf(window)) scope->open();
}

void closeColourSettingsOf(const Form& window) {
    if (ColourSettingsScope* scope = scopeOf(window)) scope->close();
}

void forgetColourSettingsOf(const Form& window) { keepingWindows().erase(&window); }

}  // namespace tinctor::ui
