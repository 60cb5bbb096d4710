"""The window art: the main window's background, its buttons, marks and hand
cursor, and the About window.
"""

import math
import os
import struct

from PIL import Image, ImageChops, ImageDraw

from art_common import (
    ACCENT_RED, BODY, BOX, FOOTER, FRAME, HOVER_BLUE, INK, NEAREST, OUT,
    PITCH_GREEN, STRIP_BOTTOM, STRIP_TOP, centred_text, downsample,
    draw_tracked, fill_vgradient, font, mix, save_jpg, save_png, save_rgb_png,
    scale_pts, thick_polyline, vgradient,
)
from art_icon import icon_image, write_icon_container

# ---------------------------------------------------------------------------
# Main window background
# ---------------------------------------------------------------------------

WIN_W, WIN_H = 877, 521
TITLE_H = 36                 # rows 0..35; the red line follows on rows 36..37
FOOTER_TOP = 493             # dark footer band, rows 493..519


def draw_background():
    img = Image.new("RGB", (1000, 800), BODY)

    # Title strip with a soft vertical gradient.
    fill_vgradient(img, (0, 0, WIN_W - 1, TITLE_H - 1), STRIP_TOP, STRIP_BOTTOM)

    # A faint little pitch drawn in the strip between the title and the window
    # buttons (buttons sit at x 824..867, which stays clean).
    ss = 4
    motif = Image.new("L", ((820 - 540) * ss, TITLE_H * ss), 0)
    md = ImageDraw.Draw(motif)
    lw = ss
    def line(pts):
        thick_polyline(md, scale_pts(pts, ss, -540 * ss), lw, 255)
    x0, x1, top, bot = 560.5, 800.5, 5.5, 30.5
    mid_y = (top + bot) / 2
    line([(x0, top), (x1, top), (x1, bot), (x0, bot), (x0, top)])
    line([(680.5, top), (680.5, bot)])
    md.ellipse(((680.5 - 8) * ss - 540 * ss, (mid_y - 8) * ss, (680.5 + 8) * ss - 540 * ss, (mid_y + 8) * ss),
               outline=255, width=lw)
    md.ellipse(((680.5 - 1.2) * ss - 540 * ss, (mid_y - 1.2) * ss, (680.5 + 1.2) * ss - 540 * ss, (mid_y + 1.2) * ss),
               fill=255)
    for gx, sgn in ((x0, 1), (x1, -1)):
        line([(gx, 11.5), (gx + sgn * 22, 11.5), (gx + sgn * 22, 24.5), (gx, 24.5)])
        line([(gx, 15.5), (gx + sgn * 8, 15.5), (gx + sgn * 8, 20.5), (gx, 20.5)])
    motif = motif.resize((820 - 540, TITLE_H), BOX)
    # Fade the motif out towards both ends so it never competes with the
    # title or the window buttons.
    fade = Image.new("L", (motif.width, 1))
    for x in range(motif.width):
        fade.putpixel((x, 0), int(255 * math.sin(math.pi * (x + 0.5) / motif.width)))
    fade = fade.resize(motif.size, NEAREST)
    motif = ImageChops.multiply(motif, fade).point(lambda v: v * 44 // 255)
    img.paste((150, 170, 200), (540, 0), motif)

    d = ImageDraw.Draw(img)
    # Thin highlight just under the top edge and the red closing line.
    d.line((1, 1, WIN_W - 2, 1), fill=mix(STRIP_TOP, (255, 255, 255), 0.12))
    d.rectangle((0, TITLE_H, WIN_W - 1, TITLE_H + 1), fill=ACCENT_RED)

    # Program icon and title.
    ic = icon_image(20)
    img.paste(ic, (9, 8), ic)
    f_title = font(19, True)
    x = 37
    base = 25
    for part, col in (("FIFA 11", (244, 246, 250)), (" | ", ACCENT_RED), ("Vandrel", (214, 222, 238))):
        d.text((x, base + 1), part, font=f_title, fill=(0, 0, 0), anchor="ls")
        d.text((x, base), part, font=f_title, fill=col, anchor="ls")
        x += f_title.getlength(part)
    f_tag = font(11, False)
    draw_tracked(d, x + 12, base, "CAMERA PATCH 1.0", f_tag, (128, 140, 166), tracking=1)

    # Footer: a plain dark band (the program writes its links into it).
    d.rectangle((0, FOOTER_TOP, WIN_W - 1, WIN_H - 1), fill=FOOTER)

    # One pixel frame around the visible window.
    d.rectangle((0, 0, WIN_W - 1, WIN_H - 1), outline=FRAME)

    save_rgb_png(img, "background.png")


# ---------------------------------------------------------------------------
# Title bar buttons (close / minimize)
# ---------------------------------------------------------------------------

def title_button(glyph, hover):
    ss = 4
    w, h = 19, 18
    img = Image.new("RGB", (w * ss, h * ss), STRIP_BOTTOM)
    if hover:
        top, bottom, edge = (70, 146, 240), (30, 94, 196), (128, 184, 255)
    else:
        top, bottom, edge = (62, 66, 82), (34, 36, 46), (88, 94, 112)
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * ss - 1, h * ss - 1), radius=2 * ss, fill=255)
    img.paste(vgradient(img.size, top, bottom), (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w * ss - 1, h * ss - 1), radius=2 * ss, outline=edge, width=ss)
    ink = (250, 252, 255) if hover else (226, 230, 238)
    if glyph == "close":
        a, b = 5.6, 13.4
        for p, q in (((a, 5.1), (b, 12.9)), ((b, 5.1), (a, 12.9))):
            thick_polyline(d, scale_pts([p, q], ss), 1.8 * ss, ink)
    else:
        d.rectangle((5 * ss, 11 * ss, 14 * ss - 1, 13 * ss - 1), fill=ink)
    return downsample(img, ss)


