#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/Types.h"
#include "forms/win32/SystemHeaders.h"

namespace forms {

// The forms' values in the system's terms.
COLORREF ToColorRef(Color color);
RECT ToRECT(const Rect& rect);

// What the windows of one back end share: the mouse pointers, the program's icon and the
// fonts, made once and kept for as long as the back end lives.
class Win32Resources {
public:
    Win32Resources();
    ~Win32Resources();
    Win32Resources(const Win32Resources&) = delete;
    Win32Resources& operator=(const Win32Resources&) = delete;

    HCURSOR CursorFor(Cursor cursor) const;
    // The program's icon in the system's large and small sizes; null when it has none.
    HICON BigIcon() const { return bigIcon_; }
    HICON SmallIcon() const { return smallIcon_; }
    // The font at the forms' fixed scale of 96 pixels to the inch, as their pixel layout is.
    HFONT FontFor(const Font& font);

private:
    HCURSOR hand_;
    HICON bigIcon_;
    HICON smallIcon_;
    std::vector<std::pair<Font, HFONT>> fonts_;
};

}  // namespace forms
