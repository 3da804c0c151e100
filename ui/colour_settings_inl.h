#pragma once
// computeUnder's body: the settings in force are noted and put back on every exit path.

namespace tinctor::ui {

namespace detail {
void putBack(const ColourSettings& noted);
struct PutBackSettings {
    ColourSettings noted = colourSettingsInForce();
    ~PutBackSettings() { putBack(noted); }
};
}  // namespace detail

template <class F>
decltype(auto) computeUnder(const OwnColourSettings& own, F&& computation) {
    const detail::PutBackSettings putBack;
    applyColourSettings(own);
    return computation();
}

}  // namespace tinctor::ui
