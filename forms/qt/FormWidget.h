#pragma once

#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <optional>
#include <unordered_map>

#include "forms/Form.h"
#include "forms/qt/QtResources.h"

class QLineEdit;

namespace forms {

// The window of one form. It draws the form's model, hands the raw mouse input to the form's
// own routing and hosts a real line edit for each text box; everything else lives in the form.
class FormWidget : public QWidget {
    Q_OBJECT

public:
    FormWidget(Form& form, QtResources& resources);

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
    // Creates the line edits of text boxes that have none yet, then syncs them all.
    void SyncEditors();
    void SyncEditor(const TextBox& textBox, QLineEdit& editor);
    void PaintControl(QPainter& painter, const Control& control);

    Form& form_;
    QtResources& resources_;
    std::unordered_map<const TextBox*, QLineEdit*> editors_;
    bool shownBefore_ = false;
    // The pointer's screen position at the latest mouse event.
    QPointF lastPointer_;
    std::optional<Drag> drag_;
};

}  // namespace forms
