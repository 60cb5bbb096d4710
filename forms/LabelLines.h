#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The lines of a caption that a label shows in its box, as the platform's labels break them:
// at the caption's own line ends, and at blanks so that each line fits the width; a word wider
// than the width is broken between characters. The blanks at a break are dropped. The lines
// that fit the height wholly are shown, and the first line always. `measure` gives a text's
// drawn width in pixels, as the back end draws it.
std::vector<std::string> LabelLines(std::string_view caption, int width, int height, int lineHeight,
                                    const std::function<double(std::string_view)>& measure);

}  // namespace forms
