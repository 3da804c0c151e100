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
    // Prints every page; false when the printer or file could not be opened or written. A PDF
    // file is written whole under a passing name and then renamed to its own: after a failure
    // no file of its name exists, never a half-written one.
    bool EndDoc();
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Whether anything was drawn on a page since the document began (a caller that has
    // nothing to print leaves the printer alone).
    bool hasDrawing() const;

protected:
    void paint(const std::function<void(QPainter&)>& op) override;

private:
    // Draws the pages on the printer, or into `pdfFile` when it is given.
    bool drawPages(const QString& pdfFile);
    QString pdfFile_;
    double widthTwips_, heightTwips_;
    std::vector<std::vector<std::function<void(QPainter&)>>> pages_{1};
};

}  // namespace tinctor::ui
