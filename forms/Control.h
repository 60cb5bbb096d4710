#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "forms/Types.h"

namespace forms {

class Form;

// The kinds of control, named once for the back ends: the forms draw labels, images and
// buttons themselves; a back end hosts a system control for each of the others.
enum class ControlKind { Label, Image, CommandButton, TextBox, ListBox, ComboBox };

inline bool IsHosted(ControlKind kind) {
    return kind == ControlKind::TextBox || kind == ControlKind::ListBox ||
           kind == ControlKind::ComboBox;
}

// A control on a form: its design values, and the handlers of its events. A change of a
// property that shows tells the form, which has its back end redraw.
class Control {
public:
    Control(Form& form, std::string name, int index, Rect rect);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual ControlKind Kind() const = 0;
    Form& Parent() const { return form_; }
    const std::string& Name() const { return name_; }
    // The element's index in its control array; -1 for a control outside any array.
    int Index() const { return index_; }

    Rect Place() const { return rect_; }
    void SetPlace(Rect rect);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Cursor MouseCursor() const { return cursor_; }
    void SetMouseCursor(Cursor cursor);
    const std::string& ToolTip() const { return toolTip_; }
    void SetToolTip(std::string text);

    // The control's window handle. Controls without a window of their own (labels,
    // images) have none: asking throws RuntimeError 438.
    virtual intptr_t hWnd() const;

    std::function<void()> onClick;
    std::function<void(int button, int shift, int x, int y)> onMouseDown;
    std::function<void(int button, int shift, int x, int y)> onMouseMove;

protected:
    void Changed();
    // The handle of the system window that shows this control, else the given one.
    intptr_t SystemHandleOr(intptr_t own) const;

private:
    Form& form_;
    std::string name_;
    int index_;
    Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::Arrow;
    std::string toolTip_;
};

// The control as the class of its kind; null when it is of another kind.
template <class T>
T* As(Control& control) {
    return control.Kind() == T::kKind ? static_cast<T*>(&control) : nullptr;
}
template <class T>
const T* As(const Control& control) {
    return control.Kind() == T::kKind ? static_cast<const T*>(&control) : nullptr;
}

}  // namespace forms
