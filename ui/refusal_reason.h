#pragma once
// Why a refusal was made, shown on the screen of its window for as long as the refusal look
// lasts: the window's title bar carries "<caption>  —  refused: <reason>" (beside a held note,
// when one shows). The reason is a caption text number, read in the language in use each time
// the title is drawn (a language switch redraws it; a text the table lacks reads in English).
// A control refused again without a reason loses the one it had: every refusal names its own.
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace tinctor::ui {

// The caption text that heads a refusal's reason on a title bar: "refused:".
inline constexpr int RefusedText = 4100;
// A handler that failed (a file or a value it needed could not be used): its control's reason.
inline constexpr int HandlerFailedText = 4101;
// Reasons the window layer gives: a text past its field, a click while a loop runs, a window not
// installed, a tool window holding the job, a measurement cancelled, not sent or not answered.
inline constexpr int LongerThanFieldText = 4102, BusyText = 4103, WindowNotOpenedText = 4104, ToolsHoldTheJobText = 4105,
                     MeasurementCancelledText = 4106, MeasurementMissedText = 4107, MeasurementNotSentText = 4108;
// A record its file could not give, or take (nothing changed on file).
inline constexpr int RecordNotReadText = 4460, RecordNotWrittenText = 4461;

struct Reason {
    int text = 0;        // the caption text number of the reason
    std::string detail;  // what follows it, not a text of the table (a row number, a name); may be empty
};

// The refusal colour on `control` until `cause` no longer holds (refuseWhile), with `reason`
// shown on its window's title bar as long as it lasts.
void refuseWhile(QWidget& control, Reason reason, std::function<bool()> cause);
// The refusal of this one action (the refusal colour painted without a cause, which the next
// click that passes in the window takes off), with `reason` shown as long as it lasts.
void refuse(QWidget& control, Reason reason);
// Gives the refusal `control` shows now (painted or with a cause) its reason.
void giveReason(QWidget& control, Reason reason);

// A reason's text in the language in use: the caption text (English when the table of the
// language in use lacks it) and its detail.
std::string reasonText(const Reason& reason);
// A caption text in the language in use, the English one when that table lacks it.
std::string textOrEnglish(int text);
// The reason of the latest refusal still shown on a control of `window`, as its title bar
// shows it; empty when none shows one.
QString reasonToShow(const QWidget& window);

// What the title bar of `window` shows as a refusal's reason now (the text after "refused:"),
// read from the title itself; empty when it shows none. Tests judge a refusal by this.
QString refusalReasonOnTitle(const QWidget& window);

namespace detail {
// The refusal on `control` went (or it was refused again without a reason): its reason goes.
void reasonGone(QWidget& control);
// A window whose reasons changed redraws its title (the window layer's form sets this).
void setTitleRedraw(std::function<void(QWidget& window)> redraw);
}  // namespace detail

}  // namespace tinctor::ui
