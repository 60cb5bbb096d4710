"""The five camera previews: a small 3D stadium seen through five cameras.
"""

import math
import random

from PIL import Image, ImageDraw

from art_common import (
    ACCENT_RED, BILINEAR, LANCZOS, PERSPECTIVE, draw_tracked, font, save_jpg,
    shade, text_width, thick_polyline, vgradient,
)

# ---------------------------------------------------------------------------
# Camera previews: a small 3D stadium projected through five cameras
# ---------------------------------------------------------------------------

PV_W, PV_H = 544, 338
PV_SS = 3
NEAR = 0.4


def v_sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def v_dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def v_cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def v_norm(a):
    ln = math.sqrt(v_dot(a, a))
    return (a[0] / ln, a[1] / ln, a[2] / ln)


class Camera:
    """Pinhole camera. World: x along the pitch, y across, z up (metres)."""

    def __init__(self, pos, target, hfov, w, h):
        self.pos = pos
        self.fwd = v_norm(v_sub(target, pos))
        self.right = v_norm(v_cross(self.fwd, (0.0, 0.0, 1.0)))
        self.up = v_cross(self.right, self.fwd)
        self.f = (w / 2.0) / math.tan(math.radians(hfov) / 2.0)
        self.cx, self.cy = w / 2.0, h / 2.0
        self.w, self.h = w, h

    def to_cam(self, p):
        d = (p[0] - self.pos[0], p[1] - self.pos[1], p[2] - self.pos[2])
        return (v_dot(d, self.right), v_dot(d, self.up), v_dot(d, self.fwd))

    def proj(self, c):
        return (self.cx + self.f * c[0] / c[2], self.cy - self.f * c[1] / c[2])

    def point(self, p):
        """Screen position and depth of a world point, or None if behind."""
        c = self.to_cam(p)
        if c[2] < NEAR:
            return None
        return self.proj(c), c[2]

    def depth(self, p):
        return self.to_cam(p)[2]

    def polygon(self, pts):
        """Projects a world polygon after clipping it at the near plane."""
        cs = [self.to_cam(p) for p in pts]
        out = []
        n = len(cs)
        for i in range(n):
            a, b = cs[i], cs[(i + 1) % n]
            ina, inb = a[2] >= NEAR, b[2] >= NEAR
            if ina:
                out.append(a)
            if ina != inb:
                t = (NEAR - a[2]) / (b[2] - a[2])
                out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, NEAR))
        return [self.proj(c) for c in out]

    def segment(self, a, b):
        ca, cb = self.to_cam(a), self.to_cam(b)
        if ca[2] < NEAR and cb[2] < NEAR:
            return None
        if ca[2] < NEAR or cb[2] < NEAR:
            t = (NEAR - ca[2]) / (cb[2] - ca[2])
            m = tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3))
            if ca[2] < NEAR:
                ca = m
            else:
                cb = m
        return self.proj(ca), self.proj(cb), min(ca[2], cb[2])


def world_poly(draw, cam, pts, fill):
    sp = cam.polygon(pts)
    if len(sp) >= 3:
        draw.polygon(sp, fill=fill)


def ground_strip(pts, width, closed=False):
    """Quads of a painted line of `width` metres following ground points."""
    quads = []
    if closed:
        pts = pts + [pts[0]]
    h = width / 2.0
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        nx, ny = -uy * h, ux * h
        # Overlap by half a line width at the ends so corners close neatly.
        x0e, y0e, x1e, y1e = x0 - ux * h, y0 - uy * h, x1 + ux * h, y1 + uy * h
        quads.append([(x0e + nx, y0e + ny, 0), (x1e + nx, y1e + ny, 0),
                      (x1e - nx, y1e - ny, 0), (x0e - nx, y0e - ny, 0)])
    return quads


def arc_pts(cx, cy, r, a0, a1, n):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# Pitch dimensions (metres).
HL, HW = 52.5, 34.0
GOAL_HALF, GOAL_H, GOAL_D = 3.66, 2.44, 2.0

GRASS_LIGHT = (76, 150, 60)
GRASS_DARK = (62, 132, 50)
APRON = (54, 116, 46)
LINE_WHITE = (236, 242, 234)


