#!/usr/bin/env python3
"""Effect art: slash trail, hit spark, ink splashes, falling maple leaves,
fever aura, the fade square, the six super-slash artworks and the moon
flash.  Writes content/art/fx/*.svg and content/art/fx/MANIFEST.md.
"""

import math
import random

from world_common import (
    INK, PAPER, PAPER_LIGHT, VERMILION, VERMILION_DARK, GOLD, GOLD_DARK, GOLD_LIGHT,
    f, P, doc, write, manifest, smooth_closed, smooth_open, poly, ribbon_pts, taper, brush,
    circle_pts, rot, star_pts, resample, bezier_pts, lin_grad, lin_grad_user, rad_grad,
    rad_grad_user, blur_filter, line, fill)

SPLASH_INK = '#15121c'


def arc_pts(cx, cy, r, a0, a1, n=40, ry=None):
    ry = r if ry is None else ry
    return [(cx + math.cos(math.radians(a0 + (a1 - a0) * k / (n - 1))) * r,
             cy + math.sin(math.radians(a0 + (a1 - a0) * k / (n - 1))) * ry) for k in range(n)]


def crescent(center_pts, w_max, peak=0.6, w0=0.5, w1=1.0):
    n = len(center_pts)
    return smooth_closed(ribbon_pts(center_pts, taper(n, w0, w_max, w1, peak), caps=False), 0.9)


# ------------------------------------------------------------ small fx

def slash_trail():
    w, h = 512, 48
    defs = (lin_grad('st', [(0, '#ffffff', 0), (0.55, '#ffffff', 0.55), (0.9, '#ffffff', 1), (1, '#ffffff', 1)], 0, 0, 1, 0) +
            lin_grad('sh', [(0, '#cfe0ff', 0), (0.7, '#cfe0ff', 0.35), (1, '#cfe0ff', 0.5)], 0, 0, 1, 0))
    c = [(4 + 500 * k / 39, 26 - 6 * math.sin(math.pi * k / 39 * 0.9)) for k in range(40)]
    body = []
    body.append('<path d="%s" fill="url(#sh)"/>' % crescent(c, 40, 0.86, 1, 14))
    body.append('<path d="%s" fill="url(#st)"/>' % crescent(c, 22, 0.88, 0.5, 8))
    core = [(p[0], p[1] - 1) for p in c[8:]]
    body.append('<path d="%s" fill="url(#st)"/>' % crescent(core, 7, 0.9, 0.3, 3))
    return doc(w, h, body, defs)


def hit_spark():
    w = h = 150
    rng = random.Random(801)
    defs = rad_grad('hs', [(0, '#ffffff', 1), (0.35, '#fff6d8', 0.9), (1, GOLD, 0)])
    body = ['<circle cx="75" cy="75" r="60" fill="url(#hs)" opacity="0.8"/>']
    for k in range(8):
        a = math.radians(k * 45 + 10)
        L = 70 if k % 2 == 0 else 44
        L *= rng.uniform(0.9, 1.0)
        wd = 9 if k % 2 == 0 else 6
        tip = (75 + math.cos(a) * L, 75 + math.sin(a) * L)
        sa, sb = (75 + math.cos(a + 1.57) * wd, 75 + math.sin(a + 1.57) * wd), (75 + math.cos(a - 1.57) * wd, 75 + math.sin(a - 1.57) * wd)
        body.append('<path d="%s" fill="%s"/>' % (poly([sa, tip, sb, (75 - math.cos(a) * 8, 75 - math.sin(a) * 8)]), GOLD_LIGHT))
        tip2 = (75 + math.cos(a) * L * 0.85, 75 + math.sin(a) * L * 0.85)
        body.append('<path d="%s" fill="#ffffff"/>' % poly([(75 + math.cos(a + 1.57) * wd * 0.45, 75 + math.sin(a + 1.57) * wd * 0.45), tip2,
                                                          (75 + math.cos(a - 1.57) * wd * 0.45, 75 + math.sin(a - 1.57) * wd * 0.45)]))
    body.append('<circle cx="75" cy="75" r="14" fill="#ffffff"/>')
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(40, 66)
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.9"/>'
                    % (f(75 + math.cos(a) * r), f(75 + math.sin(a) * r), f(rng.uniform(1.5, 3.2))))
    return doc(w, h, body, defs)


