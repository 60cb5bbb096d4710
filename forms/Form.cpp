/*
 * Keeps a window's design values, its controls and its loaded and shown state, and routes mouse
 * input among them. Setters store only changed values, and they report them to the back end only
 * while the form is shown. A press captures the top-most control under the point, later moves go
 * to that control, and a release over it clicks it. Where no control is hit, the form's own
 * handlers get the point unchanged.
 */
#include "forms/Form.h"

#include <algorithm>

namespace forms {

Form::Form(Backend& backend, std::string name, int clientWidth, int clientHeight)
    : backend_(backend), name_(std::move(name)), width_(clientWidth), height_(clientHeight) {}

Form::~Form() {
    if (shown_) {
        backend_.HideForm(*this);
    }
    backend_.FormDestroyed(*this);
}

intptr_t Form::hWnd() {
    // The back end gives 0 when it holds no system window for the form; then the form's own handle
    // answers.
    const intptr_t system = backend_.WindowHandle(*this, nullptr);
    return system != 0 ? system : Handle();
}

void Form::SetCaption(std::string caption) {
    SetOwn(caption_, std::move(caption));
}

void Form::SetBackgroundPicture(Picture picture) {
    SetOwn(background_, std::move(picture));
}

void Form::SetBackColor(Color color) {
    SetOwn(backColor_, color);
}

void Form::SetFont(forms::Font font) {
    SetOwn(font_, std::move(font));
}

void Form::SetIcon(Picture icon) {
    SetOwn(icon_, std::move(icon));
}

void Form::SetBorderless(bool borderless) {
    SetOwn(borderless_, borderless);
}

void Form::SetToolWindow(bool toolWindow) {
    SetOwn(toolWindow_, toolWindow);
}

void Form::FormChanged() {
    if (shown_) {
        backend_.FormChanged(*this, nullptr);
    }
}

Control* Form::ControlAt(int x, int y) const {
    // The search runs from the back, since later controls are drawn on top and must win where
    // boxes overlap.
    const auto hit = std::find_if(controls_.rbegin(), controls_.rend(), [&](const auto& c) {
        return c->Visible() && c->Enabled() && c->Place().Contains(x, y);
    });
    return hit == controls_.rend() ? nullptr : hit->get();
}

void Form::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    if (onLoad) {
        onLoad();
    }
}

void Form::Show() {
    Load();
    // The load handler may unload the form again; then it is not shown.
    if (loaded_) {
        shown_ = true;
        backend_.ShowForm(*this);
    }
}

void Form::Unload() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    captured_ = nullptr;
    if (shown_) {
        shown_ = false;
        backend_.HideForm(*this);
    }
}

void Form::SetWindowState(WindowState state) {
    if (state == WindowState::Minimized && shown_) {
        backend_.Minimize(*this);
    }
}

void Form::MouseDown(int button, int shift, int x, int y) {
    Control* target = ControlAt(x, y);
    if (!target) {
        if (onMouseDown) {
            onMouseDown(button, shift, x, y);
        }
        return;
    }
    captured_ = target;
    if (target->onMouseDown) {
        const Rect place = target->Place();
        // The control gets the point relative to its box: a press at (130, 70) on a control whose
        // box starts at (100, 50) arrives as (30, 20).
        target->onMouseDown(button, shift, x - place.left, y - place.top);
    }
}

void Form::MouseMove(int buttons, int shift, int x, int y) {
    // A captured control keeps getting moves outside its box, where its relative point can turn
    // negative.
    Control* target = captured_ ? captured_ : ControlAt(x, y);
    if (!target) {
        if (onMouseMove) {
            onMouseMove(buttons, shift, x, y);
        }
        return;
    }
    if (target->onMouseMove) {
        const Rect place = target->Place();
        target->onMouseMove(buttons, shift, x - place.left, y - place.top);
    }
}

void Form::MouseUp(int /*button*/, int /*shift*/, int x, int y) {
    Control* pressed = captured_;
    // Capture ends with every release, whether or not a click follows.
    captured_ = nullptr;
    if (pressed && pressed == ControlAt(x, y) && pressed->onClick) {
        pressed->onClick();
    }
}

double Form::TextWidth(const std::string& text) const {
    return backend_.TextWidthTwips(font_, text);
}

void Form::ControlChanged(Control& control) {
    if (shown_) {
        backend_.FormChanged(*this, &control);
    }
}

intptr_t Form::HandleMessage(uint32_t message, intptr_t wParam, intptr_t /*lParam*/) {
    if (message == kWmNcLButtonDown && wParam == kHtCaption && shown_) {
        backend_.BeginMove(*this);
    }
    return 0;
}

}  // namespace forms
