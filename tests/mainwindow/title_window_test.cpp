// The title window on an injected clock: the countdown, the hand-over after more than one
// second or at a click, and only once.
#include <gtest/gtest.h>

#include "colour/caption_table.h"
#include "mainwindow/title_window.h"
#include "platform/clock.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_root.h"
#include "ui/windows.h"

namespace tinctor::mainwindow {
namespace {

// Time stands still here until a test assigns seconds, so the elapsed time the window sees is
// exactly what the test sets.
class FixedClock : public platform::Clock {
public:
    double seconds = 36000.0;  // 10:00:00
    double secondsSinceMidnight() const override { return seconds; }
};

// Puts the text in the shared caption record, then has the file routine write that record as
// number n of the language. The shared record keeps the text afterwards.
void writeCaption(int16_t language, int32_t n, const std::string& text) {
    colour::captions().TextRecord.Text.setText(text);
    colour::CaptionTableFile(colour::CaptionWrite, n, language);
}

class TitleWindowTest : public testing::WithTempRoot {
protected:
    void SetUp() override {
        testing::qtApp();
        // Windows and captions are shared by the whole process, so what an earlier test left in
        // them is cleared before a window is built.
        ui::windows().reset();
        colour::captions().reset();
        platform::setClock(&clock);
    }
    // The clock is a member of the fixture, so its pointer is withdrawn before the fixture is
    // destroyed.
    void TearDown() override { platform::setClock(nullptr); }
    FixedClock clock;
    int handOvers = 0;
};

TEST_F(TitleWindowTest, CountsDownFromTwoAndHandsOverAfterMoreThanOneSecond) {
    OPENZQ title([this] { ++handOvers; });
    title.Show();
    EXPECT_EQ(title.Timer1.interval(), 10);
    // The label shows 2 less the elapsed seconds to one place: 0.96 leaves 1.04, shown as 1.0.
    // Exactly 1.0 must not hand over yet.
    const std::pair<double, const char*> ticks[] = {{0.0, "2.0"}, {0.5, "1.5"}, {0.96, "1.0"}, {1.0, "1.0"}};
    for (auto [elapsed, shown] : ticks) {
        clock.seconds = 36000.0 + elapsed;
        title.Timer1_Timer();
        EXPECT_EQ(title.Label1[7].text().toStdString(), shown) << elapsed;
        EXPECT_EQ(handOvers, 0) << elapsed;
    }
    clock.seconds = 36001.01;
    title.Timer1_Timer();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(title.isVisible());
    EXPECT_EQ(title.Timer1.interval(), 0);  // stopped before the hand-over
    // Later ticks and clicks do not hand over again.
    clock.seconds = 36002.0;
    title.Timer1_Timer();
    testing::click(&title.Label1[0]);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(TitleWindowTest, ClickOnATitleLineHandsOverAtOnce) {
    OPENZQ title([this] { ++handOvers; });
    title.Show();
    // The clock has not moved since Show, so only the click can cause this hand-over.
    testing::click(&title.Label1[1]);
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(title.isVisible());
}

TEST_F(TitleWindowTest, TitleLinesComeFromTheStoredLanguage) {
    writeCaption(3, 2718, "Line one");
    writeCaption(3, 2719, "Line two");
    writeCaption(3, 2720, "Line three");
    colour::storeLanguageChoice(3);
    // Empties the captions in memory, so the language and the lines checked below must come from
    // what was stored.
    colour::captions().reset();
    OPENZQ title([] {});
    title.Show();
    EXPECT_EQ(colour::captions().CurrentLanguage, 3);
    EXPECT_EQ(title.Label1[0].text(), "Line one");
    EXPECT_EQ(title.Label1[1].text(), "Line two");
    EXPECT_EQ(title.Label1[2].text(), "Line three");
    EXPECT_EQ(title.Label1[6].text(), "2018  10  09");
    // Centred on the screen.
    EXPECT_NEAR(title.Left(), (title.screenWidth() - title.Width()) / 2, 15);
}

}  // namespace
}  // namespace tinctor::mainwindow
