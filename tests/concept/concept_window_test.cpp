// The concept pages window headless, by clicking: the title page at every opening and
// activation, one page button marked, each page's lines laid out from the shipped file, the
// blank bands, the busy state while a page is laid out, and a missing page file.
#include <QApplication>
#include <QMouseEvent>

#include "tests/concept/concept_fixture.h"

namespace tinctor::concepts::test {
namespace {

// Counts the pixels of `colour` in a rectangle of the canvas (twips of the canvas).
int pixelsOf(const MODZQ& w, const QColor& colour, int left, int top, int right, int bottom) {
    const QImage& image = w.Picture1->image();
    int n = 0;
    for (int y = px(top); y < std::min(px(bottom), image.height()); ++y)
        for (int x = px(left); x < std::min(px(right), image.width()); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

bool titlePageShows(const MODZQ& w) {
    return w.Picture1->isVisible() && w.Picture1->geometry() == QRect(0, px(1200), w.width(), w.height() - px(100)) &&
           w.Picture1->image().size() == w.Picture1->size();
}

bool parked(const QWidget& line) { return line.geometry() == QRect(px(-100), px(-100), 1, 1); }

void expectPageLaidOut(const MODZQ& w, const std::string& name) {
    const engine::ConceptPage& p = shippedPages().pages.at(name);
    EXPECT_EQ(w.Picture1->geometry(), QRect(px(-200), px(-200), 1, 1)) << name;
    for (int k = 1; k <= 48; ++k) {
        const ui::Label& line = w.Label1[k - 1];
        if (k > p.count) {
            EXPECT_TRUE(parked(line)) << name << " line " << k;
            EXPECT_EQ(line.text(), "") << name << " line " << k;
            continue;
        }
        EXPECT_EQ(line.geometry(), QRect(0, px(1300 + (k - 1) * 700), w.width(), px(1300 + (k - 1) * 700 + 685) - px(1300 + (k - 1) * 700)))
            << name << " line " << k;
        EXPECT_EQ(back(line), QColor(0, 0, 0)) << name << " line " << k;
        EXPECT_EQ(line.text().toStdString(), p.texts[k]) << name << " line " << k;
        if (!p.texts[k].empty()) {
            EXPECT_EQ(ui::foreColour(&line), ui::qb(p.colours[k])) << name << " line " << k;
        }
    }
}

TEST_F(ConceptWindow, OpensAtTheTitlePageWithButtonOneMarked) {
    MODZQ& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "配色原理");  // its user-facing name, in the default language
    EXPECT_EQ(w.size(), QSize(px(21000), px(13700)));
    EXPECT_EQ(back(w.Command1[0]), QColor(255, 0, 255));
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    for (int i = 2; i <= 31; ++i) EXPECT_EQ(back(w.Command1[i]), QColor(192, 192, 192)) << i;
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(64, 64, 64));  // no text page yet
    EXPECT_TRUE(titlePageShows(w));
    // The title lines in their colours and places: yellow from 2100 twips down, light magenta
    // from 4400, light cyan from 6400; none above 2100.
    EXPECT_GT(pixelsOf(w, ui::qb(14), 7500, 2100, 21000, 3300), 500);
    EXPECT_GT(pixelsOf(w, ui::qb(13), 5500, 4400, 21000, 5600), 500);
    EXPECT_GT(pixelsOf(w, ui::qb(11), 5100, 6400, 21000, 7600), 500);
    EXPECT_GT(pixelsOf(w, ui::qb(15), 4500, 5600, 21000, 6400), 100);
    EXPECT_EQ(pixelsOf(w, ui::qb(14), 0, 0, 21000, 2100), 0);
    EXPECT_EQ(pixelsOf(w, ui::qb(14), 0, 2100, 7450, 3300), 0);
    for (int k = 0; k < 48; ++k) EXPECT_TRUE(parked(w.Label1[k])) << k;
}

TEST_F(ConceptWindow, EveryPageButtonShowsItsPageAndIsTheOneMarked) {
    MODZQ& w = open();
    for (int i = 2; i <= 31; ++i) {
        if (i == 28) continue;
        testing::click(&w.Command1[i]);
        EXPECT_EQ(markedButtons(w), std::vector<int>{i}) << i;
        expectPageLaidOut(w, std::string(pageOfButton(i)));
        EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0, 0, 0));
    }
    EXPECT_EQ(back(w.Command1[0]), QColor(255, 0, 255));  // END is never reset
    EXPECT_TRUE(ui::windows().refusals.empty()) << ui::windows().refusals.front();
}

