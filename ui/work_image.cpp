#include "ui/work_image.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ui/refusal_reason.h"

namespace tinctor::ui {

namespace {
template <class T>
std::string shortest(T value) {
    if (std::isnan(value)) return "nan";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}
}  // namespace

std::string itemName(int text, const std::string& detail) {
    std::string name = textOrEnglish(text);
    if (!detail.empty()) name += (name.empty() ? "" : " ") + detail;
    return name;
}

std::string exactText(float value) { return shortest(value); }
std::string exactText(double value) { return shortest(value); }

WorkImage& WorkImage::add(std::string name, std::string value) {
    items_.push_back({std::move(name), std::move(value)});
    return *this;
}
WorkImage& WorkImage::add(std::string name, float value) { return add(std::move(name), exactText(value)); }
WorkImage& WorkImage::add(std::string name, double value) { return add(std::move(name), exactText(value)); }
WorkImage& WorkImage::add(std::string name, long long value) { return add(std::move(name), std::to_string(value)); }

WorkImage& WorkImage::add(std::string name, std::span<const float> values) {
    std::string text;
    for (float v : values) {
        if (!text.empty()) text += ' ';
        text += exactText(v);
    }
    return add(std::move(name), std::move(text));
}

WorkImage& WorkImage::addAll(const std::string& prefix, const WorkImage& other) {
    for (const WorkItem& item : other.items_) items_.push_back({prefix + item.name, item.value});
    return *this;
}

std::string WorkImage::firstDifference(const WorkImage& filed) const {
    const std::size_t common = std::min(items_.size(), filed.items_.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!(items_[i] == filed.items_[i])) return items_[i].name;
    if (items_.size() > common) return items_[common].name;
    if (filed.items_.size() > common) return filed.items_[common].name;
    return {};
}

bool WorkImage::sameValues(const WorkImage& other) const {
    if (items_.size() != other.items_.size()) return false;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].value != other.items_[i].value) return false;
    return true;
}

WorkImage WorkImage::namedAs(const WorkImage& now) const {
    if (items_.size() != now.items_.size()) return *this;
    WorkImage named;
    for (std::size_t i = 0; i < items_.size(); ++i) named.items_.push_back({now.items_[i].name, items_[i].value});
    return named;
}

std::string WorkImage::describe() const {
    std::string text;
    for (const WorkItem& item : items_) text += item.name + " = " + item.value + "\n";
    return text;
}

}  // namespace tinctor::ui
