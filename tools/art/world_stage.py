#!/usr/bin/env python3
"""Stage art: theme backgrounds, parallax strips, folding-screen panels,
stairs, frame decorations and scrolls.  Writes content/art/stage/*.svg and
content/art/stage/MANIFEST.md.  Python 3 standard library only.
"""

import math
import random
import re

from world_common import (
    INK, PAPER, PAPER_LIGHT, VERMILION, VERMILION_DARK, GOLD, GOLD_DARK, GOLD_LIGHT,
    f, P, doc, write, manifest, smooth_closed, smooth_open, poly, ribbon_pts, taper,
    brush, jitter, circle_pts, rot, ink, line, fill, washi_fibres, lin_grad, rad_grad,
    lin_grad_user, rad_grad_user, bezier_pts, resample, star_pts)

W, H = 1920, 1080


# ------------------------------------------------------------ shared pieces

def sky(gid, stops):
    return lin_grad(gid, stops), '<rect width="%d" height="%d" fill="url(#%s)"/>' % (W, H, gid)


def stars(rng, n, box, color=PAPER):
    x0, y0, x1, y1 = box
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.choice([0.8, 1.0, 1.2, 1.6, 2.2])
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%.2f"/>'
                   % (f(x), f(y), f(r), color, rng.uniform(0.25, 0.8)))
        if r > 2:
            out.append(line('M%s L%s M%s L%s' % (P(x - 6, y), P(x + 6, y), P(x, y - 6), P(x, y + 6)),
                            color, 0.8, ' opacity="0.5"'))
    return ''.join(out)


def moon(cx, cy, r, rng, face=PAPER, shade='#d9ccb0', halo=PAPER, halo_op=1.0, maria=0.22):
    out = []
    for k, op in ((2.3, 0.035), (1.75, 0.05), (1.35, 0.08), (1.12, 0.12)):
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%.3f"/>'
                   % (f(cx), f(cy), f(r * k), halo, op * halo_op))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r), face))
    # maria: a few soft blotches, kept faint so the disc still reads as paper
    for _ in range(5):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.15, 0.55) * r
        rr = rng.uniform(0.12, 0.3) * r
        pts = circle_pts(cx + math.cos(a) * d, cy + math.sin(a) * d, rr, 9, rng, 0.25)
        out.append(fill(smooth_closed(pts), shade, ' opacity="%.2f"' % maria))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.5"/>'
               % (f(cx), f(cy), f(r - 1), shade))
    return ''.join(out)


_CLIP_N = [0]


def cloud_band(x, y, length, h, color, edge, rng, op=1.0, lobes=None):
    """A stylised cloud bank: overlapping round lobes of varied size sitting
    on a flat bottom, the outer contour traced with a thin paper line (lobe
    strokes drawn first, fills over them, so only the outside edge shows)."""
    _CLIP_N[0] += 1
    cid = 'cb%d' % _CLIP_N[0]
    n = lobes or max(3, int(length / (h * 0.9)))
    circles = []
    for k in range(n):
        u = (k + 0.5) / n
        r = h * (0.45 + 0.55 * math.sin(math.pi * u)) * rng.uniform(0.8, 1.15)
        cx = x + u * length + rng.uniform(-0.15, 0.15) * length / n
        circles.append((cx, y - r * 0.35, r))
    # a low tail at each end
    circles.append((x - h * 0.2, y - h * 0.1, h * 0.3))
    circles.append((x + length + h * 0.2, y - h * 0.1, h * 0.3))
    strokes = ''.join('<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="4.4"/>'
                      % (f(cx), f(cy), f(r), edge) for cx, cy, r in circles)
    fills = ''.join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r), color)
                    for cx, cy, r in circles)
    clip = '<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>' % (
        cid, f(x - h * 2), f(y - h * 3), f(length + h * 4), f(h * 3))
    inner = ('<g opacity="0.55">%s</g>' % strokes) + fills
    # a thin line along the flat bottom
    bottom = line('M%s L%s' % (P(x - h * 0.4, y), P(x + length + h * 0.4, y)), edge, 1.6, ' opacity="0.35"')
    return '<defs>%s</defs><g opacity="%.2f"><g clip-path="url(#%s)">%s</g>%s</g>' % (clip, op, cid, inner, bottom)


def ridge_pts(rng, x0, x1, base, amp, n_peaks, jag=0.25, sharp=1.6):
    """Mountain profile from x0 to x1: a few peaks of random height."""
    peaks = sorted(rng.uniform(x0, x1) for _ in range(n_peaks))
    hs = [amp * rng.uniform(0.45, 1.0) for _ in peaks]
    ws = [rng.uniform(0.6, 1.3) * (x1 - x0) / n_peaks for _ in peaks]
    out = []
    steps = int((x1 - x0) / 12)
    for k in range(steps + 1):
        x = x0 + (x1 - x0) * k / steps
        y = 0.0
        for px, ph, pw in zip(peaks, hs, ws):
            u = abs(x - px) / pw
            if u < 1:
                y = max(y, ph * (1 - u) ** sharp)
        y += amp * jag * 0.2 * (math.sin(x * 0.031 + n_peaks) + 0.6 * math.sin(x * 0.077 + amp))
        out.append((x, base - y))
    return out


def ridge(pts, color, bottom=H, extra=''):
    d = poly([(pts[0][0], bottom)] + pts + [(pts[-1][0], bottom)])
    return fill(d, color, extra)


_GRAD_N = [0]


def ridge_wash(pts, top_color, foot_color, foot_y, edge=None, bottom=H):
    """Sumi-e style ridge: dark at the crest, washing out toward the mist at
    foot_y, with a faint dry-brush line along the crest."""
    _GRAD_N[0] += 1
    gid = 'rw%d' % _GRAD_N[0]
    top = min(p[1] for p in pts)
    g = lin_grad_user(gid, [(0, top_color, 1), (1, foot_color, 1)], 0, top, 0, foot_y)
    d = poly([(pts[0][0], bottom)] + pts + [(pts[-1][0], bottom)])
    out = '<defs>%s</defs>' % g + fill(d, 'url(#%s)' % gid)
    if edge:
        out += line(smooth_open(pts[::2]), edge, 2, ' opacity="0.28"')
    return out


def mist(rng, y, color, op, n=5, h=(18, 40), box=(0, W)):
    out = []
    for _ in range(n):
        x = rng.uniform(box[0] - 200, box[1])
        L = rng.uniform(350, 800)
        hh = rng.uniform(*h)
        yy = y + rng.uniform(-25, 25)
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" opacity="%.2f"/>'
                   % (f(x), f(yy), f(L), f(hh), f(hh / 2), color, op))
    return ''.join(out)


def bamboo_stalk(rng, x, y_top, y_bot, w, color, edge, lean=0.0, leaves=True, leaf_color=None,
                 node_gap=(110, 150), leaf_prob=0.45):
    """One bamboo culm: a slightly leaning tube with nodes and leaf sprays."""
    out = []
    leaf_color = leaf_color or color
    top = (x + lean, y_top)
    bot = (x, y_bot)
    L = y_bot - y_top

    def at(v):  # v in 0..1 from bottom to top
        return (bot[0] + (top[0] - bot[0]) * v, bot[1] + (top[1] - bot[1]) * v)
    body = [(at(0)[0] - w / 2, y_bot), (at(1)[0] - w * 0.42, y_top), (at(1)[0] + w * 0.42, y_top),
            (at(0)[0] + w / 2, y_bot)]
    out.append(fill(poly(body), color))
    # moonlit edge
    out.append(line('M%s L%s' % (P(at(0)[0] - w * 0.28, y_bot), P(at(1)[0] - w * 0.22, y_top)),
                    edge, max(1.5, w * 0.12), ' opacity="0.55"'))
    y = y_bot - rng.uniform(*node_gap) * 0.5
    nodes = []
    while y > y_top + 20:
        v = (y_bot - y) / L
        cx = at(v)[0]
        ww = w * (1 - 0.16 * v)
        out.append(line('M%s Q%s %s' % (P(cx - ww * 0.62, y), P(cx, y + 4), P(cx + ww * 0.62, y)),
                        edge, max(1.2, w * 0.09), ' opacity="0.7"'))
        out.append(fill('M%s L%s L%s L%s Z' % (P(cx - ww * 0.6, y - 3), P(cx + ww * 0.6, y - 3),
                                               P(cx + ww * 0.55, y + 3), P(cx - ww * 0.55, y + 3)),
                        color))
        nodes.append((cx, y, ww))
        y -= rng.uniform(*node_gap)
    if leaves:
        for (cx, ny, ww) in nodes:
            if rng.random() > leaf_prob or ny > y_bot - 250:
                continue
            side = rng.choice([-1, 1])
            out.append(bamboo_spray(rng, cx + side * ww * 0.4, ny, side, leaf_color, scale=w / 34.0))
    return ''.join(out)


def bamboo_spray(rng, x, y, side, color, scale=1.0):
    out = []
    # twig
    tx, ty = x + side * 55 * scale, y - 38 * scale
    out.append(line('M%s Q%s %s' % (P(x, y), P(x + side * 20 * scale, y - 28 * scale), P(tx, ty)),
                    color, 2.5 * scale))
    n = rng.randint(3, 5)
    for k in range(n):
        a = math.radians(rng.uniform(-10, 70)) if side > 0 else math.radians(180 - rng.uniform(-10, 70))
        L = rng.uniform(55, 95) * scale
        bx, by = tx + rng.uniform(-8, 8) * scale, ty + rng.uniform(-6, 6) * scale
        ex, ey = bx + math.cos(a) * L, by + math.sin(a) * L * 0.9 + L * 0.25
        c = bezier_pts((bx, by), ((bx + ex) / 2, (by + ey) / 2 - 8 * scale), (ex, ey), n=9)
        out.append(brush(c, taper(9, 1.0, 11 * scale, 0.5, 0.3), color))
    return ''.join(out)


