// k1199 as a window: load, the three choices, the count and the list pages.
#include "search/combination_counter.h"

#include "engine/recipes/combination_enumerator.h"
#include "engine/search/combination_list_page.h"
#include "platform/format_pattern.h"
#include "platform/numeric_text.h"
#include "ui/palette.h"
#include "ui/windows.h"
#include "search/refusal_reasons.h"
#include "ui/refusal_reason.h"

namespace tinctor::search {

namespace {

ui::FormLook counterLook() {
    ui::FormLook look;
    look.back = ui::rgb(128, 128, 128);
    return look;
}

QString shown(double value, const char* pattern) { return QString::fromStdString(platform::formatPattern(value, pattern)); }
void back(QWidget& control, int colour) { ui::setBackColour(&control, ui::qb(colour)); }

// The chosen label of a row of choices in light cyan, the others light grey.
void choose(ui::LabelArray& labels, int index, int count) {
    back(labels[index], 11);  // a missing index throws before anything changes
    for (int k = 0; k < count; ++k)
        if (k != index) back(labels[k], 7);
}

}  // namespace

k1199::k1199() : ui::Form("k1199", counterLook()) {
    setClientSize(counterWidth(), counterHeight());
    build(counterLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Label6.Click = [this](int i) { Label6_Click(i); };
}

void k1199::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2 - 200);
    Label2_Click(0);
    Label3_Click(5);
    Label4_Click(8);
}

void k1199::Form_Activate() { pvbvb(); }

void k1199::pvbvb() { ui::loadCaptions(*this, counterCaptions()); }

// The count belongs to the choices it was made for: a changed choice clears it until the
// next count.
void k1199::clearCount() { Label1[CounterCountLabel].setCaption({}); }

void k1199::Label2_Click(int index) {
    clearCount();
    choose(Label2, index, 9);
    MinDyes = static_cast<int16_t>(index + 1);
}

void k1199::Label3_Click(int index) {
    clearCount();
    choose(Label3, index, 9);
    MaxDyes = static_cast<int16_t>(index + 1);
}

void k1199::Label4_Click(int index) {
    clearCount();
    choose(Label4, index, 24);
    DyeSlotCount = static_cast<int16_t>(index + 1);
}

void k1199::Command1_Click(int index) {
    switch (index) {
        case 0:
            Unload();
            return;
        case 1:
            // The second END closes this window only, as the first does: leaving the program
            // is the main window's END, which a job on its screen would not survive.
            Unload();
            return;
        case 2:
            count();
            return;
        default:
            return;
    }
}

void k1199::count() {
    for (int e = 0; e < CounterEntries; ++e) Label1[e].setCaption({});
    clearCount();
    // The enumerator adjusts what it is given and writes it back: it gets copies, so that the
    // choices and their labels keep what was clicked.
    int16_t n = DyeSlotCount, fewest = MinDyes, most = MaxDyes, count = 0;
    const bool written = engine::EnumerateCombinations(n, fewest, most, count, engine::counterListPath());
    if (!written) {
        Label1[CounterCountLabel].setCaption({});
        ui::refuse(Command1[2], {reason::ListNotWritten, {}});
    } else {
        back(Command1[2], 7);
        // "0" rather than an empty count, which would read as no count at all.
        Label1[CounterCountLabel].setCaption(shown(count, "#####0"));
    }
    Label6_Click(0);
}

void k1199::Label6_Click(int index) {
    choose(Label6, index, CounterPages);
    for (int i = 1; i <= CounterEntries; ++i) Label5[i - 1].setCaption(shown(CounterEntries * index + i, "####0"));
    pppnnn();
}

void k1199::pppnnn() {
    const int32_t first = static_cast<int32_t>(platform::numericValue(ui::caption(&Label5[0]).toStdString()));
    const engine::CombinationListPage page = engine::readCombinationListPage(engine::counterListPath(), first, CounterEntries);
    for (int i = 0; i < CounterEntries; ++i) {
        const auto& text = page.texts[static_cast<std::size_t>(i)];
        Label1[i].setCaption(text ? QString::fromStdString(*text) : QStringLiteral("-"));
    }
}

}  // namespace tinctor::search
