"""Small vector helpers shared by the hero and UI art generators.

Everything here writes plain SVG 1.1 path data so that rsvg-convert (and the
game's own rasteriser) only ever sees paths, gradients and opacity.
"""
import math
import os

INK = "#16131c"
PAPER = "#f3ead8"
VERMILION = "#d9432b"
GOLD = "#e8b74a"
INDIGO = "#1d2347"

INK_W = 3.5  # outline width at 1080p


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.3):
    return mix(c, "#0b0a14", t)


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


# ---------------------------------------------------------------- numbers
def f(v):
    """Compact number formatting for path data."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pt(p):
    return "%s %s" % (f(p[0]), f(p[1]))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def length(a):
    return math.hypot(a[0], a[1])


def norm(a):
    l = length(a) or 1.0
    return (a[0] / l, a[1] / l)


def perp(a):
    return (-a[1], a[0])


def polar(angle_deg, r=1.0):
    a = math.radians(angle_deg)
    return (math.cos(a) * r, math.sin(a) * r)


def rot(p, angle_deg, c=(0, 0)):
    a = math.radians(angle_deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


# ---------------------------------------------------------------- curves
def _catmull(pts, closed, k=1.0):
    """Catmull-Rom through pts as cubic Bezier segments."""
    n = len(pts)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0 * k, p1[1] + (p2[1] - p0[1]) / 6.0 * k)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0 * k, p2[1] - (p3[1] - p1[1]) / 6.0 * k)
        segs.append((c1, c2, p2))
    return segs


def smooth_closed(pts, k=1.0):
    d = "M" + pt(pts[0])
    for c1, c2, p2 in _catmull(pts, True, k):
        d += "C%s %s %s" % (pt(c1), pt(c2), pt(p2))
    return d + "Z"


def smooth_open(pts, k=1.0):
    d = "M" + pt(pts[0])
    for c1, c2, p2 in _catmull(pts, False, k):
        d += "C%s %s %s" % (pt(c1), pt(c2), pt(p2))
    return d


def poly(pts, closed=True):
    d = "M" + "L".join(pt(p) for p in pts)
    return d + ("Z" if closed else "")


def sample_curve(pts, per_seg=8):
    """Dense points along the Catmull-Rom curve through pts."""
    out = [pts[0]]
    for c1, c2, p2 in _catmull(pts, False):
        p1 = out[-1]
        for j in range(1, per_seg + 1):
            t = j / float(per_seg)
            u = 1 - t
            x = u * u * u * p1[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p2[0]
            y = u * u * u * p1[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p2[1]
            out.append((x, y))
    return out


def ribbon(pts, w0, w1, end="flat", per_seg=8, widths=None):
    """Tapered band along a curve: a scarf tail, a lock of hair, a streak.

    end: 'flat' (cut), 'point' (tapers to a tip), 'fork' (swallow-tail cut).
    """
    c = sample_curve(pts, per_seg)
    n = len(c)
    left, right = [], []
    for i, p in enumerate(c):
        a = c[max(0, i - 1)]
        b = c[min(n - 1, i + 1)]
        nv = perp(norm(sub(b, a)))
        t = i / float(n - 1)
        w = widths(t) if widths else (w0 + (w1 - w0) * t)
        if end == "point" and i == n - 1:
            w = 0.0
        left.append(add(p, mul(nv, w / 2.0)))
        right.append(sub(p, mul(nv, w / 2.0)))
    if end == "fork":
        tip = c[-1]
        back = norm(sub(c[-2], c[-1]))
        notch = add(tip, mul(back, max(w1, 4) * 0.9))
        return poly(left + [notch] + list(reversed(right)))
    return poly(left + list(reversed(right)))


def capsule(p1, r1, p2, r2):
    """Convex hull of two circles: a limb segment."""
    d = length(sub(p2, p1))
    if d < abs(r1 - r2) + 0.01:
        big, r = (p1, r1) if r1 >= r2 else (p2, r2)
        return circle_path(big, r)
    th = math.atan2(p2[1] - p1[1], p2[0] - p1[0])
    ph = math.acos(max(-1.0, min(1.0, (r1 - r2) / d)))
    a1, a2 = th + ph, th - ph
    t1a = (p1[0] + r1 * math.cos(a1), p1[1] + r1 * math.sin(a1))
    t2a = (p2[0] + r2 * math.cos(a1), p2[1] + r2 * math.sin(a1))
    t2b = (p2[0] + r2 * math.cos(a2), p2[1] + r2 * math.sin(a2))
    t1b = (p1[0] + r1 * math.cos(a2), p1[1] + r1 * math.sin(a2))
    large2 = 1 if 2 * ph > math.pi else 0
    large1 = 1 - large2
    return ("M%sL%sA%s %s 0 %d 0 %sL%sA%s %s 0 %d 0 %sZ" % (
        pt(t1a), pt(t2a), f(r2), f(r2), large2, pt(t2b), pt(t1b), f(r1), f(r1), large1, pt(t1a)))


def circle_path(c, r):
    return "M%sA%s %s 0 1 0 %sA%s %s 0 1 0 %sZ" % (
        pt((c[0] - r, c[1])), f(r), f(r), pt((c[0] + r, c[1])), f(r), f(r), pt((c[0] - r, c[1])))


def ellipse_path(c, rx, ry, angle=0.0, n=24):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        p = (c[0] + rx * math.cos(a), c[1] + ry * math.sin(a))
        pts.append(rot(p, angle, c))
    return smooth_closed(pts)


def star_points(c, r_out, r_in, n, angle=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        pts.append(add(c, polar(angle + 180.0 * i / n, r)))
    return pts


def wobble(pts, amount, seed):
    """Deterministic hand-drawn unevenness."""
    out = []
    s = seed * 9301 + 49297
    for p in pts:
        s = (s * 9301 + 49297) % 233280
        a = s / 233280.0 * 2 * math.pi
        s = (s * 9301 + 49297) % 233280
        r = s / 233280.0 * amount
        out.append((p[0] + math.cos(a) * r, p[1] + math.sin(a) * r))
    return out


def rng(seed):
    """Tiny deterministic generator (no dependence on Python's random)."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def nxt():
        x = state[0]
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        state[0] = x & 0xFFFFFFFF
        return state[0] / 4294967296.0
    return nxt


# ---------------------------------------------------------------- documents
class Doc:
    """An SVG document being built: defs with unique ids and a body."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, stem="c"):
        self._n += 1
        return "%s%d" % (stem, self._n)

    def add(self, s):
        self.body.append(s)

    def define(self, s):
        self.defs.append(s)

    def text(self):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())


def path_el(d, fill="none", stroke=None, sw=INK_W, opacity=None, extra=""):
    a = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    if opacity is not None:
        a += ' opacity="%s"' % ("%.2f" % opacity)
    if extra:
        a += " " + extra
    return a + "/>"