def pine_tree(rng, x, base, h, color, edge=None):
    """Cedar silhouette: a tapering trunk carrying clumps of foliage with
    serrated (needled) lower edges, alternating sides, and a pointed crown."""
    out = []
    out.append(fill(poly([(x - h * 0.022 - 3, base), (x - 2, base - h), (x + 2, base - h), (x + h * 0.022 + 3, base)]), color))
    n = 7
    for k in range(n):
        v = k / (n - 1)
        yy = base - h * (0.3 + 0.62 * v)
        ww = (1 - v * 0.8) * h * 0.2 + 10
        side = (-1 if k % 2 else 1) * (1 - v) * ww * 0.35
        cx = x + side
        hh = ww * 0.55
        pts = []
        for j in range(9):
            a = math.pi + math.pi * j / 8
            pts.append((cx + math.cos(a) * ww, yy + math.sin(a) * hh * rng.uniform(0.8, 1.1)))
        teeth = 7
        for j in range(teeth):
            u = 1 - (j + 0.5) / teeth
            pts.append((cx - ww + 2 * ww * u, yy + (hh * 0.35 if j % 2 == 0 else hh * 0.05)))
        out.append(fill(smooth_closed(pts, 0.6), color))
        if edge:
            out.append(line(smooth_open(pts[1:6]), edge, 2, ' opacity="0.3"'))
    out.append(fill(poly([(x - h * 0.06, base - h * 0.86), (x, base - h * 1.04), (x + h * 0.06, base - h * 0.86)]), color))
    return ''.join(out)


def roof_house(rng, x, base, w, wall_h, roof_h, color, tile, lit=None, lit_op=0.8):
    """A machiya house: wall with lit lattice windows under a tiled roof with
    upturned eaves."""
    out = []
    out.append(fill(poly([(x, base), (x, base - wall_h), (x + w, base - wall_h), (x + w, base)]), color))
    if lit:
        nwin = max(1, int(w / 90))
        for k in range(nwin):
            if rng.random() < 0.3:
                continue
            ww = min(56.0, w / nwin * 0.55)
            wx = x + (k + 0.5) * w / nwin - ww / 2
            wy = base - wall_h * 0.72
            wh = wall_h * 0.42
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="%.2f"/>'
                       % (f(wx), f(wy), f(ww), f(wh), lit, lit_op * rng.uniform(0.6, 1.0)))
            grid = ''.join('M%s L%s ' % (P(wx + ww * j / 4, wy), P(wx + ww * j / 4, wy + wh)) for j in range(1, 4))
            grid += 'M%s L%s' % (P(wx, wy + wh / 2), P(wx + ww, wy + wh / 2))
            out.append(line(grid, color, 2))
    ry = base - wall_h
    over = w * 0.1
    roof = [(x - over, ry + 6)]
    roof += bezier_pts((x - over, ry + 6), (x + w * 0.1, ry - roof_h * 0.25), (x + w * 0.15, ry - roof_h), n=6)[1:]
    roof += [(x + w * 0.85, ry - roof_h)]
    roof += bezier_pts((x + w * 0.85, ry - roof_h), (x + w * 0.9, ry - roof_h * 0.25), (x + w + over, ry + 6), n=6)[1:]
    out.append(fill(poly(roof), color))
    # ridge cap and tile lines
    out.append(fill(poly([(x + w * 0.12, ry - roof_h - 7), (x + w * 0.88, ry - roof_h - 7),
                          (x + w * 0.86, ry - roof_h + 2), (x + w * 0.14, ry - roof_h + 2)]), color))
    nt = int(w / 16)
    tl = []
    for k in range(1, nt):
        u = k / nt
        tx = x + w * 0.15 + (w * 0.7) * u
        bx = x - over + (w + 2 * over) * u
        tl.append('M%s L%s' % (P(tx, ry - roof_h + 4), P(bx, ry + 2)))
    out.append(line(' '.join(tl), tile, 1.5, ' opacity="0.45"'))
    out.append(line('M%s L%s' % (P(x - over, ry + 6), P(x + w + over, ry + 6)), tile, 2.5, ' opacity="0.6"'))
    return ''.join(out)


def lantern_small(x, y, s, glow=True, body=VERMILION, cap=INK):
    out = []
    if glow:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.10"/>' % (f(x), f(y), f(28 * s), GOLD))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.14"/>' % (f(x), f(y), f(18 * s), GOLD))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(x), f(y), f(11 * s), f(14 * s), body))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.55"/>'
               % (f(x - 2 * s), f(y - 2 * s), f(5 * s), f(9 * s), GOLD_LIGHT))
    for k in (-1, 1):
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                   % (f(x - 6 * s), f(y + k * 13 * s - (3 * s if k < 0 else 0)), f(12 * s), f(3 * s), cap))
    return ''.join(out)


def string_of_lanterns(x0, y0, x1, y1, sag, n, s, cord=INK):
    pts = bezier_pts((x0, y0), ((x0 + x1) / 2, max(y0, y1) + sag), (x1, y1), n=30)
    out = [line(smooth_open(pts), cord, 2)]
    for k in range(n):
        u = (k + 0.5) / n
        i = int(u * (len(pts) - 1))
        px, py = pts[i]
        out.append(line('M%s L%s' % (P(px, py), P(px, py + 10 * s)), cord, 1.5))
        out.append(lantern_small(px, py + 24 * s, s))
    return ''.join(out)


def torii(cx, base, span, height, color, accent=None, accent_op=0.6):
    """A torii silhouette sized from its pillar span: splayed pillars on
    footings, nuki tie beam, centre strut, shimaki and the kasagi top beam
    with upswept ends."""
    out = []
    pw = span * 0.075
    lx, rx = cx - span / 2, cx + span / 2
    top = base - height
    kt = span * 0.06          # kasagi thickness
    up = span * 0.06          # upsweep of the kasagi ends
    ext = span * 0.2          # overhang past the pillars
    st = span * 0.04          # shimaki thickness
    shim_y = top + kt + span * 0.012
    nuki_y = top + height * 0.24
    nt = span * 0.042
    for px, lean in ((lx, -1), (rx, 1)):
        out.append(fill(poly([(px - pw / 2 + lean * span * 0.012 - (span * 0.012 if lean < 0 else 0), base),
                              (px - pw / 2, shim_y), (px + pw / 2, shim_y),
                              (px + pw / 2 + lean * span * 0.012 + (span * 0.012 if lean > 0 else 0), base)]), color))
        out.append(fill(poly([(px - pw * 0.8, base), (px - pw * 0.72, base - span * 0.04),
                              (px + pw * 0.72, base - span * 0.04), (px + pw * 0.8, base)]), color))
    out.append(fill(poly([(lx - pw * 1.5, nuki_y), (rx + pw * 1.5, nuki_y), (rx + pw * 1.45, nuki_y + nt),
                          (lx - pw * 1.45, nuki_y + nt)]), color))
    out.append(fill(poly([(cx - pw * 0.32, shim_y), (cx + pw * 0.32, shim_y), (cx + pw * 0.32, nuki_y),
                          (cx - pw * 0.32, nuki_y)]), color))
    out.append(fill(poly([(lx - ext * 0.8, shim_y), (rx + ext * 0.8, shim_y), (rx + ext * 0.76, shim_y + st),
                          (lx - ext * 0.76, shim_y + st)]), color))
    k = bezier_pts((lx - ext, top - up), (cx - span * 0.25, top + up * 0.15), (cx, top + up * 0.1), n=12)
    k += bezier_pts((cx, top + up * 0.1), (cx + span * 0.25, top + up * 0.15), (rx + ext, top - up), n=12)[1:]
    k += bezier_pts((rx + ext - kt * 0.5, top - up + kt * 0.8), (cx + span * 0.25, top + kt + up * 0.1),
                    (cx, top + kt), n=12)
    k += bezier_pts((cx, top + kt), (cx - span * 0.25, top + kt + up * 0.1),
                    (lx - ext + kt * 0.5, top - up + kt * 0.8), n=12)[1:]
    out.append(fill(poly(k), color))
    if accent:
        hl = bezier_pts((lx - ext + 8, top - up + 6), (cx - span * 0.25, top + up * 0.15 + 6), (cx, top + up * 0.1 + 6), n=12)
        hl += bezier_pts((cx, top + up * 0.1 + 6), (cx + span * 0.25, top + up * 0.15 + 6), (rx + ext - 8, top - up + 6), n=12)[1:]
        out.append(line(smooth_open(hl), accent, max(2, span * 0.005), ' opacity="%.2f"' % accent_op))
        for px in (lx, rx):
            out.append(line('M%s L%s' % (P(px - pw / 2 + pw * 0.14, shim_y + st + 6), P(px - pw / 2 + pw * 0.1, base - span * 0.05)),
                            accent, max(2, span * 0.005), ' opacity="%.2f"' % accent_op))
        out.append(line('M%s L%s' % (P(lx - pw * 1.4, nuki_y + 3), P(rx + pw * 1.4, nuki_y + 3)),
                        accent, max(1.5, span * 0.004), ' opacity="%.2f"' % (accent_op * 0.7)))
    return ''.join(out)


def stone_lantern(x, base, s, color, glow=None):
    """Toro: stacked base, post, light box, umbrella roof, jewel."""
    out = []
    def r(x0, y0, w, h):
        return fill(poly([(x - w / 2, y0), (x + w / 2, y0), (x + w / 2, y0 - h), (x - w / 2, y0 - h)]), color)
    y = base
    out.append(r(x, y, 70 * s, 14 * s)); y -= 14 * s
    out.append(r(x, y, 24 * s, 70 * s)); y -= 70 * s
    out.append(r(x, y, 56 * s, 12 * s)); y -= 12 * s
    box_y = y
    out.append(r(x, y, 40 * s, 38 * s)); y -= 38 * s
    if glow:
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.18"/>' % (f(x), f(box_y - 19 * s), f(40 * s), glow))
        out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.85"/>'
                   % (f(x - 10 * s), f(box_y - 30 * s), f(20 * s), f(22 * s), glow))
    roof = [(x - 50 * s, y + 4 * s), (x - 30 * s, y - 14 * s), (x + 30 * s, y - 14 * s), (x + 50 * s, y + 4 * s),
            (x + 44 * s, y + 4 * s), (x, y - 2 * s), (x - 44 * s, y + 4 * s)]
    out.append(fill(poly([(x - 52 * s, y + 2 * s), (x - 22 * s, y - 22 * s), (x + 22 * s, y - 22 * s),
                          (x + 52 * s, y + 2 * s)]), color))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y - 28 * s), f(9 * s), color))
    return ''.join(out)


