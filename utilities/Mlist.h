#pragma once

#include <cstdint>
#include <string>

#include "forms/Control.h"
#include "forms/Controls.h"

// Moves the selected item one place up and keeps it selected; nothing happens with no
// selection or with the first item selected, and no failure reaches the caller. Returns 0.
int16_t ListMoveUp(forms::ListBox& list);
// Moves the selected item one place down and keeps it selected; nothing happens with no
// selection. With the last item selected it throws and leaves the list as it was. Returns 0.
int16_t ListMoveDown(forms::ListBox& list);

// -1 when the control is a list box holding an item equal to the text (letter case
// ignored), else 0; 0 for an empty text or a control that is not a list box. The text goes
// back into the caller's variable as the system code page holds it.
int16_t ListContains(forms::Control* control, std::string& text);

// Removes every later item whose text equals an earlier one (letter case counts).
void ListRemoveDuplicates(forms::ListBox& list);
// Removes equal neighbours two at a time: a run of equal items leaves one item when it is
// odd and none when it is even (letter case counts).
void ListRemoveRepeated(forms::ListBox& list);

// Sets the list's horizontal scroll extent to the width, in pixels, of its longest item (by
// characters) followed by a blank, measured in the font of the list's form.
void ListFitScrollWidth(forms::ListBox& list);

// Writes every item and CR LF to the file, replacing it. No failure reaches the caller: a
// file that cannot be opened is left alone.
void ListSaveToFile(const std::string& path, const forms::ListBox& list);
void ListSaveToFile2(const std::string& path, const forms::ListBox& list);