def pitch_markings():
    """Ground quads for all the white lines (line width slightly widened)."""
    w = 0.24
    q = []
    q += ground_strip([(-HL, -HW), (HL, -HW), (HL, HW), (-HL, HW)], w, closed=True)
    q += ground_strip([(0, -HW), (0, HW)], w)
    q += ground_strip(arc_pts(0, 0, 9.15, 0, 360, 72), w)
    for s in (-1, 1):
        gx = s * HL
        q += ground_strip([(gx, -20.16), (gx - s * 16.5, -20.16), (gx - s * 16.5, 20.16), (gx, 20.16)], w)
        q += ground_strip([(gx, -9.16), (gx - s * 5.5, -9.16), (gx - s * 5.5, 9.16), (gx, 9.16)], w)
        spot = gx - s * 11.0
        a = math.degrees(math.acos(5.5 / 9.15))
        base = 180 if s > 0 else 0
        q += ground_strip(arc_pts(spot, 0, 9.15, base - a, base + a, 20), w)
        for sy in (-1, 1):
            # Quarter circle into the pitch from each corner.
            a0 = math.degrees(math.atan2(0, -s))
            a1 = math.degrees(math.atan2(-sy, 0))
            if a1 - a0 > 180:
                a1 -= 360
            elif a0 - a1 > 180:
                a0 -= 360
            q += ground_strip(arc_pts(gx, sy * HW, 1.0, a0, a1, 6), w)
    return q


def disc_pts(cx, cy, r, n=14, z=0.0):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n), z)
            for i in range(n)]


# Stadium bowl: a rounded-rectangle ring of stands around the pitch.
BOWL_HX, BOWL_HY, BOWL_R = 64.0, 43.0, 14.0
BOWL_DEPTH = 36.0
WALL_H = 2.2
TIER_SPLIT = 0.48
LOWER_TOP, UPPER_BASE, UPPER_TOP = 14.0, 15.6, 30.0
ROOF_Z = 40.0


def bowl_contour():
    """Points (x, y, nx, ny) round the stand's front edge, with outward normals."""
    hx, hy, r = BOWL_HX - BOWL_R, BOWL_HY - BOWL_R, BOWL_R
    corners = [((hx, -hy), -90), ((hx, hy), 0), ((-hx, hy), 90), ((-hx, -hy), 180)]
    pts = []
    for k, ((cx, cy), a0) in enumerate(corners):
        for j in range(6):
            a = math.radians(a0 + 90 * j / 6)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a), math.cos(a), math.sin(a)))
        # Straight edge to the next corner.
        a = math.radians(a0 + 90)
        nx, ny = math.cos(a), math.sin(a)
        sx, sy = cx + r * nx, cy + r * ny
        (ncx, ncy), na0 = corners[(k + 1) % 4]
        ex, ey = ncx + r * math.cos(math.radians(na0)), ncy + r * math.sin(math.radians(na0))
        steps = max(1, int(math.ceil(math.hypot(ex - sx, ey - sy) / 8.0)))
        for j in range(steps):
            t = j / steps
            pts.append((sx + (ex - sx) * t, sy + (ey - sy) * t, nx, ny))
    return pts


def tier_height(s):
    """Height of the stand surface at fraction s from front (0) to back (1)."""
    if s <= TIER_SPLIT:
        return WALL_H + (LOWER_TOP - WALL_H) * s / TIER_SPLIT
    return UPPER_BASE + (UPPER_TOP - UPPER_BASE) * (s - TIER_SPLIT) / (1 - TIER_SPLIT)


def stand_point(seg, s, t, lift=0.0):
    """World point on a stand segment: s across (front->back), t along."""
    (ax, ay, anx, any_), (bx, by, bnx, bny) = seg
    px = ax + (bx - ax) * t
    py = ay + (by - ay) * t
    nx = anx + (bnx - anx) * t
    ny = any_ + (bny - any_) * t
    d = BOWL_DEPTH * s
    return (px + nx * d, py + ny * d, tier_height(s) + lift)


SHIRTS_HOME = [(196, 30, 40), (220, 44, 52), (150, 22, 30), (236, 236, 236), (196, 30, 40)]
SHIRTS_AWAY = [(40, 86, 186), (60, 110, 210), (24, 40, 96), (236, 236, 236), (40, 86, 186)]
SHIRTS_MIXED = [(44, 46, 54), (70, 74, 84), (120, 124, 130), (196, 30, 40), (40, 86, 186),
                (222, 196, 70), (230, 230, 230), (88, 60, 44)]
SKINS = [(234, 196, 164), (214, 170, 130), (168, 118, 82), (112, 76, 52), (240, 206, 176)]


def build_crowd(segments):
    """Seated spectators per segment as (s, t, shirt, skin), fixed by seed."""
    rnd = random.Random(20110)
    crowd = []
    for seg in segments:
        (ax, ay, anx, any_), (bx, by, bnx, bny) = seg
        mx, my = (ax + bx) / 2, (ay + by) / 2
        ang = math.degrees(math.atan2(my, mx * 0.7)) % 360
        if 200 <= ang <= 245:
            palette, fan = SHIRTS_AWAY, 0.8       # away end, lower left corner
        elif 70 <= ang <= 115 or 250 <= ang <= 300:
            palette, fan = SHIRTS_HOME, 0.6
        else:
            palette, fan = SHIRTS_HOME, 0.35
        people = []
        rows = 44
        for r in range(rows):
            s = (r + 0.5) / rows
            if abs(s - TIER_SPLIT) < 0.03:
                continue
            front = math.hypot(bx - ax, by - ay)
            length = front + (math.hypot(bnx - anx, bny - any_) * BOWL_DEPTH * s)
            n = max(1, int(length / 0.62))
            for j in range(n):
                if rnd.random() > 0.9:
                    continue                      # empty seat
                t = (j + 0.5 + rnd.uniform(-0.2, 0.2)) / n
                if rnd.random() < fan:
                    shirt = rnd.choice(palette)
                else:
                    shirt = rnd.choice(SHIRTS_MIXED)
                people.append((s + rnd.uniform(-0.004, 0.004), t, shirt, rnd.choice(SKINS)))
        crowd.append(people)
    return crowd


