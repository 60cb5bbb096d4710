#pragma once

#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <optional>
#include <unordered_map>

#include "forms/Form.h"
#include "forms/qt/ListWidget.h"
#include "forms/qt/QtBackendState.h"

class QComboBox;
class QLineEdit;

namespace forms {

// The window of one form. It draws the form's model, hands the raw mouse input to the form's
// own routing and hosts real Qt controls for the text, list and combo boxes; everything else
// lives in the form.
class FormWidget : public QWidget {
    Q_OBJECT

public:
    FormWidget(Form& form, QtBackendState& backend);

    Form& Model() const { return form_; }
    // Shows and activates the window: the first time centred on the primary screen, with the
    // keyboard focus in the first text box.
    void ShowWindow();
    // Brings the window in step with a changed property of the control, or of the form
    // itself when the control is null.
    void Refresh(const Control* control);
    // Moves the window with the pointer until the left button comes up. The window system
    // does it where it can; elsewhere (an X server without a window manager) the widget
    // follows the pointer itself.
    void BeginMove();
    // The line edit that hosts the text box; null for a text box of another form.
    QLineEdit* EditorFor(const TextBox& textBox) const;
    // The list control that hosts the list box; null for a list box of another form.
    ListWidget* ListFor(const ListBox& list) const;
    // The combo box control that hosts the combo box; null for one of another form.
    QComboBox* ComboFor(const ComboBox& combo) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the pointer and the window were when a move that the widget does itself began.
    struct Drag {
        QPointF pointerStart;
        QPoint windowStart;
    };

    void SyncWindow();
    // Brings the real widgets of the text and list boxes in step with their models, making
    // those that are missing: of the one control only, or of all when it is null.
    void SyncHosted(const Control* only);
    void SyncEditor(const TextBox& textBox, QLineEdit& editor);
    void SyncList(const ListBox& list, ListWidget& widget);
    void SyncCombo(const ComboBox& combo, QComboBox& widget);
    // Shows the pointer of what lies at the client point.
    void ShowCursorAt(const QPoint& at);

    Form& form_;
    QtBackendState& backend_;
    // The window kind last given to the window.
    Qt::WindowFlags flags_;
    std::unordered_map<const TextBox*, QLineEdit*> editors_;
    std::unordered_map<const ListBox*, ListWidget*> lists_;
    std::unordered_map<const ComboBox*, QComboBox*> combos_;
    bool shownBefore_ = false;
    // The pointer's screen position at the latest mouse event.
    QPointF lastPointer_;
    std::optional<Drag> drag_;
};

}  // namespace forms
