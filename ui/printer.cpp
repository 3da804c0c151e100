/*
 * Records drawing operations page by page and replays them when the document ends, on the default
 * printer or into a PDF file. paint only stores; nothing reaches a QPrinter until EndDoc calls
 * drawPages. printTarget supplies the file name that selects the PDF route, or an empty one for
 * the printer.
 */
#include "ui/printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/state/working_state.h"
#include "platform/clock.h"
#include "platform/host_path.h"

namespace tinctor::ui {

namespace {
void setUp(QPrinter& printer, const QString& pdfFile) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    // With the full page set, the origin is the paper's corner rather than that of the printable
    // area.
    printer.setFullPage(true);
    if (!pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
}
}  // namespace

QString printTarget(std::string_view window) {
    if (!QPrinterInfo::defaultPrinter().isNull()) return {};
    const std::string& root = engine::shared().DataRoot;
    const std::string folder = (root.empty() ? std::string("D:\\ZQ18VRL") : root) + "\\print";
    platform::makeFolders(folder);
    const platform::DateTime t = platform::clock().now();
    char stamp[32];
    // The remainders bound each field's width, so the stamp's 16 characters and terminator fit the
    // buffer.
    std::snprintf(stamp, sizeof stamp, "_%04d%02d%02d_%02d%02d%02d", t.year % 10000, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    const std::filesystem::path base = platform::hostPath(folder) / (std::string(window) + stamp);
    std::filesystem::path file = base;
    file += ".pdf";
    // Taken names get _2, _3 and so on up to _999. If that is taken too it is returned all the
    // same, and EndDoc then declines to overwrite it.
    for (int n = 2; std::filesystem::exists(file) && n < 1000; ++n) {
        file = base;
        file += "_" + std::to_string(n) + ".pdf";
    }
    return QString::fromStdString(file.string());
}

// A4's size in inches times 1440 twips gives roughly 11909 by 16834.
Printer::Printer(QString pdfFile) : pdfFile_(std::move(pdfFile)) {
    QSizeF inches = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    widthTwips_ = inches.width() * 1440;
    heightTwips_ = inches.height() * 1440;
}

double Printer::ScaleWidth() const { return widthTwips_; }
double Printer::ScaleHeight() const { return heightTwips_; }

void Printer::Cls() {
    // Only the current page is emptied; pages finished by NewPage stay. pages_ must hold at least
    // one page here and in paint.
    pages_.back().clear();
    CurrentX = CurrentY = 0;
}

void Printer::NewPage() {
    pages_.emplace_back();
    CurrentX = CurrentY = 0;
}

// The operation runs later, in drawPages, so whatever it refers to must live until then.
void Printer::paint(const std::function<void(QPainter&)>& op) { pages_.back().push_back(op); }

bool Printer::hasDrawing() const {
    for (const auto& page : pages_)
        if (!page.empty()) return true;
    return false;
}

namespace {

// Whether `file` holds a whole PDF document: its header, and its end-of-file mark near the end.
bool wholePdf(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char head[5] = {};
    const bool headed = std::fread(head, 1, 5, f) == 5 && std::memcmp(head, "%PDF-", 5) == 0;
    char tail[64] = {};
    std::size_t got = 0;
    // A file shorter than 64 bytes cannot be sought that far back from its end, so it is read from
    // the start.
    if (headed && std::fseek(f, -static_cast<long>(sizeof tail), SEEK_END) != 0) std::fseek(f, 0, SEEK_SET);
    if (headed) got = std::fread(tail, 1, sizeof tail, f);
    const bool closed = std::fclose(f) == 0;
    return headed && closed && std::string_view(tail, got).find("%%EOF") != std::string_view::npos;
}

}  // namespace

bool Printer::EndDoc() {
    if (!pdfFile_.isEmpty()) {
        const std::filesystem::path target = pdfFile_.toStdString();
        std::filesystem::path passing = target;
        // The document is drawn under a passing name and renamed once checked, so the target name
        // never shows a half-written file.
        passing += ".part";
        const bool ok = drawPages(QString::fromStdString(passing.string())) && wholePdf(passing);
        std::error_code error;
        // A file that took the name meanwhile is not overwritten.
        const bool free = !std::filesystem::exists(target, error) && !error;
        if (ok && free) std::filesystem::rename(passing, target, error);
        if (!ok || !free || error) {
            // This reuses error, but the outcome is already false whether or not the removal
            // works.
            std::filesystem::remove(passing, error);
            return false;
        }
        return true;
    }
    return drawPages({});
}

bool Printer::drawPages(const QString& pdfFile) {
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, pdfFile);
    QPainter p;
    if (!p.begin(&printer)) {
        // The recorded pages are dropped on failure too, leaving one blank page for the next
        // document.
        pages_.assign(1, {});
        return false;
    }
    // Maps twips to device dots: at 1200 dots per inch, 1440 twips become 1200 dots.
    double scale = printer.resolution() / 1440.0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The printer starts with its first page open, so a new one is needed only between pages.
        if (i > 0) printer.newPage();
        // Saving and restoring keeps the scale from multiplying page by page and one page's pen or
        // font from reaching the next.
        p.save();
        p.scale(scale, scale);
        for (const auto& op : pages_[i]) op(p);
        p.restore();
    }
    // Ending the painter completes the output, which EndDoc needs before wholePdf reads the file.
    bool ok = p.end();
    pages_.assign(1, {});
    return ok;
}

}  // namespace tinctor::ui
