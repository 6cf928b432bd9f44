#!/usr/bin/env python3
"""Writes the ninja roster's drawings under content/art/roster/.

    python3 tools/art/roster_gen.py

The roster window sits on the lobby's pop-up canvas: a night panel wide
enough for the big picture on the left and five cards on the right, the
cards themselves (paper, like the lobby's buttons, with a slot for the
portrait), the gold frame that marks the chosen ninja, the page arrows and
dots, and the moonlit ground the big picture stands on. No text is baked
in; every label is the game's.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_geom import (Doc, INK, PAPER, VERMILION, GOLD, mix, darker, lighter, f, pt, add, polar, poly,
                       smooth_closed, circle_path, ellipse_path, path_el, rng, wobble, lerp)
from ui_gen import (CREAM, CREAM_SH, NIGHT, rounded_rect, rounded_rect_pts, fibres, brush_border,
                    panel_common)

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "roster")

CARD_W, CARD_H = 256, 760
WINDOW_W, WINDOW_H = 1840, 1000


def save(doc, name):
    doc.save(os.path.join(OUT, name + ".svg"))


def window():
    doc = Doc(WINDOW_W, WINDOW_H)
    panel_common(doc, WINDOW_W, WINDOW_H, NIGHT, "#171c3f", "#3a4480", GOLD, 57, dark=True)
    save(doc, "window")


def card(name, body, shade, border, seed, slot):
    doc = Doc(CARD_W, CARD_H)
    outline = rounded_rect(8, 8, CARD_W - 16, CARD_H - 20, 22)
    doc.add(path_el(rounded_rect(8, 16, CARD_W - 16, CARD_H - 20, 22), darker(shade, 0.35)))
    doc.add(path_el(outline, body))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, outline))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (
        cid, path_el("M0 %sQ%s %s %s %sL%s %sL0 %sZ" % (f(CARD_H - 90), f(CARD_W / 2), f(CARD_H - 104), f(CARD_W),
                                                       f(CARD_H - 90), f(CARD_W), f(CARD_H), f(CARD_H)), shade,
                     opacity=0.8)))
    fibres(doc, 8, 8, CARD_W - 16, CARD_H - 20, shade, 26, seed, clip=outline)
    # the portrait's round slot near the top, with a vermilion thread under it
    doc.add(path_el(circle_path((CARD_W / 2, 115), 88), slot))
    doc.add(path_el(circle_path((CARD_W / 2, 115), 88), "none", border, 3))
    doc.add(path_el("M%s 278Q%s 270 %s 278" % (f(CARD_W / 2 - 80), f(CARD_W / 2), f(CARD_W / 2 + 80)), "none", VERMILION, 4))
    doc.add(brush_border(rounded_rect_pts(8, 8, CARD_W - 16, CARD_H - 20, 22, 5), 5, seed + 11, border))
    save(doc, name)


def select_mark():
    """A glowing gold frame a little larger than a card, with a knot on top."""
    W, H = CARD_W + 36, CARD_H + 36
    doc = Doc(W, H)
    gid = doc.uid("g")
    doc.define('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
               '<feGaussianBlur stdDeviation="7"/></filter>' % gid)
    frame = rounded_rect(14, 14, W - 28, H - 28, 28)
    doc.add(path_el(frame, "none", lighter(GOLD, 0.3), 16, opacity=0.7, extra='filter="url(#%s)"' % gid))
    doc.add(path_el(frame, "none", INK, 11))
    doc.add(path_el(frame, "none", GOLD, 6))
    doc.add(path_el(rounded_rect(22, 22, W - 44, H - 44, 22), "none", lighter(GOLD, 0.55), 2))
    # a diamond knot at the top centre and small ones at the corners
    for c, r in (((W / 2, 16), 16), ((22, 22), 8), ((W - 22, 22), 8), ((22, H - 22), 8), ((W - 22, H - 22), 8)):
        doc.add(path_el(poly([add(c, polar(a, r)) for a in (0, 90, 180, 270)]), VERMILION, INK, 3))
    save(doc, "select_mark")


def arrow(name, left):
    """A round paper button with a brushed ink chevron."""
    S = 120
    doc = Doc(S, S)
    c = (S / 2, S / 2)
    doc.add(path_el(circle_path((S / 2, S / 2 + 5), 52), darker(CREAM_SH, 0.25)))
    doc.add(path_el(circle_path(c, 52), CREAM))
    doc.add(path_el(circle_path(c, 42), "none", CREAM_SH, 2.5))
    pts = [(70, 32), (42, 60), (70, 88)]
    if not left:
        pts = [(S - x, y) for x, y in pts]
    chevron = "M%sL%sL%s" % (pt(pts[0]), pt(pts[1]), pt(pts[2]))
    doc.add(path_el(chevron, "none", INK, 14))
    doc.add(path_el(chevron, "none", VERMILION, 5))
    doc.add(path_el(smooth_closed(wobble([add(c, polar(a, 52)) for a in range(0, 360, 20)], 1.4, 5 if left else 6),
                                  k=0.8), "none", INK, 5))
    save(doc, name)


def dot(name, on):
    S = 40
    doc = Doc(S, S)
    c = (S / 2, S / 2)
    if on:
        doc.add(path_el(circle_path(c, 17), GOLD, INK, 4))
        doc.add(path_el(circle_path((16, 15), 4), lighter(GOLD, 0.6)))
    else:
        doc.add(path_el(circle_path(c, 12), "#2b3366", "#0b0d1f", 3))
    save(doc, name)


def stage_ground():
    """Moonlit ground the big picture stands on: a pale disc behind, a
    soft oval shadow and a few grass strokes below."""
    W, H = 520, 620
    doc = Doc(W, H)
    gid = doc.uid("g")
    doc.define('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">'
               '<stop offset="0" stop-color="%s" stop-opacity="0.55"/>'
               '<stop offset="0.7" stop-color="%s" stop-opacity="0.18"/>'
               '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>'
               % (gid, lighter(GOLD, 0.7), "#8c9be0", NIGHT))
    doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (f(W / 2), f(H * 0.45), f(W / 2),
                                                                            f(H * 0.43), gid))
    doc.add(path_el(circle_path((W / 2, H * 0.36), 170), "none", lighter(GOLD, 0.5), 3, opacity=0.5))
    doc.add(path_el(ellipse_path((W / 2, H - 70), 190, 34), "#0b0d1f", opacity=0.6))
    r = rng(77)
    for i in range(22):
        x = W / 2 - 200 + r() * 400
        y = H - 70 + (r() - 0.5) * 30
        h = 14 + r() * 22
        lean = (r() - 0.5) * 14
        doc.add(path_el("M%s %sQ%s %s %s %s" % (f(x), f(y), f(x + lean * 0.3), f(y - h * 0.6), f(x + lean), f(y - h)),
                        "none", mix("#3f5a4a", NIGHT, r() * 0.5), 3))
    save(doc, "stage_ground")


MANIFEST = """# Roster art

