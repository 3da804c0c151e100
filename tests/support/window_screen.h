#pragma once
// What a window shows, as lines to compare: each control's caption, back and fore colour,
// whether it is enabled and shown, and a digest of the pixels of each of its pictures.
#include <QCryptographicHash>
#include <QImage>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picture_box.h"

namespace tinctor::testing {

inline std::vector<std::string> screenOf(const ui::Form& form) {
    std::vector<std::string> out;
    for (const auto& [name, array] : form.arrays())
        for (int i : array->indices()) {
            const QWidget* c = array->widget(i);
            out.push_back(name + "(" + std::to_string(i) + ") \"" + ui::caption(c).toStdString() + "\" back " +
                          ui::backColour(c).name().toStdString() + " fore " + ui::foreColour(c).name().toStdString() +
                          (c->isEnabled() ? "" : " disabled") + (c->isVisibleTo(&form) ? "" : " hidden"));
        }
    int k = 0;
    for (const QWidget* child : form.findChildren<const QWidget*>()) {
        // Picture boxes carry no meta-object of their own: told apart by their C++ type.
        const auto* picture = dynamic_cast<const ui::PictureBox*>(child);
        if (!picture) continue;
        const QImage image = picture->image().convertToFormat(QImage::Format_RGB32);
        const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        out.push_back("picture " + std::to_string(k++) + " " + std::to_string(image.width()) + "x" +
                      std::to_string(image.height()) + " " +
                      QCryptographicHash::hash(bits, QCryptographicHash::Md5).toHex().toStdString());
    }
    return out;
}

// The lines of `seen` that differ from `wanted` (same controls in the same order).
inline std::vector<std::string> screenDifferences(const std::vector<std::string>& wanted,
                                                  const std::vector<std::string>& seen) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < wanted.size() || i < seen.size(); ++i) {
        const std::string a = i < wanted.size() ? wanted[i] : "(none)", b = i < seen.size() ? seen[i] : "(none)";
        if (a != b) out.push_back("wanted " + a + "\n   shows " + b);
    }
    return out;
}

}  // namespace tinctor::testing
