#!/usr/bin/env python3
"""Enemy art: the oni of the opening story, one look per theme (skin, horns,
mask and garments), in four poses split into overlay parts, each look in a
normal and a golden (gold and cream, glowing edge) set, plus the impact
burst and the ground shadow.  Writes content/art/enemy/**.

Every look shares the poses' geometry: the parts, canvases and pivots are
the same for every theme, so the one set of enemy animations moves them all.

Every part of a pose shares the pose's 180x220 canvas; the figure's feet sit
on the canvas's bottom centre.  Parts overlap at the joints so the game can
wiggle them without opening gaps.  The figure faces left, toward the hero.
"""

import math
import random

from world_common import (
    INK, PAPER, PAPER_LIGHT, VERMILION, VERMILION_DARK, GOLD, GOLD_DARK, GOLD_LIGHT,
    f, P, doc, write, manifest, smooth_closed, smooth_open, poly, ribbon_pts, taper, brush,
    circle_pts, rot, star_pts, resample, bezier_pts, rad_grad, lin_grad)

CW, CH = 180, 220

# What every look shares: the blade, the outline, the eyes' colours.
BASE = {
    'slit': '#0b0910', 'blade': '#d5dbe6', 'blade_edge': '#ffffff', 'blade_back': '#8c95a8', 'handle': '#4a2418',
    'guard': '#15131c', 'outline': '#0b0910', 'glow': None, 'eye': '#ffd24a', 'eye_glow': '#ffb020',
    'pupil': '#0b0910', 'brow': '#0b0910', 'horn': '#efe3c4', 'horn_sh': '#b8a47c', 'fang': '#ffffff',
    'mouth': '#3a0d12', 'eye_dead': '#0b0910', 'hair': '#15131c', 'hair_hi': '#3a3448',
}

GOLDEN = {
    'cloth': '#e8b74a', 'cloth_sh': '#b8842c', 'cloth_hi': '#fbe6a2', 'wrap': '#f6eedb',
    'wrap_line': '#c9a25a', 'sash': '#fbf5e4', 'sash_sh': '#d8c8a0', 'tail': '#fbf5e4',
    'tail_sh': '#d8c8a0', 'slit': '#3a2208', 'skin': '#f4cf6a', 'skin_sh': '#c9952e', 'skin_hi': '#fff2c0',
    'blade': '#fff4d0', 'blade_edge': '#ffffff', 'blade_back': '#d8b868', 'handle': '#8a5a1c',
    'guard': '#6a4210', 'outline': '#4a2a0c', 'glow': '#fff0a8', 'glow_outer': '#ffcf40',
    'eye': '#fff8e0', 'eye_glow': '#fff0a8', 'pupil': '#4a2a0c', 'brow': '#4a2a0c', 'eye_dead': '#4a2a0c',
    'horn': '#fffaf0', 'horn_sh': '#d8c8a0', 'mouth': '#6a3a10', 'hair': '#b5822a', 'hair_hi': '#f7dc8c',
    'mask': '#c9952e', 'mask_sh': '#8a5a1c', 'mask_hi': '#fbe6a2',
}

# One look per theme, in theme order: the bamboo grove's red oni with two
# short horns and a green garment; the castle town's blue oni with one broad
# horn, an iron half-mask and an indigo garment; the storm shrine's violet
# oni with long swept horns, a white mane and a storm-grey garment. Their
# skins are the story's.
LOOKS = [
    {'name': 'red oni of the bamboo grove', 'horns': 'two', 'mask': False, 'mane': False,
     'pal': {'skin': '#c8392e', 'skin_sh': '#8a2119', 'skin_hi': '#e8705c',
             'cloth': '#24402e', 'cloth_sh': '#13241a', 'cloth_hi': '#4c7a58', 'wrap': '#6f8c5c', 'wrap_line': '#24402e',
             'sash': '#e0a534', 'sash_sh': '#9a6a1c', 'tail': '#e0a534', 'tail_sh': '#9a6a1c'}},
    {'name': 'blue oni of the castle town', 'horns': 'one', 'mask': True, 'mane': False,
     'pal': {'skin': '#3d6fb0', 'skin_sh': '#234878', 'skin_hi': '#79a4d8',
             'cloth': '#2a2946', 'cloth_sh': '#16152a', 'cloth_hi': '#4f4d7a', 'wrap': '#5d5a84', 'wrap_line': '#2a2946',
             'sash': VERMILION, 'sash_sh': VERMILION_DARK, 'tail': VERMILION, 'tail_sh': VERMILION_DARK,
             'mask': '#3a3a44', 'mask_sh': '#1c1c24', 'mask_hi': '#8a8a9a'}},
    {'name': 'violet oni of the storm shrine', 'horns': 'swept', 'mask': False, 'mane': True,
     'pal': {'skin': '#7a3c8a', 'skin_sh': '#4e2058', 'skin_hi': '#a970b8',
             'cloth': '#333a46', 'cloth_sh': '#1b1f27', 'cloth_hi': '#5f6a7c', 'wrap': '#7c8798', 'wrap_line': '#333a46',
             'sash': '#f2d64a', 'sash_sh': '#a8901c', 'tail': '#f2d64a', 'tail_sh': '#a8901c',
             'hair': '#ece8f2', 'hair_hi': '#ffffff'}},
]


