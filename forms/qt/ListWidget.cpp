#include "forms/qt/ListWidget.h"

namespace forms {

ListWidget::ListWidget(QWidget* parent) : QListWidget(parent) {
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Text beyond the extent is cut, not shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
}

void ListWidget::SetHorizontalExtent(int pixels) {
    setHorizontalScrollBarPolicy(pixels > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // An item's own size counts otherwise; the line height is the font's, as on the platform.
    const QSize size = pixels > 0 ? QSize(pixels, fontMetrics().height()) : QSize();
    for (int i = 0; i < count(); ++i) {
        if (item(i)->sizeHint() != size) {
            item(i)->setSizeHint(size);
        }
    }
}

}  // namespace forms
