#!/usr/bin/env python3
"""Writes the lobby's art under content/art/lobby/.

    python3 tools/art/lobby_gen.py            # all sprites and MANIFEST.md
    python3 tools/art/lobby_gen.py --preview  # also PNGs and a contact sheet in /tmp/lobby_preview

The theme map, the three theme medallions with their lock, the infinite-mode
vortex, the top strip, the round menu buttons, the stage list's board and
entries, the welcome gift and the loading cover. The pictures reuse the
stage painter's pieces (bamboo, castle, torii, clouds, moon) so a theme reads
the same on the map as in its play scene. No text is baked in.
"""
import math
import os
import random
import re
import subprocess
import sys

# the generator imports the stage painter's modules; keep their caches out of the tree
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from world_common import (INK, PAPER, PAPER_LIGHT, VERMILION, VERMILION_DARK, GOLD, GOLD_DARK, GOLD_LIGHT,  # noqa: E402
                          f, P, doc, write, write_text, smooth_closed, smooth_open, poly, taper, brush, bezier_pts,
                          circle_pts, star_pts, ink, line, fill, washi_fibres, lin_grad, lin_grad_user, rad_grad,
                          rad_grad_user, blur_filter)
from world_stage import (stars, moon, cloud_band, ridge_pts, ridge_wash, ridge, mist, bamboo_stalk,  # noqa: E402
                         pine_tree, roof_house, string_of_lanterns, torii, stone_lantern, rain, lightning,
                         storm_cloud, castle)

CREAM = '#fbf6ea'
CREAM_SH = '#e2d6bd'
NIGHT = '#1f2650'
INDIGO = '#1d2347'
INDIGO_DEEP = '#10142e'

# The theme map. The drawing is larger than the reference screen so it
# covers a 19.5:9 phone (2400 x 1080) and a 4:3 tablet (1920 x 1440) when
# placed at the canvas centre unscaled; the 1920 x 1080 reference view is
# its middle, starting at VIEW.
MAP_W, MAP_H = 2400, 1536
VIEW = ((MAP_W - 1920) // 2, (MAP_H - 1080) // 2)
# The three places on the map, in reference-screen pixels (origin top-left
# of the 1920 x 1080 view): a theme medallion sits on each.
PLACES = [(430, 640), (960, 450), (1490, 640)]

_ID = [0]


def uid(stem):
    _ID[0] += 1
    return '%s%d' % (stem, _ID[0])


def clip_circle(cx, cy, r):
    cid = uid('lc')
    return cid, '<clipPath id="%s"><circle cx="%s" cy="%s" r="%s"/></clipPath>' % (cid, f(cx), f(cy), f(r))


def clip_path(d):
    cid = uid('lp')
    return cid, '<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d)


def circle(cx, cy, r, color, extra=''):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(cx), f(cy), f(r), color, extra)


def ring(cx, cy, r, color, sw, extra=''):
    return ('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"%s/>'
            % (f(cx), f(cy), f(r), color, f(sw), extra))


def rrect(x, y, w, h, r):
    return ('M%s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s H%s A%s %s 0 0 1 %s V%s A%s %s 0 0 1 %s Z' % (
        P(x + r, y), f(x + w - r), f(r), f(r), P(x + w, y + r), f(y + h - r), f(r), f(r),
        P(x + w - r, y + h), f(x + r), f(r), f(r), P(x, y + h - r), f(y + r), f(r), f(r), P(x + r, y)))


def wobbly_ring_pts(cx, cy, r, n, rng, wob):
    return [(cx + math.cos(2 * math.pi * k / n) * r * (1 + rng.uniform(-wob, wob)),
             cy + math.sin(2 * math.pi * k / n) * r * (1 + rng.uniform(-wob, wob))) for k in range(n)]


def brush_ring(cx, cy, r, sw, rng, color=INK):
    """An uneven ink rim: the circle brushed twice with a little wobble."""
    a = smooth_closed(wobbly_ring_pts(cx, cy, r, 28, rng, 0.006))
    b = smooth_closed(wobbly_ring_pts(cx, cy, r, 28, rng, 0.01))
    return line(a, color, sw) + line(b, color, sw * 0.45, ' opacity="0.7"')


def brush_outline(pts, sw, rng, color=INK, k=0.8):
    def jig(p):
        return [(x + rng.uniform(-1.5, 1.5), y + rng.uniform(-1.5, 1.5)) for x, y in p]
    return (line(smooth_closed(jig(pts), k), color, sw) +
            line(smooth_closed(jig(pts), k), color, sw * 0.45, ' opacity="0.7"'))


def rrect_pts(x, y, w, h, r, step=4):
    pts = []
    corners = [((x + w - r, y + r), -90), ((x + w - r, y + h - r), 0), ((x + r, y + h - r), 90), ((x + r, y + r), 180)]
    for (cx, cy), a0 in corners:
        for i in range(step + 1):
            a = math.radians(a0 + 90.0 * i / step)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def fibres_in(rng, box, n, color, op=(0.15, 0.35), clip=None):
    x0, y0, x1, y1 = box
    body = washi_fibres(rng, x1 - x0, y1 - y0, n, color, op, box=box)
    if clip:
        return '<g clip-path="url(#%s)">%s</g>' % (clip, body)
    return body


def coin(cx, cy, r, tilt=1.0):
    """A gold mon coin with its square hole; tilt < 1 squashes it."""
    out = ['<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
           % (f(cx), f(cy + r * 0.12 * tilt), f(r), f(r * tilt), GOLD_DARK, INK, f(max(2, r * 0.14))),
           '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
           % (f(cx), f(cy), f(r), f(r * tilt), GOLD, INK, f(max(2, r * 0.14))),
           '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.8"/>'
           % (f(cx), f(cy), f(r * 0.72), f(r * 0.72 * tilt), GOLD_LIGHT, f(max(1, r * 0.08)))]
    h = r * 0.26
    out.append(fill(poly([(cx - h, cy - h * tilt), (cx + h, cy - h * tilt), (cx + h, cy + h * tilt),
                          (cx - h, cy + h * tilt)]), INK))
    return ''.join(out)


def koban(cx, cy, rx, ang):
    """An oval gold koban with its hammered lines."""
    ry = rx * 1.5
    out = ['<g transform="rotate(%s %s %s)">' % (f(ang), f(cx), f(cy)),
           '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3.5"/>'
           % (f(cx), f(cy), f(rx), f(ry), GOLD, INK),
           '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.9"/>'
           % (f(cx), f(cy), f(rx * 0.78), f(ry * 0.82), GOLD_DARK)]
    for k in range(-3, 4):
        y = cy + k * ry * 0.18
        w = rx * 0.62 * math.sqrt(max(0.0, 1 - (k * 0.18 / 0.82) ** 2))
        out.append(line('M%s L%s' % (P(cx - w, y), P(cx + w, y)), GOLD_DARK, 1.6, ' opacity="0.8"'))
    out.append(line('M%s Q%s %s' % (P(cx - rx * 0.5, cy - ry * 0.55), P(cx - rx * 0.2, cy - ry * 0.8),
                                    P(cx + rx * 0.2, cy - ry * 0.78)), '#fff6d8', 3, ' opacity="0.9"'))
    out.append('</g>')
    return ''.join(out)


def sparkle(cx, cy, r, color='#ffffff', op=1.0):
    return fill(smooth_closed(star_pts(cx, cy, r, r * 0.18, 4), 0.2), color, ' opacity="%.2f"' % op)


# =============================================================== theme map
def map_mountain(rng, cx, base, w, h, body, shade, snow=None):
    """A painted mountain pictogram as an old pilgrim's map draws them:
    a rounded peak, a darker shadow flank and dry-brush ribs."""
    out = []
    pk = (cx + rng.uniform(-0.08, 0.08) * w, base - h)
    pts = [(cx - w / 2, base)]
    pts += bezier_pts((cx - w / 2, base), (cx - w * 0.28, base - h * 0.55), pk, n=8)[1:]
    pts += bezier_pts(pk, (cx + w * 0.3, base - h * 0.5), (cx + w / 2, base), n=8)[1:]
    out.append(ink(smooth_open(pts) + 'Z', body, 2.6, INK, ' stroke-opacity="0.8"'))
    sh = bezier_pts(pk, (cx + w * 0.05, base - h * 0.45), (cx + w * 0.12, base), n=8)
    sh += bezier_pts((cx + w / 2, base), (cx + w * 0.3, base - h * 0.5), pk, n=8)[1:]
    out.append(fill(smooth_open(sh) + 'Z', shade, ' opacity="0.85"'))
    for k in range(3):
        u = 0.3 + 0.2 * k
        a = (pk[0] + (cx - w / 2 - pk[0]) * u * 0.9, pk[1] + (base - pk[1]) * u)
        out.append(line('M%s q%s %s %s %s' % (P(*a), f(w * 0.06), f(h * 0.12), f(w * 0.12), f(h * 0.22)),
                        INK, 1.6, ' opacity="0.35"'))
    if snow:
        cap = bezier_pts((pk[0] - w * 0.13, pk[1] + h * 0.22), (pk[0] - w * 0.05, pk[1] + h * 0.02), pk, n=5)
        cap += bezier_pts(pk, (pk[0] + w * 0.06, pk[1] + h * 0.05), (pk[0] + w * 0.12, pk[1] + h * 0.2), n=5)[1:]
        cap += [(pk[0] + w * 0.06, pk[1] + h * 0.26), (pk[0], pk[1] + h * 0.18), (pk[0] - w * 0.06, pk[1] + h * 0.28)]
        out.append(fill(smooth_closed(cap, 0.6), snow, ' opacity="0.9"'))
    return ''.join(out)


def map_tree(rng, x, y, s, color, edge):
    """A round tree pictogram (pine crown seen a little from above)."""
    out = [fill('M%s L%s' % (P(x - 2 * s, y), P(x + 2 * s, y)) + 'L%s L%s Z' % (P(x + 1.5 * s, y - 10 * s), P(x - 1.5 * s, y - 10 * s)),
                '#120d14')]
    for k, (dx, dy, r) in enumerate(((0, -18, 10), (-7, -12, 8), (7, -12, 8), (0, -26, 7))):
        out.append(circle(x + dx * s, y + dy * s, r * s, color))
    out.append(line('M%s A%s %s 0 0 1 %s' % (P(x - 8 * s, y - 24 * s), f(9 * s), f(9 * s), P(x + 4 * s, y - 32 * s)),
                    edge, 1.4 * s, ' opacity="0.5"'))
    return ''.join(out)


def map_bamboo_clump(rng, x, y, s):
    """A clump of bamboo in the map's pictogram style."""
    out = []
    for k in range(5):
        bx = x + (k - 2) * 9 * s + rng.uniform(-3, 3)
        top = y - rng.uniform(70, 110) * s
        out.append(line('M%s Q%s %s' % (P(bx, y), P(bx + rng.uniform(-6, 6), (y + top) / 2), P(bx + rng.uniform(-10, 10), top)),
                        '#2f5a5c', 3.2 * s))
        for j in range(1, 4):
            ny = y + (top - y) * j / 4
            out.append(line('M%s L%s' % (P(bx - 2.5 * s, ny), P(bx + 2.5 * s, ny)), '#173638', 1.6 * s))
    for k in range(9):
        a = rng.uniform(-2.6, -0.5)
        lx = x + rng.uniform(-28, 28) * s
        ly = y - rng.uniform(60, 110) * s
        L = rng.uniform(22, 34) * s
        c = [(lx, ly), (lx + math.cos(a) * L * 0.5, ly + math.sin(a) * L * 0.3),
             (lx + math.cos(a) * L, ly + math.sin(a) * L * 0.5 + L * 0.4)]
        out.append(brush(bezier_pts(c[0], c[1], c[2], n=7), taper(7, 1, 7 * s, 0.5, 0.35), '#3c7069'))
    return ''.join(out)


def map_house(x, y, s, wall, roof, lit):
    """A little town house in oblique view: white wall, dark tiled roof."""
    out = [fill(poly([(x - 16 * s, y), (x - 16 * s, y - 14 * s), (x + 16 * s, y - 14 * s), (x + 16 * s, y)]), wall),
           '<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.9"/>'
           % (f(x - 6 * s), f(y - 11 * s), f(12 * s), f(8 * s), lit),
           ink(poly([(x - 22 * s, y - 12 * s), (x - 12 * s, y - 26 * s), (x + 12 * s, y - 26 * s), (x + 22 * s, y - 12 * s)]),
               roof, 1.6, INK)]
    return ''.join(out)


def map_path(pts):
    """The road: a dark bed, a cream centre and vermilion stepping marks."""
    d = smooth_open(pts)
    return (line(d, '#0b0d1f', 34, ' opacity="0.55"') +
            line(d, '#c9b48a', 20) +
            line(d, '#f1e3c0', 12) +
            line(d, VERMILION, 4, ' stroke-dasharray="10 26" opacity="0.85"'))


