/*
 * Keeps a system LISTBOX control in step with a list box: the items through ShownItems, the
 * selected index, and the horizontal extent, which the list box keeps. A selection the user makes
 * comes back through Notified.
 */
#include "forms/win32/HostedList.h"

namespace forms {

HostedList::HostedList(ListBox& list, HWND parent, int id, Win32Resources& resources)
    : HostedControl(MakeWindow(L"LISTBOX",
                               WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_HASSTRINGS |
                                   LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                               0, parent, id, list),
                    list, resources),
      list_(list) {}

void HostedList::SyncContent() {
    items_.Sync(Window(), list_, LB_RESETCONTENT, LB_ADDSTRING);
    // The selection is set on every sync; an index of -1 leaves no item selected.
    SendMessageW(Window(), LB_SETCURSEL, static_cast<WPARAM>(list_.ListIndex()), 0);
    const auto extent = static_cast<WPARAM>(list_.HorizontalExtent());
    // The extent is only set when it differs from what the control has now.
    if (static_cast<WPARAM>(SendMessageW(Window(), LB_GETHORIZONTALEXTENT, 0, 0)) != extent) {
        SendMessageW(Window(), LB_SETHORIZONTALEXTENT, extent, 0);
    }
}

void HostedList::Notified(WORD code) {
    if (code == LBN_SELCHANGE) {
        // With nothing selected, LB_GETCURSEL gives -1, which the list is handed unchanged.
        list_.UserSelected(static_cast<int>(SendMessageW(Window(), LB_GETCURSEL, 0, 0)));
    }
}

intptr_t HostedList::HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
    if (message == kLbSetHorizontalExtent) {
        // The list keeps the extent, and hands it to this control and to every later one.
        const intptr_t answer = list_.HandleMessage(message, wParam, lParam);
        // A direct Sync, not MarkStale, so the control takes the new extent at once; the list's
        // own answer is what the sender gets back.
        Sync();
        return answer;
    }
    return HostedControl::HandleMessage(message, wParam, lParam);
}

}  // namespace forms
