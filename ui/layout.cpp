#include "ui/layout.h"

#include <set>

namespace tinctor::ui {

std::string_view keptCaption(std::string text) {
    // A set's elements never move, so the views handed out stay valid.
    static std::set<std::string, std::less<>> texts;
    return *texts.insert(std::move(text)).first;
}

std::string_view numberCaption(int n) { return keptCaption(std::to_string(n)); }

}  // namespace tinctor::ui
