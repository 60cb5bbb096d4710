#include "utilities/Mlist.h"

#include <cmath>

#include "forms/Form.h"
#include "forms/Messages.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Text.h"
#include "utilities/PlatformText.h"

namespace {

// Characters, not bytes: a UTF-8 continuation byte starts no character.
size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

int16_t ListMoveUp(forms::ListBox& list) {
    const int selected = list.ListIndex();
    if (selected == -1 || selected == 0) {
        return 0;
    }
    std::string text;
    platform::ResumeNext([&] { text = list.List(selected); });
    platform::ResumeNext([&] { list.AddItem(text, selected - 1); });
    platform::ResumeNext([&] { list.RemoveItem(selected + 1); });
    platform::ResumeNext([&] { list.SetListIndex(selected - 1); });
    return 0;
}

int16_t ListMoveDown(forms::ListBox& list) {
    const int selected = list.ListIndex();
    if (selected == -1) {
        return 0;
    }
    // Below the last item the insertion lies past the end and throws before anything changes.
    list.AddItem(list.List(selected), selected + 2);
    list.RemoveItem(selected);
    list.SetListIndex(selected + 1);
    return 0;
}

int16_t ListContains(forms::Control* control, std::string& text) {
    if (text.empty()) {
        return 0;
    }
    const auto* list = control ? forms::As<forms::ListBox>(*control) : nullptr;
    if (list == nullptr) {
        return 0;
    }
    const intptr_t handle = list->hWnd();
    // The search starts after item 0 and wraps round to it, so every item is searched.
    const intptr_t found = SendTextMessage(handle, forms::kLbFindStringExact, 0, text);
    return found > forms::kLbErr ? -1 : 0;
}

void ListRemoveDuplicates(forms::ListBox& list) {
    for (int i = 0; i < list.ListCount(); ++i) {
        int j = i + 1;
        while (j < list.ListCount()) {
            if (list.List(j) == list.List(i)) {
                list.RemoveItem(j);
            } else {
                ++j;
            }
        }
    }
}

// An equal item further down that is not the next one removes nothing: only equal
// neighbours go, so an item is never taken out for a match it does not belong to.
void ListRemoveRepeated(forms::ListBox& list) {
    int i = 0;
    while (i + 1 < list.ListCount()) {
        if (list.List(i) == list.List(i + 1)) {
            list.RemoveItem(i);
            list.RemoveItem(i);
        } else {
            ++i;
        }
    }
}

void ListFitScrollWidth(forms::ListBox& list) {
    std::string longest;
    size_t longestCount = 0;
    for (int i = 0; i < list.ListCount(); ++i) {
        const std::string& text = list.List(i);
        const size_t count = CharacterCount(text);
        if (count > longestCount) {
            longest = text;
            longestCount = count;
        }
    }
    // Whole twips, a half going to the even neighbour, then whole pixels with the rest dropped.
    const auto twips =
        static_cast<intptr_t>(std::nearbyint(list.Parent().TextWidth(longest + " ")));
    const intptr_t pixels = twips / forms::kTwipsPerPixel;
    forms::SendControlMessage(list.hWnd(), forms::kLbSetHorizontalExtent, pixels, 0);
}

// Each call opens and closes its own file, so no earlier file can hold the one it needs.
void ListSaveToFile(const std::string& path, const forms::ListBox& list) {
    std::string content;
    for (int i = 0; i < list.ListCount(); ++i) {
        content += platform::ToSystemCodePage(list.List(i)) + "\r\n";
    }
    platform::ResumeNext([&] { platform::WriteRegularFile(path, content, false); });
}

void ListSaveToFile2(const std::string& path, const forms::ListBox& list) {
    ListSaveToFile(path, list);
}
