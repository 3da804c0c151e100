#pragma once
// The phrase picker GET420: six pages of 70 texts of the phrase list `PhraseListNumber`
// under the caller's title (handed over in `PhrasePickerText`); a click on a row returns its
// text in `PhrasePickerText`, "end" (or closing the window) returns an empty text. Behind
// the access code the page can be edited and saved.
#include <map>
#include <utility>
#include <vector>

#include "engine/records/phrase_list.h"

#include "ui/form.h"
#include "ui/layout.h"

namespace tinctor::mainwindow {

inline constexpr const char* PhraseAccessCode = "4172039586*";
inline constexpr int PhrasePickerWidth = 10800;
inline constexpr int PhrasePickerHeight = 11520;

class GET420 : public ui::Form {
    Q_OBJECT

public:
    GET420();

    ui::LabelArray Label1{*this, "Label1"};  // row labels 0-69: the record numbers
    ui::LabelArray Label3{*this, "Label3"};  // page buttons 0-5
    ui::LabelArray Label4{*this, "Label4"};  // 0 the title
    ui::TextArray Text1{*this, "Text1"};     // 0 the access code, 1-70 the texts
    ui::ButtonArray Command1{*this, "Command1"};  // 0 end, 2 SAVE

    int currentPage() const { return page_; }
    void showPage(int page);

    void Command1_Click(int index);
    void Label1_Click(int index);
    void Label3_Click(int index);
    void Label4_Click(int index);
    void Text1_LostFocus(int index);

    // The texts the window holds for every page of the list shown: typed texts not saved are
    // kept across a page change and a close (shown again at the next opening), so it holds
    // none that a close could lose.
    ui::WorkImage workToFile() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

private:
    void loadPage();
    void testAccessCode();
    engine::PhrasePage shownTexts() const;
    void keepTyped();  // the page's texts that differ from the list's, kept for its next showing
    int page_ = 1;
    int listShown_ = -1;  // the list whose page the boxes show
    std::map<std::pair<int, int>, engine::PhrasePage> typed_;  // (list, page): texts not saved
};

const std::vector<ui::ControlSpec>& phrasePickerLayout();

}  // namespace tinctor::mainwindow
