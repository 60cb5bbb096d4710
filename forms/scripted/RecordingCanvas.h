#pragma once

#include <optional>
#include <string>
#include <vector>

#include "forms/Canvas.h"

namespace forms {

// One thing drawn, with the clip it was drawn in.
struct DrawCommand {
    enum class Kind { Fill, Frame, Picture, Text, PushButton };
    Kind kind = Kind::Fill;
    Rect box;
    std::optional<Rect> clip;
    Color color;
    forms::Picture picture;
    bool stretch = false;
    std::string text;
    Font font;
    bool enabled = true;

    // The colour a user sees at the point from this command alone; none where it draws
    // nothing, or draws text or a button, whose pixels depend on a font's shapes.
    std::optional<Color> ColorAt(int x, int y) const;
};

// A canvas without pixels: it keeps what is drawn, in order, so that tests can see it. Texts
// measure 7 pixels for every byte and lines are 15 pixels high.
class RecordingCanvas : public Canvas {
public:
    static constexpr int kCharacterWidth = 7;
    static constexpr int kLineHeight = 15;

    const std::vector<DrawCommand>& Commands() const { return commands_; }

    void SetClip(const Rect& box) override { clip_ = box; }
    void ClearClip() override { clip_.reset(); }
    void Fill(const Rect& box, Color color) override;
    void Frame(const Rect& box, Color color) override;
    void DrawPicture(const Picture& picture, const Rect& box, bool stretch) override;
    void DrawTextLine(std::string_view text, const Font& font, Color color,
                      const Rect& line) override;
    void DrawPushButton(const Rect& box, std::string_view caption, const Font& font,
                        bool enabled) override;
    double TextWidth(const Font& font, std::string_view text) override;
    int LineHeight(const Font& font) override;

private:
    DrawCommand& Add(DrawCommand::Kind kind, const Rect& box);

    std::optional<Rect> clip_;
    std::vector<DrawCommand> commands_;
};

}  // namespace forms
