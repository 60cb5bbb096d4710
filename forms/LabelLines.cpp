#include "forms/LabelLines.h"

#include <algorithm>

namespace forms {
namespace {

constexpr char kBlank = ' ';
using Measure = std::function<double(std::string_view)>;

// The end of the longest run of whole characters (UTF-8 code points) from the start, up to the
// limit, that fits the width; one character at least.
size_t FittingPrefix(std::string_view text, size_t start, size_t limit, int width,
                     const Measure& measure) {
    const auto nextCharacter = [&](size_t at) {
        do {
            ++at;
        } while (at < limit && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        return at;
    };
    size_t end = nextCharacter(start);
    for (size_t next = end; end < limit; end = next) {
        next = nextCharacter(end);
        if (measure(text.substr(start, next - start)) > width) {
            break;
        }
    }
    return end;
}

// Appends the lines of one paragraph, a text without line ends.
void BreakParagraph(std::string_view text, int width, const Measure& measure,
                    std::vector<std::string>& lines) {
    size_t start = 0;
    do {
        // The line takes word after word while it fits; a first word that does not fit alone
        // is broken between characters.
        size_t end = start;
        while (end < text.size()) {
            size_t next = text.find_first_not_of(kBlank, end);
            next = next == std::string_view::npos ? text.size() : text.find(kBlank, next);
            next = next == std::string_view::npos ? text.size() : next;
            if (measure(text.substr(start, next - start)) > width) {
                if (end == start) {
                    end = FittingPrefix(text, start, next, width, measure);
                }
                break;
            }
            end = next;
        }
        lines.emplace_back(text.substr(start, end - start));
        // After a break inside a word the next line goes on with the word's rest.
        start =
            end < text.size() && text[end] != kBlank ? end : text.find_first_not_of(kBlank, end);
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
