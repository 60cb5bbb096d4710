#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "forms/Picture.h"
#include "forms/Types.h"

namespace forms {

// The forms' values in Qt's terms. Texts in the forms are UTF-8.
QColor ToQColor(Color color);
QRect ToQRect(const Rect& rect);
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
// The font with its fractional point size. Arial falls back to Liberation Sans, which has the
// same metrics, so that texts measure and fit alike where Arial is not installed.
QFont ToQFont(const Font& font);
// The picture's pixels as an image, without a copy: the image keeps them alive. A null image
// for an empty picture.
QImage ToQImage(const Picture& picture);

// What the windows of one back end share: the mouse pointers.
class QtResources {
public:
    QCursor CursorFor(Cursor cursor) const;
    // The pointer shown for Cursor::Hand; without one the system's pointing hand shows.
    void SetHandCursor(std::optional<QCursor> cursor) { hand_ = std::move(cursor); }

private:
    std::optional<QCursor> hand_;
};

}  // namespace forms
