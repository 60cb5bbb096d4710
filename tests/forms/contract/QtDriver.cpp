// Mouse input goes through the window, as the window system delivers it, so that Qt picks the
// child widget under the pointer and a modal window blocks it.
#define QTEST_QPA_MOUSE_HANDLING

#include "QtDriver.h"

#include <qpa/qwindowsysteminterface.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "WhenModal.h"
#include "forms/qt/FormWidget.h"
#include "forms/qt/QtResources.h"

namespace forms::test {
namespace {

// Warning maps to Exclamation; NoIcon and any other value map to None.
BoxIcon IconOf(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::Critical:
            return BoxIcon::Critical;
        case QMessageBox::Question:
            return BoxIcon::Question;
        case QMessageBox::Warning:
            return BoxIcon::Exclamation;
        case QMessageBox::Information:
            return BoxIcon::Information;
        default:
            return BoxIcon::None;
    }
}

}  // namespace

// A form with no widget has no window to act on, so the driver throws instead of doing nothing.
FormWidget& QtDriver::Widget(const Form& form) {
    FormWidget* widget = ui_.WidgetFor(form);
    if (!widget) {
        throw std::logic_error("the form has no window");
    }
    return *widget;
}

QWindow* QtDriver::Window(const Form& form) {
    return Widget(form).windowHandle();
}

// Only text, list and combo boxes have a hosted widget. Any other kind gives nullptr, which
// ShownVisible and ShownEnabled read as false.
QWidget* QtDriver::Hosted(Control& control) {
    FormWidget& widget = Widget(control.Parent());
    switch (control.Kind()) {
        case ControlKind::TextBox:
            return widget.EditorFor(static_cast<TextBox&>(control));
        case ControlKind::ListBox:
            return widget.ListFor(static_cast<ListBox&>(control));
        case ControlKind::ComboBox:
            return widget.ComboFor(static_cast<ComboBox&>(control));
        default:
            return nullptr;
    }
}

void QtDriver::Press(Form& form, int x, int y) {
    // The pointer moves onto the point first, so the hover and the press agree on the widget under
    // it.
    QTest::mouseMove(Window(form), QPoint(x, y));
    QTest::mousePress(Window(form), Qt::LeftButton, {}, QPoint(x, y));
}

void QtDriver::Release(Form& form, int x, int y) {
    QTest::mouseRelease(Window(form), Qt::LeftButton, {}, QPoint(x, y));
}

void QtDriver::Move(Form& form, int x, int y) {
    QTest::mouseMove(Window(form), QPoint(x, y));
}

void QtDriver::Type(const std::string& text) {
    // The window that was shown last is active once the window system has said so.
    QCoreApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        // With no focused widget, the typed text goes nowhere.
        return;
    }
    for (const QChar character : ToQString(text)) {
        // Sends one key click per QChar, carrying the character as its text with Key_unknown, so
        // the line edit inserts the character itself.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

void QtDriver::Pick(ListBox& list, int index) {
    ListWidget* widget = Widget(list.Parent()).ListFor(list);
    const QRect item = widget->visualItemRect(widget->item(index));
    // Item rectangles are in the viewport's coordinates, so the click goes to the viewport at the
    // item's centre.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, item.center());
}

void QtDriver::Close(Form& form) {
    // With synchronous delivery the close is handled before Close returns, so a test can check
    // IsLoaded straight afterwards.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
        Window(form));
}

void QtDriver::TakeMouse() {
    // A shown application-modal dialog takes the mouse from the form, and processEvents lets that
    // happen. The dialog goes away when the function returns.
    QDialog other;
    other.setWindowModality(Qt::ApplicationModal);
    other.show();
    QCoreApplication::processEvents();
}

void QtDriver::Place(Form& form, int left, int top) {
    Widget(form).move(left, top);
}

void QtDriver::AnswerNextBox(BoxButton button, std::function<void(const SeenBox&)> whileWaiting) {
    // The callback reads the box as the user sees it, lets whileWaiting act while the box is up,
    // and then clicks the chosen standard button.
    WhenModal<QMessageBox>(&scope_, [button, whileWaiting](QMessageBox& box) {
        SeenBox seen;
        seen.title = FromQString(box.windowTitle());
        seen.text = FromQString(box.text());
        seen.icon = IconOf(box.icon());
        // Yes and No are listed before Ok, so the buttons come out in the order the test expects,
        // {Yes, No}.
        for (const auto& [standard, shown] : {std::pair{QMessageBox::Yes, BoxButton::Yes},
                                              {QMessageBox::No, BoxButton::No},
                                              {QMessageBox::Ok, BoxButton::Ok}}) {
            if (box.standardButtons() & standard) {
                seen.buttons.push_back(shown);
            }
        }
        // Only a box whose parent is a form's widget has an owner; any other box leaves owner at
        // 0.
        if (const auto* owner = qobject_cast<const FormWidget*>(box.parentWidget())) {
            seen.owner = owner->Model().hWnd();
        }
        if (whileWaiting) {
            whileWaiting(seen);
        }
        // Any button other than Yes or No presses Ok.
        const QMessageBox::StandardButton pressed = button == BoxButton::Yes  ? QMessageBox::Yes
                                                    : button == BoxButton::No ? QMessageBox::No
                                                                              : QMessageBox::Ok;
        box.button(pressed)->click();
    });
}

void QtDriver::AnswerNextFolderDialog(std::optional<std::string> folder,
                                      std::function<void()> whileOpen) {
    WhenModal<QFileDialog>(&scope_, [folder, whileOpen](QFileDialog& dialog) {
        if (whileOpen) {
            whileOpen();
        }
        // With no folder, rejecting the dialog stands for the user cancelling.
        if (!folder) {
            dialog.reject();
            return;
        }
        dialog.setDirectory(ToQString(*folder));
        static_cast<QDialog&>(dialog).accept();
    });
}