TEST_F(ConceptWindow, ThePagesOwnCasesOnScreen) {
    MODZQ& w = open();
    testing::click(&w.Command1[27]);  // ZQS0006, the longest page
    EXPECT_EQ(w.Label1[16].geometry().top(), px(1300 + 16 * 700));
    EXPECT_EQ(w.Label1[16].text(), "( 本系統在<RGB>顯示屏幕排列色立體，有些色域確實有困難)");
    EXPECT_EQ(ui::foreColour(&w.Label1[16]), QColor(255, 255, 0));
    EXPECT_TRUE(parked(w.Label1[17]));

    testing::click(&w.Command1[19]);  // MOD019: 12 lines, seven texts
    int texts = 0, bands = 0;
    for (int k = 0; k < 48; ++k) {
        texts += w.Label1[k].text().isEmpty() ? 0 : 1;
        bands += parked(w.Label1[k]) ? 0 : 1;
    }
    EXPECT_EQ(texts, 7);
    EXPECT_EQ(bands, 12);
    EXPECT_EQ(w.Label1[11].text(), "(不適合進入調色作業學員可在此結業)");

    // First texts at 1300 + (first - 1) x 700: line 1, 2 or 3 as each page starts.
    const std::pair<int, int> starts[] = {{27, 1}, {12, 1}, {17, 1}, {6, 1},  {18, 1}, {10, 1},
                                          {15, 3}, {3, 3},  {5, 3},  {2, 2},  {31, 2}, {19, 2}};
    for (auto [button, first] : starts) {
        testing::click(&w.Command1[button]);
        for (int k = 1; k < first; ++k) EXPECT_EQ(w.Label1[k - 1].text(), "") << button;
        EXPECT_FALSE(w.Label1[first - 1].text().isEmpty()) << button;
        EXPECT_EQ(w.Label1[first - 1].geometry().top(), px(1300 + (first - 1) * 700)) << button;
    }

    testing::click(&w.Command1[31]);  // the balance table keeps its blanks
    EXPECT_EQ(w.Label1[2].text(), "0.5g    最大誤差 2%");
    EXPECT_EQ(ui::foreColour(&w.Label1[2]), QColor(255, 255, 255));
    EXPECT_EQ(w.Label1[8].text(), "0.5g    最大誤差 8%");
    EXPECT_EQ(ui::foreColour(&w.Label1[8]), QColor(0, 255, 255));
    testing::click(&w.Command1[11]);  // MOD03 line 6 keeps its leading blank
    EXPECT_EQ(w.Label1[5].text(), " 是由選擇的配色組合影響其指數");
}

TEST_F(ConceptWindow, ABlankLineIsAnEmptyBlackBandWithoutItsColour) {
    std::ofstream(engine::conceptPagesPath(), std::ios::binary | std::ios::trunc)
        << "[MOD012]\n1 14 \"  leading\"\n2 12 \"    \"\n4 10 \"after a gap\"\n";
    MODZQ& w = open();
    testing::click(&w.Command1[2]);
    EXPECT_EQ(w.Label1[0].text(), "  leading");
    for (int k : {1, 2}) {
        ui::Label& band = w.Label1[k];
        EXPECT_EQ(band.text(), "") << k;
        EXPECT_EQ(band.geometry(), QRect(0, px(1300 + k * 700), w.width(), px(1300 + k * 700 + 685) - px(1300 + k * 700)));
        EXPECT_EQ(back(band), QColor(0, 0, 0)) << k;
        EXPECT_NE(ui::foreColour(&band), ui::qb(12)) << k;
        QImage shot = band.grab().toImage();
        EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 0, 0)) << k;
    }
    EXPECT_EQ(ui::foreColour(&w.Label1[3]), ui::qb(10));
    EXPECT_TRUE(parked(w.Label1[4]));
}

TEST_F(ConceptWindow, ButtonTwentyEightIsMarkedAndShowsNoPage) {
    MODZQ& w = open();
    testing::click(&w.Command1[4]);
    const QString shown = w.Label1[1].text();
    testing::click(&w.Command1[28]);
    EXPECT_EQ(markedButtons(w), std::vector<int>{28});
    EXPECT_EQ(w.Label1[1].text(), shown);
    EXPECT_TRUE(ui::windows().refusals.empty());
}

TEST_F(ConceptWindow, ButtonZeroBringsTheTitlePageBackInFrontOfTheLines) {
    MODZQ& w = open();
    testing::click(&w.Command1[9]);
    const QString line2 = w.Label1[1].text();
    testing::click(&w.Command1[1]);
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    EXPECT_TRUE(titlePageShows(w));
    EXPECT_EQ(w.childAt(w.width() / 2, px(1300 + 700 + 300)), w.Picture1);  // the canvas hides the lines
    EXPECT_EQ(w.Label1[1].text(), line2);  // kept behind it
    EXPECT_GT(pixelsOf(w, ui::qb(14), 7500, 2100, 21000, 3300), 500);
}

TEST_F(ConceptWindow, ComingBackFromTheMainWindowShowsTheTitlePageAtItsSize) {
    ui::Form main("MPPPM", ui::FormLook{});
    main.show();
    MODZQ& w = open();
    testing::click(&w.Command1[13]);
    w.resizeClient(12000, 8000);  // the user made it smaller
    main.noteActivated();
    w.noteActivated();
    EXPECT_EQ(w.size(), QSize(px(21000), px(13700)));
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    EXPECT_TRUE(titlePageShows(w));

    // Maximised, it is first restored, then sized.
    w.showMaximized();
    ASSERT_TRUE(w.isMaximized());
    main.noteActivated();
    w.noteActivated();
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(w.size(), QSize(px(21000), px(13700)));
    EXPECT_TRUE(titlePageShows(w));
}

