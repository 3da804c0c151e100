// The concept pages window: load, activation, the buttons, the page builder and the title
// page.
#include "concept/concept_window.h"

#include <algorithm>

#include "concept/concept_window_layout.h"
#include "engine/concept/concept_pages.h"
#include "platform/host_path.h"
#include "ui/busy_state.h"
#include "ui/caption_loader.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/timer.h"
#include "ui/windows.h"

namespace tinctor::concepts {

namespace {

bool blankText(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

const QColor DarkGrey(64, 64, 64);
const QColor Black(0, 0, 0);

}  // namespace

MODZQ::MODZQ() : ui::Form("MODZQ", ui::FormLook{ui::rgb(64, 64, 64)}) {
    // An ordinary window: the user may resize, minimise and maximise it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resizeClient(WindowWidth, WindowHeight);
    build(conceptWindowLayout());
    // The text lines: Arial bold where the machine has it, the Ming face for the Chinese.
    for (auto& [k, line] : Label1) {
        QFont font = ui::uiFont(LineFontPoints, true);
        font.setFamilies({QStringLiteral("Arial"), QString::fromLatin1(ui::UiTypeface)});
        ui::setDesignFont(line, font);
    }
    Picture1 = new ui::PictureBox(this);
    Picture1->setBackColor(Black);
    Picture1->FontBold = true;
    Picture1->setGeometryTwips(-200, -200, 15, 15);
    Picture1->raise();
    Command1.Click = [this](int i) { Command1_Click(i); };
    // While a page is laid out, END waits for the layout to end; other buttons are refused.
    busyState().addClosingControl("Command1", 0);
}

MODZQ::~MODZQ() = default;

void MODZQ::Form_Load() {
    ui::loadTitle(*this, 3361);
    // The folder of the system's own files; the window needs nothing from it.
    platform::makeFolders("D:\\DOZI");
    // Every opening starts afresh: nothing of an earlier opening is kept.
    activationPending_ = false;
    setBackColour(DarkGrey);
    int32_t width = 0, height = 0, top = 0;
    int16_t pitch = 0, fontSize = 0;
    PCLSP(width, height, top, pitch, fontSize);
    ui::setBackColour(&Command1[0], QColor(255, 0, 255));
    for (int i = 1; i <= 31; ++i) ui::setBackColour(&Command1[i], ui::qb(ButtonNormal));
}

void MODZQ::Form_Activate() {
    if (busyState().busy()) {
        activationPending_ = true;  // shown once the page being laid out is complete
        return;
    }
    // A maximised window cannot take its size: it is restored first.
    if (isMaximized() || isMinimized()) showNormal();
    PRINT1();
    Command1_Click(1);
}

void MODZQ::markPressed(int index) {
    for (int i = 1; i <= 31; ++i) ui::setBackColour(&Command1[i], ui::qb(ButtonNormal));
    ui::setBackColour(&Command1[index], ui::qb(ButtonPressed));
}

void MODZQ::Command1_Click(int index) {
    Command1[index];  // an index without a button is refused
    if (index == 0) {
        Unload();
        return;
    }
    if (index == 1) {
        markPressed(1);
        placeCanvas();
        MOD00();
        return;
    }
    const std::string_view page = pageOfButton(index);
    if (page.empty()) {
        markPressed(index);  // button 28 has no page: it is marked and shows nothing more
        return;
    }
    // The page is read first: a page that cannot be read is refused and changes nothing.
    engine::ConceptPage text;
    if (!readPage(page, text)) {
        // Why (caption text): the page file is missing or does not hold the page.
        constexpr int PageNotReadText = 4450;
        ui::markWithReason(Command1[index], {PageNotReadText, {}});  // readPage logged what failed
        return;
    }
    markPressed(index);
    print48(text.count, text.texts, text.colours);
}

bool MODZQ::readPage(std::string_view name, engine::ConceptPage& page) {
    std::vector<std::string> problems;
    const engine::ConceptRead read = engine::readConceptPage(name, page, &problems);
    for (const std::string& problem : problems) ui::logRefusal("MODZQ: " + engine::conceptPagesPath().string() + " " + problem);
    if (read != engine::ConceptRead::Found) {
        ui::logRefusal("MODZQ: the page " + std::string(name) +
                       (read == engine::ConceptRead::NoFile ? " cannot be read: the page file is missing"
                                                            : " is not in the page file"));
        return false;
    }
    return true;
}

void MODZQ::PCLSP(int32_t& width, int32_t& height, int32_t& top, int16_t& pitch, int16_t& fontSize) {
    for (auto& [k, line] : Label1) line->setCaption(QString());
    Picture1->setGeometryTwips(-200, -200, 15, 15);
    for (auto& [k, line] : Label1) ui::placeTwips(line, -100, -100, 15, 15);
    width = Width();
    height = Height();
    top = FirstLineTop;
    pitch = LinePitch;
    fontSize = LineFontPoints;
}

void MODZQ::print48(int16_t n, const PageTexts& texts, const PageColours& colours) {
    int32_t width = 0, height = 0, top = 0;
    int16_t pitch = 0, fontSize = 0;
    PCLSP(width, height, top, pitch, fontSize);
    setBackColour(Black);
    const int count = std::clamp<int>(n, 0, TextLines);  // the window has 48 lines
    {
        // Events pass between the lines: other page buttons are refused meanwhile.
        ui::BusyScope busy(busyState());
        for (int k = 1; k <= count; ++k) {
            ui::Label& line = Label1[k - 1];
            ui::placeTwips(&line, 0, top + (k - 1) * pitch, width, pitch - 15);
            ui::setBackColour(&line, Black);
            if (blankText(texts[k])) continue;  // an empty black band, its colour not applied
            line.setCaption(QString::fromStdString(texts[k]));
            ui::setForeColour(&line, ui::qb(colours[k]));
            ui::doEventsNow();
        }
    }
    if (activationPending_ && isLoaded()) {
        activationPending_ = false;
        Form_Activate();
    }
}

void MODZQ::placeCanvas() {
    Picture1->setGeometryTwips(0, CanvasTop, Width(), Height() - 100);
    Picture1->raise();
}

void MODZQ::PRINT1() {
    resizeClient(WindowWidth, WindowHeight);
    placeCanvas();
}

void MODZQ::MOD00() {
    Picture1->Cls();
    Picture1->FontBold = true;
    for (const TitleLine& line : titlePage()) {
        Picture1->FontSize = line.points;
        Picture1->ForeColor = ui::qb(line.colour);
        Picture1->CurrentX = line.left;
        Picture1->CurrentY = line.top;
        Picture1->Print(QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size())));
    }
}

}  // namespace tinctor::concepts
