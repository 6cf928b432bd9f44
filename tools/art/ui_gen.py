#!/usr/bin/env python3
"""Writes the interface kit under content/art/ui/.

    python3 tools/art/ui_gen.py            # all sprites
    python3 tools/art/ui_gen.py --preview  # also a preview sheet in /tmp/ui_preview

Buttons and the paper panel are drawn in paper/cream tones so the game can
tint them; the clock bar's fill is near-white for the same reason.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_geom import (Doc, INK, PAPER, VERMILION, GOLD, INDIGO, mix, darker, lighter, f, pt, add, sub, mul,
                       lerp, polar, rot, smooth_closed, smooth_open, poly, ribbon, circle_path, ellipse_path,
                       star_points, path_el, rng, wobble)

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "ui")

CREAM = "#fbf6ea"
CREAM_SH = "#e2d6bd"
NIGHT = "#1f2650"


def save(doc, name):
    doc.save(os.path.join(OUT, name + ".svg"))


def rounded_rect_pts(x, y, w, h, r, step=4):
    """Points around a rounded rectangle (for wobbled, brushy borders)."""
    pts = []
    corners = [((x + w - r, y + r), -90), ((x + w - r, y + h - r), 0), ((x + r, y + h - r), 90), ((x + r, y + r), 180)]
    for c, a0 in corners:
        for i in range(step + 1):
            pts.append(add(c, polar(a0 + 90.0 * i / step, r)))
    return pts


def rounded_rect(x, y, w, h, r):
    return ("M%sH%sA%s %s 0 0 1 %sV%sA%s %s 0 0 1 %sH%sA%s %s 0 0 1 %sV%sA%s %s 0 0 1 %sZ" % (
        pt((x + r, y)), f(x + w - r), f(r), f(r), pt((x + w, y + r)), f(y + h - r), f(r), f(r),
        pt((x + w - r, y + h)), f(x + r), f(r), f(r), pt((x, y + h - r)), f(y + r), f(r), f(r), pt((x + r, y))))


def fibres(doc, x, y, w, h, colour, n, seed, opacity=0.35, clip=None):
    """Faint washi fibres."""
    r = rng(seed)
    out = []
    for i in range(n):
        p0 = (x + r() * w, y + r() * h)
        a = r() * 360
        L = 10 + r() * 40
        p1 = add(p0, polar(a, L * 0.5))
        p2 = add(p1, polar(a + (r() - 0.5) * 60, L * 0.5))
        out.append(path_el(smooth_open([p0, p1, p2]), "none", colour, 1 + r() * 1.2, opacity=opacity))
    if clip:
        cid = doc.uid("k")
        doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, clip))
        doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(out)))
    else:
        doc.body.extend(out)


def brush_border(d_pts, width, seed, colour=INK):
    """An uneven ink outline: the path drawn twice with a small wobble."""
    a = smooth_closed(wobble(d_pts, 1.6, seed), k=0.8)
    b = smooth_closed(wobble(d_pts, 2.2, seed + 7), k=0.8)
    return path_el(a, "none", colour, width) + path_el(b, "none", colour, width * 0.45, opacity=0.7)


# ======================================================================= buttons
def button_round():
    doc = Doc(160, 160)
    c = (80, 80)
    doc.add(path_el(circle_path((80, 86), 70), darker(CREAM_SH, 0.25)))  # drop edge
    disc = circle_path(c, 70)
    doc.add(path_el(disc, CREAM))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, disc))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, path_el(circle_path((80, 66), 70), "none", CREAM_SH, 18)))
    fibres(doc, 10, 10, 140, 140, CREAM_SH, 14, 3, clip=disc)
    doc.add(path_el(circle_path(c, 58), "none", CREAM_SH, 2.5))
    pts = [add(c, polar(a, 70)) for a in range(0, 360, 15)]
    doc.add(brush_border(pts, 6, 11))
    doc.add(path_el("M38 52Q58 26 92 24", "none", "#ffffff", 6, opacity=0.8))
    save(doc, "button_round")


def button_wide():
    doc = Doc(420, 130)
    doc.add(path_el(rounded_rect(8, 16, 404, 108, 40), darker(CREAM_SH, 0.25)))
    body = rounded_rect(8, 8, 404, 108, 40)
    doc.add(path_el(body, CREAM))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, path_el("M0 96Q210 84 420 96L420 130L0 130Z", CREAM_SH)))
    fibres(doc, 10, 10, 400, 100, CREAM_SH, 24, 5, clip=body)
    doc.add(path_el(rounded_rect(20, 19, 380, 86, 30), "none", CREAM_SH, 2.5))
    doc.add(brush_border(rounded_rect_pts(8, 8, 404, 108, 40, 5), 6, 21))
    doc.add(path_el("M50 28Q120 20 220 22", "none", "#ffffff", 6, opacity=0.8))
    save(doc, "button_wide")


def button_small():
    doc = Doc(110, 110)
    doc.add(path_el(rounded_rect(7, 12, 96, 92, 26), darker(CREAM_SH, 0.25)))
    body = rounded_rect(7, 7, 96, 92, 26)
    doc.add(path_el(body, CREAM))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, path_el("M0 84Q55 76 110 84L110 110L0 110Z", CREAM_SH)))
    fibres(doc, 8, 8, 94, 90, CREAM_SH, 8, 9, clip=body)
    doc.add(brush_border(rounded_rect_pts(7, 7, 96, 92, 26, 4), 5, 31))
    doc.add(path_el("M26 22Q44 16 66 17", "none", "#ffffff", 5, opacity=0.8))
    save(doc, "button_small")


# ======================================================================= panels
def panel_border_pts(W, H, m, cut):
    # a paper sheet with clipped corners, like a mounted scroll
    return [(m + cut, m), (W / 2, m - 1), (W - m - cut, m), (W - m, m + cut), (W - m + 1, H / 2), (W - m, H - m - cut),
            (W - m - cut, H - m), (W / 2, H - m + 1), (m + cut, H - m), (m, H - m - cut), (m - 1, H / 2), (m, m + cut)]


def panel_common(doc, W, H, fill, shade, fibre, line, seed, dark=False):
    m, cut = 14, 34
    pts = panel_border_pts(W, H, m, cut)
    dense = []
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        for t in (0.0, 0.34, 0.67):
            dense.append(lerp(a, b, t))
    shape = poly(pts)
    doc.add(path_el(poly([add(q, (0, 8)) for q in pts]), darker(shade, 0.35) if not dark else "#0b0d1f"))
    doc.add(path_el(shape, fill))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, shape))
    doc.add('<g clip-path="url(#%s)">' % cid)
    # a soft shade band near the bottom and fibres all over
    doc.add(path_el("M0 %sQ%s %s %s %sL%s %sL0 %sZ" % (f(H - 70), f(W / 2), f(H - 86), f(W), f(H - 70), f(W), f(H), f(H)),
                    shade, opacity=0.7))
    doc.add("</g>")
    fibres(doc, 0, 0, W, H, fibre, 70, seed, opacity=0.3, clip=shape)
    inner = panel_border_pts(W, H, m + 18, cut - 8)
    doc.add(path_el(poly(inner), "none", line, 3))
    doc.add(path_el(smooth_closed(wobble(dense, 1.8, seed), k=0.35), "none", INK, 8))
    doc.add(path_el(smooth_closed(wobble(dense, 2.5, seed + 3), k=0.35), "none", INK, 3, opacity=0.6))
    # corner knots
    for q in (pts[0], pts[2], pts[5], pts[8]):
        pass
    for c in ((m + cut * 0.55, m + cut * 0.55), (W - m - cut * 0.55, m + cut * 0.55),
              (W - m - cut * 0.55, H - m - cut * 0.55), (m + cut * 0.55, H - m - cut * 0.55)):
        doc.add(path_el(poly([add(c, polar(a, 9)) for a in (0, 90, 180, 270)]), VERMILION if not dark else GOLD,
                        INK, 2.5))


def panel():
    W, H = 900, 600
    doc = Doc(W, H)
    panel_common(doc, W, H, CREAM, CREAM_SH, "#d8c9aa", "#cdbd9c", 41)
    save(doc, "panel")


def panel_dark():
    W, H = 900, 600
    doc = Doc(W, H)
    panel_common(doc, W, H, NIGHT, "#171c3f", "#3a4480", GOLD, 43, dark=True)
    save(doc, "panel_dark")


# ======================================================================= banner
def ink_stroke(x0, x1, yc, h, seed, ragged=True):
    """A horizontal sumi brush stroke: thick body, dry-brush tail."""
    r = rng(seed)
    top, bot = [], []
    n = 40
    for i in range(n + 1):
        t = i / float(n)
        x = x0 + (x1 - x0) * t
        # pressure: quick attack, long body, tapering dry end
        pres = (0.72 + 0.28 * min(1.0, t * 6)) * (1.0 - max(0.0, (t - 0.78) / 0.22) ** 1.6 * 0.75)
        hh = h * 0.5 * pres
        wob = math.sin(t * 7.0) * 3
        top.append((x, yc - hh + wob + (r() - 0.5) * (5 if ragged else 1)))
        bot.append((x, yc + hh * 0.92 + wob * 0.6 + (r() - 0.5) * (6 if ragged else 1)))
    # rounded head of the stroke
    head = [(x0 - h * 0.2, yc + h * 0.22), (x0 - h * 0.3, yc - h * 0.02), (x0 - h * 0.18, yc - h * 0.3)]
    pts = top + list(reversed(bot)) + head
    return smooth_closed(pts, k=0.6)


def banner():
    W, H = 1200, 220
    doc = Doc(W, H)
    r = rng(71)
    body = ink_stroke(70, 1160, 108, 150, 71)
    doc.add(path_el(body, INK))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
    doc.add('<g clip-path="url(#%s)">' % cid)
    for i in range(16):
        y = 50 + r() * 120
        x0 = 400 + r() * 500
        doc.add(path_el("M%s %sQ%s %s %s %s" % (f(x0), f(y), f(x0 + 200), f(y + (r() - 0.5) * 8), f(1200), f(y + (r() - 0.5) * 10)),
                        "none", "#2f2b40", 1.5 + r() * 3, opacity=0.8))
    doc.add("</g>")
    # dry bristle streaks leaving the tail
    for i in range(10):
        y = 60 + r() * 100
        x0 = 960 + r() * 100
        doc.add(path_el(ribbon([(x0, y), (x0 + 80 + r() * 90, y + (r() - 0.5) * 10)], 3 + r() * 5, 0.3, end="point"),
                        INK, opacity=0.85))
    # vermilion under-stroke and splatter
    under = ink_stroke(160, 1100, 182, 16, 73, ragged=False)
    doc.add(path_el(under, VERMILION, opacity=0.95))
    for i in range(14):
        c = (60 + r() * 1100, 20 + r() * 190)
        if 40 < c[1] < 180 and 90 < c[0] < 1100:
            continue
        doc.add(path_el(circle_path(c, 2 + r() * 6), INK if i % 4 else VERMILION))
    save(doc, "banner")


# ======================================================================= clock bar
BAR_IN = (30, 17, 740, 26)  # interior x, y, w, h shared by the frame and the fill


def bar_frame():
    doc = Doc(800, 60)
    x, y, w, h = BAR_IN
    outer = rounded_rect(12, 6, 776, 48, 24)
    doc.add(path_el(outer, NIGHT, INK, 5))
    doc.add(path_el(rounded_rect(x, y, w, h, 13), "#0c0e22"))
    doc.add(path_el(rounded_rect(x, y, w, h, 13), "none", GOLD, 2, opacity=0.8))
    # guard-like end pieces
    for cx, s in ((12, 1), (788, -1)):
        gd = [(cx - 4 * s, 30), (cx + 10 * s, 8), (cx + 22 * s, 30), (cx + 10 * s, 52)]
        doc.add(path_el(poly(gd), VERMILION, INK, 3.5))
        doc.add(path_el(circle_path((cx + 10 * s, 30), 4), GOLD, INK, 2))
    save(doc, "bar_frame")


def bar_fill():
    doc = Doc(800, 60)
    x, y, w, h = BAR_IN
    body = rounded_rect(x + 2, y + 2, w - 4, h - 4, 11)
    doc.add(path_el(body, "#f2f2f2"))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body))
    doc.add('<g clip-path="url(#%s)">' % cid)
    doc.add(path_el(rounded_rect(x + 2, y + 2, w - 4, 9, 5), "#ffffff"))
    doc.add(path_el("M%s %sH%sV%sH%sZ" % (f(x), f(y + h - 8), f(x + w), f(y + h), f(x)), "#d9d9d9"))
    for i in range(12):
        xx = x + 40 + i * 60
        doc.add(path_el("M%s %sL%s %s" % (f(xx), f(y + 4), f(xx - 14), f(y + h - 4)), "none", "#ffffff", 5, opacity=0.5))
    doc.add("</g>")
    save(doc, "bar_fill")


# ======================================================================= fever marks
def tomoe_flame(c, s):
    """A comma-shaped flame (one tomoe curling up into a flame tip)."""
    pts = [(0, 30), (-22, 18), (-26, -4), (-14, -22), (-2, -40), (2, -24), (12, -34), (22, -14), (24, 8),
           (16, 26)]
    return smooth_closed([add(c, mul(q, s)) for q in pts], k=0.8)


def fever_mark(on):
    doc = Doc(90, 90)
    c = (45, 48)
    if on:
        gid = doc.uid("g")
        doc.define('<radialGradient id="%s" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="%s" stop-opacity="0.85"/>'
                   '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, GOLD, VERMILION))
        doc.add('<circle cx="45" cy="47" r="45" fill="url(#%s)"/>' % gid)
        doc.add(path_el(circle_path(c, 34), INK))
        doc.add(path_el(tomoe_flame(add(c, (0, 4)), 0.82), VERMILION, INK, 3.5))
        doc.add(path_el(tomoe_flame(add(c, (1, 9)), 0.45), GOLD))
        doc.add(path_el(circle_path(add(c, (-2, 14)), 4.5), "#fff4d2"))
        doc.add(path_el(circle_path(c, 36), "none", GOLD, 3.5))
    else:
        doc.add(path_el(circle_path(c, 34), "#141833"))
        doc.add(path_el(tomoe_flame(add(c, (0, 4)), 0.82), "#262c55", "#4a527f", 3))
        doc.add(path_el(circle_path(add(c, (-2, 14)), 4.5), "#141833"))
        doc.add(path_el(circle_path(c, 36), "none", "#4a527f", 3.5))
    save(doc, "fever_mark_on" if on else "fever_mark_off")


# ======================================================================= super button
def super_button():
    W = H = 220
    doc = Doc(W, H)
    c = (110, 110)
    gid = doc.uid("g")
    doc.define('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="%s" stop-opacity="0.9"/>'
               '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (gid, GOLD, GOLD))
    doc.add('<circle cx="110" cy="110" r="110" fill="url(#%s)"/>' % gid)
    # rays
    for i in range(16):
        a = i * 22.5
        l = 104 if i % 2 == 0 else 90
        doc.add(path_el(poly([add(c, polar(a - 4, 60)), add(c, polar(a, l)), add(c, polar(a + 4, 60))]), "#fff2c4",
                        opacity=0.85))
    doc.add(path_el(circle_path(c, 74), INK))
    doc.add(path_el(circle_path(c, 66), VERMILION))
    doc.add(path_el(circle_path(c, 56), "#8e2416"))
    doc.add(path_el(circle_path(c, 74), "none", GOLD, 4))
    # the slash: a white crescent cut across the emblem with a blade riding it
    outer = [add((96, 124), polar(a, 70)) for a in range(-150, -19, 10)]
    inner = [add((104, 140), polar(a, 66)) for a in range(-28, -143, -10)]
    doc.add(path_el(smooth_closed(outer + inner, k=0.7), "#fffaf0"))
    doc.add(path_el(smooth_open(outer), "none", INK, 3))
    blade = poly([(52, 160), (150, 62), (166, 50), (156, 68), (60, 168)])
    doc.add(path_el(blade, "#e4eaf1", INK, 3.5))
    doc.add(path_el(poly([(42, 170), (54, 150), (70, 166), (58, 182)]), GOLD, INK, 3))
    doc.add(path_el("M26 186L50 164", "none", INK, 11))
    doc.add(path_el("M30 182L46 168", "none", VERMILION, 3))
    for q, s in (((164, 44), 16), ((58, 70), 9), ((170, 150), 8)):
        doc.add(path_el(smooth_closed(star_points(q, s, s * 0.2, 4), k=0.15), "#ffffff"))
    save(doc, "super_button")


# ======================================================================= finger
def finger(ripples=True, name="finger"):
    doc = Doc(140, 160)
    # tap ripples around the fingertip
    for rr, op in ((16, 0.9), (26, 0.55)) if ripples else ():
        doc.add(path_el("M%sA%s %s 0 0 1 %s" % (pt(add((46, 22), polar(-160, rr))), f(rr), f(rr),
                                                 pt(add((46, 22), polar(-20, rr)))), "none", "#ffffff", 4, opacity=op))
    white = "#fffdf7"
    sh = "#d9d0bf"
    # pointing hand: index finger up, knuckles curled, cuff at the wrist
    hand = [(38, 30), (40, 18), (48, 14), (56, 20), (58, 62), (64, 56), (74, 58), (78, 68), (86, 64), (96, 70),
            (98, 80), (106, 78), (116, 86), (116, 112), (106, 132), (70, 138), (50, 124), (30, 100), (24, 86),
            (30, 78), (40, 86), (38, 60)]
    d = smooth_closed(hand, k=0.55)
    doc.add(path_el(d, white))
    cid = doc.uid("k")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
    doc.add('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(-8 -6)"/></g>' % (cid, d, white))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, path_el(smooth_closed([(94, 96), (120, 90), (120, 140), (70, 140)]), sh)))
    doc.add(path_el(d, "none", INK, 4.5))
    for a, b in (((58, 66), (60, 84)), ((78, 70), (79, 86)), ((97, 82), (97, 94))):
        doc.add(path_el("M%sQ%s %s" % (pt(a), pt(add(lerp(a, b, 0.5), (3, 0))), pt(b)), "none", INK, 2.6))
    doc.add(path_el("M42 22Q48 19 53 23", "none", sh, 3))
    cuff = poly([(52, 130), (108, 126), (116, 150), (58, 158)])
    doc.add(path_el(cuff, VERMILION, INK, 4))
    doc.add(path_el("M56 140L112 136", "none", GOLD, 2.5))
    save(doc, name)


def swipe_trail():
    """The wake a swiping fingertip leaves: a tapered white streak with an
    arrow head at the right, soft at the tail, on an ink under-stroke so it
    reads on the pale screens and on the night."""
    doc = Doc(560, 70)
    n = 40
    c = [(16 + 500 * k / (n - 1), 36 - 4 * math.sin(math.pi * k / (n - 1))) for k in range(n)]
    def ribbon(w0, w1, grow=1.0):
        up = [(x, y - (w0 + (w1 - w0) * (k / (n - 1)) ** grow) / 2) for k, (x, y) in enumerate(c)]
        dn = [(x, y + (w0 + (w1 - w0) * (k / (n - 1)) ** grow) / 2) for k, (x, y) in enumerate(c)]
        return poly(up + dn[::-1])
    doc.add(path_el(ribbon(2, 26, 0.8), INK, opacity=0.55))
    doc.add(path_el(ribbon(1, 16, 0.8), "#ffffff", opacity=0.95))
    doc.add(path_el(poly([(500, 10), (548, 35), (500, 60), (512, 35)]), "#ffffff", INK, 3))
    save(doc, "swipe_trail")


# ======================================================================= icons
def icon_doc(size=96):
    return Doc(size, size)


def glyph(doc, d, fill=INK, halo=PAPER, w=8):
    doc.add(path_el(d, halo, halo, w))
    doc.add(path_el(d, fill))


def icon_gold():
    doc = Doc(64, 64)
    c = (32, 32)
    doc.add(path_el(circle_path((32, 34), 27), darker(GOLD, 0.45)))
    doc.add(path_el(circle_path(c, 27), GOLD, INK, 3.5))
    doc.add(path_el(circle_path(c, 20), "none", darker(GOLD, 0.25), 2.5))
    doc.add(path_el("M25 25H39V39H25Z", INK))
    doc.add(path_el("M13 24Q18 12 30 10", "none", "#fff3cf", 3.5))
    save(doc, "icon_gold")


def icon_star(on):
    doc = icon_doc()
    c = (48, 50)
    pts = star_points(c, 42, 19, 5)
    d = smooth_closed(pts, k=0.18)
    if on:
        doc.add(path_el(smooth_closed(star_points((48, 54), 42, 19, 5), k=0.18), darker(GOLD, 0.45)))
        doc.add(path_el(d, GOLD, INK, 4.5))
        doc.add(path_el(smooth_closed(star_points((46, 47), 24, 11, 5), k=0.18), "#f6d680"))
        doc.add(path_el("M30 34L40 30", "none", "#fff8e0", 4))
    else:
        doc.add(path_el(d, "#2b3260", INK, 4.5))
        doc.add(path_el(smooth_closed(star_points((48, 50), 26, 12, 5), k=0.18), "#1d2347"))
    save(doc, "icon_star_on" if on else "icon_star_off")


def speaker():
    return poly([(14, 38), (30, 38), (50, 20), (50, 76), (30, 58), (14, 58)])


def icon_sound(on):
    doc = icon_doc()
    s = speaker()
    if on:
        waves = ("M60 36Q68 48 60 60" + "M70 26Q84 48 70 70")
        doc.add(path_el(waves, "none", PAPER, 13))
        doc.add(path_el(waves, "none", INK, 6))
    else:
        x = "M62 34L84 62M84 34L62 62"
        doc.add(path_el(x, "none", PAPER, 14))
        doc.add(path_el(x, "none", VERMILION, 7))
    glyph(doc, s)
    save(doc, "icon_sound_on" if on else "icon_sound_off")


def icon_pause():
    doc = icon_doc()
    glyph(doc, rounded_rect(24, 20, 17, 56, 5) + rounded_rect(55, 20, 17, 56, 5))
    save(doc, "icon_pause")


def icon_slow():
    doc = icon_doc()
    # An hourglass with a swirl curling round it: time drawn out. The swirl
    # goes under the glass so the glass keeps its outline where they cross.
    swirl = "M84 30Q92 50 80 68Q64 88 40 84Q20 80 14 62"
    doc.add(path_el(swirl, "none", PAPER, 15))
    doc.add(path_el(swirl, "none", VERMILION, 6.5))
    tip = poly([(6, 66), (14, 50), (24, 62)])
    glyph(doc, tip, fill=VERMILION)
    glass = "M30 20H66Q66 40 51 48Q66 56 66 76H30Q30 56 45 48Q30 40 30 20Z"
    doc.add(path_el(glass, PAPER, PAPER, 9))
    doc.add(path_el(glass, "#fffaf0", INK, 4.5))
    # sand: a little left above, a heap below and the thread between
    doc.add(path_el("M38 32H58Q56 40 48 44Q40 40 38 32Z", GOLD))
    doc.add(path_el("M34 72Q38 60 48 58Q58 60 62 72Z", GOLD))
    doc.add(path_el("M48 44V60", "none", GOLD, 2.5))
    glyph(doc, rounded_rect(22, 12, 52, 10, 4) + rounded_rect(22, 74, 52, 10, 4))
    save(doc, "icon_slow")


def icon_back():
    doc = icon_doc()
    # a curling arrow turning back to the left
    arc = "M70 72Q84 52 72 36Q60 24 40 28"
    doc.add(path_el(arc, "none", PAPER, 22))
    doc.add(path_el(arc, "none", INK, 12))
    head = poly([(46, 10), (18, 30), (48, 48)])
    glyph(doc, head)
    save(doc, "icon_back")


def icon_lock():
    doc = icon_doc()
    shackle = "M30 44V32Q30 14 48 14Q66 14 66 32V44"
    doc.add(path_el(shackle, "none", PAPER, 20))
    doc.add(path_el(shackle, "none", INK, 10))
    doc.add(path_el(rounded_rect(18, 40, 60, 46, 9), PAPER, PAPER, 8))
    doc.add(path_el(rounded_rect(18, 40, 60, 46, 9), GOLD, INK, 4.5))
    doc.add(path_el(circle_path((48, 58), 6), INK))
    doc.add(path_el("M45 60L43 74H53L51 60Z", INK))
    save(doc, "icon_lock")


# ======================================================================= full-screen overlays
def caution_flash():
    W, H = 1920, 1080
    doc = Doc(W, H)
    gid = doc.uid("g")
    doc.define('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="960" cy="540" r="1100" '
               'gradientTransform="translate(960 540) scale(1 0.62) translate(-960 -540)">'
               '<stop offset="0.55" stop-color="%s" stop-opacity="0"/>'
               '<stop offset="0.8" stop-color="%s" stop-opacity="0.35"/>'
               '<stop offset="1" stop-color="#a3160f" stop-opacity="0.75"/></radialGradient>' % (gid, VERMILION, VERMILION))
    doc.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (W, H, gid))
    # a soft brushed band along the edge so it reads as ink-and-paper rather than a lens effect
    fid = doc.uid("b")
    doc.define('<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%"><feGaussianBlur stdDeviation="18"/></filter>'
               % fid)
    r = rng(91)
    edge = []
    for side in range(4):
        horiz = side % 2 == 0
        span = W if horiz else H
        for i in range(7):
            t0 = (i + r() * 0.3) / 7.0
            t1 = t0 + 0.12 + r() * 0.08
            if horiz:
                y = 0 if side == 0 else H
                pts = [(t0 * W, y), ((t0 + t1) / 2 * W, y), (t1 * W, y)]
            else:
                x = W if side == 1 else 0
                pts = [(x, t0 * H), (x, (t0 + t1) / 2 * H), (x, t1 * H)]
            edge.append(path_el(ribbon(pts, 30, 30, widths=lambda t: 40 + 70 * math.sin(t * math.pi)), "#b81d12",
                                opacity=0.6))
    doc.add('<g filter="url(#%s)">%s</g>' % (fid, "".join(edge)))
    save(doc, "caution_flash")


def fog():
    W, H = 1920, 1080
    doc = Doc(W, H)
    fid = doc.uid("b")
    doc.define('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%"><feGaussianBlur stdDeviation="60"/></filter>'
               % fid)
    r = rng(93)
    blobs = []
    for i in range(26):
        c = (r() * W, H * 0.2 + r() * H * 0.85)
        rx = 220 + r() * 360
        ry = 90 + r() * 150
        blobs.append(path_el(ellipse_path(c, rx, ry, (r() - 0.5) * 12), "#ffffff", opacity=0.35 + 0.35 * r()))
    doc.add('<g filter="url(#%s)">%s</g>' % (fid, "".join(blobs)))
    # a few drifting strands on top
    fid2 = doc.uid("b")
    doc.define('<filter id="%s" x="-20%%" y="-50%%" width="140%%" height="200%%"><feGaussianBlur stdDeviation="8"/></filter>'
               % fid2)
    strands = []
    for i in range(8):
        y = 300 + r() * 700
        x0 = r() * W * 0.6
        pts = [(x0, y), (x0 + 300, y - 20 + r() * 40), (x0 + 700, y - 30 + r() * 60), (x0 + 1100, y)]
        strands.append(path_el(ribbon(pts, 10, 40, widths=lambda t: 6 + 40 * math.sin(t * math.pi)), "#ffffff",
                               opacity=0.3))
    doc.add('<g filter="url(#%s)">%s</g>' % (fid2, "".join(strands)))
    save(doc, "fog")


# ======================================================================= title emblem
def title_logo():
    W, H = 900, 360
    doc = Doc(W, H)
    r = rng(97)
    # vermilion sun
    doc.add(path_el(circle_path((300, 176), 128), VERMILION))
    doc.add(path_el(circle_path((300, 176), 128), "none", INK, 5))
    doc.add(path_el(circle_path((300, 176), 110), "none", "#ef7a5e", 3, opacity=0.8))
    # enso: an open ink circle brushed around the sun
    ring = []
    for i in range(60):
        a = -70 + i * 5.3
        ring.append(add((300, 176), polar(a, 150 + math.sin(i * 0.4) * 4)))
    doc.add(path_el(ribbon(ring, 6, 30, widths=lambda t: 6 + 30 * math.sin(min(1, t * 1.1) * math.pi * 0.95)), INK))
    # a wide brush stroke carrying the title (the game draws the letters)
    doc.add(path_el(ink_stroke(120, 880, 214, 96, 99), INK, opacity=0.95))
    doc.add(path_el(ink_stroke(300, 860, 270, 14, 101, ragged=False), GOLD))
    # the blade across the sun, above the stroke: the letters stay whole
    doc.add('<g transform="translate(40 6) scale(0.94)">')
    blade = [(96, 150), (660, 26), (720, 10), (688, 44), (120, 170)]
    doc.add(path_el(poly(blade), "#eef2f7", INK, 5))
    doc.add(path_el("M130 152L676 32", "none", "#ffffff", 3))
    doc.add(path_el(poly([(70, 164), (96, 132), (128, 162), (100, 188)]), GOLD, INK, 4))
    doc.add(path_el("M18 188L86 150", "none", INK, 20))
    for i in range(5):
        q = lerp((38, 180), (78, 158), i / 4.0)
        doc.add(path_el(poly([add(q, (0, -8)), add(q, (6, 0)), add(q, (0, 8)), add(q, (-6, 0))]), VERMILION))
    doc.add("</g>")
    # splatter and a glint at the tip
    for i in range(18):
        c = (600 + r() * 290, 40 + r() * 300)
        doc.add(path_el(circle_path(c, 2 + r() * 7), INK if i % 3 else VERMILION))
    doc.add(path_el(smooth_closed(star_points((712, 16), 24, 4, 4), k=0.15), "#ffffff"))
    save(doc, "title_logo")


def star_burst():
    W = H = 512
    doc = Doc(W, H)
    c = (256, 256)
    gid = doc.uid("g")
    doc.define('<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
               '<stop offset="0.35" stop-color="%s" stop-opacity="0.8"/><stop offset="1" stop-color="%s" stop-opacity="0"/>'
               '</radialGradient>' % (gid, GOLD, GOLD))
    doc.add('<circle cx="256" cy="256" r="256" fill="url(#%s)" opacity="0.7"/>' % gid)
    for i in range(24):
        a = i * 15
        l = 250 if i % 2 == 0 else 190
        w = 9 if i % 2 == 0 else 6
        doc.add(path_el(poly([add(c, polar(a - w, 40)), add(c, polar(a, l)), add(c, polar(a + w, 40))]),
                        "#fff4cc" if i % 2 == 0 else GOLD, opacity=0.9))
    doc.add(path_el(smooth_closed(star_points(c, 70, 16, 4), k=0.15), "#ffffff"))
    save(doc, "star_burst")


# ======================================================================= preview
def preview():
    pv = "/tmp/ui_preview"
    os.makedirs(pv, exist_ok=True)
    names = sorted(n[:-4] for n in os.listdir(OUT) if n.endswith(".svg"))
    x = y = 0
    rowh = 0
    W = 2000
    out = []
    for i, n in enumerate(names):
        with open(os.path.join(OUT, n + ".svg")) as fh:
            txt = fh.read()
        w = int(re.search(r'width="(\d+)"', txt).group(1))
        h = int(re.search(r'height="(\d+)"', txt).group(1))
        sc = 1.0 if w <= 1200 else 0.5
        if x + w * sc > W:
            x, y, rowh = 0, y + rowh + 20, 0
        body = txt.split("?>", 1)[-1]
        body = re.sub(r'id="([^"]+)"', lambda m: 'id="u%d%s"' % (i, m.group(1)), body)
        body = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#u%d%s)' % (i, m.group(1)), body)
        body = body.replace("<svg ", '<svg x="%d" y="%d" ' % (x, y), 1)
        if sc != 1.0:
            body = '<g transform="translate(%d %d) scale(%s) translate(%d %d)">%s</g>' % (x, y, sc, -x, -y, body)
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#4a527f"/>' % (x, y, w * sc, h * sc))
        out.append(body)
        x += w * sc + 20
        rowh = max(rowh, h * sc)
    H = y + rowh
    doc = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W, H),
           '<rect width="%d" height="%d" fill="%s"/>' % (W, H, "#1d2347")] + out + ["</svg>"]
    with open(os.path.join(pv, "ui.svg"), "w") as fh:
        fh.write("\n".join(doc))


MANIFEST = [
    ("button_round", "160x160", "round paper button with a brushed ink rim; cream so the game can tint it"),
    ("button_wide", "420x130", "wide paper button (label rendered by the game on top); tintable"),
    ("button_small", "110x110", "small rounded-square paper button for icons; tintable"),
    ("panel", "900x600", "paper panel with an uneven ink border, clipped corners with vermilion knots and washi "
                         "fibres; cream so tints multiply cleanly; content area about x 60..840, y 60..530"),
    ("panel_dark", "900x600", "the same panel in night indigo with a gold inner line (not meant for tinting)"),
    ("banner", "1200x220", "sumi-ink brush stroke with a vermilion under-stroke for the opening, judgement and "
                           "end banners; the text goes over the black body (x 80..1100, y 50..165)"),
    ("bar_frame", "800x60", "the clock bar's frame: night-indigo case, gold-lined dark groove, vermilion end guards"),
    ("bar_fill", "800x60", "the clock bar's fill, near-white for tinting (normal and warning colours); it covers "
                           "exactly the frame's groove x 30..770, y 17..43; scale it on x from x = 30 to show the "
                           "fraction left"),
    ("fever_mark_off", "90x90", "empty fever slot: dim tomoe flame in a dark ring"),
    ("fever_mark_on", "90x90", "lit fever mark: vermilion and gold flame in a gold ring with a warm glow"),
    ("super_button", "220x220", "super-slash button: red emblem with a blade and white cut, gold rays and glow"),
    ("finger", "140x160", "tap prompt: white pointing hand (fingertip at about (47, 16)) with tap ripples, "
                          "vermilion cuff"),
    ("swipe_hand", "140x160", "the same hand without the ripples, for the swipe the prompts mime"),
    ("swipe_trail", "560x70", "the swipe's wake: white streak widening to an arrow head at the right, on a soft ink under-stroke"),
    ("icon_gold", "64x64", "gold coin with a square hole"),
    ("icon_star_on", "96x96", "earned star, gold with an ink outline"),
    ("icon_star_off", "96x96", "missing star, dim indigo"),
    ("icon_sound_on", "96x96", "speaker with two sound waves"),
    ("icon_sound_off", "96x96", "speaker with a vermilion cross"),
    ("icon_pause", "96x96", "two bars"),
    ("icon_slow", "96x96", "slow motion: hourglass with gold sand and a vermilion swirl curling round it"),
    ("icon_back", "96x96", "arrow curling back to the left"),
    ("icon_lock", "96x96", "gold padlock (locked roster cards, stages)"),
    ("caution_flash", "1920x1080", "translucent red vignette with a soft brushed edge, centre fully clear"),
    ("fog", "1920x1080", "soft white fog banks (blurred), translucent, for the continue offer"),
    ("title_logo", "900x360", "title emblem: vermilion sun in an ink enso, a wide brush stroke to carry the "
                              "game's rendered title (about x 120..880, y 170..260) and a blade cutting across"),
    ("star_burst", "512x512", "gold and white ray burst with a four-point glint, for stars and rewards"),
]


def write_manifest():
    L = ["# Interface kit", "",
         "Generated by `tools/art/ui_gen.py`; edit the script, not the SVGs, and re-run "
         "`python3 tools/art/ui_gen.py` (add `--preview` for a sheet in /tmp/ui_preview).", "",
         "Sizes are px on the 1920x1080 screen. No text is baked in: labels are the game's. Icons are ink glyphs "
         "with a paper-white halo so they read on both the cream buttons and the night backgrounds.", "",
         "| Sprite | Size | What |", "|---|---|---|"]
    for name, size, what in MANIFEST:
        L.append("| ui/%s | %s | %s |" % (name, size, what))
    L.append("")
    with open(os.path.join(OUT, "MANIFEST.md"), "w") as fh:
        fh.write("\n".join(L))


def main():
    write_manifest()
    button_round()
    button_wide()
    button_small()
    panel()
    panel_dark()
    banner()
    bar_frame()
    bar_fill()
    fever_mark(False)
    fever_mark(True)
    super_button()
    finger()
    finger(ripples=False, name="swipe_hand")
    swipe_trail()
    icon_gold()
    icon_star(True)
    icon_star(False)
    icon_sound(True)
    icon_sound(False)
    icon_pause()
    icon_slow()
    icon_back()
    icon_lock()
    caution_flash()
    fog()
    title_logo()
    star_burst()
    if "--preview" in sys.argv:
        preview()


if __name__ == "__main__":
    main()