def rain(rng, n, color, op, ang=14, box=(0, 0, W, H)):
    x0, y0, x1, y1 = box
    a = math.radians(ang)
    segs = []
    for _ in range(n):
        x, y = rng.uniform(x0 - 200, x1), rng.uniform(y0, y1)
        L = rng.uniform(30, 80)
        segs.append('M%s L%s' % (P(x, y), P(x + math.sin(a) * L, y + math.cos(a) * L)))
    return line(' '.join(segs), color, 1.4, ' opacity="%.2f"' % op)


def lightning(rng, x, y, length, color):
    pts = [(x, y)]
    cx, cy = x, y
    while cy < y + length:
        cx += rng.uniform(-40, 40)
        cy += rng.uniform(30, 70)
        pts.append((cx, cy))
    out = [line(poly(pts, False), color, 12, ' opacity="0.15"'),
           line(poly(pts, False), color, 4.5, ' opacity="0.9"')]
    # one branch
    i = len(pts) // 2
    bx, by = pts[i]
    br = [(bx, by)]
    for _ in range(3):
        bx += rng.uniform(10, 45)
        by += rng.uniform(25, 50)
        br.append((bx, by))
    out.append(line(poly(br, False), color, 2.5, ' opacity="0.75"'))
    return ''.join(out)


def storm_cloud(rng, x, y, w, h, color, edge):
    """Heavy cloud mass with curled scroll-painting lobes along its lower edge."""
    out = []
    pts = []
    n = 14
    for k in range(n):
        a = math.pi + math.pi * k / (n - 1)
        pts.append((x + w / 2 + math.cos(a) * w / 2 * rng.uniform(0.9, 1.05),
                    y + math.sin(a) * h * rng.uniform(0.7, 1.1)))
    # flat-ish lumpy bottom
    m = 7
    for k in range(m):
        u = 1 - (k + 0.5) / m
        pts.append((x + w * u, y + h * 0.25 + rng.uniform(-10, 14)))
    d = smooth_closed(pts, 0.9)
    out.append(fill(d, color))
    # curls
    for k in range(int(w / 160)):
        cx = x + 80 + k * 160 + rng.uniform(-30, 30)
        cy = y + h * 0.18 + rng.uniform(-10, 10)
        r = rng.uniform(18, 30)
        spiral = []
        for j in range(24):
            a = j / 23 * 1.7 * 2 * math.pi
            rr = r * (1 - j / 30)
            spiral.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8))
        out.append(line(smooth_open(spiral), edge, 2.5, ' opacity="0.5"'))
    out.append(line(smooth_open(pts[:n]), edge, 2, ' opacity="0.35"'))
    return ''.join(out)


# ------------------------------------------------------------ backgrounds

def bg_0():
    rng = random.Random(100)
    defs, body = [], []
    g, r = sky('sky0', [(0, '#0b1030', 1), (0.55, '#1c2a5e', 1), (0.8, '#2d4078', 1), (1, '#1a2550', 1)])
    defs.append(g); body.append(r)
    body.append(washi_fibres(rng, W, H, 260, PAPER, (0.02, 0.06)))
    body.append(stars(rng, 90, (0, 0, W, 520)))
    body.append(moon(1430, 250, 150, rng))
    body.append(cloud_band(1170, 350, 420, 56, '#26366e', PAPER, rng, 0.95))
    body.append(cloud_band(160, 250, 560, 50, '#22306a', PAPER, rng, 0.8))
    body.append(cloud_band(1540, 450, 460, 44, '#2a3b75', PAPER, rng, 0.9))
    # distant mountains: three ridges, each darker and nearer
    far = ridge_pts(rng, -40, W + 40, 700, 330, 5, sharp=1.3)
    body.append(ridge_wash(far, '#2a3b74', '#4a5d98', 700, PAPER))
    # snow streaks on the far ridge
    for i in range(0, len(far) - 1, 3):
        x, y = far[i]
        if y < 520:
            body.append(line('M%s L%s' % (P(x, y + 6), P(x + rng.uniform(-14, 14), y + rng.uniform(40, 90))),
                             PAPER, 2, ' opacity="0.22"'))
    body.append(mist(rng, 600, '#9fb0e0', 0.10, 7))
    mid = ridge_pts(rng, -40, W + 40, 790, 240, 6, sharp=1.5)
    body.append(ridge_wash(mid, '#1e2b5c', '#3b4d88', 800, PAPER))
    body.append(mist(rng, 730, '#9fb0e0', 0.09, 6))
    near = ridge_pts(rng, -40, W + 40, 880, 150, 7, sharp=1.8)
    body.append(ridge_wash(near, '#141f45', '#2c3c74', 900, PAPER))
    body.append(mist(rng, 850, '#b8c4ea', 0.07, 6))
    # distant bamboo in the mist (behind the play area, low contrast)
    for k in range(26):
        x = rng.uniform(0, W)
        if 560 < x < 1360 and rng.random() < 0.6:
            continue
        body.append(bamboo_stalk(rng, x, rng.uniform(380, 560), 1090, rng.uniform(10, 16), '#1f2d5a', '#4a5f98',
                                 lean=rng.uniform(-20, 20), leaf_color='#1f2d5a', node_gap=(70, 100)))
    # ground
    body.append(ridge(ridge_pts(rng, -40, W + 40, 1000, 40, 6), '#0f1736'))
    # near bamboo framing both edges
    for x, w_, lean in ((40, 44, 30), (150, 36, -18), (250, 30, 22), (330, 24, -10),
                        (1640, 26, 16), (1730, 34, -24), (1820, 42, 14), (1905, 38, -8)):
        body.append(bamboo_stalk(rng, x, -20, 1100, w_, '#0a0f24', '#4d6aa0', lean=lean, leaf_color='#0a0f24',
                                 leaf_prob=0.8))
    return doc(W, H, body, ''.join(defs))


def bg_1():
    rng = random.Random(101)
    defs, body = [], []
    g, r = sky('sky1', [(0, '#0c0b2a', 1), (0.5, '#22195a', 1), (0.78, '#45296e', 1), (1, '#6a3560', 1)])
    defs.append(g); body.append(r)
    body.append(washi_fibres(rng, W, H, 260, PAPER, (0.02, 0.06)))
    body.append(stars(rng, 80, (0, 0, W, 480)))
    body.append(moon(470, 230, 130, rng))
    body.append(cloud_band(200, 320, 460, 52, '#2c2370', PAPER, rng, 0.9))
    body.append(cloud_band(1280, 210, 560, 48, '#2a2168', PAPER, rng, 0.8))
    # warm town glow along the horizon
    defs.append(lin_grad('glow1', [(0, '#e8b74a', 0), (1, '#e8b74a', 0.22)]))
    body.append('<rect y="620" width="%d" height="460" fill="url(#glow1)"/>' % W)
    # castle on its hill, right of centre
    hill = ridge_pts(rng, 1050, 1900, 760, 120, 2, sharp=0.8, jag=0.1)
    body.append(ridge(hill, '#1d1845'))
    body.append(castle(1480, 650, '#1d1845', rng))
    # back row of rooftops
    x = -60
    while x < W:
        w_ = rng.uniform(160, 260)
        body.append(roof_house(rng, x, 905, w_, rng.uniform(70, 110), rng.uniform(50, 70), '#1a1640', '#5a4a8a',
                               lit=GOLD, lit_op=0.55))
        x += w_ + rng.uniform(10, 40)
    body.append(mist(rng, 850, '#e8b74a', 0.05, 6))
    # lantern strings over the back row
    body.append(string_of_lanterns(-20, 700, 620, 720, 70, 6, 0.9))
    body.append(string_of_lanterns(1300, 730, 1940, 690, 80, 6, 0.9))
    # front row, darker and taller
    x = -100
    while x < W:
        w_ = rng.uniform(240, 360)
        body.append(roof_house(rng, x, 1090, w_, rng.uniform(110, 150), rng.uniform(70, 90), '#0d0b22', '#3a3066',
                               lit=GOLD, lit_op=0.75))
        x += w_ + rng.uniform(20, 60)
    # big framing lantern string across the top corners
    body.append(string_of_lanterns(-40, 40, 520, 10, 120, 5, 1.5))
    body.append(string_of_lanterns(1420, 20, 1960, 60, 110, 5, 1.5))
    return doc(W, H, body, ''.join(defs))


def castle(cx, base, color, rng):
    """Tenshu keep: sloped stone base and three stacked tiers with curved roofs."""
    out = []
    bw = 300
    out.append(fill(poly([(cx - bw / 2 - 30, base + 60), (cx - bw / 2, base - 40), (cx + bw / 2, base - 40),
                          (cx + bw / 2 + 30, base + 60)]), color))
    # stone courses
    out.append(line(' '.join('M%s L%s' % (P(cx - bw / 2 - 30 + k * 6, base + 60 - k * 20),
                                          P(cx + bw / 2 + 30 - k * 6, base + 60 - k * 20)) for k in range(1, 5)),
                    '#3a3270', 1.5, ' opacity="0.6"'))
    y = base - 40
    w_ = bw * 0.85
    for tier in range(3):
        wall = 62 - tier * 8
        out.append(fill(poly([(cx - w_ / 2, y), (cx - w_ / 2, y - wall), (cx + w_ / 2, y - wall), (cx + w_ / 2, y)]), color))
        # lit windows
        nwin = 5 - tier
        for k in range(nwin):
            wx = cx - w_ / 2 + (k + 0.5) * w_ / nwin - 7
            out.append('<rect x="%s" y="%s" width="14" height="18" fill="%s" opacity="%.2f"/>'
                       % (f(wx), f(y - wall + 16), GOLD, rng.uniform(0.45, 0.9)))
        ry = y - wall
        over = 34 - tier * 4
        rh = 34
        roof = bezier_pts((cx - w_ / 2 - over, ry - 10), (cx - w_ / 2, ry + 6), (cx - w_ * 0.3, ry - rh), n=8)
        roof += bezier_pts((cx + w_ * 0.3, ry - rh), (cx + w_ / 2, ry + 6), (cx + w_ / 2 + over, ry - 10), n=8)
        roof += [(cx + w_ / 2 + over - 6, ry + 4), (cx - w_ / 2 - over + 6, ry + 4)]
        out.append(fill(poly(roof), color))
        # karahafu gable on the middle tier
        if tier == 1:
            out.append(fill(smooth_closed([(cx - 40, ry - 8), (cx, ry - 50), (cx + 40, ry - 8), (cx, ry - 20)]), color))
        y = ry - rh + 6
        w_ *= 0.72
    # roof crown with shachihoko fins
    out.append(fill(poly([(cx - 34, y + 6), (cx - 46, y - 22), (cx - 30, y - 6), (cx + 30, y - 6), (cx + 46, y - 22),
                          (cx + 34, y + 6)]), color))
    return ''.join(out)


