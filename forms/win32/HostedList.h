#pragma once

#include "forms/Controls.h"
#include "forms/win32/HostedControl.h"
#include "forms/win32/ShownItems.h"

namespace forms {

// The system's LISTBOX control for a list box: its items, in Unicode, the selection both
// ways, and the scroll extent that the list keeps, so that every window the list gets shows
// it. The find messages go to the system's control.
class HostedList : public HostedControl {
public:
    HostedList(ListBox& list, HWND parent, int id, Win32Resources& resources);

    void Notified(WORD code) override;
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    void SyncContent() override;

    ListBox& list_;
    // The items as the control was last given them.
    ShownItems items_;
};

}  // namespace forms
