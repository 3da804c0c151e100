#pragma once
// The printer: the picture-box operations on paper. The operations of each page are kept
// and drawn onto the printer (or into a PDF file when no printer is named) at EndDoc, with
// the same painter code as the screen.
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/canvas.h"

namespace tinctor::ui {

// Where a window's printing goes: empty (the default printer) when the system has one set up,
// otherwise a new PDF file <data root>/print/<window>_<yyyymmdd>_<hhmmss>[_n].pdf, its folder
// made. A file of the same name is never overwritten.
QString printTarget(std::string_view window);

class Printer : public Canvas {
public:
    // `pdfFile` empty: the system's default printer.
    explicit Printer(QString pdfFile = {});

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    QColor BackColor() const override { return QColor(255, 255, 255); }
    void Cls() override;  // starts the current page afresh
    void NewPage();
    // Prints every page; false when the printer or file could not be opened.
    bool EndDoc();
    int pageCount() const { return static_cast<int>(pages_.size()); }

protected:
    void paint(const std::function<void(QPainter&)>& op) override;

private:
    QString pdfFile_;
    double widthTwips_, heightTwips_;
    std::vector<std::vector<std::function<void(QPainter&)>>> pages_{1};
};

}  // namespace tinctor::ui
