#pragma once

#include "forms/Messages.h"
#include "forms/win32/SystemHeaders.h"

namespace forms {

// A window of the system as the forms' messages reach it: a message sent with
// SendControlMessage to the window's handle goes to the system's own window, as an ANSI
// message whose texts are in the system code page.
class SystemWindowTarget : public MessageTarget {
public:
    explicit SystemWindowTarget(HWND window)
        : MessageTarget(reinterpret_cast<intptr_t>(window)), window_(window) {}

    HWND Window() const { return window_; }
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override {
        return SendMessageA(window_, message, static_cast<WPARAM>(wParam), lParam);
    }

private:
    HWND window_;
};

}  // namespace forms