def bg_2():
    rng = random.Random(102)
    defs, body = [], []
    g, r = sky('sky2', [(0, '#14060f', 1), (0.45, '#3a0c1a', 1), (0.75, '#7a1d22', 1), (1, '#9a3226', 1)])
    defs.append(g); body.append(r)
    body.append(washi_fibres(rng, W, H, 260, '#f3c8a8', (0.02, 0.06)))
    body.append(moon(960, 190, 150, rng, face='#f0cfb0', shade='#c98a70', halo='#ff9a70', halo_op=1.4, maria=0.12))
    # storm clouds sweep across the top and over the moon
    body.append(storm_cloud(rng, -80, 120, 900, 170, '#22070f', '#e07050'))
    body.append(storm_cloud(rng, 1050, 90, 960, 190, '#22070f', '#e07050'))
    body.append(storm_cloud(rng, 430, 250, 520, 80, '#3a0c18', '#f09070'))
    body.append(lightning(rng, 1560, 170, 380, '#fff2d8'))
    body.append(lightning(rng, 300, 200, 260, '#fff2d8'))
    # distant hills with cedars
    hills = ridge_pts(rng, -40, W + 40, 820, 160, 5, sharp=1.2)
    body.append(ridge(hills, '#4a1220'))
    for k in range(30):
        x = rng.uniform(0, W)
        if 640 < x < 1280:
            continue
        y = min(p[1] for p in hills if abs(p[0] - x) < 14) + 30
        body.append(pine_tree(rng, x, y, rng.uniform(120, 200), '#3a0d18'))
    body.append(mist(rng, 800, '#ffb090', 0.08, 7))
    # the great gate frames the moon
    body.append(torii(960, 1000, 860, 700, '#22080f', accent=VERMILION, accent_op=0.9))
    # stone path and lanterns
    body.append(fill(poly([(0, 1080), (0, 990), (W, 990), (W, 1080)]), '#14050c'))
    body.append(fill(poly([(760, 1080), (880, 990), (1040, 990), (1160, 1080)]), '#24101a'))
    for k in range(4):
        y = 1000 + k * 20
        body.append(line('M%s L%s' % (P(860 - k * 30, y), P(1060 + k * 30, y)), '#3a1a26', 2))
    body.append(stone_lantern(380, 1040, 1.25, '#0e040a', glow=GOLD))
    body.append(stone_lantern(1540, 1040, 1.25, '#0e040a', glow=GOLD))
    # near cedars framing the edges
    for x, h in ((60, 900), (200, 700), (1740, 760), (1880, 920)):
        body.append(pine_tree(rng, x, 1100, h, '#0c0308', edge='#e07050'))
    body.append(rain(rng, 420, '#f7c8b0', 0.16))
    return doc(W, H, body, ''.join(defs))


# --------------------------------------------------- far parallax strips

FW, FH = 2400, 500


def periodic(x, terms):
    """Sum of sines whose periods divide the strip width (tiles seamlessly)."""
    return sum(a * math.sin(2 * math.pi * k * x / FW + ph) for k, a, ph in terms)


def strip_profile(base, terms, step=10):
    # runs a little past both edges so the edge pixels are fully covered
    return [(x, base - periodic(x, terms)) for x in range(-20, FW + 21, step)]


def strip_mist(rng, y, color, op, n):
    out = []
    for _ in range(n):
        x = rng.uniform(0, FW)
        L = rng.uniform(350, 800)
        hh = rng.uniform(18, 40)
        yy = y + rng.uniform(-25, 25)
        out.append(wrapped(x, 900, lambda xx, L=L, hh=hh, yy=yy: (
            '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" opacity="%.2f"/>'
            % (f(xx), f(yy), f(L), f(hh), f(hh / 2), color, op))))
    return ''.join(out)


def wrapped(x, pad, draw):
    """Draw an item, plus its copy one strip-width away when it crosses an
    edge, so the strip tiles without seams."""
    out = draw(x)
    if x < pad:
        out += draw(x + FW)
    if x > FW - pad:
        out += draw(x - FW)
    return out


def bg_far_0():
    rng = random.Random(200)
    body = []
    hills = strip_profile(300, [(2, 40, 0.3), (5, 22, 1.1), (9, 10, 2.0)])
    body.append(ridge(hills, '#2b3d75', bottom=FH))
    body.append(strip_mist(rng, 330, '#b8c4ea', 0.10, 8))
    for k in range(40):
        x = k * FW / 40 + rng.uniform(-20, 20)
        w_ = rng.uniform(8, 14)
        top = rng.uniform(30, 200)
        lean = rng.uniform(-18, 18)
        seed = rng.random()
        body.append(wrapped(x, 120, lambda xx, w_=w_, top=top, lean=lean, seed=seed: bamboo_stalk(
            random.Random(seed), xx, top, FH + 5, w_, '#1c2a58', '#4f66a2', lean=lean,
            leaf_color='#1c2a58', node_gap=(60, 90))))
    near = strip_profile(430, [(3, 18, 0.5), (7, 9, 1.7)])
    body.append(ridge(near, '#131d42', bottom=FH))
    return doc(FW, FH, body)


def bg_far_1():
    rng = random.Random(201)
    body = []
    x = 0.0
    houses = []
    while x < FW - 100:
        w_ = rng.uniform(140, 240)
        houses.append((x, w_, rng.uniform(80, 130), rng.uniform(45, 65), rng.random()))
        x += w_ + rng.uniform(15, 40)
    # stretch so the row ends exactly at the strip width
    scale = FW / x
    back = strip_profile(360, [(2, 30, 0.7), (6, 14, 2.2)])
    body.append(ridge(back, '#241e55', bottom=FH))
    xb = 0.0
    while xb < FW:
        w_ = rng.uniform(120, 200)
        seed = rng.random()
        wh, rh = rng.uniform(60, 90), rng.uniform(35, 50)
        body.append(wrapped(xb, 260, lambda xx, w_=w_, wh=wh, rh=rh, seed=seed: roof_house(
            random.Random(seed), xx, 445, w_ * 0.9, wh, rh, '#1d1849', '#4a3f7e', lit=GOLD, lit_op=0.35)))
        xb += w_ + rng.uniform(30, 70)
    # pagodas
    for px in (520, 1720):
        body.append(pagoda(px, 420, '#211b4e'))
    for (hx, w_, wh, rh, seed) in houses:
        body.append(wrapped(hx * scale, 300, lambda xx, w_=w_, wh=wh, rh=rh, seed=seed: roof_house(
            random.Random(seed), xx, FH, w_ * scale * 0.95, wh, rh, '#15123a', '#4a3f7e', lit=GOLD, lit_op=0.5)))
    body.append(string_of_lanterns(0, 330, 1200, 330, 60, 10, 0.8))
    body.append(string_of_lanterns(1200, 330, 2400, 330, 60, 10, 0.8))
    return doc(FW, FH, body)


def pagoda(cx, base, color):
    out = []
    y = base
    w_ = 150
    out.append(fill(poly([(cx - 10, 0 + 70), (cx + 10, 70), (cx + 6, y), (cx - 6, y)]), color))
    for k in range(5):
        wall = 40
        out.append(fill(poly([(cx - w_ * 0.3, y), (cx - w_ * 0.3, y - wall), (cx + w_ * 0.3, y - wall),
                              (cx + w_ * 0.3, y)]), color))
        ry = y - wall
        roof = bezier_pts((cx - w_ / 2, ry - 8), (cx - w_ * 0.3, ry + 6), (cx - w_ * 0.15, ry - 22), n=7)
        roof += bezier_pts((cx + w_ * 0.15, ry - 22), (cx + w_ * 0.3, ry + 6), (cx + w_ / 2, ry - 8), n=7)
        roof += [(cx + w_ / 2 - 6, ry + 4), (cx - w_ / 2 + 6, ry + 4)]
        out.append(fill(poly(roof), color))
        y = ry - 16
        w_ *= 0.88
    # sorin spire rings
    for k in range(6):
        out.append('<ellipse cx="%s" cy="%s" rx="9" ry="3" fill="%s"/>' % (f(cx), f(y - 10 - k * 12), color))
    return ''.join(out)


def bg_far_2():
    rng = random.Random(202)
    body = []
    hills = strip_profile(330, [(2, 36, 1.0), (4, 20, 0.2), (11, 8, 2.4)])
    body.append(ridge(hills, '#4a1220', bottom=FH))
    for k in range(34):
        x = k * FW / 34 + rng.uniform(-25, 25)
        y = 330 - periodic(x, [(2, 36, 1.0), (4, 20, 0.2), (11, 8, 2.4)]) + 20
        h = rng.uniform(110, 200)
        seed = rng.random()
        body.append(wrapped(x, 120, lambda xx, y=y, h=h, seed=seed: pine_tree(random.Random(seed), xx, y, h, '#32091a')))
    for tx in (400, 1600):
        body.append(torii(tx, 470, 170, 150, '#1e0710', accent=VERMILION, accent_op=0.7))
    for lx in (250, 560, 1000, 1450, 1760, 2150):
        body.append(stone_lantern(lx, 490, 0.55, '#1a060e', glow=GOLD))
    near = strip_profile(470, [(3, 12, 0.5), (8, 6, 1.1)])
    body.append(ridge(near, '#1a060e', bottom=FH))
    return doc(FW, FH, body)


# ------------------------------------------------------ folding screens
#
# Six leaves of one set stand side by side one world unit (250 px) apart, so
# each set is painted once in "screen space" (leaf i's left edge at x = 250 i)
# and every leaf clips its own window out of it.  Everything is kept light:
# the game multiplies the leaves by a per-theme tint.

PW, PH = 240, 440
FR = 8                        # lacquer frame width
LEAF_STEP = 250
SW = LEAF_STEP * 5 + PW       # painted width of a whole set