void QtDriver::Later(std::function<void()> action) {
    // A zero-delay single-shot timer fires once the event loop runs, in the order the timers were
    // posted. Because it is tied to scope_, it is dropped if scope_ goes away first.
    QTimer::singleShot(0, &scope_, std::move(action));
}

Cursor QtDriver::CursorAt(Form& form, int x, int y) {
    // The pointer comes onto the point from outside the window.
    Move(form, -10, -10);
    Move(form, x, y);
    FormWidget& widget = Widget(form);
    // childAt finds the child under the point; when there is none, the form's own cursor counts.
    QWidget* under = widget.childAt(x, y);
    switch ((under ? under : &widget)->cursor().shape()) {
        case Qt::PointingHandCursor:
        // A bitmap cursor is read as the hand.
        case Qt::BitmapCursor:
            return Cursor::Hand;
        case Qt::IBeamCursor:
            return Cursor::IBeam;
        default:
            return Cursor::Arrow;
    }
}

std::string QtDriver::ToolTipAt(Form& form, int x, int y) {
    QToolTip::hideText();
    // Waits up to two seconds for an earlier tooltip to go, so the text read below cannot be a
    // stale one.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) {
        throw std::runtime_error("the last tooltip stays up");
    }
    FormWidget& widget = Widget(form);
    QWidget* under = widget.childAt(x, y);
    QWidget* target = under ? under : &widget;
    const QPoint at = target->mapFrom(&widget, QPoint(x, y));
    // The help event carries the point in the target's own coordinates and in screen coordinates.
    QHelpEvent help(QEvent::ToolTip, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &help);
    // When no tooltip comes up, the result is an empty string.
    return QToolTip::isVisible() ? FromQString(QToolTip::text()) : std::string();
}

std::optional<Color> QtDriver::ColorAt(Form& form, int x, int y) {
    FormWidget& widget = Widget(form);
    // The window draws what it was told to draw again, and only that, as it does when the
    // window system asks it for its next frame.
    QCoreApplication::processEvents();
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(widget.windowHandle(), &update);
    // Grabs a 1×1 region of the window at the client point; a null image means the colour cannot
    // be told.
    const QImage pixel = widget.screen()->grabWindow(widget.winId(), x, y, 1, 1).toImage();
    if (pixel.isNull()) {
        return std::nullopt;
    }
    const QColor color = pixel.pixelColor(0, 0);
    return Color{static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                 static_cast<uint8_t>(color.blue())};
}

WindowLook QtDriver::Look(Form& form) {
    WindowLook look;
    const FormWidget* widget = ui_.WidgetFor(form);
    if (!widget) {
        // A form with no widget gives the default look, with shown set to false.
        return look;
    }
    look.shown = widget->isVisible();
    look.minimized = widget->isMinimized();
    // The tool kind is tested before the frameless flag, so a frameless tool window counts as
    // Tool.
    look.kind = widget->windowType() == Qt::Tool                          ? WindowKind::Tool
                : widget->windowFlags().testFlag(Qt::FramelessWindowHint) ? WindowKind::Borderless
                                                                          : WindowKind::Normal;
    look.caption = FromQString(widget->windowTitle());
    look.hasIcon = !widget->windowIcon().isNull();
    look.clientWidth = widget->width();
    look.clientHeight = widget->height();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The window counts as centred when its centre is within two pixels, measured as a Manhattan
    // distance, of the work area's centre.
    look.centred = (widget->geometry().center() - screen.center()).manhattanLength() <= 2;
    return look;
}

std::string QtDriver::ShownText(TextBox& textBox) {
    const QLineEdit* editor = Widget(textBox.Parent()).EditorFor(textBox);
    return editor ? FromQString(editor->text()) : std::string();
}

std::vector<std::string> QtDriver::ShownItems(Control& control) {
    std::vector<std::string> items;
    FormWidget& widget = Widget(control.Parent());
    // Items are read from a list widget or a combo widget. Any other control, or one with no
    // widget, gives an empty vector.
    if (const auto* list = As<ListBox>(control); list && widget.ListFor(*list)) {
        const ListWidget& shown = *widget.ListFor(*list);
        for (int i = 0; i < shown.count(); ++i) {
            items.push_back(FromQString(shown.item(i)->text()));
        }
    } else if (const auto* combo = As<ComboBox>(control); combo && widget.ComboFor(*combo)) {
        const QComboBox& shown = *widget.ComboFor(*combo);
        for (int i = 0; i < shown.count(); ++i) {
            items.push_back(FromQString(shown.itemText(i)));
        }
    }
    return items;
}

int QtDriver::ShownSelection(ListBox& list) {
    const ListWidget* widget = Widget(list.Parent()).ListFor(list);
    // A list with no widget reports -1, the same as no selection.
    return widget ? widget->currentRow() : -1;
}

int QtDriver::ShownExtent(ListBox& list) {
    const ListWidget* widget = Widget(list.Parent()).ListFor(list);
    // The list lays each item out as wide as its extent.
    return widget && widget->count() > 0 ? std::max(0, widget->item(0)->sizeHint().width()) : 0;
}

bool QtDriver::ShownVisible(Control& control) {
    const QWidget* hosted = Hosted(control);
    // isHidden is false for a widget that has not been hidden itself, even when its window is not
    // shown.
    return hosted && !hosted->isHidden();
}

bool QtDriver::ShownEnabled(Control& control) {
    const QWidget* hosted = Hosted(control);
    return hosted && hosted->isEnabled();
}

}  // namespace forms::test
