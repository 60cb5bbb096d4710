#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"
#include "forms/Messages.h"
#include "forms/Picture.h"

namespace forms {

// A text drawn on the form, transparent unless it has a back colour.
class Label : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Label;
    ControlKind Kind() const override { return kKind; }
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color);
    const Font& TextFont() const { return font_; }
    void SetFont(Font font);

private:
    std::string caption_;
    Color foreColor_;
    Font font_;
};

// A picture on the form; stretched to its box or drawn unscaled from its corner, with an
// optional single-line border. Without a picture it draws nothing but its border.
class Image : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Image;
    ControlKind Kind() const override { return kKind; }
    using Control::Control;
    const forms::Picture& Picture() const { return picture_; }
    void SetPicture(forms::Picture picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Border() const { return border_; }
    void SetBorder(bool border);

private:
    forms::Picture picture_;
    bool stretch_ = false;
    bool border_ = false;
};

// A single-line text box; the back end hosts a real text-entry widget for it and keeps the
// text in step both ways.
class TextBox : public Control, public MessageTarget {
public:
    static constexpr ControlKind kKind = ControlKind::TextBox;
    ControlKind Kind() const override { return kKind; }
    TextBox(Form& form, std::string name, int index, Rect rect);
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The user typed: the back end reports the widget's new text without echoing it back.
    void TextEdited(std::string text) { text_ = std::move(text); }
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);
    intptr_t hWnd() const override { return SystemHandleOr(Handle()); }
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override { return 0; }

private:
    std::string text_;
    Color backColor_{255, 255, 255};
};

// A push button with a caption.
class CommandButton : public Control, public MessageTarget {
public:
    static constexpr ControlKind kKind = ControlKind::CommandButton;
    ControlKind Kind() const override { return kKind; }
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    intptr_t hWnd() const override { return SystemHandleOr(Handle()); }
    intptr_t HandleMessage(uint32_t, intptr_t, intptr_t) override { return 0; }

private:
    std::string caption_;
};

// The items of a list or combo box, addressed by 0-based index, and the search that both
// controls offer.
class ItemList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at the index; throws RuntimeError 381 outside 0..Count()-1.
    const std::string& At(int index) const;
    // Adds at the end, or inserts at 0..Count(); throws RuntimeError 5 outside that range.
    void Add(std::string text, int at);
    void Remove(int index);
    void Clear() { items_.clear(); }
    // The first item that begins with (or equals) the text, letter case ignored, searched
    // from the item after the start index to the end and on from the first, so that every
    // item takes part; -1 when none matches.
    int Find(std::string_view text, int start, bool whole) const;
    // Answers a find message whose text comes, as the system's list controls take it, in the
    // system code page; the items are compared as they are.
    intptr_t FindByMessage(intptr_t textAddress, intptr_t start, bool whole) const;

private:
    std::vector<std::string> items_;
};

// An unsorted list box with one selected item at most; the back end hosts a real list control
// for it.
class ListBox : public Control, public MessageTarget {
public:
    static constexpr ControlKind kKind = ControlKind::ListBox;
    ControlKind Kind() const override { return kKind; }
    using Control::Control;
    int ListCount() const { return items_.Count(); }
    const std::string& List(int index) const { return items_.At(index); }
    // Adds at the end, or inserts at the index; throws RuntimeError 5 outside 0..ListCount().
    void AddItem(std::string text);
    void AddItem(std::string text, int index);
    void RemoveItem(int index);
    void Clear();
    // The selected item; -1 when none is.
    int ListIndex() const { return listIndex_; }
    // Throws RuntimeError 380 outside -1..ListCount()-1.
    void SetListIndex(int index);
    // The user selected: the back end reports the new index without echoing it back.
    void UserSelected(int index) { listIndex_ = index; }
    // The width in pixels over which the list scrolls sideways, set by message. The list
    // keeps it for every system window that shows it.
    int HorizontalExtent() const { return horizontalExtent_; }

    intptr_t hWnd() const override { return SystemHandleOr(Handle()); }
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    ItemList items_;
    int listIndex_ = -1;
    int horizontalExtent_ = 0;
};

// A combo box's list, searched with the combo-box messages.
class ComboBox : public Control, public MessageTarget {
public:
    static constexpr ControlKind kKind = ControlKind::ComboBox;
    ControlKind Kind() const override { return kKind; }
    using Control::Control;
    int ListCount() const { return items_.Count(); }
    const std::string& List(int index) const { return items_.At(index); }
    void AddItem(std::string text);

    intptr_t hWnd() const override { return SystemHandleOr(Handle()); }
    intptr_t HandleMessage(uint32_t message, intptr_t wParam, intptr_t lParam) override;

private:
    ItemList items_;
};

}  // namespace forms