def palette(look, variant):
    pal = dict(BASE)
    pal.update(look['pal'])
    if variant == 'gold':
        pal.update(GOLDEN)
    pal.setdefault('mask', pal['cloth_sh'])
    pal.setdefault('mask_sh', pal['outline'])
    pal.setdefault('mask_hi', pal['cloth_hi'])
    return pal


OUT_W = 3.4


def curve(points, n=24, t=1.0):
    """Sample a Catmull-Rom curve through `points` into n evenly spaced points."""
    pts = []
    m = len(points)
    for i in range(m - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, m - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        seg = bezier_pts(p1, c1, c2, p2, 12)
        pts += seg if i == 0 else seg[1:]
    return resample(pts, n)


def limb(points, widths):
    """Closed outline of a limb through `points`, widths interpolated along it."""
    n = 28
    c = curve(points, n)
    ws = []
    for k in range(n):
        u = k / (n - 1) * (len(widths) - 1)
        i = min(int(u), len(widths) - 2)
        ws.append(widths[i] + (widths[i + 1] - widths[i]) * (u - i))
    return smooth_closed(ribbon_pts(c, ws), 0.9), c, ws


def band_across(c, ws, u, width, role='wrap'):
    """A wrap band across a limb at fraction u of its length."""
    n = len(c)
    i = max(1, min(n - 2, int(u * (n - 1))))
    a, b = c[i - 1], c[i + 1]
    dx, dy = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dy) or 1
    tx, ty = dx / L, dy / L
    nx, ny = -ty, tx
    hw = ws[i] / 2 + 0.5
    x, y = c[i]
    pts = [(x + nx * hw - tx * width / 2, y + ny * hw - ty * width / 2),
           (x + nx * hw + tx * width / 2, y + ny * hw + ty * width / 2),
           (x - nx * hw + tx * width / 2, y - ny * hw + ty * width / 2),
           (x - nx * hw - tx * width / 2, y - ny * hw - ty * width / 2)]
    return ('F', role, poly(pts))


class Part:
    """A list of drawing items: ('F', role, d) filled+outlined, ('f', role, d)
    fill only, ('L', role, d, width) line, ('E', x, y, r) red eye glow."""

    def __init__(self):
        self.items = []

    def F(self, role, d):
        self.items.append(('F', role, d))

    def f(self, role, d, op=1.0):
        self.items.append(('f', role, d, op))

    def L(self, role, d, w=2.0, op=1.0):
        self.items.append(('L', role, d, w, op))

    def raw(self, item):
        self.items.append(item)

    def silhouette(self):
        return ''.join('<path d="%s"/>' % it[2] for it in self.items if it[0] == 'F')

    def svg(self, pal, glow_parts=()):
        """SVG body of this part.  With a glowing palette, the glow of the
        whole figure (glow_parts) is drawn behind this part; the caller
        passes it only to the backmost part so the halo never lies over
        another part."""
        out = []
        if pal['glow'] and glow_parts:
            sil = ''.join(p.silhouette() for p in glow_parts)
            out.append('<g fill="%s" stroke="%s" stroke-linejoin="round" opacity="0.4" stroke-width="18">%s</g>'
                       % (pal['glow_outer'], pal['glow_outer'], sil))
            out.append('<g fill="%s" stroke="%s" stroke-linejoin="round" opacity="0.65" stroke-width="9">%s</g>'
                       % (pal['glow'], pal['glow'], sil))
        for it in self.items:
            if it[0] == 'F':
                out.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                           % (it[2], pal[it[1]], pal['outline'], f(OUT_W)))
            elif it[0] == 'f':
                out.append('<path d="%s" fill="%s"%s/>' % (it[2], pal[it[1]],
                                                          '' if it[3] == 1.0 else ' opacity="%.2f"' % it[3]))
            elif it[0] == 'L':
                out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                           'stroke-linejoin="round"%s/>' % (it[2], pal[it[1]], f(it[3]),
                                                           '' if it[4] == 1.0 else ' opacity="%.2f"' % it[4]))
            elif it[0] == 'E':
                _, x, y, r = it
                out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.35"/>' % (f(x), f(y), f(r), pal['eye_glow']))
        return ''.join(out)


