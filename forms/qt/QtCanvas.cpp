/*
 * Carries out the forms' drawing calls on a QPainter, converting rectangles, colours, fonts and
 * pictures with the QtResources helpers. Pens and fonts set by one call stay on the painter for
 * the next, and measures use the painter's device so they match what it draws.
 */
#include "forms/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <string>

#include "forms/qt/QtResources.h"

namespace forms {

void QtCanvas::SetClip(const Rect& box) {
    painter_.setClipRect(ToQRect(box));
}

void QtCanvas::ClearClip() {
    // Turns clipping off entirely rather than going back to an earlier clip, so clips do not nest.
    painter_.setClipping(false);
}

void QtCanvas::Fill(const Rect& box, Color color) {
    painter_.fillRect(ToQRect(box), ToQColor(color));
}

void QtCanvas::Frame(const Rect& box, Color color) {
    // Width 0 is a one-pixel cosmetic pen; shrinking the rectangle by one keeps the outline inside
    // the box, so a 10-wide box at 0 is outlined at columns 0 and 9.
    painter_.setPen(QPen(ToQColor(color), 0));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(ToQRect(box).adjusted(0, 0, -1, -1));
}

void QtCanvas::DrawPicture(const Picture& picture, const Rect& box, bool stretch) {
    const QImage image = ToQImage(picture);
    if (stretch) {
        painter_.drawImage(ToQRect(box), image);
    } else {
        // Unstretched, the picture keeps its own size at the box's corner.
        painter_.drawImage(box.left, box.top, image);
    }
}

void QtCanvas::DrawTextLine(std::string_view text, const Font& font, Color color,
                            const Rect& line) {
    painter_.setFont(ToQFont(font));
    painter_.setPen(ToQColor(color));
    painter_.drawText(ToQRect(line), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      ToQString(text));
}

void QtCanvas::DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                              bool enabled) {
    QStyleOptionButton option;
    option.initFrom(&window_);
    option.rect = ToQRect(box);
    option.text = ToQString(caption);
    option.state |= QStyle::State_Raised;
    option.state.setFlag(QStyle::State_Enabled, enabled);
    painter_.setFont(ToQFont(font));
    option.fontMetrics = painter_.fontMetrics();
    window_.style()->drawControl(QStyle::CE_PushButton, &option, &painter_, &window_);
}

double QtCanvas::TextWidth(const Font& font, std::string_view text) {
    return QFontMetricsF(ToQFont(font), painter_.device()).horizontalAdvance(ToQString(text));
}

int QtCanvas::LineHeight(const Font& font) {
    return QFontMetrics(ToQFont(font), painter_.device()).height();
}

}  // namespace forms
