#pragma once
// A window as the colourist sees it: its client area under a drawn title bar carrying the
// window's title (a refusal can name what is held there). Kept as <stem>_<language>.png only
// where TINCTOR_SCREENSHOT_DIR names a folder; nothing is written otherwise.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace tinctor::testing {

inline const char* languageTag(int16_t language) {
    static const char* const tags[4] = {"", "en", "zh_hant", "zh_hans"};
    return language >= 1 && language <= 3 ? tags[language] : "";
}

inline QImage withTitleBar(QWidget& window) {
    constexpr int titleBar = 40, border = 8;
    const QPixmap client = window.grab();
    QImage image(client.width() + 2 * border, client.height() + titleBar + border, QImage::Format_RGB32);
    image.fill(QColor(60, 60, 70));
    QPainter painter(&image);
    painter.fillRect(0, 0, image.width(), titleBar, QColor(40, 60, 110));
    QFont font = QApplication::font();
    font.setPointSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(12, 0, image.width() - 24, titleBar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
    painter.drawPixmap(border, titleBar, client);
    return image;
}

inline void keepTitledShot(QWidget& window, const std::string& stem, int16_t language) {
    const char* keep = std::getenv("TINCTOR_SCREENSHOT_DIR");
    if (!keep) return;
    QDir().mkpath(QString::fromLocal8Bit(keep));
    const QString file = QString::fromLocal8Bit(keep) + "/" + QString::fromStdString(stem) + "_" + languageTag(language) + ".png";
    withTitleBar(window).save(file);
}

}  // namespace tinctor::testing