def near_any(p, pts, d):
    return any((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 < d * d for q in pts)


def densify(pts, step=20):
    out = []
    for a, b in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(b[0] - a[0], b[1] - a[1]) / step))
        out.extend((a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(n))
    return out + [pts[-1]]


def map_castle(cx, base, s):
    """The castle keep as a map pictogram: stone base, two white tiers."""
    out = [ink(poly([(cx - 46 * s, base), (cx - 36 * s, base - 20 * s), (cx + 36 * s, base - 20 * s), (cx + 46 * s, base)]),
               '#6d6790', 2.4)]
    y = base - 20 * s
    w = 56 * s
    for tier in range(3):
        wall = (20 - tier * 3) * s
        out.append(ink(poly([(cx - w / 2, y), (cx - w / 2, y - wall), (cx + w / 2, y - wall), (cx + w / 2, y)]), '#e6ddc8', 2))
        for k in range(3 - tier):
            wx = cx - w / 2 + (k + 0.5) * w / (3 - tier)
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(wx - 3 * s), f(y - wall + 5 * s), f(6 * s),
                                                                                  f(7 * s), GOLD))
        ry = y - wall
        out.append(ink(poly([(cx - w / 2 - 12 * s, ry + 2 * s), (cx - w * 0.3, ry - 12 * s), (cx + w * 0.3, ry - 12 * s),
                             (cx + w / 2 + 12 * s, ry + 2 * s)]), '#2a2350', 2))
        y = ry - 10 * s
        w *= 0.72
    out.append(ink(poly([(cx - 10 * s, y + 2 * s), (cx - 14 * s, y - 8 * s), (cx + 14 * s, y - 8 * s), (cx + 10 * s, y + 2 * s)]),
                   GOLD, 1.6))
    return ''.join(out)


def map_torii(cx, base, s):
    return (line('M%s L%s M%s L%s' % (P(cx - 18 * s, base), P(cx - 15 * s, base - 40 * s), P(cx + 18 * s, base),
                                      P(cx + 15 * s, base - 40 * s)), INK, 9 * s) +
            line('M%s L%s M%s L%s' % (P(cx - 18 * s, base), P(cx - 15 * s, base - 40 * s), P(cx + 18 * s, base),
                                      P(cx + 15 * s, base - 40 * s)), VERMILION, 5 * s) +
            ink(poly([(cx - 26 * s, base - 32 * s), (cx + 26 * s, base - 32 * s), (cx + 24 * s, base - 28 * s),
                      (cx - 24 * s, base - 28 * s)]), VERMILION, 1.6) +
            ink('M%s Q%s %s L%s Q%s %s Z' % (P(cx - 32 * s, base - 48 * s), P(cx, base - 40 * s), P(cx + 32 * s, base - 48 * s),
                                             P(cx + 30 * s, base - 41 * s), P(cx, base - 34 * s), P(cx - 30 * s, base - 41 * s)),
                VERMILION, 2))


def map_paddies(rng, x, y, cols, rows, s):
    """Rice paddies: tilted flooded squares catching the moon."""
    out = []
    for i in range(cols):
        for j in range(rows):
            px, py = x + i * 46 * s + j * 14 * s, y + j * 30 * s
            q = [(px, py), (px + 42 * s, py + 2 * s), (px + 52 * s, py + 28 * s), (px + 10 * s, py + 26 * s)]
            out.append(ink(poly(q), rng.choice(['#2e4c7e', '#345889', '#29457a']), 2, '#16204a'))
            out.append(line('M%s L%s' % (P(px + 10 * s, py + 8 * s), P(px + 30 * s, py + 9 * s)), '#9fb8dc', 1.4,
                            ' opacity="0.5"'))
    return ''.join(out)


def map_boat(x, y, s):
    return (ink('M%s Q%s %s L%s Q%s %s Z' % (P(x - 26 * s, y), P(x, y + 12 * s), P(x + 26 * s, y), P(x + 20 * s, y - 2 * s),
                                             P(x, y + 4 * s), P(x - 20 * s, y - 2 * s)), '#3a2a2a', 2) +
            line('M%s L%s' % (P(x, y), P(x, y - 30 * s)), INK, 2) +
            ink(poly([(x + 2 * s, y - 28 * s), (x + 20 * s, y - 8 * s), (x + 2 * s, y - 6 * s)]), '#e8dcc0', 1.6))


def map_bg():
    W, H = MAP_W, MAP_H
    rng = random.Random(701)
    ox, oy = VIEW
    defs, body = [], []

    def M(p):  # reference-screen point -> map point
        return (p[0] + ox, p[1] + oy)
    places = [M(p) for p in PLACES]

    # night wash over the paper: deep indigo at the edges, a moonlit middle
    defs.append(rad_grad_user('mapsky', [(0, '#3a4b82', 1), (0.45, '#26336a', 1), (0.8, '#161d45', 1),
                                         (1, '#0c1030', 1)], W / 2, H * 0.46, W * 0.62))
    body.append('<rect width="%d" height="%d" fill="url(#mapsky)"/>' % (W, H))
    body.append(washi_fibres(rng, W, H, 520, PAPER, (0.03, 0.08), length=(30, 120)))
    # large soft ink blots: the painter's wash
    defs.append(blur_filter('mapblur', 40))
    blots = []
    for _ in range(18):
        cx, cy = rng.uniform(0, W), rng.uniform(0, H)
        blots.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%.2f"/>'
                     % (f(cx), f(cy), f(rng.uniform(120, 380)), f(rng.uniform(60, 200)),
                        rng.choice(['#0b0e26', '#34467e', '#1a2250']), rng.uniform(0.2, 0.45)))
    body.append('<g filter="url(#mapblur)">%s</g>' % ''.join(blots))

    # the sea in the lower right, the river winding down to it
    sea = [(W * 0.7, H + 40), (W * 0.76, H * 0.9), (W * 0.9, H * 0.85), (W + 40, H * 0.78), (W + 40, H + 40)]
    body.append(ink(smooth_open(sea) + 'Z', '#1b3f63', 3, '#0c1430'))
    for k in range(8):
        y = H * 0.88 + k * 22
        x0 = W * 0.78 + (k % 2) * 30
        for j in range(8):
            x = x0 + j * 70
            body.append(line('M%s a%s %s 0 0 1 %s %s' % (P(x, y), f(16), f(12), f(32), f(0)), '#7ea4c9', 2.2,
                             ' opacity="0.45"'))
    body.append(map_boat(W * 0.86, H * 0.9, 1.2))
    body.append(map_boat(W * 0.95, H * 0.86, 1.0))
    river = [(260, -40), (420, 200), (700, 330), (880, 520), (1020, 700), (960, 880), (1080, 1040),
             (1380, 1150), (1700, 1260), (1900, 1400), (1960, 1580)]
    river_pts = densify(river)
    rd = smooth_open(river)
    body.append(line(rd, '#0d1532', 74, ' opacity="0.8"'))
    body.append(line(rd, '#28548a', 58))
    body.append(line(rd, '#3d72a8', 30, ' opacity="0.7"'))
    body.append(line(rd, '#bcd6ec', 2.2, ' stroke-dasharray="18 40" opacity="0.6"'))
    for k in range(1, len(river) - 1):
        x, y = river[k]
        body.append(line('M%s l%s %s' % (P(x - 14, y - 4), f(26), f(3)), GOLD_LIGHT, 2.5, ' opacity="0.55"'))

    # the road through the three places, with a bridge over the river
    road = [(-40, M((0, 770))[1]), M((170, 730)), places[0], M((640, 530)), M((790, 440)), places[1],
            M((1130, 470)), M((1300, 600)), places[2], M((1720, 720)), (W + 40, M((0, 760))[1])]
    road_pts = densify(road)
    keep = river_pts + road_pts

    # mountain ranges along the top and the far corners
    for k in range(24):
        x = rng.uniform(-60, W + 60)
        y = rng.uniform(80, 380)
        if ox + 300 < x < W - ox - 300 and y > 300:
            continue
        w = rng.uniform(150, 260)
        body.append(map_mountain(rng, x, y + w * 0.45, w, w * rng.uniform(0.5, 0.75), '#2c3c73', '#1a2453', PAPER))
    for k in range(10):
        x = rng.uniform(0, 420) if k % 2 else rng.uniform(W - 420, W)
        y = rng.uniform(420, 1150)
        if near_any((x, y - 60), keep, 120):
            continue
        w = rng.uniform(130, 210)
        body.append(map_mountain(rng, x, y, w, w * 0.6, '#27366a', '#172050', None))
    body.append(map_paddies(rng, 420, 1130, 5, 3, 1.0))
    body.append(map_paddies(rng, 1220, 1240, 4, 2, 0.9))
    # scattered pines on the plain
    for k in range(70):
        p = (rng.uniform(0, W), rng.uniform(380, H - 100))
        if near_any(p, keep, 70) or any(near_any(p, [q], 380) for q in places):
            continue
        body.append(map_tree(rng, p[0], p[1], rng.uniform(0.8, 1.2), '#1c2a58', '#6a80c0'))

    # place 0: the bamboo grove on the left
    p0 = places[0]
    defs.append(rad_grad_user('glow0', [(0, '#5d9fa0', 0.55), (1, '#5d8fa0', 0)], p0[0], p0[1], 360))
    body.append(circle(p0[0], p0[1], 360, 'url(#glow0)'))
    clumps = []
    for k in range(70):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(195, 320)
        p = (p0[0] + math.cos(a) * d * 1.2, p0[1] + math.sin(a) * d * 0.85 + 70)
        if near_any(p, road_pts, 40) or near_any(p, river_pts, 60):
            continue
        clumps.append(p)
    for p in sorted(clumps, key=lambda q: q[1]):
        body.append(map_bamboo_clump(rng, p[0], p[1], rng.uniform(1.0, 1.5)))

    # place 1: the castle town in the middle, its keep above it
    p1 = places[1]
    defs.append(rad_grad_user('glow1', [(0, GOLD, 0.34), (1, GOLD, 0)], p1[0], p1[1], 380))
    body.append(circle(p1[0], p1[1], 380, 'url(#glow1)'))
    houses = []
    for k in range(120):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(200, 290)
        p = (p1[0] + math.cos(a) * d * 1.05, p1[1] + math.sin(a) * d * 0.8 + 40)
        if near_any(p, road_pts, 30) or near_any(p, river_pts, 55) or abs(p[0] - p1[0]) < 90 and p[1] < p1[1]:
            continue
        houses.append(p)
    for x, y in sorted(houses, key=lambda q: q[1]):
        body.append(map_house(x, y, rng.uniform(0.9, 1.2), '#d8d0c0', '#2a2350', GOLD))
    body.append(map_castle(p1[0], p1[1] - 196, 1.5))
    body.append(string_of_lanterns(p1[0] - 380, p1[1] + 140, p1[0] - 210, p1[1] + 240, 20, 4, 0.7))
    body.append(string_of_lanterns(p1[0] + 210, p1[1] + 240, p1[0] + 380, p1[1] + 140, 20, 4, 0.7))

    # place 2: the storm shrine on the right, under its own red cloud
    p2 = places[2]
    defs.append(rad_grad_user('glow2', [(0, '#c8362a', 0.6), (0.7, '#7a1d22', 0.3), (1, '#7a1d22', 0)],
                              p2[0], p2[1], 400))
    body.append(circle(p2[0], p2[1], 400, 'url(#glow2)'))
    trees = []
    for k in range(80):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(200, 330)
        p = (p2[0] + math.cos(a) * d * 1.05, p2[1] + math.sin(a) * d * 0.8 + 60)
        if near_any(p, road_pts, 36):
            continue
        trees.append(p)
    for p in sorted(trees, key=lambda q: q[1]):
        body.append(map_tree(rng, p[0], p[1], rng.uniform(1.1, 1.6), '#3a0d18', '#e07050'))
    body.append(cloud_band(p2[0] - 250, p2[1] - 250, 500, 70, '#3a0d18', '#f09070', rng, 0.95))
    body.append(cloud_band(p2[0] - 60, p2[1] - 215, 300, 44, '#5a1624', '#f09070', rng, 0.95))
    body.append(lightning(rng, p2[0] + 170, p2[1] - 270, 150, '#fff2d8'))
    body.append(rain(rng, 160, '#f7c8b0', 0.2, box=(p2[0] - 320, p2[1] - 240, p2[0] + 320, p2[1] + 260)))

    body.append(map_path(road))
    # the bridge where the road crosses the river, and the shrine's gate on the road
    bx, by = M((700, 488))
    body.append('<g transform="rotate(-35 %s %s)">' % (f(bx), f(by)))
    body.append(ink(rrect(bx - 70, by - 20, 140, 40, 10), VERMILION, 3.5))
    for k in range(-3, 4):
        body.append(line('M%s L%s' % (P(bx + k * 18, by - 18), P(bx + k * 18, by + 18)), VERMILION_DARK, 2))
    body.append(line('M%s L%s M%s L%s' % (P(bx - 70, by - 20), P(bx + 70, by - 20), P(bx - 70, by + 20), P(bx + 70, by + 20)),
                     INK, 5))
    body.append('</g>')
    tx, ty = M((1290, 590))
    body.append(map_torii(tx, ty + 14, 1.5))
    # stone lanterns along the road
    for sx in (M((250, 700)), M((1700, 705))):
        body.append(stone_lantern(sx[0], sx[1] - 20, 0.4, '#0e1030', glow=GOLD))

    # gold-leaf mist bands drift over the outer parts like a painted scroll
    defs.append(blur_filter('mapmist', 2))
    bands = []
    for (x, y, L, h) in ((-80, 170, 700, 60), (1650, 130, 900, 70), (-100, 1370, 900, 80), (1400, 1460, 1100, 70),
                         (ox + 360, 80, 600, 44), (W - 420, 980, 500, 50), (-60, 1010, 380, 46)):
        bands.append(cloud_band(x, y, L, h, '#e3c77e', '#fbe7b0', rng, 0.72))
    body.append('<g filter="url(#mapmist)">%s</g>' % ''.join(bands))
    body.append(stars(rng, 60, (0, 0, W, 260)))
    # a dark vignette, softer inside the reference view
    defs.append(rad_grad_user('mapvig', [(0.55, '#05061a', 0), (1, '#05061a', 0.7)], W / 2, H / 2, W * 0.62))
    body.append('<rect width="%d" height="%d" fill="url(#mapvig)"/>' % (W, H))
    return doc(W, H, body, ''.join(defs))