FACE = '#fbf8f1'
T1 = '#f0e9db'
T2 = '#e2d8c5'
T3 = '#cdc1aa'
T4 = '#ab9e87'
TL = '#716656'                # painting line
KIN = '#f4eacb'               # gold-leaf clouds (light so they take the tint)
KIN_LINE = '#cdbb8f'
LACQUER = '#2a1a16'
LACQUER_HI = '#5e3d2e'
FITTING = '#c9a45a'


def kasumi(x, y, length, h, rng, color=KIN, edge=KIN_LINE):
    """Suyari-gasumi: a long gold-leaf mist band with lobed ends."""
    shapes = [('rect', x, y - h / 2, length, h)]
    for end in (0, 1):
        ex = x + (h * 0.3 if end == 0 else length - h * 0.3)
        for k in range(3):
            dx = (k * h * 0.55) * (1 if end == 0 else -1)
            r = h * (0.55 - 0.1 * k) * rng.uniform(0.9, 1.1)
            shapes.append(('c', ex + dx, y - h * 0.3, r))
        shapes.append(('c', ex + (h * 0.3 if end == 0 else -h * 0.3), y + h * 0.25, h * 0.4))

    def el(s, style):
        if s[0] == 'rect':
            return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>' % (
                f(s[1]), f(s[2]), f(s[3]), f(s[4]), f(s[4] / 2), style)
        return '<circle cx="%s" cy="%s" r="%s" %s/>' % (f(s[1]), f(s[2]), f(s[3]), style)
    out = ''.join(el(s, 'fill="none" stroke="%s" stroke-width="4"' % edge) for s in shapes)
    out += ''.join(el(s, 'fill="%s"' % color) for s in shapes)
    # a few gold-leaf seams
    for k in range(int(length / 70)):
        sx = x + 30 + k * 70 + rng.uniform(-10, 10)
        out += line('M%s L%s' % (P(sx, y - h * 0.35), P(sx, y + h * 0.35)), edge, 1, ' opacity="0.5"')
    return out


def waves_painting(rng):
    out = []
    out.append(kasumi(60, 60, 520, 44, rng))
    out.append(kasumi(820, 92, 600, 40, rng))
    out.append(kasumi(420, 170, 320, 30, rng))
    # distant sea wash
    out.append(fill(poly([(0, 250), (SW, 250), (SW, PH), (0, PH)]), T1))
    for k in range(6):
        yy = 262 + k * 12
        out.append(line('M%s L%s' % (P(560, yy), P(SW, yy)), T2, 1.5))
    # a tiny distant mountain under the wave (the classic joke of scale)
    out.append(ink(smooth_closed([(860, 252), (930, 196), (960, 188), (990, 200), (1060, 252)], 0.6), T2, 2, TL))
    out.append(line('M%s L%s L%s' % (P(935, 200), P(960, 214), P(985, 204)), TL, 1.5))
    # great wave body
    back = [(-30, 440), (40, 360), (140, 262), (250, 176), (360, 120), (470, 96), (560, 110),
            (620, 150), (640, 200), (610, 238), (570, 240), (548, 214), (566, 188), (540, 176),
            (500, 190), (470, 240), (470, 320), (520, 400), (580, 440)]
    out.append(ink(smooth_closed(back, 0.8), T3, 3, TL))
    # inner flow lines following the back of the wave
    for k in range(1, 6):
        s = k / 6.0
        pts = [(-30 + 120 * s, 440), (40 + 90 * s, 360 + 10 * s), (140 + 80 * s, 262 + 30 * s),
               (250 + 70 * s, 176 + 50 * s), (360 + 60 * s, 120 + 70 * s), (440 + 40 * s, 110 + 90 * s)]
        out.append(line(smooth_open(pts), T4, 2))
    # foam crest with claws curling forward
    crest = [(220, 190), (300, 140), (400, 104), (480, 92), (560, 104), (616, 140), (636, 192)]
    out.append(brush(resample(crest, 18), taper(18, 4, 22, 8, 0.5), FACE, ' stroke="%s" stroke-width="2"' % TL))
    for k in range(9):
        u = 0.25 + k * 0.085
        i = int(u * (len(crest) - 1) * 10) / 10.0
        j = int(i)
        fx = crest[j][0] + (crest[min(j + 1, 6)][0] - crest[j][0]) * (i - j)
        fy = crest[j][1] + (crest[min(j + 1, 6)][1] - crest[j][1]) * (i - j)
        claw = [(fx, fy), (fx + 14, fy + 8), (fx + 18, fy + 22), (fx + 10, fy + 30)]
        out.append(brush(bezier_pts(claw[0], claw[1], claw[2], claw[3], 8), taper(8, 10, 9, 1, 0.3), FACE,
                         ' stroke="%s" stroke-width="1.6"' % TL))
    # spray
    for _ in range(40):
        sx, sy = rng.uniform(480, 720), rng.uniform(70, 200)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (
            f(sx), f(sy), f(rng.uniform(2, 5)), FACE, TL))
    # following waves rolling to the right
    for (cx, top, w) in ((760, 300, 240), (1010, 270, 260), (1270, 290, 250), (1480, 280, 220)):
        body = [(cx - w * 0.7, 440), (cx - w * 0.45, top + 60), (cx - w * 0.1, top + 6), (cx + w * 0.15, top),
                (cx + w * 0.32, top + 22), (cx + w * 0.3, top + 50), (cx + w * 0.18, top + 46),
                (cx + w * 0.2, top + 30), (cx + w * 0.08, top + 40), (cx + w * 0.1, top + 100), (cx + w * 0.5, 440)]
        out.append(ink(smooth_closed(body, 0.8), T3, 2.5, TL))
        out.append(brush(resample([(cx - w * 0.35, top + 40), (cx - w * 0.05, top + 8), (cx + w * 0.16, top + 4),
                                   (cx + w * 0.3, top + 26)], 12), taper(12, 2, 12, 4, 0.5), FACE,
                         ' stroke="%s" stroke-width="1.6"' % TL))
        for k in range(1, 4):
            s = k / 4.0
            out.append(line(smooth_open([(cx - w * 0.6 + 40 * s, 440), (cx - w * 0.4 + 30 * s, top + 70 + 30 * s),
                                         (cx - w * 0.1 + 20 * s, top + 30 + 30 * s)]), T4, 1.6))
    # seigaiha along the bottom
    r = 26
    for row in range(4):
        yy = 372 + row * 16
        off = (row % 2) * r
        x = -r + off
        while x < SW + r:
            for ring, col in ((r, T2), (r * 0.7, T1), (r * 0.42, T2)):
                out.append('<path d="M%s A%s %s 0 0 1 %s Z" fill="%s" stroke="%s" stroke-width="1.4"/>' % (
                    P(x - ring, yy), f(ring), f(ring), P(x + ring, yy), col, T4))
            x += 2 * r
    return out


def pine_pad(cx, cy, w, h, rng):
    """A flat cluster of pine needles: a soft pad with fanned needle strokes."""
    out = []
    pad = circle_pts(cx, cy, w / 2, 12, rng, 0.08, ry=h / 2)
    out.append(ink(smooth_closed(pad), T3, 2.2, TL))
    strokes = []
    for k in range(int(w / 7)):
        u = (k + 0.5) / int(w / 7)
        bx = cx - w / 2 + u * w
        strokes.append('M%s L%s' % (P(cx + (bx - cx) * 0.2, cy + h * 0.3), P(bx, cy - h * 0.42)))
    out.append(line(' '.join(strokes), T4, 1.3))
    return ''.join(out)


def crane(x, y, s, flip, rng, down=False):
    """A flying red-crowned crane seen from the side: long body, neck held
    straight out, legs trailing, both wings spread (up, or down on the
    downstroke) with dark fingered primaries.  Drawn facing right."""
    g = []
    wy = 1 if down else -1

    def wing(scale, col):
        lead = [(6, -4 * wy), (30, 46 * wy), (44, 92 * wy), (40, 118 * wy)]
        trail = [(-6, 96 * wy), (-30, 56 * wy), (-34, 8 * wy)]
        shape = lead + trail
        shape = [(px * scale, py * scale) for px, py in shape]
        out = ink(smooth_closed(shape, 0.7), col, 2, TL)
        # primaries: dark fingers at the tip, secondaries along the trailing edge
        for k in range(4):
            bx, by = (30 - k * 9) * scale, (84 + k * 3) * wy * scale
            tx, ty = (46 - k * 13) * scale, (126 - k * 6) * wy * scale
            out += brush([(bx, by), ((bx + tx) / 2, (by + ty) / 2), (tx, ty)], [9 * scale, 8 * scale, 1], T4,
                         ' stroke="%s" stroke-width="1.2"' % TL)
        for k in range(4):
            px, py = (-30 + k * 6) * scale, (20 + k * 20) * wy * scale
            out += line('M%s l%s %s' % (P(px, py), f(-10 * scale), f(6 * wy * scale)), TL, 1.2)
        return out
    g.append('<g transform="translate(-14 0) scale(0.85)">%s</g>' % wing(1.0, T1))
    g.append(line('M-30,4 L-96,16 M-30,7 L-92,22', TL, 1.8))
    g.append(ink(smooth_closed([(-44, 0), (-18, -12), (22, -11), (44, -2), (24, 9), (-20, 10)]), FACE, 2.2, TL))
    g.append(ink(smooth_closed([(-44, 0), (-58, -6), (-62, 4), (-50, 8)]), T4, 1.6, TL))
    g.append(line('M40,-4 Q70,-10 96,-8', TL, 7))
    g.append(line('M40,-4 Q70,-10 96,-8', FACE, 3.5))
    g.append(line('M60,-8 Q78,-10 94,-8', T4, 3.5))
    g.append('<ellipse cx="100" cy="-8" rx="8" ry="6" fill="%s" stroke="%s" stroke-width="1.8"/>' % (FACE, TL))
    g.append('<circle cx="101" cy="-12" r="3" fill="#d9a090"/>')
    g.append(line('M106,-7 L124,-4', TL, 2.2))
    g.append(wing(1.0, FACE))
    tr = 'translate(%s %s) scale(%s %s)' % (f(x), f(y), f(-s if flip else s), f(s))
    return '<g transform="%s">%s</g>' % (tr, ''.join(g))


