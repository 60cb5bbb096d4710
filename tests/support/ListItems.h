#pragma once

#include <string>
#include <vector>

// Adds the items at the end of a ListBox or ComboBox, in their order.
template <class ItemControl>
void AddItems(ItemControl& control, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        control.AddItem(item);
    }
}

// The items of a ListBox or ComboBox, from the first.
template <class ItemControl>
std::vector<std::string> ItemsOf(const ItemControl& control) {
    std::vector<std::string> items;
    for (int i = 0; i < control.ListCount(); ++i) {
        items.push_back(control.List(i));
    }
    return items;
}