def ink_splash(k):
    w = h = 200
    rng = random.Random(810 + k)
    body = []
    cx, cy = 100 + rng.uniform(-6, 6), 100 + rng.uniform(-6, 6)
    if k == 1:
        # directional: a smear flung to the right with a tail of drops
        blob = circle_pts(cx - 20, cy, 40, 16, rng, 0.2, ry=30)
        body.append(fill(smooth_closed(blob), SPLASH_INK))
        for j in range(5):
            yy = cy + rng.uniform(-26, 26)
            c = resample([(cx - 20, cy + (yy - cy) * 0.3), (cx + 30, yy), (cx + 70 + rng.uniform(0, 20), yy + rng.uniform(-8, 8))], 12)
            body.append(brush(c, taper(12, 22, 14, 2, 0.1), SPLASH_INK))
            ex, ey = c[-1]
            body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(ex + 8), f(ey), f(rng.uniform(3, 6)), SPLASH_INK))
        for _ in range(12):
            body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                f(rng.uniform(cx + 20, 196)), f(cy + rng.uniform(-50, 50)), f(rng.uniform(1.5, 4)), SPLASH_INK))
    else:
        spikes = 9 if k == 0 else 14
        blob = circle_pts(cx, cy, 46 if k == 0 else 34, 18, rng, 0.22)
        body.append(fill(smooth_closed(blob), SPLASH_INK))
        for j in range(spikes):
            a = 2 * math.pi * j / spikes + rng.uniform(-0.2, 0.2)
            L = rng.uniform(60, 88) if k == 0 else rng.uniform(50, 92)
            c = [(cx + math.cos(a) * r, cy + math.sin(a) * r) for r in (20, L * 0.5, L)]
            c = resample(c, 10)
            body.append(brush(c, taper(10, 22 if k == 0 else 14, 10, 2.5, 0.05), SPLASH_INK))
            dr = L + rng.uniform(6, 12)
            body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                f(cx + math.cos(a) * dr), f(cy + math.sin(a) * dr), f(rng.uniform(3, 6.5)), SPLASH_INK))
        for _ in range(10 if k == 0 else 22):
            a = rng.uniform(0, 2 * math.pi)
            r = rng.uniform(50, 95)
            body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
                f(cx + math.cos(a) * r), f(cy + math.sin(a) * r), f(rng.uniform(1.5, 4.5)), SPLASH_INK))
    # a faint wet sheen keeps the ink from reading as a hole
    body.append('<path d="%s" fill="none" stroke="#4a4060" stroke-width="3" stroke-linecap="round" opacity="0.6"/>'
                % smooth_open(bezier_pts((cx - 22, cy - 14), (cx - 10, cy - 26), (cx + 8, cy - 22), n=6)))
    return doc(w, h, body)


LEAF_COLORS = [(VERMILION, VERMILION_DARK), ('#e8742b', '#a84a18'), (GOLD, GOLD_DARK)]


