#include "forms/qt/FormWidget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QWindow>
#include <cmath>

#include "forms/FormPainter.h"
#include "forms/qt/QtCanvas.h"

namespace forms {
namespace {

// The line edit of a text box, drawn flat: its back colour, a single grey line round it and
// one pixel more on either side of the text. Drawn by itself rather than through a style
// sheet, which would load Qt's style sheet machinery for this one widget.
class TextBoxEditor : public QLineEdit {
public:
    explicit TextBoxEditor(QWidget* parent) : QLineEdit(parent) {
        setFrame(false);
        setTextMargins(2, 1, 2, 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        QtCanvas(painter, *this).Frame({0, 0, width(), height()}, {0x80, 0x80, 0x80});
    }
};

// The mouse button codes of the forms, for one button or the set of those held.
int ButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) {
        code |= kLeftButton;
    }
    if (buttons & Qt::RightButton) {
        code |= kRightButton;
    }
    if (buttons & Qt::MiddleButton) {
        code |= kMiddleButton;
    }
    return code;
}

// Shift 1, Ctrl 2, Alt 4, as the forms' mouse events take them.
int ShiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) {
        code |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        code |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        code |= 4;
    }
    return code;
}

// The client pixel that holds the point; positions can be fractional on scaled screens.
QPoint ClientPixel(const QPointF& position) {
    return QPoint(static_cast<int>(std::floor(position.x())),
                  static_cast<int>(std::floor(position.y())));
}

Qt::WindowFlags FlagsFor(const Form& form) {
    if (form.Borderless()) {
        // It keeps its taskbar button: a borderless window that the user minimizes has no
        // other way back.
        return Qt::Window | Qt::FramelessWindowHint;
    }
    if (form.ToolWindow()) {
        return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    }
    return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
}

}  // namespace