# ------------------------------------------------------------- building blocks

def add_leg(part, hip, knee, ankle, toe_dir=-1, widths=(30, 22, 17), foot_flat=True, wraps=True):
    d, c, ws = limb([hip, knee, ankle], list(widths))
    part.F('cloth', d)
    # shade along the back of the leg
    part.L('cloth_sh', smooth_open([(p[0] + 4, p[1]) for p in c[3:14]]), 4, 0.8)
    if wraps:
        for u in (0.72, 0.8, 0.88):
            part.raw(band_across(c, ws, u, 5))
    # tabi foot
    ax, ay = ankle
    if foot_flat:
        foot = [(ax + 9 * -toe_dir, ay - 8), (ax + 8 * -toe_dir, ay + 6), (ax + 18 * toe_dir, ay + 7),
                (ax + 20 * toe_dir, ay + 1), (ax + 10 * toe_dir, ay - 6)]
    else:
        foot = [(ax - 8, ay - 6), (ax + 8, ay - 6), (ax + 9, ay + 8), (ax - 9, ay + 8)]
    part.F('cloth_sh', smooth_closed(foot, 0.6))
    return c


def horn(part, base, tip, bend, width):
    """A tapered horn from `base` to `tip`, bowed sideways by `bend` (px),
    with two growth rings."""
    if tip[1] < 8 < base[1]:
        # the poses' canvases are fixed: a horn reaching past the top is
        # drawn shorter rather than cut off
        u = (base[1] - 8) / (base[1] - tip[1])
        tip = (base[0] + (tip[0] - base[0]) * u, 8)
    mx, my = (base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2
    dx, dy = tip[0] - base[0], tip[1] - base[1]
    L = math.hypot(dx, dy) or 1
    mid = (mx - dy / L * bend, my + dx / L * bend)
    c = curve([base, mid, tip], 16)
    part.F('horn', smooth_closed(ribbon_pts(c, taper(16, width, width * 0.7, 0.5, 0.05)), 0.8))
    for u in (0.3, 0.55):
        k = int(u * 15)
        a, b = c[k - 1], c[k + 1]
        tx, ty = b[0] - a[0], b[1] - a[1]
        tl = math.hypot(tx, ty) or 1
        hw = width * (1 - u * 0.6) / 2
        x, y = c[k]
        part.L('horn_sh', 'M%s L%s' % (P(x + ty / tl * hw, y - tx / tl * hw), P(x - ty / tl * hw, y + tx / tl * hw)), 1.6, 0.9)


def add_oni_head(part, look, cx, cy, r, tilt=0.0, eyes='open', tails=((1, -0.3), (1, 0.25)), tail_len=44,
                 tail_wave=1.0):
    """The story's oni, turned three-quarters to the left: a round head in
    the look's skin with its horns, yellow eyes under heavy brows, fangs (or
    an iron half-mask), a cord knotted at the back with two tails, and for
    the storm's oni a wild white mane.  tilt rotates the whole head
    (degrees)."""
    def R(pts):
        return rot(pts, tilt, cx, cy)

    # the storm's oni: a wild mane behind everything
    if look['mane']:
        hair = []
        for k in range(15):
            a = math.radians(-200 + 270 * k / 14)
            rr = r * (1.45 if k % 2 else 0.9)
            hair.append((cx + r * 0.12 + math.cos(a) * rr, cy + math.sin(a) * rr))
        hair.append((cx + r * 0.12, cy))
        part.F('hair', poly(R(hair)))
        part.L('hair_hi', smooth_open(R([(cx + r * 0.6, cy - r * 1.05), (cx + r * 1.15, cy - r * 0.5),
                                          (cx + r * 1.25, cy + r * 0.2)])), 2.5, 0.8)
    # the tails of the cord knotted at the back of the head
    kx, ky = cx + r * 0.92, cy - r * 0.3
    for side, ang in tails:
        pts = [(kx, ky)]
        for k in range(1, 5):
            s = k / 4
            pts.append((kx + side * tail_len * s * math.cos(ang),
                        ky + tail_len * s * math.sin(ang) + tail_wave * 6 * math.sin(k * 2.1)))
        c = curve(R(pts), 16)
        part.F('tail', smooth_closed(ribbon_pts(c, taper(16, 8, 10, 3, 0.3))))
        part.L('tail_sh', smooth_open(c[2:14]), 2, 0.8)
    # horns, rooted under the skull's edge
    if look['horns'] == 'two':
        horn(part, *R([(cx - r * 0.5, cy - r * 0.66), (cx - r * 0.86, cy - r * 1.55)]), bend=-5, width=r * 0.46)
        horn(part, *R([(cx + r * 0.3, cy - r * 0.8), (cx + r * 0.46, cy - r * 1.66)]), bend=6, width=r * 0.44)
    elif look['horns'] == 'one':
        horn(part, *R([(cx - r * 0.12, cy - r * 0.7), (cx + r * 0.08, cy - r * 2.0)]), bend=8, width=r * 0.68)
    else:
        horn(part, *R([(cx - r * 0.42, cy - r * 0.7), (cx + r * 0.2, cy - r * 1.7)]), bend=-10, width=r * 0.42)
        horn(part, *R([(cx + r * 0.32, cy - r * 0.76), (cx + r * 1.45, cy - r * 1.45)]), bend=-10, width=r * 0.4)
    # neck, so the head overlaps the shoulders
    drape = [(cx - r * 0.5, cy + r * 0.6), (cx + r * 0.55, cy + r * 0.55), (cx + r * 0.5, cy + r * 1.15),
             (cx - r * 0.55, cy + r * 1.18)]
    part.F('skin_sh', smooth_closed(R(drape), 0.5))
    # the head: broad at the jaw, a heavy brow
    head = [(cx - r * 0.98, cy - r * 0.2), (cx - r * 0.62, cy - r * 0.86), (cx + r * 0.1, cy - r * 1.0),
            (cx + r * 0.78, cy - r * 0.62), (cx + r * 0.98, cy + r * 0.08), (cx + r * 0.7, cy + r * 0.78),
            (cx - r * 0.1, cy + r * 1.02), (cx - r * 0.82, cy + r * 0.72), (cx - r * 1.06, cy + r * 0.26)]
    part.F('skin', smooth_closed(R(head), 0.9))
    part.L('skin_hi', smooth_open(R([(cx - r * 0.05, cy - r * 0.86), (cx + r * 0.5, cy - r * 0.72),
                                      (cx + r * 0.82, cy - r * 0.2)])), 4, 0.85)
    part.L('skin_sh', smooth_open(R([(cx + r * 0.86, cy + r * 0.25), (cx + r * 0.55, cy + r * 0.76),
                                      (cx, cy + r * 0.94)])), 5, 0.9)
    # the knot of the cord
    part.F('tail', smooth_closed(R(circle_pts(kx, ky, 7, 8))))
    # eyes, the far one smaller, under brows that meet in a scowl
    eyes_at = ((cx - r * 0.66, cy - r * 0.1, 0.8), (cx - r * 0.1, cy - r * 0.12, 1.0))
    if eyes == 'open':
        for ex, ey, sc in eyes_at:
            part.raw(('E',) + tuple(R([(ex, ey)])[0]) + (r * 0.3 * sc,))
            part.F('eye', smooth_closed(R(circle_pts(ex, ey, r * 0.19 * sc, 12, ry=r * 0.14 * sc)), 0.9))
            part.f('pupil', smooth_closed(R(circle_pts(ex - r * 0.06 * sc, ey + r * 0.01, r * 0.075 * sc, 8)), 0.9))
    else:
        for ex, ey, sc in eyes_at:
            part.L('eye_dead', smooth_open(R([(ex - r * 0.18 * sc, ey - r * 0.02), (ex, ey + r * 0.08),
                                              (ex + r * 0.18 * sc, ey - r * 0.02)])), 3)
    for (x0, y0), (x1, y1) in (((-0.92, -0.36), (-0.48, -0.2)), ((0.2, -0.42), (-0.3, -0.24))):
        part.L('brow', smooth_open(R([(cx + r * x0, cy + r * y0), (cx + r * x1, cy + r * y1)])), r * 0.15)
    # nose
    part.L('skin_sh', smooth_open(R([(cx - r * 0.44, cy + r * 0.02), (cx - r * 0.52, cy + r * 0.2),
                                      (cx - r * 0.36, cy + r * 0.24)])), 3, 0.9)
    if look['mask']:
        # an iron half-mask over mouth and chin, its own fangs painted on
        m = [(cx - r * 1.04, cy + r * 0.22), (cx - r * 0.5, cy + r * 0.3), (cx + r * 0.3, cy + r * 0.22),
             (cx + r * 0.62, cy + r * 0.5), (cx + r * 0.3, cy + r * 0.98), (cx - r * 0.3, cy + r * 1.04),
             (cx - r * 0.86, cy + r * 0.74)]
        part.F('mask', smooth_closed(R(m), 0.6))
        part.L('mask_hi', smooth_open(R([(cx - r * 0.9, cy + r * 0.3), (cx - r * 0.3, cy + r * 0.36),
                                          (cx + r * 0.2, cy + r * 0.3)])), 2.5, 0.9)
        part.L('mask_sh', smooth_open(R([(cx - r * 0.82, cy + r * 0.58), (cx - r * 0.35, cy + r * 0.66),
                                          (cx + r * 0.1, cy + r * 0.6)])), 3)
        for fx in (-0.62, -0.16):
            part.f('fang', poly(R([(cx + r * (fx - 0.08), cy + r * 0.6), (cx + r * fx, cy + r * 0.42),
                                    (cx + r * (fx + 0.08), cy + r * 0.6)])))
        part.L('mask_sh', smooth_open(R([(cx + r * 0.55, cy + r * 0.5), (cx + r * 0.95, cy + r * 0.2)])), 2.5)
    else:
        mouth = [(cx - r * 0.84, cy + r * 0.4), (cx - r * 0.36, cy + r * 0.46), (cx + r * 0.12, cy + r * 0.38),
                 (cx - r * 0.3, cy + r * 0.7), (cx - r * 0.7, cy + r * 0.64)]
        part.F('mouth', smooth_closed(R(mouth), 0.6))
        for fx in (-0.62, -0.12):
            part.f('fang', poly(R([(cx + r * (fx - 0.07), cy + r * 0.62), (cx + r * fx, cy + r * 0.4),
                                    (cx + r * (fx + 0.07), cy + r * 0.6)])))


def add_torso(part, pts, lapel, back_hi):
    """Torso fill with its moonlit back edge and the crossed jacket lapels."""
    part.F('cloth', smooth_closed(pts, 0.8))
    part.L('cloth_hi', smooth_open(back_hi), 4, 0.85)
    part.L('cloth_sh', smooth_open(lapel[0]), 3)
    part.L('cloth_hi', smooth_open(lapel[1]), 2.5, 0.7)


def blade(part, hilt, tip, width=9, guard=True):
    hx, hy = hilt
    tx, ty = tip
    L = math.hypot(tx - hx, ty - hy)
    ux, uy = (tx - hx) / L, (ty - hy) / L
    nx, ny = -uy, ux
    # handle (behind the hand)
    hb = (hx - ux * 20, hy - uy * 20)
    part.F('handle', poly([(hx + nx * 3.5, hy + ny * 3.5), (hb[0] + nx * 3.5, hb[1] + ny * 3.5),
                           (hb[0] - nx * 3.5, hb[1] - ny * 3.5), (hx - nx * 3.5, hy - ny * 3.5)]))
    part.L('wrap', 'M%s L%s M%s L%s' % (P(hx - ux * 6 + nx * 3.5, hy - uy * 6 + ny * 3.5), P(hx - ux * 10 - nx * 3.5, hy - uy * 10 - ny * 3.5),
                                         P(hx - ux * 13 + nx * 3.5, hy - uy * 13 + ny * 3.5), P(hx - ux * 17 - nx * 3.5, hy - uy * 17 - ny * 3.5)),
           1.5)
    b0 = (hx + ux * 4, hy + uy * 4)
    w = width / 2
    edge = [(b0[0] + nx * w, b0[1] + ny * w), (tx - ux * 10 + nx * w * 0.8, ty - uy * 10 + ny * w * 0.8), (tx, ty),
            (b0[0] - nx * w, b0[1] - ny * w)]
    part.F('blade', poly(edge))
    part.L('blade_back', 'M%s L%s' % (P(b0[0] - nx * w * 0.4, b0[1] - ny * w * 0.4), P(tx - ux * 6, ty - uy * 6)), 2)
    part.L('blade_edge', 'M%s L%s' % (P(b0[0] + nx * w * 0.55, b0[1] + ny * w * 0.55), P(tx - ux * 9 + nx * w * 0.4, ty - uy * 9 + ny * w * 0.4)), 1.8)
    if guard:
        g = [(hx + nx * 8, hy + ny * 8), (hx + ux * 4 + nx * 8, hy + uy * 4 + ny * 8),
             (hx + ux * 4 - nx * 8, hy + uy * 4 - ny * 8), (hx - nx * 8, hy - ny * 8)]
        part.F('guard', poly(g))


def add_arm(part, shoulder, elbow, wrist, widths=(20, 16, 13), fist=True, role='skin'):
    d, c, ws = limb([shoulder, elbow, wrist], list(widths))
    part.F(role, d)
    part.raw(band_across(c, ws, 0.8, 5))
    part.raw(band_across(c, ws, 0.9, 5))
    if fist:
        part.F('skin_sh', smooth_closed(circle_pts(wrist[0], wrist[1], 8, 8)))
    return c


def sash(part, pts_top, pts_bot, knot=None, tails=None):
    band = pts_top + pts_bot[::-1]
    part.F('sash', poly(band))
    part.L('sash_sh', smooth_open([(0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1]) + 2) for a, b in zip(pts_top, pts_bot)]), 2, 0.8)
    if tails:
        for t in tails:
            c = curve(t, 14)
            part.F('sash', smooth_closed(ribbon_pts(c, taper(14, 8, 9, 5, 0.3))))
            part.L('sash_sh', smooth_open(c[2:12]), 1.8, 0.8)
    if knot:
        part.F('sash', smooth_closed(circle_pts(knot[0], knot[1], 6, 8)))