TEST_F(ConceptWindow, ClosingAndOpeningAgainStartsAtTheTitlePage) {
    ui::Form main("MPPPM", ui::FormLook{});
    main.show();
    MODZQ& w = open();
    testing::click(&w.Command1[22]);
    testing::click(&w.Command1[0]);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isLoaded());
    main.noteActivated();
    MODZQ& again = open();
    EXPECT_EQ(&again, &w);
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    EXPECT_EQ(back(w.Command1[0]), QColor(255, 0, 255));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(64, 64, 64));
    EXPECT_TRUE(titlePageShows(w));
    for (int k = 0; k < 48; ++k) EXPECT_EQ(w.Label1[k].text(), "") << k;

    // Opening it while it is open brings the one window to the front at its title page.
    testing::click(&w.Command1[25]);
    main.noteActivated();
    EXPECT_TRUE(ui::showForm("MODZQ"));
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    EXPECT_TRUE(titlePageShows(w));
}

// A click as the event loop delivers it, once the page builder lets events through.
void postClick(QWidget* control) {
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    const QPointF global = control->mapToGlobal(at);
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

TEST_F(ConceptWindow, WhileAPageIsLaidOutOtherButtonsAreRefusedAndEndWaits) {
    MODZQ& w = open();
    postClick(&w.Command1[3]);
    QColor whileLaidOut;
    // Delivered right after the click, in the same pump of the layout.
    QMetaObject::invokeMethod(&w, [&] { whileLaidOut = back(w.Command1[3]); }, Qt::QueuedConnection);
    testing::click(&w.Command1[2]);
    EXPECT_EQ(whileLaidOut, ui::qb(ui::RefusalColour));
    EXPECT_NE(back(w.Command1[3]), ui::qb(ui::RefusalColour)) << "the refusal goes once the page is laid out";
    EXPECT_EQ(markedButtons(w), std::vector<int>{2});
    expectPageLaidOut(w, "MOD012");
    EXPECT_EQ(w.busyState().refusedClicks(), 1);

    postClick(&w.Command1[0]);
    testing::click(&w.Command1[27]);
    EXPECT_FALSE(w.isVisible());  // closed once the page was complete
    EXPECT_EQ(w.Label1[16].text(), "( 本系統在<RGB>顯示屏幕排列色立體，有些色域確實有困難)");
}

TEST_F(ConceptWindow, AnActivationDuringALayoutShowsTheTitlePageAfterIt) {
    ui::Form main("MPPPM", ui::FormLook{});
    main.show();
    MODZQ& w = open();
    // The user goes to the main window and back while the page is being laid out.
    QCoreApplication::postEvent(&main, new QEvent(QEvent::WindowActivate));
    QCoreApplication::postEvent(&w, new QEvent(QEvent::WindowActivate));
    testing::click(&w.Command1[30]);
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    EXPECT_TRUE(titlePageShows(w));
    // The page was laid out whole before: its lines stand behind the canvas.
    EXPECT_EQ(w.Label1[15].text(), "( 包含環保汙水費成本 )");
}

class WithoutPageFile : public ConceptWindow {
protected:
    WithoutPageFile() { installPages = false; }
};

TEST_F(WithoutPageFile, PageButtonsAreRefusedAndTheTitlePageStillShows) {
    MODZQ& w = open();
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "d" / "dozi"));  // made at load
    EXPECT_TRUE(titlePageShows(w));
    EXPECT_GT(pixelsOf(w, ui::qb(14), 7500, 2100, 21000, 3300), 500);
    for (int i : {2, 17, 31}) {
        testing::click(&w.Command1[i]);
        EXPECT_EQ(back(w.Command1[i]), ui::qb(ui::RefusalColour)) << i;
        EXPECT_EQ(markedButtons(w), std::vector<int>{1}) << i;
        EXPECT_TRUE(titlePageShows(w)) << i;
    }
    EXPECT_EQ(ui::windows().refusals.size(), 3u);
    testing::click(&w.Command1[1]);
    EXPECT_TRUE(titlePageShows(w));
}

TEST_F(WithoutPageFile, AFolderThatCannotBeMadeDoesNotStopTheWindow) {
    testing::writeBytes(root.path() / "d" / "dozi", {'x'});  // a file where the folder belongs
    MODZQ& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(titlePageShows(w));
    EXPECT_EQ(markedButtons(w), std::vector<int>{1});
    testing::click(&w.Command1[2]);
    EXPECT_EQ(back(w.Command1[2]), ui::qb(ui::RefusalColour));
}

}  // namespace
}  // namespace tinctor::concepts::test
