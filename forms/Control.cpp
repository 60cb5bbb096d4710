/*
 * Stores a control's shown properties and tells its form of each real change. Every setter
 * compares first and returns without calling Changed when the value is the same, so setting a
 * value twice redraws once. Handles come from the back end when it hosts a system window, else
 * from the control itself.
 */
#include "forms/Control.h"

#include "forms/Form.h"
#include "platform/Errors.h"

namespace forms {

Control::Control(Form& form, std::string name, int index, Rect rect)
    : form_(form), name_(std::move(name)), index_(index), rect_(rect) {}

void Control::SetPlace(Rect rect) {
    if (rect_ == rect) {
        return;
    }
    rect_ = rect;
    Changed();
}

void Control::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Changed();
    }
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Changed();
}

void Control::SetMouseCursor(Cursor cursor) {
    if (cursor_ != cursor) {
        cursor_ = cursor;
        Changed();
    }
}

void Control::SetToolTip(std::string text) {
    if (toolTip_ != text) {
        toolTip_ = std::move(text);
        Changed();
    }
}

intptr_t Control::hWnd() const {
    throw platform::NoSuchPropertyError();
}

// A back end without system windows answers 0, so the control's own handle is returned instead.
intptr_t Control::SystemHandleOr(intptr_t own) const {
    const intptr_t system = form_.Ui().WindowHandle(form_, this);
    return system != 0 ? system : own;
}

void Control::Changed() {
    form_.ControlChanged(*this);
}

}  // namespace forms