# ------------------------------------------------------------------ poses

def pose_idle(look):
    legs, body, head, arm = Part(), Part(), Part(), Part()
    # 0 legs: wide ready stance, knees bent
    add_leg(legs, (100, 146), (122, 180), (130, 206), toe_dir=1)
    add_leg(legs, (78, 146), (56, 178), (50, 206), toe_dir=-1)
    legs.F('cloth', smooth_closed([(70, 136), (110, 134), (116, 156), (90, 164), (66, 158)], 0.7))
    legs.L('cloth_sh', 'M90,150 L88,166', 3)
    # 1 body: torso, far arm, sash
    add_arm(body, (108, 90), (126, 112), (120, 132), widths=(18, 15, 12))
    torso = [(70, 80), (108, 78), (120, 96), (118, 124), (112, 150), (72, 152), (62, 126), (60, 98)]
    add_torso(body, torso,
              lapel=([(74, 84), (90, 112), (96, 124)], [(104, 82), (92, 104)]),
              back_hi=[(110, 82), (119, 100), (116, 124)])
    sash(body, [(61, 124), (90, 126), (118, 122)], [(64, 140), (90, 142), (115, 138)], knot=(114, 131),
         tails=[[(114, 132), (126, 146), (132, 164)], [(114, 132), (120, 150), (118, 168)]])
    # 2 head
    add_oni_head(head, look, 84, 52, 30)
    # 3 blade arm: reaching forward, blade angled up
    add_arm(arm, (76, 92), (56, 112), (40, 118), widths=(20, 16, 13), fist=False)
    blade(arm, (38, 116), (8, 86))
    arm.F('skin_sh', smooth_closed(circle_pts(40, 118, 8.5, 8)))
    return [legs, body, head, arm]


