#pragma once
// A window of the system: a top-level widget placed and sized in twips, with its back and
// fore colour, font and caption, its control arrays built from a layout table, and the
// events Load, Activate and Unload. Every handler runs through guarded(): what it throws
// (an IndexError of a missing control, a failed file step) is logged and shown as the
// refusal colour on the control that was used; the program never dies of one bad click.
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "ui/busy_state.h"
#include "ui/colour_settings.h"
#include "ui/control_array.h"
#include "ui/layout.h"
#include "ui/palette.h"
#include "ui/refusal_reason.h"
#include "ui/work_image.h"

namespace tinctor::ui {

// A window's own looks; controls whose table row gives no colour take the kind's default.
struct FormLook {
    Colour back = rgb(192, 192, 192);
    Colour fore = rgb(0, 0, 0);
    double windowPoints = 9;  // the window font
    bool windowBold = true;
    double controlPoints = 9;  // labels and buttons unless their row says otherwise
    Colour labelBack = inherit(), labelFore = inherit();  // not given: the window's colours
    Colour textBack = rgb(255, 255, 255), textFore = rgb(0, 0, 0);
    Colour buttonBack = rgb(192, 192, 192), buttonFore = rgb(0, 0, 0);
};

// The caption texts of the held note on a title bar: "held:", "not saved", "opened for another job",
// "the main window's recipe changed".
inline constexpr int HeldText = 3465, NotSavedText = 3466, HeldForAnotherJobText = 3467, HeldForMovedGridText = 3468;

class Form : public QWidget {
    Q_OBJECT

public:
    Form(std::string name, FormLook look);
    ~Form() override;

    const std::string& formName() const { return name_; }
    const FormLook& look() const { return look_; }

    // Geometry in twips: the client area, and the window's place on the screen.
    void setClientSize(int widthTwips, int heightTwips);
    // Sizes a window that the user may resize, minimise and maximise (no fixed size).
    void resizeClient(int widthTwips, int heightTwips);
    int Width() const;
    int Height() const;
    void setWidth(int twips);
    int Left() const;
    int Top() const;
    void moveTo(int leftTwips, int topTwips);
    // The screen's size in twips.
    int screenWidth() const;
    int screenHeight() const;

    void setCaption(const QString& caption);
    void setBackColour(const QColor& colour);
    // Removes the window's Close button: it then closes only through its own END.
    void removeCloseButton();

    // Builds the controls of a layout table into the arrays of the same names.
    void build(std::span<const ControlSpec> table);
    // Puts the controls of the table's rows back as the rows lay them out (caption or text,
    // colours, font, enabled, shown): a window opened for the next job starts from its design.
    void restoreDesign(std::span<const ControlSpec> table);
    ArrayBase& array(std::string_view name) const;
    QWidget* control(std::string_view arrayName, int index) const;
    const std::map<std::string, ArrayBase*, std::less<>>& arrays() const { return arrays_; }

    // Loads the window (once), shows it and makes it the active window.
    void Show();
    // Unloads: Form_Unload may cancel; otherwise the window is hidden and `unloaded` fires.
    void Unload();
    bool isLoaded() const { return loaded_; }
    void Load();

    // Runs a handler under the refusal rule; false when it was refused.
    bool guarded(QWidget* source, const std::function<void()>& handler);
    // Form_Activate under the rule that it fires only when this window becomes active
    // coming from another window of the program (not when the program regains focus).
    void noteActivated();
    // The caption language was switched (in any window): a loaded window sets its captions
    // again through languageChanged(); while its loop runs, once after the loop.
    void noteLanguageChanged();