def pines_painting(rng):
    out = []
    out.append(kasumi(-20, 50, 640, 42, rng))
    out.append(kasumi(700, 70, 760, 38, rng))
    out.append(kasumi(200, 388, 900, 40, rng))
    # low hills with grass strokes
    out.append(ink(smooth_closed([(-40, 440), (-20, 380), (120, 350), (300, 368), (420, 410), (500, 440)], 0.7), T2, 2.5, TL))
    out.append(ink(smooth_closed([(1000, 440), (1120, 380), (1300, 360), (1480, 372), (1540, 440)], 0.7), T2, 2.5, TL))
    # trunk
    trunk = [(140, 440), (150, 380), (132, 300), (170, 220), (240, 160), (300, 140)]
    c = resample(trunk, 24)
    out.append(ink(smooth_closed(ribbon_pts(c, taper(24, 46, 40, 22, 0.1))), T3, 3, TL))
    # bark plates
    for k in range(3, 22, 2):
        px, py = c[k]
        out.append(line('M%s q6 -6 12 0' % P(px - 10, py), TL, 1.5))
    # main branch sweeping right, and a lower one
    br1 = resample([(280, 148), (420, 118), (600, 150), (760, 128), (900, 160), (1010, 150)], 30)
    out.append(ink(smooth_closed(ribbon_pts(br1, taper(30, 22, 16, 5, 0.05))), T3, 2.5, TL))
    br2 = resample([(170, 260), (300, 270), (430, 250), (560, 282), (640, 270)], 20)
    out.append(ink(smooth_closed(ribbon_pts(br2, taper(20, 14, 10, 4, 0.05))), T3, 2.2, TL))
    for (px, py, w) in ((240, 116, 130), (380, 94, 110), (520, 124, 120), (680, 104, 130), (830, 136, 110),
                        (980, 126, 100), (330, 240, 110), (480, 226, 100), (610, 250, 90), (150, 190, 90)):
        out.append(pine_pad(px, py, w, w * 0.32, rng))
    # cranes crossing the right leaves
    out.append(crane(1110, 290, 0.85, True, rng))
    out.append(crane(1350, 200, 0.7, True, rng, down=True))
    out.append(crane(1420, 330, 0.55, True, rng))
    # rising sun behind the cranes
    out.insert(3, '<circle cx="1250" cy="200" r="92" fill="%s" stroke="%s" stroke-width="2.5"/>' % (T1, T4))
    return out


def blossom(cx, cy, r, rng, open_=True):
    out = []
    if not open_:
        out.append(ink(smooth_closed(circle_pts(cx, cy, r * 0.5, 6, rng, 0.1)), T1, 1.6, TL))
        return ''.join(out)
    a0 = rng.uniform(0, 72)
    for k in range(5):
        a = math.radians(a0 + 72 * k)
        px, py = cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
            f(px), f(py), f(r * 0.5), FACE, T4))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r * 0.35), T2))
    for k in range(7):
        a = math.radians(a0 + k * 51)
        out.append(line('M%s L%s' % (P(cx, cy), P(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55)), TL, 0.9))
        out.append('<circle cx="%s" cy="%s" r="1.3" fill="%s"/>' % (
            f(cx + math.cos(a) * r * 0.58), f(cy + math.sin(a) * r * 0.58), TL))
    return ''.join(out)


def plum_painting(rng):
    out = []
    out.append(kasumi(300, 46, 700, 40, rng))
    out.append(kasumi(-40, 300, 420, 36, rng))
    out.append(kasumi(1000, 160, 500, 34, rng))
    # Korin-style stream swirling across the lower right leaves
    stream = [(560, 440), (700, 380), (880, 360), (1040, 400), (1200, 360), (1360, 330), (1520, 350), (1520, 440)]
    out.append(ink(smooth_closed(stream, 0.8), T2, 2.5, TL))
    for k in range(5):
        yy = 382 + k * 12
        out.append(line(smooth_open([(700 + k * 30, 440), (860, yy), (1040, yy + 30), (1200, yy - 6), (1520, yy - 10)]),
                        T4, 1.5))
    for (sx, sy) in ((900, 395), (1150, 385), (1380, 368)):
        sp = [(sx + math.cos(t) * (4 + t * 3), sy + math.sin(t) * (3 + t * 2)) for t in [j * 0.35 for j in range(22)]]
        out.append(line(smooth_open(sp), TL, 1.4))
    # gnarled trunk rising from the left, then the long branch
    trunk = resample([(60, 440), (90, 360), (50, 290), (110, 220), (190, 190), (230, 130)], 26)
    out.append(ink(smooth_closed(ribbon_pts(trunk, taper(26, 70, 56, 26, 0.1))), T4, 3, TL))
    out.append(line(smooth_open([(74, 430), (96, 356), (70, 292), (118, 230)]), TL, 2))
    out.append(line(smooth_open([(52, 400), (60, 330)]), TL, 1.5))
    branches = [
        [(200, 180), (320, 150), (420, 190), (540, 170), (650, 120)],
        [(420, 190), (520, 240), (640, 250), (760, 220), (900, 250), (1020, 230)],
        [(650, 120), (760, 100), (860, 130)],
        [(900, 250), (980, 190), (1100, 160), (1240, 180)],
        [(110, 230), (60, 170), (90, 100)],
        [(1500, -10), (1440, 60), (1380, 90), (1300, 150), (1260, 210)],
        [(1440, 60), (1400, 140), (1420, 220)],
    ]
    widths = (24, 16, 9, 11, 12, 18, 8)
    tips = []
    for b, wd in zip(branches, widths):
        c = resample(b, 20)
        out.append(ink(smooth_closed(ribbon_pts(c, taper(20, wd, wd * 0.8, 3, 0.05))), T4, 2.2, TL))
        tips += c[4::4]
    # straight young shoots (plum's signature)
    for (px, py) in tips:
        ang = math.radians(rng.uniform(-110, -60))
        L = rng.uniform(30, 70)
        ex, ey = px + math.cos(ang) * L, py + math.sin(ang) * L
        out.append(line('M%s L%s' % (P(px, py), P(ex, ey)), TL, 2.2))
        out.append(blossom(ex, ey, rng.uniform(9, 12), rng, rng.random() < 0.75))
    for _ in range(30):
        b = rng.choice(branches)
        c = resample(b, 20)
        px, py = rng.choice(c)
        out.append(blossom(px + rng.uniform(-6, 6), py + rng.uniform(-10, 6), rng.uniform(10, 15), rng, rng.random() < 0.85))
    # a few falling petals
    for _ in range(12):
        px, py = rng.uniform(300, 1400), rng.uniform(260, 360)
        out.append('<ellipse cx="%s" cy="%s" rx="4" ry="2.6" transform="rotate(%d %s %s)" fill="%s" stroke="%s" stroke-width="1"/>'
                   % (f(px), f(py), rng.randint(0, 180), f(px), f(py), FACE, T4))
    return out


def mountains_painting(rng):
    out = []
    # full moon / sun disc on the fifth leaf
    out.append('<circle cx="1080" cy="120" r="70" fill="%s" stroke="%s" stroke-width="2.5"/>' % (T1, T4))
    far = ridge_pts(rng, -20, SW + 20, 280, 200, 7, sharp=1.2)
    out.append(ink(poly([(-20, 440)] + far + [(SW + 20, 440)]), T1, 2, T4))
    for i in range(0, len(far), 4):
        x, y = far[i]
        if y < 180:
            out.append(line('M%s L%s' % (P(x, y + 4), P(x + rng.uniform(-8, 8), y + rng.uniform(30, 70))), T4, 1.4))
    out.append(kasumi(-40, 200, 560, 36, rng))
    out.append(kasumi(700, 240, 700, 40, rng))
    mid = ridge_pts(rng, -20, SW + 20, 340, 140, 8, sharp=1.5)
    out.append(ink(poly([(-20, 440)] + mid + [(SW + 20, 440)]), T2, 2.5, TL))
    # texture strokes (dry-brush ridges) on the mid range
    for i in range(2, len(mid) - 2, 5):
        x, y = mid[i]
        out.append(line('M%s q%s %s %s %s' % (P(x, y + 6), f(rng.uniform(-6, 6)), f(20), f(rng.uniform(-14, 14)),
                                                 f(rng.uniform(30, 60))), T4, 1.4))
    out.append(kasumi(200, 330, 560, 34, rng))
    near = ridge_pts(rng, -20, SW + 20, 420, 90, 9, sharp=1.8)
    out.append(ink(poly([(-20, 440)] + near + [(SW + 20, 440)]), T3, 2.5, TL))
    # little pines on the near ridge
    for i in range(3, len(near) - 3, 9):
        x, y = near[i]
        if rng.random() < 0.5:
            continue
        out.append(line('M%s L%s' % (P(x, y + 6), P(x, y - 24)), TL, 2))
        for k in range(3):
            yy = y - 8 - k * 7
            ww = 12 - k * 3
            out.append(ink('M%s Q%s %s Z' % (P(x - ww, yy + 4), P(x, yy - 10), P(x + ww, yy + 4)), T3, 1.4, TL))
    out.append(kasumi(900, 400, 640, 34, rng))
    # geese in the sky
    for k in range(5):
        gx, gy = 520 + k * 26, 90 + abs(k - 2) * 12
        out.append(line('M%s q6 -6 10 0 q4 -6 10 0' % P(gx, gy), TL, 1.8))
    return out


PANEL_SETS = [
    ('waves', waves_painting, 300),
    ('pines_and_cranes', pines_painting, 301),
    ('plum_blossoms', plum_painting, 302),
    ('clouds_and_mountains', mountains_painting, 303),
]


_PAIR = re.compile(r'(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)')


def x_extent(el):
    """Approximate horizontal extent of a painting element, read back from
    its coordinates, so each leaf only carries the strokes it can show."""
    xs = []
    m = re.search(r'translate\((-?[\d.]+)', el)
    if m:
        x = float(m.group(1))
        return x - 170, x + 170
    xs += [float(a) for a, _ in _PAIR.findall(el)]
    for cx, r in re.findall(r'cx="(-?[\d.]+)"[^>]*?r[x]?="([\d.]+)"', el):
        xs += [float(cx) - float(r), float(cx) + float(r)]
    for x, w in re.findall(r'<rect x="(-?[\d.]+)"[^>]*?width="([\d.]+)"', el):
        xs += [float(x), float(x) + float(w)]
    if not xs:
        return None
    return min(xs), max(xs)