def maple_leaf(k):
    """Seven-lobed maple leaf: each lobe a serrated pointed blade from the
    centre; outlines drawn first and fills over them, so only the outer edge
    carries ink."""
    w = h = 40
    col, dark = LEAF_COLORS[k]
    cx, cy = 20, 22
    lobes = [(0, 17, 0.42), (-50, 16, 0.42), (50, 16, 0.42), (-100, 11, 0.45), (100, 11, 0.45),
             (-145, 6, 0.5), (145, 6, 0.5)]
    shapes = []
    for a, L, wf in lobes:
        pts = []
        n = 7
        for side in (1, -1):
            rng_side = range(n) if side == 1 else range(n - 1, -1, -1)
            for j in rng_side:
                u = j / (n - 1)
                half = L * wf * math.sin(math.pi * min(u * 1.15, 1.0)) * (0.5 if u < 0.15 else 1.0) / 2
                tooth = 1.0 if j % 2 else 0.75
                pts.append((u * L, side * half * tooth))
        pts = [(0, 0)] + pts[1:-1] + [(0, 0)]
        ang = math.radians(a - 90)
        ca, sa = math.cos(ang), math.sin(ang)
        shapes.append(poly([(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]))
    body = []
    body.append(line('M%s L%s' % (P(cx, cy + 2), P(cx - 3, cy + 16)), INK, 3.6))
    body.append(line('M%s L%s' % (P(cx, cy + 2), P(cx - 3, cy + 16)), dark, 1.8))
    body.append(''.join('<path d="%s" fill="none" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>' % (d, INK)
                        for d in shapes))
    body.append(''.join('<path d="%s" fill="%s"/>' % (d, col) for d in shapes))
    veins = ''.join('M%s L%s ' % (P(cx, cy), P(cx + math.cos(math.radians(a - 90)) * L * 0.75,
                                                cy + math.sin(math.radians(a - 90)) * L * 0.75)) for a, L, _ in lobes[:5])
    body.append(line(veins, dark, 1.1))
    body.append('<circle cx="%s" cy="%s" r="1.6" fill="%s"/>' % (f(cx), f(cy), dark))
    g = '<g transform="rotate(%d 20 20)">%s</g>' % ((-20, 15, 40)[k], ''.join(body))
    return doc(w, h, g)


def flame_ring(rng, cx, cy, rx, ry, n, lick, up):
    """Closed flame contour round an ellipse: valleys on the ellipse, tongue
    tips pushed outward and drawn upward, longest over the top."""
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n - math.pi / 2
        vx, vy = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        pts.append((vx, vy))
        a2 = a + math.pi / n
        top = 0.5 + 0.5 * (-math.sin(a2))          # 1 at the top, 0 at the bottom
        L = lick * (0.35 + 0.65 * top) * rng.uniform(0.8, 1.15)
        tx = cx + math.cos(a2) * (rx + L * 0.55)
        ty = cy + math.sin(a2) * (ry + L * 0.55) - up * L * (0.3 + 0.7 * top)
        pts.append((tx, ty))
    return smooth_closed(pts, 0.7)


def fever_ki():
    """Fever aura: translucent gold flames licking up round the hero, a
    soft inner glow and a few rising sparks."""
    w = h = 300
    rng = random.Random(830)
    defs = rad_grad('ki', [(0, '#ffe27a', 0), (0.6, '#ffe27a', 0.1), (0.85, '#ffc83a', 0.4), (1, '#ffc83a', 0)], 0.5, 0.58, 0.5)
    body = ['<ellipse cx="150" cy="168" rx="120" ry="126" fill="url(#ki)"/>']

    def hole(rx, ry):
        return ' M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z' % (P(150 - rx, 186), f(rx), f(ry), P(150 + rx, 186), f(rx), f(ry),
                                                          P(150 - rx, 186))
    body.append('<path d="%s%s" fill="#ffc83a" fill-rule="evenodd" opacity="0.45"/>'
                % (flame_ring(rng, 150, 178, 104, 110, 14, 54, 0.9), hole(84, 90)))
    body.append('<path d="%s%s" fill="#ffe9a0" fill-rule="evenodd" opacity="0.5"/>'
                % (flame_ring(rng, 150, 182, 96, 100, 12, 38, 0.9), hole(88, 94)))
    inner = ('M%s A96 100 0 1 0 %s A96 100 0 1 0 %s Z' % (P(54, 186), P(246, 186), P(54, 186)))
    body.append('<path d="%s" fill="none" stroke="%s" stroke-width="5" opacity="0.35"/>' % (inner, '#fff6d8'))
    for _ in range(16):
        x = rng.uniform(40, 260)
        y = rng.uniform(20, 150)
        r = rng.uniform(1.5, 3.5)
        body.append('<circle cx="%s" cy="%s" r="%s" fill="#fff6d8" opacity="%.2f"/>' % (f(x), f(y), f(r), rng.uniform(0.5, 0.9)))
    return doc(w, h, body, defs)


def fade():
    return doc(64, 64, '<rect width="64" height="64" fill="#ffffff"/>')


# ------------------------------------------------------- super slashes

AW, AH = 1200, 500


def speed_lines(rng, n, color, op, box=(0, 0, AW, AH), ang=-8):
    x0, y0, x1, y1 = box
    a = math.radians(ang)
    segs = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        L = rng.uniform(60, 220)
        segs.append('M%s L%s' % (P(x, y), P(x + math.cos(a) * L, y + math.sin(a) * L)))
    return line(' '.join(segs), color, 2.5, ' opacity="%.2f"' % op)


def arc_sweep(cx, cy, rx, ry, a0, a1, w, n=60):
    return arc_pts(cx, cy, rx, a0, a1, n, ry)


def varko_crescent():
    """0: one vast white crescent with a gold rim and a trail of speed lines."""
    rng = random.Random(900)
    body = []
    c = arc_sweep(600, 560, 620, 440, 200, 340, 0)
    body.append('<path d="%s" fill="%s"/>' % (crescent(c, 124, 0.55), GOLD))
    body.append('<path d="%s" fill="%s"/>' % (crescent(c, 104, 0.55), GOLD_LIGHT))
    body.append('<path d="%s" fill="#ffffff"/>' % crescent(c, 80, 0.55))
    body.append('<path d="%s" fill="#ffffff"/>' % crescent([(x, y - 14) for x, y in c], 34, 0.6))
    body.append(speed_lines(rng, 26, '#ffffff', 0.55, (0, 60, 1200, 300), -4))
    return doc(AW, AH, body)


def shallow_arc(cx, cy, half, sag, ang, n=50):
    pts = []
    for k in range(n):
        u = -1 + 2 * k / (n - 1)
        pts.append((cx + u * half, cy + sag * (1 - u * u)))
    return rot(pts, ang, cx, cy)


def varko_cross():
    """1: two crescent slashes crossing in an X, vermilion edged, with a
    star flash where they cross."""
    rng = random.Random(901)
    body = []
    body.append(speed_lines(rng, 18, '#ffd0c0', 0.45, (0, 0, 1200, 500), 0))
    for ang in (-17, 17):
        c = shallow_arc(600, 250, 560, -70, ang)
        body.append('<path d="%s" fill="%s" opacity="0.9"/>' % (crescent(c, 76, 0.5), VERMILION))
        body.append('<path d="%s" fill="#ffffff"/>' % crescent(c, 44, 0.5))
    body.append('<circle cx="600" cy="180" r="46" fill="%s"/>' % VERMILION)
    body.append('<path d="%s" fill="#ffffff"/>' % poly(star_pts(600, 180, 110, 12, 4, -90)))
    body.append('<path d="%s" fill="#ffffff"/>' % poly(star_pts(600, 180, 56, 8, 4, -45)))
    return doc(AW, AH, body)


def varko_dragon():
    """2: a pale dragon coiling along the slash: scaled body, mane, horned head."""
    rng = random.Random(902)
    body = []
    spine = []
    for k in range(60):
        u = k / 59
        x = 60 + u * 1000
        y = 280 - 120 * math.sin(u * math.pi * 1.6) * (0.5 + 0.5 * u) + 10 * u
        x -= 150 * u * u
        spine.append((x, y))
    wd = taper(60, 10, 86, 60, 0.7)
    body.append('<path d="%s" fill="%s" opacity="0.3"/>' % (smooth_closed(ribbon_pts(spine, [x * 1.5 for x in wd])), '#bfe0ff'))
    body.append('<path d="%s" fill="#eaf4ff" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                % (smooth_closed(ribbon_pts(spine, wd)), '#1c2a5a'))
    # belly stripe and scale arcs
    belly = [(x, y + w_ * 0.22) for (x, y), w_ in zip(spine, wd)]
    body.append(line(smooth_open(belly[4:]), GOLD_LIGHT, 10, ' opacity="0.9"'))
    for k in range(6, 58, 2):
        x, y = spine[k]
        r = wd[k] * 0.22
        body.append('<path d="M%s A%s %s 0 0 1 %s" fill="none" stroke="#7f9ccc" stroke-width="2.5"/>'
                    % (P(x - r, y - wd[k] * 0.1), f(r), f(r), P(x + r, y - wd[k] * 0.1)))
    # mane flames along the back
    for k in range(10, 58, 4):
        x, y = spine[k]
        up = (x - 20, y - wd[k] * 0.5 - 30)
        c = resample([(x + 10, y - wd[k] * 0.42), (x - 4, y - wd[k] * 0.5 - 12), up], 8)
        body.append(brush(c, taper(8, 16, 12, 1, 0.2), VERMILION))
    # claws
    for k in (22, 44):
        x, y = spine[k]
        for j in range(3):
            c = [(x - 10 + j * 10, y + wd[k] * 0.45), (x - 16 + j * 10, y + wd[k] * 0.45 + 26)]
            body.append(brush(resample(c, 6), taper(6, 7, 6, 1, 0.2), '#1c2a5a'))
    # head at the leading end
    hx, hy = spine[-1]
    S = 1.5
    head = [(hx - 30 * S, hy - 40 * S), (hx + 40 * S, hy - 44 * S), (hx + 110 * S, hy - 20 * S), (hx + 124 * S, hy + 6 * S), (hx + 80 * S, hy + 18 * S),
            (hx + 60 * S, hy + 40 * S), (hx + 10 * S, hy + 44 * S), (hx - 30 * S, hy + 30 * S)]
    body.append('<path d="%s" fill="#eaf4ff" stroke="#1c2a5a" stroke-width="4" stroke-linejoin="round"/>' % smooth_closed(head, 0.8))
    body.append(line('M%s Q%s %s' % (P(hx + 60 * S, hy + 22 * S), P(hx + 90 * S, hy + 30 * S), P(hx + 118 * S, hy + 10 * S)), '#1c2a5a', 3))
    for j, (dx, dy) in enumerate(((-10, -40), (20, -44))):
        c = resample([(hx + dx * S, hy + dy * S), (hx + (dx - 40) * S, hy + (dy - 40) * S),
                      (hx + (dx - 90) * S, hy + (dy - 50) * S)], 10)
        body.append(brush(c, taper(10, 16, 13, 2, 0.2), GOLD, ' stroke="#1c2a5a" stroke-width="2"'))
    body.append('<circle cx="%s" cy="%s" r="12" fill="%s"/>' % (f(hx + 56 * S), f(hy - 16 * S), VERMILION))
    body.append('<circle cx="%s" cy="%s" r="4.5" fill="#ffffff"/>' % (f(hx + 58 * S), f(hy - 18 * S)))
    for s in (1, -1):
        c = resample([(hx + 110 * S, hy + 4 * S), (hx + 140 * S, hy + 20 * S * s), (hx + 170 * S, hy + 50 * S * s), (hx + 150 * S, hy + 80 * S * s)], 12)
        body.append(brush(c, taper(12, 5, 4, 1, 0.3), GOLD_LIGHT))
    body.append(speed_lines(rng, 16, '#dfefff', 0.45, (0, 40, 1000, 460), -10))
    return doc(AW, AH, body)


def petal(cx, cy, s, ang, col, edge):
    pts = [(0, 0), (-7, -8), (-6, -18), (-2, -22), (0, -18), (2, -22), (6, -18), (7, -8)]
    pts = [(cx + x * s, cy + y * s) for x, y in pts]
    pts = rot(pts, ang, cx, cy)
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (smooth_closed(pts, 0.6), col, edge)


def varko_petals():
    """3: a storm of cherry petals whirled along a crescent."""
    rng = random.Random(903)
    body = []
    c = arc_sweep(600, 620, 640, 470, 198, 342, 0)
    body.append('<path d="%s" fill="#f7a8bf"/>' % crescent(c, 64, 0.5))
    body.append('<path d="%s" fill="#ffffff"/>' % crescent(c, 36, 0.5))
    for _ in range(150):
        i = rng.randrange(len(c))
        x, y = c[i]
        spread = 80 * math.sin(math.pi * i / (len(c) - 1)) + 10
        px, py = x + rng.uniform(-30, 30), y + rng.uniform(-spread, spread * 0.6)
        col = rng.choice(['#ffd6e2', '#ffc2d4', '#ffffff', '#f7a8bf'])
        body.append(petal(px, py, rng.uniform(0.8, 1.8), rng.uniform(0, 360), col, '#c0506e'))
    # a few whole blossoms
    for _ in range(7):
        x, y = c[rng.randrange(8, len(c) - 8)]
        x += rng.uniform(-40, 40)
        y += rng.uniform(-50, 20)
        s = rng.uniform(1.4, 2.0)
        a0 = rng.uniform(0, 72)
        for k in range(5):
            body.append(petal(x, y, s, a0 + k * 72, '#ffe4ec', '#c0506e'))
        body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(5 * s), GOLD))
    return doc(AW, AH, body)


