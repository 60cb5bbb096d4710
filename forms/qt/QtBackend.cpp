/*
 * Runs the forms on Qt Widgets. Each shown form gets a FormWidget, kept in the shared state's map
 * keyed by the form. Hiding or destroying a form removes that window. Every path that can leave no
 * window on screen schedules a check that ends the event loop. Input handlers run through Deliver,
 * which stores the first escaping exception for Run to rethrow after the loop.
 */
#include "forms/qt/QtBackend.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <stdexcept>
#include <utility>

#include "forms/qt/FormWidget.h"
#include "forms/qt/QtBackendState.h"

namespace forms {
namespace {

QMessageBox::Icon IconFor(int style) {
    // The icon is in bits 0x10 to 0x40 of the style, apart from the buttons. For example, kYesNo |
    // kQuestion is 36, and 36 & 0x70 is 32, which gives the question icon.
    switch (style & 0x70) {
        case kCritical:
            return QMessageBox::Critical;
        case kQuestion:
            return QMessageBox::Question;
        case kExclamation:
            return QMessageBox::Warning;
        case kInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

QtBackendState::QtBackendState() = default;

QtBackendState::~QtBackendState() = default;

void QtBackendState::Deliver(const std::function<void()>& input) {
    try {
        input();
    } catch (...) {
        // Later exceptions are dropped; only the first reaches Run.
        if (!failure) {
            failure = std::current_exception();
        }
        // Ends the loop with code 1, but Run rethrows the stored exception instead of returning
        // that code.
        QCoreApplication::exit(1);
    }
}

FormWidget* QtBackendState::Find(const Form& form) const {
    const auto found = widgets.find(&form);
    return found == widgets.end() ? nullptr : found->second.get();
}

QWidget* QtBackendState::Owner(const Form* form) const {
    FormWidget* widget = form ? Find(*form) : nullptr;
    // A hidden or unknown owner gives null, so the dialog has no parent window.
    return widget && widget->isVisible() ? widget : nullptr;
}

bool QtBackendState::AnyShown() const {
    for (const auto& [form, widget] : widgets) {
        if (!widget->isHidden()) {
            return true;
        }
    }
    return false;
}

void QtBackendState::QuitWhenNoneShown() {
    // The zero-delay call runs once the current event handling returns. With checks as its
    // context, it is dropped if the state is destroyed first.
    QTimer::singleShot(0, &checks, [this] {
        // While a modal dialog runs, the code that opened it asks again when it ends.
        if (!AnyShown() && !QApplication::activeModalWidget()) {
            QCoreApplication::quit();
        }
    });
}

QtBackend::QtBackend() : state_(std::make_unique<QtBackendState>()) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::logic_error("QtBackend needs a QApplication");
    }
    // Without this, Qt would quit when the last window closes, even while a form is being replaced
    // or a dialog is pending.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() = default;

int QtBackend::Run() {
    int code = 0;
    // With a stored failure or no window shown, the loop is not entered and the code stays 0.
    if (!state_->failure && state_->AnyShown()) {
        code = QApplication::exec();
    }
    if (state_->failure) {
        // Clears the stored exception as it throws, so a later Run does not throw it again.
        std::rethrow_exception(std::exchange(state_->failure, nullptr));
    }
    return code;
}

void QtBackend::SetHandCursor(Picture picture, int hotX, int hotY) {
    if (picture.IsEmpty()) {
        state_->resources.SetHandCursor(std::nullopt);
        return;
    }
    state_->resources.SetHandCursor(QCursor(QPixmap::fromImage(ToQImage(picture)), hotX, hotY));
}

FormWidget* QtBackend::WidgetFor(const Form& form) const {
    return state_->Find(form);
}

void QtBackend::ShowForm(Form& form) {
    // Inserts an empty entry on first show, then fills it; a later show reuses the same window.
    auto& widget = state_->widgets[&form];
    if (!widget) {
        widget = std::make_unique<FormWidget>(form, *state_);
    }
    widget->ShowWindow();
}

void QtBackend::HideForm(Form& form) {
    // An unloaded form's window goes with it: the next showing is a fresh, centred window.
    FormDestroyed(form);
    state_->QuitWhenNoneShown();
}

void QtBackend::FormDestroyed(Form& form) {
    const auto found = state_->widgets.find(&form);
    if (found == state_->widgets.end()) {
        return;
    }
    const bool shown = !found->second->isHidden();
    found->second->hide();
    // The form may go away inside one of its window's own event handlers, so the window is
    // deleted once the event loop has it again; hidden, it gets no input until then.
    found->second.release()->deleteLater();
    // The pointer was released above, so erasing the entry does not delete the widget now.
    state_->widgets.erase(found);
    if (shown) {
        state_->QuitWhenNoneShown();
    }
}

void QtBackend::FormChanged(Form& form, const Control* control) {
    if (FormWidget* widget = state_->Find(form)) {
        widget->Refresh(control);
    }
}

int QtBackend::MessageBox(Form* owner, const std::string& text, int style,
                          const std::string& title) {
    QMessageBox box(IconFor(style), ToQString(title), ToQString(text),
                    AsksYesNo(style) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    state_->Owner(owner));
    box.setTextFormat(Qt::PlainText);
    // With Yes and No, Escape and the close box answer No.
    const int answer = box.exec();
    // Any check made while the dialog ran was skipped, so it is asked again here.
    state_->QuitWhenNoneShown();
    return AnswerFor(style, answer == QMessageBox::Yes);
}

std::optional<std::string> QtBackend::BrowseForFolder(Form& owner, const std::string& title) {
    // It opens at the home folder, the top of the tree that the user knows, and never at the
    // process's working folder, which says nothing to the user.
    const QString folder = QFileDialog::getExistingDirectory(
        state_->Owner(&owner), ToQString(title), QDir::homePath(), QFileDialog::ShowDirsOnly);
    // The dialog may have outlived every form window.
    state_->QuitWhenNoneShown();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    // An empty path means the user cancelled.
    return FromQString(QDir::toNativeSeparators(folder));
}

void QtBackend::Minimize(Form& form) {
    if (FormWidget* widget = state_->Find(form)) {
        widget->showMinimized();
    }
}

void QtBackend::BeginMove(Form& form) {
    if (FormWidget* widget = state_->Find(form)) {
        widget->BeginMove();
    }
}

double QtBackend::TextWidthTwips(const Font& font, const std::string& text) {
    // Pixels times 15 twips per pixel; for example, a 40-pixel advance is 600 twips.
    return QFontMetricsF(ToQFont(font)).horizontalAdvance(ToQString(text)) * kTwipsPerPixel;
}

}  // namespace forms