def leaf_window(painting, leaf, margin=24):
    x0, x1 = leaf * LEAF_STEP - margin, leaf * LEAF_STEP + PW + margin
    out = []
    for el in painting:
        ext = x_extent(el)
        if ext is None or (ext[1] >= x0 and ext[0] <= x1):
            out.append(el)
    return out


def panel(set_no, leaf):
    name, painter, seed = PANEL_SETS[set_no]
    rng = random.Random(seed)
    painting = leaf_window(painter(rng), leaf)
    frng = random.Random(seed * 10 + leaf)
    cid = 'face'
    defs = '<clipPath id="%s"><rect x="%d" y="%d" width="%d" height="%d"/></clipPath>' % (
        cid, FR, FR, PW - 2 * FR, PH - 2 * FR)
    body = []
    body.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (FR, FR, PW - 2 * FR, PH - 2 * FR, FACE))
    body.append('<g clip-path="url(#%s)">' % cid)
    body.append(washi_fibres(frng, PW, PH, 40, T2, (0.25, 0.5), (10, 40), (0.5, 1.0)))
    body.append('<g transform="translate(%d 0)">%s</g>' % (-leaf * LEAF_STEP, ''.join(painting)))
    # soft vignette at the paper's edge, like the paper curling into the frame
    body.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="%s" stroke-width="6" opacity="0.35"/>'
                % (FR + 3, FR + 3, PW - 2 * FR - 6, PH - 2 * FR - 6, T2))
    body.append('</g>')
    # lacquered frame with a highlight bevel and corner fittings
    body.append('<path d="M0,0 H%d V%d H0 Z M%d,%d V%d H%d V%d Z" fill="%s" fill-rule="evenodd"/>' % (
        PW, PH, FR, FR, PH - FR, PW - FR, FR, LACQUER))
    body.append('<rect x="1.5" y="1.5" width="%d" height="%d" fill="none" stroke="%s" stroke-width="1.5"/>' % (
        PW - 3, PH - 3, LACQUER_HI))
    body.append('<rect x="%s" y="%s" width="%s" height="%s" fill="none" stroke="#120a08" stroke-width="1.5"/>' % (
        f(FR - 0.75), f(FR - 0.75), f(PW - 2 * FR + 1.5), f(PH - 2 * FR + 1.5)))
    for (cx, cy, sx, sy) in ((0, 0, 1, 1), (PW, 0, -1, 1), (0, PH, 1, -1), (PW, PH, -1, -1)):
        d = 'M%s L%s L%s L%s L%s L%s Z' % (P(cx, cy), P(cx + sx * 22, cy), P(cx + sx * 22, cy + sy * 4),
                                           P(cx + sx * 4, cy + sy * 4), P(cx + sx * 4, cy + sy * 22), P(cx, cy + sy * 22))
        body.append('<path d="%s" fill="%s" stroke="#6b5326" stroke-width="0.8"/>' % (d, FITTING))
    # hinge tabs on the side edges
    for y in (70, PH - 70):
        for x in (0, PW - 4):
            body.append('<rect x="%d" y="%d" width="4" height="22" fill="%s" stroke="#6b5326" stroke-width="0.8"/>'
                        % (x, y - 11, FITTING))
    return doc(PW, PH, body, defs)


# ---------------------------------------------------------------- stairs

STAIR_W, STAIR_H = 260, 70

STAIR_KINDS = [
    # name, top, front, dark, grain/line, description
    ('wood', '#9a6a46', '#74492f', '#4a2c1c', '#3a2216', 'dark cedar plank step with end grain and iron nails'),
    ('stone', '#8b90a8', '#686d88', '#474b63', '#34374b', 'cut granite block step with chisel marks and a crack'),
    ('lacquer', '#e0553a', '#b83722', '#7e2214', '#3a120c', 'vermilion lacquered shrine step with black edges and gold caps'),
]


def stair(kind, lit):
    name, top, front, dark, grain, _ = STAIR_KINDS[kind]
    rng = random.Random(400 + kind)
    body = []
    x0, x1 = 6, STAIR_W - 6
    ty0, ty1, by = 10, 24, 62
    if lit:
        body.append('<rect x="0" y="0" width="%d" height="%d" rx="16" fill="%s" opacity="0.22"/>' % (STAIR_W, STAIR_H, GOLD))
        body.append('<rect x="2" y="4" width="%d" height="%d" rx="10" fill="%s" opacity="0.4"/>' % (STAIR_W - 4, 62, GOLD))
        top, front = '#ffe39a', {'wood': '#b88458', 'stone': '#a7abc2', 'lacquer': '#f07050'}[name]
    # front face
    fr = [(x0, ty1), (x1, ty1), (x1 - 2, by), (x0 + 2, by)]
    body.append(ink(poly(jitter(fr, 0.6, rng)), front, 3.5))
    # top face in slight perspective
    tp = [(x0 + 6, ty0), (x1 - 6, ty0), (x1, ty1), (x0, ty1)]
    body.append(ink(poly(jitter(tp, 0.6, rng)), top, 3.5))
    if name == 'wood':
        for k in range(5):
            yy = ty1 + 7 + k * 7
            pts = [(x0 + 8, yy)] + [(x0 + 8 + j * 40, yy + rng.uniform(-2, 2)) for j in range(1, 6)] + [(x1 - 8, yy)]
            body.append(line(smooth_open(pts), grain, 1.4, ' opacity="0.7"'))
        body.append('<ellipse cx="170" cy="40" rx="10" ry="5" fill="none" stroke="%s" stroke-width="1.4"/>' % grain)
        body.append('<ellipse cx="170" cy="40" rx="4" ry="2" fill="none" stroke="%s" stroke-width="1.2"/>' % grain)
        for x in (22, STAIR_W - 22):
            body.append('<circle cx="%d" cy="43" r="3" fill="%s"/>' % (x, INK))
        body.append(line('M%s L%s' % (P(x0 + 10, ty0 + 5), P(x1 - 10, ty0 + 5)), grain, 1.2, ' opacity="0.5"'))
    elif name == 'stone':
        for x in (86, 172):
            body.append(line('M%s L%s L%s' % (P(x + 4, ty0), P(x, ty1), P(x + 2, by)), grain, 2))
        for _ in range(22):
            cx, cy = rng.uniform(x0 + 8, x1 - 8), rng.uniform(ty1 + 6, by - 6)
            body.append(line('M%s l%s %s' % (P(cx, cy), f(rng.uniform(2, 6)), f(rng.uniform(-2, 2))), grain, 1.2, ' opacity="0.55"'))
        body.append(line('M200,26 L206,36 L201,44 L209,56', grain, 1.6))
        body.append(line('M%s L%s' % (P(x0 + 10, ty1 + 4), P(x1 - 10, ty1 + 4)), '#b8bcd0' if not lit else '#fff2c8',
                         1.5, ' opacity="0.6"'))
    else:
        body.append('<rect x="%d" y="%d" width="%d" height="8" fill="%s"/>' % (x0 + 2, by - 9, x1 - x0 - 4, INK))
        for x in (x0 + 4, x1 - 26):
            body.append(ink('M%s h22 v%d h-22 Z' % (P(x, ty1 + 2), by - ty1 - 4), GOLD, 1.6))
            body.append('<circle cx="%s" cy="%s" r="2.5" fill="%s"/>' % (f(x + 11), f((ty1 + by) / 2), GOLD_DARK))
        body.append(line('M%s L%s' % (P(x0 + 32, ty1 + 7), P(x1 - 32, ty1 + 7)), '#ffb0a0', 2, ' opacity="0.55"'))
    if lit:
        body.append(line('M%s L%s' % (P(x0 + 8, ty0 + 1), P(x1 - 8, ty0 + 1)), '#fffbe8', 3))
        for (sx, sy, r) in ((40, 8, 7), (130, 6, 9), (215, 9, 6)):
            body.append('<path d="%s" fill="#fffbe8"/>' % poly(star_pts(sx, sy, r, r * 0.25, 4)))
    return doc(STAIR_W, STAIR_H, body)


# ------------------------------------------------------ frame decorations

def frame_lantern():
    w, h = 80, 140
    body = []
    defs = rad_grad('lg', [(0, '#ffe7a0', 1), (0.55, '#f0743e', 1), (1, VERMILION, 1)], 0.45, 0.45, 0.6)
    body.append('<circle cx="40" cy="72" r="38" fill="%s" opacity="0.18"/>' % GOLD)
    body.append(line('M40,0 L40,16', INK, 3))
    body.append(ink('M26,16 h28 v10 h-28 Z', INK_SOFT_C, 3))
    paper = smooth_closed([(28, 26), (52, 26), (70, 50), (74, 72), (70, 96), (52, 118), (28, 118), (10, 96), (6, 72),
                           (10, 50)], 0.9)
    body.append(ink(paper, 'url(#lg)', 3.5))
    for k in range(1, 8):
        yy = 26 + k * 11.5
        half = 34 * math.sin(math.pi * (yy - 26) / 92) + 4
        body.append(line('M%s Q%s %s' % (P(40 - half, yy), P(40, yy + 4), P(40 + half, yy)), VERMILION_DARK, 1.6, ' opacity="0.7"'))
    # family crest: a plain circle with a diamond (no letters)
    body.append('<circle cx="40" cy="72" r="13" fill="none" stroke="%s" stroke-width="3"/>' % INK)
    body.append(fill(poly([(40, 63), (49, 72), (40, 81), (31, 72)]), INK))
    body.append(ink('M26,118 h28 v10 h-28 Z', INK_SOFT_C, 3))
    body.append(line('M40,128 L40,134', INK, 2.5))
    body.append(fill('M34,134 h12 l2,6 h-16 Z', VERMILION_DARK))
    return doc(w, h, body, defs)


INK_SOFT_C = '#2a2433'


