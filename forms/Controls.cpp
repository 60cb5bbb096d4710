/*
 * Implements the concrete controls' setters and the item list that list and combo boxes share.
 * Setters store a value and call Changed only when it differs, while list edits always call
 * Changed. ListBox keeps its selected index on the same item across inserts and removals. Find
 * messages sent to a handle arrive in HandleMessage, which reads the text from the address in
 * lParam and starts after the index in wParam.
 */
#include "forms/Controls.h"

#include "platform/Errors.h"
#include "platform/Text.h"

namespace forms {

void Label::SetCaption(std::string caption) {
    if (caption_ == caption) {
        return;
    }
    caption_ = std::move(caption);
    Changed();
}

void Label::SetForeColor(Color color) {
    if (foreColor_ == color) {
        return;
    }
    foreColor_ = color;
    Changed();
}

void Label::SetFont(Font font) {
    if (font_ == font) {
        return;
    }
    font_ = std::move(font);
    Changed();
}

void Image::SetPicture(forms::Picture picture) {
    if (picture_ == picture) {
        return;
    }
    picture_ = std::move(picture);
    Changed();
}

void Image::SetStretch(bool stretch) {
    if (stretch_ != stretch) {
        stretch_ = stretch;
        Changed();
    }
}

void Image::SetBorder(bool border) {
    if (border_ != border) {
        border_ = border;
        Changed();
    }
}

TextBox::TextBox(Form& form, std::string name, int index, Rect rect)
    : Control(form, std::move(name), index, rect) {
    // A text box's cursor differs from Control's Arrow default, so this counts as a change and
    // also reaches the form's ControlChanged.
    SetMouseCursor(Cursor::IBeam);
}

void TextBox::SetText(std::string text) {
    if (text_ == text) {
        return;
    }
    text_ = std::move(text);
    Changed();
}

void TextBox::SetBackColor(Color color) {
    if (backColor_ == color) {
        return;
    }
    backColor_ = color;
    Changed();
}

void CommandButton::SetCaption(std::string caption) {
    if (caption_ == caption) {
        return;
    }
    caption_ = std::move(caption);
    Changed();
}

const std::string& ItemList::At(int index) const {
    if (index < 0 || index >= Count()) {
        throw platform::InvalidPropertyIndexError();
    }
    return items_[static_cast<size_t>(index)];
}

void ItemList::Add(std::string text, int at) {
    if (at < 0 || at > Count()) {
        throw platform::InvalidCallError();
    }
    items_.insert(items_.begin() + at, std::move(text));
}

void ItemList::Remove(int index) {
    if (index < 0 || index >= Count()) {
        throw platform::InvalidCallError();
    }
    items_.erase(items_.begin() + index);
}

int ItemList::Find(std::string_view wanted, int start, bool whole) const {
    const int count = Count();
    // A start of -1, below -1, or at or past the end begins at item 0; otherwise the search begins
    // after the start and wraps. Example: 4 items, start 2, checks 3, 0, 1, 2. With no items the
    // loop never runs, so the modulo never divides by zero.
    const int first = (start < -1 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        const int i = (first + step) % count;
        const std::string& item = items_[static_cast<size_t>(i)];
        if (whole ? platform::EqualsIgnoreCase(item, wanted)
                  : platform::StartsWithIgnoreCase(item, wanted)) {
            return i;
        }
    }
    return -1;
}

intptr_t ItemList::FindByMessage(intptr_t textAddress, intptr_t start, bool whole) const {
    const auto* bytes = reinterpret_cast<const char*>(textAddress);
    // A null address is read as an empty text rather than dereferenced.
    return Find(platform::FromSystemCodePage(bytes ? bytes : ""), static_cast<int>(start), whole);
}

void ListBox::AddItem(std::string text) {
    AddItem(std::move(text), ListCount());
}

void ListBox::AddItem(std::string text, int index) {
    items_.Add(std::move(text), index);
    // The selection follows its item: an insert at or before it shifts it up. Example: selected 2,
    // insert at 1, selected becomes 3. No selection (-1) stays -1. items_.Add throws first, so a
    // bad index changes nothing.
    if (listIndex_ >= index) {
        ++listIndex_;
    }
    Changed();
}

void ListBox::RemoveItem(int index) {
    items_.Remove(index);
    // Removing the selected item clears the selection; removing one before it moves it down one.
    // items_.Remove throws first on a bad index.
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    Changed();
}

void ListBox::Clear() {
    items_.Clear();
    listIndex_ = -1;
    Changed();
}

void ListBox::SetListIndex(int index) {
    // -1, meaning no selection, is the only accepted value outside the list.
    if (index < -1 || index >= ListCount()) {
        throw platform::InvalidPropertyValueError();
    }
    if (listIndex_ == index) {
        return;
    }
    listIndex_ = index;
    Changed();
}

intptr_t ListBox::HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kLbFindString:
            return items_.FindByMessage(lParam, wParam, false);
        case kLbFindStringExact:
            return items_.FindByMessage(lParam, wParam, true);
        case kLbSetHorizontalExtent:
            // Changed fires only when the extent in wParam differs; the message always answers 0.
            if (horizontalExtent_ != static_cast<int>(wParam)) {
                horizontalExtent_ = static_cast<int>(wParam);
                Changed();
            }
            return 0;
        default:
            return 0;
    }
}

void ComboBox::AddItem(std::string text) {
    // A combo box only appends and has no selection to adjust.
    items_.Add(std::move(text), ListCount());
    Changed();
}

intptr_t ComboBox::HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) {
    switch (message) {
        case kCbFindString:
            return items_.FindByMessage(lParam, wParam, false);
        case kCbFindStringExact:
            return items_.FindByMessage(lParam, wParam, true);
        default:
            return 0;
    }
}

}  // namespace forms