# ========================================================= theme medallions
MED = 380
MED_C = 190
MED_R = 150   # the painted window
FRAME_R = 172  # outer edge of the cream frame


def medallion_frame(rng, accent):
    """The cream washi frame ring round a theme's window, with gold studs."""
    out = [circle(MED_C, MED_C + 8, FRAME_R, '#0b0d1f', ' opacity="0.5"')]
    ring_d = ('M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z M%s A%s %s 0 1 1 %s A%s %s 0 1 1 %s Z' % (
        P(MED_C - FRAME_R, MED_C), f(FRAME_R), f(FRAME_R), P(MED_C + FRAME_R, MED_C), f(FRAME_R), f(FRAME_R),
        P(MED_C - FRAME_R, MED_C), P(MED_C - MED_R, MED_C), f(MED_R), f(MED_R), P(MED_C + MED_R, MED_C), f(MED_R),
        f(MED_R), P(MED_C - MED_R, MED_C)))
    out.append('<path d="%s" fill="%s" fill-rule="evenodd"/>' % (ring_d, CREAM))
    cid, cdef = clip_path(ring_d)
    out.append('<defs>%s</defs>' % cdef)
    out.append('<g clip-path="url(#%s)">' % cid)
    out.append(ring(MED_C, MED_C + 10, FRAME_R - 6, CREAM_SH, 12))
    out.append(fibres_in(rng, (MED_C - FRAME_R, MED_C - FRAME_R, MED_C + FRAME_R, MED_C + FRAME_R), 40, '#c8b690'))
    out.append('</g>')
    out.append(ring(MED_C, MED_C, MED_R + 11, accent, 3, ' opacity="0.9"'))
    out.append(brush_ring(MED_C, MED_C, MED_R, 5, rng))
    out.append(brush_ring(MED_C, MED_C, FRAME_R, 6, rng))
    for k in range(8):
        a = math.radians(k * 45 - 90)
        x, y = MED_C + math.cos(a) * (MED_R + 11), MED_C + math.sin(a) * (MED_R + 11)
        col = accent if k % 2 == 0 else GOLD
        out.append(ink(poly([(x, y - 8), (x + 8, y), (x, y + 8), (x - 8, y)]), col, 2.5))
    out.append(line('M%s A%s %s 0 0 1 %s' % (P(MED_C - 120, MED_C - 104), f(FRAME_R - 10), f(FRAME_R - 10),
                                            P(MED_C - 20, MED_C - FRAME_R + 10)), '#ffffff', 5, ' opacity="0.8"'))
    return ''.join(out)


def medallion(no):
    """Theme `no`'s button: its landscape seen through a round window."""
    rng = random.Random(710 + no)
    defs, body = [], []
    cid, cdef = clip_circle(MED_C, MED_C, MED_R + 2)
    defs.append(cdef)
    # the scene is painted in a 600 x 600 space and shrunk into the window
    s = (MED_R + 2) * 2 / 600.0
    tr = 'translate(%s %s) scale(%s)' % (f(MED_C - 300 * s), f(MED_C - 300 * s), '%.4f' % s)
    scene = []
    if no == 0:
        scene.append(lin_grad_user('m0sky', [(0, '#0b1030', 1), (0.55, '#1c2a5e', 1), (0.85, '#2d4078', 1),
                                             (1, '#1a2550', 1)], 0, 0, 0, 600))
        sk = ['<rect width="600" height="600" fill="url(#m0sky)"/>', stars(rng, 30, (0, 0, 600, 260)),
              moon(390, 170, 78, rng), cloud_band(230, 225, 220, 30, '#26366e', PAPER, rng, 0.95)]
        far = ridge_pts(rng, -20, 620, 420, 170, 3, sharp=1.3)
        sk.append(ridge_wash(far, '#2a3b74', '#4a5d98', 420, PAPER, bottom=600))
        sk.append(mist(rng, 380, '#9fb0e0', 0.12, 4, box=(0, 600)))
        near = ridge_pts(rng, -20, 620, 500, 90, 4, sharp=1.6)
        sk.append(ridge_wash(near, '#141f45', '#2c3c74', 520, PAPER, bottom=600))
        for k in range(8):
            x = rng.uniform(150, 450)
            sk.append(bamboo_stalk(rng, x, rng.uniform(230, 330), 620, rng.uniform(8, 12), '#1f2d5a', '#4a5f98',
                                   lean=rng.uniform(-14, 14), leaf_color='#1f2d5a', node_gap=(50, 70)))
        sk.append(ridge(ridge_pts(rng, -20, 620, 560, 24, 4), '#0f1736', bottom=600))
        for x, w_, lean in ((30, 34, 20), (105, 26, -12), (495, 24, 14), (570, 34, -18)):
            sk.append(bamboo_stalk(rng, x, -20, 620, w_, '#0a0f24', '#4d6aa0', lean=lean, leaf_color='#0a0f24',
                                   leaf_prob=0.9, node_gap=(80, 110)))
        accent = '#4d6aa0'
    elif no == 1:
        scene.append(lin_grad_user('m1sky', [(0, '#0c0b2a', 1), (0.5, '#22195a', 1), (0.8, '#45296e', 1),
                                             (1, '#6a3560', 1)], 0, 0, 0, 600))
        sk = ['<rect width="600" height="600" fill="url(#m1sky)"/>', stars(rng, 26, (0, 0, 600, 240)),
              moon(150, 150, 62, rng), cloud_band(60, 200, 220, 28, '#2c2370', PAPER, rng, 0.9)]
        scene.append(lin_grad_user('m1glow', [(0, GOLD, 0), (1, GOLD, 0.3)], 0, 300, 0, 600))
        sk.append('<rect y="300" width="600" height="300" fill="url(#m1glow)"/>')
        scene.append(rad_grad_user('m1halo', [(0, '#f0a060', 0.7), (0.6, '#c0587a', 0.28), (1, '#c0587a', 0)], 400, 400, 230))
        sk.append('<circle cx="400" cy="400" r="230" fill="url(#m1halo)"/>')
        sk.append(ridge(ridge_pts(rng, 180, 620, 440, 60, 2, sharp=0.8, jag=0.1), '#1d1845', bottom=600))
        sk.append('<g transform="translate(400 452) scale(0.72) translate(-400 -452)">%s</g>'
                  % castle(400, 452, '#17123a', rng))
        x = -40
        while x < 640:
            w_ = rng.uniform(110, 160)
            sk.append(roof_house(rng, x, 520, w_, rng.uniform(45, 65), rng.uniform(32, 44), '#1a1640', '#5a4a8a',
                                 lit=GOLD, lit_op=0.6))
            x += w_ + rng.uniform(8, 20)
        sk.append(string_of_lanterns(-10, 400, 330, 420, 50, 5, 0.85))
        x = -60
        while x < 660:
            w_ = rng.uniform(170, 230)
            sk.append(roof_house(rng, x, 620, w_, rng.uniform(70, 90), rng.uniform(44, 56), '#0d0b22', '#3a3066',
                                 lit=GOLD, lit_op=0.8))
            x += w_ + rng.uniform(10, 30)
        sk.append(string_of_lanterns(-20, 40, 620, 30, 90, 6, 1.3))
        accent = VERMILION
    else:
        scene.append(lin_grad_user('m2sky', [(0, '#14060f', 1), (0.45, '#3a0c1a', 1), (0.75, '#7a1d22', 1),
                                             (1, '#9a3226', 1)], 0, 0, 0, 600))
        sk = ['<rect width="600" height="600" fill="url(#m2sky)"/>',
              moon(300, 150, 80, rng, face='#f0cfb0', shade='#c98a70', halo='#ff9a70', halo_op=1.4, maria=0.12),
              storm_cloud(rng, -60, 90, 360, 90, '#22070f', '#e07050'),
              storm_cloud(rng, 330, 70, 340, 100, '#22070f', '#e07050'),
              lightning(rng, 470, 90, 200, '#fff2d8'), lightning(rng, 110, 110, 150, '#fff2d8')]
        hills = ridge_pts(rng, -20, 620, 470, 90, 3, sharp=1.2)
        sk.append(ridge(hills, '#4a1220', bottom=600))
        for x in (40, 90, 140, 470, 520, 570):
            sk.append(pine_tree(rng, x, 480, rng.uniform(90, 130), '#3a0d18'))
        sk.append(mist(rng, 450, '#ffb090', 0.1, 4, box=(0, 600)))
        sk.append(torii(300, 560, 300, 270, '#22080f', accent=VERMILION, accent_op=0.95))
        sk.append(fill(poly([(0, 600), (0, 556), (600, 556), (600, 600)]), '#14050c'))
        sk.append(fill(poly([(240, 600), (275, 556), (325, 556), (360, 600)]), '#24101a'))
        sk.append(stone_lantern(130, 590, 0.7, '#0e040a', glow=GOLD))
        sk.append(stone_lantern(470, 590, 0.7, '#0e040a', glow=GOLD))
        for x, h in ((10, 520), (590, 540)):
            sk.append(pine_tree(rng, x, 620, h, '#0c0308', edge='#e07050'))
        sk.append(rain(rng, 140, '#f7c8b0', 0.2, box=(0, 0, 600, 600)))
        accent = VERMILION
    defs.extend(scene)
    body.append('<g clip-path="url(#%s)"><g transform="%s">%s</g></g>' % (cid, tr, ''.join(sk)))
    # a soft inner shade so the window reads as set into the frame
    defs.append(rad_grad('m%dshade' % no, [(0.75, '#000000', 0), (1, '#000000', 0.35)]))
    body.append(circle(MED_C, MED_C, MED_R + 2, 'url(#m%dshade)' % no))
    body.append(medallion_frame(rng, accent))
    return doc(MED, MED, body, ''.join(defs))


def chain_link(cx, cy, ang, L=34, w=18):
    return ('<g transform="rotate(%s %s %s)">' % (f(ang), f(cx), f(cy)) +
            ink(rrect(cx - L / 2, cy - w / 2, L, w, w / 2), 'none', 9, INK) +
            line(rrect(cx - L / 2, cy - w / 2, L, w, w / 2), '#8d93a8', 4.5) +
            line('M%s L%s' % (P(cx - L / 2 + 6, cy - w / 2 + 1), P(cx + L / 2 - 8, cy - w / 2 + 1)), '#d9dce6', 1.6,
                 ' opacity="0.8"') + '</g>')


def chain(p0, p1):
    out = []
    L = math.hypot(p1[0] - p0[0], p1[1] - p0[1])
    ang = math.degrees(math.atan2(p1[1] - p0[1], p1[0] - p0[0]))
    n = int(L / 26)
    for k in range(n + 1):
        u = k / float(n)
        x, y = p0[0] + (p1[0] - p0[0]) * u, p0[1] + (p1[1] - p0[1]) * u
        # alternate links face on and edge on
        if k % 2:
            out.append('<g transform="rotate(%s %s %s)">' % (f(ang), f(x), f(y)) +
                       line('M%s L%s' % (P(x - 16, y), P(x + 16, y)), INK, 11) +
                       line('M%s L%s' % (P(x - 14, y), P(x + 14, y)), '#8d93a8', 5) + '</g>')
        else:
            out.append(chain_link(x, y, ang))
    return ''.join(out)


