"""The program icon and the writer of icon and cursor files.
"""

import os
import struct

from PIL import Image, ImageDraw

from art_common import ACCENT_RED, BOX, OUT, save_png, translucent, vgradient

# ---------------------------------------------------------------------------
# Program icon (also used small in the title strip)
# ---------------------------------------------------------------------------

def icon_image(size):
    """A camera lens on a striped pitch-green disc, as RGBA at `size` px."""
    ss = 8 if size >= 32 else 12           # more supersampling for tiny sizes
    S = size * ss
    small = size <= 20
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))

    c = S / 2.0
    r_disc = S * 0.47

    # Disc: mown stripes clipped to a circle.
    disc = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    dd = ImageDraw.Draw(disc)
    n_stripes = 5 if small else 7
    for i in range(n_stripes):
        x0 = S * i / n_stripes
        x1 = S * (i + 1) / n_stripes
        col = (58, 156, 70) if i % 2 == 0 else (44, 132, 56)
        dd.rectangle((x0, 0, x1, S), fill=col + (255,))
    # A darker lower half gives the disc some volume.
    shade_layer = Image.new("RGBA", (S, S), (0, 40, 0, 0))
    grad = vgradient((1, S), (0, 0, 0), (90, 90, 90)).convert("L").resize((S, S))
    shade_layer.putalpha(grad)
    disc = Image.alpha_composite(disc, shade_layer)
    mask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(mask).ellipse((c - r_disc, c - r_disc, c + r_disc, c + r_disc), fill=255)
    img.paste(disc, (0, 0), mask)

    d = ImageDraw.Draw(img)
    rim = S * (0.05 if small else 0.035)
    d.ellipse((c - r_disc, c - r_disc, c + r_disc, c + r_disc),
              outline=(245, 248, 240, 255), width=int(rim))

    # Halfway line above and below the lens.
    lw = S * (0.07 if small else 0.04)
    if not small:
        d.rectangle((c - lw / 2, c - r_disc, c + lw / 2, c + r_disc), fill=(245, 248, 240, 255))

    # Lens barrel: grey ring, black ring, glass.
    r1 = S * (0.33 if small else 0.28)
    r2 = r1 * (0.88 if small else 0.84)
    r3 = r1 * (0.74 if small else 0.64)
    translucent(img, lambda t: t.ellipse(
        (c - r1 - S * 0.02, c - r1 + S * 0.03, c + r1 + S * 0.02, c + r1 + S * 0.05),
        fill=(0, 0, 0, 90)))                                        # drop shadow
    d.ellipse((c - r1, c - r1, c + r1, c + r1), fill=(70, 74, 84, 255))
    d.ellipse((c - r1 * 0.96, c - r1 * 0.96, c + r1 * 0.96, c + r1 * 0.96), fill=(118, 124, 138, 255))
    d.ellipse((c - r2, c - r2, c + r2, c + r2), fill=(18, 20, 26, 255))
    glass = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    gmask = Image.new("L", (S, S), 0)
    ImageDraw.Draw(gmask).ellipse((c - r3, c - r3, c + r3, c + r3), fill=255)
    glass.paste(vgradient((S, S), (90, 140, 235) if small else (70, 120, 220), (20, 30, 90)), (0, 0), gmask)
    img.alpha_composite(glass)
    # Inner iris ring and a specular highlight.
    r4 = r3 * 0.45
    d.ellipse((c - r4, c - r4, c + r4, c + r4), fill=(12, 16, 40, 255))
    hl = r3 * 0.38
    hx, hy = c - r3 * 0.35, c - r3 * 0.35
    translucent(img, lambda t: t.ellipse((hx - hl, hy - hl * 0.8, hx + hl, hy + hl * 0.8),
                                         fill=(255, 255, 255, 200)))
    if not small:
        translucent(img, lambda t: t.ellipse((c + r3 * 0.25, c + r3 * 0.30, c + r3 * 0.45, c + r3 * 0.50),
                                             fill=(255, 255, 255, 120)))
        # Red "recording" dot at the upper right of the disc.
        rr = S * 0.075
        rx, ry = c + r_disc * 0.66, c - r_disc * 0.66
        d.ellipse((rx - rr * 1.3, ry - rr * 1.3, rx + rr * 1.3, ry + rr * 1.3), fill=(245, 248, 240, 255))
        d.ellipse((rx - rr, ry - rr, rx + rr, ry + rr), fill=ACCENT_RED + (255,))

    return img.resize((size, size), BOX)