    // Unfiled work, derived from what the files hold, never flagged: workToFile() returns what
    // the window's SAVE, confirm or OK would write or hand over now (every box SAVE stores, the
    // rows' materials), workOnFile() what the files (or the main window) hold of the same items.
    // The window holds unfiled work while they differ. A window that keeps its work across a
    // close (it shows it again at the next opening) holds none by this rule. A close (END, the
    // frame, Unload) is refused while it holds some, and every handler that clears the window or
    // loads something over its work asks refusedOverUnfiledWork() first.
    virtual WorkImage workToFile() const { return {}; }
    virtual WorkImage workOnFile() const { return workToFile(); }
    virtual bool holdsUnfiledWork() const { return workToFile() != workOnFile(); }
    // What keeps the window, as its title bar names it while a refusal over the work shows
    // ("measured patch 1 not saved"); by default the first item that differs, "<item> not saved".
    virtual std::string heldBecause() const;
    // True when the window holds unfiled work: `source` then shows the refusal for as long as it
    // does, the title bar names what keeps the window, and the caller changes nothing.
    bool refusedOverUnfiledWork(QWidget& source);
    // The window's own closing control (its END), which shows a refused close; none by default.
    virtual QWidget* closeControl() { return nullptr; }
    // The title bar names what keeps the window ("held: …") until the work is filed or dropped.
    void showHeld();
    bool showsHeld() const { return showsHeld_; }
    // Draws the title bar: the caption, the held note while it shows, and the reason of the
    // latest refusal still shown in the window (ui/refusal_reason.h).
    void redrawTitle();

    // The job a tool window works on. A window that works on the main window's job says so once,
    // in its constructor; it then notes the job on display (ui/job_identity.h) at its opening.
    // Shown again for another job while it holds no work, it starts as at a first opening
    // (startForNextJob); holding work, it keeps the job it was opened for, and its confirms,
    // takes and printouts ask refusedOverAnotherJob() first.
    void worksOnTheJob() { worksOnTheJob_ = true; }
    bool worksOnAJob() const { return worksOnTheJob_; }
    uint64_t jobOpenedFor() const { return jobOpenedFor_; }
    // True when the window works on no job or on the job on display now.
    bool openedForJobOnDisplay() const;
    // True when the window works on no job, or on the main window's grid and curves as they
    // stood at its opening or its last drop (ui/job_identity.h, gridOnDisplay).
    bool openedForGridOnDisplay() const;
    // True when the window was opened for another job than the one on display, or the main
    // window's recipe or curves changed since it opened (another window's confirm, the
    // colourist's typing): `source` shows the refusal while that holds, the title bar says
    // which, and the caller hands over nothing. The first confirm wins.
    bool refusedOverAnotherJob(QWidget& source);

    // The colour settings the window computes its figures under, when it keeps its own: every
    // handler, load and activation of the window then runs under them, and what was in force
    // before is put back after it, so that no other window's figure stands on them.
    virtual const OwnColourSettings* keptColourSettings() const { return nullptr; }

    // The window's busy state while one of its loops pumps events (busy_state.h).
    BusyState& busyState() { return busy_; }
    // A click or a box left on control (array, index): passes the busy state, then runs the
    // handler under the refusal rule. A click refused while busy shows the refusal colour.
    void click(QWidget* source, std::string_view array, int index, std::function<void()> handler);
    void lostFocus(QWidget* source, std::string_view array, int index, std::function<void()> handler);

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload(int& cancel) {}
    // What a window shows in the caption language; none by default (a window whose captions
    // are all set at load keeps them until it is loaded again).
    virtual void languageChanged() {}
    // A loaded window shown for another job while it holds no work: by default it loads again
    // (Form_Load runs as at a first opening); a window whose load does not reset all it shows
    // overrides this.
    virtual void startForNextJob();
    // A drop (CLS, Cls, "0") starts the window's work again from the main window's grid as it
    // stands now: the window notes that grid, as at an opening.
    void noteGridAtDrop();

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class ArrayBase;
    void registerArray(ArrayBase* array);

    // Form_Unload under the unfiled-work rule; true when the window may close.
    bool mayUnload();

    std::string name_;
    FormLook look_;
    std::map<std::string, ArrayBase*, std::less<>> arrays_;
    void noteJobAtShow();
    // Takes the held note off the title bar once the work is filed or dropped.
    void refreshHeld();

    bool loaded_ = false;
    BusyState busy_;
    bool worksOnTheJob_ = false;
    uint64_t jobOpenedFor_ = 0;
    uint64_t gridOpenedAt_ = 0;
    bool showsHeld_ = false;
    QString caption_;   // the title without held note or refusal reason
    QString heldNote_;  // "held: …" while showsHeld_
    // holdsUnfiledWork() as the recheck numbered heldRecheck_ worked it out: every control
    // refused over the work shares it, and the work cannot change within one recheck.
    unsigned long long heldRecheck_ = 0;
    bool heldAtRecheck_ = false;
};

// Places a control at its table rectangle.
void placeTwips(QWidget* control, int x, int y, int width, int height);

}  // namespace tinctor::ui