def varko_thunder():
    """4: a golden crescent split by lightning."""
    rng = random.Random(904)
    body = []
    c = arc_sweep(600, 10, 600, 370, 160, 20, 0)
    body.append('<path d="%s" fill="%s"/>' % (crescent(c, 110, 0.5), GOLD_DARK))
    body.append('<path d="%s" fill="%s"/>' % (crescent(c, 88, 0.5), GOLD))
    body.append('<path d="%s" fill="%s"/>' % (crescent(c, 60, 0.5), GOLD_LIGHT))
    body.append('<path d="%s" fill="#ffffff"/>' % crescent(c, 28, 0.5))
    for k in range(7):
        i = 6 + k * 8
        x, y = c[i]
        pts = [(x, y)]
        for _ in range(4):
            x += rng.uniform(-30, 30)
            y += rng.uniform(22, 40)
            pts.append((x, y))
        body.append(line(poly(pts, False), GOLD, 10, ' opacity="0.35"'))
        body.append(line(poly(pts, False), '#fffbe8', 4))
    # bolts up above the arc too
    for k in range(5):
        i = 10 + k * 10
        x, y = c[i]
        pts = [(x, y)]
        for _ in range(3):
            x += rng.uniform(-25, 25)
            y -= rng.uniform(20, 40)
            pts.append((x, y))
        body.append(line(poly(pts, False), '#fffbe8', 3, ' opacity="0.85"'))
    return doc(AW, AH, body)


