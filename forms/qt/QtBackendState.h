#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>

#include "forms/qt/QtResources.h"

class QWidget;

namespace forms {

class Form;
class FormWidget;

// Everything that the Qt back end keeps, in one place: what its windows share, the windows
// themselves and what ends its event loop.
struct QtBackendState {
    QtBackendState();
    ~QtBackendState();

    QtResources resources;
    std::unordered_map<const Form*, std::unique_ptr<FormWidget>> widgets;
    // The first exception that a handler let out while the back end delivered input.
    std::exception_ptr failure;
    // Owns the pending checks for the end of the program, so that they die with the back end.
    QObject checks;

    // Delivers one input to the forms. An exception that the forms let out never unwinds
    // through Qt's event dispatch: it is kept for Run to throw, and the event loop ends.
    void Deliver(const std::function<void()>& input);
    FormWidget* Find(const Form& form) const;
    // The owner's window for a modal dialog, when it is on screen.
    QWidget* Owner(const Form* form) const;
    bool AnyShown() const;
    // Ends the event loop when no form is shown any more. The check waits for the event loop,
    // so that code which hides one form and shows the next keeps the program running, and it
    // waits while a modal dialog runs: the dialog's end asks again.
    void QuitWhenNoneShown();
};

}  // namespace forms