def padlock(cx, cy, s):
    sh = 'M%s V%s Q%s %s Q%s %s V%s' % (P(cx - 18 * s, cy - 4 * s), f(cy - 18 * s), P(cx - 18 * s, cy - 40 * s),
                                              P(cx, cy - 40 * s), P(cx + 18 * s, cy - 40 * s), P(cx + 18 * s, cy - 18 * s),
                                              f(cy - 4 * s))
    return (line(sh, PAPER, 20 * s) + line(sh, INK, 11 * s) + line(sh, '#8d93a8', 4 * s) +
            ink(rrect(cx - 32 * s, cy - 8 * s, 64 * s, 50 * s, 10 * s), PAPER, 8 * s, PAPER) +
            ink(rrect(cx - 32 * s, cy - 8 * s, 64 * s, 50 * s, 10 * s), GOLD, 4.5 * s) +
            line('M%s L%s' % (P(cx - 24 * s, cy - 1 * s), P(cx + 10 * s, cy - 1 * s)), GOLD_LIGHT, 3 * s) +
            circle(cx, cy + 12 * s, 6 * s, INK) + fill('M%s L%s L%s L%s Z' % (
                P(cx - 3 * s, cy + 14 * s), P(cx - 5 * s, cy + 30 * s), P(cx + 5 * s, cy + 30 * s), P(cx + 3 * s, cy + 14 * s)), INK))


def theme_locked():
    """Laid over a theme medallion that is not open yet: an ink wash dims the
    window, chains cross it and a padlock hangs where they meet."""
    defs, body = [], []
    defs.append(rad_grad('lkwash', [(0, '#0b0d1f', 0.55), (0.8, '#0b0d1f', 0.72), (1, '#0b0d1f', 0.8)]))
    body.append(circle(MED_C, MED_C, MED_R + 1, 'url(#lkwash)'))
    # ink swirls in the wash
    rng = random.Random(720)
    for k in range(5):
        r = rng.uniform(40, 130)
        a0 = rng.uniform(0, 360)
        pts = [(MED_C + math.cos(math.radians(a0 + j * 12)) * r, MED_C + math.sin(math.radians(a0 + j * 12)) * r * 0.9)
               for j in range(10)]
        body.append(line(smooth_open(pts), '#3a4480', 3, ' opacity="0.45"'))
    # the frame is greyed too, so a locked theme reads at a glance
    body.append('<path d="M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z M%s A%s %s 0 1 1 %s A%s %s 0 1 1 %s Z" '
                'fill="#1d2347" fill-rule="evenodd" opacity="0.45"/>' % (
                    P(MED_C - FRAME_R - 2, MED_C), f(FRAME_R + 2), f(FRAME_R + 2), P(MED_C + FRAME_R + 2, MED_C),
                    f(FRAME_R + 2), f(FRAME_R + 2), P(MED_C - FRAME_R - 2, MED_C), P(MED_C - MED_R, MED_C), f(MED_R),
                    f(MED_R), P(MED_C + MED_R, MED_C), f(MED_R), f(MED_R), P(MED_C - MED_R, MED_C)))
    a = 42
    for sgn in (1, -1):
        p0 = (MED_C - math.cos(math.radians(a)) * 178, MED_C - sgn * math.sin(math.radians(a)) * 178)
        p1 = (MED_C + math.cos(math.radians(a)) * 178, MED_C + sgn * math.sin(math.radians(a)) * 178)
        body.append(chain(p0, p1))
    body.append(circle(MED_C, MED_C + 6, 56, '#0b0d1f', ' opacity="0.5"'))
    body.append(padlock(MED_C, MED_C + 4, 1.35))
    return doc(MED, MED, body, ''.join(defs))


# ======================================================== infinite mode
def infinity():
    """The infinite mode's entry: an ink vortex with a dark heart. Its arms
    repeat every 60 degrees, so the scene may turn it at any speed."""
    S = 200
    c = S / 2
    defs, body = [], []
    defs.append(rad_grad('ifglow', [(0, '#8a6cd8', 0.0), (0.55, '#6b4cc0', 0.35), (0.78, '#3a2a80', 0.5),
                                    (1, '#1a1440', 0)]))
    body.append(circle(c, c, 100, 'url(#ifglow)'))
    defs.append(rad_grad('ifdisc', [(0, '#05040c', 1), (0.35, '#120e2c', 1), (0.8, '#2a2266', 1),
                                    (1, '#3b3290', 1)]))
    body.append(circle(c, c, 78, 'url(#ifdisc)'))
    # spiral arms: tapered brush strokes curling into the centre
    arms = 6
    for layer, (col, w0, op, r0) in enumerate(((INK, 16, 0.9, 76), ('#5a4fb0', 9, 0.85, 76),
                                                (GOLD_LIGHT, 3.2, 0.9, 74))):
        for k in range(arms):
            a0 = k * 360.0 / arms + layer * 9
            pts = []
            n = 16
            for j in range(n):
                u = j / float(n - 1)
                r = r0 * (1 - u) ** 1.15 + 6
                a = math.radians(a0 + u * 250)
                pts.append((c + math.cos(a) * r, c + math.sin(a) * r))
            body.append(brush(pts, taper(n, 0.6, w0, 0.6, 0.35), col, ' opacity="%.2f"' % op))
    # light piling up at the rim of the heart
    defs.append(rad_grad('ifacc', [(0.3, GOLD, 0), (0.42, GOLD_LIGHT, 0.75), (0.6, '#8a6cd8', 0.35), (1, '#8a6cd8', 0)]))
    body.append(circle(c, c, 60, 'url(#ifacc)'))
    # the event horizon: a black heart with a thin gold lip
    defs.append(rad_grad('ifcore', [(0, '#000000', 1), (0.7, '#05040c', 1), (1, '#05040c', 0)]))
    body.append(circle(c, c, 30, 'url(#ifcore)'))
    body.append(ring(c, c, 19, GOLD, 2.2, ' opacity="0.85"'))
    body.append(circle(c, c, 17, '#000000'))
    # motes of light being drawn in
    rng = random.Random(730)
    for k in range(14):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(30, 80)
        body.append(circle(c + math.cos(a) * r, c + math.sin(a) * r, rng.uniform(1.2, 2.6), '#fff6d8',
                           ' opacity="%.2f"' % rng.uniform(0.5, 0.95)))
    body.append(ring(c, c, 80, '#9a86e8', 2.5, ' opacity="0.55"'))
    return doc(S, S, body, ''.join(defs))


def infinity_ring():
    """An outer ring for the vortex, meant to turn the other way: a gold band
    with eight tomoe commas and ink studs (symmetric, so it may turn freely)."""
    S = 260
    c = S / 2
    body = [ring(c, c, 112, INK, 18), ring(c, c, 112, GOLD_DARK, 12), ring(c, c, 112, GOLD, 7),
            ring(c, c, 112, GOLD_LIGHT, 1.6, ' stroke-dasharray="10 14" opacity="0.9"')]
    for k in range(8):
        a = math.radians(k * 45)
        x, y = c + math.cos(a) * 112, c + math.sin(a) * 112
        # a comma curling along the ring
        t = math.degrees(a) + 90
        body.append('<g transform="rotate(%s %s %s)">' % (f(t), f(x), f(y)) +
                    ink(smooth_closed([(x - 12, y + 2), (x - 2, y - 11), (x + 12, y - 8), (x + 16, y + 4), (x + 4, y + 12),
                                       (x - 2, y + 6)], 0.8), VERMILION if k % 2 == 0 else INDIGO, 3) +
                    circle(x + 6, y + 1, 3.5, GOLD_LIGHT) + '</g>')
        b = math.radians(k * 45 + 22.5)
        body.append(circle(c + math.cos(b) * 112, c + math.sin(b) * 112, 4.5, INK))
    for k in range(16):
        b = math.radians(k * 22.5 + 11.25)
        x0, y0 = c + math.cos(b) * 124, c + math.sin(b) * 124
        x1, y1 = c + math.cos(b) * 130, c + math.sin(b) * 130
        body.append(line('M%s L%s' % (P(x0, y0), P(x1, y1)), GOLD_LIGHT, 3, ' opacity="0.7"'))
    return doc(S, S, body)


# ======================================================== top strip
def top_bar():
    """The strip behind the gold and the grade: night-indigo lacquer with a
    gold rule and a brushed lower edge."""
    W, H = 2400, 150
    rng = random.Random(740)
    defs = [lin_grad('tbg', [(0, '#0b0e26', 1), (0.7, '#1a2150', 1), (1, '#232b60', 1)])]
    body = []
    edge = [(-10, 0), (W + 10, 0), (W + 10, 112)]
    x = W + 10
    while x > -10:
        x -= rng.uniform(60, 140)
        edge.append((x, 112 + rng.uniform(-4, 6)))
    edge.append((-10, 112))
    body.append(fill(poly([(p[0], p[1] + 10) for p in edge]), '#05061a', ' opacity="0.45"'))
    body.append(fill(smooth_closed(edge, 0.5), 'url(#tbg)'))
    body.append(washi_fibres(rng, W, 110, 160, '#6a78b8', (0.05, 0.14)))
    # asanoha hemp-leaf lattice, faint
    pat = []
    for gx in range(0, W + 60, 60):
        for gy in (20, 70):
            cx, cy = gx + (30 if gy == 70 else 0), gy
            for a in range(0, 360, 60):
                pat.append('M%s L%s' % (P(cx, cy), P(cx + math.cos(math.radians(a)) * 28, cy + math.sin(math.radians(a)) * 28)))
    body.append(line(' '.join(pat), '#3a4688', 1.2, ' opacity="0.35"'))
    body.append(line('M%s L%s' % (P(0, 98), P(W, 98)), GOLD, 4))
    body.append(line('M%s L%s' % (P(0, 106), P(W, 106)), GOLD_DARK, 1.6, ' opacity="0.8"'))
    body.append(line(smooth_open(edge[3:-1]), INK, 5))
    # vermilion cord knots spaced along the rule
    for k in range(12):
        x = 100 + k * 200
        body.append(ink(poly([(x, 90), (x + 10, 100), (x, 110), (x - 10, 100)]), VERMILION, 2.5))
    return doc(W, H, body, ''.join(defs))


def grade_plate():
    """A cream plate for the grade name, with a gold rank bar at its left."""
    W, H = 400, 100
    rng = random.Random(745)
    body = [fill(rrect(6, 12, W - 12, H - 16, 30), '#05061a', ' opacity="0.45"')]
    plate = rrect(6, 6, W - 12, H - 16, 30)
    body.append(fill(plate, CREAM))
    cid, cdef = clip_path(plate)
    body.append('<defs>%s</defs><g clip-path="url(#%s)">' % (cdef, cid))
    body.append(fill('M0 %s Q%s %s %s %s V%s H0 Z' % (f(H - 34), f(W / 2), f(H - 44), f(W), f(H - 34), f(H)), CREAM_SH))
    body.append(washi_fibres(rng, W, H, 30, '#c8b690', (0.2, 0.4)))
    # a vermilion end band with a gold rank chevron
    body.append(fill(poly([(0, 0), (96, 0), (80, H), (0, H)]), VERMILION))
    body.append(line('M%s L%s' % (P(96, 0), P(80, H)), INK, 4))
    for k in range(3):
        y = 24 + k * 16
        body.append(ink(poly([(26, y), (46, y + 10), (66, y), (66, y + 8), (46, y + 18), (26, y + 8)]), GOLD, 2.2))
    body.append('</g>')
    body.append(brush_outline(rrect_pts(6, 6, W - 12, H - 16, 30, 5), 5, rng))
    body.append(line('M%s L%s' % (P(120, 16), P(300, 16)), '#ffffff', 4, ' opacity="0.8"'))
    return doc(W, H, body)


def gold_plate():
    """A night-blue pill for the gold counter, a big mon coin at its left."""
    W, H = 400, 100
    rng = random.Random(747)
    body = [fill(rrect(30, 18, W - 40, H - 26, (H - 26) / 2), '#05061a', ' opacity="0.45"')]
    pill = rrect(30, 12, W - 40, H - 28, (H - 28) / 2)
    body.append(fill(pill, '#0d1030'))
    cid, cdef = clip_path(pill)
    body.append('<defs>%s</defs><g clip-path="url(#%s)">' % (cdef, cid))
    body.append(fill(rrect(30, 12, W - 40, 22, 11), '#232a5c', ' opacity="0.8"'))
    body.append(washi_fibres(rng, W, H, 24, '#4a5690', (0.25, 0.45)))
    body.append('</g>')
    body.append(ink(rrect(38, 19, W - 56, H - 42, (H - 42) / 2), 'none', 2, GOLD_DARK))
    body.append(ink(pill, 'none', 3.5, GOLD))
    body.append(brush_outline(rrect_pts(30, 12, W - 40, H - 28, (H - 28) / 2, 5), 4, rng))
    body.append(coin(50, 48, 40))
    body.append(sparkle(76, 20, 9, '#ffffff'))
    return doc(W, H, body)


