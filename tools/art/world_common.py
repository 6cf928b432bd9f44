"""Shared helpers for the stage-world art generators (stage, enemy, fx, coin).

Everything here is plain geometry and string building: the generators
describe shapes with a few control points and these helpers turn them into
smooth SVG paths, tapered brush strokes and complete documents.  Output is
deterministic (seeded RNGs, fixed number formatting) so regenerating the art
only changes files whose parameters changed.
"""

import math
import os
import random

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ART = os.path.join(ROOT, 'content', 'art')

# Shared palette (see the art direction: ink-and-paper Japan at night).
INK = '#17141f'
INK_SOFT = '#2a2433'
PAPER = '#f3ead8'
PAPER_LIGHT = '#fbf7ee'
VERMILION = '#d9432b'
VERMILION_DARK = '#9e2a1c'
GOLD = '#e8b74a'
GOLD_DARK = '#b5822a'
GOLD_LIGHT = '#f7dc8c'
NIGHT = ['#0b0f26', '#141a3a', '#1f2a5a', '#2b3a73', '#3d4f8f']

INK_W = 3.5  # outline width at 1080p


def f(v):
    """Compact number: one decimal, no trailing '.0'."""
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    if s == '-0':
        s = '0'
    return s


def P(x, y):
    return '%s,%s' % (f(x), f(y))


def doc(w, h, body, defs=''):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" '
           'xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1" '
           'width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
    if defs:
        out.append('<defs>' + defs + '</defs>')
    out.append(body if isinstance(body, str) else '\n'.join(body))
    out.append('</svg>')
    return '\n'.join(out) + '\n'


WRITTEN = []


