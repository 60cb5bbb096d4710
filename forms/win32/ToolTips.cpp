/*
 * Keeps one system tooltip control with one tool for each visible control with a tooltip that
 * overlaps the form's client area. Each Sync builds that list afresh and does nothing more when it
 * equals the last one. Otherwise every old tool is deleted by its index and the new ones are
 * added, with each index as its id. The tooltip window is made at the first change.
 */
#include "forms/win32/ToolTips.h"

#include "forms/Form.h"
#include "forms/win32/Win32Resources.h"
#include "platform/win32/WideText.h"

namespace forms {

ToolTips::~ToolTips() {
    if (window_) {
        DestroyWindow(window_);
    }
}

void ToolTips::Sync(const Form& form) {
    // The client area starts at 0,0, the same frame as the controls' places, so a control that
    // does not overlap it is left out.
    const Rect window{0, 0, form.ClientWidth(), form.ClientHeight()};
    std::vector<Tip> tips;
    for (const auto& control : form.Controls()) {
        if (control->Visible() && !control->ToolTip().empty() &&
            control->Place().Overlaps(window)) {
            tips.push_back({control->Place(), platform::win32::Wide(control->ToolTip())});
        }
    }
    // While no control ever has a tip to show, both lists stay empty and the tooltip window is
    // never made.
    if (tips == tips_) {
        return;
    }
    if (!window_) {
        window_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    // The old tools' ids are the indexes into the old list, so they are deleted before that list
    // is replaced.
    for (size_t id = 0; id < tips_.size(); ++id) {
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = owner_;
        tool.uId = id;
        SendMessageW(window_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tips_ = std::move(tips);
    for (size_t id = 0; id < tips_.size(); ++id) {
        const Rect& place = tips_[id].place;
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        // TTF_SUBCLASS lets the tooltip control watch the owner's mouse messages itself, so the
        // form's window need not relay them.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = owner_;
        tool.uId = id;
        tool.rect = ToRECT(place);
        tool.lpszText = tips_[id].text.data();
        SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace forms
