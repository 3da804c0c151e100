// YRB31's four blocks: curve sets loaded into and saved from the boxes, the column sums, the
// curve-set, block and column choices and the quick values written by a wavelength click.
#include <bit>
#include <cmath>
#include <cstdint>

#include <string>
#include <utility>
#include <vector>

#include "colour/caption_table.h"
#include "dyedata/basis_curve_window.h"
#include "dyedata/editor_text.h"
#include "engine/dyes/basis_curve_files.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

namespace {

double valueOf(const QString& text) {
    const double v = platform::numericValue(text.trimmed().toStdString());
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

void YRB31::PRINT1() {
    for (int k = 1; k <= 12; ++k) columnSum(k);
}

void YRB31::columnSum(int column) {
    double sum = 0;
    for (int i = 0; i < 31; ++i) sum += valueOf(Text1[columnFirstBox(column) + i].text());
    Label2[14 + column].setCaption(sum > 0 ? shown(sum, "##0.00") : QString());
}

bool YRB31::putget(int mode, int) {
    auto& buffer = engine::basisCurveFiles().YrbBasisBuffer;
    auto setOf = [&](int b) { return platform::toInt32(valueOf(Label2[34 + b].caption())); };
    bool ok = true;
    if (mode == 2) {
        // The flagged blocks' sets land together or not at all.
        std::vector<std::pair<int32_t, engine::YrbBasisRecord>> sets;
        for (int b = 1; b <= 4; ++b) {
            int32_t record = setOf(b);
            if (EditFlags[static_cast<std::size_t>(b - 1)] != '1' || record < 1) continue;
            // The record's own name and spare integer go back with it, whatever was read last.
            if (!engine::YrbTableFile(engine::ReadRecord, record)) {
                ok = false;
                continue;
            }
            // A box still showing its stored text writes the stored value back whole.
            platform::Bounded<float, 1, 31>* curves[3] = {&buffer.Yellow, &buffer.Red, &buffer.Blue};
            for (int c = 0; c < 3; ++c)
                for (int i = 1; i <= 31; ++i) {
                    const ui::EntryBox& box = Text1[blockBox(b, c, i)];
                    (*curves[c])[i] = static_cast<float>(Stored.value(box, valueOf(box.text())));
                }
            sets.emplace_back(record, buffer);
        }
        if (ok && !engine::SaveBasisRecords(sets)) ok = false;
        if (ok) Command1[1].setBackColour(ui::qb(7));
        else ui::refuse(Command1[1], {ui::RecordNotWrittenText, {}});
        // A save that failed reloads nothing: a block whose set cannot be read would come back
        // empty, and what was typed in it would be gone with nothing filed.
        if (!ok) {
            PRINT1();
            return false;
        }
    }
    Stored.forget();
    for (int box = 1; box <= 372; ++box) Stored.show(Text1[box], QString(), 0);
    for (int b = 1; b <= 4; ++b) {
        int32_t record = setOf(b);
        if (record < 1) continue;
        const bool read = engine::YrbTableFile(engine::ReadRecord, record);
        if (read) Label2[34 + b].setBackColour(QColor(0, 0, 0));
        else ui::refuse(Label2[34 + b], {ui::RecordNotReadText, {}});
        if (!read) {
            ok = false;
            continue;
        }
        const platform::Bounded<float, 1, 31>* curves[3] = {&buffer.Yellow, &buffer.Red, &buffer.Blue};
        for (int c = 0; c < 3; ++c)
            for (int i = 1; i <= 31; ++i) {
                const float v = (*curves[c])[i];
                Stored.show(Text1[blockBox(b, c, i)], v > 0 ? shown(v, "0.00") : QString(), v);
            }
    }
    PRINT1();
    return ok;
}

void YRB31::Label4_Click(int index) {
    // A curve set chosen is assigned to the current block at once: a reload of the blocks.
    if (CurrentBlock >= 1 && Activated == 1 && refusedOverUnfiledWork(Label4[index])) return;
    for (int k = 0; k < 45; ++k) Label4[k].setBackColour(ui::qb(0));
    Label4[index].setBackColour(ui::qb(9));
    ChosenCurveSet = static_cast<int16_t>(index + 1);
    AssignmentPending = 1;
    if (CurrentBlock >= 1) blockSelector(CurrentBlock);
}

bool YRB31::blockChanged(int block) const {
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i <= 31; ++i)
            if (!Stored.unchanged(Text1[blockBox(block, c, i)])) return true;
    return false;
}

void YRB31::blockFlag(int block) {
    if (!codeGiven()) return;
    char& flag = EditFlags[static_cast<std::size_t>(block - 1)];
    flag = flag == '1' ? ' ' : '1';
    bool any = false;
    for (int b = 1; b <= 4; ++b) {
        const bool set = EditFlags[static_cast<std::size_t>(b - 1)] == '1';
        Label2[26 + b].setBackColour(ui::qb(set ? 11 : 7));
        any = any || set;
    }
    Command1[1].setEnabled(any);
}

void YRB31::blockSelector(int block) {
    for (int b = 1; b <= 4; ++b) Label2[30 + b].setBackColour(ui::qb(7));
    Label2[30 + block].setBackColour(ui::qb(11));
    CurrentBlock = static_cast<int16_t>(block);
    const bool assign = AssignmentPending == 1 && Activated == 1;
    if (assign && refusedOverUnfiledWork(Label2[30 + block])) return;
    AssignmentPending = 0;
    if (!assign) return;
    Label2[34 + block].setCaption(shown(ChosenCurveSet, "##0"));
    putget(1, 0);
}

void YRB31::columnChoice(int column) {
    for (int k = 1; k <= 12; ++k) Label2[14 + k].setBackColour(ui::qb(7));
    Label2[14 + column].setBackColour(ui::qb(11));
    CurrentColumn = static_cast<int16_t>(column);
    if (!ClearColumnMode) return;
    for (int i = 0; i < 31; ++i) Text1[columnFirstBox(column) + i].clear();
    PRINT1();
    Label2[42].setBackColour(ui::qb(7));
    ClearColumnMode = 0;
}

void YRB31::Label9_Click(int index) {
    for (int k = 0; k < 24; ++k) Label9[k].setBackColour(ui::qb(7));
    Label9[index].setBackColour(ui::qb(11));
    QuickValue = static_cast<float>(valueOf(Label9[index].caption()));
}

void YRB31::Label1_Click(int index) {
    if (index < 31) index += 31;
    for (int k = 31; k <= 61; ++k) Label1[k].setBackColour(ui::qb(7));
    Label1[index].setBackColour(ui::qb(11));
    if (CurrentColumn < 1) return;
    ui::EntryBox& box = Text1[columnFirstBox(CurrentColumn) + (index - 30) - 1];
    if (QuickValue == 0) box.clear();
    else box.setText(shown(QuickValue, "0.00"));
    PRINT1();
}

namespace {

constexpr int BasisSetWord = 3603, CurveWords[3] = {3604, 3605, 3606};

// The items' names but for their block, "yellow 420" and so on, built from the caption table once
// for a whole image rather than for each of its 372 items.
struct BlockWords {
    std::string set;
    std::string points[3][32];  // by curve and point 1-31
};
BlockWords blockWords() {
    BlockWords words;
    words.set = colour::captionText(BasisSetWord);
    for (int c = 0; c < 3; ++c) {
        const std::string curve = colour::captionText(CurveWords[c]) + " ";
        for (int i = 1; i <= 31; ++i) words.points[c][i] = curve + std::to_string(400 + 10 * (i - 1));
    }
    return words;
}

// Items of block b's curve set `set`: the 93 values by curve and point.
template <class Value>
void addBlockItems(ui::WorkImage& image, const BlockWords& words, int b, int32_t set, const Value& value) {
    const std::string block = words.set + " " + std::to_string(set) + " (" + std::to_string(b) + "): ";
    for (int c = 0; c < 3; ++c)
        for (int i = 1; i <= 31; ++i) image.add(block + words.points[c][i], value(c, i));
}

}  // namespace

int32_t YRB31::blockSet(int block) const { return platform::toInt32(valueOf(Label2[34 + block].caption())); }

// The value SAVE writes from the box of block b, curve c, point i.
float YRB31::valueToFile(int b, int c, int i) const {
    const ui::EntryBox& box = Text1[blockBox(b, c, i)];
    return static_cast<float>(Stored.value(box, valueOf(box.text())));
}

// What the file holds there: set `read` of the block, or, where the set could not be read,
// what the block was loaded with.
float YRB31::valueOnFile(int b, int c, int i, const engine::YrbBasisRecord* read) const {
    if (!read) return static_cast<float>(Stored.value(Text1[blockBox(b, c, i)], 0));
    const platform::Bounded<float, 1, 31>* curves[3] = {&read->Yellow, &read->Red, &read->Blue};
    return (*curves[c])[i];
}

ui::WorkImage YRB31::workToFile() const {
    ui::WorkImage image;
    const BlockWords words = blockWords();
    for (int b = 1; b <= 4; ++b) {
        const int32_t set = blockSet(b);
        if (set < 1) continue;
        addBlockItems(image, words, b, set, [&](int c, int i) { return valueToFile(b, c, i); });
    }
    return image;
}

ui::WorkImage YRB31::workOnFile() const {
    ui::WorkImage image;
    const BlockWords words = blockWords();
    for (int b = 1; b <= 4; ++b) {
        const int32_t set = blockSet(b);
        if (set < 1) continue;
        engine::YrbBasisRecord onFile;
        const bool read = engine::ReadFiledBasisRecord(set, onFile);
        addBlockItems(image, words, b, set, [&](int c, int i) { return valueOnFile(b, c, i, read ? &onFile : nullptr); });
    }
    return image;
}

// The first item in which workToFile() and workOnFile() differ, found without the items' names,
// which are alike on both sides: the guard asks after every use of a control. Two values differ
// as the images' texts of them do.
bool YRB31::firstUnfiled(int& block, int& curve, int& point) const {
    for (int b = 1; b <= 4; ++b) {
        const int32_t set = blockSet(b);
        if (set < 1) continue;
        engine::YrbBasisRecord onFile;
        const bool read = engine::ReadFiledBasisRecord(set, onFile);
        for (int c = 0; c < 3; ++c)
            for (int i = 1; i <= 31; ++i) {
                const float toFile = valueToFile(b, c, i), filed = valueOnFile(b, c, i, read ? &onFile : nullptr);
                if (std::bit_cast<uint32_t>(toFile) != std::bit_cast<uint32_t>(filed) &&
                    ui::exactText(toFile) != ui::exactText(filed)) {
                    block = b;
                    curve = c;
                    point = i;
                    return true;
                }
            }
    }
    return false;
}

bool YRB31::holdsUnfiledWork() const {
    int b = 0, c = 0, i = 0;
    return firstUnfiled(b, c, i);
}

std::string YRB31::heldBecause() const {
    int b = 0, c = 0, i = 0;
    if (!openedForJobOnDisplay() || !firstUnfiled(b, c, i)) return Form::heldBecause();
    const BlockWords words = blockWords();
    return words.set + " " + std::to_string(blockSet(b)) + " (" + std::to_string(b) + "): " + words.points[c][i] + " " +
           colour::captionText(ui::NotSavedText);
}

}  // namespace tinctor::dyedata