def pose_die(look):
    legs, body, head, arm = Part(), Part(), Part(), Part()
    # 0 legs: crumpled to the knees
    add_leg(legs, (98, 170), (120, 196), (146, 206), toe_dir=1, widths=(30, 22, 16))
    add_leg(legs, (84, 170), (62, 204), (102, 208), toe_dir=1, widths=(30, 22, 16))
    legs.F('cloth', smooth_closed([(74, 160), (110, 158), (112, 182), (86, 186), (72, 178)], 0.7))
    # 1 body: slumped forward over the knees
    add_arm(body, (100, 126), (112, 150), (108, 172), widths=(18, 15, 12))
    torso = [(60, 120), (96, 112), (112, 132), (112, 156), (106, 178), (76, 182), (62, 160), (54, 138)]
    add_torso(body, torso,
              lapel=([(66, 124), (84, 146), (90, 160)], [(92, 118), (82, 136)]),
              back_hi=[(96, 114), (110, 130), (110, 154)])
    sash(body, [(58, 156), (84, 162), (110, 158)], [(64, 170), (88, 176), (108, 172)], knot=(108, 165),
         tails=[[(108, 166), (124, 176), (134, 190)]])
    # 2 head: lolling forward and down, eyes shut
    add_oni_head(head, look, 56, 112, 28, tilt=-32, eyes='shut', tails=((1, 0.5), (1, 1.0)), tail_len=36, tail_wave=0.6)
    # 3 arm hanging, blade slipping from the open hand
    add_arm(arm, (64, 128), (50, 156), (44, 182), widths=(19, 15, 12), fist=False)
    arm.F('skin_sh', smooth_closed(circle_pts(44, 184, 8, 8)))
    blade(arm, (30, 196), (6, 150), guard=True)
    return [legs, body, head, arm]