Generated by `tools/art/roster_gen.py`; edit the script, not the SVGs, and re-run `python3 tools/art/roster_gen.py`.

Sizes are px on the 1920x1080 screen. No text is baked in. The cards' portraits are `hero/portrait_N` (and `hero/portrait_locked` for the empty places); the lock is `ui/icon_lock`, the gold coin `ui/icon_gold`.

| Sprite | Size | What |
|---|---|---|
| roster/window | 1840x1000 | the roster window: the night panel of `ui/panel_dark`, wide enough for the big picture and five cards |
| roster/card | 256x760 | a ninja's card: cream paper, ink border, a round slot for the 172 px portrait (centre 115 px from the top) and a vermilion thread under the name, 278 px from the top |
| roster/card_soon | 256x760 | an empty place on the last page: the same card in dim night paper |
| roster/select_mark | 292x796 | the chosen ninja's mark: a glowing gold frame around a card with vermilion knots |
| roster/arrow_left, roster/arrow_right | 120x120 | the page arrows: round paper buttons with an ink and vermilion chevron |
| roster/dot_on, roster/dot_off | 40x40 | the page dots: the page shown (gold) and the others (dim) |
| roster/stage_ground | 520x620 | the moonlit ground under the big picture: a soft pale glow, a thin moon ring, the figure's oval shadow and grass |
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "MANIFEST.md"), "w") as fh:
        fh.write(MANIFEST)
    window()
    card("card", CREAM, CREAM_SH, INK, 13, NIGHT)
    card("card_soon", "#2a3160", "#20264f", "#0b0d1f", 17, "#1a1f44")
    select_mark()
    arrow("arrow_left", True)
    arrow("arrow_right", False)
    dot("dot_on", True)
    dot("dot_off", False)
    stage_ground()


if __name__ == "__main__":
    main()
