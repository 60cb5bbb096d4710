#pragma once

#include <string>
#include <vector>

#include "forms/Types.h"
#include "forms/win32/SystemHeaders.h"

namespace forms {

class Form;

// The system's tooltip control of a form's window: one tool for each visible control that has
// a tooltip, over the control's box. A tooltip of a control that lies wholly outside the window
// can never show; the control itself is made for the first one that can, as it costs start-up
// time to make.
class ToolTips {
public:
    explicit ToolTips(HWND owner) : owner_(owner) {}
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // Gives the tooltip control the form's tooltips as they are now.
    void Sync(const Form& form);

private:
    struct Tip {
        Rect place;
        std::wstring text;
        bool operator==(const Tip&) const = default;
    };

    HWND owner_;
    HWND window_ = nullptr;
    // The tools as the control was last given them, each with its index as its id.
    std::vector<Tip> tips_;
};

}  // namespace forms
