/*
 * Records each drawing call as a DrawCommand with the clip in force, and tells the colour a
 * command leaves at a point, so tests check pixels without a display.
 */
#include "forms/scripted/RecordingCanvas.h"

namespace forms {

std::optional<Color> DrawCommand::ColorAt(int x, int y) const {
    // A point outside the box, or outside the clip in force when the command was drawn, gets
    // nothing from this command.
    if (!box.Contains(x, y) || (clip && !clip->Contains(x, y))) {
        return std::nullopt;
    }
    switch (kind) {
        case Kind::Fill:
            return color;
        case Kind::Frame:
            // Only the outer ring counts: a box {10, 10, 4, 3} colours points with x 10 or 13, or
            // y 10 or 12.
            if (x == box.left || y == box.top || x == box.left + box.width - 1 ||
                y == box.top + box.height - 1) {
                return color;
            }
            return std::nullopt;
        case Kind::Picture: {
            int px = x - box.left;
            int py = y - box.top;
            if (stretch) {
                // Integer scaling that stays inside the picture because px is below box.width: px
                // 7 in a 10-wide box over a 2-wide picture gives 1.
                px = px * picture.Width() / box.width;
                py = py * picture.Height() / box.height;
            } else if (px >= picture.Width() || py >= picture.Height()) {
                return std::nullopt;
            }
            const uint32_t rgba = picture.PixelAt(px, py);
            // The top byte is read as red, then green and blue; the low byte is dropped.
            return Color{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                         static_cast<uint8_t>(rgba >> 8)};
        }
        case Kind::Text:
        case Kind::PushButton:
            break;
    }
    return std::nullopt;
}

DrawCommand& RecordingCanvas::Add(DrawCommand::Kind kind, const Rect& box) {
    // The reference lasts only until the next Add, which may grow the vector, so callers fill the
    // command at once.
    DrawCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.box = box;
    command.clip = clip_;
    return command;
}

void RecordingCanvas::Fill(const Rect& box, Color color) {
    Add(DrawCommand::Kind::Fill, box).color = color;
}

void RecordingCanvas::Frame(const Rect& box, Color color) {
    Add(DrawCommand::Kind::Frame, box).color = color;
}

void RecordingCanvas::DrawPicture(const Picture& picture, const Rect& box, bool stretch) {
    DrawCommand& command = Add(DrawCommand::Kind::Picture, box);
    command.picture = picture;
    command.stretch = stretch;
}

void RecordingCanvas::DrawTextLine(std::string_view text, const Font& font, Color color,
                                   const Rect& line) {
    DrawCommand& command = Add(DrawCommand::Kind::Text, line);
    command.text = text;
    command.font = font;
    command.color = color;
}

void RecordingCanvas::DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                                     bool enabled) {
    DrawCommand& command = Add(DrawCommand::Kind::PushButton, box);
    command.text = caption;
    command.font = font;
    command.enabled = enabled;
}

double RecordingCanvas::TextWidth(const Font&, std::string_view text) {
    // Counts bytes, not characters: a two-byte UTF-8 letter measures 14.
    return static_cast<double>(text.size() * kCharacterWidth);
}

int RecordingCanvas::LineHeight(const Font&) {
    return kLineHeight;
}

}  // namespace forms