def pose_jump(look):
    legs, body, head = Part(), Part(), Part()
    # 0 legs tucked under
    add_leg(legs, (96, 132), (122, 140), (114, 176), toe_dir=1, widths=(30, 22, 16))
    add_leg(legs, (78, 132), (50, 128), (58, 166), toe_dir=-1, widths=(30, 22, 16))
    legs.F('cloth', smooth_closed([(68, 122), (108, 120), (112, 142), (88, 150), (66, 142)], 0.7))
    # 1 body with both arms: blade raised forward, other arm back for balance
    add_arm(body, (108, 78), (132, 94), (148, 110), widths=(18, 15, 12))
    torso = [(68, 66), (106, 64), (118, 82), (116, 110), (110, 136), (72, 138), (62, 112), (60, 84)]
    add_torso(body, torso,
              lapel=([(72, 70), (88, 98), (94, 110)], [(102, 68), (90, 90)]),
              back_hi=[(108, 68), (117, 86), (114, 110)])
    sash(body, [(61, 110), (90, 112), (116, 108)], [(64, 126), (90, 128), (113, 124)], knot=(114, 117),
         tails=[[(114, 118), (132, 112), (152, 100)], [(114, 118), (134, 122), (154, 118)]])
    add_arm(body, (74, 76), (52, 62), (38, 46), widths=(20, 16, 13), fist=False)
    blade(body, (36, 44), (4, 30))
    body.F('skin_sh', smooth_closed(circle_pts(38, 46, 8.5, 8)))
    # 2 head, tails streaming up behind
    add_oni_head(head, look, 82, 38, 29, tails=((1, -0.6), (1, -0.15)), tail_len=46)
    return [legs, body, head]


