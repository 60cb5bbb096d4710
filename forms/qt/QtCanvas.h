#pragma once

#include "forms/Canvas.h"

class QPainter;
class QWidget;

namespace forms {

// The canvas on a QPainter that draws on a form's window; the window's style draws the push
// buttons.
class QtCanvas : public Canvas {
public:
    QtCanvas(QPainter& painter, QWidget& window) : painter_(painter), window_(window) {}

    void SetClip(const Rect& box) override;
    void ClearClip() override;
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
    QPainter& painter_;
    QWidget& window_;
};

}  // namespace forms
