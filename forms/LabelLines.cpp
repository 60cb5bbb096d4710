#include "forms/LabelLines.h"

#include <algorithm>

namespace forms {
namespace {

constexpr char kBlank = ' ';

// Appends the lines of one paragraph, a text without line ends.
void BreakParagraph(std::string_view text, int width,
                    const std::function<double(std::string_view)>& measure,
                    std::vector<std::string>& lines) {
    size_t start = 0;
    do {
        // The line takes word after word while it fits; its first word in any case.
        size_t end = start;
        while (end < text.size()) {
            size_t next = text.find_first_not_of(kBlank, end);
            next = next == std::string_view::npos ? text.size() : text.find(kBlank, next);
            next = next == std::string_view::npos ? text.size() : next;
            if (end != start && measure(text.substr(start, next - start)) > width) {
                break;
            }
            end = next;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(kBlank, end);
    } while (start != std::string_view::npos);
}

}  // namespace

std::vector<std::string> LabelLines(std::string_view caption, int width, int height, int lineHeight,
                                    const std::function<double(std::string_view)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = caption.find('\n', start);
        std::string_view paragraph = caption.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        BreakParagraph(paragraph, width, measure, lines);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    const size_t fit = lineHeight > 0 ? static_cast<size_t>(std::max(1, height / lineHeight)) : 1;
    lines.resize(std::min(lines.size(), fit));
    return lines;
}

}  // namespace forms