def write(rel, text):
    """Write content/art/<rel>.svg and remember it for the manifest checks."""
    path = os.path.join(ART, rel + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write(text)
    WRITTEN.append(rel)
    return path


def write_text(rel_path, text):
    path = os.path.join(ART, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write(text)
    return path


# ---------------------------------------------------------------- geometry

def smooth_closed(points, t=1.0):
    """Catmull-Rom spline through the points, closed, as path data."""
    n = len(points)
    d = ['M' + P(*points[0])]
    for i in range(n):
        p0 = points[(i - 1) % n]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        d.append('C' + P(*c1) + ' ' + P(*c2) + ' ' + P(*p2))
    d.append('Z')
    return ''.join(d)


def smooth_open(points, t=1.0):
    n = len(points)
    if n < 3:
        return 'M' + ' L'.join(P(*p) for p in points)
    d = ['M' + P(*points[0])]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1 = points[i]
        p2 = points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        d.append('C' + P(*c1) + ' ' + P(*c2) + ' ' + P(*p2))
    return ''.join(d)


def poly(points, close=True):
    d = 'M' + ' L'.join(P(*p) for p in points)
    return d + ('Z' if close else '')


def resample(points, n):
    """Resample a polyline to n points evenly spaced along its length."""
    seg = []
    total = 0.0
    for a, b in zip(points, points[1:]):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        seg.append(L)
        total += L
    out = []
    for k in range(n):
        target = total * k / (n - 1)
        acc = 0.0
        for i, L in enumerate(seg):
            if acc + L >= target or i == len(seg) - 1:
                u = 0 if L == 0 else (target - acc) / L
                u = min(max(u, 0), 1)
                a, b = points[i], points[i + 1]
                out.append((a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u))
                break
            acc += L
    return out


def bezier_pts(p0, p1, p2, p3=None, n=16):
    """Sample a quadratic (p3 None) or cubic Bezier into n points."""
    out = []
    for k in range(n):
        u = k / (n - 1)
        if p3 is None:
            x = (1 - u) ** 2 * p0[0] + 2 * (1 - u) * u * p1[0] + u * u * p2[0]
            y = (1 - u) ** 2 * p0[1] + 2 * (1 - u) * u * p1[1] + u * u * p2[1]
        else:
            a, b, c, e = (1 - u) ** 3, 3 * (1 - u) ** 2 * u, 3 * (1 - u) * u * u, u ** 3
            x = a * p0[0] + b * p1[0] + c * p2[0] + e * p3[0]
            y = a * p0[1] + b * p1[1] + c * p2[1] + e * p3[1]
        out.append((x, y))
    return out


def ribbon_pts(center, widths, caps=True):
    """Outline points of a stroke along `center` whose width follows `widths`
    (one value per centre point).  Round-ish caps when `caps`."""
    n = len(center)
    left, right = [], []
    for i in range(n):
        a = center[max(i - 1, 0)]
        b = center[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / L, dx / L
        w = widths[i] / 2.0
        left.append((center[i][0] + nx * w, center[i][1] + ny * w))
        right.append((center[i][0] - nx * w, center[i][1] - ny * w))
    out = list(left)
    if caps and widths[-1] > 0.8:
        a, b = center[-2], center[-1]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1.0
        out.append((b[0] + dx / L * widths[-1] * 0.45, b[1] + dy / L * widths[-1] * 0.45))
    out += right[::-1]
    if caps and widths[0] > 0.8:
        a, b = center[1], center[0]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1.0
        out.append((b[0] + dx / L * widths[0] * 0.45, b[1] + dy / L * widths[0] * 0.45))
    return out


def taper(n, w0, wmid, w1, peak=0.4):
    """Width profile rising from w0 to wmid at `peak` then falling to w1."""
    out = []
    for k in range(n):
        u = k / (n - 1)
        if u <= peak:
            s = math.sin(u / peak * math.pi / 2)
            out.append(w0 + (wmid - w0) * s)
        else:
            s = math.sin((1 - u) / (1 - peak) * math.pi / 2)
            out.append(w1 + (wmid - w1) * s)
    return out


def brush(center, widths, fill, extra=''):
    """A filled tapered brush stroke (ink look)."""
    return '<path d="%s" fill="%s"%s/>' % (smooth_closed(ribbon_pts(center, widths)), fill, extra)


def jitter(points, amt, rng):
    return [(x + rng.uniform(-amt, amt), y + rng.uniform(-amt, amt)) for x, y in points]


def circle_pts(cx, cy, r, n=12, rng=None, wob=0.0, start=0.0, ry=None):
    ry = r if ry is None else ry
    out = []
    for k in range(n):
        a = start + 2 * math.pi * k / n
        k_r = 1 + (rng.uniform(-wob, wob) if rng else 0)
        out.append((cx + math.cos(a) * r * k_r, cy + math.sin(a) * ry * k_r))
    return out


def rot(points, ang_deg, cx, cy):
    a = math.radians(ang_deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def star_pts(cx, cy, r_out, r_in, n, start=-90.0):
    out = []
    for k in range(2 * n):
        a = math.radians(start + 180.0 * k / n)
        r = r_out if k % 2 == 0 else r_in
        out.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return out


def ink(d, fill, sw=INK_W, stroke=INK, extra=''):
    """A filled shape with a sumi outline."""
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round" stroke-linecap="round"%s/>' % (d, fill, stroke, f(sw), extra))


def line(d, stroke=INK, sw=INK_W, extra=''):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
            'stroke-linejoin="round" stroke-linecap="round"%s/>' % (d, stroke, f(sw), extra))


def fill(d, color, extra=''):
    return '<path d="%s" fill="%s"%s/>' % (d, color, extra)


def washi_fibres(rng, w, h, n, color=PAPER, op=(0.03, 0.08), length=(20, 90), width=(0.6, 1.6),
                 box=None):
    """Faint curved fibre strokes that suggest handmade paper."""
    x0, y0, x1, y1 = box if box else (0, 0, w, h)
    out = []
    for _ in range(n):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        L = rng.uniform(*length)
        a = rng.uniform(-0.5, 0.5) + (math.pi if rng.random() < 0.5 else 0)
        bend = rng.uniform(-L * 0.25, L * 0.25)
        ex, ey = x + math.cos(a) * L, y + math.sin(a) * L
        mx, my = (x + ex) / 2 - math.sin(a) * bend, (y + ey) / 2 + math.cos(a) * bend
        out.append('<path d="M%s Q%s %s" fill="none" stroke="%s" stroke-width="%s" '
                   'stroke-linecap="round" opacity="%.2f"/>'
                   % (P(x, y), P(mx, my), P(ex, ey), color, f(rng.uniform(*width)), rng.uniform(*op)))
    return ''.join(out)


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                % (f(o), c, '%.2f' % a) for o, c, a in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, f(x1), f(y1), f(x2), f(y2), s))


def lin_grad_user(gid, stops, x1, y1, x2, y2):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                % ('%.3f' % o, c, '%.2f' % a) for o, c, a in stops)
    return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), s))


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                % ('%.3f' % o, c, '%.2f' % a) for o, c, a in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, f(cx), f(cy), f(r), s))


def rad_grad_user(gid, stops, cx, cy, r):
    s = ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                % ('%.3f' % o, c, '%.2f' % a) for o, c, a in stops)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
            '</radialGradient>' % (gid, f(cx), f(cy), f(r), s))


def blur_filter(fid, sd):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, f(sd)))


def manifest(folder, title, intro, rows, extra=''):
    """Write content/art/<folder>/MANIFEST.md from (sprite, size, description) rows."""
    lines = ['# %s' % title, '', intro, '',
             'Generated by `tools/art/world_*.py`; edit the generator, not the SVGs.', '',
             '| Sprite | Size (px at 1080p) | What it is |', '|---|---|---|']
    for name, size, desc in rows:
        lines.append('| `%s` | %s | %s |' % (name, size, desc))
    if extra:
        lines += ['', extra.rstrip()]
    write_text(os.path.join(folder, 'MANIFEST.md'), '\n'.join(lines) + '\n')
