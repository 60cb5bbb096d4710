#include "forms/win32/HostedCombo.h"

#include "platform/win32/WideText.h"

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
    std::vector<std::string> items;
    for (int i = 0; i < combo_.ListCount(); ++i) {
        items.push_back(combo_.List(i));
    }
    if (items != items_) {
        SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items) {
            const std::wstring text = platform::win32::Wide(item);
            SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        items_ = std::move(items);
    }
}

}  // namespace forms