FormWidget::FormWidget(Form& form, QtBackendState& backend)
    : QWidget(nullptr, FlagsFor(form)), form_(form), backend_(backend), flags_(FlagsFor(form)) {
    setFixedSize(form.ClientWidth(), form.ClientHeight());
    setMouseTracking(true);
    // The paint event covers every pixel with the back colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FormWidget::ShowWindow() {
    SyncWindow();
    SyncHosted(nullptr);
    const bool first = !shownBefore_;
    shownBefore_ = true;
    if (first) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                            screen->availableGeometry()));
        }
    }
    show();
    raise();
    activateWindow();
    ShowCursorAt(mapFromGlobal(QCursor::pos()));
    if (first) {
        for (const auto& control : form_.Controls()) {
            const auto* textBox = As<TextBox>(*control);
            if (textBox && textBox->Visible() && textBox->Enabled()) {
                editors_.at(textBox)->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
}

void FormWidget::Refresh(const Control* control) {
    if (!control) {
        SyncWindow();
    }
    // The form's font shows in every hosted control.
    SyncHosted(control);
    // A control's new pointer shows without waiting for the mouse to move.
    ShowCursorAt(mapFromGlobal(lastPointer_.toPoint()));
    update();
}

void FormWidget::BeginMove() {
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemMove()) {
        return;
    }
    drag_ = Drag{lastPointer_, pos()};
}

QLineEdit* FormWidget::EditorFor(const TextBox& textBox) const {
    const auto found = editors_.find(&textBox);
    return found == editors_.end() ? nullptr : found->second;
}

ListWidget* FormWidget::ListFor(const ListBox& list) const {
    const auto found = lists_.find(&list);
    return found == lists_.end() ? nullptr : found->second;
}

QComboBox* FormWidget::ComboFor(const ComboBox& combo) const {
    const auto found = combos_.find(&combo);
    return found == combos_.end() ? nullptr : found->second;
}

void FormWidget::SyncWindow() {
    if (const Qt::WindowFlags flags = FlagsFor(form_); flags != flags_) {
        // A window that changes its kind is hidden by Qt; it comes back as it was.
        const bool shown = isVisible();
        flags_ = flags;
        setWindowFlags(flags);
        if (shown) {
            show();
        }
    }
    setWindowTitle(ToQString(form_.Caption()));
    setWindowIcon(form_.Icon().IsEmpty() ? QIcon()
                                         : QIcon(QPixmap::fromImage(ToQImage(form_.Icon()))));
}

void FormWidget::SyncHosted(const Control* only) {
    for (const auto& control : form_.Controls()) {
        if (only && control.get() != only) {
            continue;
        }
        switch (control->Kind()) {
            case ControlKind::TextBox: {
                auto& textBox = static_cast<TextBox&>(*control);
                QLineEdit*& editor = editors_[&textBox];
                if (!editor) {
                    editor = new TextBoxEditor(this);
                    // The user's edits go to the model; a text the model sets comes back only
                    // through Refresh, so an edit is never echoed into the line edit.
                    connect(editor, &QLineEdit::textEdited, this,
                            [this, &textBox](const QString& text) {
                                backend_.Deliver([&] { textBox.TextEdited(FromQString(text)); });
                            });
                }
                SyncEditor(textBox, *editor);
                break;
            }
            case ControlKind::ListBox: {
                auto& list = static_cast<ListBox&>(*control);
                // A list that lies wholly outside the window gets its widget once it comes into
                // view: until then the widget would show nothing, and item views cost start-up
                // time and memory to make.
                if (!lists_.contains(&list) && !rect().intersects(ToQRect(list.Place()))) {
                    break;
                }
                ListWidget*& widget = lists_[&list];
                if (!widget) {
                    widget = new ListWidget(this);
                    widget->setStyleSheet(
                        QStringLiteral("QListWidget { background-color: white; color: black; "
                                       "border: 1px solid #808080; }"));
                    // The syncing blocks the widget's signals, so only the user's choice arrives.
                    connect(widget, &QListWidget::currentRowChanged, this, [this, &list](int row) {
                        backend_.Deliver([&] { list.UserSelected(row); });
                    });
                }
                SyncList(list, *widget);
                break;
            }
            case ControlKind::ComboBox: {
                auto& combo = static_cast<ComboBox&>(*control);
                QComboBox*& widget = combos_[&combo];
                if (!widget) {
                    widget = new QComboBox(this);
                }
                SyncCombo(combo, *widget);
                break;
            }
            case ControlKind::Label:
            case ControlKind::Image:
            case ControlKind::CommandButton:
                break;
        }
    }
}

void FormWidget::SyncEditor(const TextBox& textBox, QLineEdit& editor) {
    QPalette colors = editor.palette();
    colors.setColor(QPalette::Base, ToQColor(textBox.BackColor()));
    colors.setColor(QPalette::Text, Qt::black);
    editor.setPalette(colors);
    editor.setFont(ToQFont(form_.Font()));
    editor.setGeometry(ToQRect(textBox.Place()));
    editor.setEnabled(textBox.Enabled());
    editor.setToolTip(ToQString(textBox.ToolTip()));
    editor.setCursor(backend_.resources.CursorFor(textBox.MouseCursor()));
    const QString text = ToQString(textBox.Text());
    if (editor.text() != text) {
        editor.setText(text);
    }
    editor.setVisible(textBox.Visible());
}

void FormWidget::SyncCombo(const ComboBox& combo, QComboBox& widget) {
    const QSignalBlocker quiet(widget);
    bool same = widget.count() == combo.ListCount();
    for (int i = 0; same && i < combo.ListCount(); ++i) {
        same = widget.itemText(i) == ToQString(combo.List(i));
    }
    if (!same) {
        widget.clear();
        for (int i = 0; i < combo.ListCount(); ++i) {
            widget.addItem(ToQString(combo.List(i)));
        }
    }
    widget.setFont(ToQFont(form_.Font()));
    widget.setGeometry(ToQRect(combo.Place()));
    widget.setEnabled(combo.Enabled());
    widget.setVisible(combo.Visible());
}

void FormWidget::SyncList(const ListBox& list, ListWidget& widget) {
    const QSignalBlocker quiet(widget);
    bool same = widget.count() == list.ListCount();
    for (int i = 0; same && i < list.ListCount(); ++i) {
        same = widget.item(i)->text() == ToQString(list.List(i));
    }
    if (!same) {
        widget.clear();
        for (int i = 0; i < list.ListCount(); ++i) {
            widget.addItem(ToQString(list.List(i)));
        }
    }
    widget.setFont(ToQFont(form_.Font()));
    widget.SetHorizontalExtent(list.HorizontalExtent());
    widget.setCurrentRow(list.ListIndex());
    widget.setGeometry(ToQRect(list.Place()));
    widget.setEnabled(list.Enabled());
    widget.setVisible(list.Visible());
}

bool FormWidget::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate) {
        // Another window has the mouse now (a modal dialog, another program): the pressed
        // control lets go, and a move that the widget does itself ends.
        drag_.reset();
        form_.ReleaseCapture();
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const Control* control = form_.ControlAt(help->pos().x(), help->pos().y());
        if (control && !control->ToolTip().empty()) {
            QToolTip::showText(help->globalPos(), ToQString(control->ToolTip()), this,
                               ToQRect(control->Place()));
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

void FormWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QtCanvas canvas(painter, *this);
    const QRect area = event->region().boundingRect();
    PaintForm(form_, canvas, {area.x(), area.y(), area.width(), area.height()});
}

void FormWidget::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonCode(event->button());
    lastPointer_ = event->globalPosition();
    if (button == 0) {
        return;
    }
    const QPoint at = ClientPixel(event->position());
    backend_.Deliver(
        [&] { form_.MouseDown(button, ShiftCode(event->modifiers()), at.x(), at.y()); });
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    lastPointer_ = event->globalPosition();
    if (drag_) {
        if (event->buttons() & Qt::LeftButton) {
            move(drag_->windowStart + (lastPointer_ - drag_->pointerStart).toPoint());
            return;
        }
        drag_.reset();
    }
    const QPoint at = ClientPixel(event->position());
    backend_.Deliver([&] {
        form_.MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(),
                        at.y());
    });
    ShowCursorAt(at);
}

void FormWidget::ShowCursorAt(const QPoint& at) {
    const Control* control = rect().contains(at) ? form_.ControlAt(at.x(), at.y()) : nullptr;
    setCursor(backend_.resources.CursorFor(control ? control->MouseCursor() : Cursor::Arrow));
}

void FormWidget::mouseReleaseEvent(QMouseEvent* event) {
    lastPointer_ = event->globalPosition();
    if (drag_) {
        // The release ends the move; it is no click on what lay under the pointer.
        drag_.reset();
        return;
    }
    const int button = ButtonCode(event->button());
    if (button == 0) {
        return;
    }
    const QPoint at = ClientPixel(event->position());
    backend_.Deliver([&] { form_.MouseUp(button, ShiftCode(event->modifiers()), at.x(), at.y()); });
}

void FormWidget::closeEvent(QCloseEvent* event) {
    // The form decides: unloading it has the back end hide this window.
    event->ignore();
    backend_.Deliver([&] { form_.Unload(); });
}

}  // namespace forms
