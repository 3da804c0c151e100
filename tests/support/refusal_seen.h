#pragma once
// A refusal as the colourist sees it: the refusal look on the control, and why, on the screen of
// its window in the language in use: the title bar's "refused: <reason>", or the held note naming
// what keeps the window. The program's log is never read here.
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <string>

#include "colour/caption_table.h"
#include "ui/form.h"
#include "ui/refusal_reason.h"

namespace tinctor::testing {

// The held note of a title (after "held:" up to a refusal's reason), empty when it shows none.
inline QString heldNoteOn(const QString& title) {
    const QString head = QString::fromStdString(colour::captionText(ui::HeldText));
    const qsizetype at = title.indexOf(head);
    if (at < 0) return {};
    QString note = title.mid(at + head.size());
    const QString refused = QString::fromUtf8("  \u2014  ") + QString::fromStdString(ui::textOrEnglish(ui::RefusedText));
    if (const qsizetype reason = note.indexOf(refused); reason >= 0) note.truncate(reason);
    return note.trimmed();
}

// An English word where Chinese is in use: a word of two or more small Latin letters (the
// system's own texts; names of dyes and jobs are the colourist's and start with a capital).
inline bool englishWordIn(const QString& text) {
    static const QRegularExpression word(QStringLiteral("(^|[^A-Za-z])[a-z]{2,}($|[^A-Za-z])"));
    return word.match(text).hasMatch();
}

// What the title bar of `window` gives as the reason of a refusal: "refused: …" or the held note.
inline std::string reasonShownOn(const QWidget& window) {
    const QString reason = ui::refusalReasonOnTitle(window);
    if (!reason.isEmpty()) return reason.toStdString();
    const QString held = heldNoteOn(window.windowTitle());
    return held.isEmpty() ? std::string() : colour::captionText(ui::HeldText) + " " + held.toStdString();
}

// Empty when the window of `control` shows why it refused, in the language in use; otherwise
// what the screen lacks.
inline std::string reasonFault(const QWidget& control) {
    const QWidget* window = control.window();
    if (!window) return "no window";
    const QString title = window->windowTitle();
    const QString reason = ui::refusalReasonOnTitle(*window), held = heldNoteOn(title);
    if (reason.isEmpty() && held.isEmpty())
        return "refused without a reason on the screen (title \"" + title.toStdString() + "\")";
    const bool chinese = colour::captions().CurrentLanguage != 1;
    if (chinese && (englishWordIn(reason) || englishWordIn(held)))
        return "refused with a reason in English under Chinese (title \"" + title.toStdString() + "\")";
    return {};
}

}  // namespace tinctor::testing
