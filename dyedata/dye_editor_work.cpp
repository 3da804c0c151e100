// zqma1's unfiled work, derived from the files: what SAVE would write for the dye loaded (and a
// substrate measured for the chosen record) beside what the dye files hold of the same items.
#include <algorithm>
#include <span>

#include "colour/caption_table.h"
#include "dyedata/dye_editor.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/dye_database.h"
#include "engine/dyes/dye_records.h"
#include "platform/record_file.h"

namespace tinctor::dyedata {

using engine::DyeLevelRecord;

namespace {

// The words of the held note on the title bar ("Black B: price not saved").
constexpr int DyeWord = 3607, NameWord = 3590, PriceWord = 3591, LevelWord = 3592, TextWord = 3593, SubstrateWord = 3594;

constexpr std::size_t HeaderTextWidths[3] = {30, 30, 80};

std::span<const float> levelPoints(const colour::Curve& curve) { return {curve.data() + 1, 31}; }

// The levels a save keeps of `rows` (row order): concentration above 0 and below 9999, a
// measured curve; ascending, equal concentrations in row order.
std::vector<DyeLevelRecord> levelsSaveKeeps(std::vector<DyeLevelRecord> rows) {
    std::erase_if(rows, [](const DyeLevelRecord& l) {
        return !(l.concentration > 0 && l.concentration < 9999 && l.reflectance[3] > 0);
    });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DyeLevelRecord& a, const DyeLevelRecord& b) { return a.concentration < b.concentration; });
    return rows;
}


std::string heldWord(int text) { return colour::captionText(text); }

// The words of the items' names, read from the caption table once for a whole image rather
// than for each item.
struct HeldWords {
    std::string name = heldWord(NameWord), price = heldWord(PriceWord), level = heldWord(LevelWord),
                text = heldWord(TextWord), substrate = heldWord(SubstrateWord);
};

void addLevelItems(ui::WorkImage& image, const std::string& dye, const std::string& levelWord,
                   const std::vector<DyeLevelRecord>& levels) {
    image.add(dye + ": " + levelWord, static_cast<int>(levels.size()));
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const std::string level = dye + ": " + levelWord + " " + std::to_string(k + 1);
        image.add(level, levels[k].concentration);
        image.add(level + " %", levelPoints(levels[k].reflectance));
    }
}

}  // namespace

std::string zqma1::shownDye() const {
    return LoadedName.empty() ? heldWord(DyeWord) + " " + std::to_string(SelectedDye) : LoadedName;
}

std::vector<DyeLevelRecord> zqma1::levelsToSave() const {
    std::vector<DyeLevelRecord> rows;
    for (int k = 1; k <= Levels; ++k) {
        DyeLevelRecord level = Records.level(Own.material, k);
        level.concentration = single(boxValue(k - 1));
        rows.push_back(level);
    }
    return levelsSaveKeeps(std::move(rows));
}

std::vector<int> zqma1::unmeasuredRows() const {
    std::vector<int> rows;
    if (Own.material < 1) return rows;
    for (int k = 1; k <= Levels; ++k)
        if (boxValue(k - 1) > 0 && !(Records.level(Own.material, k).reflectance[3] > 0)) rows.push_back(k);
    return rows;
}

ui::WorkImage zqma1::workToFile() const {
    ui::WorkImage image;
    if (Own.material < 1) return image;
    const HeldWords words;
    if (SelectedDye >= 1) {
        const std::string dye = shownDye();
        image.add(dye + ": " + words.name, fieldText(textOf(Text1[24]), engine::NameWidth));
        image.add(dye + ": " + words.price, single(boxValue(25)));
        for (int t = 0; t < 3; ++t)
            image.add(dye + ": " + words.text + " " + std::to_string(t + 1), fieldText(textOf(Text1[26 + t]), HeaderTextWidths[t]));
        addLevelItems(image, dye, words.level, levelsToSave());
        // A level typed ahead of measuring, by its row: no file holds it until it is measured.
        for (int k : unmeasuredRows()) image.add(dye + ": " + words.level + " #" + std::to_string(k), single(boxValue(k - 1)));
    }
    if (SubstrateMeasured && SubstrateChoice >= 1)
        image.add(words.substrate + " " + std::to_string(SubstrateChoice), levelPoints(MeasuredSubstrate));
    return image;
}

ui::WorkImage zqma1::workOnFile() const {
    ui::WorkImage image;
    if (Own.material < 1) return image;
    const HeldWords words;
    if (SelectedDye >= 1) {
        const std::string dye = shownDye();
        const engine::DyeHeaderRecord h = Records.header(Own.material, SelectedDye);
        image.add(dye + ": " + words.name, fieldText(h.name, engine::NameWidth));
        image.add(dye + ": " + words.price, h.unitPrice);
        const std::string* texts[3] = {&h.description1, &h.description2, &h.description3};
        for (int t = 0; t < 3; ++t)
            image.add(dye + ": " + words.text + " " + std::to_string(t + 1), fieldText(*texts[t], HeaderTextWidths[t]));
        std::vector<DyeLevelRecord> rows;
        for (int k = 1; k <= Levels; ++k) rows.push_back(Records.level(Own.material, SelectedDye * Levels + k));
        addLevelItems(image, dye, words.level, levelsSaveKeeps(std::move(rows)));
    }
    if (SubstrateMeasured && SubstrateChoice >= 1) {
        // The record as the file holds it (not the 80-95 % rule of a load).
        DyeLevelRecord stored;
        platform::RecordFile file(engine::substratePath(0), engine::blankLevelImage(), platform::RecordFile::Open::ReadOnly);
        std::vector<uint8_t> bytes(DyeLevelRecord::Size);
        if (file.ok() && file.read(SubstrateChoice, bytes)) engine::decodeLevel(bytes, stored);
        image.add(words.substrate + " " + std::to_string(SubstrateChoice), levelPoints(stored.reflectance));
    }
    return image;
}

}  // namespace tinctor::dyedata
