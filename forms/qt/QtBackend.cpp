#include "forms/qt/QtBackend.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <stdexcept>
#include <unordered_map>

#include "forms/qt/FormWidget.h"
#include "forms/qt/QtResources.h"

namespace forms {
namespace {

QMessageBox::Icon IconFor(int style) {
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

struct QtBackend::Impl {
    QtResources resources;
    std::unordered_map<const Form*, std::unique_ptr<FormWidget>> widgets;
    // Owns the pending checks for the end of the program, so that they die with the back end.
    QObject checks;

    FormWidget* Find(const Form& form) const {
        const auto found = widgets.find(&form);
        return found == widgets.end() ? nullptr : found->second.get();
    }

    // The owner's window for a modal dialog, when it is on screen.
    QWidget* Owner(const Form* form) const {
        FormWidget* widget = form ? Find(*form) : nullptr;
        return widget && widget->isVisible() ? widget : nullptr;
    }

    bool AnyShown() const {
        for (const auto& [form, widget] : widgets) {
            if (!widget->isHidden()) {
                return true;
            }
        }
        return false;
    }

    // Ends the event loop when no form is shown any more. The check waits for the event loop,
    // so that code which hides one form and shows the next keeps the program running, and it
    // waits while a modal dialog runs: the dialog's end asks again.
    void QuitWhenNoneShown() {
        QTimer::singleShot(0, &checks, [this] {
            if (!AnyShown() && !QApplication::activeModalWidget()) {
                QCoreApplication::quit();
            }
        });
    }
};

QtBackend::QtBackend() : impl_(std::make_unique<Impl>()) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        throw std::logic_error("QtBackend needs a QApplication");
    }
    QApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend() = default;

int QtBackend::Run() {
    if (!impl_->AnyShown()) {
        return 0;
    }
    return QApplication::exec();
}

void QtBackend::SetHandCursor(Picture picture, int hotX, int hotY) {
    if (picture.IsEmpty()) {
        impl_->resources.SetHandCursor(std::nullopt);
        return;
    }
    impl_->resources.SetHandCursor(QCursor(QPixmap::fromImage(ToQImage(picture)), hotX, hotY));
}

FormWidget* QtBackend::WidgetFor(const Form& form) const {
    return impl_->Find(form);
}

void QtBackend::ShowForm(Form& form) {
    auto& widget = impl_->widgets[&form];
    if (!widget) {
        widget = std::make_unique<FormWidget>(form, impl_->resources);
    }
    widget->ShowWindow();
}

void QtBackend::HideForm(Form& form) {
    // An unloaded form's window goes with it: the next showing is a fresh, centred window.
    FormDestroyed(form);
    impl_->QuitWhenNoneShown();
}

void QtBackend::FormDestroyed(Form& form) {
    const auto found = impl_->widgets.find(&form);
    if (found == impl_->widgets.end()) {
        return;
    }
    const bool shown = !found->second->isHidden();
    found->second->hide();
    // The form may go away inside one of its window's own event handlers, so the window is
    // deleted once the event loop has it again; hidden, it gets no input until then.
    found->second.release()->deleteLater();
    impl_->widgets.erase(found);
    if (shown) {
        impl_->QuitWhenNoneShown();
    }
}

void QtBackend::FormChanged(Form& form, const Control* control) {
    if (FormWidget* widget = impl_->Find(form)) {
        widget->Refresh(control);
    }
}

int QtBackend::MessageBox(Form* owner, const std::string& text, int style,
                          const std::string& title) {
    QMessageBox box(IconFor(style), ToQString(title), ToQString(text),
                    AsksYesNo(style) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    impl_->Owner(owner));
    box.setTextFormat(Qt::PlainText);
    // With Yes and No, Escape and the close box answer No.
    const int answer = box.exec();
    impl_->QuitWhenNoneShown();
    return AnswerFor(style, answer == QMessageBox::Yes);
}

std::optional<std::string> QtBackend::BrowseForFolder(Form& owner, const std::string& title) {
    // It opens at the home folder, the top of the tree that the user knows, and never at the
    // process's working folder, which says nothing to the user.
    const QString folder = QFileDialog::getExistingDirectory(
        impl_->Owner(&owner), ToQString(title), QDir::homePath(), QFileDialog::ShowDirsOnly);
    impl_->QuitWhenNoneShown();
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return FromQString(QDir::toNativeSeparators(folder));
}

void QtBackend::Minimize(Form& form) {
    if (FormWidget* widget = impl_->Find(form)) {
        widget->showMinimized();
    }
}

void QtBackend::BeginMove(Form& form) {
    if (FormWidget* widget = impl_->Find(form)) {
        widget->BeginMove();
    }
}

double QtBackend::TextWidthTwips(const Font& font, const std::string& text) {
    return QFontMetricsF(ToQFont(font)).horizontalAdvance(ToQString(text)) * kTwipsPerPixel;
}

}  // namespace forms