def varko_ink_moon():
    """5: a black sumi brush crescent across a vermilion-rimmed moon, with
    flung ink and red splatter."""
    rng = random.Random(905)
    body = []
    body.append('<circle cx="600" cy="250" r="210" fill="%s"/>' % PAPER_LIGHT)
    body.append('<circle cx="600" cy="250" r="210" fill="none" stroke="%s" stroke-width="10" opacity="0.9"/>' % VERMILION)
    body.append('<circle cx="600" cy="250" r="236" fill="none" stroke="%s" stroke-width="4" opacity="0.5"/>' % PAPER)
    c = arc_sweep(600, 540, 600, 460, 196, 344, 0)
    body.append('<path d="%s" fill="%s"/>' % (crescent(c, 120, 0.45, 2, 20), SPLASH_INK))
    # dry-brush streaks at the tail
    for k in range(6):
        off = -40 + k * 16
        cc = [(x, y + off * 0.6) for x, y in c[2:22]]
        body.append(line(smooth_open(cc), SPLASH_INK, rng.uniform(2, 5), ' opacity="0.8"'))
    for _ in range(26):
        i = rng.randrange(20, len(c))
        x, y = c[i]
        body.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
            f(x + rng.uniform(-30, 60)), f(y + rng.uniform(-90, 40)), f(rng.uniform(3, 11)),
            SPLASH_INK if rng.random() < 0.6 else VERMILION))
    body.append(line(smooth_open([(x, y - 18) for x, y in c[6:]]), '#4a4060', 4, ' opacity="0.7"'))
    return doc(AW, AH, body)