# ======================================================== round buttons
BTN = 150


def round_button(glyph, seed):
    """The ui round paper button at 150 px with an ink glyph on it."""
    rng = random.Random(seed)
    c = BTN / 2
    R = 66
    body = [circle(c, c + 6, R, '#a79a82')]
    body.append(circle(c, c, R, CREAM))
    cid, cdef = clip_circle(c, c, R)
    body.append('<defs>%s</defs><g clip-path="url(#%s)">' % (cdef, cid))
    body.append(ring(c, c - 18, R, CREAM_SH, 16))
    body.append(washi_fibres(rng, BTN, BTN, 14, '#c8b690', (0.2, 0.4)))
    body.append('</g>')
    body.append(ring(c, c, R - 11, CREAM_SH, 2.5))
    body.append(brush_ring(c, c, R, 6, rng))
    body.append(line('M%s Q%s %s' % (P(36, 48), P(54, 24), P(86, 22)), '#ffffff', 5.5, ' opacity="0.8"'))
    body.append(glyph(c, c))
    return doc(BTN, BTN, body)


def halo(d, sw=8):
    """A paper-white halo under a glyph's outline, as the ui icons have."""
    return ink(d, 'none', sw, PAPER)


def glyph_ninja(cx, cy):
    out = []
    head = smooth_closed([(cx, cy - 44), (cx + 36, cy - 30), (cx + 44, cy + 4), (cx + 32, cy + 36), (cx, cy + 46),
                          (cx - 32, cy + 36), (cx - 44, cy + 4), (cx - 36, cy - 30)])
    out.append(halo(head, 10))
    # headband tails flying to the right
    tail = smooth_closed([(cx + 34, cy - 14), (cx + 54, cy - 26), (cx + 58, cy - 14), (cx + 50, cy - 6), (cx + 58, cy + 4),
                          (cx + 40, cy - 2)])
    out.append(ink(tail, VERMILION, 3))
    out.append(ink(head, INDIGO, 4))
    # face opening with eyes
    face = smooth_closed([(cx - 30, cy - 8), (cx, cy - 14), (cx + 30, cy - 8), (cx + 28, cy + 12), (cx, cy + 16),
                          (cx - 28, cy + 12)], 0.6)
    out.append(ink(face, '#f6d7bd', 3))
    out.append(ink(poly([(cx - 38, cy - 30), (cx + 38, cy - 30), (cx + 40, cy - 16), (cx - 40, cy - 16)]), VERMILION, 3))
    for sx in (-1, 1):
        out.append(fill(smooth_closed([(cx + sx * 8, cy - 2), (cx + sx * 20, cy - 6), (cx + sx * 22, cy + 2),
                                       (cx + sx * 12, cy + 5)], 0.6), INK))
        out.append(line('M%s L%s' % (P(cx + sx * 6, cy - 8), P(cx + sx * 22, cy - 12)), INK, 3.5))
    return ''.join(out)


def glyph_shop(cx, cy):
    """A drawstring coin purse with a coin in front."""
    out = []
    bag = smooth_closed([(cx - 14, cy - 24), (cx - 34, cy - 4), (cx - 40, cy + 22), (cx - 26, cy + 40), (cx + 18, cy + 42),
                         (cx + 38, cy + 26), (cx + 34, cy - 2), (cx + 14, cy - 24)], 0.9)
    out.append(halo(bag, 10))
    out.append(ink(bag, VERMILION, 4))
    out.append(line('M%s Q%s %s' % (P(cx - 30, cy + 6), P(cx, cy + 16), P(cx + 32, cy + 6)), VERMILION_DARK, 3))
    # gathered neck and flaring top
    top = smooth_closed([(cx - 14, cy - 24), (cx - 26, cy - 38), (cx - 10, cy - 44), (cx, cy - 34), (cx + 10, cy - 44),
                         (cx + 26, cy - 38), (cx + 14, cy - 24)], 0.7)
    out.append(ink(top, VERMILION, 3.5))
    out.append(ink(rrect(cx - 18, cy - 28, 36, 9, 4), GOLD, 3))
    out.append(line('M%s Q%s %s' % (P(cx + 14, cy - 24), P(cx + 30, cy - 14), P(cx + 24, cy - 2)), GOLD, 3))
    out.append(circle(cx + 24, cy - 1, 4, GOLD, ' stroke="%s" stroke-width="2"' % INK))
    # pattern dots on the cloth
    for (dx, dy) in ((-22, 24), (-6, 30), (10, 26), (24, 12), (-18, 6)):
        out.append(circle(cx + dx, cy + dy, 2.6, '#f6c9a8', ' opacity="0.8"'))
    out.append(coin(cx + 28, cy + 32, 15))
    return ''.join(out)


