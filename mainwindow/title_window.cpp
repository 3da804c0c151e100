/*
 * Centres the title window on the screen and gives way to the main window once. Loading starts the
 * timer and notes the time; each tick measures from there, updates the countdown and ends the wait
 * after one second. A click on a label takes the same exit through handOver().
 */
#include "mainwindow/title_window.h"

#include <cmath>

#include "colour/caption_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/title_window_layout.h"
#include "platform/clock.h"
#include "platform/numeric_text.h"

namespace tinctor::mainwindow {

OPENZQ::OPENZQ(std::function<void()> handOver) : ui::Form("OPENZQ", titleWindowLook()), showMain_(std::move(handOver)) {
    setCaption(QString::fromLatin1(ProductTitle));
    setClientSize(TitleWindowWidth, TitleWindowHeight);
    build(titleWindowLayout());
    Label1.Click = [this](int i) { Label1_Click(i); };
    Timer1.Tick = [this] { Timer1_Timer(); };
}

void OPENZQ::Form_Load() {
    moveTo((screenWidth() - Width()) / 2, (screenHeight() - Height()) / 2);
    Timer1.setInterval(10);
    startTime_ = platform::clock().secondsSinceMidnight();
}

void OPENZQ::Form_Activate() { PRINT555(); }

void OPENZQ::PRINT555() {
    colour::readStoredLanguage();
    for (int i = 0; i <= 2; ++i) Label1[i].setCaption(QString::fromStdString(colour::captionText(2718 + i)));
}

void OPENZQ::Timer1_Timer() {
    if (handedOver_) return;
    // The time of day falls back to 0 at midnight: loaded at 86399.5, a tick at 0.2 gives e =
    // 86399.3, which is over 1, so the window hands over at once.
    double e = std::abs(platform::clock().secondsSinceMidnight() - startTime_);
    Label1[7].setCaption(QString::fromStdString(platform::formatNumber(2 - e, "0.0")));
    if (e > 1) handOver();
}

void OPENZQ::Label1_Click(int) { handOver(); }

void OPENZQ::handOver() {
    // The timer stops and later ticks and clicks are ignored first, so the main window is
    // shown once only.
    if (handedOver_) return;
    handedOver_ = true;
    Timer1.setInterval(0);
    // An empty function is allowed: the window then just unloads.
    if (showMain_) showMain_();
    Unload();
}

}  // namespace tinctor::mainwindow
