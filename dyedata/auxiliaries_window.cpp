// ZQdata: construction, load, captions and the dispatch of its buttons and labels.
#include "dyedata/auxiliaries_window.h"

#include "dyedata/star_password.h"
#include "platform/numeric_text.h"
#include "platform/rounding.h"
#include "ui/palette.h"

namespace tinctor::dyedata {

namespace {

ui::FormLook auxiliariesLook() {
    ui::FormLook look;
    look.back = ui::rgb(192, 192, 192);
    return look;
}
}  // namespace

ZQdata::ZQdata() : ui::Form("ZQdata", auxiliariesLook()) {
    setClientSize(AuxiliaryWindowWidth, AuxiliaryWindowHeight);
    build(auxiliariesWindowLayout());
    maskWithStars(Text1[0], *this);
    Command1.Click = [this](int i) { Command1_Click(i); };
    Label1.Click = [this](int i) { Label1_Click(i); };
    Label2.Click = [this](int i) { Label2_Click(i); };
    Label13.Click = [this](int i) { Label13_Click(i); };
    Label20.Click = [this](int i) { Label20_Click(i); };
    Label21.Click = [this](int i) { Label21_Click(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text1.KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
    Text1.KeyDown = [this](int i, int key, int shift) { Text1_KeyDown(i, key, shift); };
    // Box 17 gives the four-character code: a longer text is refused, never cut to it.
    Text1.setStoredWidth(17, 4);
}

void ZQdata::Form_Load() {
    ui::kk28ss(*this, 0, Position);
    XZChoice = 0;
    LoadedRecord = 0;  // the first row of page 1 is loaded afresh
    Label1[32].setBackColour(ui::qb(7));
    Label1[33].setBackColour(ui::qb(7));
    Label13_Click(0);
    pvbvb();
    Command1[1].setEnabled(false);
}

void ZQdata::pvbvb() {
    ui::chooseLanguage(0);
    ui::loadCaptions(*this, auxiliariesWindowCaptions());
    Label1[12].setCaption(Label1[12].caption() + QStringLiteral("%"));
}

void ZQdata::Command1_Click(int index) {
    switch (index) {
        case 0:
            // Refused (END shows it, the title names what keeps the window) over unfiled work.
            if (refusedOverUnfiledWork(Command1[0])) break;
            ui::kk28ss(*this, ui::PositionSave, Position);
            Unload();
            break;
        case 1: store(); break;
        case 2: break;  // usage: no window shows it
        case 3:
        case 4:
            // Refused where it was clicked over an edit row not stored: the next page would
            // load its first row into it.
            if (refusedOverUnfiledWork(Command1[index])) break;
            Label13_Click(CurrentPage % AuxiliaryPages);
            break;
        default: Command1[index]; break;
    }
}

void ZQdata::Label1_Click(int index) {
    auto toggleBox = [&](int box, const QString& first, const QString& second) {
        ui::EntryBox& b = Text1[box];
        b.setText(b.text() == first ? second : first);
    };
    switch (index) {
        case 0: search(); break;
        case 3: toggleBox(4, QStringLiteral("D"), QStringLiteral("A")); break;
        case 5: toggleBox(6, QStringLiteral("%"), QStringLiteral("g/l")); break;
        case 9:
            Text1[0].setText(QLatin1String(AuxiliaryAccessCode));
            applyCode();
            break;
        case 22: {
            // The first four characters of box 17 over "0000": "12" gives "1200".
            const QString typed = Text1[17].text().trimmed().left(4);
            QString code = QStringLiteral("0000");
            code.replace(0, typed.size(), typed);
            Label21[0].setCaption(code);
            break;
        }
        case 32:
        case 33:
            XZChoice = index == 32 ? 1 : 2;
            Label1[32].setBackColour(ui::qb(XZChoice == 1 ? 11 : 7));
            Label1[33].setBackColour(ui::qb(XZChoice == 2 ? 11 : 7));
            break;
        default:
            if (index >= 16 && index <= 21) {
                const double h = platform::numericValue(Label1[index].caption().toStdString());
                if (!(h >= 1) || h > AuxiliarySearchLimit) return;
                for (int r = 0; r < AuxiliaryRows; ++r) Label2[r].setCaption(recordNumberText(platform::toInt32(h) + r));
                refreshList();
            }
            break;  // headers and "XZ": no action
    }
}

void ZQdata::Label20_Click(int index) {
    if (index != 0) return;
    const QString now = Label20[0].caption().trimmed();
    Label20[0].setCaption(now == QLatin1String("0") ? QStringLiteral("1") : now == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("0"));
}

void ZQdata::Label21_Click(int index) {
    if (index != 0) return;
    const QString now = Label21[0].caption();
    if (now.isEmpty()) {
        Label21[0].setCaption(QStringLiteral("1000"));
        return;
    }
    int d = now.left(1).toInt() + 1;  // a first character that is no digit counts 0
    if (d > 4) d = 0;
    Label21[0].setCaption(QString::number(d) + QStringLiteral("000"));
}

}  // namespace tinctor::dyedata