def draw_title_buttons():
    save_rgb_png(title_button("close", False), "close_normal.png")
    save_rgb_png(title_button("close", True), "close_hover.png")
    save_rgb_png(title_button("min", False), "minimize_normal.png")
    save_rgb_png(title_button("min", True), "minimize_hover.png")


# ---------------------------------------------------------------------------
# Push buttons (APPLY / RESTORE)
# ---------------------------------------------------------------------------

def push_button(label, hover):
    ss = 4
    w, h = 75, 22
    img = Image.new("RGB", (w * ss, h * ss), BODY)
    box = (0, 0, w * ss - 1, h * ss - 1)
    rad = 4 * ss
    if hover:
        top, bottom, rim, inner, ink = (255, 255, 255), (208, 226, 250), HOVER_BLUE, (160, 200, 246), (16, 62, 150)
    else:
        top, bottom, rim, inner, ink = (252, 252, 253), (198, 202, 210), (104, 110, 124), (255, 255, 255), INK
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=rad, fill=255)
    img.paste(vgradient(img.size, top, bottom), (0, 0), mask)
    d = ImageDraw.Draw(img)
    # Inner rim: white highlight on the normal face, a light blue glow on hover.
    d.rounded_rectangle((ss, ss, w * ss - 1 - ss, h * ss - 1 - ss), radius=rad - ss,
                        outline=inner, width=ss)
    d.rounded_rectangle(box, radius=rad, outline=rim, width=ss)
    out = downsample(img, ss)
    d = ImageDraw.Draw(out)
    f = font(12, True)
    centred_text(d, w / 2.0, 15, label, f, ink, tracking=1,
                 shadow=(255, 255, 255) if not hover else None)
    return out


def draw_push_buttons():
    save_rgb_png(push_button("APPLY", False), "apply_normal.png")
    save_rgb_png(push_button("APPLY", True), "apply_hover.png")
    save_jpg(push_button("RESTORE", False), "restore_normal.jpg")
    save_jpg(push_button("RESTORE", True), "restore_hover.jpg")


# ---------------------------------------------------------------------------
# Status marks and the browse folder
# ---------------------------------------------------------------------------

