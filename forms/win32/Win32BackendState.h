#pragma once

#include <exception>
#include <memory>
#include <unordered_map>
#include <vector>

#include "forms/win32/SystemHeaders.h"
#include "forms/win32/Win32Resources.h"

namespace forms {

class Form;
class FormWindow;

// Everything that the Win32 back end keeps, in one place: what its windows share, the windows
// themselves and what ends its event loop.
struct Win32BackendState {
    Win32BackendState();
    ~Win32BackendState();
    Win32BackendState(const Win32BackendState&) = delete;
    Win32BackendState& operator=(const Win32BackendState&) = delete;

    Win32Resources resources;
    std::unordered_map<const Form*, std::unique_ptr<FormWindow>> windows;
    // Windows of forms that let go of them, destroyed once no handler of theirs runs.
    std::vector<std::unique_ptr<FormWindow>> retired;
    // The first exception that a handler let out of a window; Run throws it.
    std::exception_ptr failure;
    // COM was started on this thread for the folder dialog, and ends with the back end.
    bool comReady = false;

    // A handler let the exception out of a window: it may not unwind through the system's
    // code that called the window, so it is kept, and the event loop ends.
    void Fail(std::exception_ptr error);
    FormWindow* Find(const Form& form) const;
    // The form's window, made when it has none.
    FormWindow& WindowFor(Form& form);
    // The owner's window for a modal box or dialog, when it is on screen.
    HWND Owner(const Form* form) const;
    void Retire(const Form& form);
    bool AnyShown() const;
};

// While it lives, every window of the program but the owner (which the system's box or dialog
// disables itself) takes no input: a message box or the folder dialog blocks them all.
class ModalScope {
public:
    ModalScope(const Win32BackendState& state, HWND owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    std::vector<HWND> disabled_;
};

}  // namespace forms