def pose_throw(look):
    legs, body, head, arm, star = Part(), Part(), Part(), Part(), Part()
    # 0 legs: long lunge
    add_leg(legs, (104, 150), (130, 182), (152, 208), toe_dir=1, widths=(30, 22, 16))
    add_leg(legs, (80, 150), (50, 172), (42, 206), toe_dir=-1, widths=(30, 22, 16))
    legs.F('cloth', smooth_closed([(72, 140), (112, 138), (118, 160), (92, 168), (70, 160)], 0.7))
    # 1 body leaning into the throw, far arm swung back
    add_arm(body, (104, 94), (128, 108), (146, 100), widths=(18, 15, 12))
    torso = [(62, 88), (100, 82), (114, 98), (116, 126), (112, 152), (74, 156), (60, 132), (54, 106)]
    add_torso(body, torso,
              lapel=([(66, 92), (84, 118), (90, 130)], [(96, 86), (86, 106)]),
              back_hi=[(102, 86), (114, 102), (114, 126)])
    sash(body, [(56, 128), (86, 132), (116, 126)], [(60, 144), (88, 148), (114, 142)], knot=(114, 135),
         tails=[[(114, 136), (132, 148), (146, 164)], [(114, 136), (126, 154), (128, 172)]])
    # 2 head
    add_oni_head(head, look, 72, 58, 29, tilt=-6)
    # 3 throwing arm, fully extended with the hand open
    add_arm(arm, (70, 98), (46, 100), (26, 94), widths=(20, 16, 13), fist=False)
    hand = [(30, 86), (18, 84), (12, 90), (18, 98), (30, 102)]
    arm.F('skin_sh', smooth_closed(hand, 0.7))
    arm.L('skin_hi', 'M16,88 L22,90 M15,94 L22,95', 1.6, 0.8)
    # 4 shuriken leaving the hand, with two speed lines
    sx, sy = 16, 60
    s_pts = star_pts(sx, sy, 14, 5, 4, start=-70)
    star.L('cloth_hi', 'M%s L%s M%s L%s' % (P(sx + 18, sy + 8), P(sx + 44, sy + 20), P(sx + 20, sy + 14), P(sx + 36, sy + 22)),
           2, 0.7)
    star.F('blade', poly(s_pts))
    star.L('blade_back', 'M%s L%s M%s L%s' % (P(*s_pts[0]), P(*s_pts[4]), P(*s_pts[2]), P(*s_pts[6])), 1.5, 0.9)
    star.F('guard', smooth_closed(circle_pts(sx, sy, 3.5, 8)))
    return [legs, body, head, arm, star]


