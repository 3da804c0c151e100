#include "engine/huecircle/dch_dye_texts.h"

#include <algorithm>
#include <cmath>

#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "platform/cp950.h"
#include "platform/fixed_text.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"

namespace tinctor::engine {

namespace {

std::string trimmedText(std::string_view text) {
    const auto b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(b, text.find_last_not_of(' ') - b + 1));
}

// The number as shown, or an empty box for a number stored not finite.
std::string shown(float value, bool notFinite, std::string_view pattern) {
    return notFinite ? std::string() : platform::formatPattern(value, pattern);
}

std::string shownAbove0(float value, std::string_view pattern) {
    return value > 0 && std::isfinite(value) ? platform::formatPattern(value, pattern) : std::string();
}

struct Range {
    double low, high;
    bool highIncluded;
};

}  // namespace

DyeRowTexts dyeRowTexts(const DchDyeRecord& dye) {
    const std::string code = trimmedText(dye.Code);
    if (code.empty()) return {};
    const auto bad = [&](int bit) { return (dye.NotFinite >> bit & 1) != 0; };
    return {code, shown(dye.Depth, bad(0), "#0.0#"), shown(dye.Chroma, bad(1), "#0.0#"), shown(dye.Hue, bad(2), "##0.0"),
            shown(dye.ReferenceAmount, bad(3), "#0.0###")};
}

bool readDyeRow(int32_t record, DyeRowTexts& texts) {
    auto& buffer = listFiles().DchDyeBuffer;
    buffer = DchDyeRecord{};
    if (!DchDyeFile(1, record, "")) return false;
    texts = dyeRowTexts(buffer);
    return true;
}

namespace {

// The boxes of a row staged into `batch` over the record as it is on disk.
bool stageDyeRow(int32_t record, const DyeRowTexts& boxes, RecordBatch& batch) {
    auto& buffer = listFiles().DchDyeBuffer;
    buffer = DchDyeRecord{};
    if (record < 1 || !DchDyeFile(1, record, "")) return false;  // the record as it is on disk
    // A box that still shows its stored value as the page shows it keeps that value: the
    // rounded text of an untouched box must not replace the number behind it. An empty box
    // (a blank code, a number stored not finite) shows no value and is written as 0.
    const DyeRowTexts stored = dyeRowTexts(buffer);
    const auto number = [](const std::string& box, const std::string& shownText, float storedValue) {
        return !shownText.empty() && box == shownText ? storedValue : boxNumber(box);
    };
    buffer.Code = trimmedText(boxes.Code);
    buffer.Depth = number(boxes.Depth, stored.Depth, buffer.Depth);
    buffer.Chroma = number(boxes.Chroma, stored.Chroma, buffer.Chroma);
    buffer.Hue = number(boxes.Hue, stored.Hue, buffer.Hue);
    buffer.ReferenceAmount = number(boxes.Reference, stored.Reference, buffer.ReferenceAmount);
    buffer.NotFinite = 0;
    putDchDye(batch, record, buffer);
    return true;
}

}  // namespace

bool writeDyeRows(const std::vector<std::pair<int32_t, DyeRowTexts>>& rows) {
    RecordBatch batch;
    for (const auto& [record, boxes] : rows)
        if (!stageDyeRow(record, boxes, batch)) return false;
    return batch.commit();
}

bool writeDyeRow(int32_t record, const DyeRowTexts& boxes) { return writeDyeRows({{record, boxes}}); }

DyeSetTexts dyeSetTexts(const DchDyeSetRecord& set) {
    DyeSetTexts t;
    for (int k = 1; k <= 3; ++k) {
        t.Codes[k - 1] = trimmedText(set.Codes[k]);
        t.Amounts[k - 1] = shownAbove0(set.Amounts[k], "#0.0####");
    }
    t.TargetDepth = shownAbove0(set.TargetDepth, ".0####");
    t.TargetChroma = shownAbove0(set.TargetChroma, ".0####");
    t.TargetHue = shownAbove0(set.TargetHue, ".0####");
    return t;
}

DyeSetListTexts dyeSetListTexts(const DchDyeSetRecord& set) {
    DyeSetListTexts t;
    for (int k = 1; k <= 3; ++k) {
        t.Codes[k - 1] = trimmedText(set.Codes[k]);
        t.Factors[k - 1] = shownAbove0(set.CorrectionFactors[k], k == 1 ? "##0.0####" : "#0.0####");
    }
    return t;
}

bool editorBoxKeeps(int index, std::string_view text) {
    if (index <= AccessBox || index > LastAmountBox) return true;
    double v = 0;
    // The amounts that reached a target: empty or a number of 0 and above.
    if (index >= FirstAmountBox) return trimmedText(text).empty() || (platform::wholeNumber(text, v) && v >= 0);
    Range range{};
    if (index <= rowBox(DyePageRows, 4)) {
        switch ((index - 1) % 5) {
            case 0:  // the code: no more than its field keeps
                return platform::encodeCp950(trimmedText(text)).size() <= DchCodeBytes;
            case 1: range = {26, 52, true}; break;
            case 2: range = {0, 100, true}; break;
            case 3: range = {0, 360, true}; break;
            default: range = {0.01, 60, true}; break;
        }
    } else if (index == TargetDepthBox) {
        range = {26, 42, true};
    } else if (index == TargetChromaBox) {
        range = {0, 70, true};
    } else {
        range = {0, 360, false};
    }
    if (trimmedText(text).empty()) return true;
    if (!platform::wholeNumber(text, v)) return false;
    return v >= range.low && (range.highIncluded ? v <= range.high : v < range.high);
}

float boxNumber(std::string_view text) {
    const double v = platform::numericValue(text);
    if (!std::isfinite(v)) return 0;
    return static_cast<float>(std::clamp(v, -1e30, 1e30));
}

}  // namespace tinctor::engine
