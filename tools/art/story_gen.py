#!/usr/bin/env python3
"""Art of the opening story (the scene "Tutorial"): five painted panels in
sumi ink with vermilion and gold, shown one after the other with a line of
the game's own text under each. Writes content/art/story/*.svg and its
MANIFEST.md; edit this script, not the SVGs, and re-run
`python3 tools/art/story_gen.py`.

Each panel is opaque (drawn without blending) inside a washi border, and
a little larger than it is shown, so the scene can pan and zoom over it."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_geom import (Doc, INK, PAPER, VERMILION, GOLD, mix, darker, lighter, add, polar, smooth_closed,
                       smooth_open, poly, ribbon, circle_path, ellipse_path, star_points, path_el, rng)
from title_gen import gradient, radial, blur, ridge, pagoda, blossom_branch, MOON, NIGHT_TOP, NIGHT_MID

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "story")

W, H = 1440, 810
ONI_RED = "#c8392e"
ONI_BLUE = "#3d6fb0"
EYE = "#ffd24a"


def frame(doc, inner):
    """The painting clipped to its window, in a washi border with an ink line."""
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><rect x="18" y="18" width="%d" height="%d"/></clipPath>' % (cid, W - 36, H - 36))
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, PAPER))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    doc.add('<rect x="18" y="18" width="%d" height="%d" fill="none" stroke="%s" stroke-width="6"/>' % (W - 36, H - 36, INK))
    doc.add('<rect x="6" y="6" width="%d" height="%d" fill="none" stroke="#c9b58e" stroke-width="3"/>' % (W - 12, H - 12))


def sky(doc, stops):
    return '<rect width="%d" height="%d" fill="%s"/>' % (W, H, gradient(doc, stops))


def house(x, base, w, h):
    # a hipped roof whose eaves flare out and up at both ends
    roof = ("M%.1f %.1f Q%.1f %.1f %.1f %.1f L%.1f %.1f Q%.1f %.1f %.1f %.1f Q%.1f %.1f %.1f %.1f Z" % (
        x - w * 0.74, base - h - h * 0.12, x - w * 0.42, base - h * 1.02, x - w * 0.26, base - h * 1.55,
        x + w * 0.26, base - h * 1.55, x + w * 0.42, base - h * 1.02, x + w * 0.74, base - h - h * 0.12,
        x, base - h * 0.9, x - w * 0.74, base - h - h * 0.12))
    wall = poly([(x - w * 0.5, base - h), (x + w * 0.5, base - h), (x + w * 0.5, base), (x - w * 0.5, base)])
    return roof, wall


def ninja(cx, base, s, blade=True, scarf=True):
    """A standing ninja silhouette, `s` = his height in px; the scarf and
    blade are separate so they can take colour."""
    out = []
    body = [(cx - s * 0.12, base), (cx - s * 0.1, base - s * 0.42), (cx - s * 0.16, base - s * 0.72),
            (cx - s * 0.06, base - s * 0.8), (cx + s * 0.08, base - s * 0.8), (cx + s * 0.17, base - s * 0.7),
            (cx + s * 0.11, base - s * 0.42), (cx + s * 0.14, base)]
    out.append(path_el(smooth_closed(body, k=0.4), INK))
    out.append(path_el(circle_path((cx, base - s * 0.88), s * 0.095), INK))
    out.append(path_el(poly([(cx - s * 0.02, base), (cx + s * 0.02, base), (cx + s * 0.01, base - s * 0.36),
                             (cx - s * 0.01, base - s * 0.36)]), PAPER, opacity=0.15))
    if scarf:
        out.append(path_el(ribbon([(cx - s * 0.05, base - s * 0.84), (cx - s * 0.3, base - s * 0.9),
                                   (cx - s * 0.55, base - s * 0.82), (cx - s * 0.8, base - s * 0.92)],
                                  s * 0.05, s * 0.012), VERMILION))
    if blade:
        out.append(path_el("M%.1f %.1f L%.1f %.1f" % (cx + s * 0.14, base - s * 0.62, cx + s * 0.62, base - s * 1.1),
                           "none", "#e9eef6", s * 0.025))
    return "".join(out)


def oni_head(c, r, colour, seed):
    g = rng(seed)
    out = [path_el(smooth_closed([add(c, polar(a, r * (0.92 + 0.12 * g()))) for a in range(0, 360, 30)], k=0.9),
                   colour, INK, 4)]
    for side in (-1, 1):
        base = add(c, (side * r * 0.5, -r * 0.7))
        out.append(path_el(poly([add(base, (-r * 0.16, 0)), add(base, (side * r * 0.18, -r * 0.7)),
                                 add(base, (r * 0.16, 0))]), "#efe3c4", INK, 3))
        out.append(path_el(ellipse_path(add(c, (side * r * 0.36, -r * 0.12)), r * 0.17, r * 0.12), EYE))
        out.append(path_el(circle_path(add(c, (side * r * 0.33, -r * 0.1)), r * 0.06), INK))
    out.append(path_el("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (c[0] - r * 0.42, c[1] + r * 0.38, c[0], c[1] + r * 0.62,
                                                          c[0] + r * 0.42, c[1] + r * 0.38), darker(colour, 0.6), INK, 3))
    for side in (-1, 1):
        t = add(c, (side * r * 0.22, r * 0.42))
        out.append(path_el(poly([add(t, (-r * 0.07, 0)), add(t, (0, -r * 0.2)), add(t, (r * 0.07, 0))]), "#ffffff"))
    out.append(path_el("M%.1f %.1f L%.1f %.1f M%.1f %.1f L%.1f %.1f" % (
        c[0] - r * 0.56, c[1] - r * 0.36, c[0] - r * 0.16, c[1] - r * 0.24,
        c[0] + r * 0.56, c[1] - r * 0.36, c[0] + r * 0.16, c[1] - r * 0.24), "none", INK, 7))
    return "".join(out)


def screen_leaf(x, y, w, h, seed, dark=False):
    """One leaf of a folding screen, gold with a cloud band."""
    g = rng(seed)
    fill = "#8a6a2c" if dark else "#d7a945"
    out = [path_el(poly([(x, y), (x + w, y + h * 0.04), (x + w, y + h * 1.04), (x, y + h)]), fill, INK, 6)]
    for k in range(2):
        yy = y + h * (0.25 + 0.4 * k + 0.1 * g())
        out.append(path_el(smooth_closed([(x + w * 0.1, yy), (x + w * 0.5, yy - 16), (x + w * 0.9, yy + 4),
                                          (x + w * 0.5, yy + 18)], k=0.9), "#f3d690", opacity=0.6))
    return "".join(out)


def village():
    doc = Doc(W, H)
    r = rng(1)
    inner = [sky(doc, [(0, "#1a1f4a", None), (0.55, "#5b4a7a", None), (0.85, "#d48a6a", None), (1, "#e8b07a", None)])]
    mc = (1080, 210)
    inner.append('<circle cx="%d" cy="%d" r="260" fill="%s"/>' % (mc[0], mc[1], radial(doc, [(0, MOON, 0.5), (1, MOON, 0)])))
    inner.append(path_el(circle_path(mc, 110), MOON))
    for i in range(60):
        inner.append(path_el(circle_path((r() * W, r() * 320), 0.8 + r() * 1.6), "#ffffff", opacity=0.3 + r() * 0.5))
    inner.append(path_el(ridge(0, W, 470, 180, 4, 6), "#3c3664"))
    inner.append(path_el(pagoda(300, 470, 30), "#2a2550"))
    inner.append(path_el(ridge(0, W, 600, 110, 5, 9), "#2a2448"))
    # the village: roofs in rows, warm windows
    for row, (base, s, col) in enumerate(((640, 60, "#221d3c"), (720, 84, "#181430"), (820, 110, "#100d22"))):
        x = -40 + row * 50
        while x < W + 80:
            w = s * (1.1 + r() * 0.5)
            roof, wall = house(x, base, w, s * 0.7)
            inner.append(path_el(wall, col))
            inner.append(path_el(roof, darker(col, 0.2)))
            for k in range(int(1 + r() * 2)):
                wx = x - w * 0.3 + k * w * 0.35
                inner.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#ffcf6e" opacity="%.2f"/>' % (
                    wx, base - s * 0.55, s * 0.18, s * 0.22, 0.6 + r() * 0.4))
            x += w * 1.35
    # lanterns on a string
    for i in range(9):
        p = (160 + i * 130, 560 + math.sin(i * 0.9) * 14)
        inner.append(path_el(ellipse_path(p, 14, 18), VERMILION, INK, 2))
        inner.append('<circle cx="%.1f" cy="%.1f" r="26" fill="%s"/>' % (p[0], p[1], radial(doc, [(0, "#ffb45a", 0.6), (1, "#ffb45a", 0)])))
    inner.append(path_el(smooth_open([(100, 540)] + [(160 + i * 130, 545 + math.sin(i * 0.9) * 14) for i in range(9)] + [(1380, 540)]),
                         "none", INK, 2))
    frame(doc, inner)
    # a blossoming branch reaching over the border from the corner
    blossom_branch(doc, (W - 18, 60), [(1300, 90), (1190, 70), (1100, 120)], 7, 20)
    doc.save(os.path.join(OUT, "village.svg"))


def oni_horde():
    doc = Doc(W, H)
    r = rng(2)
    inner = [sky(doc, [(0, "#120a16", None), (0.6, "#3a1020", None), (1, "#6a1a20", None)])]
    # eyes in the dark behind: the horde
    for i in range(70):
        p = (r() * W, 120 + r() * 300)
        s = 3 + r() * 4
        inner.append(path_el(ellipse_path(p, s * 1.5, s * 0.7), EYE, opacity=0.4 + r() * 0.5))
        inner.append(path_el(ellipse_path(add(p, (s * 4.5, 0)), s * 1.5, s * 0.7), EYE, opacity=0.4 + r() * 0.5))
    # the row of folding screens, zig-zag leaves
    lw, lh, top = 220, 420, 330
    leaves = []
    for k in range(7):
        x = -60 + k * (lw - 6)
        leaves.append(screen_leaf(x, top + (18 if k % 2 else 0), lw, lh, 20 + k, dark=k % 2 == 1))
    # oni peeking over and between the leaves
    heads = [((220, 330), 78, ONI_RED), ((640, 318), 92, ONI_BLUE), ((1040, 334), 84, ONI_RED),
             ((1320, 350), 70, ONI_BLUE), ((430, 360), 60, "#7a3c8a")]
    for i, (c, rr, colour) in enumerate(heads):
        inner.append(oni_head(c, rr, colour, 40 + i))
    inner.extend(leaves)
    # clawed hands gripping the screens' tops
    for x in (330, 760, 1180):
        for k in range(4):
            inner.append(path_el(ribbon([(x + k * 16, top - 4), (x + k * 16 + 4, top + 26)], 11, 4), ONI_RED, INK, 2))
    inner.append('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (H - 80, W, 80, gradient(doc, [
        (0, "#000000", 0.0), (1, "#000000", 0.7)])))
    frame(doc, inner)
    doc.save(os.path.join(OUT, "oni_horde.svg"))


def lone_ninja():
    doc = Doc(W, H)
    r = rng(3)
    inner = [sky(doc, [(0, NIGHT_TOP, None), (0.6, NIGHT_MID, None), (1, "#3c2f5c", None)])]
    mc = (760, 330)
    inner.append('<circle cx="%d" cy="%d" r="480" fill="%s"/>' % (mc[0], mc[1], radial(doc, [(0, MOON, 0.55), (1, MOON, 0)])))
    inner.append(path_el(circle_path(mc, 270), MOON))
    bl = blur(doc, 5)
    for y, x0, x1 in ((300, 380, 900), (420, 700, 1200)):
        inner.append('<path d="%s" fill="#8a84b4" opacity="0.45" %s/>' % (
            smooth_closed([(x0, y), ((x0 + x1) / 2, y - 20), (x1, y), ((x0 + x1) / 2, y + 14)], k=0.8), bl))
    # the roof ridge he stands on
    inner.append(path_el(poly([(0, 640), (420, 600), (1100, 600), (W, 650), (W, H), (0, H)]), "#0d0c1c"))
    inner.append(path_el(poly([(380, 600), (1140, 600), (1180, 585), (340, 585)]), "#1a1830"))
    for x in range(380, 1140, 34):
        inner.append(path_el("M%d 600 L%d 680" % (x, x - 6), "none", "#1d1b36", 5))
    inner.append(ninja(760, 588, 300, blade=False))
    # petals in the wind
    for i in range(26):
        p = (r() * W, r() * 560)
        inner.append(path_el(smooth_closed(star_points(p, 7, 4, 5, r() * 72), k=0.6), "#f3b8c6", opacity=0.8))
    frame(doc, inner)
    doc.save(os.path.join(OUT, "lone_ninja.svg"))


def draw_blade():
    doc = Doc(W, H)
    r = rng(4)
    inner = [sky(doc, [(0, "#1b1630", None), (1, "#3a2236", None)])]
    # speed lines toward the blade
    c = (900, 380)
    for i in range(64):
        a = i * (360 / 64.0) + r() * 3
        p0 = add(c, polar(a, 260 + r() * 60))
        p1 = add(c, polar(a, 1100))
        inner.append(path_el("M%.1f %.1fL%.1f %.1f" % (p0[0], p0[1], p1[0], p1[1]), "none", "#f3ead8", 2 + r() * 5,
                             opacity=0.08 + r() * 0.12))
    # scabbard, guard, grip and the drawn blade, seen close
    inner.append(path_el(ribbon([(-40, 700), (260, 560), (520, 440)], 60, 54), "#1d1414", INK, 5))
    inner.append(path_el(ribbon([(-40, 700), (260, 560), (520, 440)], 8, 8), "#7a2a22"))
    inner.append(path_el(ellipse_path((560, 420), 40, 86, 25), "#2a2418", GOLD, 7))
    blade = [(590, 405), (1320, 90), (1390, 60), (1340, 118), (600, 440)]
    inner.append(path_el(poly(blade), "#e6ebf3", INK, 5))
    inner.append(path_el("M610 425 L1330 100", "none", "#ffffff", 5))
    inner.append(path_el(smooth_open([(640, 418), (800, 356), (980, 278), (1160, 200), (1320, 128)]), "none", "#a9b6c8", 3))
    # the grip with its diamond wrap, the gloved fist on it, the sleeve
    inner.append(path_el(ribbon([(540, 432), (380, 510)], 50, 46), "#1a1414", INK, 4))
    for k in range(5):
        c = (520 - k * 32, 442 + k * 15.5)
        inner.append(path_el(poly([(c[0] - 12, c[1] - 4), (c[0], c[1] - 18), (c[0] + 12, c[1] + 4), (c[0], c[1] + 18)]),
                             "#6a5a40", INK, 2))
    inner.append(path_el(smooth_closed([(420, 440), (500, 452), (516, 500), (470, 540), (396, 530), (380, 482)], k=0.8),
                         "#22202c", INK, 4))
    for k in range(3):
        inner.append(path_el(smooth_open([(430 + k * 26, 452 + k * 4), (440 + k * 26, 500 + k * 6)]), "none", INK, 3))
    inner.append(path_el(ribbon([(440, 530), (330, 700), (270, 820)], 96, 150), "#1e2448", INK, 4))
    inner.append(path_el(ribbon([(452, 528), (392, 548)], 10, 10), VERMILION))
    # the glint
    inner.append(path_el(smooth_closed(star_points((1240, 130), 70, 8, 4), k=0.15), "#ffffff"))
    inner.append('<circle cx="1240" cy="130" r="120" fill="%s"/>' % radial(doc, [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]))
    frame(doc, inner)
    doc.save(os.path.join(OUT, "draw_blade.svg"))


def first_slash():
    doc = Doc(W, H)
    r = rng(5)
    inner = [sky(doc, [(0, "#2a0c14", None), (0.5, "#5a1418", None), (1, "#1a0a10", None)])]
    # cut screens falling apart, oni reeling behind them
    for k, (x, rot_a) in enumerate(((160, -10), (430, 6), (840, -4), (1110, 9))):
        g = '<g transform="rotate(%d %d 420)">%s</g>' % (rot_a, x + 100, screen_leaf(x, 260, 200, 400, 60 + k, dark=k % 2))
        inner.append(g)
    for i, (c, rr, colour) in enumerate((((300, 250), 70, ONI_RED), ((980, 236), 80, ONI_BLUE))):
        inner.append('<g transform="rotate(%d %d %d)">%s</g>' % (-18 if i == 0 else 16, c[0], c[1], oni_head(c, rr, colour, 70 + i)))
    # ink splashes
    for i in range(30):
        p = (200 + r() * 1040, 150 + r() * 520)
        inner.append(path_el(circle_path(p, 4 + r() * 18), INK if i % 3 else VERMILION, opacity=0.85))
    # the slash: a white crescent across the whole panel, a gold edge
    arc = smooth_closed([(60, 700), (500, 380), (1000, 170), (1420, 80), (1010, 210), (520, 430), (90, 720)], k=0.8)
    inner.append('<path d="%s" fill="#ffffff" opacity="0.5" %s/>' % (arc, blur(doc, 16)))
    inner.append(path_el(arc, "#ffffff"))
    inner.append(path_el(smooth_open([(80, 712), (510, 408), (1005, 192), (1420, 80)]), "none", GOLD, 5))
    # the ninja, low after the cut, in front
    inner.append('<g transform="translate(0 0)">%s</g>' % ninja(720, 780, 250, blade=True))
    frame(doc, inner)
    doc.save(os.path.join(OUT, "first_slash.svg"))


MANIFEST = [
    ("village", "the ninja's village at dusk under the moon: rows of roofs with lit windows, lanterns, a pagoda, a "
     "blossoming branch"),
    ("oni_horde", "the oni horde behind a row of gold folding screens: heads and claws over the leaves, eyes in the "
     "dark behind"),
    ("lone_ninja", "the lone ninja on a roof ridge before a huge moon, his vermilion scarf in the wind"),
    ("draw_blade", "close up: the hand on the grip, the blade drawn from the scabbard, a glint, speed lines"),
    ("first_slash", "the first slash: a white crescent across the panel, the screens cut apart, the oni reeling"),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    village()
    oni_horde()
    lone_ninja()
    draw_blade()
    first_slash()
    rows = "\n".join("| story/%s | %dx%d | %s |" % (n, W, H, what) for n, what in MANIFEST)
    with open(os.path.join(OUT, "MANIFEST.md"), "w") as fh:
        fh.write("# Opening story art\n\nGenerated by `tools/art/story_gen.py`; edit the script, not the SVGs. Sizes "
                 "are px on the 1920x1080 screen. Each panel is opaque, framed by a washi border (18 px) with an ink "
                 "line, and is shown at about 1.0 to 1.08 times its size while the story pans over it. The lines of "
                 "the story are the game's labels, never drawn here.\n\n"
                 "| Sprite | Size | What |\n|---|---|---|\n" + rows + "\n")


if __name__ == "__main__":
    main()