POSES = [
    ('idle', pose_idle, ['legs', 'body (torso, far arm, sash)', 'head (oni head: horns, eyes, fangs or mask, cord tails)',
                         'blade-arm (near arm with short blade)']),
    ('die', pose_die, ['legs (buckled knees)', 'body (slumped torso, far arm)', 'head (lolling, eyes shut)',
                       'arm (hanging, blade slipping away)']),
    ('jump', pose_jump, ['legs (tucked)', 'body (torso, both arms, raised blade)', 'head (tails streaming)']),
    ('throw', pose_throw, ['legs (lunge)', 'body (torso, far arm swung back)', 'head',
                           'throwing arm (extended, open hand)', 'shuriken (leaving the hand)']),
]


# ------------------------------------------------------------------ extras

def boom():
    w = h = 200
    rng = random.Random(700)
    body = []
    outer = []
    for k in range(24):
        a = 2 * math.pi * k / 24
        r = (92 if k % 2 == 0 else 46) * rng.uniform(0.85, 1.05)
        outer.append((100 + math.cos(a) * r, 100 + math.sin(a) * r))
    body.append('<path d="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (poly(outer), VERMILION, INK))
    mid = []
    for k in range(16):
        a = 2 * math.pi * (k + 0.5) / 16
        r = (64 if k % 2 == 0 else 34) * rng.uniform(0.85, 1.05)
        mid.append((100 + math.cos(a) * r, 100 + math.sin(a) * r))
    body.append('<path d="%s" fill="%s"/>' % (poly(mid), GOLD))
    inner = circle_pts(100, 100, 26, 10, rng, 0.15)
    body.append('<path d="%s" fill="%s"/>' % (smooth_closed(inner), PAPER_LIGHT))
    for k in range(10):
        a = 2 * math.pi * k / 10 + 0.2
        r0, r1 = 30, 80 * rng.uniform(0.8, 1.0)
        body.append('<path d="M%s L%s" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.85"/>'
                    % (P(100 + math.cos(a) * r0, 100 + math.sin(a) * r0), P(100 + math.cos(a) * r1, 100 + math.sin(a) * r1), PAPER_LIGHT))
    return doc(w, h, body)


def shadow():
    return doc(140, 30, '<ellipse cx="70" cy="15" rx="66" ry="12" fill="#000000" opacity="0.22"/>'
                        '<ellipse cx="70" cy="15" rx="48" ry="8" fill="#000000" opacity="0.18"/>')


def build():
    rows = []
    for theme, look in enumerate(LOOKS):
        for variant in ('normal', 'gold'):
            pal = palette(look, variant)
            for name, fn, descr in POSES:
                parts = fn(look)
                for k, part in enumerate(parts):
                    write('enemy/oni_%d/%s/%s_%d' % (theme, variant, name, k),
                          doc(CW, CH, part.svg(pal, parts if k == 0 else ())))
    for name, fn, descr in POSES:
        rows.append(('enemy/oni_{0,1,2}/{normal,gold}/%s_0..%d' % (name, len(descr) - 1), '%dx%d' % (CW, CH),
                     '%s pose, %d parts: ' % (name, len(descr)) + '; '.join('%d %s' % (k, d) for k, d in enumerate(descr))))
    write('enemy/boom', boom())
    write('enemy/shadow', shadow())
    rows.append(('enemy/boom', '200x200', 'impact burst (vermilion star, gold core, white centre), shown by BoomStart/BoomEnd'))
    rows.append(('enemy/shadow', '140x30', 'soft ground shadow ellipse, centred under the feet'))
    manifest('enemy', 'Enemy oni art',
             'The oni of the opening story, one look per theme: `enemy/oni_N/...` is theme N\'s ('
             + '; '.join('%d the %s' % (t, l['name']) for t, l in enumerate(LOOKS)) + '). '
             'Every look facing left (toward the hero), with the same parts, canvases and pivots, so the one set of '
             'enemy animations moves them all. Every part of a pose uses the same canvas; '
             'stack parts 0..n at one position to rebuild the pose. The feet stand on the canvas bottom centre '
             '(pivot = bottom centre). Parts overlap at the joints so small wiggles leave no gaps. '
             'Each look\'s golden set (`enemy/oni_N/gold/...`) has the same names, canvas and part order as its '
             '`normal` set: gold skin and garments, cream sash and tails, and a pale-gold glow edge (the glow of the '
             'whole figure is drawn in part 0, behind everything), so for every renderer sprite [0] is the `normal` '
             'and [1] the `gold` drawing of the stage\'s theme.',
             rows,
             'Part order per pose (draw order, back to front):\n\n'
             + '\n'.join('- `%s`: ' % n + ', '.join('%d %s' % (k, d) for k, d in enumerate(descr)) for n, _, descr in POSES))


if __name__ == '__main__':
    build()
