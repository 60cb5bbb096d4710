#pragma once

#include "forms/Controls.h"
#include "forms/win32/HostedControl.h"

namespace forms {

// The system's EDIT control for a text box, in Unicode: the user's typing goes to the model,
// and a text that the program sets leaves the caret at its end.
class HostedEdit : public HostedControl {
public:
    HostedEdit(TextBox& textBox, HWND parent, int id, Win32Resources& resources);
    ~HostedEdit() override;

    void Notified(WORD code) override;
    HBRUSH Colours(HDC target) override;

private:
    void SyncContent() override;

    TextBox& textBox_;
    // The back colour's brush, made for the colour it was last given.
    Color backColor_;
    HBRUSH brush_ = nullptr;
    // Set while the control takes the model's text, so that it is not echoed back.
    bool settingText_ = false;
};

}  // namespace forms