VARKO = [
    ('crescent', varko_crescent, 'one vast white crescent with a gold halo and speed lines'),
    ('cross', varko_cross, 'two crescents crossing in an X, vermilion edged, star flash at the crossing'),
    ('dragon', varko_dragon, 'pale scaled dragon coiling along the slash, vermilion mane, gold horns'),
    ('petals', varko_petals, 'storm of cherry petals and blossoms whirled along a pink crescent'),
    ('thunder', varko_thunder, 'golden crescent split by white lightning bolts'),
    ('ink_moon', varko_ink_moon, 'black sumi brush crescent across a vermilion-rimmed moon, ink and red splatter'),
]


def moon_flash():
    w = h = 800
    defs = rad_grad('mf', [(0, '#ffffff', 1), (0.3, PAPER_LIGHT, 0.95), (0.36, PAPER, 0.6), (0.6, PAPER, 0.18), (1, PAPER, 0)])
    rng = random.Random(910)
    body = ['<circle cx="400" cy="400" r="400" fill="url(#mf)"/>']
    for k in range(16):
        a = math.radians(k * 22.5 + 5)
        L = 390 if k % 2 == 0 else 300
        wd = 14 if k % 2 == 0 else 8
        pts = [(400 + math.cos(a + 0.5 * math.pi) * wd, 400 + math.sin(a + 0.5 * math.pi) * wd),
               (400 + math.cos(a) * L, 400 + math.sin(a) * L),
               (400 + math.cos(a - 0.5 * math.pi) * wd, 400 + math.sin(a - 0.5 * math.pi) * wd)]
        body.append('<path d="%s" fill="#ffffff" opacity="0.35"/>' % poly(pts))
    body.append('<circle cx="400" cy="400" r="140" fill="%s"/>' % PAPER_LIGHT)
    body.append('<circle cx="400" cy="400" r="140" fill="none" stroke="%s" stroke-width="6" opacity="0.6"/>' % GOLD_LIGHT)
    return doc(w, h, body, defs)


