#include "ui/busy_state.h"

#include <algorithm>
#include <exception>

#include "ui/windows.h"

namespace tinctor::ui {

void BusyState::note(ControlKey key, std::function<void()> later) {
    // One rerun per control: a box left twice is applied once, with what it holds then.
    auto it = std::find_if(after_.begin(), after_.end(), [&](const auto& a) { return a.first == key; });
    if (it != after_.end()) after_.erase(it);
    after_.emplace_back(std::move(key), std::move(later));
}

BusyState::Gate BusyState::admitClick(std::string_view array, int index, std::function<void()> later) {
    if (!busy()) return Gate::Run;
    ControlKey key{std::string(array), index};
    if (key == stop_) return Gate::Run;
    if (closing_.count(key)) {
        if (requestStop) requestStop();
        note(std::move(key), std::move(later));
        return Gate::Deferred;
    }
    ++refused_;
    return Gate::Refused;
}

bool BusyState::admitLostFocus(std::string_view array, int index, std::function<void()> later) {
    if (!busy()) return true;
    note({"lost focus " + std::string(array), index}, std::move(later));
    return false;
}

bool BusyState::admitClose(std::function<void()> later) {
    if (!busy()) return true;
    if (requestStop) requestStop();
    note({"frame", 0}, std::move(later));
    return false;
}

void BusyState::finish() {
    auto pending = std::move(after_);
    after_.clear();
    // Reruns first, so that a confirm clicked during the loop hands back what was typed.
    std::stable_partition(pending.begin(), pending.end(),
                          [](const auto& a) { return a.first.first.rfind("lost focus ", 0) == 0; });
    for (auto& [key, action] : pending) {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            logRefusal(std::string("deferred ") + key.first + ": " + e.what());
        } catch (...) {
            logRefusal("deferred " + key.first + ": unknown failure");
        }
    }
}

BusyScope::BusyScope(BusyState& state) : state_(state) { ++state_.depth_; }

BusyScope::~BusyScope() {
    if (--state_.depth_ == 0) state_.finish();
}

}  // namespace tinctor::ui
