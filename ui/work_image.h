#pragma once
// A window's unfiled work, derived rather than flagged: the items its SAVE, confirm or OK would
// write or hand over now ("price of Black B" → "34.7"), beside what the files (or the main
// window) hold of the same items. The window holds unfiled work while the two differ; the
// sweeps compare the image before and after each use of a control.
#include <span>
#include <string>
#include <vector>

namespace tinctor::ui {

struct WorkItem {
    std::string name;   // what the item is, as the held caption names it ("price of Black B")
    std::string value;  // its value in full precision (a float as its shortest exact text)

    bool operator==(const WorkItem&) const = default;
};

class WorkImage {
public:
    WorkImage& add(std::string name, std::string value);
    WorkImage& add(std::string name, const char* value) { return add(std::move(name), std::string(value)); }
    // Numbers are kept exactly: two values differ here only when their bits differ.
    WorkImage& add(std::string name, float value);
    WorkImage& add(std::string name, double value);
    WorkImage& add(std::string name, long long value);
    WorkImage& add(std::string name, int value) { return add(std::move(name), static_cast<long long>(value)); }
    WorkImage& add(std::string name, std::span<const float> values);
    // Every item of `other`, each name prefixed by `prefix` ("row 3: ").
    WorkImage& addAll(const std::string& prefix, const WorkImage& other);

    const std::vector<WorkItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    bool operator==(const WorkImage&) const = default;

    // The name of the first item that differs from `filed` (an item missing from either side
    // counts), empty when none.
    std::string firstDifference(const WorkImage& filed) const;
    // Whether both hold the same values in the same order, whatever the items are named: an
    // image kept from before a language switch names its items in the language of then.
    bool sameValues(const WorkImage& other) const;
    // This image's values under the names of `now` (same items in the same order, named in the
    // language in use); this image as it stands when the two hold different numbers of items.
    WorkImage namedAs(const WorkImage& now) const;
    // Every item, a line each ("name = value"), for test reports.
    std::string describe() const;

private:
    std::vector<WorkItem> items_;
};

// An item's name as the held note shows it, in the language in use: caption text `text`
// (English where that table lacks it), then `detail` (a row number, a dye's name) when given.
// Both sides of a comparison are named at the same time, so they match in any language.
std::string itemName(int text, const std::string& detail = {});

// The exact text of a number (the shortest that reads back to the same bits).
std::string exactText(float value);
std::string exactText(double value);

}  // namespace tinctor::ui
