#pragma once

#include <memory>
#include <optional>
#include <string>

#include "forms/Backend.h"

namespace forms {

struct Win32BackendState;

// The back end on plain Win32: one system window for each form shown, drawn from the form's
// model, with the system's EDIT, LISTBOX and COMBOBOX controls for the text boxes and lists, so
// that the messages sent to their handles reach the system's own controls. Texts cross to the
// system in Unicode. The program ends when its last form is hidden.
//
// The program's resources may hold an icon named "APP", which forms with an icon show, and a
// cursor named "HAND", which controls with the hand cursor show (else the system's hand).
class Win32Backend : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    int Run() override;
    void ShowForm(Form& form) override;
    void HideForm(Form& form) override;
    void FormDestroyed(Form& form) override;
    void FormChanged(Form& form, const Control* control) override;
    int MessageBox(Form* owner, const std::string& text, int style,
                   const std::string& title) override;
    std::optional<std::string> BrowseForFolder(Form& owner, const std::string& title) override;
    void Minimize(Form& form) override;
    void BeginMove(Form& form) override;
    double TextWidthTwips(const Font& font, const std::string& text) override;
    intptr_t WindowHandle(Form& form, const Control* control) override;

private:
    std::unique_ptr<Win32BackendState> state_;
};

}  // namespace forms
