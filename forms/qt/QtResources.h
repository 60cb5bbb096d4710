#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "forms/Picture.h"
#include "forms/Types.h"

namespace forms {

// The forms' values in Qt's terms. Texts in the forms are UTF-8.
QColor ToQColor(Color color);
QString ToQString(const std::string& text);
std::string FromQString(const QString& text);
// The font with its fractional point size. Arial falls back to Liberation Sans, which has the
// same metrics, so that texts measure and fit alike where Arial is not installed.
QFont ToQFont(const Font& font);
// A copy of the picture's pixels; a null image for an empty picture.
QImage ToQImage(const Picture& picture);

// What the windows of one back end share: the pictures already converted for drawing, and
// the mouse pointers.
class QtResources {
public:
    // The picture ready to draw. Each picture is converted once: the cache keeps a copy of
    // the picture, so that the pixels it is keyed by stay where they are.
    const QPixmap& PixmapFor(const Picture& picture);

    QCursor CursorFor(Cursor cursor) const;
    // The pointer shown for Cursor::Hand; without one the system's pointing hand shows.
    void SetHandCursor(std::optional<QCursor> cursor) { hand_ = std::move(cursor); }

private:
    struct Converted {
        Picture picture;
        QPixmap pixmap;
    };
    std::unordered_map<const uint8_t*, Converted> pixmaps_;
    std::optional<QCursor> hand_;
};

}  // namespace forms
