#!/usr/bin/env python3
"""Art of the title screen: the night backdrop, the folding screens that
frame it and slide apart when the title opens, the start plate, the cherry
petals that fall over it, the screen-effect choice's two previews, the
loading cover's shuriken and a plain square for fades. Writes
content/art/title/*.svg and its MANIFEST.md; edit this script, not the
SVGs, and re-run `python3 tools/art/title_gen.py`.

No text is drawn: every word on the title is the game's own label."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_geom import (Doc, INK, PAPER, VERMILION, GOLD, INDIGO, mix, darker, lighter, add, polar, smooth_closed,
                       smooth_open, poly, ribbon, circle_path, ellipse_path, star_points, path_el, rng, wobble)

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "title")

NIGHT_TOP = "#0a0d22"
NIGHT_MID = "#1b2352"
NIGHT_LOW = "#39305e"
MOON = "#f6ecd0"
SAKURA = "#f3b8c6"
SAKURA_DEEP = "#d9718c"


def gradient(doc, stops, vertical=True):
    gid = doc.uid("g")
    xy = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    doc.define('<linearGradient id="%s" %s>%s</linearGradient>' % (
        gid, xy, "".join('<stop offset="%.3f" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%.2f"' % a) if a is not None else "") for o, c, a in stops)))
    return "url(#%s)" % gid


def radial(doc, stops):
    gid = doc.uid("r")
    doc.define('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">%s</radialGradient>' % (
        gid, "".join('<stop offset="%.3f" stop-color="%s" stop-opacity="%.2f"/>' % s for s in stops)))
    return "url(#%s)" % gid


def blur(doc, sd):
    fid = doc.uid("b")
    doc.define('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
               '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, sd))
    return 'filter="url(#%s)"' % fid


def ridge(x0, x1, base, height, seed, bumps=9, floor=None):
    """A mountain ridge as a closed shape from x0 to x1, filled down to `floor`."""
    r = rng(seed)
    pts = []
    n = bumps * 4
    for i in range(n + 1):
        t = i / float(n)
        x = x0 + (x1 - x0) * t
        y = base - height * (0.55 + 0.45 * math.sin(t * math.pi * bumps * 0.5 + r() * 0.6) ** 2) * (0.7 + 0.3 * r())
        pts.append((x, y))
    floor = floor if floor is not None else base + 2000
    return smooth_open(pts, k=0.7) + " L%d %d L%d %d Z" % (x1, floor, x0, floor)


def pagoda(cx, base, s):
    """A five-roofed pagoda silhouette, `s` px per storey."""
    out = []
    for i in range(5):
        w = s * (2.2 - i * 0.28)
        y = base - i * s * 0.95
        roof = [(cx - w, y - s * 0.22), (cx - w * 0.62, y - s * 0.42), (cx + w * 0.62, y - s * 0.42),
                (cx + w, y - s * 0.22), (cx + w * 0.55, y - s * 0.3), (cx - w * 0.55, y - s * 0.3)]
        out.append(poly(roof))
        out.append(poly([(cx - w * 0.45, y - s * 0.3), (cx + w * 0.45, y - s * 0.3), (cx + w * 0.45, y + s * 0.5),
                         (cx - w * 0.45, y + s * 0.5)]))
    top = base - 5 * s * 0.95
    out.append(poly([(cx - s * 0.06, top + s * 0.2), (cx + s * 0.06, top + s * 0.2), (cx + s * 0.03, top - s * 1.1),
                     (cx - s * 0.03, top - s * 1.1)]))
    return " ".join(out)


def blossom_branch(doc, start, pts, seed, width=26):
    """An ink cherry branch with clusters of pink blossoms."""
    r = rng(seed)
    doc.add(path_el(ribbon([start] + pts, width, width * 0.25), INK))
    for i in range(len(pts)):
        c = pts[i]
        for k in range(7):
            p = add(c, polar(r() * 360, 20 + r() * 60))
            rr = 9 + r() * 14
            col = SAKURA if r() > 0.3 else SAKURA_DEEP
            doc.add(path_el(smooth_closed(star_points(p, rr, rr * 0.55, 5, r() * 72), k=0.5), col, opacity=0.92))
            doc.add(path_el(circle_path(p, rr * 0.22), "#fff1c2"))


def bg_night():
    W, H = 2400, 1536
    doc = Doc(W, H)
    r = rng(5)
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, gradient(doc, [
        (0, NIGHT_TOP, None), (0.45, NIGHT_MID, None), (0.8, NIGHT_LOW, None), (1, "#2a2142", None)])))
    # stars: fixed specks, never twinkling
    for i in range(170):
        p = (r() * W, r() * H * 0.62)
        doc.add(path_el(circle_path(p, 0.8 + r() * 2.0), "#ffffff", opacity=0.25 + r() * 0.55))
    # the moon high on the right, between the folding screens and clear of
    # the title's name
    mc = (1690, 430)
    doc.add('<circle cx="%d" cy="%d" r="330" fill="%s"/>' % (mc[0], mc[1], radial(doc, [
        (0, MOON, 0.45), (0.45, MOON, 0.12), (1, MOON, 0)])))
    doc.add(path_el(circle_path(mc, 130), MOON))
    bl0 = blur(doc, 8)
    for i in range(5):
        p = add(mc, polar(r() * 360, 30 + r() * 60))
        doc.add('<path d="%s" fill="#e2d2aa" opacity="0.45" %s/>' % (circle_path(p, 10 + r() * 18), bl0))
    # thin clouds across the moon
    bl = blur(doc, 6)
    for y, x0, x1 in ((470, 1450, 2050), (520, 1550, 2200), (360, 1000, 1500)):
        doc.add('<path d="%s" fill="#7c77a8" opacity="0.35" %s/>' % (
            smooth_closed([(x0, y), ((x0 + x1) / 2, y - 26), (x1, y), ((x0 + x1) / 2, y + 18)], k=0.8), bl))
    # far, middle and near ridges in ink wash
    doc.add(path_el(ridge(0, W, 930, 260, 11, 7), "#2c2d5c", opacity=0.95))
    doc.add(path_el(ridge(0, W, 1040, 230, 12, 10), "#1d1f45"))
    # the castle-town pagoda on the middle ridge
    doc.add(path_el(pagoda(690, 900, 46), "#141632"))
    doc.add(path_el(ridge(0, W, 1200, 180, 13, 13), "#121331"))
    # mist lying between the ridges
    bl2 = blur(doc, 30)
    for cx, y, rx in ((500, 1000, 700), (1700, 1060, 800), (1100, 1230, 1000)):
        doc.add('<path d="%s" fill="#8d87b8" opacity="0.16" %s/>' % (ellipse_path((cx, y), rx, 45), bl2))
    doc.add('<rect x="0" y="1300" width="%d" height="236" fill="%s"/>' % (W, gradient(doc, [
        (0, "#0c0c22", 0), (0.4, "#0c0c22", 0.9), (1, "#07071a", 1)])))
    # cherry branches from the upper corners frame the sky
    blossom_branch(doc, (-20, 140), [(160, 170), (330, 150), (470, 210), (560, 190)], 21)
    blossom_branch(doc, (140, 165), [(220, 260), (260, 330)], 22, 14)
    blossom_branch(doc, (W + 20, 110), [(2240, 150), (2120, 130), (2010, 190)], 23, 22)
    doc.save(os.path.join(OUT, "bg_night.svg"))


def byobu():
    """One leaf pair of a gold folding screen with pines and clouds, in a
    black lacquer frame; the right-hand screen is the same one mirrored."""
    W, H = 640, 1240
    doc = Doc(W, H)
    r = rng(31)
    leaf_w = (W - 36) / 2.0
    for k in range(2):
        x = 12 + k * (leaf_w + 12)
        gold = gradient(doc, [(0, "#f1cf75", None), (0.5, "#d9a842", None), (1, "#b9862d", None)])
        doc.add('<rect x="%.1f" y="12" width="%.1f" height="%d" fill="%s"/>' % (x, leaf_w, H - 24, gold))
        # gold-leaf squares
        for j in range(0, H - 24, 62):
            doc.add('<path d="M%.1f %d H%.1f" stroke="#c09035" stroke-width="2" opacity="0.55"/>' % (x, 12 + j, x + leaf_w))
        # shading of the fold
        doc.add('<rect x="%.1f" y="12" width="%.1f" height="%d" fill="%s"/>' % (x, leaf_w, H - 24, gradient(doc, [
            (0, "#000000", 0.22 if k == 0 else 0.0), (1, "#000000", 0.0 if k == 0 else 0.25)], vertical=False)))
    # stylised clouds (suyari-gasumi) across both leaves
    for y in (180, 520, 930):
        for i in range(3):
            x0 = 20 + r() * 200
            doc.add(path_el(smooth_closed([(x0, y + i * 40), (x0 + 200, y - 24 + i * 40), (x0 + 420, y + i * 40),
                                           (x0 + 200, y + 22 + i * 40)], k=0.9), "#fbe7a8", opacity=0.55))
    # a pine: trunk and flat needle clouds
    trunk = [(420, 1228), (400, 1000), (450, 820), (380, 640), (430, 470)]
    doc.add(path_el(ribbon(trunk, 52, 20), "#3a2a1e"))
    doc.add(path_el(ribbon([(400, 760), (280, 700), (160, 720)], 22, 8), "#3a2a1e"))
    for c, w in (((430, 440), 170), ((200, 690), 140), ((470, 640), 120), ((330, 560), 100)):
        doc.add(path_el(ellipse_path(c, w, w * 0.32), "#2f5b3c"))
        doc.add(path_el(ellipse_path(add(c, (0, -10)), w * 0.8, w * 0.2), "#4d8457", opacity=0.9))
    # lacquer frame and the hinge line
    doc.add('<rect x="6" y="6" width="%d" height="%d" fill="none" stroke="#140f12" stroke-width="12"/>' % (W - 12, H - 12))
    doc.add('<path d="M%.1f 6 V%d" stroke="#140f12" stroke-width="12"/>' % (W / 2.0, H - 6))
    for y in (140, H - 140):
        for x in (W / 2.0,):
            doc.add(path_el(circle_path((x, y), 12), GOLD, INK, 3))
    doc.save(os.path.join(OUT, "byobu.svg"))


def start_plate():
    W, H = 820, 190
    doc = Doc(W, H)
    r = rng(41)
    # a vermilion brush stroke with a dry tail, ink outline under it
    top, bot = [], []
    for i in range(41):
        t = i / 40.0
        x = 40 + 740 * t
        pres = (0.75 + 0.25 * min(1.0, t * 5)) * (1 - max(0.0, (t - 0.82) / 0.18) ** 1.5 * 0.6)
        hh = 70 * pres
        top.append((x, 95 - hh + (r() - 0.5) * 6))
        bot.append((x, 95 + hh * 0.9 + (r() - 0.5) * 6))
    body = smooth_closed(top + list(reversed(bot)) + [(22, 110), (18, 84)], k=0.6)
    doc.add('<g transform="translate(0 8)">%s</g>' % path_el(body, INK, opacity=0.85))
    doc.add(path_el(body, VERMILION))
    doc.add(path_el(smooth_open([(70, 60), (300, 48), (560, 52)]), "none", "#f08a6c", 8, opacity=0.8))
    # dry-brush streaks along the tail, inside the stroke
    for i in range(7):
        y = 62 + i * 11 + (r() - 0.5) * 4
        x0 = 600 + r() * 60
        doc.add(path_el(smooth_open([(x0, y), (x0 + 60 + r() * 60, y + (r() - 0.5) * 6)]), "none",
                        darker(VERMILION, 0.25), 2 + r() * 2, opacity=0.6))
    doc.add(path_el(smooth_open([(120, 150), (420, 160), (700, 150)]), "none", GOLD, 5))
    doc.save(os.path.join(OUT, "start_plate.svg"))


def petal(i):
    W = H = 44
    doc = Doc(W, H)
    c = (22, 22)
    shapes = [
        [(22, 4), (36, 14), (34, 32), (22, 40), (10, 32), (8, 14), (19, 9)],
        [(22, 6), (38, 18), (30, 36), (18, 40), (8, 26), (14, 10)],
        [(20, 4), (34, 10), (40, 26), (28, 40), (12, 34), (6, 18)],
    ]
    doc.add(path_el(smooth_closed(shapes[i], k=0.8), [SAKURA, "#f7c9d3", "#eea3b6"][i]))
    doc.add(path_el(smooth_open([(22, 36), (21, 22), (23, 12)]), "none", SAKURA_DEEP, 2, opacity=0.6))
    doc.add(path_el(circle_path(add(c, (-5, -6)), 4), "#ffffff", opacity=0.35))
    doc.save(os.path.join(OUT, "petal_%d.svg" % i))


def tv(on):
    """The choice's small preview: the same moonlit ninja on a screen, with
    the old-television look (curved glass, scan lines, colour fringes) or
    without it."""
    W, H = 300, 220
    doc = Doc(W, H)
    x, y, w, h = 22, 18, 256, 170
    if on:
        doc.add(path_el("M8 10 Q150 -4 292 10 Q304 105 292 200 Q150 214 8 200 Q-4 105 8 10 Z", "#2b2530", INK, 4))
        screen = "M%d %d Q150 %d %d %d Q%d %d %d %d Q150 %d %d %d Q%d %d %d %d Z" % (
            x, y, y - 10, x + w, y, x + w + 10, y + h / 2, x + w, y + h, y + h + 10, x, y + h, x - 10, y + h / 2, x, y)
    else:
        doc.add('<rect x="8" y="8" width="284" height="196" rx="10" fill="#1c1a22" stroke="%s" stroke-width="4"/>' % INK)
        screen = "M%d %dH%dV%dH%dZ" % (x, y, x + w, y + h, x)
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, screen))
    inner = ['<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, H, gradient(doc, [
        (0, NIGHT_TOP, None), (0.7, NIGHT_MID, None), (1, NIGHT_LOW, None)]))]
    inner.append(path_el(circle_path((200, 78), 38), MOON))
    inner.append(path_el(ridge(0, W, 176, 40, 3, 5, floor=H), "#121331"))
    # the ninja on the ridge, blade raised
    inner.append(path_el(poly([(112, 168), (120, 128), (128, 118), (138, 122), (142, 168)]), INK))
    inner.append(path_el(circle_path((131, 110), 10), INK))
    inner.append(path_el(ribbon([(124, 112), (104, 104), (88, 110)], 6, 2), VERMILION))
    inner.append(path_el("M138 124 L176 82", "none", "#e9eef6", 4))
    if on:
        inner.append('<path d="M60 0 L60 %d" stroke="#ff3b3b" stroke-width="4" opacity="0.0"/>' % H)
        for yy in range(y, y + h, 4):
            inner.append('<rect x="0" y="%d" width="%d" height="2" fill="#000000" opacity="0.32"/>' % (yy, W))
        inner.append(path_el(circle_path((197, 78), 38), "none", "#ff5a6a", 3, opacity=0.55))
        inner.append(path_el(circle_path((203, 78), 38), "none", "#5ad0ff", 3, opacity=0.55))
        inner.append('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, H, radial(doc, [
            (0.55, "#000000", 0), (1, "#000000", 0.6)])))
        inner.append('<rect x="0" y="118" width="%d" height="10" fill="#ffffff" opacity="0.10"/>' % W)
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner)))
    if on:
        doc.add(path_el("M40 30 Q90 20 140 24", "none", "#ffffff", 5, opacity=0.35))
        for k in range(2):
            doc.add(path_el(circle_path((276 - k * 22, 206), 6), GOLD, INK, 2))
    doc.save(os.path.join(OUT, "preview_%s.svg" % ("on" if on else "off")))


def shuriken():
    W = H = 128
    doc = Doc(W, H)
    c = (64, 64)
    pts = []
    for i in range(8):
        a = i * 45 - 90
        pts.append(add(c, polar(a, 60 if i % 2 == 0 else 18)))
    doc.add(path_el(poly(pts), "#c9d1de", INK, 4))
    for i in range(4):
        a = i * 90 - 90
        doc.add(path_el(poly([add(c, polar(a, 56)), add(c, polar(a + 30, 16)), c]), "#eef2f8", opacity=0.8))
    doc.add(path_el(circle_path(c, 12), INK))
    doc.add(path_el(circle_path(c, 5), VERMILION))
    doc.save(os.path.join(OUT, "shuriken.svg"))


def fade():
    doc = Doc(32, 32)
    doc.add('<rect width="32" height="32" fill="#ffffff"/>')
    doc.save(os.path.join(OUT, "fade.svg"))


MANIFEST = [
    ("bg_night", "2400x1536", "opaque night backdrop: indigo sky with fixed stars, the moon high on the right (about 480 px right of and 330 px above the middle), "
     "ink-wash ridges with a pagoda, mist, cherry branches at both upper corners; the middle 1920x1080 holds what "
     "matters, the rest covers 19.5:9 and 4:3 screens"),
    ("byobu", "640x1240", "a two-leaf gold folding screen with clouds and a pine in a lacquer frame; the left frame of "
     "the title, mirrored (scale x -1) on the right"),
    ("start_plate", "820x190", "vermilion brush stroke with a gold under-line carrying the start label (x 60..760)"),
    ("petal_0", "44x44", "cherry petal"),
    ("petal_1", "44x44", "cherry petal, paler"),
    ("petal_2", "44x44", "cherry petal, deeper"),
    ("preview_on", "300x220", "the choice's preview with the old-television look: curved glass, scan lines, colour "
     "fringes, dark corners"),
    ("preview_off", "300x220", "the same preview on a flat clean screen"),
    ("shuriken", "128x128", "the loading cover's spinning star"),
    ("fade", "32x32", "plain white square, stretched and tinted for covers and fades (a page of its own, so the "
     "opening can use it without the title's pages)"),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    bg_night()
    byobu()
    start_plate()
    for i in range(3):
        petal(i)
    tv(True)
    tv(False)
    shuriken()
    fade()
    rows = "\n".join("| title/%s | %s | %s |" % m for m in MANIFEST)
    with open(os.path.join(OUT, "MANIFEST.md"), "w") as fh:
        fh.write("# Title art\n\nGenerated by `tools/art/title_gen.py`; edit the script, not the SVGs. Sizes are px "
                 "on the 1920x1080 screen. No text is baked in: the title's words are the game's labels.\n\n"
                 "| Sprite | Size | What |\n|---|---|---|\n" + rows + "\n")


if __name__ == "__main__":
    main()
