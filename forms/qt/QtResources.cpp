/*
 * Converts the forms' colours, rectangles, texts, fonts and pictures to Qt values, and text back
 * again, and picks the Qt pointer for each forms cursor.
 */
#include "forms/qt/QtResources.h"

#include "platform/Text.h"

namespace forms {

QColor ToQColor(Color color) {
    // Alpha is not carried over; the QColor is fully opaque.
    return QColor(color.r, color.g, color.b);
}

QRect ToQRect(const Rect& rect) {
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QString ToQString(std::string_view text) {
    // The size is passed, so the view needs no terminating NUL.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) {
    return text.toUtf8().toStdString();
}

QFont ToQFont(const Font& font) {
    QStringList families{ToQString(font.family)};
    // The match ignores case, so "arial" also gets the fallback as a second family.
    if (platform::EqualsIgnoreCase(font.family, "Arial")) {
        families.append(QStringLiteral("Liberation Sans"));
    }
    QFont result;
    result.setFamilies(families);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    return result;
}

QImage ToQImage(const Picture& picture) {
    if (picture.IsEmpty()) {
        return {};
    }
    // The image reads the picture's own pixels; its copy of the picture keeps them alive. Qt's
    // 32-bit ARGB is a native word: blue, green, red, alpha in a little-endian memory.
    const bool alpha = picture.BytesPerPixel() == 4;
    // Four bytes a pixel take an alpha format, any other count a three-byte one; for example
    // red-first order with four bytes gives Format_RGBA8888.
    constexpr bool kRedFirst = kPixelOrder == PixelOrder::Rgb;
    const QImage::Format format =
        alpha ? (kRedFirst ? QImage::Format_RGBA8888 : QImage::Format_ARGB32)
              : (kRedFirst ? QImage::Format_RGB888 : QImage::Format_BGR888);
    return QImage(
        picture.Pixels().data(), picture.Width(), picture.Height(),
        static_cast<qsizetype>(picture.Stride()), format,
        [](void* kept) { delete static_cast<Picture*>(kept); }, new Picture(picture));
}

QCursor QtResources::CursorFor(Cursor cursor) const {
    switch (cursor) {
        case Cursor::Hand:
            return hand_ ? *hand_ : QCursor(Qt::PointingHandCursor);
        case Cursor::IBeam:
            return QCursor(Qt::IBeamCursor);
        case Cursor::Arrow:
            // Arrow, and any value not listed above, ends at the arrow pointer below.
            break;
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace forms
