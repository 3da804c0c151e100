#pragma once
// A printed page as the paper shows it: the PDF page rendered to pixels by poppler's pdftoppm,
// and questions a reader of the paper answers from them: does the page carry ink, does each
// word stand in clear paper (not under a box, not invisible), is a frame's outline there, where
// does a colour (the CIELAB point's red rim) or a black disc (the lightness mark) lie. Places
// are in points from the page's top left, as pdftotext gives the words; the printer's twips are
// 20 to the point.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/command_output.h"
#include "tests/support/pdf_words.h"

namespace tinctor::testing {

struct PrintedPage {
    QImage image;      // the page's pixels (or those of a part of it)
    double dpi = 100;  // pixels an inch
    QPointF origin;    // the page point, in points, of the image's top left
    double pixelsPerPoint() const { return dpi / 72; }
    // A rectangle of points as the pixels it covers, kept inside the image.
    QRect pixels(const QRectF& page) const {
        const double k = pixelsPerPoint();
        const QRectF points = page.translated(-origin);
        const QRect r(QPoint(static_cast<int>(std::floor(points.left() * k)), static_cast<int>(std::floor(points.top() * k))),
                      QPoint(static_cast<int>(std::ceil(points.right() * k)) - 1, static_cast<int>(std::ceil(points.bottom() * k)) - 1));
        return r.intersected(image.rect());
    }
};

// Page `page` (from 1) of `pdf` at `dpi`, written beside the PDF as `png` (no image when the
// tools cannot render it).
inline PrintedPage renderedPage(const std::filesystem::path& pdf, int page, double dpi, const std::filesystem::path& png) {
    const std::string n = std::to_string(page);
    commandOutput("pdftoppm -r " + std::to_string(static_cast<int>(dpi)) + " -f " + n + " -l " + n + " -singlefile -png '" +
                  pdf.string() + "' '" + std::filesystem::path(png).replace_extension().string() + "' 2>/dev/null");
    return {QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32), dpi, QPointF()};
}

// The part `points` of page `page` of `pdf` at `dpi` (fine enough for a mark a point wide).
inline PrintedPage renderedPart(const std::filesystem::path& pdf, int page, double dpi, const QRectF& points,
                                const std::filesystem::path& png) {
    const double k = dpi / 72;
    const auto px = [k](double v) { return std::to_string(static_cast<long>(std::floor(v * k))); };
    const std::string n = std::to_string(page);
    commandOutput("pdftoppm -r " + std::to_string(static_cast<int>(dpi)) + " -f " + n + " -l " + n + " -x " +
                  px(points.left()) + " -y " + px(points.top()) + " -W " + px(points.width()) + " -H " +
                  px(points.height()) + " -singlefile -png '" + pdf.string() + "' '" +
                  std::filesystem::path(png).replace_extension().string() + "' 2>/dev/null");
    return {QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32), dpi,
            QPointF(std::floor(points.left() * k) / k, std::floor(points.top() * k) / k)};
}

// Ink: a pixel darker than light grey (the grid's 150 and 170 greys count, paper white does not).
inline bool inked(QRgb p) { return qGray(p) < 200; }
// The CIELAB point's light-red rim on paper.
inline bool reddish(QRgb p) { return qRed(p) > 170 && qGreen(p) < 150 && qBlue(p) < 150 && qRed(p) - qGreen(p) > 60; }

// The share of inked pixels inside `points` (0 for an empty area).
inline double inkShare(const PrintedPage& page, const QRectF& points) {
    const QRect r = page.pixels(points);
    if (r.isEmpty()) return 0;
    long ink = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ink += inked(page.image.pixel(x, y));
    return static_cast<double>(ink) / (static_cast<double>(r.width()) * r.height());
}

// Whether the page carries any ink at all.
inline bool carriesInk(const PrintedPage& page) {
    for (int y = 0; y < page.image.height(); ++y)
        for (int x = 0; x < page.image.width(); ++x)
            if (inked(page.image.pixel(x, y))) return true;
    return false;
}

// The share of the outline of `points` (a frame) that the page shows inked, each edge sampled
// along its length, a pixel either side allowed.
inline double outlineInked(const PrintedPage& page, const QRectF& points) {
    const double k = page.pixelsPerPoint();
    int seen = 0, all = 0;
    auto near = [&](double px, double py) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = static_cast<int>(std::lround(px)) + dx, y = static_cast<int>(std::lround(py)) + dy;
                if (page.image.rect().contains(x, y) && inked(page.image.pixel(x, y))) return true;
            }
        return false;
    };
    const QRectF r((points.left() - page.origin.x()) * k, (points.top() - page.origin.y()) * k, points.width() * k,
                   points.height() * k);
    for (double t = 0.02; t < 0.98; t += 0.02) {
        for (const QPointF& p : {QPointF(r.left() + t * r.width(), r.top()), QPointF(r.left() + t * r.width(), r.bottom()),
                                 QPointF(r.left(), r.top() + t * r.height()), QPointF(r.right(), r.top() + t * r.height())}) {
            ++all;
            seen += near(p.x(), p.y());
        }
    }
    return all == 0 ? 0 : static_cast<double>(seen) / all;
}

// The middle, in points, of the reddish pixels inside `points`; none when there are none.
inline std::optional<QPointF> reddishMiddle(const PrintedPage& page, const QRectF& points) {
    const QRect r = page.pixels(points);
    double sx = 0, sy = 0;
    long n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (reddish(page.image.pixel(x, y))) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    if (n == 0) return std::nullopt;
    return QPointF(sx / n / page.pixelsPerPoint(), sy / n / page.pixelsPerPoint()) + page.origin;
}

// The middle, in points, of the black disc inside `points`: the black pixels (darker than the
// 80 grey of a frame) whose column of black through them runs at least `run` points, so that
// thin lines (a tick, a stroke) across or beside the disc do not count; none when there are none.
inline std::optional<QPointF> blackDiscMiddle(const PrintedPage& page, const QRectF& points, double run) {
    const QRect r = page.pixels(points);
    const auto black = [&](int x, int y) { return r.contains(x, y) && qGray(page.image.pixel(x, y)) < 60; };
    const int least = static_cast<int>(std::ceil(run * page.pixelsPerPoint()));
    double sx = 0, sy = 0;
    long n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom();) {
            if (!black(x, y)) {
                ++y;
                continue;
            }
            int end = y;
            while (black(x, end)) ++end;
            if (end - y >= least)
                for (int k = y; k < end; ++k) {
                    sx += x + 0.5;
                    sy += k + 0.5;
                    ++n;
                }
            y = end;
        }
    if (n == 0) return std::nullopt;
    return QPointF(sx / n / page.pixelsPerPoint(), sy / n / page.pixelsPerPoint()) + page.origin;
}

inline QRectF wordArea(const PdfWord& w) { return QRectF(QPointF(w.xMin, w.yMin), QPointF(w.xMax, w.yMax)); }

// Every word of the page that does not stand in clear paper: a word with no ink in its box (printed
// white, or under a white box) or one whose box is mostly ink (a box or a fill drawn over it).
inline std::vector<std::string> wordInkFaults(const PrintedPage& page, const PdfPage& words) {
    std::vector<std::string> faults;
    for (const PdfWord& w : words.words) {
        const double share = inkShare(page, wordArea(w));
        if (share <= 0.0)
            faults.push_back("\"" + w.text + "\" carries no ink on paper");
        else if (share > 0.62)
            faults.push_back("\"" + w.text + "\" lies under ink (" + std::to_string(static_cast<int>(share * 100)) +
                             " % of its box inked)");
    }
    return faults;
}

}  // namespace tinctor::testing
