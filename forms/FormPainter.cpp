/*
 * Paints a form back to front onto a canvas: the back colour, then the background picture, then
 * each control it draws itself, chosen by the control's kind. Labels get their text broken into
 * lines by LabelLines and drawn line below line. Images draw their picture and then a black frame
 * when they have a border. Buttons are drawn in the form's font, not a font of their own.
 */
#include "forms/FormPainter.h"

#include <string>

#include "forms/LabelLines.h"

namespace forms {
namespace {

constexpr Color kBorder{0, 0, 0};

void PaintImage(const Image& image, Canvas& canvas) {
    if (!image.Picture().IsEmpty()) {
        canvas.DrawPicture(image.Picture(), image.Place(), image.Stretch());
    }
    if (image.Border()) {
        canvas.Frame(image.Place(), kBorder);
    }
}

void PaintLabel(const Label& label, Canvas& canvas) {
    const Rect box = label.Place();
    const Font& font = label.TextFont();
    const int lineHeight = canvas.LineHeight(font);
    Rect line{box.left, box.top, box.width, lineHeight};
    const auto measure = [&](std::string_view text) { return canvas.TextWidth(font, text); };
    for (const std::string& text :
         LabelLines(label.Caption(), box.width, box.height, lineHeight, measure)) {
        canvas.DrawTextLine(text, font, label.ForeColor(), line);
        line.top += lineHeight;
    }
}

void PaintControl(const Control& control, const Font& formFont, Canvas& canvas) {
    switch (control.Kind()) {
        case ControlKind::Image:
            PaintImage(static_cast<const Image&>(control), canvas);
            break;
        case ControlKind::Label:
            PaintLabel(static_cast<const Label&>(control), canvas);
            break;
        case ControlKind::CommandButton: {
            const auto& button = static_cast<const CommandButton&>(control);
            canvas.DrawPushButton(button.Place(), button.Caption(), formFont, button.Enabled());
            break;
        }
        // Text, list and combo boxes draw nothing here.
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
            break;
    }
}

}  // namespace

void PaintForm(const Form& form, Canvas& canvas, const Rect& area) {
    // Clearing the clip first lets the back colour cover the whole client area, whatever clip an
    // earlier paint left.
    canvas.ClearClip();
    canvas.Fill({0, 0, form.ClientWidth(), form.ClientHeight()}, form.BackColor());
    const Picture& background = form.BackgroundPicture();
    if (!background.IsEmpty()) {
        canvas.DrawPicture(background, {0, 0, background.Width(), background.Height()}, false);
    }
    for (const auto& control : form.Controls()) {
        // Controls outside the area (some lie beyond the window's edges) would draw nothing but
        // still cost their text layout.
        if (control->Visible() && !IsHosted(control->Kind()) && control->Place().Overlaps(area)) {
            canvas.SetClip(control->Place());
            PaintControl(*control, form.Font(), canvas);
        }
    }
    canvas.ClearClip();
}

}  // namespace forms
