#include "forms/win32/HostedCombo.h"

namespace forms {
namespace {

// How many items a combo box's opened list shows before it scrolls.
constexpr int kDropDownItems = 8;

}  // namespace

HostedCombo::HostedCombo(ComboBox& combo, HWND parent, int id, Win32Resources& resources)
    : HostedControl(MakeWindow(L"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0,
                               parent, id, combo),
                    combo, resources),
      combo_(combo) {}

int HostedCombo::WindowHeight() const {
    const auto item = static_cast<int>(SendMessageW(Window(), CB_GETITEMHEIGHT, 0, 0));
    return combo_.Place().height + kDropDownItems * item + 2;
}

void HostedCombo::SyncContent() {
    items_.Sync(Window(), combo_, CB_RESETCONTENT, CB_ADDSTRING);
}

}  // namespace forms