def ink_cut():
    """The cut of a plain slash, drawn across the whole line of five: a
    sumi stroke with a ragged dry-brush tail and a white blade core, so it
    reads on a pale sky and on a night one alike."""
    w, h = 1600, 120
    rng = random.Random(1207)
    n = 60
    c = [(20 + 1560 * k / (n - 1), 64 - 10 * math.sin(math.pi * k / (n - 1))) for k in range(n)]
    body = []
    body.append(brush(c, taper(n, 2, 44, 6, 0.7), SPLASH_INK, ' opacity="0.92"'))
    for k in range(9):
        off = rng.uniform(-26, 26)
        start = rng.randint(0, n // 3)
        seg = [(x, y + off * (1 - i / (n - start))) for i, (x, y) in enumerate(c[start:])]
        wd = rng.uniform(2.5, 6)
        body.append(brush(seg, taper(len(seg), 0.5, wd, 0.5, 0.4), SPLASH_INK, ' opacity="0.55"'))
    for _ in range(14):
        x = rng.uniform(300, 1560)
        y = 64 + rng.choice((-1, 1)) * rng.uniform(30, 52)
        body.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>' % (f(x), f(y), f(rng.uniform(2, 6)), SPLASH_INK))
    core = [(x, y - 2) for x, y in c[6:]]
    body.append(brush(core, taper(len(core), 0.5, 13, 2, 0.75), '#ffffff'))
    body.append(brush(core, taper(len(core), 0.3, 5, 1, 0.8), '#fff6d8'))
    return doc(w, h, body)


def miss_mark():
    """Over an enemy a failed slash did not reach: a vermilion brush cross
    on a pale ink ring, readable over the screens' paper and the night."""
    w = h = 120
    body = ['<circle cx="60" cy="60" r="50" fill="%s" opacity="0.55"/>' % SPLASH_INK,
            '<circle cx="60" cy="60" r="50" fill="none" stroke="#ffffff" stroke-width="5" opacity="0.9"/>']
    for (x0, y0, x1, y1) in ((30, 28, 90, 92), (90, 30, 28, 90)):
        c = [(x0 + (x1 - x0) * k / 19, y0 + (y1 - y0) * k / 19) for k in range(20)]
        body.append(brush(c, taper(20, 4, 15, 5, 0.35), '#ffffff'))
        body.append(brush(c, taper(20, 2.5, 11, 3, 0.35), VERMILION))
    return doc(w, h, body)


def build():
    rows = []
    write('fx/slash_trail', slash_trail())
    rows.append(('fx/slash_trail', '512x48', 'white blade streak, head at the right end, fading to transparent at the left'))
    write('fx/ink_cut', ink_cut())
    rows.append(('fx/ink_cut', '1600x120', 'a plain slash\'s cut across the line of five: sumi stroke, dry-brush tail at the left, white blade core'))
    write('fx/miss_mark', miss_mark())
    rows.append(('fx/miss_mark', '120x120', 'vermilion brush cross on a dark ring: an enemy the failed slash did not reach'))
    write('fx/hit_spark', hit_spark())
    rows.append(('fx/hit_spark', '150x150', 'eight-ray white/gold spark with a soft glow, centred'))
    for k in range(3):
        write('fx/ink_splash_%d' % k, ink_splash(k))
    rows.append(('fx/ink_splash_0..2', '200x200', 'sumi ink splatters: 0 round burst, 1 smear flung to the right, 2 fine spatter ring'))
    for k in range(3):
        write('fx/leaf_%d' % k, maple_leaf(k))
    rows.append(('fx/leaf_0..2', '40x40', 'falling maple leaves: 0 vermilion, 1 orange, 2 gold (each at a different tilt)'))
    write('fx/fever_ki', fever_ki())
    rows.append(('fx/fever_ki', '300x300', 'translucent gold aura with rising flame tongues; centre left clear for the hero'))
    write('fx/fade', fade())
    rows.append(('fx/fade', '64x64', 'plain white square, stretched and tinted for full-screen fades'))
    for k, (name, fn, desc) in enumerate(VARKO):
        write('fx/varko_arc_%d' % k, fn())
        rows.append(('fx/varko_arc_%d' % k, '%dx%d' % (AW, AH), 'super-slash artwork "%s": %s' % (name, desc)))
    write('fx/moon_flash', moon_flash())
    rows.append(('fx/moon_flash', '800x800', 'bright moon disc with rays and a soft halo fading to transparent, centred'))
    manifest('fx', 'Effect art', 'Effects are drawn centred on their canvas unless noted; translucent parts use opacity, '
             'so they can be layered over any theme.', rows)


if __name__ == '__main__':
    build()
