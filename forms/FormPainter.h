#pragma once

#include "forms/Canvas.h"
#include "forms/Form.h"

namespace forms {

// Draws the part of the form inside the area: its back colour, its background picture
// unscaled from the corner, then each visible control that the forms draw themselves (labels,
// images, buttons; the back end hosts system controls for the others), in creation order so
// that later controls lie on top, each cut at its own box.
void PaintForm(const Form& form, Canvas& canvas, const Rect& area);

}  // namespace forms
