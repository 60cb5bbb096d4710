#!/usr/bin/python3
"""Draws every picture the camera patch tool uses.

Run from the repository root:

    /usr/bin/python3 assets/draw_art.py

Needs Pillow (Debian: python3-pil) and the Liberation fonts (fonts-liberation).
All output lands next to this script. The drawing is deterministic: every
random choice comes from a fixed seed, so re-running gives the same bytes.
The drawing lives in art_window.py (the windows), art_previews.py (the camera
previews) and art_icon.py (the icon and the icon and cursor file writer), on
the shared helpers of art_common.py.
"""

from art_icon import draw_icon
from art_previews import draw_previews
from art_window import (draw_about, draw_background, draw_hand, draw_marks,
                        draw_push_buttons, draw_title_buttons)


def main():
    draw_background()
    draw_title_buttons()
    draw_push_buttons()
    draw_marks()
    draw_hand()
    draw_icon()
    draw_about()
    draw_previews()


if __name__ == "__main__":
    main()
