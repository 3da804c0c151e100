/*
 * Keeps at most one reason per refused control and turns it into text in the language in use. The
 * refusal look is painted first and the reason attached second, because painting drops the reason
 * the control had. Attaching or dropping a reason asks the installed redraw function to draw the
 * window's title again, and reasonToShow picks the newest reason whose control still looks
 * refused. Caption texts go through a cache that is emptied after a caption write.
 */
#include "ui/refusal_reason.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "colour/caption_table.h"
#include "ui/controls.h"
#include "ui/palette.h"
#include "ui/refusal.h"
#include "ui/windows.h"

namespace tinctor::ui {

namespace {

struct Given {
    QPointer<QWidget> control;
    Reason reason;
    unsigned long long order;
};

std::vector<Given>& givenReasons() {
    static std::vector<Given> list;
    return list;
}

unsigned long long reasonsGiven = 0;

std::function<void(QWidget&)>& titleRedraw() {
    static std::function<void(QWidget&)> redraw;
    return redraw;
}

void redrawTitleOf(QWidget& control) {
    // Does nothing until setTitleRedraw has installed a function.
    if (QWidget* window = control.window(); window && titleRedraw()) titleRedraw()(*window);
}

// The refusal colour, or the exchanged colours of a control in that colour at rest.
bool stillRefused(const QWidget& control) {
    // The second test catches a control painted in the refusal colour when it already had that
    // colour: no earlier colour is noted then, so showsRefusalLook alone says no.
    return showsRefusalLook(control) || backColour(&control) == qb(RefusalColour);
}

void forget(const QWidget& control) {
    auto& list = givenReasons();
    // Entries of destroyed controls go too, so the list does not grow with closed windows.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Given& g) { return !g.control || g.control == &control; }),
               list.end());
}

constexpr const char* Separator = "  \u2014  ";

}  // namespace

void detail::attachReason(QWidget& control, Reason reason) {
    forget(control);
    givenReasons().push_back({QPointer<QWidget>(&control), std::move(reason), ++reasonsGiven});
    redrawTitleOf(control);
}

void giveReason(QWidget& control, Reason reason) {
    // The program's log keeps it too (what the colourist saw, for a later look).
    // A root without its caption tables names the reason by its number.
    std::string text = reasonText(reason);
    // With no caption text, number 4101 and detail "row 3" are logged as "reason 4101 row 3".
    if (textOrEnglish(reason.text).empty()) text = "reason " + std::to_string(reason.text) + (text.empty() ? "" : " " + text);
    logRefusal(control.window()->objectName().toStdString() + ": " + text);
    detail::attachReason(control, std::move(reason));
}

void refuseWhile(QWidget& control, Reason reason, std::function<bool()> cause) {
    // Must come before giveReason, since the two-argument overload calls reasonGone and would
    // erase a reason attached earlier.
    refuseWhile(control, std::move(cause));
    giveReason(control, std::move(reason));
}

// Unlike refuse, this writes nothing to the log.
void markWithReason(QWidget& control, Reason reason) {
    setBackColour(&control, qb(RefusalColour));
    detail::attachReason(control, std::move(reason));
}

void markWhile(QWidget& control, Reason reason, std::function<bool()> cause) {
    refuseWhile(control, std::move(cause));
    detail::attachReason(control, std::move(reason));
}

void refuse(QWidget& control, Reason reason) {
    setBackColour(&control, qb(RefusalColour));
    giveReason(control, std::move(reason));
}

namespace {
// Texts read, by caption file and number: held notes name items at every event, and a read
// opens the file. A write to any caption file forgets them.
struct ReadTexts {
    uint64_t writes = 0;
    std::map<std::pair<std::string, int>, std::string> texts;
};

ReadTexts& readTexts() {
    static ReadTexts cache;
    return cache;
}

std::string readTextOrEnglish(int text);
}  // namespace

std::string textOrEnglish(int text) {
    ReadTexts& cache = readTexts();
    if (cache.writes != colour::captionWrites()) {
        cache.texts.clear();
        cache.writes = colour::captionWrites();
    }
    // The file path is part of the key, so a language switch finds its own entries without
    // emptying the cache.
    const std::pair<std::string, int> key{colour::captionFilePath(colour::captions().CurrentLanguage).string(), text};
    if (auto found = cache.texts.find(key); found != cache.texts.end()) return found->second;
    std::string shown = readTextOrEnglish(text);
    cache.texts.emplace(key, shown);
    return shown;
}

namespace {
std::string readTextOrEnglish(int text) {
    std::string shown = colour::captionText(text);
    if (!shown.empty()) return shown;
    // Read from the English table; the language in use and the last text read stay.
    colour::Captions& c = colour::captions();
    // The English read goes through the shared captions object, so its record and text are saved
    // here and put back afterwards.
    const auto record = c.TextRecord;
    const std::string current = c.CurrentText;
    int32_t n = text;
    int16_t english = 1;
    colour::CaptionTableFile(colour::CaptionRead, n, english);
    shown = c.CurrentText;
    c.TextRecord = record;
    c.CurrentText = current;
    return shown;
}
}  // namespace

std::string reasonText(const Reason& reason) {
    std::string text = textOrEnglish(reason.text);
    if (!reason.detail.empty()) text += (text.empty() ? "" : " ") + reason.detail;
    return text;
}

QString reasonToShow(const QWidget& window) {
    // Order numbers only grow, so of reasons 3 and 5 on one window the fifth wins, unless its
    // control no longer looks refused.
    const Given* latest = nullptr;
    for (const Given& g : givenReasons())
        if (g.control && g.control->window() == &window && stillRefused(*g.control) && (!latest || g.order > latest->order))
            latest = &g;
    return latest ? QString::fromStdString(reasonText(latest->reason)) : QString();
}

QString refusalReasonOnTitle(const QWidget& window) {
    const QString title = window.windowTitle();
    const QString head = QString::fromUtf8(Separator) + QString::fromStdString(textOrEnglish(RefusedText)) + " ";
    // Searched from the end, so the same words inside the caption itself are passed over. The
    // heading is read in the current language and matches only a title drawn in it.
    const qsizetype at = title.lastIndexOf(head);
    return at < 0 ? QString() : title.mid(at + head.size()).trimmed();
}

void detail::reasonGone(QWidget& control) {
    // Noted before forget erases the entry; a control that had no reason then causes no redraw.
    const bool had = std::any_of(givenReasons().begin(), givenReasons().end(),
                                 [&](const Given& g) { return g.control == &control; });
    forget(control);
    if (had) redrawTitleOf(control);
}

void detail::setTitleRedraw(std::function<void(QWidget& window)> redraw) { titleRedraw() = std::move(redraw); }

}  // namespace tinctor::ui
