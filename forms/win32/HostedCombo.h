#pragma once

#include "forms/Controls.h"
#include "forms/win32/HostedControl.h"
#include "forms/win32/ShownItems.h"

namespace forms {

// The system's drop-down COMBOBOX control for a combo box, with its items in Unicode. The find
// messages go to the system's control.
class HostedCombo : public HostedControl {
public:
    HostedCombo(ComboBox& combo, HWND parent, int id, Win32Resources& resources);

private:
    void SyncContent() override;
    // The box and its opened list together.
    int WindowHeight() const override;

    ComboBox& combo_;
    // The items as the control was last given them.
    ShownItems items_;
};

}  // namespace forms
