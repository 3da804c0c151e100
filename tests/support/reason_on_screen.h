#pragma once
// A refusal judged as the colourist sees it: the reason on the window's title bar, compared with
// the text the shipped caption files (data/captions/advrl1..3.txt) give in the language in use,
// read here from the files themselves; and a held note's item named in that language.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/temp_root.h"
#include "ui/form.h"
#include "ui/refusal_reason.h"

namespace tinctor::testing {

// Text `number` of the shipped caption file of `language` (1 English, 2 Traditional, 3
// Simplified Chinese), as the file writes it; empty when the file has none.
inline std::string shippedCaption(int16_t language, int number) {
    static std::map<int16_t, std::map<int, std::string>> files;
    auto& texts = files[language];
    if (texts.empty()) {
        std::ifstream in(sourceDataDir() / "captions" / ("advrl" + std::to_string(language) + ".txt"));
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.find('\t');
            if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
            texts[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
        }
    }
    const auto at = texts.find(number);
    return at == texts.end() ? std::string() : at->second;
}

// The reason as it should read: the text, then its detail after a blank.
inline std::string shippedReason(int16_t language, int number, const std::string& detail = {}) {
    return shippedCaption(language, number) + (detail.empty() ? "" : " " + detail);
}

// What is wrong with the reason `window` shows for a refusal of text `number` in `language`:
// none shown, another text, or the English text under Chinese. Empty when it is right.
inline std::string reasonFault(const QWidget& window, int16_t language, int number, const std::string& detail = {}) {
    const std::string shown = ui::refusalReasonOnTitle(window).toStdString();
    const std::string wanted = shippedReason(language, number, detail);
    if (shown.empty()) return "no reason on the title bar \"" + window.windowTitle().toStdString() + "\"";
    if (language != 1 && shown == shippedReason(1, number, detail)) return "the English reason \"" + shown + "\" under Chinese";
    if (shown != wanted) return "the reason \"" + shown + "\", not \"" + wanted + "\"";
    return {};
}

// What is wrong with the held note on `window`'s title: it must read "<held:> <item> <not
// saved>" in `language`, the item named as `item` gives it from the shipped texts.
inline std::string heldItemFault(const QWidget& window, int16_t language, const std::string& item) {
    const std::string title = window.windowTitle().toStdString();
    const std::string wanted = shippedCaption(language, ui::HeldText) + " " + item + " " + shippedCaption(language, ui::NotSavedText);
    if (title.find(wanted) == std::string::npos) return "the title \"" + title + "\" does not name \"" + wanted + "\"";
    return {};
}

}  // namespace tinctor::testing