def board_texture(name, bg, fg, accent):
    """An 8 m x 0.9 m advertising board, 40 px per metre."""
    w, h = 320, 36
    img = Image.new("RGBA", (w, h), bg + (255,))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, 3), fill=accent + (255,))
    d.rectangle((0, h - 4, w - 1, h - 1), fill=shade(bg, 0.6) + (255,))
    f = font(24, True)
    tw = text_width(name, f, 2)
    draw_tracked(d, (w - tw) / 2, 28, name, f, fg + (255,), tracking=2)
    return img


BOARDS = None


def board_textures():
    global BOARDS
    if BOARDS is None:
        BOARDS = [
            board_texture("THRENLOCK", (18, 34, 76), (255, 255, 255), (214, 172, 60)),
            board_texture("PALVORINE", (22, 120, 60), (255, 255, 255), (180, 230, 120)),
            board_texture("SARNWICK", (232, 110, 24), (30, 20, 16), (255, 210, 120)),
            board_texture("VANDREL", (190, 20, 34), (255, 255, 255), (255, 255, 255)),
            board_texture("CAMERA PATCH", (20, 22, 28), (200, 255, 0), (200, 255, 0)),
        ]
    return BOARDS


def solve_linear(a, b):
    """Gaussian elimination with partial pivoting (tiny systems only)."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for col in range(n):
        piv = max(range(col, n), key=lambda r: abs(m[r][col]))
        m[col], m[piv] = m[piv], m[col]
        pv = m[col][col]
        for r in range(n):
            if r != col and m[r][col] != 0:
                k = m[r][col] / pv
                for c in range(col, n + 1):
                    m[r][c] -= k * m[col][c]
    return [m[i][n] / m[i][i] for i in range(n)]


def perspective_coeffs(dst, src):
    """Coefficients mapping output points dst onto texture points src."""
    a, b = [], []
    for (x, y), (u, v) in zip(dst, src):
        a.append([x, y, 1, 0, 0, 0, -x * u, -y * u])
        b.append(u)
        a.append([0, 0, 0, x, y, 1, -x * v, -y * v])
        b.append(v)
    return solve_linear(a, b)


def paste_textured_quad(canvas, tex, corners):
    """Pastes a texture onto four projected corners (tl, tr, br, bl)."""
    xs = [p[0] for p in corners]
    ys = [p[1] for p in corners]
    x0, y0 = max(0, int(math.floor(min(xs)))), max(0, int(math.floor(min(ys))))
    x1, y1 = min(canvas.width, int(math.ceil(max(xs))) + 1), min(canvas.height, int(math.ceil(max(ys))) + 1)
    if x1 - x0 < 1 or y1 - y0 < 1:
        return
    tw, th = tex.size
    dst = [(x - x0, y - y0) for x, y in corners]
    src = [(0, 0), (tw, 0), (tw, th), (0, th)]
    coeffs = perspective_coeffs(dst, src)
    warped = tex.transform((x1 - x0, y1 - y0), PERSPECTIVE, coeffs, BILINEAR)
    canvas.paste(warped.convert("RGB"), (x0, y0), warped.getchannel("A"))


KIT_RED = {"shirt": (200, 28, 40), "shorts": (244, 244, 244), "socks": (200, 28, 40),
           "trim": (255, 255, 255), "number": (255, 255, 255)}
KIT_BLUE = {"shirt": (36, 84, 190), "shorts": (20, 30, 70), "socks": (36, 84, 190),
            "trim": (250, 220, 60), "number": (255, 255, 255)}
KIT_RED_GK = {"shirt": (236, 206, 40), "shorts": (30, 30, 30), "socks": (236, 206, 40),
              "trim": (30, 30, 30), "number": (30, 30, 30)}
KIT_BLUE_GK = {"shirt": (40, 190, 120), "shorts": (30, 30, 30), "socks": (40, 190, 120),
               "trim": (255, 255, 255), "number": (20, 20, 20)}
KIT_REF = {"shirt": (26, 26, 30), "shorts": (26, 26, 30), "socks": (26, 26, 30),
           "trim": (200, 255, 0), "number": (255, 255, 255)}

BALL = (19.3, -7.5)

# The match situation all five cameras look at: red attack towards +x,
# number 10 carries the ball past midfield, blue defend their box.
PLAYERS = [
    # x, y, kit, number, facing (degrees), phase
    (-45.5, 1.0, KIT_RED_GK, 1, 0, 0.0),
    (-6.0, -26.0, KIT_RED, 2, 10, 1.1),
    (-12.0, -8.0, KIT_RED, 5, 5, 2.3),
    (-11.0, 9.0, KIT_RED, 4, 0, 3.7),
    (-4.0, 25.0, KIT_RED, 3, -10, 5.0),
    (6.0, -15.0, KIT_RED, 8, 15, 0.6),
    (4.0, 4.0, KIT_RED, 6, 0, 4.4),
    (18.0, -8.0, KIT_RED, 10, 8, 0.9),
    (25.0, 19.0, KIT_RED, 11, -20, 2.9),
    (33.0, -23.0, KIT_RED, 7, 25, 4.1),
    (33.5, -1.5, KIT_RED, 9, -5, 1.7),
    (50.3, -1.2, KIT_BLUE_GK, 1, 180, 0.3),
    (38.5, -15.0, KIT_BLUE, 2, 190, 2.0),
    (37.5, -5.0, KIT_BLUE, 4, 185, 3.3),
    (38.0, 6.0, KIT_BLUE, 5, 175, 4.8),
    (36.5, 17.0, KIT_BLUE, 3, 170, 0.4),
    (27.0, -12.0, KIT_BLUE, 8, 200, 5.5),
    (24.5, -4.0, KIT_BLUE, 6, 195, 2.6),
    (28.0, 8.0, KIT_BLUE, 10, 190, 1.4),
    (21.0, 22.0, KIT_BLUE, 7, 200, 3.9),
    (9.0, 3.0, KIT_BLUE, 9, 200, 0.8),
    (6.0, -4.5, KIT_BLUE, 11, 190, 4.9),
    (14.0, 6.0, KIT_REF, 0, 200, 2.2),
]


def draw_player(d, cam, p, idx):
    x, y, kit, number, facing, phase = p
    foot = cam.point((x, y, 0.0))
    head = cam.point((x, y, 1.85))
    if foot is None or head is None:
        return
    (fx, fy), depth = foot
    H = fy - head[0][1]
    if H < 3:
        return
    # Stride seen from the side vs. from behind/front.
    fa = math.radians(facing)
    fdir = (math.cos(fa), math.sin(fa), 0.0)
    side = v_dot(fdir, cam.right)              # +1: running to screen right
    away = v_dot(fdir, (cam.fwd[0], cam.fwd[1], 0.0))
    s = math.sin(phase)
    skin = SKINS[idx % len(SKINS)]
    hair = [(40, 28, 20), (70, 50, 30), (20, 18, 16), (120, 90, 50), (30, 24, 20)][idx % 5]
    lean = 0.04 * side

    def P(u, v):
        return (fx + u * H, fy - v * H)

    def limb(a, b, w, col):
        thick_polyline(d, [P(*a), P(*b)], max(1.0, w * H), col)

    stride = 0.15 * side
    lift = 0.09 * (1 - 0.4 * abs(side))
    legs = []
    for sgn, phase_s in ((-1, s), (1, -s)):
        hip = (sgn * 0.055 + lean * 0.3, 0.50)
        foot_pt = (sgn * 0.06 + stride * phase_s, max(0.0, -phase_s) * lift + 0.02)
        knee = ((hip[0] + foot_pt[0]) / 2 + 0.05 * side, (hip[1] + foot_pt[1]) / 2 + 0.02)
        legs.append((hip, knee, foot_pt))
    for hip, knee, foot_pt in legs:
        limb(hip, knee, 0.085, skin)
        limb(knee, foot_pt, 0.075, kit["socks"])
        limb((foot_pt[0], foot_pt[1] + 0.015), (foot_pt[0] + 0.05 * side, foot_pt[1]), 0.05, (18, 18, 20))
    # Shorts.
    d.polygon([P(-0.125 + lean * 0.4, 0.54), P(0.125 + lean * 0.4, 0.54), P(0.135 + lean * 0.3, 0.39),
               P(0.01 + lean * 0.3, 0.39), P(lean * 0.3, 0.44), P(-0.01 + lean * 0.3, 0.39),
               P(-0.135 + lean * 0.3, 0.39)], fill=kit["shorts"])
    # Shirt, slightly shaded on one side.
    sh = [P(-0.145 + lean, 0.80), P(0.145 + lean, 0.80), P(0.12 + lean * 0.4, 0.52), P(-0.12 + lean * 0.4, 0.52)]
    d.polygon(sh, fill=kit["shirt"])
    if H > 24:
        d.polygon([P(0.02 + lean, 0.80), P(0.145 + lean, 0.80), P(0.12 + lean * 0.4, 0.52),
                   P(0.02 + lean * 0.4, 0.52)], fill=shade(kit["shirt"], 0.86))
        d.line([P(-0.12 + lean * 0.4, 0.535), P(0.12 + lean * 0.4, 0.535)], fill=kit["trim"],
               width=max(1, int(0.012 * H)))
    # Arms swing against the legs.
    for sgn, phase_s in ((-1, -s), (1, s)):
        sh_pt = (sgn * 0.14 + lean, 0.775)
        hand = (sgn * 0.18 + 0.12 * side * phase_s + lean * 0.6, 0.55 + 0.03 * abs(phase_s))
        elbow = ((sh_pt[0] + hand[0]) / 2 + sgn * 0.03, (sh_pt[1] + hand[1]) / 2 + 0.01)
        limb(sh_pt, elbow, 0.075, kit["shirt"])
        limb(elbow, hand, 0.06, skin)
        limb((sh_pt[0] * 0.97, sh_pt[1] - 0.005), ((sh_pt[0] + elbow[0]) / 2, (sh_pt[1] + elbow[1]) / 2 - 0.01),
             0.08, kit["shirt"])
    # Number on the back when we are behind the player and close enough.
    if away > 0.5 and H > 80 and number:
        f = font(max(8, int(0.17 * H)), True)
        cx, cy = P(lean * 0.7, 0.64)
        d.text((cx, cy), str(number), font=f, fill=kit["number"], anchor="mm")
    # Neck and head.
    limb((lean, 0.80), (lean, 0.84), 0.05, skin)
    hx, hy = P(lean * 1.1, 0.895)
    r = 0.064 * H
    d.ellipse((hx - r, hy - r, hx + r, hy + r), fill=skin)
    if away > 0.3:
        d.ellipse((hx - r, hy - r, hx + r, hy + r * 0.7), fill=hair)
    else:
        d.chord((hx - r, hy - r * 1.05, hx + r, hy + r), 180, 360, fill=hair)


def draw_shadows(d, cam, x, y, size=1.0):
    """Two soft floodlight shadows under a player (or the ball)."""
    for ox, oy in ((0.55, 0.35), (-0.45, 0.40)):
        pts = []
        for i in range(12):
            a = 2 * math.pi * i / 12
            # Stretch along the shadow direction.
            u, v = math.cos(a) * 0.6 * size, math.sin(a) * 0.22 * size
            ln = math.hypot(ox, oy)
            dx, dy = ox / ln, oy / ln
            pts.append((x + ox * size + u * dx - v * dy, y + oy * size + u * dy + v * dx, 0.0))
        sp = cam.polygon(pts)
        if len(sp) >= 3:
            d.polygon(sp, fill=(0, 0, 0, 60))


def draw_ball(d, cam):
    bx, by = BALL
    pt = cam.point((bx, by, 0.11))
    if pt is None:
        return
    (sx, sy), depth = pt
    r = max(1.8, cam.f * 0.11 / depth * 1.25)
    d.ellipse((sx - r, sy - r, sx + r, sy + r), fill=(246, 246, 246))
    if r > 5:
        d.chord((sx - r, sy - r, sx + r, sy + r), 20, 160, fill=(206, 208, 214))
        pr = r * 0.34
        for ax, ay in ((0, 0), (-0.62, -0.45), (0.6, -0.5), (0.1, 0.7)):
            cx, cy = sx + ax * r, sy + ay * r
            d.ellipse((cx - pr, cy - pr, cx + pr, cy + pr), fill=(34, 36, 44))
        d.ellipse((sx - r, sy - r, sx + r, sy + r), outline=(150, 152, 160), width=max(1, int(r / 8)))


def draw_goal(d, cam, side):
    gx = side * HL
    bx = gx + side * GOAL_D
    net = (255, 255, 255, 36)
    mesh = (236, 240, 244, 120)
    # Net panels (translucent) and mesh lines.
    world_poly(d, cam, [(bx, -GOAL_HALF, 0), (bx, GOAL_HALF, 0), (bx, GOAL_HALF, GOAL_H - 0.4),
                        (bx, -GOAL_HALF, GOAL_H - 0.4)], net)
    world_poly(d, cam, [(gx, -GOAL_HALF, GOAL_H), (gx, GOAL_HALF, GOAL_H), (bx, GOAL_HALF, GOAL_H - 0.4),
                        (bx, -GOAL_HALF, GOAL_H - 0.4)], net)
    for sy in (-1, 1):
        world_poly(d, cam, [(gx, sy * GOAL_HALF, 0), (bx, sy * GOAL_HALF, 0), (bx, sy * GOAL_HALF, GOAL_H - 0.4),
                            (gx, sy * GOAL_HALF, GOAL_H)], net)

    def seg(a, b, col, width):
        s = cam.segment(a, b)
        if s:
            d.line([s[0], s[1]], fill=col, width=width)

    mw = max(1, int(PV_SS * 0.5))
    steps = 18
    for i in range(steps + 1):
        yy = -GOAL_HALF + 2 * GOAL_HALF * i / steps
        seg((bx, yy, 0), (bx, yy, GOAL_H - 0.4), mesh, mw)
        seg((gx, yy, GOAL_H), (bx, yy, GOAL_H - 0.4), mesh, mw)
    for i in range(7):
        zz = (GOAL_H - 0.4) * i / 6
        seg((bx, -GOAL_HALF, zz), (bx, GOAL_HALF, zz), mesh, mw)
        for sy in (-1, 1):
            seg((gx, sy * GOAL_HALF, zz * GOAL_H / (GOAL_H - 0.4)), (bx, sy * GOAL_HALF, zz), mesh, mw)
    for i in range(1, 6):
        xx = gx + side * GOAL_D * i / 6
        zz = GOAL_H - 0.4 * i / 6
        seg((xx, -GOAL_HALF, zz), (xx, GOAL_HALF, zz), mesh, mw)
        for sy in (-1, 1):
            seg((xx, sy * GOAL_HALF, 0), (xx, sy * GOAL_HALF, zz), mesh, mw)
    # Frame: posts and crossbar, width by distance.
    depth = max(NEAR, cam.depth((gx, 0, 1.2)))
    pw = max(2, int(round(cam.f * 0.12 / depth)))
    for a, b in (((gx, -GOAL_HALF, 0), (gx, -GOAL_HALF, GOAL_H)),
                 ((gx, GOAL_HALF, 0), (gx, GOAL_HALF, GOAL_H)),
                 ((gx, -GOAL_HALF, GOAL_H), (gx, GOAL_HALF, GOAL_H))):
        s = cam.segment(a, b)
        if s:
            thick_polyline(d, [s[0], s[1]], pw, (250, 250, 250))


def draw_corner_flag(d, cam, cx, cy):
    base = cam.segment((cx, cy, 0), (cx, cy, 1.5))
    if not base:
        return
    depth = max(NEAR, cam.depth((cx, cy, 0.75)))
    w = max(1, int(cam.f * 0.05 / depth))
    d.line([base[0], base[1]], fill=(240, 240, 240), width=w)
    top = cam.point((cx, cy, 1.5))
    mid = cam.point((cx, cy, 1.15))
    if top and mid:
        (tx, ty), _ = top
        (mx, my), _ = mid
        fl = (my - ty) * 1.1
        d.polygon([(tx, ty), (tx + fl, (ty + my) / 2), (mx, my)], fill=(250, 210, 30))


def board_segments():
    """Advertising boards: (world corners tl, tr, br, bl as seen from the pitch, texture index)."""
    segs = []
    h = 0.9
    k = 0
    for sy in (-1, 1):
        yb = sy * 38.5
        for i in range(12):
            xa, xb = -48 + 8 * i, -40 + 8 * i
            # Far side (sy=+1) reads left to right along +x; near side reverses.
            l, r = (xa, xb) if sy > 0 else (xb, xa)
            segs.append(([(l, yb, h), (r, yb, h), (r, yb, 0), (l, yb, 0)], (0, -sy), k % 5))
            k += 1
    for sx in (-1, 1):
        xb_ = sx * 58.5
        for i in range(7):
            ya, yb2 = -28 + 8 * i, -20 + 8 * i
            l, r = (yb2, ya) if sx > 0 else (ya, yb2)
            segs.append(([(xb_, l, h), (xb_, r, h), (xb_, r, 0), (xb_, l, 0)], (-sx, 0), (k + 2) % 5))
            k += 1
    return segs


def draw_board(canvas, d, cam, seg):
    corners, normal, tex_i = seg
    cxm = sum(p[0] for p in corners) / 4
    cym = sum(p[1] for p in corners) / 4
    facing = (cam.pos[0] - cxm) * normal[0] + (cam.pos[1] - cym) * normal[1]
    proj = [cam.point(p) for p in corners]
    if facing <= 0 or any(p is None for p in proj):
        world_poly(d, cam, corners, (30, 32, 38))
        return
    paste_textured_quad(canvas, board_textures()[tex_i], [p[0] for p in proj])


STAND_SEGMENTS = None
CROWD = None


def stadium():
    global STAND_SEGMENTS, CROWD
    if STAND_SEGMENTS is None:
        ring = bowl_contour()
        STAND_SEGMENTS = [(ring[i], ring[(i + 1) % len(ring)]) for i in range(len(ring))]
        CROWD = build_crowd(STAND_SEGMENTS)
    return STAND_SEGMENTS, CROWD


def draw_stand_segment(d, cam, seg, people):
    """One slice of the bowl: back wall, roof, two tiers with crowd, front wall."""
    def quad(s0, s1, lift0=0.0, lift1=0.0):
        return [stand_point(seg, s0, 0, lift0), stand_point(seg, s0, 1, lift0),
                stand_point(seg, s1, 1, lift1), stand_point(seg, s1, 0, lift1)]

    def at(s, t, z):
        p = stand_point(seg, s, t)
        return (p[0], p[1], z)

    # Back wall and roof.
    world_poly(d, cam, [at(1, 0, UPPER_TOP), at(1, 1, UPPER_TOP), at(1, 1, ROOF_Z), at(1, 0, ROOF_Z)], (14, 16, 22))
    world_poly(d, cam, [at(1, 0, ROOF_Z), at(1, 1, ROOF_Z), at(0.58, 1, ROOF_Z - 1.0), at(0.58, 0, ROOF_Z - 1.0)],
               (24, 26, 34))
    world_poly(d, cam, [at(0.58, 0, ROOF_Z - 2.2), at(0.58, 1, ROOF_Z - 2.2), at(0.58, 1, ROOF_Z - 1.0),
                        at(0.58, 0, ROOF_Z - 1.0)], (66, 70, 84))

    def tier(s0, s1, seat_col):
        bands = 6
        for b in range(bands):
            a0 = s0 + (s1 - s0) * b / bands
            a1 = s0 + (s1 - s0) * (b + 1) / bands
            world_poly(d, cam, quad(a0, a1), shade(seat_col, 1.0 - 0.35 * (b / bands)))
        for s, t, shirt, skin in people:
            if not (s0 <= s <= s1):
                continue
            pt = cam.point(stand_point(seg, s, t, 0.45))
            if pt is None:
                continue
            (px, py), depth = pt
            if px < -4 or py < -4 or px > cam.w + 4 or py > cam.h + 4:
                continue
            k = cam.f * 0.5 / depth
            lit = 0.75 + 0.25 * (1 - s)
            col = shade(shirt, lit)
            if k < 2.2:
                d.rectangle((px, py, px + max(1, k * 0.8), py + max(1, k * 0.8)), fill=col)
            else:
                d.rectangle((px - k * 0.42, py - k * 0.1, px + k * 0.42, py + k * 0.75), fill=col)
                hr = k * 0.24
                d.ellipse((px - hr, py - k * 0.55, px + hr, py - k * 0.07), fill=shade(skin, lit))

    tier(TIER_SPLIT, 1.0, (46, 50, 64))
    # Ribbon between the tiers: a dark fascia with a lit strip.
    world_poly(d, cam, [at(TIER_SPLIT, 0, LOWER_TOP), at(TIER_SPLIT, 1, LOWER_TOP),
                        at(TIER_SPLIT, 1, UPPER_BASE), at(TIER_SPLIT, 0, UPPER_BASE)], (20, 22, 30))
    mid = (LOWER_TOP + UPPER_BASE) / 2
    world_poly(d, cam, [at(TIER_SPLIT, 0, mid - 0.25), at(TIER_SPLIT, 1, mid - 0.25),
                        at(TIER_SPLIT, 1, mid + 0.25), at(TIER_SPLIT, 0, mid + 0.25)], (214, 40, 50))
    tier(0.0, TIER_SPLIT, (52, 56, 72))
    # Front wall down to the pitch.
    world_poly(d, cam, [at(0, 0, 0), at(0, 1, 0), at(0, 1, WALL_H), at(0, 0, WALL_H)], (36, 38, 48))


def render_preview(cam_pos, target, hfov, caption):
    W, H = PV_W * PV_SS, PV_H * PV_SS
    cam = Camera(cam_pos, target, hfov, W, H)
    canvas = vgradient((W, H), (6, 8, 16), (34, 38, 54))
    d = ImageDraw.Draw(canvas, "RGBA")
    segments, crowd = stadium()

    # Stands in front of the camera's line of sight to the pitch are drawn
    # after the pitch; the rest (seen beyond the pitch) before it.
    far, near = [], []
    for seg, people in zip(segments, crowd):
        (ax, ay, anx, any_), (bx, by, bnx, bny) = seg
        mx, my = (ax + bx) / 2, (ay + by) / 2
        nx, ny = anx + bnx, any_ + bny
        outside = (cam.pos[0] - mx) * nx + (cam.pos[1] - my) * ny > 0
        dist = cam.depth(stand_point(seg, 0.5, 0.5))
        (near if outside else far).append((dist, seg, people))
    far.sort(key=lambda e: -e[0])
    near.sort(key=lambda e: -e[0])

    for _, seg, people in far:
        draw_stand_segment(d, cam, seg, people)

    # Ground: apron following the stands, mown stripes, lines.
    ring = bowl_contour()
    world_poly(d, cam, [(p[0], p[1], 0.0) for p in ring], APRON)
    n = 20
    for i in range(n):
        xa = -58 + 116 * i / n
        xb = -58 + 116 * (i + 1) / n
        col = GRASS_LIGHT if i % 2 == 0 else GRASS_DARK
        world_poly(d, cam, [(xa, -40, 0), (xb, -40, 0), (xb, 40, 0), (xa, 40, 0)], col)
    for q in pitch_markings():
        world_poly(d, cam, q, LINE_WHITE)
    for sx in (-1, 0, 1):
        cx = sx * (HL - 11.0) if sx else 0.0
        world_poly(d, cam, disc_pts(cx, 0, 0.22), LINE_WHITE)

    # Shadows first, then everything standing up sorted far to near.
    for p in PLAYERS:
        draw_shadows(d, cam, p[0], p[1])
    draw_shadows(d, cam, BALL[0], BALL[1], 0.3)

    items = []
    for i, p in enumerate(PLAYERS):
        items.append((cam.depth((p[0], p[1], 0.9)), "player", (p, i)))
    items.append((cam.depth((BALL[0], BALL[1], 0.1)), "ball", None))
    for side in (-1, 1):
        items.append((cam.depth((side * (HL + 0.6), 0, 1.2)), "goal", side))
        for sy in (-1, 1):
            items.append((cam.depth((side * HL, sy * HW, 0.7)), "flag", (side * HL, sy * HW)))
    for b in board_segments():
        c = b[0]
        items.append((cam.depth(((c[0][0] + c[1][0]) / 2, (c[0][1] + c[1][1]) / 2, 0.45)), "board", b))
    items.sort(key=lambda e: -e[0])
    for depth, kind, data in items:
        if depth < NEAR and kind != "board":
            continue
        if kind == "player":
            draw_player(d, cam, data[0], data[1])
        elif kind == "ball":
            draw_ball(d, cam)
        elif kind == "goal":
            draw_goal(d, cam, data)
        elif kind == "flag":
            draw_corner_flag(d, cam, *data)
        else:
            draw_board(canvas, d, cam, data)

    for _, seg, people in near:
        draw_stand_segment(d, cam, seg, people)

    img = canvas.resize((PV_W, PV_H), LANCZOS)
    img = vignette(img)
    caption_box(img, caption)
    return img


def vignette(img):
    w, h = img.size
    rad = Image.radial_gradient("L").resize((w, h), BILINEAR)
    mask = rad.point(lambda v: max(0, min(255, (v - 110) * 110 // 145)))
    dark = Image.new("RGB", (w, h), (0, 0, 0))
    return Image.composite(dark, img, mask)


def camera_glyph(d, x, y, col):
    """A tiny video-camera symbol, 20x12 px at (x, y)."""
    d.rounded_rectangle((x, y + 1, x + 13, y + 11), radius=2, fill=col)
    d.polygon([(x + 14, y + 6), (x + 20, y + 2), (x + 20, y + 10)], fill=col)
    d.ellipse((x + 3, y + 3, x + 9, y + 9), fill=(20, 22, 30))
    d.ellipse((x + 5, y + 5, x + 7, y + 7), fill=col)


def caption_box(img, text):
    d = ImageDraw.Draw(img, "RGBA")
    f = font(20, True)
    tw = text_width(text, f, 1)
    x0, y1 = 12, PV_H - 12
    x1, y0 = x0 + 13 + 26 + tw + 12, y1 - 34
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 + 2, y1 + 2), radius=5, fill=(0, 0, 0, 90))
    d.rounded_rectangle((x0, y0, x1, y1), radius=5, fill=(12, 14, 22, 200))
    d.rectangle((x0, y0 + 5, x0 + 4, y1 - 5), fill=ACCENT_RED + (255,))
    camera_glyph(d, x0 + 13, y0 + 11, (200, 255, 0, 255))
    draw_tracked(d, x0 + 13 + 26, y1 - 10, text, f, (255, 255, 255, 255), tracking=1)


PREVIEWS = [
    # file, camera position, look-at point, horizontal field of view, caption
    ("11Dedudi_B.jpg", (8.0, -76.0, 32.0), (13.0, -7.0, 0.0), 60, "BROADCAST"),
    ("11Dedudi_d1.jpg", (10.2, -9.8, 2.6), (40.0, -4.0, 1.0), 70, "DYNAMIC 1"),
    ("11Dedudi_d2.jpg", (1.0, -11.0, 10.5), (36.0, -4.0, 0.0), 68, "DYNAMIC 2"),
    ("11Dedudi_E.jpg", (88.0, 0.0, 25.0), (14.0, -2.0, 0.0), 62, "END TO END"),
    ("11Dedudi_Tele.jpg", (8.0, -76.0, 32.0), (22.5, -7.0, 1.0), 20, "TELE"),
]


def draw_previews():
    for name, pos, target, fov, caption in PREVIEWS:
        save_jpg(render_preview(pos, target, fov, caption), name)