def glyph_gear(cx, cy):
    out = []
    pts = []
    teeth = 8
    for k in range(teeth * 4):
        a = math.radians(k * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        r = 46 if (k % 4) in (1, 2) else 34
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    d = poly(pts)
    out.append(halo(d, 10))
    out.append('<path d="%s M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z" fill="%s" fill-rule="evenodd" stroke="%s" '
               'stroke-width="4" stroke-linejoin="round"/>' % (d, P(cx - 14, cy), f(14), f(14), P(cx + 14, cy), f(14), f(14),
                                                              P(cx - 14, cy), '#5b6488', INK))
    out.append(ring(cx, cy, 26, '#8b93b6', 4))
    out.append(ring(cx, cy, 26, INK, 1.5, ' opacity="0.6"'))
    out.append(line('M%s A%s %s 0 0 1 %s' % (P(cx - 30, cy - 12), f(32), f(32), P(cx - 8, cy - 32)), '#c9cfe6', 3,
                    ' opacity="0.9"'))
    return ''.join(out)


def glyph_trophy(cx, cy):
    out = []
    cup = smooth_closed([(cx - 30, cy - 38), (cx + 30, cy - 38), (cx + 28, cy - 8), (cx + 14, cy + 10), (cx, cy + 14),
                         (cx - 14, cy + 10), (cx - 28, cy - 8)], 0.5)
    for sx in (-1, 1):
        h = 'M%s C%s %s %s' % (P(cx + sx * 28, cy - 30), P(cx + sx * 52, cy - 32), P(cx + sx * 50, cy - 2),
                               P(cx + sx * 20, cy + 2))
        out.append(line(h, PAPER, 16))
        out.append(line(h, INK, 10))
        out.append(line(h, GOLD, 4.5))
    out.append(halo(cup, 10))
    out.append(ink(cup, GOLD, 4))
    out.append(ink(poly([(cx - 6, cy + 12), (cx + 6, cy + 12), (cx + 8, cy + 26), (cx - 8, cy + 26)]), GOLD_DARK, 3.5))
    out.append(ink(rrect(cx - 24, cy + 26, 48, 16, 4), INDIGO, 3.5))
    out.append(line('M%s L%s' % (P(cx - 16, cy + 34), P(cx + 16, cy + 34)), GOLD, 2.5))
    out.append(line('M%s Q%s %s' % (P(cx - 20, cy - 30), P(cx - 20, cy - 10), P(cx - 8, cy + 2)), '#fff2c4', 4,
                    ' opacity="0.9"'))
    out.append(fill(smooth_closed(star_pts(cx + 2, cy - 18, 12, 5, 5), 0.2), VERMILION, ' stroke="%s" stroke-width="2"' % INK))
    return ''.join(out)


def glyph_ranking(cx, cy):
    """A three-step podium with the winner's star above."""
    out = []
    steps = [(-40, 4, 26, '#8b93b6'), (-13, -16, 26, GOLD), (14, 14, 26, '#c98a5a')]
    for (dx, top, w, col) in steps:
        d = rrect(cx + dx, cy + top, w, 40 - top, 3)
        out.append(ink(d, 'none', 10, PAPER))
    for (dx, top, w, col) in steps:
        d = rrect(cx + dx, cy + top, w, 40 - top, 3)
        out.append(ink(d, col, 3.5))
    out.append(line('M%s L%s' % (P(cx - 48, cy + 40), P(cx + 48, cy + 40)), INK, 5))
    for (dx, top, n) in ((-40, 4, 2), (-13, -16, 1), (14, 14, 3)):
        for j in range(n):
            x = cx + dx + 13 + (j - (n - 1) / 2.0) * 6
            out.append(line('M%s L%s' % (P(x, cy + top + 8), P(x, cy + top + 18)), INK, 2.8))
    st = smooth_closed(star_pts(cx, cy - 34, 15, 6.5, 5), 0.2)
    out.append(halo(st, 8))
    out.append(ink(st, VERMILION, 3))
    return ''.join(out)


def glyph_versus(cx, cy):
    """Two crossed katana, blades up."""
    out = []
    for sgn in (1, -1):
        g = '<g transform="rotate(%s %s %s)">' % (f(sgn * 40), f(cx), f(cy))
        blade = poly([(cx - 4, cy + 18), (cx - 4, cy - 40), (cx + 1, cy - 52), (cx + 5, cy - 42), (cx + 4, cy + 18)])
        g += ink(blade, 'none', 9, PAPER) + ink(blade, '#e4eaf1', 3.5)
        g += line('M%s L%s' % (P(cx + 1, cy + 14), P(cx + 1, cy - 44)), '#ffffff', 1.6)
        g += ink(rrect(cx - 13, cy + 16, 26, 7, 3), GOLD, 3)
        hilt = rrect(cx - 5, cy + 23, 10, 26, 3)
        g += ink(hilt, 'none', 9, PAPER) + ink(hilt, VERMILION if sgn > 0 else INDIGO, 3)
        for k in range(3):
            y = cy + 28 + k * 7
            g += line('M%s L%s' % (P(cx - 4, y), P(cx + 4, y + 4)), INK, 1.6)
        g += '</g>'
        out.append(g)
    out.append(sparkle(cx, cy - 6, 9, '#ffffff'))
    return ''.join(out)


# ======================================================== stage list
def list_panel():
    """The stage list's board: a mounted washi sheet on a dark lacquer
    backing, with a brush-stroke header band across the top."""
    W, H = 1600, 900
    rng = random.Random(760)
    m, cut = 16, 40
    pts = [(m + cut, m), (W - m - cut, m), (W - m, m + cut), (W - m, H - m - cut), (W - m - cut, H - m), (m + cut, H - m),
           (m, H - m - cut), (m, m + cut)]
    body = [fill(poly([(x, y + 10) for x, y in pts]), '#05061a', ' opacity="0.5"')]
    body.append(ink(poly(pts), '#2a1a16', 6))
    inner = [(x + (14 if x < W / 2 else -14), y + (14 if y < H / 2 else -14)) for x, y in pts]
    sheet = poly(inner)
    body.append(fill(sheet, CREAM))
    cid, cdef = clip_path(sheet)
    body.append('<defs>%s%s</defs>' % (cdef, lin_grad('lpshade', [(0, CREAM_SH, 0), (1, CREAM_SH, 0.9)])))
    body.append('<g clip-path="url(#%s)">' % cid)
    body.append('<rect x="0" y="%d" width="%d" height="%d" fill="url(#lpshade)"/>' % (H - 200, W, 200))
    body.append(washi_fibres(rng, W, H, 200, '#c8b690', (0.2, 0.4), length=(20, 70)))
    # faint gold-leaf mist in the corners
    for (x, y, L) in ((40, 820, 360), (1220, 830, 380), (1300, 170, 280)):
        body.append(cloud_band(x, y, L, 34, '#f1e2b8', '#e3cf9c', rng, 0.7))
    # the header: a sumi stroke carrying the list's title and star total
    hd = []
    n = 40
    for i in range(n + 1):
        t = i / float(n)
        hd.append((300 + 1000 * t, 84 - 38 * (0.75 + 0.25 * min(1, t * 5)) * (1 - max(0, (t - 0.8) / 0.2) ** 1.6 * 0.7)
                   + rng.uniform(-2, 2)))
    bot = [(x, 84 + (84 - y) * 0.95 + rng.uniform(-2, 2)) for x, y in hd]
    head = hd + bot[::-1] + [(292, 100), (286, 84), (292, 66)]
    body.append(fill(smooth_closed(head, 0.6), INK))
    for k in range(8):
        y = 60 + rng.uniform(0, 48)
        x0 = 1150 + rng.uniform(0, 120)
        body.append(brush(bezier_pts((x0, y), (x0 + 60, y + rng.uniform(-3, 3)), (x0 + 120 + rng.uniform(0, 60), y), n=6),
                          taper(6, 4, 5, 0.4, 0.2), INK, ' opacity="0.85"'))
    body.append(fill(smooth_closed([(380, 138), (900, 132), (1220, 138), (900, 146)], 0.6), VERMILION))
    body.append('</g>')
    body.append(line(poly([(x + (30 if x < W / 2 else -30), y + (30 if y < H / 2 else -30)) for x, y in pts]),
                     '#cdbd9c', 3))
    body.append(brush_outline([p for i, p in enumerate(inner) for p in
                               (p, ((p[0] + inner[(i + 1) % 8][0]) / 2, (p[1] + inner[(i + 1) % 8][1]) / 2))], 7, rng, k=0.3))
    for (x, y) in ((m + 30, m + 30), (W - m - 30, m + 30), (W - m - 30, H - m - 30), (m + 30, H - m - 30)):
        body.append(ink(poly([(x, y - 12), (x + 12, y), (x, y + 12), (x - 12, y)]), VERMILION, 3))
    return doc(W, H, body)


TILE = 200
TILE_FACE = (10, 8, 180, 150)   # the plaque (x, y, w, h); the stars sit below it


def tile_base(face, body_col):
    x, y, w, h = TILE_FACE
    out = [fill(rrect(x, y + 8, w, TILE - 14 - y, 26), '#05061a', ' opacity="0.45"')]
    out.append(fill(rrect(x, y, w, TILE - 14 - y, 26), body_col))
    out.append(fill(rrect(x + 8, y + 8, w - 16, h - 16, 18), face))
    return out


def stage_tile(locked=False):
    """An open stage entry: a cream plaque (the game writes the stage number
    on it) over an indigo base that holds the three small stars."""
    rng = random.Random(770 + locked)
    x, y, w, h = TILE_FACE
    if locked:
        out = tile_base('#3a4168', '#1b2040')
    else:
        out = tile_base(CREAM, INDIGO)
    face = rrect(x + 8, y + 8, w - 16, h - 16, 18)
    cid, cdef = clip_path(face)
    out.append('<defs>%s</defs><g clip-path="url(#%s)">' % (cdef, cid))
    if locked:
        out.append(washi_fibres(rng, TILE, TILE, 16, '#5a6290', (0.3, 0.5)))
        for k in range(3):
            yy = y + 40 + k * 36
            out.append(line('M%s Q%s %s %s' % (P(x + 20, yy), P(x + w / 2, yy - 14), P(x + w - 20, yy), ''),
                            '#2a2f50', 3, ' opacity="0.6"'))
    else:
        out.append(fill('M%s Q%s %s %s V%s H%s Z' % (P(x, y + h - 40), P(x + w / 2, y + h - 52), P(x + w, y + h - 40), '',
                                                     f(y + h), f(x)), CREAM_SH))
        out.append(washi_fibres(rng, TILE, TILE, 16, '#c8b690', (0.2, 0.4)))
        # a seigaiha wave corner, the stage painter's motif
        for k in range(3):
            r = 14 + k * 9
            out.append(line('M%s A%s %s 0 0 1 %s' % (P(x + w - 8 - r, y + h - 8), f(r), f(r), P(x + w - 8 + r, y + h - 8)),
                            '#d9c7a0', 3))
        out.append(line('M%s Q%s %s' % (P(x + 26, y + 22), P(x + 60, y + 14), P(x + 110, y + 16)), '#ffffff', 5,
                        ' opacity="0.85"'))
    out.append('</g>')
    out.append(line(face, INK if not locked else '#141833', 3, ' opacity="0.7"'))
    outer = rrect_pts(x, y, w, TILE - 14 - y, 26, 4)
    out.append(brush_outline(outer, 5, rng, INK if not locked else '#0b0d1f'))
    if not locked:
        # gold studs at the plaque's corners
        for (px, py) in ((x + 20, y + 20), (x + w - 20, y + 20)):
            out.append(circle(px, py, 5, GOLD, ' stroke="%s" stroke-width="2"' % INK))
    else:
        for (px, py) in ((x + 20, y + 20), (x + w - 20, y + 20)):
            out.append(circle(px, py, 5, '#4a527f', ' stroke="#0b0d1f" stroke-width="2"'))
    return doc(TILE, TILE, out)


def boss_tile():
    """The theme's boss entry: a larger lacquered plaque with a red demon
    mask and gold horns; stars are not shown on it."""
    S = 240
    rng = random.Random(780)
    out = [fill(rrect(10, 20, S - 20, S - 26, 34), '#05061a', ' opacity="0.5"')]
    defs = [lin_grad('btbg', [(0, '#5a1414', 1), (1, '#2a0a10', 1)])]
    body_d = rrect(10, 10, S - 20, S - 26, 34)
    out.append(fill(body_d, 'url(#btbg)'))
    cid, cdef = clip_path(body_d)
    defs.append(cdef)
    out.append('<g clip-path="url(#%s)">' % cid)
    for k in range(12):
        a = math.radians(k * 30)
        out.append(fill(poly([(120, 112), (120 + math.cos(a - 0.12) * 200, 112 + math.sin(a - 0.12) * 200),
                              (120 + math.cos(a + 0.12) * 200, 112 + math.sin(a + 0.12) * 200)]), '#8a2418',
                        ' opacity="0.45"'))
    out.append(washi_fibres(rng, S, S, 20, '#f3a080', (0.1, 0.25)))
    out.append('</g>')
    out.append(ring(120, 112, 96, GOLD, 3, ' opacity="0.8"'))
    cx, cy = 120, 118
    # horns
    for sx in (-1, 1):
        horn = smooth_closed([(cx + sx * 30, cy - 44), (cx + sx * 56, cy - 78), (cx + sx * 66, cy - 100),
                              (cx + sx * 70, cy - 72), (cx + sx * 52, cy - 32)], 0.8)
        out.append(ink(horn, GOLD, 4))
        out.append(line('M%s Q%s %s' % (P(cx + sx * 40, cy - 44), P(cx + sx * 56, cy - 64), P(cx + sx * 64, cy - 92)),
                        GOLD_LIGHT, 3))
    # the mask
    face = smooth_closed([(cx, cy - 56), (cx + 48, cy - 44), (cx + 58, cy - 6), (cx + 48, cy + 34), (cx + 22, cy + 60),
                          (cx, cy + 64), (cx - 22, cy + 60), (cx - 48, cy + 34), (cx - 58, cy - 6), (cx - 48, cy - 44)], 0.9)
    out.append(ink(face, '#d63a26', 5))
    out.append(fill(smooth_closed([(cx - 40, cy - 36), (cx, cy - 48), (cx + 40, cy - 36), (cx + 20, cy - 30),
                                   (cx - 20, cy - 30)], 0.8), '#f06a4a', ' opacity="0.7"'))
    for sx in (-1, 1):
        brow = poly([(cx + sx * 8, cy - 14), (cx + sx * 44, cy - 30), (cx + sx * 46, cy - 20), (cx + sx * 12, cy - 6)])
        out.append(ink(brow, INK, 2))
        eye = smooth_closed([(cx + sx * 14, cy - 2), (cx + sx * 38, cy - 12), (cx + sx * 40, cy), (cx + sx * 22, cy + 6)], 0.6)
        out.append(ink(eye, GOLD_LIGHT, 3))
        out.append(circle(cx + sx * 28, cy - 2, 4, INK))
    out.append(fill(smooth_closed([(cx - 6, cy + 4), (cx + 6, cy + 4), (cx + 10, cy + 18), (cx - 10, cy + 18)], 0.6),
                    '#9e2418'))
    mouth = smooth_closed([(cx - 32, cy + 26), (cx, cy + 22), (cx + 32, cy + 26), (cx + 22, cy + 46), (cx, cy + 50),
                           (cx - 22, cy + 46)], 0.7)
    out.append(ink(mouth, '#2a0a10', 3))
    out.append(fill(poly([(cx - 26, cy + 28), (cx + 26, cy + 28), (cx + 22, cy + 34), (cx - 22, cy + 34)]), '#fffaf0'))
    for sx in (-1, 1):
        out.append(ink(poly([(cx + sx * 18, cy + 30), (cx + sx * 24, cy + 30), (cx + sx * 20, cy + 44)]), '#fffaf0', 1.6))
    out.append(brush_outline(rrect_pts(10, 10, S - 20, S - 26, 34, 4), 6, rng))
    out.append(ring(120, 112, 104, INK, 2, ' opacity="0.4"'))
    return doc(S, S, out, ''.join(defs))


def done_seal():
    """The boss entry's cleared mark: a vermilion hanko whose cream figure is
    the teacher's flower circle (a spiralled maru ringed with petals)."""
    S = 140
    c = S / 2
    rng = random.Random(790)
    out = []
    edge = wobbly_ring_pts(c, c, 60, 30, rng, 0.03)
    out.append(fill(smooth_closed([(x + 3, y + 4) for x, y in edge]), '#5a1010', ' opacity="0.5"'))
    out.append(fill(smooth_closed(edge), VERMILION))
    out.append(ring(c, c, 52, '#fbe9d6', 5))
    # the spiral maru: two and a half turns of a tapering brush line
    sp = []
    n = 60
    for j in range(n):
        u = j / float(n - 1)
        a = math.radians(-100 + u * 900)
        r = 12 + 26 * (1 - u) ** 0.7
        sp.append((c + math.cos(a) * r, c + 2 + math.sin(a) * r * 0.92))
    out.append(brush(sp[::-1], taper(n, 2, 7, 3, 0.6), '#fbe9d6'))
    # the petals: one scalloped line round the spiral
    pet = []
    for j in range(120):
        a = 2 * math.pi * j / 120
        r = 38 + 8 * abs(math.sin(a * 3.5 + 0.3))
        pet.append((c + math.cos(a) * r, c + 2 + math.sin(a) * r))
    out.append(line(smooth_closed(pet), '#fbe9d6', 4.5))
    # seal paste is never even: a few pale worn flecks
    for k in range(16):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(10, 58)
        out.append(circle(c + math.cos(a) * r, c + math.sin(a) * r, rng.uniform(0.8, 2.2), '#f7b9a0',
                          ' opacity="%.2f"' % rng.uniform(0.3, 0.7)))
    return doc(S, S, out)


def star_limit():
    """A small hanging notice plate for the boss's star demand; the game
    writes the text on it."""
    W, H = 340, 96
    rng = random.Random(795)
    out = []
    # cords up to a nail
    out.append(line('M%s L%s L%s' % (P(60, 22), P(170, 4), P(280, 22)), INK, 3.5))
    out.append(circle(170, 6, 5, GOLD, ' stroke="%s" stroke-width="2"' % INK))
    plate = rrect(8, 20, W - 16, H - 28, 14)
    out.append(fill(rrect(8, 26, W - 16, H - 28, 14), '#05061a', ' opacity="0.45"'))
    out.append(fill(plate, '#2a1a16'))
    out.append(fill(rrect(18, 28, W - 36, H - 44, 8), NIGHT))
    cid, cdef = clip_path(rrect(18, 28, W - 36, H - 44, 8))
    out.append('<defs>%s</defs><g clip-path="url(#%s)">' % (cdef, cid))
    out.append(washi_fibres(rng, W, H, 20, '#4a5690', (0.25, 0.45)))
    out.append('</g>')
    out.append(ink(rrect(18, 28, W - 36, H - 44, 8), 'none', 2.5, GOLD))
    out.append(brush_outline(rrect_pts(8, 20, W - 16, H - 28, 14, 3), 4, rng))
    for x in (28, W - 28):
        out.append(ink(poly([(x, 50), (x + 7, 57), (x, 64), (x - 7, 57)]), VERMILION, 2))
    return doc(W, H, out)


def star_small(on):
    S = 44
    st = smooth_closed(star_pts(22, 23, 19, 8.5, 5), 0.15)
    if on:
        out = [ink(st, 'none', 7, PAPER), ink(st, GOLD, 3),
               fill(smooth_closed(star_pts(20, 20, 8, 3.5, 5), 0.15), '#fff2c4', ' opacity="0.9"')]
    else:
        out = [ink(st, '#2a2f55', 3, '#4a527f')]
    return doc(S, S, out)


# ======================================================== welcome gift
def gift():
    """The welcome gift: a box wrapped in a vermilion furoshiki, two corners
    tied in a knot on top and one hanging down the front, with gold koban and
    mon coins heaped at its foot."""
    W, H = 500, 400
    rng = random.Random(800)
    defs = [lin_grad('gfcloth', [(0, '#e0533a', 1), (1, '#9e2a1c', 1)], 0, 0, 1, 1),
            lin_grad('gfflap', [(0, '#ef6a4c', 1), (1, '#b5341f', 1)], 0, 0, 0, 1)]
    out = ['<ellipse cx="250" cy="360" rx="215" ry="26" fill="#05061a" opacity="0.4"/>']
    # the wrapped box: a soft square, its cloth pulled up to the knot
    body = smooth_closed([(250, 132), (340, 140), (396, 178), (410, 262), (400, 338), (250, 352), (100, 338), (90, 262),
                          (104, 178), (160, 140)], 0.7)
    out.append(ink(body, 'url(#gfcloth)', 6))
    cid, cdef = clip_path(body)
    defs.append(cdef)
    out.append('<g clip-path="url(#%s)">' % cid)
    # a scattered gold pattern of pine-needle pairs and dots on the cloth
    for j in range(5):
        for i in range(7):
            x = 80 + i * 56 + (28 if j % 2 else 0) + rng.uniform(-4, 4)
            y = 150 + j * 46 + rng.uniform(-4, 4)
            out.append(line('M%s L%s L%s' % (P(x - 9, y + 8), P(x, y - 6), P(x + 9, y + 8)), GOLD_LIGHT, 2.6,
                            ' opacity="0.55"'))
            out.append(circle(x + 22, y + 18, 2.4, GOLD_LIGHT, ' opacity="0.5"'))
    # creases running from the knot down to the box's corners
    for (a, b, c) in (((230, 150), (160, 210), (104, 330)), ((270, 150), (340, 210), (396, 330)),
                      ((96, 250), (250, 274), (404, 250))):
        out.append(line('M%s Q%s %s' % (P(*a), P(*b), P(*c)), '#7a1d14', 4, ' opacity="0.45"'))
    out.append(fill(smooth_closed([(130, 170), (196, 150), (222, 166), (156, 200)], 0.7), '#ff9a7a', ' opacity="0.35"'))
    out.append('</g>')
    # the front corner hanging from the knot
    flap = smooth_closed([(222, 142), (278, 142), (300, 230), (252, 300), (200, 230)], 0.5)
    out.append(ink(flap, 'url(#gfflap)', 4.5))
    # its gold hem, a V just inside the edge
    out.append(line('M%s L%s L%s' % (P(212, 226), P(252, 284), P(290, 226)), GOLD, 3, ' opacity="0.9"'))
    # the knot and its two ears
    for sx in (-1, 1):
        ear = smooth_closed([(250 + sx * 10, 126), (250 + sx * 40, 76), (250 + sx * 80, 44), (250 + sx * 90, 70),
                             (250 + sx * 68, 112), (250 + sx * 30, 134)], 0.8)
        out.append(ink(ear, '#c9402a', 5))
        out.append(line('M%s Q%s %s' % (P(250 + sx * 30, 114), P(250 + sx * 50, 84), P(250 + sx * 76, 58)), '#7a1d14', 3,
                        ' opacity="0.7"'))
    out.append(ink(smooth_closed(circle_pts(250, 130, 28, 10, rng, 0.07)), '#b5341f', 5))
    out.append(line('M%s Q%s %s' % (P(230, 122), P(250, 112), P(270, 122)), '#ff9a7a', 3, ' opacity="0.6"'))
    # gold coins heaped at the foot
    for (x, y, a) in ((92, 312, -22), (408, 308, 24), (146, 336, -8), (356, 336, 10)):
        out.append(koban(x, y, 26, a))
    for (x, y, r, t) in ((190, 362, 18, 0.45), (250, 368, 20, 0.45), (312, 362, 18, 0.45), (220, 350, 16, 0.45),
                         (282, 350, 16, 0.45), (250, 340, 17, 0.45), (440, 356, 15, 0.5), (60, 358, 15, 0.5),
                         (392, 262, 17, 1.0), (110, 262, 15, 1.0)):
        out.append(coin(x, y, r, t))
    for (x, y, r) in ((120, 112, 14), (400, 96, 18), (456, 226, 10), (52, 196, 11), (318, 52, 9)):
        out.append(sparkle(x, y, r, '#fff6d8'))
    return doc(W, H, out, ''.join(defs))


def gift_rays():
    """Soft, still rays to lay behind the gift (the scene may turn them
    slowly); they fade out well inside the square."""
    S = 800
    c = S / 2
    defs = [rad_grad('grfade', [(0, '#fff6d8', 0.9), (0.25, GOLD_LIGHT, 0.55), (0.7, GOLD, 0.12), (1, GOLD, 0)]),
            '<mask id="grmask"><rect width="%d" height="%d" fill="url(#grm)"/></mask>' % (S, S),
            rad_grad('grm', [(0, '#ffffff', 1), (0.35, '#ffffff', 0.75), (0.8, '#ffffff', 0.1), (0.95, '#ffffff', 0)]),
            blur_filter('grblur', 5)]
    out = [circle(c, c, c, 'url(#grfade)')]
    rays = []
    for k in range(16):
        a = math.radians(k * 22.5)
        wdt = 0.13 if k % 2 == 0 else 0.08
        rays.append(fill(poly([(c, c), (c + math.cos(a - wdt) * c, c + math.sin(a - wdt) * c),
                               (c + math.cos(a + wdt) * c, c + math.sin(a + wdt) * c)]),
                         '#fff2c4' if k % 2 == 0 else GOLD_LIGHT, ' opacity="%s"' % ('0.7' if k % 2 == 0 else '0.45')))
    out.append('<g mask="url(#grmask)" filter="url(#grblur)">%s</g>' % ''.join(rays))
    return doc(S, S, out, ''.join(defs))


def enso(cx, cy, r, w, a0, sweep, color, rng, op=0.95):
    """A Zen circle in one brush stroke: it swells after the attack and thins
    to a dry tail, leaving a gap where it started."""
    n = 90
    outer, inner = [], []
    for i in range(n + 1):
        t = i / float(n)
        a = math.radians(a0 + sweep * t)
        width = w * (0.35 + 0.65 * math.sin(min(1.0, t * 4) * math.pi / 2)) * (1 - 0.85 * t ** 2.2)
        rr = r + math.sin(t * 9) * 2.5
        outer.append((cx + math.cos(a) * (rr + width / 2), cy + math.sin(a) * (rr + width / 2)))
        inner.append((cx + math.cos(a) * (rr - width / 2), cy + math.sin(a) * (rr - width / 2)))
    out = [fill(poly(outer + inner[::-1]), color, ' opacity="%.2f"' % op)]
    # dry-brush streaks leaving the tail
    for k in range(5):
        a1 = a0 + sweep * rng.uniform(0.7, 0.85)
        a2 = a0 + sweep * rng.uniform(0.95, 1.04)
        rr = r + rng.uniform(-w * 0.3, w * 0.3)
        out.append(line('M%s A%s %s 0 0 1 %s' % (P(cx + math.cos(math.radians(a1)) * rr, cy + math.sin(math.radians(a1)) * rr),
                                                 f(rr), f(rr),
                                                 P(cx + math.cos(math.radians(a2)) * rr, cy + math.sin(math.radians(a2)) * rr)),
                        color, rng.uniform(1.5, 3), ' opacity="%.2f"' % (op * 0.7)))
    return ''.join(out)


def shuriken(cx, cy, r, ang):
    """A four-pointed throwing star in ink with a bright edge and a hole."""
    pts = []
    for k in range(8):
        a = math.radians(ang + k * 45)
        rr = r if k % 2 == 0 else r * 0.3
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    # the blades curve a little, as if spinning
    d = smooth_closed(pts, 0.25)
    return (ink(d, INK, 3, INK) +
            line(smooth_open(pts[:3]), '#8d93a8', 2.2, ' opacity="0.8"') +
            circle(cx, cy, r * 0.14, VERMILION, ' stroke="%s" stroke-width="3"' % INK))


# ======================================================== loading cover
def loading():
    """The loading cover: a sumi wash over night-indigo paper with drifting
    mist and a small emblem in the middle. Opaque; covers 2400 x 1536."""
    W, H = MAP_W, MAP_H
    rng = random.Random(810)
    defs = [rad_grad_user('ldbg', [(0, '#26306a', 1), (0.5, '#161c44', 1), (1, '#07081a', 1)], W / 2, H / 2, W * 0.6),
            blur_filter('ldblur', 50), blur_filter('ldsoft', 10)]
    out = ['<rect width="%d" height="%d" fill="url(#ldbg)"/>' % (W, H)]
    out.append(washi_fibres(rng, W, H, 500, PAPER, (0.03, 0.07), length=(30, 120)))
    blots = []
    for _ in range(22):
        blots.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%.2f"/>'
                     % (f(rng.uniform(0, W)), f(rng.uniform(0, H)), f(rng.uniform(160, 420)), f(rng.uniform(80, 220)),
                        rng.choice(['#05061a', '#0b0e26', '#3a4a86']), rng.uniform(0.25, 0.55)))
    out.append('<g filter="url(#ldblur)">%s</g>' % ''.join(blots))
    # far ink mountains low across the middle, washing into mist
    far = ridge_pts(rng, -40, W + 40, H * 0.74, 260, 7, sharp=1.3)
    out.append(ridge_wash(far, '#1b2452', '#2e3c76', H * 0.74, PAPER, bottom=H))
    out.append(mist(rng, H * 0.7, '#9fb0e0', 0.08, 10, box=(0, W)))
    near = ridge_pts(rng, -40, W + 40, H * 0.86, 160, 9, sharp=1.6)
    out.append(ridge_wash(near, '#0c1030', '#1c2658', H * 0.9, PAPER, bottom=H))
    bands = []
    for (x, y, L, h) in ((-60, 300, 800, 60), (1700, 360, 800, 70), (200, 1320, 900, 70), (1500, 1250, 900, 60)):
        bands.append(cloud_band(x, y, L, h, '#3a4a86', '#8a9ad0', rng, 0.5))
    out.append('<g filter="url(#ldsoft)">%s</g>' % ''.join(bands))
    out.append(stars(rng, 50, (0, 0, W, H * 0.5)))
    # the emblem: a vermilion sun with an ink shuriken, in a cream enso
    cx, cy = W / 2, H / 2
    out.append(circle(cx, cy, 170, '#05061a', ' opacity="0.45" filter="url(#ldsoft)"'))
    out.append(enso(cx, cy, 132, 30, -70, 280, PAPER_LIGHT, rng))
    out.append(circle(cx, cy, 92, VERMILION))
    out.append(ring(cx, cy, 92, INK, 5))
    out.append(ring(cx, cy, 78, '#ef7a5e', 3, ' opacity="0.8"'))
    out.append(shuriken(cx, cy, 64, 45))
    for k in range(12):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(150, 200)
        out.append(circle(cx + math.cos(a) * r, cy + math.sin(a) * r, rng.uniform(2, 5), PAPER_LIGHT,
                          ' opacity="%.2f"' % rng.uniform(0.4, 0.8)))
    defs.append(rad_grad_user('ldvig', [(0.5, '#000000', 0), (1, '#000000', 0.55)], W / 2, H / 2, W * 0.6))
    out.append('<rect width="%d" height="%d" fill="url(#ldvig)"/>' % (W, H))
    return doc(W, H, out, ''.join(defs))


