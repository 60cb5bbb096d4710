#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/win32/SystemHeaders.h"
#include "platform/win32/WideText.h"

namespace forms {

// The items that a system list or combo control was last given, so that it is filled again,
// in Unicode, only when its model's items change.
class ShownItems {
public:
    // Brings the control's items in step with the model's (a list or combo box), with the
    // reset and add messages of the control's class.
    template <class Model>
    void Sync(HWND window, const Model& model, UINT resetMessage, UINT addMessage) {
        std::vector<std::string> items;
        for (int i = 0; i < model.ListCount(); ++i) {
            items.push_back(model.List(i));
        }
        if (items == items_) {
            return;
        }
        SendMessageW(window, resetMessage, 0, 0);
        for (const std::string& item : items) {
            const std::wstring text = platform::win32::Wide(item);
            SendMessageW(window, addMessage, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        items_ = std::move(items);
    }

private:
    std::vector<std::string> items_;
};

}  // namespace forms
