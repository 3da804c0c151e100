#pragma once
// The title window OPENZQ: three title lines, their English subtitles and a two-second
// countdown; after more than one second, or at a click on a title line, it hands over to the
// main window and unloads itself.
#include <functional>

#include "ui/form.h"
#include "ui/timer.h"

namespace tinctor::mainwindow {

class OPENZQ : public ui::Form {
    Q_OBJECT

public:
    // `handOver` shows the main window.
    explicit OPENZQ(std::function<void()> handOver);

    ui::LabelArray Label1{*this, "Label1"};
    ui::Timer Timer1{*this};

    void PRINT555();
    void Timer1_Timer();
    void Label1_Click(int index);
    bool handedOver() const { return handedOver_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void handOver();
    std::function<void()> showMain_;
    double startTime_ = 0;  // time of day in seconds when the window was loaded
    bool handedOver_ = false;
};

}  // namespace tinctor::mainwindow