# ======================================================== manifest
def place_rows():
    return ', '.join('theme %d (%d, %d)' % (i, x, y) for i, (x, y) in enumerate(PLACES))


def rows():
    return [
        ('lobby/map_bg', '2400x1536', 'the theme map: a night-painted pilgrim\'s map scroll seen from above (mountains, '
         'a river to the sea, gold mist bands) with a road linking three places: the bamboo grove, the castle town '
         'and the storm shrine. Opaque. Place it at the canvas centre unscaled: it covers 2400x1080 and a 4:3 '
         'view (1920x1440). The 1920x1080 reference view is its middle (x %d..%d, y %d..%d). The places, in '
         'reference-screen pixels from the view\'s top-left: %s; in canvas units (centre origin, y up): %s'
         % (VIEW[0], VIEW[0] + 1920, VIEW[1], VIEW[1] + 1080, place_rows(),
            ', '.join('(%d, %d)' % (x - 960, 540 - y) for x, y in PLACES))),
        ('lobby/theme_0', '380x380', 'theme 0 button: the bamboo grove under the full moon seen through a round '
         'window (radius 150) in a cream frame (outer radius 172) with gold and blue-grey studs; centre (190, 190)'),
        ('lobby/theme_1', '380x380', 'theme 1 button: the castle town at dusk, lanterns and lit windows, same frame '
         'with vermilion studs'),
        ('lobby/theme_2', '380x380', 'theme 2 button: the storm shrine, a torii under a red moon with lightning and '
         'rain, same frame with vermilion studs'),
        ('lobby/theme_locked', '380x380', 'the lock mark laid over a theme button (same size and centre): an ink wash '
         'dimming the window and frame, two chains crossing it and a padlock at (190, 194); hide it when the theme '
         'opens'),
        ('lobby/infinity', '200x200', 'the infinite-mode entry: an ink vortex ("black hole") with six spiral arms, '
         'a black heart with a gold lip and a violet glow; its centre is (100, 100) and the arms repeat every 60 '
         'degrees, so turn it slowly (e.g. -20 degrees a second) about its centre. On the map it reads well at '
         'scale 0.6 just below-right of its theme (its centre about 130 px right of and 130 px below the medallion\'s)'),
        ('lobby/infinity_ring', '260x260', 'optional outer ring for the vortex (same centre): gold band with eight '
         'tomoe commas, meant to turn the other way, slower'),
        ('lobby/top_bar', '2400x150', 'the strip behind the gold and the grade: night-indigo lacquer with a faint '
         'hemp-leaf lattice, a gold rule at y 98 and a brushed lower edge at y ~112 (below it transparent); anchor '
         'it to the top edge with its top at the screen top; the labels sit in y 10..90'),
        ('lobby/grade_plate', '400x100', 'cream plate for the grade name, with a vermilion end band carrying a gold '
         'rank chevron at the left; the name goes in x 110..380, y 12..80'),
        ('lobby/gold_plate', '400x100', 'night-blue pill with a gold rim for the gold counter, a big mon coin at the '
         'left (centre (50, 48)); the amount goes in x 100..370, y 16..80 in cream or gold'),
        ('lobby/btn_roster', '150x150', 'round paper button (as ui/button_round, disc radius 66) with a ninja head '
         'in a red headband: the roster'),
        ('lobby/btn_shop', '150x150', 'round button with a vermilion drawstring coin purse and a gold coin: the shop'),
        ('lobby/btn_settings', '150x150', 'round button with a steel-blue gear: the settings'),
        ('lobby/btn_trophy', '150x150', 'round button with a gold trophy cup and a red star: the achievements'),
        ('lobby/btn_ranking', '150x150', 'round button with a three-step podium and a red star: the leaderboards'),
        ('lobby/btn_versus', '150x150', 'round button with two crossed katana: versus'),
        ('lobby/list_panel', '1600x900', 'the stage list\'s board: a cream washi sheet mounted on dark lacquer, '
         'clipped corners with vermilion knots, a sumi header stroke across the top (x 290..1300, y 46..124, for the '
         'title and the star total in cream) with a vermilion under-stroke; the grid of entries goes in x 60..1540, '
         'y 160..860 (7 columns of 210, 3 rows of 230 fit with room to spare). Fits a 4:3 view unscaled'),
        ('lobby/stage_tile', '200x200', 'an open stage entry (the entry\'s OpenInfo): cream plaque x 18..182, '
         'y 16..150 for the stage number, on an indigo base whose lower band y 150..186 holds the three small '
         'stars (centres about (60, 168), (100, 168), (140, 168) for lobby/star_small_*)'),
        ('lobby/stage_tile_locked', '200x200', 'the same entry shut: greyed indigo plaque and base, same outline, so '
         'stage_tile laid over it opens the entry; put ui/icon_lock at its centre as the Lock mark'),
        ('lobby/boss_tile', '240x240', 'the theme\'s boss entry: a dark crimson lacquer plaque with rays and a red '
         'demon mask with gold horns (mask centre (120, 118)); no stars; sits in the grid\'s last cell and overhangs it'),
        ('lobby/done_seal', '140x140', 'the boss entry\'s cleared mark: a vermilion hanko seal with a cream spiral '
         '"flower circle" (the teacher\'s mark for well done); lay it over the boss tile\'s lower right, tilted'),
        ('lobby/star_limit', '340x96', 'the notice plate for the boss\'s star demand (the game writes "30 ★" and its '
         'words): indigo board in a lacquer frame hanging from a cord; text area x 40..300, y 32..80'),
        ('lobby/star_small_on', '44x44', 'an earned star for the entries'),
        ('lobby/star_small_off', '44x44', 'a missing star for the entries, dim indigo'),
        ('lobby/gift', '500x400', 'the welcome gift: a box wrapped in a vermilion furoshiki with a gold pine-needle '
         'pattern, two corners knotted on top and one hanging down the front, gold koban and mon coins heaped at '
         'its foot, glints; the bundle\'s middle is (250, 240)'),
        ('lobby/gift_rays', '800x800', 'soft gold rays fading to nothing at the edge, to lay behind the gift (centre '
         '(400, 400)); they do not flash; turn them slowly if at all'),
        ('lobby/loading', '2400x1536', 'the loading cover: sumi wash over night-indigo paper with far ridges, mist '
         'and faint gold cloud bands, and a small emblem (a vermilion sun in a cream enso) at the centre. Opaque; '
         'place it at the canvas centre unscaled like map_bg'),
    ]


