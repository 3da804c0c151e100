#include "mainwindow/phrase_picker.h"

#include "mainwindow/picker_look.h"

#include "engine/records/phrase_list.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "ui/caption_loader.h"
#include "ui/palette.h"
#include "ui/work_image.h"

namespace tinctor::mainwindow {

using engine::shared;

namespace {
constexpr int CurrentColour = 11, OtherColour = 7;
constexpr int EndButton = 0, SaveButton = 2;
}  // namespace

GET420::GET420() : ui::Form("GET420", pickerLook()) {
    setClientSize(PhrasePickerWidth, PhrasePickerHeight);
    build(phrasePickerLayout());
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label3.Click = [this](int i) { Label3_Click(i); };
    Label4.Click = [this](int i) { Label4_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    // A text box holds no more than its record keeps: a longer phrase is refused, never cut.
    for (int i = 1; i <= engine::PhrasesPerPage; ++i) Text1.setStoredWidth(i, engine::PhraseWidth);
}

void GET420::Form_Load() {
    ui::loadLayoutCaptions(*this, 3351, phrasePickerLayout());
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2 - 200);
    auto& s = shared();
    Label4[0].setCaption(QString::fromStdString(s.PhrasePickerText));
    s.PhrasePickerText.clear();  // a close without a pick returns an empty text
    Text1[0].clear();
    Command1[SaveButton].setEnabled(false);
    Command1[SaveButton].setBackColour(ui::qb(OtherColour));
    showPage(1);
}

// A caller that opens the picker while it is open hands over a new title (and perhaps another
// list): the window takes it as at loading, so the title is never returned as a pick.
void GET420::Form_Activate() {
    auto& s = shared();
    if (s.PhrasePickerText.empty()) return;
    keepTyped();
    Label4[0].setCaption(QString::fromStdString(s.PhrasePickerText));
    s.PhrasePickerText.clear();
    showPage(1);
}

void GET420::Form_Unload(int&) { keepTyped(); }

engine::PhrasePage GET420::shownTexts() const {
    engine::PhrasePage texts;
    for (int i = 0; i < engine::PhrasesPerPage; ++i) texts[std::size_t(i)] = Text1[i + 1].text().toStdString();
    return texts;
}

void GET420::keepTyped() {
    if (listShown_ < 0) return;  // no page shown yet
    const std::pair<int, int> key{listShown_, page_};
    // The list the boxes show, which a caller may have changed since.
    engine::PhrasePage onFile;
    auto& list = shared().PhraseListNumber;
    const int16_t inForce = list;
    list = static_cast<int16_t>(listShown_);
    engine::readPhrasePage(page_, onFile);
    list = inForce;
    const engine::PhrasePage shown = shownTexts();
    if (shown == onFile) typed_.erase(key);
    else typed_[key] = shown;
}

namespace {
// The items' names as the held note shows them (caption texts).
constexpr int PhraseListItem = 4222, PhraseItem = 4223;
// Why a page or SAVE refused (caption texts).
constexpr int PhrasePageUnreadText = 4191, PhrasePageNotSavedText = 4192;
}  // namespace

ui::WorkImage GET420::workToFile() const {
    ui::WorkImage image;
    const int list = shared().PhraseListNumber;
    image.add(ui::itemName(PhraseListItem), list);
    const std::string phrase = ui::itemName(PhraseItem);
    for (int page = 1; page <= engine::PhrasePages; ++page) {
        engine::PhrasePage texts;
        if (page == page_ && list == listShown_) texts = shownTexts();
        else if (auto kept = typed_.find({list, page}); kept != typed_.end()) texts = kept->second;
        else engine::readPhrasePage(page, texts);
        for (int i = 0; i < engine::PhrasesPerPage; ++i)
            image.add(phrase + " " + std::to_string(engine::firstPhraseRecord(page) + i), texts[std::size_t(i)]);
    }
    return image;
}

void GET420::showPage(int page) {
    page_ = page;
    for (int p = 0; p < engine::PhrasePages; ++p) Label3[p].setBackColour(ui::qb(p == page - 1 ? CurrentColour : OtherColour));
    for (int i = 0; i < engine::PhrasesPerPage; ++i) {
        Label1[i].setCaption(QString::number(engine::firstPhraseRecord(page) + i));
        Label1[i].setBackColour(ui::qb(OtherColour));
    }
    loadPage();
}

void GET420::loadPage() {
    engine::PhrasePage texts;
    const bool read = engine::readPhrasePage(page_, texts);
    listShown_ = shared().PhraseListNumber;
    // Texts typed on the page and not saved come back.
    if (auto kept = typed_.find({shared().PhraseListNumber, page_}); kept != typed_.end()) texts = kept->second;
    for (int i = 0; i < engine::PhrasesPerPage; ++i) Text1[i + 1].setText(QString::fromStdString(texts[std::size_t(i)]));
    if (!read) ui::refuse(Label3[page_ - 1], {PhrasePageUnreadText, {}});
}

void GET420::Label1_Click(int index) {
    ui::EntryBox& box = Text1[index + 1];
    for (int i = 0; i < engine::PhrasesPerPage; ++i) Label1[i].setBackColour(ui::qb(OtherColour));
    Label1[index].setBackColour(ui::qb(CurrentColour));
    // The box's text as it stands, saved or not.
    shared().PhrasePickerText = engine::phrasePickText(box.text().toStdString());
    Unload();
}

void GET420::Label3_Click(int index) {
    Label3[index];
    keepTyped();
    showPage(index + 1);
}

void GET420::Label4_Click(int index) {
    if (index != 0) return;
    Text1[0].setText(QString::fromLatin1(PhraseAccessCode));
    testAccessCode();
}

void GET420::Text1_LostFocus(int index) {
    if (index == 0) testAccessCode();
}

void GET420::testAccessCode() {
    if (platform::trimmed(Text1[0].text().toStdString()) != PhraseAccessCode) return;
    Command1[SaveButton].setEnabled(true);  // until the window closes
}

void GET420::Command1_Click(int index) {
    Command1[index];
    if (index == EndButton) {
        shared().PhrasePickerText.clear();
        keepTyped();
        Unload();
        return;
    }
    if (index != SaveButton || !Command1[SaveButton].isEnabled()) return;
    engine::PhrasePage texts;
    for (int i = 0; i < engine::PhrasesPerPage; ++i) texts[std::size_t(i)] = Text1[i + 1].text().toStdString();
    // A page that could not be stored keeps its edits on the screen.
    if (!engine::savePhrasePage(page_, texts)) {
        ui::refuse(Command1[SaveButton], {PhrasePageNotSavedText, {}});
        return;
    }
    Command1[SaveButton].setBackColour(ui::qb(OtherColour));
    typed_.erase({shared().PhraseListNumber, page_});
    loadPage();
}

}  // namespace tinctor::mainwindow
