/*
 * Keeps the back end's map from forms to windows. Find only looks a window up, while WindowFor
 * creates one when it is missing. Retire hands a window to the retired list, where Run destroys it
 * later. ModalScope disables every other window for as long as it lives.
 */
#include "forms/win32/Win32BackendState.h"

#include "forms/win32/FormWindow.h"

namespace forms {

Win32BackendState::Win32BackendState() = default;

Win32BackendState::~Win32BackendState() = default;

void Win32BackendState::Fail(std::exception_ptr error) {
    // Only the first failure is kept. Later ones are dropped, but each of them still posts a quit.
    if (!failure) {
        failure = std::move(error);
    }
    PostQuitMessage(1);
}

FormWindow* Win32BackendState::Find(const Form& form) const {
    const auto found = windows.find(&form);
    return found == windows.end() ? nullptr : found->second.get();
}

// A window that cannot be made throws and leaves no entry behind.
FormWindow& Win32BackendState::WindowFor(Form& form) {
    auto found = windows.find(&form);
    if (found == windows.end()) {
        found = windows.emplace(&form, std::make_unique<FormWindow>(form, *this)).first;
    }
    return *found->second;
}

HWND Win32BackendState::Owner(const Form* form) const {
    const FormWindow* window = form ? Find(*form) : nullptr;
    return window && window->Shown() ? window->Handle() : nullptr;
}

void Win32BackendState::Retire(const Form& form) {
    const auto found = windows.find(&form);
    if (found != windows.end()) {
        // The window stays alive in retired, because a handler of its own may still be on the
        // stack.
        found->second->Retire();
        retired.push_back(std::move(found->second));
        windows.erase(found);
    }
}

bool Win32BackendState::AnyShown() const {
    for (const auto& [form, window] : windows) {
        if (window->Shown()) {
            return true;
        }
    }
    return false;
}

ModalScope::ModalScope(const Win32BackendState& state, HWND owner) {
    for (const auto& [form, window] : state.windows) {
        const HWND handle = window->Handle();
        // Only windows that were enabled are disabled and recorded. The destructor re-enables just
        // those, so a window that was already disabled stays disabled.
        if (handle != owner && IsWindowEnabled(handle)) {
            EnableWindow(handle, FALSE);
            disabled_.push_back(handle);
        }
    }
}

ModalScope::~ModalScope() {
    for (const HWND window : disabled_) {
        EnableWindow(window, TRUE);
    }
}

}  // namespace forms
