/*
 * Keeps a system EDIT control and a text box in step both ways. SyncContent hands the control the
 * model's text and back colour. Notified hands the user's edits back to the model. Colours gives
 * the parent the brush and colours for painting the control.
 */
#include "forms/win32/HostedEdit.h"

#include <string>

#include "platform/win32/WideText.h"

namespace forms {
namespace {

std::wstring TextOf(HWND window) {
    // Room for the terminating null; the resize then keeps just the characters copied, so "abc"
    // takes a buffer of 4 and ends at length 3.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

HostedEdit::HostedEdit(TextBox& textBox, HWND parent, int id, Win32Resources& resources)
    : HostedControl(MakeWindow(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id, textBox),
                    textBox, resources),
      textBox_(textBox) {}

HostedEdit::~HostedEdit() {
    if (brush_) {
        DeleteObject(brush_);
    }
}

void HostedEdit::SyncContent() {
    const std::wstring text = platform::win32::Wide(textBox_.Text());
    // The text is only set when it differs, so a sync after the user's own typing leaves their
    // caret and selection alone.
    if (TextOf(Window()) != text) {
        // SetWindowTextW makes the control send EN_CHANGE before it returns; the flag keeps
        // Notified from handing the model its own text back.
        settingText_ = true;
        SetWindowTextW(Window(), text.c_str());
        settingText_ = false;
        // The caret goes to the end of the program's text, in view, as the user expects to
        // type on after it.
        const auto end = static_cast<WPARAM>(text.size());
        // Start and end both at the text's length give an empty selection there, for example at 5
        // for a five-character text.
        SendMessageW(Window(), EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(Window(), EM_SCROLLCARET, 0, 0);
    }
    // The brush is made on the first sync and again whenever the back colour changes, deleting the
    // old one, and the control repaints with it.
    if (!brush_ || backColor_ != textBox_.BackColor()) {
        if (brush_) {
            DeleteObject(brush_);
        }
        backColor_ = textBox_.BackColor();
        brush_ = CreateSolidBrush(ToColorRef(backColor_));
        InvalidateRect(Window(), nullptr, TRUE);
    }
}

void HostedEdit::Notified(WORD code) {
    if (code == EN_CHANGE && !settingText_) {
        textBox_.TextEdited(platform::win32::Utf8(TextOf(Window())));
    }
}

HBRUSH HostedEdit::Colours(HDC target) {
    if (!brush_) {
        return nullptr;
    }
    SetBkColor(target, ToColorRef(backColor_));
    // The text is always drawn in black, whatever the back colour.
    SetTextColor(target, RGB(0, 0, 0));
    return brush_;
}

}  // namespace forms
