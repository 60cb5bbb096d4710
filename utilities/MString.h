#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/Controls.h"

// Searches a list box or combo box for an item, without regard to letter case: the first
// item equal to the text when the exact flag is -1, else the first item that begins with
// it. The search starts after the start index (-1: from the first item) and wraps, so every
// item is searched. The text goes back into the caller's variable as the system code page
// holds it. Returns the item's index, or -1 when none matches. A control without a window
// throws before anything is sent, and the text stays as it was.
int32_t FindListItem(forms::Control& control, std::string& text, int16_t exact, int32_t start);

// The whole text of the file, or the empty text when any step fails: never a piece of it.
std::string ReadTextFile(const std::string& path);
// Writes the text and CR LF to the file: appended when the flag is non-zero, else replacing
// the file. Throws platform::RuntimeError with the failure's number and description.
void WriteTextFile(const std::string& text, const std::string& path, int16_t append);

// Adds each non-empty line of the file (lines end in CR LF) to the end of the list.
void FileToList(forms::ListBox& list, const std::string& path);
// Adds every line of the file to the end of the list, empty lines and the text after the
// last CR LF included.
void FileToListAll(forms::ListBox& list, const std::string& path);

// One row of fields for each line of the file that is not empty and holds no NUL; the
// fields are the pieces between the delimiters (letter case counts).
using Table = std::vector<std::vector<std::string>>;
Table ReadTable(const std::string& path, const std::string& delimiter);

// The short form of an existing path, or the empty text; the path reaches the system exactly,
// so the caller's variable keeps it as it was.
std::string ShortPath(std::string& path);
// The short form of an existing path, or the empty text; works on its own copy of the path.
std::string ShortPathName(std::string path);

// Name arrays: element 0 is empty and the names stand at 1..n in the listing's order.
using NameArray = std::vector<std::string>;

// The names of the entries that match the pattern and whose hidden, system and folder bits
// are all in the mask; "." and ".." come with the folder bit.
NameArray DirFiles(const std::string& pattern, int32_t mask);
// The subfolders of the folder (never "." or ".."), hidden and system ones as the mask lets
// them in; with a non-zero full-path flag each name follows the folder text and its
// separator.
NameArray DirFolders(const std::string& folder, int32_t mask, int16_t fullPath);
