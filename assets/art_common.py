"""Shared pieces of the art: the output folder, the palette, the fonts and the
small drawing and saving helpers.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

OUT = os.path.dirname(os.path.abspath(__file__))

# Resampling filters moved into Image.Resampling in Pillow 9.1; keep older
# Pillow releases working too.
_RS = getattr(Image, "Resampling", Image)
BOX = _RS.BOX
LANCZOS = _RS.LANCZOS
BILINEAR = _RS.BILINEAR
NEAREST = _RS.NEAREST
_TF = getattr(Image, "Transform", Image)
PERSPECTIVE = _TF.PERSPECTIVE

# Shared palette. BODY must match the main window's body exactly because the
# program paints labels and controls straight onto it.
BODY = (224, 224, 224)
FRAME = (64, 64, 64)
STRIP_TOP = (40, 44, 58)
STRIP_BOTTOM = (14, 16, 24)
ACCENT_RED = (204, 22, 36)
FOOTER = (24, 26, 34)
INK = (34, 38, 48)
HOVER_BLUE = (38, 112, 214)
PITCH_GREEN = (46, 140, 62)

FONT_DIRS = ("/usr/share/fonts/truetype/liberation",
             "/usr/share/fonts/truetype/dejavu")
FONT_FILES = {
    True: ("LiberationSans-Bold.ttf", "DejaVuSans-Bold.ttf"),
    False: ("LiberationSans-Regular.ttf", "DejaVuSans.ttf"),
}
_font_cache = {}


# ---------------------------------------------------------------------------
# Small shared helpers
# ---------------------------------------------------------------------------

def font(px, bold=True):
    """Liberation Sans at a pixel size (falls back to DejaVu Sans)."""
    key = (px, bold)
    if key not in _font_cache:
        for d in FONT_DIRS:
            for name in FONT_FILES[bold]:
                path = os.path.join(d, name)
                if os.path.exists(path):
                    _font_cache[key] = ImageFont.truetype(path, px)
                    break
            if key in _font_cache:
                break
        else:
            raise SystemExit("fonts-liberation (or fonts-dejavu) is needed")
    return _font_cache[key]


def mix(a, b, t):
    """Linear blend of two RGB(A) tuples, t=0 gives a, t=1 gives b."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(c, k):
    """Scale a colour's brightness by k (k<1 darker, k>1 lighter)."""
    return tuple(max(0, min(255, int(round(v * k)))) for v in c[:3])


def vgradient(size, top, bottom):
    """An RGB image of the given size running from top to bottom colour."""
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        column.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return column.resize((w, h), NEAREST)


def fill_vgradient(img, box, top, bottom, mask=None):
    """Paints a vertical gradient into box = (x0, y0, x1, y1), inclusive."""
    x0, y0, x1, y1 = box
    grad = vgradient((x1 - x0 + 1, y1 - y0 + 1), top, bottom)
    img.paste(grad, (x0, y0), mask)


def downsample(img, factor):
    """Area-average a supersampled drawing back to its real size."""
    w, h = img.size
    return img.resize((w // factor, h // factor), BOX)


def scale_pts(pts, k, dx=0.0, dy=0.0):
    return [(x * k + dx, y * k + dy) for x, y in pts]


def thick_polyline(draw, pts, width, fill):
    """A stroked polyline with round caps and joins (for supersampled use)."""
    r = width / 2.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln * r, dx / ln * r
        draw.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                      (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill=fill)
    for x, y in pts:
        draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def text_width(text, fnt, tracking=0):
    return sum(fnt.getlength(ch) for ch in text) + tracking * (len(text) - 1)


def draw_tracked(draw, x, y, text, fnt, fill, tracking=0, anchor="ls"):
    """Draws text letter by letter with extra spacing; (x, y) is left/baseline."""
    if tracking == 0:
        draw.text((x, y), text, font=fnt, fill=fill, anchor=anchor)
        return
    for ch in text:
        draw.text((x, y), ch, font=fnt, fill=fill, anchor=anchor)
        x += fnt.getlength(ch) + tracking


def centred_text(draw, cx, baseline, text, fnt, fill, tracking=0, shadow=None):
    """Horizontally centred text on a baseline, optionally with a 1 px shadow."""
    x = cx - text_width(text, fnt, tracking) / 2.0
    x = round(x)
    if shadow is not None:
        draw_tracked(draw, x, baseline + 1, text, fnt, shadow, tracking)
    draw_tracked(draw, x, baseline, text, fnt, fill, tracking)


def translucent(img, paint):
    """Runs paint(draw) on a clear layer and composites it onto an RGBA image.

    ImageDraw writes RGBA fills straight into an RGBA image (alpha included)
    instead of blending, so see-through shapes go through a layer.
    """
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    paint(ImageDraw.Draw(layer))
    img.alpha_composite(layer)


def save_rgb_png(img, name):
    # 24-bit pixels, compressed without loss: the program builds these in.
    img.convert("RGB").save(os.path.join(OUT, name), "PNG", optimize=True)


def save_jpg(img, name):
    # 4:4:4 keeps the small glyph pictures crisp.
    img.convert("RGB").save(os.path.join(OUT, name), "JPEG", quality=95,
                            subsampling=0)


def save_png(img, name):
    img.save(os.path.join(OUT, name), "PNG")