def frame_scroll():
    w, h = 120, 60
    rng = random.Random(510)
    body = []
    body.append(ink('M14,8 H106 V52 H14 Z', PAPER, 3))
    body.append('<rect x="18" y="12" width="84" height="36" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % GOLD_DARK)
    # abstract brush marks (not letters): a wave and a seal
    body.append(brush(resample([(28, 34), (42, 24), (56, 34), (70, 24), (84, 30)], 14), taper(14, 2, 5, 1, 0.4), INK))
    body.append('<rect x="86" y="34" width="10" height="10" fill="%s"/>' % VERMILION)
    for x in (6, 106):
        body.append(ink('M%s h8 v52 h-8 Z' % P(x, 4), '#7a4a2a', 3))
        body.append(ink('M%s h12 v6 h-12 Z' % P(x - 2, 0), INK, 2))
        body.append(ink('M%s h12 v6 h-12 Z' % P(x - 2, 54), INK, 2))
    return doc(w, h, body)


def frame_beam():
    w, h = 400, 60
    body = []
    cap = bezier_pts((4, 6), (120, 26), (200, 24), n=10) + bezier_pts((200, 24), (280, 26), (396, 6), n=10)[1:]
    cap += [(394, 18)] + bezier_pts((394, 18), (280, 36), (200, 34), n=10) + bezier_pts((200, 34), (120, 36), (6, 18), n=10)[1:]
    body.append(ink(poly(cap), INK_SOFT_C, 3.5))
    beam = bezier_pts((14, 20), (120, 38), (200, 36), n=10) + bezier_pts((200, 36), (280, 38), (386, 20), n=10)[1:]
    beam += [(378, 40)] + bezier_pts((378, 40), (280, 54), (200, 52), n=10) + bezier_pts((200, 52), (120, 54), (22, 40), n=10)[1:]
    body.append(ink(poly(beam), VERMILION, 3.5))
    body.append(line(smooth_open(bezier_pts((24, 26), (120, 42), (200, 40), n=8) + bezier_pts((200, 40), (280, 42), (376, 26), n=8)[1:]),
                     '#f08a6a', 2.5, ' opacity="0.8"'))
    body.append(line(smooth_open(bezier_pts((10, 10), (120, 28), (200, 27), n=8) + bezier_pts((200, 27), (280, 28), (390, 10), n=8)[1:]),
                     '#5a5270', 2, ' opacity="0.8"'))
    # gold end caps
    for x, s in ((20, 1), (380, -1)):
        body.append(ink('M%s l%s 4 l0 14 l%s -4 Z' % (P(x, 22), f(12 * s), f(-12 * s)), GOLD, 2))
    return doc(w, h, body)


def frame_rope():
    """Shimenawa: a thick twisted straw rope, thinning to its bound ends,
    with two zigzag paper shide hanging from it."""
    w, h = 300, 40
    body = []
    n = 40
    c = [(10 + 280 * k / (n - 1), 12 + 3 * math.sin(math.pi * k / (n - 1))) for k in range(n)]
    wd = taper(n, 12, 20, 12, 0.5)
    body.append(ink(smooth_closed(ribbon_pts(c, wd)), '#d8bf86', 3))
    # twist: S-curves crossing the rope
    twists = []
    for k in range(2, n - 2, 2):
        x, y = c[k]
        hw = wd[k] / 2
        twists.append('M%s Q%s %s' % (P(x - hw * 0.5, y - hw + 1), P(x + hw * 0.6, y), P(x - hw * 0.2 + 6, y + hw - 1)))
    body.append(line(' '.join(twists), '#8e7040', 1.8))
    body.append(line(smooth_open([(p[0], p[1] - 4) for p in c[4:-4]]), '#f2e2b4', 1.6, ' opacity="0.8"'))
    for x in (14, 286):
        body.append(line('M%s L%s' % (P(x, 7), P(x, 18)), '#8e7040', 2.5))
    for cx in (100, 200):
        top = 16 + 3 * math.sin(math.pi * cx / 300)
        steps = [(cx - 6 + (6 if j % 2 else 0), top + j * 4.6, 7, 4.8) for j in range(4)]
        rects = ['<rect x="%s" y="%s" width="%s" height="%s"%s/>' % (f(x), f(y), f(rw), f(rh), '%s')
                 for x, y, rw, rh in steps]
        body.append(''.join(r % ' fill="none" stroke="%s" stroke-width="3.6"' % INK for r in rects))
        body.append(''.join(r % ' fill="%s"' % PAPER_LIGHT for r in rects))
    return doc(w, h, body)


def scroll(lit):
    w, h = 140, 90
    body = []
    defs = ''
    if lit:
        body.append('<rect x="2" y="4" width="136" height="82" rx="12" fill="%s" opacity="0.45"/>' % GOLD)
        body.append('<rect x="8" y="10" width="124" height="70" rx="6" fill="%s" opacity="0.5"/>' % GOLD_LIGHT)
    paper = PAPER_LIGHT if lit else PAPER
    body.append(ink('M20,12 H120 V78 H20 Z', paper, 3.5))
    body.append('<rect x="26" y="18" width="88" height="54" fill="none" stroke="%s" stroke-width="2" opacity="0.7"/>'
                % (GOLD if lit else GOLD_DARK))
    # a swipe stroke with an arrowhead: the slash hint, drawn as a brush mark
    c = resample([(34, 56), (56, 50), (80, 42), (102, 36)], 16)
    body.append(brush(c, taper(16, 2, 9, 3, 0.45), VERMILION if lit else INK))
    body.append(fill(poly([(96, 28), (110, 34), (100, 45)]), VERMILION if lit else INK))
    body.append('<rect x="36" y="24" width="9" height="9" fill="%s"/>' % VERMILION)
    for x in (8, 120):
        body.append(ink('M%s h12 v74 h-12 Z' % P(x, 8), '#8a5632' if not lit else '#b8784a', 3))
        body.append(ink('M%s h16 v6 h-16 Z' % P(x - 2, 3), INK if not lit else GOLD_DARK, 2.5))
        body.append(ink('M%s h16 v6 h-16 Z' % P(x - 2, 81), INK if not lit else GOLD_DARK, 2.5))
    if lit:
        for (sx, sy, r) in ((18, 10, 8), (124, 80, 7), (130, 14, 5)):
            body.append('<path d="%s" fill="#fffbe8"/>' % poly(star_pts(sx, sy, r, r * 0.25, 4)))
    return doc(w, h, body, defs)


# ----------------------------------------------------------------- build

THEMES = [
    ('moonlit bamboo forest', 'indigo night, full moon, layered misty mountains, bamboo framing both edges'),
    ('castle town rooftops', 'violet night, moon upper left, castle keep on a hill, two rows of tiled roofs, lantern strings'),
    ('storm over the shrine gate', 'crimson storm sky, red moon behind a great torii, lightning, rain, cedars, stone lanterns'),
]
FAR = [
    'bamboo grove and misty hills',
    'rooftop skyline with two pagodas and a lantern string',
    'cedar ridge with small torii and lit stone lanterns',
]
FRAMES = [
    ('frame_0', '80x140', 'hanging red paper lantern (chochin) with a crest, cord at the top centre', frame_lantern),
    ('frame_1', '120x60', 'small hanging paper scroll with wooden rollers and a red seal', frame_scroll),
    ('frame_2', '400x60', 'torii top-beam piece: black kasagi over a vermilion beam, upswept ends', frame_beam),
    ('frame_3', '300x40', 'shimenawa straw rope with two zigzag paper shide', frame_rope),
]

TINTS = """Suggested panel tint lists (`MapColor`), multiply colours per theme; white shows the paper as drawn:

- theme 0 (bamboo): `#ffffff`, `#dfe6ff` (moonlight blue), `#cfe3d8` (bamboo green), `#f2e2c8` (old paper)
- theme 1 (castle town): `#ffffff`, `#ffe1c8` (lantern glow), `#f4d6dc` (plum pink), `#e6dcff` (dusk violet)
- theme 2 (shrine storm): `#ffffff`, `#ffd0c0` (vermilion wash), `#f0c8a8` (blood moon), `#e8d8b8` (aged gold)

Panel leaf layout: leaf i of a set stands at local x = i world units (250 px apart) in the area map; the painting
runs across the six leaves with the 10 px gaps and the 8 px frames hiding a sliver of it, as on a real byobu.
The panel sprite's pivot is its centre. Stairs sit under the leaves (local y -0.82), about one leaf wide."""


def build():
    rows = []
    for k, fn in enumerate((bg_0, bg_1, bg_2)):
        write('stage/bg_%d' % k, fn())
        rows.append(('stage/bg_%d' % k, '1920x1080', 'theme %d background, %s: %s' % (k, THEMES[k][0], THEMES[k][1])))
    for k, fn in enumerate((bg_far_0, bg_far_1, bg_far_2)):
        write('stage/bg_far_%d' % k, fn())
        rows.append(('stage/bg_far_%d' % k, '2400x500', 'theme %d parallax strip, tiles horizontally (left and right edges '
                     'match), transparent above the silhouettes: %s' % (k, FAR[k])))
    for s, (name, _, _) in enumerate(PANEL_SETS):
        for i in range(6):
            write('stage/panel_%d_%d' % (s, i), panel(s, i))
        rows.append(('stage/panel_%d_0..5' % s, '%dx%d' % (PW, PH), 'folding-screen set %d "%s": six byobu leaves (lacquer '
                     'frame, paper face) forming one painting left to right; light tones for tinting' % (s, name.replace('_', ' '))))
    for k in range(3):
        write('stage/stair_%d' % k, stair(k, False))
        write('stage/stair_lit_%d' % k, stair(k, True))
        rows.append(('stage/stair_%d' % k, '%dx%d' % (STAIR_W, STAIR_H), 'stair piece: %s' % STAIR_KINDS[k][5]))
        rows.append(('stage/stair_lit_%d' % k, '%dx%d' % (STAIR_W, STAIR_H), 'lit variant of stair_%d (gold-lit top, glow, '
                     'sparkles) for the stair flash' % k))
    for name, size, desc, fn in FRAMES:
        write('stage/' + name, fn())
        rows.append(('stage/' + name, size, 'frame decoration: ' + desc))
    write('stage/scroll_0', scroll(False))
    write('stage/scroll_lit_0', scroll(True))
    rows.append(('stage/scroll_0', '140x90', 'tutorial scroll, normal: paper on rollers with an ink swipe stroke'))
    rows.append(('stage/scroll_lit_0', '140x90', 'tutorial scroll, highlighted: gold glow, vermilion swipe stroke, sparkles'))
    manifest('stage', 'Stage art', 'Backgrounds, parallax strips, folding-screen panels, stairs, frame decorations and '
             'scrolls of the play scene. Sizes are drawn pixels on a 1920x1080 screen (250 px = 1 world unit).',
             rows, TINTS)


if __name__ == '__main__':
    build()