def write_manifest():
    L = ['# Lobby art', '',
         'Generated by `tools/art/lobby_gen.py`; edit the script, not the SVGs, and re-run '
         '`python3 tools/art/lobby_gen.py` (add `--preview` for PNGs and a contact sheet in /tmp/lobby_preview).', '',
         'Sizes are px on the 1920x1080 screen; points are (x, y) in the sprite\'s own pixels from its top-left '
         'unless said otherwise. No text is baked in. The two full-screen pictures are larger than the reference '
         'screen: put them at the canvas centre without an `Anchor` (or with "center"), unscaled, and they cover '
         'any shape from 4:3 to 19.5:9 ("stretch" would squash them).', '',
         '| Sprite | Size | What |', '|---|---|---|']
    for name, size, what in rows():
        L.append('| %s | %s | %s |' % (name, size, what))
    L.append('')
    write_text(os.path.join('lobby', 'MANIFEST.md'), '\n'.join(L))


# ======================================================== preview
def preview():
    pv = '/tmp/lobby_preview'
    os.makedirs(pv, exist_ok=True)
    art = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'art', 'lobby')
    names = sorted(n[:-4] for n in os.listdir(art) if n.endswith('.svg'))
    for n in names:
        subprocess.check_call(['rsvg-convert', '-o', os.path.join(pv, n + '.png'), os.path.join(art, n + '.svg')])
    # a sheet of the small pieces on a night background
    x = y = rowh = 0
    items = []
    for n in names:
        if n in ('map_bg', 'loading', 'top_bar'):
            continue
        with open(os.path.join(art, n + '.svg')) as fh:
            head = fh.read(400)
        w = int(re.search(r'width="(\d+)"', head).group(1))
        h = int(re.search(r'height="(\d+)"', head).group(1))
        sc = 0.5 if w > 900 else 1.0
        if x + w * sc > 2000:
            x, y, rowh = 0, y + rowh + 20, 0
        items.append('<image x="%d" y="%d" width="%d" height="%d" href="%s.png"/>' % (x, y, w * sc, h * sc, n))
        x += int(w * sc) + 20
        rowh = max(rowh, h * sc)
    sheet = ('<svg xmlns="http://www.w3.org/2000/svg" width="2000" height="%d"><rect width="100%%" height="100%%" '
             'fill="#1d2347"/>%s</svg>' % (y + rowh, ''.join(items)))
    with open(os.path.join(pv, 'sheet.svg'), 'w') as fh:
        fh.write(sheet)
    subprocess.check_call(['rsvg-convert', '-o', os.path.join(pv, 'sheet.png'), os.path.join(pv, 'sheet.svg')], cwd=pv)
    # how a scene could lay the pieces out, on the three screen shapes
    for (vw, vh) in ((1920, 1080), (2400, 1080), (1920, 1440)):
        dx, dy = (vw - 1920) / 2.0, (vh - 1080) / 2.0
        im = []

        def put(n, x, y, w, h, extra=''):
            im.append('<image x="%s" y="%s" width="%d" height="%d" href="%s.png"%s/>' % (f(x + dx), f(y + dy), w, h, n, extra))
        put('map_bg', 960 - MAP_W / 2.0, 540 - MAP_H / 2.0, MAP_W, MAP_H)
        im.append('<image x="%s" y="0" width="2400" height="150" href="top_bar.png"/>' % f(vw / 2.0 - 1200))
        put('grade_plate', 1480, 14 - dy, 400, 100)
        put('gold_plate', 40, 14 - dy, 400, 100)
        for i, (x, y) in enumerate(PLACES):
            put('theme_%d' % i, x - 190, y - 190, 380, 380)
            put('infinity_ring', x + 130 - 80, y + 130 - 80, 160, 160)
            put('infinity', x + 130 - 62, y + 130 - 62, 124, 124)
        put('theme_locked', PLACES[2][0] - 190, PLACES[2][1] - 190, 380, 380)
        for k, n in enumerate(('roster', 'shop', 'versus', 'trophy', 'ranking', 'settings')):
            put('btn_' + n, 300 + k * 220 - 75, 1080 - 100 - 75 + dy, 150, 150)
        svgm = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (vw, vh, ''.join(im)))
        name = 'mock_map_%dx%d' % (vw, vh)
        with open(os.path.join(pv, name + '.svg'), 'w') as fh:
            fh.write(svgm)
        subprocess.check_call(['rsvg-convert', '-o', os.path.join(pv, name + '.png'), os.path.join(pv, name + '.svg')])
    im = ['<image x="-240" y="-228" width="2400" height="1536" href="map_bg.png"/>',
          '<rect width="1920" height="1080" fill="#05061a" opacity="0.55"/>',
          '<image x="160" y="140" width="1600" height="900" href="list_panel.png"/>']
    for k in range(21):
        col, row = k % 7, k // 7
        x, y = 160 + 60 + 35 + col * 210, 140 + 160 + row * 230
        if k == 20:
            im.append('<image x="%d" y="%d" width="240" height="240" href="boss_tile.png"/>' % (x - 20, y - 20))
            im.append('<image x="%d" y="%d" width="340" height="96" href="star_limit.png"/>' % (x - 70, y + 150))
            continue
        im.append('<image x="%d" y="%d" width="200" height="200" href="stage_tile_locked.png"/>' % (x, y))
        if k < 8:
            im.append('<image x="%d" y="%d" width="200" height="200" href="stage_tile.png"/>' % (x, y))
            for j in range(3):
                im.append('<image x="%d" y="%d" width="40" height="40" href="star_small_%s.png"/>'
                          % (x + 40 + j * 40, y + 148, 'on' if j < (k % 4) else 'off'))
    im.append('<image x="1560" y="760" width="140" height="140" href="done_seal.png" transform="rotate(-12 1630 830)"/>')
    with open(os.path.join(pv, 'mock_list.svg'), 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">%s</svg>' % ''.join(im))
    subprocess.check_call(['rsvg-convert', '-o', os.path.join(pv, 'mock_list.png'), os.path.join(pv, 'mock_list.svg')])
    with open(os.path.join(pv, 'mock_gift.svg'), 'w') as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">'
                 '<image x="-240" y="-228" width="2400" height="1536" href="loading.png"/>'
                 '<rect width="1920" height="1080" fill="#05061a" opacity="0.5"/>'
                 '<image x="560" y="140" width="800" height="800" href="gift_rays.png"/>'
                 '<image x="710" y="340" width="500" height="400" href="gift.png"/></svg>')
    subprocess.check_call(['rsvg-convert', '-o', os.path.join(pv, 'mock_gift.png'), os.path.join(pv, 'mock_gift.svg')])
    print(pv)


def build():
    write('lobby/map_bg', map_bg())
    for no in range(3):
        write('lobby/theme_%d' % no, medallion(no))
    write('lobby/theme_locked', theme_locked())
    write('lobby/infinity', infinity())
    write('lobby/infinity_ring', infinity_ring())
    write('lobby/top_bar', top_bar())
    write('lobby/grade_plate', grade_plate())
    write('lobby/gold_plate', gold_plate())
    for name, glyph, seed in (('roster', glyph_ninja, 751), ('shop', glyph_shop, 752), ('settings', glyph_gear, 753),
                              ('trophy', glyph_trophy, 754), ('ranking', glyph_ranking, 755),
                              ('versus', glyph_versus, 756)):
        write('lobby/btn_' + name, round_button(glyph, seed))
    write('lobby/list_panel', list_panel())
    write('lobby/stage_tile', stage_tile(False))
    write('lobby/stage_tile_locked', stage_tile(True))
    write('lobby/boss_tile', boss_tile())
    write('lobby/done_seal', done_seal())
    write('lobby/star_limit', star_limit())
    write('lobby/star_small_on', star_small(True))
    write('lobby/star_small_off', star_small(False))
    write('lobby/gift', gift())
    write('lobby/gift_rays', gift_rays())
    write('lobby/loading', loading())
    write_manifest()


if __name__ == '__main__':
    build()
    if '--preview' in sys.argv:
        preview()