def _and_mask_rows(alpha_rows, w):
    """1 bpp AND mask (1 = transparent), bottom-up, rows padded to 4 bytes."""
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for row in reversed(alpha_rows):
        bits = bytearray(stride)
        for x, a in enumerate(row):
            if a < 128:
                bits[x >> 3] |= 0x80 >> (x & 7)
        out += bits
    return bytes(out)


def _dib_32(img):
    w, h = img.size
    px = img.load()
    rows = [[px[x, y] for x in range(w)] for y in range(h)]
    body = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    mask = _and_mask_rows([[p[3] for p in row] for row in rows], w)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0,
                         len(body) + len(mask), 0, 0, 0, 0)
    return header + bytes(body) + mask


def _dib_8(img):
    """256-colour palettized DIB with a 1 bpp AND mask for transparency."""
    w, h = img.size
    px = img.load()
    # Transparent pixels get a colour that is in the picture anyway (the white
    # rim) so they do not waste palette slots; the AND mask hides them.
    rgb = Image.new("RGB", (w, h), (245, 248, 240))
    rgb.paste(img.convert("RGB"), (0, 0), img.getchannel("A").point(lambda a: 255 if a >= 128 else 0))
    q = rgb.quantize(colors=255, method=Image.Quantize.MEDIANCUT if hasattr(Image, "Quantize") else 0,
                     dither=Image.Dither.NONE if hasattr(Image, "Dither") else 0)
    pal = q.getpalette()[:255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    pal += [0, 0, 0]                       # index 255: black, used under the mask
    qp = q.load()
    rows = []
    for y in range(h):
        rows.append([255 if px[x, y][3] < 128 else qp[x, y] for x in range(w)])
    stride = ((w * 8 + 31) // 32) * 4
    body = bytearray()
    for row in reversed(rows):
        line = bytearray(row)
        line += bytes(stride - len(line))
        body += line
    palette = bytearray()
    for i in range(256):
        r, g, b = pal[i * 3:i * 3 + 3]
        palette += bytes((b, g, r, 0))
    mask = _and_mask_rows([[px[x, y][3] for x in range(w)] for y in range(h)], w)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 8, 0,
                         len(body) + len(mask), 0, 0, 256, 0)
    return header + bytes(palette) + bytes(body) + mask


def write_icon_container(path, kind, entries):
    """Writes an ICO (kind 1) or CUR (kind 2) file.

    entries: list of (width, height, colour_count, field_a, field_b, dib) where
    field_a/field_b are planes/bit count for icons and the hot spot x/y for
    cursors.
    """
    head = struct.pack("<HHH", 0, kind, len(entries))
    offset = 6 + 16 * len(entries)
    table = b""
    data = b""
    for w, h, colours, a, b, dib in entries:
        table += struct.pack("<BBBBHHII", w % 256, h % 256, colours, 0, a, b,
                             len(dib), offset + len(data))
        data += dib
    with open(path, "wb") as f:
        f.write(head + table + data)


def draw_icon():
    entries = []
    for size in (48, 32, 16):
        im = icon_image(size)
        entries.append((size, size, 0, 1, 8, _dib_8(im)))
        entries.append((size, size, 0, 1, 32, _dib_32(im)))
    write_icon_container(os.path.join(OUT, "icon.ico"), 1, entries)
    save_png(icon_image(48), "icon.png")
