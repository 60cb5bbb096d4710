#pragma once

#include <QListWidget>

namespace forms {

// The real list control of a list box. As the platform's list control, it scrolls sideways
// only over the width that the list box was given (its horizontal extent), however wide its
// items are: each item is laid out that wide, and a list without an extent never scrolls
// sideways.
class ListWidget : public QListWidget {
public:
    explicit ListWidget(QWidget* parent);
    // Takes the extent in pixels and lays out every item, the ones added since too.
    void SetHorizontalExtent(int pixels);
};

}  // namespace forms