def status_mark(kind):
    """Green tick or red cross, antialiased onto the body grey."""
    ss = 4
    n = 27
    img = Image.new("RGB", (n * ss, n * ss), BODY)
    d = ImageDraw.Draw(img)
    if kind == "tick":
        strokes = [[(5.5, 14.0), (11.0, 19.5), (21.5, 7.0)]]
        dark, light = (22, 112, 42), (64, 188, 80)
    else:
        strokes = [[(7.0, 7.0), (20.0, 20.0)], [(20.0, 7.0), (7.0, 20.0)]]
        dark, light = (150, 20, 28), (226, 52, 52)
    # Soft drop shadow, dark outline, bright core, thin top highlight.
    for s in strokes:
        thick_polyline(d, scale_pts(s, ss, 0.6 * ss, 0.9 * ss), 5.6 * ss, (196, 196, 196))
    for s in strokes:
        thick_polyline(d, scale_pts(s, ss), 5.4 * ss, dark)
    for s in strokes:
        thick_polyline(d, scale_pts(s, ss), 3.4 * ss, light)
    for s in strokes:
        thick_polyline(d, scale_pts(s, ss, 0, -0.7 * ss), 1.0 * ss, mix(light, (255, 255, 255), 0.45))
    return downsample(img, ss)


def browse_folder():
    ss = 8
    n = 24
    img = Image.new("RGB", (n * ss, n * ss), BODY)
    d = ImageDraw.Draw(img)
    edge = (150, 98, 18)
    ow = int(1.0 * ss)

    def P(pts):
        return scale_pts(pts, ss)

    # Back of the folder with its tab.
    back = P([(1.5, 4.5), (8.5, 4.5), (10.5, 6.5), (20.5, 6.5), (20.5, 19.5), (1.5, 19.5)])
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).polygon(back, fill=255)
    img.paste(vgradient(img.size, (226, 168, 48), (188, 128, 26)), (0, 0), mask)
    d.line(back + [back[0]], fill=edge, width=ow, joint="curve")
    # A sheet of paper sticking out.
    sheet = P([(4.0, 8.0), (18.5, 8.0), (18.5, 17.0), (4.0, 17.0)])
    d.polygon(sheet, fill=(252, 252, 248))
    d.line(sheet + [sheet[0]], fill=(170, 170, 160), width=max(1, ss // 2))
    for yy in (10.5, 12.5, 14.5):
        d.line(P([(6.0, yy), (16.5, yy)]), fill=(180, 190, 205), width=max(1, ss // 2))
    # The open front flap, tilted forward.
    flap = P([(4.8, 10.0), (23.2, 10.0), (19.8, 20.0), (1.2, 20.0)])
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).polygon(flap, fill=255)
    img.paste(vgradient(img.size, (255, 222, 110), (238, 176, 46)), (0, 0), mask)
    d.line(flap + [flap[0]], fill=edge, width=ow, joint="curve")
    d.line(P([(5.6, 11.2), (21.6, 11.2)]), fill=(255, 240, 180), width=max(1, ss // 2))
    return downsample(img, ss)


def draw_marks():
    save_jpg(status_mark("tick"), "tick.jpg")
    save_jpg(status_mark("cross"), "cross.jpg")
    save_jpg(browse_folder(), "browse.jpg")


# ---------------------------------------------------------------------------
# Hand cursor
# ---------------------------------------------------------------------------

# Pointing hand, index finger up. B = black outline, W = white fill,
# . = transparent. The fingertip's top pixel is (5, 0): that is the hot spot,
# written into the .cur entry as x=5, y=0.
HAND_HOTSPOT = (5, 0)
HAND_ROWS = [
    ".....BB..........",
    "....BWWB.........",
    "....BWWB.........",
    "....BWWB.........",
    "....BWWB.........",
    "....BWWBBB.......",
    "....BWWBWWBBB....",
    "....BWWBWWBWWBBB.",
    ".BB.BWWBWWBWWBWWB",
    "BWWBBWWBWWBWWBWWB",
    "BWWWBWWBWWBWWBWWB",
    ".BWWWWWWWWWWWWWWB",
    "..BWWWWWWWWWWWWWB",
    "..BWWWWWWWWWWWWWB",
    "...BWWWWWWWWWWWWB",
    "...BWWWWWWWWWWWB.",
    "....BWWWWWWWWWWB.",
    "....BWWWWWWWWWB..",
    ".....BWWWWWWWWB..",
    ".....BWWWWWWWWB..",
    ".....BBBBBBBBBB..",
]


def hand_grid():
    """32x32 grid of 'B', 'W' or '.' with the hand in the top-left corner."""
    grid = [["."] * 32 for _ in range(32)]
    for y, row in enumerate(HAND_ROWS):
        for x, ch in enumerate(row):
            grid[y][x] = ch
    return grid


def draw_hand():
    grid = hand_grid()
    hx, hy = HAND_HOTSPOT
    assert grid[hy][hx] == "B" and all(grid[hy][x] == "." for x in range(hx)), "hot spot moved"

    # XOR mask: 1 = white. AND mask: 1 = transparent. Rows bottom-up.
    xor = bytearray()
    andm = bytearray()
    for row in reversed(grid):
        xb = bytearray(4)
        ab = bytearray(4)
        for x, ch in enumerate(row):
            bit = 0x80 >> (x & 7)
            if ch == "W":
                xb[x >> 3] |= bit
            elif ch == ".":
                ab[x >> 3] |= bit
        xor += xb
        andm += ab
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    dib = header + palette + bytes(xor) + bytes(andm)
    write_icon_container(os.path.join(OUT, "hand.cur"), 2, [(32, 32, 2, hx, hy, dib)])

    png = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    colours = {"B": (0, 0, 0, 255), "W": (255, 255, 255, 255)}
    for y, row in enumerate(grid):
        for x, ch in enumerate(row):
            if ch in colours:
                png.putpixel((x, y), colours[ch])
    save_png(png, "hand.png")


# ---------------------------------------------------------------------------
# About window
# ---------------------------------------------------------------------------

ABOUT_W, ABOUT_H = 370, 287
ABOUT_BAND_TOP = 256          # red line 256..257, dark band 258..286


def logo_threnlock(img, box):
    """Community site one: a padlock badge beside a stacked name."""
    x0, y0, x1, y1 = box
    ss = 4
    w, h = x1 - x0 + 1, y1 - y0 + 1
    big = Image.new("RGB", (w * ss, h * ss), BODY)
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w * ss - 1, h * ss - 1), radius=9 * ss, fill=255)
    big.paste(vgradient(big.size, (30, 48, 96), (12, 22, 50)), (0, 0), mask)
    d = ImageDraw.Draw(big)
    gold = (222, 178, 64)
    d.rounded_rectangle((0, 0, w * ss - 1, h * ss - 1), radius=9 * ss, outline=gold, width=ss)
    d.rounded_rectangle((3 * ss, 3 * ss, w * ss - 1 - 3 * ss, h * ss - 1 - 3 * ss), radius=7 * ss,
                        outline=(60, 80, 130), width=ss)
    # Emblem: gold ring, padlock with a keyhole.
    cx, cy, r = 36 * ss, h * ss / 2, 27 * ss
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=gold)
    r2 = r - 3 * ss
    d.ellipse((cx - r2, cy - r2, cx + r2, cy + r2), fill=(20, 34, 72))
    sw = 4 * ss
    d.arc((cx - 10 * ss, cy - 20 * ss, cx + 10 * ss, cy + 2 * ss), 180, 360, fill=(240, 242, 248), width=sw)
    d.rectangle((cx - 10 * ss, cy - 9 * ss, cx - 10 * ss + sw - 1, cy - 2 * ss), fill=(240, 242, 248))
    d.rectangle((cx + 10 * ss - sw + 1, cy - 9 * ss, cx + 10 * ss, cy - 2 * ss), fill=(240, 242, 248))
    d.rounded_rectangle((cx - 15 * ss, cy - 3 * ss, cx + 15 * ss, cy + 17 * ss), radius=3 * ss, fill=gold)
    d.ellipse((cx - 3.5 * ss, cy + 2 * ss, cx + 3.5 * ss, cy + 9 * ss), fill=(20, 34, 72))
    d.polygon([(cx - 2 * ss, cy + 7 * ss), (cx + 2 * ss, cy + 7 * ss), (cx + 3 * ss, cy + 14 * ss),
               (cx - 3 * ss, cy + 14 * ss)], fill=(20, 34, 72))
    small = downsample(big, ss)
    sd = ImageDraw.Draw(small)
    f1 = font(22, True)
    f2 = font(9, True)
    tx = 72
    sd.text((tx, 40), "THREN", font=f1, fill=(255, 255, 255), anchor="ls")
    sd.text((tx, 62), "LOCK", font=f1, fill=gold, anchor="ls")
    draw_tracked(sd, tx + 1, 76, "FIFA COMMUNITY", f2, (150, 170, 214), tracking=0.2)
    img.paste(small, (x0, y0), mask.resize(small.size, BOX))


def logo_palvorine(img, box):
    """Community site two: a green hexagon with a P, name underneath."""
    x0, y0, x1, y1 = box
    ss = 4
    w, h = x1 - x0 + 1, y1 - y0 + 1
    big = Image.new("RGB", (w * ss, h * ss), BODY)
    d = ImageDraw.Draw(big)
    cx, cy, r = w * ss / 2, 30 * ss, 28 * ss
    hexa = [(cx + r * math.cos(math.radians(30 + 60 * i)), cy + r * math.sin(math.radians(30 + 60 * i)))
            for i in range(6)]
    inner = [(cx + (r - 4 * ss) * math.cos(math.radians(30 + 60 * i)),
              cy + (r - 4 * ss) * math.sin(math.radians(30 + 60 * i))) for i in range(6)]
    d.polygon([(x + 1.5 * ss, y + 2 * ss) for x, y in hexa], fill=(176, 176, 176))
    d.polygon(hexa, fill=(18, 96, 48))
    mask = Image.new("L", big.size, 0)
    ImageDraw.Draw(mask).polygon(inner, fill=255)
    big.paste(vgradient(big.size, (70, 190, 100), (24, 120, 60)), (0, 0), mask)
    # Pitch lines inside the hexagon.
    d.line([(cx - r * 0.86 + 4 * ss, cy), (cx + r * 0.86 - 4 * ss, cy)], fill=(200, 240, 210), width=ss)
    d.ellipse((cx - 9 * ss, cy - 9 * ss, cx + 9 * ss, cy + 9 * ss), outline=(200, 240, 210), width=ss)
    small = downsample(big, ss)
    sd = ImageDraw.Draw(small)
    fp = font(30, True)
    sd.text((w / 2 + 1, 30 + 2), "P", font=fp, fill=(10, 60, 30), anchor="mm")
    sd.text((w / 2, 30), "P", font=fp, fill=(255, 255, 255), anchor="mm")
    fn = font(14, True)
    centred_text(sd, w / 2, 76, "Palvorine", fn, (20, 96, 48))
    img.paste(small, (x0, y0))


def logo_sarnwick(img, box):
    """The maker's site: a red roundel with a QS monogram and a two-line name."""
    x0, y0, x1, y1 = box
    ss = 4
    w, h = x1 - x0 + 1, y1 - y0 + 1
    big = Image.new("RGB", (w * ss, h * ss), BODY)
    d = ImageDraw.Draw(big)
    cx, cy, r = w * ss / 2, 28 * ss, 25 * ss
    d.ellipse((cx - r + 1.5 * ss, cy - r + 2 * ss, cx + r + 1.5 * ss, cy + r + 2 * ss), fill=(176, 176, 176))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(120, 20, 26))
    mask = Image.new("L", big.size, 0)
    r2 = r - 3 * ss
    ImageDraw.Draw(mask).ellipse((cx - r2, cy - r2, cx + r2, cy + r2), fill=255)
    big.paste(vgradient(big.size, (236, 80, 56), (170, 24, 34)), (0, 0), mask)
    r3 = r2 - 3 * ss
    d.ellipse((cx - r3, cy - r3, cx + r3, cy + r3), outline=(255, 200, 170), width=ss)
    small = downsample(big, ss)
    sd = ImageDraw.Draw(small)
    fm = font(20, True)
    sd.text((w / 2 + 1, 29), "QS", font=fm, fill=(90, 10, 16), anchor="mm")
    sd.text((w / 2, 28), "QS", font=fm, fill=(255, 255, 255), anchor="mm")
    centred_text(sd, w / 2, 68, "Quorran's", font(11, True), (70, 40, 34))
    centred_text(sd, w / 2, 81, "SARNWICK", font(12, True), (176, 28, 36), tracking=0.5)
    img.paste(small, (x0, y0))


def draw_about():
    img = Image.new("RGB", (ABOUT_W, ABOUT_H), BODY)
    logo_threnlock(img, (8, 3, 171, 93))
    logo_palvorine(img, (183, 4, 271, 87))
    logo_sarnwick(img, (286, 2, 365, 85))
    d = ImageDraw.Draw(img)

    # Banner with the program name.
    by0, by1 = 100, 127
    fill_vgradient(img, (1, by0, ABOUT_W - 2, by1), STRIP_TOP, STRIP_BOTTOM)
    d.rectangle((1, by1 + 1, ABOUT_W - 2, by1 + 2), fill=ACCENT_RED)
    f = font(15, True)
    parts = (("FIFA 11", (244, 246, 250)), (" | ", ACCENT_RED), ("Vandrel", (214, 222, 238)),
             (" \u2014 Camera Patch", (170, 182, 206)))
    total = sum(f.getlength(p) for p, _ in parts)
    x = round((ABOUT_W - total) / 2)
    for part, col in parts:
        d.text((x, by0 + 19), part, font=f, fill=col, anchor="ls")
        x += f.getlength(part)

    # Notice panel.
    px0, py0, px1, py1 = 10, 138, ABOUT_W - 11, 246
    d.rounded_rectangle((px0 + 1, py0 + 1, px1 + 1, py1 + 1), radius=5, fill=(200, 200, 200))
    d.rounded_rectangle((px0, py0, px1, py1), radius=5, fill=(248, 248, 248), outline=(168, 170, 176))
    draw_tracked(d, px0 + 12, py0 + 19, "ABOUT THIS PATCH", font(11, True), (30, 80, 170), tracking=1)
    d.line((px0 + 12, py0 + 25, px1 - 12, py0 + 25), fill=(214, 216, 222))
    lines = [
        "Five camera views in one patch.",
        "Close the game before you apply or restore.",
        "Restore puts the stock camera file back.",
        "Use at your own risk. Not affiliated with EA.",
    ]
    fb = font(12, False)
    for i, line in enumerate(lines):
        yb = py0 + 45 + i * 18
        d.rectangle((px0 + 14, yb - 7, px0 + 18, yb - 3), fill=PITCH_GREEN)
        d.text((px0 + 26, yb), line, font=fb, fill=(44, 48, 58), anchor="ls")

    # Dark band along the bottom for the version and build values.
    d.rectangle((1, ABOUT_BAND_TOP, ABOUT_W - 2, ABOUT_BAND_TOP + 1), fill=ACCENT_RED)
    d.rectangle((1, ABOUT_BAND_TOP + 2, ABOUT_W - 2, ABOUT_H - 1), fill=FOOTER)
    fl = font(12, True)
    for label, right in (("Version:", 60), ("Build:", 188)):
        d.text((right, 276), label, font=fl, fill=(160, 172, 196), anchor="rs")

    d.rectangle((0, 0, ABOUT_W - 1, ABOUT_H - 1), outline=FRAME)
    save_rgb_png(img, "about.png")
