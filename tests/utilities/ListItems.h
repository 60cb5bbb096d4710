/*
 * Test helpers that add the given texts to a list box in order, and read every item back by index
 * into a vector.
 */
#pragma once

#include <string>
#include <vector>

#include "forms/Controls.h"

inline void AddItems(forms::ListBox& list, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        list.AddItem(item);
    }
}

inline std::vector<std::string> ItemsOf(const forms::ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) {
        items.push_back(list.List(i));
    }
    return items;
}
