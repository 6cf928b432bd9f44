"""The hero figure: a small rig of joints drawn as inked shapes.

A pose is a set of joint positions on its canvas; a ninja is a set of
colours, a head style and a weapon. draw_layers() paints the chosen layers
('back', 'body', 'head', 'front') of one ninja in one pose, so that the same
rig produces every part sprite, the super-slash silhouettes and portraits.
"""
import math

from hero_geom import (INK, INK_W, PAPER, VERMILION, GOLD, mix, darker, lighter, f, pt, add, sub, mul,
                       lerp, length, norm, perp, polar, rot, smooth_closed, smooth_open, poly, ribbon,
                       capsule, circle_path, ellipse_path, star_points, path_el)

HEAD_R = 31.0


# ======================================================================= painter
class Painter:
    """Writes shapes into a Doc.

    mode None: full colour, each shape filled, shaded and inked.
    mode 'silhouette': every shape becomes one flat fill, with a rim drawn
    only around the outside (all rims first, then all fills).
    """

    def __init__(self, doc, mode=None, sil_fill=INK, sil_rim=None, rim_w=7.0):
        self.doc = doc
        self.mode = mode
        self.sil_fill = sil_fill
        self.sil_rim = sil_rim
        self.rim_w = rim_w
        self.out = []
        self._sil_rims = []
        self._sil_fills = []
        self._xf = []  # stack of open transforms (silhouette mode keeps them per shape)

    # transforms -------------------------------------------------------
    def push(self, transform):
        self._xf.append(transform)
        if self.mode is None:
            self.out.append('<g transform="%s">' % transform)

    def pop(self):
        self._xf.pop()
        if self.mode is None:
            self.out.append("</g>")

    def _wrap(self, el):
        if not self._xf:
            return el
        return '<g transform="%s">%s</g>' % (" ".join(self._xf), el)

    # drawing ------------------------------------------------------------
    def shape(self, d, fill, shade=None, off=(4.5, -4.5), ink=True, sw=INK_W, opacity=None):
        if self.mode == "silhouette":
            if self.sil_rim:
                self._sil_rims.append(self._wrap(path_el(d, self.sil_rim, self.sil_rim, self.rim_w)))
            self._sil_fills.append(self._wrap(path_el(d, self.sil_fill)))
            return
        if shade:
            cid = self.doc.uid("k")
            self.doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
            self.out.append(path_el(d, shade, opacity=opacity))
            self.out.append('<g clip-path="url(#%s)"><path d="%s" fill="%s" transform="translate(%s %s)"%s/></g>'
                            % (cid, d, fill, f(off[0]), f(off[1]),
                               (' opacity="%.2f"' % opacity) if opacity is not None else ""))
            if ink:
                self.out.append(path_el(d, "none", INK, sw))
        else:
            self.out.append(path_el(d, fill, INK if ink else None, sw, opacity=opacity))

    def clipped(self, clip_d, inner):
        """Draw the callable inner() clipped to clip_d (details inside a shape)."""
        if self.mode == "silhouette":
            return
        cid = self.doc.uid("k")
        self.doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, clip_d))
        self.out.append('<g clip-path="url(#%s)">' % cid)
        inner()
        self.out.append("</g>")

    def detail(self, d, fill="none", stroke=None, sw=2.5, opacity=None):
        if self.mode == "silhouette":
            return
        self.out.append(path_el(d, fill, stroke, sw, opacity=opacity))

    def line(self, d, colour=INK, sw=2.5, opacity=None):
        self.detail(d, "none", colour, sw, opacity)

    def raw(self, s):
        if self.mode == "silhouette":
            return
        self.out.append(s)

    def flush(self):
        if self.mode == "silhouette":
            return self._sil_rims + self._sil_fills
        return self.out


# ======================================================================= ninjas
def N(**kw):
    base = dict(
        garb="#2d3b6b", shade=None, pants=None, pants_shade=None, skin="#f0c9a0", belt="#1b1f33",
        scarf=VERMILION, scarf_len=120, scarf_w=15, scarf_end="fork", scarf_tails=2,
        headband=VERMILION, band_tails=38, plate=None,
        head="hood", weapon="katana", wraps="#cfc6b3", shoes="#1b1b26", hands=None,
        eye=INK, glow=None, hakama=False, extras=(), accent=VERMILION, blade="#e4eaf1")
    base.update(kw)
    if base["shade"] is None:
        base["shade"] = darker(base["garb"], 0.32)
    if base["pants"] is None:
        base["pants"] = base["garb"]
    if base["pants_shade"] is None:
        base["pants_shade"] = darker(base["pants"], 0.32)
    if base["hands"] is None:
        base["hands"] = darker(base["garb"], 0.45)
    return base


NINJAS = [
    # 0 the classic
    N(name="classic", garb="#2d3b6b", scarf=VERMILION, headband=VERMILION, weapon="katana",
      belt="#1a1f38", accent=VERMILION),
    # 1 the golden one (boss reward)
    N(name="golden", garb="#e2ad3f", shade="#b47a22", scarf="#fbf4e2", scarf_len=150, headband="#b8321f",
      plate="crescent", weapon="katana_gold", belt="#8f3a1c", wraps="#fff3d1", shoes="#6b3f16",
      hands="#9a6420", accent=GOLD, blade="#fff1b8", extras=("trim",)),
    # 2 kunoichi with a war fan
    N(name="kunoichi", garb="#7a2e5e", scarf="#f2a7b8", scarf_len=70, scarf_w=13, headband=None,
      head="pony", weapon="fan", belt="#f2a7b8", skin="#f3cfae", accent="#f2a7b8", wraps="#e8d6cf"),
    # 3 fox mask and kusarigama
    N(name="fox", garb="#1f5656", scarf="#ee8a2c", scarf_len=110, headband=None, head="fox",
      weapon="kusarigama", belt="#132d2f", accent="#ee8a2c"),
    # 4 the monk with a ringed staff
    N(name="monk", garb="#e0892c", shade="#a8561b", pants="#e0892c", scarf=None, headband=None,
      head="monk", weapon="staff", belt="#7e2a1c", skin="#e8b98c", hakama=True, wraps="#f3e6c6",
      shoes="#5a3520", hands="#e8b98c", extras=("beads", "kesa"), accent=GOLD),
    # 5 armoured samurai-style ninja with a long blade
    N(name="samurai", garb="#23222c", scarf=None, headband=None, head="kabuto", weapon="nodachi",
      pants="#3a3542", belt="#c9a23e", hakama=True, accent="#b7302a", extras=("armour",)),
    # 6 the old master with a beard and a cane
    N(name="master", garb="#7d7a72", shade="#55534e", scarf="#4a6b4f", scarf_len=60, scarf_w=12,
      headband=None, head="master", weapon="cane", pants="#5b5850", belt="#3a3530", hakama=True,
      skin="#e7bf99", hands="#e7bf99", accent="#4a6b4f"),
    # 7 the shadow
    N(name="shadow", garb="#17151f", shade="#0a090f", scarf="#6d3fb5", scarf_len=160, scarf_w=14,
      scarf_end="tatter", headband=None, head="shadow", weapon="twin", belt="#2a2238", wraps="#3a3150",
      shoes="#0a090f", hands="#0e0d14", eye="#c59bff", glow="#a070ff", accent="#8d5cf0",
      blade="#b9a6de", extras=("wisps",)),
    # 8 the young one with spiky hair and a giant shuriken
    N(name="spiky", garb="#2f6b3a", scarf="#f4c542", scarf_len=80, headband="#3566b8", band_tails=34,
      plate="steel", head="spiky", weapon="shuriken", belt="#1d3f24", accent="#f4c542"),
    # 9 the wanderer with a straw hat and a spear
    N(name="wanderer", garb="#cfdde8", shade="#8fa6bb", scarf="#3f7fc4", scarf_len=130, headband=None,
      head="straw", weapon="spear", belt="#3f5a78", wraps="#f5f1e6", shoes="#33465e", hands="#4d6480",
      accent="#3f7fc4"),
    # 10 the oni-masked brute with a spiked club
    N(name="oni", garb="#5a1b1e", shade="#35090c", scarf="#d8cfc0", scarf_len=100, headband=None,
      head="oni", weapon="kanabo", belt="#e8b74a", accent="#e2483a", wraps="#a89a87"),
]


# ======================================================================= poses
# Joints per pose, facing right. H hip centre, Nk neck, HD head centre. Arms:
# s/e/h = shoulder/elbow/hand, legs: hip/knee/ankle plus toe angle.
def pose(**kw):
    p = dict(tilt=0.0, wind=150.0, wave=5.0, droop=0.15, mood="normal", wf=-62.0, wb=None,
             weapon_hand="front", back_open=False, front_open=False, extra=(), toe_b=0.0, toe_f=0.0,
             w=200, h=240)
    p.update(kw)
    return p


POSES = {
    "idle": pose(
        H=(97, 163), Nk=(101, 111), HD=(104, 77),
        sb=(88, 121), eb=(75, 142), hb=(80, 162),
        sf=(113, 122), ef=(128, 142), hf=(141, 148),
        hipb=(88, 167), kb=(79, 198), ab=(72, 225),
        hipf=(106, 167), kf=(121, 196), af=(125, 225),
        wind=148, wave=4, wf=-62, wb=105),
    "jump": pose(
        H=(100, 146), Nk=(106, 96), HD=(111, 62), tilt=-8,
        sb=(95, 105), eb=(74, 94), hb=(58, 80), back_open=True,
        sf=(118, 106), ef=(138, 98), hf=(148, 82),
        hipb=(92, 150), kb=(86, 186), ab=(82, 220), toe_b=55,
        hipf=(108, 150), kf=(134, 164), af=(122, 194), toe_f=35,
        wind=100, wave=6, droop=0.0, wf=-122, wb=200),
    "run": pose(
        H=(92, 160), Nk=(112, 114), HD=(123, 81), tilt=8,
        sb=(102, 120), eb=(82, 131), hb=(63, 134),
        sf=(118, 124), ef=(100, 143), hf=(80, 150),
        hipb=(86, 163), kb=(70, 192), ab=(44, 204), toe_b=40,
        hipf=(100, 163), kf=(128, 186), af=(136, 225), toe_f=0,
        wind=184, wave=7, droop=0.0, wf=-128, wb=-150),
    "attack": pose(
        H=(90, 162), Nk=(107, 113), HD=(116, 79), tilt=5, mood="fierce",
        sb=(98, 121), eb=(77, 130), hb=(60, 140), back_open=True,
        sf=(118, 121), ef=(138, 113), hf=(154, 100),
        hipb=(84, 166), kb=(64, 196), ab=(48, 225), toe_b=-10,
        hipf=(98, 166), kf=(126, 190), af=(134, 225),
        wind=192, wave=7, droop=0.0, wf=-78, wb=-165, extra=("arc",)),
    "win": pose(
        H=(98, 161), Nk=(100, 108), HD=(101, 73), tilt=-5, mood="happy",
        sb=(88, 118), eb=(70, 128), hb=(70, 108),
        sf=(112, 117), ef=(134, 100), hf=(150, 72),
        hipb=(90, 165), kb=(82, 197), ab=(78, 225), toe_b=-5,
        hipf=(106, 165), kf=(118, 196), af=(122, 225),
        wind=168, wave=6, weapon_hand="back", wf=None, wb=-112),
    "die": pose(
        H=(106, 172), Nk=(91, 124), HD=(80, 93), tilt=-24, mood="ko",
        sb=(86, 131), eb=(66, 112), hb=(58, 90), back_open=True,
        sf=(100, 131), ef=(122, 112), hf=(136, 92), front_open=True,
        hipb=(100, 175), kb=(84, 200), ab=(96, 226), toe_b=10,
        hipf=(112, 175), kf=(136, 198), af=(128, 226),
        wind=208, wave=6, droop=-0.1, weapon_hand="free", free=(166, 104, 70), extra=("dizzy",)),
    "varko": pose(
        w=320, H=(152, 176), Nk=(186, 138), HD=(206, 108), tilt=12, mood="fierce",
        sb=(182, 144), eb=(212, 152), hb=(238, 158), back_open=True,
        sf=(190, 150), ef=(162, 162), hf=(134, 160),
        hipb=(146, 180), kb=(104, 204), ab=(64, 225), toe_b=-6,
        hipf=(158, 180), kf=(204, 194), af=(214, 225),
        wind=182, wave=5, droop=0.0, wf=176, wb=None),
}

# Long weapons need a different angle in some poses to stay on the canvas.
WEAPON_ANGLE = {
    ("staff", "idle"): -84, ("spear", "idle"): -84, ("cane", "idle"): 100, ("nodachi", "idle"): -72,
    ("kanabo", "idle"): -70, ("fan", "idle"): -96, ("shuriken", "idle"): -62, ("kusarigama", "idle"): -70,
    ("staff", "run"): -118, ("spear", "run"): -120, ("nodachi", "run"): -122, ("cane", "run"): -122,
    ("kanabo", "run"): -116, ("shuriken", "run"): -150, ("fan", "run"): -150,
    ("staff", "attack"): -70, ("spear", "attack"): -40, ("fan", "attack"): -40, ("shuriken", "attack"): -30,
    ("kusarigama", "attack"): -60, ("cane", "attack"): -60, ("nodachi", "attack"): -82,
    ("staff", "jump"): -112, ("spear", "jump"): -112, ("nodachi", "jump"): -112, ("kanabo", "jump"): -140,
    ("staff", "win"): -100, ("spear", "win"): -100, ("nodachi", "win"): -110, ("cane", "win"): -95,
    ("shuriken", "win"): -100, ("fan", "win"): -150, ("kanabo", "win"): -118,
    ("staff", "varko"): 178, ("spear", "varko"): 178, ("fan", "varko"): 160, ("shuriken", "varko"): 170,
    ("kusarigama", "varko"): 165,
}


# ======================================================================= helpers
class Frame:
    """Torso frame: T(a, b) = across a (forward +), along b from hip (0) to neck (L)."""

    def __init__(self, hip, neck):
        self.o = hip
        self.u = norm(sub(neck, hip))
        self.v = perp(self.u)
        if self.v[0] < 0:
            self.v = mul(self.v, -1)
        self.L = length(sub(neck, hip))

    def T(self, a, b):
        return add(self.o, add(mul(self.v, a), mul(self.u, b)))


def fit_flow(pz, root, wind, L, wave, droop, phase=0.0, n=7, margin=8.0, turn=None):
    """flow() shortened until the tail stays on the canvas.

    wave may be a function of the length; turn = (angle, centre) applies the
    rotation the tail is drawn under (a tilted head).
    """
    from hero_geom import sample_curve
    pts = None
    for _ in range(40):
        wv = wave(L) if callable(wave) else wave
        pts = flow(root, wind, L, wv, droop, phase, n)
        test = pts if turn is None else [rot(q, turn[0], turn[1]) for q in pts]
        if canvas_inside(pz, sample_curve(test, 4), margin):
            break
        L *= 0.94
    return pts


def flow(root, wind, L, wave, droop, phase=0.0, n=7):
    """Control points of a tail blown along the wind direction."""
    d = polar(wind)
    pn = perp(d)
    pts = []
    for i in range(n):
        s = L * i / float(n - 1)
        w = wave * math.sin(phase + 2.4 * i / (n - 1) * math.pi) * (0.3 + 0.7 * i / (n - 1))
        p = add(root, add(mul(d, s), mul(pn, w)))
        p = add(p, (0, droop * s * s / max(L, 1) * 0.9))
        pts.append(p)
    return pts


def tatter_ribbon(pts, w0, w1):
    """A ragged scarf end for the shadow."""
    from hero_geom import sample_curve
    c = sample_curve(pts, 8)
    n = len(c)
    left, right = [], []
    for i, p in enumerate(c):
        a, b = c[max(0, i - 1)], c[min(n - 1, i + 1)]
        nv = perp(norm(sub(b, a)))
        t = i / float(n - 1)
        w = w0 + (w1 - w0) * t
        left.append(add(p, mul(nv, w / 2)))
        right.append(sub(p, mul(nv, w / 2)))
    tip = c[-1]
    back = norm(sub(c[-4], c[-1]))
    nv = perp(back)
    teeth = [add(tip, mul(nv, w1 * 0.5)), add(add(tip, mul(back, 10)), mul(nv, w1 * 0.2)),
             add(add(tip, mul(back, -6)), mul(nv, -w1 * 0.05)), add(add(tip, mul(back, 8)), mul(nv, -w1 * 0.35)),
             add(tip, mul(nv, -w1 * 0.5))]
    return poly(left + teeth + list(reversed(right)))


# ======================================================================= weapons
def _arc_pts(c, r, a0, a1, step=20):
    return [add(c, polar(a, r)) for a in range(a0, a1 + 1, step)]


def weapon_hull(kind):
    """Outline sample points of each weapon in its local frame (grip at 0)."""
    if kind == "twin":
        kind = "dagger"
    blade = {"katana": 95, "katana_gold": 100, "nodachi": 122, "dagger": 58}
    grip = {"katana": 27, "katana_gold": 27, "nodachi": 35, "dagger": 19}
    if kind in blade:
        return [(-grip[kind], -5), (-grip[kind], 5), (0, -10), (0, 10), (blade[kind], -6), (blade[kind], 4)]
    if kind == "staff":
        return [(-75, -5), (-75, 5), (96, -8), (96, 8)] + _arc_pts((110, 0), 18, -90, 90)
    if kind == "spear":
        return [(-72, -5), (-72, 5), (62, -14), (62, 14), (100, -10), (100, 10), (130, 0)]
    if kind == "cane":
        return [(-30, -18), (-26, 2), (114, -5), (114, 5)]
    if kind == "fan":
        return [(0, -6), (0, 6)] + _arc_pts((0, 0), 62, -64, 64, 16)
    if kind == "shuriken":
        return _arc_pts((26, 0), 42, -180, 180, 30)
    if kind == "kusarigama":
        return [(-6, -5), (40, -12), (76, -28), (40, 8), (-44, 50), (-38, 80), (-22, 80)]
    if kind == "kanabo":
        return [(-25, -6), (-25, 6), (60, -22), (60, 22), (100, -25), (100, 25)]
    return [(0, 0)]


def canvas_inside(pz, pts, margin):
    W, H = pz["w"], pz["h"]
    return all(margin <= x <= W - margin and margin <= y <= H - 1 for x, y in pts)


def fit_weapon(pz, kind, hand, angle, margin=5.0):
    hull = weapon_hull(kind)
    s = 1.0
    while s > 0.6:
        pts = [add(hand, rot(mul(q, s), angle)) for q in hull]
        if canvas_inside(pz, pts, margin):
            break
        s -= 0.02
    return s


def draw_weapon(p, nj, kind, hand, angle, front=True, pz=None, centred=False):
    """Weapon in local coordinates (grip at origin, +x along the weapon).

    centred: hand is where the weapon's middle goes (a weapon flying free).
    """
    if kind == "twin":
        kind = "dagger"
    if centred:
        hull = weapon_hull(kind)
        xs = [q[0] for q in hull]
        mid = (min(xs) + max(xs)) / 2.0
        hand = sub(hand, polar(angle, mid))
    s = fit_weapon(pz, kind, hand, angle) if pz else 1.0
    p.push("translate(%s %s) rotate(%s) scale(%s)" % (f(hand[0]), f(hand[1]), f(angle), "%.2f" % s))
    blade = nj["blade"]
    bshade = mix(blade, "#7d8798", 0.45)
    if kind in ("katana", "katana_gold", "nodachi", "dagger"):
        L = {"katana": 92, "katana_gold": 92, "nodachi": 118, "dagger": 54}[kind]
        hl = {"katana": 22, "katana_gold": 22, "nodachi": 30, "dagger": 14}[kind]
        gold = kind == "katana_gold"
        if gold or nj.get("glow"):
            glow = GOLD if gold else nj["glow"]
            p.detail(smooth_closed([(8, -10), (L * 0.6, -12), (L + 10, -1), (L * 0.6, 9), (8, 8)]), glow,
                     opacity=0.35)
        # blade with a gentle curve and a bright edge
        bl = [(6, -3.6), (L * 0.5, -5.2), (L - 8, -4.4), (L + 2, -1.5), (L - 6, 2.6), (L * 0.5, 2.6), (6, 3.6)]
        p.shape(smooth_open(bl) + "Z", blade, bshade, off=(0, -2.2), sw=3)
        p.line("M%sL%s" % (pt((10, -1.2)), pt((L - 10, -2.0))), lighter(blade, 0.6), 1.6)
        # guard and grip
        p.shape(ellipse_path((4, 0), 3.5, 9.5), GOLD if gold else "#3a3542", darker(GOLD, 0.3) if gold else None,
                sw=2.8)
        grip = capsule((-hl, 0), 4.6, (1, 0), 4.8)
        wrap = nj["accent"] if kind != "dagger" else "#2b2530"
        p.shape(grip, "#26222e" if not gold else "#7a2a18", sw=2.8)
        for i in range(3):
            x = -hl + 4 + i * (hl - 6) / 2.5
            p.detail("M%sL%sL%sL%sZ" % (pt((x, 0)), pt((x + 3, -3.2)), pt((x + 6, 0)), pt((x + 3, 3.2))), wrap)
    elif kind == "staff":
        p.shape(capsule((-72, 0), 4.8, (96, 0), 4.8), "#8a5a2b", "#5c3a1a", off=(0, -2), sw=3)
        # ringed head
        p.shape(ellipse_path((110, 0), 15, 11), "none", sw=4.5)
        p.detail(ellipse_path((110, 0), 15, 11), "none", GOLD, 2.4)
        for a in (-60, 0, 60):
            c = add((110, 0), polar(a + 90, 12))
            p.shape(circle_path(c, 4.5), "none", sw=3)
            p.detail(circle_path(c, 4.5), "none", GOLD, 1.8)
        p.shape(capsule((92, 0), 5.5, (98, 0), 5.5), GOLD, sw=2.6)
        p.shape(capsule((-74, 0), 5.2, (-68, 0), 5.2), GOLD, sw=2.6)
    elif kind == "spear":
        p.shape(capsule((-70, 0), 4.2, (88, 0), 4.2), "#6b4a2e", "#46301d", off=(0, -2), sw=3)
        p.shape(poly([(86, -5), (100, -9), (128, 0), (100, 9), (86, 5)]), blade, bshade, off=(0, -2), sw=3)
        p.line("M%sL%s" % (pt((92, 0)), pt((124, 0))), darker(blade, 0.2), 1.4)
        # tassel
        p.shape(smooth_closed([(84, -4), (74, -14), (62, -10), (70, 2), (62, 12), (76, 12), (84, 4)]),
                nj["accent"], darker(nj["accent"], 0.3), sw=2.6)
        p.shape(capsule((82, 0), 5.5, (88, 0), 5.5), GOLD, sw=2.4)
    elif kind == "cane":
        pts = [(-14, -14), (-22, -6), (-16, 2), (0, 0), (30, 2), (60, -1), (92, 2), (112, 0)]
        p.shape(ribbon(pts, 10, 8), "#7a5230", "#52361e", off=(0, -2), sw=3)
        for x in (26, 58, 88):
            p.detail(ellipse_path((x, 0), 2.5, 4), darker("#7a5230", 0.35))
        p.shape(ellipse_path((-16, -10), 6, 5), "#9a6a3a", sw=2.4)
    elif kind == "fan":
        # opened war fan: paper leaf radiating from the grip
        r0, r1, a0, a1 = 10, 60, -62, 62
        outer = [polar(a, r1) for a in range(a0, a1 + 1, 8)]
        inner = [polar(a, r0) for a in range(a1, a0 - 1, -31)]
        d = "M" + "L".join(pt(q) for q in outer + inner) + "Z"
        p.shape(d, PAPER, mix(PAPER, nj["accent"], 0.35), off=(3, 0), sw=3.2)
        p.clipped(d, lambda: p.detail(circle_path((40, 0), 14), VERMILION))
        p.clipped(d, lambda: p.detail("M" + "L".join(pt(polar(a, r1)) for a in range(a0, a1 + 1, 8)) +
                                      "L" + pt(polar(a1, 50)) + "L" + "L".join(
                                          pt(polar(a, 50)) for a in range(a1, a0 - 1, -8)) + "Z",
                                      nj["garb"]))
        for a in range(a0, a1 + 1, 16):
            p.line("M%sL%s" % (pt(polar(a, 6)), pt(polar(a, r1 - 2))), darker(nj["garb"], 0.2), 1.6)
        p.shape(circle_path((0, 0), 5), GOLD, sw=2.4)
    elif kind == "shuriken":
        c = (26, 0)
        pts = star_points(c, 41, 13, 4, angle=-45)
        d = smooth_closed(pts, k=0.25)
        p.shape(d, "#c5ccd6", "#7f8898", off=(3, -3), sw=3.4)
        for i in range(4):
            a = -45 + 90 * i
            p.line("M%sL%s" % (pt(add(c, polar(a + 8, 10))), pt(add(c, polar(a + 2, 35)))), "#eef2f7", 1.8)
        p.shape(circle_path(c, 10), nj["accent"], darker(nj["accent"], 0.3), sw=3)
        p.shape(circle_path(c, 4), INK, sw=1.5)
    elif kind == "kusarigama":
        # chain trails from the butt of the handle to a weight
        chain = [(-6, 0), (-22, 14), (-36, 30), (-40, 50), (-30, 66)]
        from hero_geom import sample_curve
        links = sample_curve(chain, 3)
        for i, q in enumerate(links[1:], 1):
            a = math.degrees(math.atan2(q[1] - links[i - 1][1], q[0] - links[i - 1][0]))
            p.shape(ellipse_path(q, 4.6, 2.6, a), "none", sw=2.8)
            p.detail(ellipse_path(q, 4.6, 2.6, a), "none", "#b9c0ca", 1.4)
        p.shape(circle_path((-30, 70), 7.5), "#4d4a55", "#2c2a33", sw=3)
        p.shape(capsule((-6, 0), 4.4, (34, 0), 4.4), "#8a5a2b", "#5c3a1a", off=(0, -2), sw=3)
        sick = [(30, -3), (40, -10), (58, -22), (74, -26), (62, -14), (48, -2), (38, 5)]
        p.shape(smooth_closed(sick, k=0.7), blade, bshade, off=(0, 2), sw=3)
        p.shape(capsule((30, 0), 5.5, (36, 0), 5.5), "#3a3542", sw=2.4)
    elif kind == "kanabo":
        # spiked iron club, thick at the end
        body = [(-18, -4), (10, -6.5), (60, -12), (92, -14), (98, 0), (92, 14), (60, 12), (10, 6.5), (-18, 4)]
        for x in (30, 46, 62, 78, 92):
            w = 6.5 + (x - 10) * 0.105
            for s in (-1, 1):
                p.shape(poly([(x - 4, s * (w - 1)), (x, s * (w + 8)), (x + 4, s * (w - 1))]), "#8a8f9c", sw=2.4)
        p.shape(smooth_closed(body, k=0.4), "#4b4f5c", "#2f323b", off=(0, -3), sw=3.4)
        for x in (38, 58, 80):
            p.detail(circle_path((x, -2), 2.6), "#9aa0ad")
        p.shape(capsule((-20, 0), 5, (-12, 0), 5), GOLD, sw=2.4)
    p.pop()


# ======================================================================= body parts
def draw_leg(p, nj, hip, knee, ankle, toe, back=False):
    pants = nj["pants"] if not back else darker(nj["pants"], 0.18)
    pshade = nj["pants_shade"] if not back else darker(nj["pants_shade"], 0.18)
    wide = nj["hakama"]
    # foot first so the shin covers its heel
    fd = polar(toe)
    sole = add(ankle, mul(perp(fd), -1))
    foot = [add(ankle, add(mul(fd, -8), (0, -3))), add(ankle, add(mul(fd, 8), (0, -5))),
            add(ankle, add(mul(fd, 19), (0, 3))), add(ankle, add(mul(fd, 17), (0, 10))),
            add(ankle, add(mul(fd, -7), (0, 10))), add(ankle, add(mul(fd, -10), (0, 4)))]
    foot = [rot(q, toe * 0.6, ankle) for q in foot]
    shoes = nj["shoes"] if not back else darker(nj["shoes"], 0.15)
    p.shape(smooth_closed(foot, k=0.8), shoes, darker(shoes, 0.3), off=(2, -2))
    if wide:
        p.shape(capsule(knee, 14, ankle, 9), nj["wraps"] if not back else darker(nj["wraps"], 0.15), sw=3.2)
        p.shape(capsule(hip, 15, knee, 15.5), pants, pshade)
        mid = lerp(knee, ankle, 0.55)
        p.shape(capsule(knee, 15.5, mid, 16), pants, pshade)
        p.line("M%sL%s" % (pt(lerp(hip, knee, 0.3)), pt(lerp(knee, mid, 0.7))), darker(pants, 0.4), 2)
    else:
        shin = capsule(knee, 9.5, ankle, 7)
        p.shape(shin, pants, pshade)
        # wrappings on the lower shin
        def wraps():
            for t in (0.45, 0.62, 0.79):
                q = lerp(knee, ankle, t)
                dv = perp(norm(sub(ankle, knee)))
                p.line("M%sL%s" % (pt(add(q, mul(dv, 11))), pt(add(add(q, mul(dv, -11)), (0, 3)))),
                       nj["wraps"] if not back else darker(nj["wraps"], 0.2), 3.2)
        p.clipped(shin, wraps)
        p.line(shin, INK, INK_W)
        p.shape(capsule(hip, 12, knee, 10), pants, pshade)


def draw_arm(p, nj, sh, el, hand, back=False, open_hand=False, sode=False):
    garb = nj["garb"] if not back else darker(nj["garb"], 0.18)
    shade = nj["shade"] if not back else darker(nj["shade"], 0.18)
    p.shape(capsule(el, 8.2, hand, 7), garb, shade, off=(3, -3))
    # wrist wrap
    q = lerp(el, hand, 0.72)
    dv = norm(sub(hand, el))
    p.shape(capsule(sub(q, mul(dv, 3)), 7.6, add(q, mul(dv, 4)), 7.3),
            nj["wraps"] if not back else darker(nj["wraps"], 0.15), sw=2.8)
    p.shape(capsule(sh, 10, el, 8.2), garb, shade, off=(3, -3))
    if sode:
        d = norm(sub(el, sh))
        n = perp(d)
        plate = [add(sh, add(mul(n, -13), mul(d, -4))), add(sh, add(mul(n, 13), mul(d, -4))),
                 add(sh, add(mul(n, 15), mul(d, 22))), add(sh, add(mul(n, -15), mul(d, 22)))]
        col = nj["accent"] if not back else darker(nj["accent"], 0.2)
        p.shape(smooth_closed(plate, k=0.3), col, darker(col, 0.35))
        for t in (0.35, 0.65):
            a, b = lerp(plate[0], plate[3], t), lerp(plate[1], plate[2], t)
            p.line("M%sL%s" % (pt(a), pt(b)), GOLD, 1.8)
    hands = nj["hands"] if not back else darker(nj["hands"], 0.15)
    if open_hand:
        dv = norm(sub(hand, el))
        palm = add(hand, mul(dv, 3))
        fingers = [add(palm, rot(mul(dv, 14), a)) for a in (-40, -15, 10, 35)]
        for tip in fingers:
            p.shape(capsule(palm, 3.5, tip, 3), hands, sw=2.6)
        p.shape(circle_path(palm, 8), hands, darker(hands, 0.3), off=(2, -2))
    else:
        p.shape(circle_path(hand, 8.6), hands, darker(hands, 0.3), off=(2, -2))


def draw_torso(p, nj, pz):
    fr = Frame(pz["H"], pz["Nk"])
    L = fr.L
    T = fr.T
    pts = [T(-18, -5), T(-21, L * 0.35), T(-22, L * 0.8), T(-13, L + 2), T(0, L + 4), T(13, L + 2),
           T(22, L * 0.8), T(21, L * 0.35), T(18, -5), T(0, -8)]
    d = smooth_closed(pts, k=0.9)
    p.shape(d, nj["garb"], nj["shade"])

    def inside():
        # crossing lapels of the jacket
        lap = darker(nj["garb"], 0.35) if nj["name"] != "golden" else "#fff3d1"
        p.line("M%sQ%s %s" % (pt(T(-9, L + 2)), pt(T(2, L * 0.72)), pt(T(12, L * 0.42))), lap, 3)
        p.line("M%sQ%s %s" % (pt(T(11, L + 2)), pt(T(8, L * 0.8)), pt(T(4, L * 0.66))), lap, 2.4)
        if "kesa" in nj["extras"]:
            p.detail(poly([T(-24, L * 0.95), T(-10, L + 6), T(26, L * 0.25), T(26, L * 0.02)]), "#8f2e1f")
            p.line("M%sL%s" % (pt(T(-16, L * 0.98)), pt(T(26, L * 0.14))), GOLD, 1.6)
        if "armour" in nj["extras"]:
            plate = [T(-22, L * 0.28), T(-22, L * 0.86), T(22, L * 0.86), T(22, L * 0.28)]
            p.detail(poly(plate), "#8c2521")
            for b in (0.42, 0.56, 0.7):
                p.line("M%sL%s" % (pt(T(-22, L * b)), pt(T(22, L * b))), "#3b0f0e", 2)
                for a in (-12, 0, 12):
                    p.detail(circle_path(T(a, L * (b + 0.05)), 1.6), GOLD)
            p.line(poly(plate), INK, 2.2)
        if "trim" in nj["extras"]:
            p.line("M%sQ%s %s" % (pt(T(-11, L + 1)), pt(T(0, L * 0.7)), pt(T(14, L * 0.4))), "#fff3d1", 4.4)
        # belt (obi)
        p.detail(poly([T(-30, L * 0.06), T(-30, L * 0.24), T(30, L * 0.24), T(30, L * 0.06)]), nj["belt"])
        p.line("M%sL%s" % (pt(T(-30, L * 0.06)), pt(T(30, L * 0.06))), INK, 2)
        p.line("M%sL%s" % (pt(T(-30, L * 0.24)), pt(T(30, L * 0.24))), INK, 2)
    p.clipped(d, inside)
    p.line(d, INK, INK_W)
    # belt knot
    p.shape(ellipse_path(T(12, L * 0.15), 6, 5), nj["belt"], darker(nj["belt"], 0.3), sw=2.6)
    if "armour" in nj["extras"]:
        # skirt plates over the thighs
        for a, tilt in ((-14, 8), (6, -4), (22, -10)):
            top = T(a, L * 0.02)
            q = [add(top, (-10, 0)), add(top, (10, 0)), add(top, (11 - tilt * 0.3, 26)), add(top, (-11 - tilt * 0.3, 26))]
            p.shape(poly(q), "#8c2521", "#5a1512", off=(2, -2), sw=2.8)
            p.line("M%sL%s" % (pt(lerp(q[0], q[3], 0.5)), pt(lerp(q[1], q[2], 0.5))), GOLD, 1.6)
    if "beads" in nj["extras"]:
        for i in range(9):
            t = i / 8.0
            a = -16 + 34 * t
            b = L * (0.95 - 0.55 * math.sin(t * math.pi) * 0.9) - 6
            p.shape(circle_path(T(a, b), 4.4), "#5a2e1a", "#3a1c10", off=(1, -1), sw=2)
        p.shape(circle_path(T(6, L * 0.36), 6), GOLD, darker(GOLD, 0.3), sw=2.2)
    # scarf wrap around the neck
    if nj["scarf"]:
        s = nj["scarf"]
        wrap = [T(-17, L - 4), T(-4, L - 8), T(14, L - 6), T(19, L + 2), T(8, L + 9), T(-10, L + 8), T(-19, L + 3)]
        p.shape(smooth_closed(wrap), s, darker(s, 0.28), off=(2, -3))
        p.line("M%sQ%s %s" % (pt(T(-12, L + 1)), pt(T(2, L - 2)), pt(T(14, L + 1))), darker(s, 0.35), 1.8)


def scarf_tails(p, nj, pz):
    if not nj["scarf"]:
        return
    fr = Frame(pz["H"], pz["Nk"])
    root = fr.T(-14, fr.L - 2)
    Ls = nj["scarf_len"] * (1.15 if pz is POSES["varko"] else 1.0)
    s = nj["scarf"]
    tails = [(Ls, 0.0, 0), (Ls * 0.72, 1.7, 8)] if nj["scarf_tails"] == 2 else [(Ls, 0.0, 0)]
    for L, ph, dw in reversed(tails):
        pts = fit_flow(pz, root, pz["wind"] + dw, L, lambda l: pz["wave"] * (l / 60.0), pz["droop"], ph,
                       margin=nj["scarf_w"] * 0.8)
        col = s if dw == 0 else darker(s, 0.2)
        if nj["scarf_end"] == "tatter":
            d = tatter_ribbon(pts, nj["scarf_w"], nj["scarf_w"] * 1.4)
        else:
            d = ribbon(pts, nj["scarf_w"], nj["scarf_w"] * 1.15, end="fork")
        p.shape(d, col, darker(col, 0.28), off=(0, -4))


# ======================================================================= heads
def hood_shape(C, R):
    ang_r = [(0, R + 1), (-45, R + 1), (-90, R + 2), (-130, R + 5), (-165, R + 6), (160, R + 3), (120, R + 1),
             (90, R), (45, R - 1)]
    return smooth_closed([add(C, polar(a, r)) for a, r in ang_r])


def round_head(C, R):
    ang_r = [(0, R), (-45, R), (-90, R + 1), (-135, R + 1), (180, R), (135, R - 1), (90, R - 2), (45, R - 1)]
    return smooth_closed([add(C, polar(a, r)) for a, r in ang_r])


def eyes(p, nj, C, R, mood, dy=0.0, glow=None, brows=True, brow_col=INK):
    e1 = (C[0] + R * 0.18, C[1] + 1 + dy)
    e2 = (C[0] + R * 0.72, C[1] + 1 + dy)
    col = nj["eye"]
    if glow:
        for e in (e1, e2):
            p.detail(ellipse_path(e, 9, 6), glow, opacity=0.45)
    for i, e in enumerate((e1, e2)):
        sx = 1.0 if i == 0 else 0.78
        if mood == "ko":
            k = 4.2
            p.line("M%sL%sM%sL%s" % (pt((e[0] - k * sx, e[1] - k)), pt((e[0] + k * sx, e[1] + k)),
                                     pt((e[0] - k * sx, e[1] + k)), pt((e[0] + k * sx, e[1] - k))), col, 2.8)
        elif mood == "happy":
            p.line("M%sQ%s %s" % (pt((e[0] - 4.5 * sx, e[1] + 2)), pt((e[0], e[1] - 5)),
                                  pt((e[0] + 4.5 * sx, e[1] + 2))), col, 2.8)
        elif mood == "calm":
            p.line("M%sQ%s %s" % (pt((e[0] - 4.5 * sx, e[1] - 1)), pt((e[0], e[1] + 3.5)),
                                  pt((e[0] + 4.5 * sx, e[1] - 1))), col, 2.6)
        else:
            ry = 5.2 if mood == "normal" else 4.0
            p.detail(ellipse_path(e, 3.6 * sx, ry), col)
            p.detail(circle_path((e[0] + 1.0, e[1] - 1.6), 1.3), "#ffffff")
        if brows and mood in ("normal", "fierce"):
            k = 1.0 if mood == "normal" else 1.6
            if i == 0:
                a, b = (e[0] - 6, e[1] - 8 - 1.5 * k), (e[0] + 5, e[1] - 7 + 0.4 * k)
            else:
                a, b = (e[0] - 4, e[1] - 7 + 0.4 * k), (e[0] + 4.5, e[1] - 8 - 1.5 * k)
            p.line("M%sL%s" % (pt(a), pt(b)), brow_col, 2.6)


def headband(p, nj, C, R, tails_wind, wave, seg_y=(-20, -11), with_tails=True, clip=None):
    hb = nj["headband"]
    if not hb:
        return
    y0, y1 = seg_y
    band = [(C[0] - R - 8, C[1] + y0 + 2), (C[0] + R + 8, C[1] + y0 - 3), (C[0] + R + 8, C[1] + y1 - 2),
            (C[0] - R - 8, C[1] + y1 + 3)]
    p.clipped(clip, lambda: p.detail(poly(band), hb))
    p.clipped(clip, lambda: p.line("M%sL%sM%sL%s" % (pt(band[0]), pt(band[1]), pt(band[3]), pt(band[2])), INK, 2.2))
    if nj["plate"] == "steel":
        c = (C[0] + R * 0.5, C[1] + (y0 + y1) / 2 - 1)
        p.shape(smooth_closed([add(c, q) for q in [(-9, -6), (9, -7), (10, 6), (-9, 6)]], k=0.4), "#c5ccd6",
                "#8c95a3", off=(1, -1), sw=2.4)
        p.line("M%sL%s" % (pt(add(c, (-3, -1))), pt(add(c, (4, 1)))), INK, 1.6)
    if nj["plate"] == "crescent":
        c = (C[0] + R * 0.45, C[1] + (y0 + y1) / 2 - 6)
        outer = [add(c, polar(a, 14)) for a in range(200, 341, 20)]
        inner = [add(add(c, (0, -5)), polar(a, 11)) for a in range(335, 204, -20)]
        p.shape(smooth_closed(outer + inner, k=0.6), GOLD, darker(GOLD, 0.3), off=(1, -1), sw=2.4)
        p.shape(circle_path(add(c, (0, 5)), 5), GOLD, darker(GOLD, 0.3), sw=2.2)


def band_tails(p, nj, C, R, wind, wave, droop, pz):
    hb = nj["headband"]
    if not hb:
        return
    root = (C[0] - R - 1, C[1] - 15)
    for i, (L, dw, ph) in enumerate(((nj["band_tails"], 8, 0.5), (nj["band_tails"] * 0.8, -10, 2.0))):
        pts = fit_flow(pz, root, wind + dw, L, wave, droop, ph, n=5, margin=6, turn=(pz["tilt"], C))
        col = hb if i == 0 else darker(hb, 0.2)
        p.shape(ribbon(pts, 7, 9, end="fork"), col, darker(col, 0.3), off=(0, -2), sw=3)
    p.shape(circle_path(root, 5.5), hb, darker(hb, 0.3), sw=2.6)


def draw_head(p, nj, pz, portrait=False):
    C = pz["HD"]
    R = HEAD_R
    mood = pz["mood"]
    style = nj["head"]
    wind = pz["wind"] - pz["tilt"]
    p.push("rotate(%s %s %s)" % (f(pz["tilt"]), f(C[0]), f(C[1])))
    skin = nj["skin"]
    sk_sh = darker(skin, 0.18)
    if style in ("hood", "fox", "oni", "shadow", "straw"):
        band_tails(p, nj, C, R, wind, pz["wave"] * 0.8, pz["droop"], pz)
        hd = hood_shape(C, R)
        p.shape(hd, nj["garb"], nj["shade"], off=(4, -5))

        slit = smooth_closed([(C[0] - R * 0.3, C[1] - 7), (C[0] + R * 0.4, C[1] - 10), (C[0] + R + 8, C[1] - 9),
                              (C[0] + R + 8, C[1] + 9), (C[0] + R * 0.4, C[1] + 11), (C[0] - R * 0.3, C[1] + 8)])
        if style != "shadow":
            def face():
                p.detail(slit, skin)
                p.detail(smooth_closed([(C[0] - R * 0.3, C[1] - 7), (C[0] - R * 0.05, C[1] - 9),
                                        (C[0] - R * 0.05, C[1] + 10), (C[0] - R * 0.3, C[1] + 8)]), sk_sh)
                p.line(slit, INK, 2.6)
            p.clipped(hd, face)
        else:
            p.clipped(hd, lambda: p.detail(slit, "#06050a"))
        if style in ("hood", "straw"):
            eyes(p, nj, C, R, mood)
            headband(p, nj, C, R, wind, pz["wave"], clip=hd)
        elif style == "shadow":
            eyes(p, nj, C, R, mood if mood != "normal" else "fierce", glow=nj["glow"], brows=False)
        p.line(hd, INK, INK_W)
        # cloth fold at the back of the hood
        p.line("M%sQ%s %s" % (pt((C[0] - R * 0.55, C[1] - R * 0.6)), pt((C[0] - R * 0.75, C[1] + 2)),
                              pt((C[0] - R * 0.45, C[1] + R * 0.7))), darker(nj["garb"], 0.45), 2.2)
        if style == "fox":
            fox_mask(p, nj, C, R, mood)
        if style == "oni":
            oni_mask(p, nj, C, R, mood)
        if style == "straw":
            straw_hat(p, nj, C, R)
    else:
        # faces that show: hair or helmets over a round head
        if style == "pony":
            pony = [(C[0] - R * 0.55, C[1] - R * 0.8)]
            tail = fit_flow(pz, pony[0], wind - 25, 78, pz["wave"] * 1.2, 0.35 + max(0, pz["droop"]), 0.8, n=6,
                            margin=10, turn=(pz["tilt"], C))
            p.shape(ribbon(tail, 20, 8, end="point"), "#1b1624", "#0c0a12", off=(0, -3))
            p.shape(ribbon(flow(add(pony[0], (-4, 4)), wind - 5, 52, pz["wave"], 0.4, 2.2, n=5), 14, 5,
                           end="point"), "#241d30", sw=3)
        if style == "spiky":
            band_tails(p, nj, C, R, wind, pz["wave"] * 0.8, pz["droop"], pz)
        head = round_head(C, R)
        p.shape(head, skin, sk_sh, off=(4, -4))
        if style == "spiky":
            spiky_hair(p, nj, C, R, pz)
        elif style == "pony":
            pony_hair(p, nj, C, R, pz)
        elif style == "monk":
            monk_head(p, nj, C, R, pz)
        elif style == "master":
            master_head(p, nj, C, R, pz)
        elif style == "kabuto":
            kabuto(p, nj, C, R, pz)
    if "dizzy" in pz["extra"] and not portrait:
        for i, a in enumerate((-150, -90, -30)):
            c = add((C[0], C[1] - R - 6), polar(a, 28))
            c = (c[0], C[1] - R - 10 + (i % 2) * 8)
            p.shape(smooth_closed(star_points(c, 8, 3.4, 5), k=0.2), GOLD, sw=2.2)
    p.pop()


def spiky_hair(p, nj, C, R, pz):
    hair = "#3b2a22"
    spikes = []
    angles = list(range(-30, -215, -22))
    for i, a in enumerate(angles):
        spikes.append(add(C, polar(a, R + 16 + (i % 2) * 3)))
        spikes.append(add(C, polar(a - 11, R + 2)))
    inner = [add(C, (R * 0.55, -R * 0.35)), add(C, (R * 0.2, -R * 0.45)), add(C, (R * 0.05, -R * 0.1)),
             add(C, (-R * 0.25, R * 0.3)), add(C, (-R * 0.65, R * 0.75))]
    d = poly(spikes + list(reversed(inner)))
    eyes(p, nj, C, R, pz["mood"], dy=3)
    mouth(p, C, R, pz["mood"], 9)
    ear(p, nj, C, R)
    headband(p, nj, C, R, pz["wind"], pz["wave"], seg_y=(-18, -9), clip=round_head(C, R + 1))
    p.shape(d, hair, "#24170f", off=(3, -4))
    # fringe over the headband
    fr = [add(C, (R * 0.2, -R * 0.75)), add(C, (R * 0.55, -R * 0.35)), add(C, (R * 0.72, -R * 0.7)),
          add(C, (R * 0.95, -R * 0.28)), add(C, (R * 0.9, -R * 0.95))]
    p.shape(poly(fr), hair, sw=3)


def pony_hair(p, nj, C, R, pz):
    hair = "#1b1624"
    cap = [add(C, polar(a, R + 3)) for a in range(-10, -200, -20)]
    inner = [add(C, (-R * 0.7, R * 0.55)), add(C, (-R * 0.25, R * 0.05)), add(C, (R * 0.1, -R * 0.35)),
             add(C, (R * 0.55, -R * 0.2)), add(C, (R * 0.85, -R * 0.05))]
    eyes(p, nj, C, R, pz["mood"], dy=1, brows=True)
    # cloth mask over the lower face
    mask = [add(C, (-R * 0.35, R * 0.2)), add(C, (R * 0.5, R * 0.18)), add(C, (R * 1.08, R * 0.25)),
            add(C, (R * 0.9, R * 0.9)), add(C, (0, R * 1.05)), add(C, (-R * 0.4, R * 0.75))]
    mk = smooth_closed(mask, k=0.7)
    p.clipped(round_head(C, R), lambda: p.detail(mk, nj["garb"]))
    p.clipped(round_head(C, R), lambda: p.line(mk, INK, 2.4))
    p.line(round_head(C, R), INK, INK_W)
    ear(p, nj, C, R)
    p.shape(smooth_closed(cap + inner, k=0.8), hair, "#0c0a12", off=(3, -4))
    # hair pin with a bead
    pin = add(C, (-R * 0.5, -R * 0.85))
    p.line("M%sL%s" % (pt(add(pin, (-10, 8))), pt(add(pin, (14, -14)))), GOLD, 3.4)
    p.shape(circle_path(add(pin, (14, -14)), 5), nj["accent"], darker(nj["accent"], 0.3), sw=2.4)
    p.shape(smooth_closed([add(pin, q) for q in [(-8, -2), (2, -8), (8, 0), (2, 7)]]), nj["accent"], sw=2.4)


def monk_head(p, nj, C, R, pz):
    mood = pz["mood"]
    eyes(p, nj, C, R, "calm" if mood == "normal" else mood, dy=2)
    mouth(p, C, R, mood, 10)
    ear(p, nj, C, R)
    p.detail(ellipse_path(add(C, (R * 0.1, -R * 0.6)), 9, 4, -20), lighter(nj["skin"], 0.45), opacity=0.8)
    for dx in (-5, 2, 9):
        p.detail(circle_path(add(C, (R * 0.35 + dx, -R * 0.45)), 1.7), darker(nj["skin"], 0.35))
    p.line("M%sQ%s %s" % (pt(add(C, (R * 0.05, -R * 0.25))), pt(add(C, (R * 0.2, -R * 0.32))),
                          pt(add(C, (R * 0.38, -R * 0.26)))), INK, 2.2)
    p.line("M%sQ%s %s" % (pt(add(C, (R * 0.6, -R * 0.26))), pt(add(C, (R * 0.72, -R * 0.32))),
                          pt(add(C, (R * 0.86, -R * 0.24)))), INK, 2.2)


def master_head(p, nj, C, R, pz):
    white = "#f1eee6"
    wshade = "#bdb8ad"
    mood = pz["mood"]
    eyes(p, nj, C, R, mood if mood != "normal" else "calm", dy=3, brows=False)
    ear(p, nj, C, R)
    # side hair and topknot
    p.shape(smooth_closed([add(C, q) for q in [(-R * 0.2, -R * 0.45), (-R * 0.95, -R * 0.3), (-R * 1.1, R * 0.3),
                                                (-R * 0.7, R * 0.8), (-R * 0.45, R * 0.2)]]), white, wshade)
    knot = add(C, (-R * 0.35, -R * 1.05))
    p.shape(ellipse_path(knot, 10, 8, -20), white, wshade, off=(2, -2))
    p.shape(capsule(add(knot, (3, 6)), 4, add(knot, (6, 10)), 4), nj["accent"], sw=2.4)
    # bushy brows
    for bx, sgn in ((R * 0.18, 1), (R * 0.72, -1)):
        b = add(C, (bx, -R * 0.18))
        p.shape(smooth_closed([add(b, (-8, 2 * sgn)), add(b, (-2, -5)), add(b, (9, -2 * sgn)), add(b, (2, 4))]),
                white, wshade, off=(1, -1), sw=2.2)
    # the beard, swept back by the wind
    wind = polar(pz["wind"] - pz["tilt"])
    sweep = mul(wind, 10)
    beard = [add(C, (R * 0.05, R * 0.35)), add(C, (R * 0.95, R * 0.3)), add(C, (R * 1.0, R * 0.85)),
             add(add(C, (R * 0.45, R * 1.9)), sweep), add(add(C, (R * 0.1, R * 2.5)), mul(sweep, 1.6)),
             add(add(C, (-R * 0.15, R * 1.6)), sweep), add(C, (-R * 0.25, R * 0.85))]
    p.shape(smooth_closed(beard, k=0.9), white, wshade, off=(3, -3))
    p.line("M%sQ%s %s" % (pt(add(C, (R * 0.5, R * 0.9))), pt(add(C, (R * 0.35, R * 1.5))),
                          pt(add(add(C, (R * 0.15, R * 2.1)), sweep))), wshade, 2)
    # moustache
    m = add(C, (R * 0.6, R * 0.42))
    p.shape(smooth_closed([add(m, (-14, 4)), add(m, (-2, -4)), add(m, (12, 0)), add(m, (16, 10)),
                           add(m, (4, 4)), add(m, (-8, 10))]), white, wshade, sw=2.4)


def kabuto(p, nj, C, R, pz):
    metal = "#2c2a34"
    red = nj["accent"]
    eyes(p, nj, C, R, pz["mood"], dy=5)
    # menpo: a dark half mask with a frown
    mask = [add(C, (-R * 0.2, R * 0.48)), add(C, (R * 1.08, R * 0.42)), add(C, (R * 0.95, R * 0.95)),
            add(C, (R * 0.1, R * 1.05)), add(C, (-R * 0.35, R * 0.7))]
    p.clipped(round_head(C, R + 1), lambda: p.detail(smooth_closed(mask, k=0.5), "#3d0f10"))
    p.clipped(round_head(C, R + 1), lambda: p.line(smooth_closed(mask, k=0.5), INK, 2.4))
    m = add(C, (R * 0.7, R * 0.72))
    p.line("M%sQ%s %s" % (pt(add(m, (-8, 2))), pt(add(m, (0, -4))), pt(add(m, (9, 1)))), "#d9a441", 2.2)
    ear(p, nj, C, R)
    # neck guard plates flaring back
    for i in range(3):
        top = R * (-0.2 + 0.3 * i)
        plate = [add(C, (-R * 0.3 + i * 2, top - 6)), add(C, (-R * 1.15 - i * 7, top + 2 + i * 2)),
                 add(C, (-R * 1.25 - i * 9, top + 17 + i * 2)), add(C, (-R * 0.45 + i * 2, top + 12))]
        p.shape(smooth_closed(plate, k=0.4), red if i % 2 == 0 else darker(red, 0.2), darker(red, 0.4), off=(2, -2))
        p.line("M%sL%s" % (pt(lerp(plate[1], plate[2], 0.5)), pt(lerp(plate[0], plate[3], 0.5))), GOLD, 1.4)
    Ct = add(C, (0, -6))
    dome = [add(Ct, polar(a, R + 2)) for a in range(10, -191, -20)]
    brim = [add(C, (-R - 6, -R * 0.3)), add(C, (R * 0.4, -R * 0.36)), add(C, (R + 9, -R * 0.3))]
    d = smooth_closed(dome + list(reversed(brim)), k=0.8)
    p.shape(d, metal, "#16151b", off=(4, -4))
    for a in range(-160, -20, 28):
        p.line("M%sL%s" % (pt(add(Ct, polar(a, R * 0.4))), pt(add(Ct, polar(a, R)))), "#4a4756", 1.8)
    p.shape(poly([add(C, (-R - 8, -R * 0.3)), add(C, (R + 11, -R * 0.33)), add(C, (R + 9, -R * 0.17)),
                  add(C, (-R - 8, -R * 0.15))]), metal, sw=3)
    # gold crescent horns (kuwagata)
    b = add(C, (R * 0.55, -R * 0.55))
    for sx, tip in ((-1, (-12, -40)), (1, (24, -36))):
        horn = [add(b, (-3, 2)), add(b, (tip[0] * 0.4 - 4, tip[1] * 0.5)), add(b, tip),
                add(b, (tip[0] * 0.5 + 5, tip[1] * 0.45)), add(b, (4, 2))]
        p.shape(smooth_closed(horn, k=0.6), GOLD, darker(GOLD, 0.3), off=(1, -2), sw=3)
    p.shape(circle_path(b, 6.5), red, darker(red, 0.3), sw=2.6)


def fox_mask(p, nj, C, R, pz_mood):
    white = "#fbf6ec"
    red = "#d9432b"
    # ears on top of the hood
    for base, tip in (((-R * 0.55, -R * 0.7), (-R * 0.7, -R * 1.65)), ((R * 0.2, -R * 0.85), (R * 0.35, -R * 1.75))):
        b = add(C, base)
        ear_d = poly([add(b, (-13, 6)), add(C, tip), add(b, (13, 2))])
        p.shape(ear_d, white, "#d9cfbf", off=(2, 0))
        p.detail(poly([add(b, (-6, 3)), lerp(add(C, tip), b, 0.2), add(b, (7, 1))]), red)
    mask = [add(C, (-R * 0.2, -R * 0.55)), add(C, (R * 0.6, -R * 0.6)), add(C, (R * 1.0, -R * 0.15)),
            add(C, (R * 1.45, R * 0.25)), add(C, (R * 1.3, R * 0.45)), add(C, (R * 0.6, R * 0.8)),
            add(C, (-R * 0.1, R * 0.7)), add(C, (-R * 0.35, R * 0.1))]
    d = smooth_closed(mask, k=0.75)
    p.shape(d, white, "#d9cfbf", off=(2, -3))
    # painted markings
    for e, sx in ((add(C, (R * 0.2, -R * 0.05)), 1), (add(C, (R * 0.74, -R * 0.08)), 0.75)):
        if pz_mood == "ko":
            p.line("M%sL%sM%sL%s" % (pt(add(e, (-4, -4))), pt(add(e, (4, 4))), pt(add(e, (-4, 4))),
                                     pt(add(e, (4, -4)))), INK, 2.6)
        else:
            p.detail(poly([add(e, (-7 * sx, 2)), add(e, (6 * sx, -4)), add(e, (7 * sx, -1)), add(e, (-5 * sx, 4))]),
                     INK)
        p.line("M%sQ%s %s" % (pt(add(e, (-6 * sx, -7))), pt(add(e, (0, -13))), pt(add(e, (7 * sx, -9)))), red, 2.6)
    p.detail(circle_path(add(C, (R * 1.38, R * 0.28)), 3.2), INK)
    p.line("M%sQ%s %s" % (pt(add(C, (R * 0.75, R * 0.55))), pt(add(C, (R * 1.0, R * 0.62))),
                          pt(add(C, (R * 1.25, R * 0.45)))), red, 2.2)
    p.detail(poly([add(C, (R * 0.4, -R * 0.5)), add(C, (R * 0.5, -R * 0.3)), add(C, (R * 0.6, -R * 0.5))]), red)


def oni_mask(p, nj, C, R, mood):
    red = "#c8352a"
    ivory = "#f3ead8"
    for base, tip in (((R * 0.05, -R * 0.6), (-R * 0.2, -R * 1.55)), ((R * 0.75, -R * 0.55), (R * 0.95, -R * 1.45))):
        b = add(C, base)
        t = add(C, tip)
        horn = [add(b, (-8, 2)), lerp(b, t, 0.5), t, add(lerp(b, t, 0.5), (9, 2)), add(b, (8, 2))]
        p.shape(smooth_closed(horn, k=0.5), ivory, "#c6b89b", off=(2, -1))
    mask = [add(C, (-R * 0.25, -R * 0.55)), add(C, (R * 0.6, -R * 0.62)), add(C, (R * 1.15, -R * 0.2)),
            add(C, (R * 1.2, R * 0.5)), add(C, (R * 0.7, R * 0.95)), add(C, (0, R * 0.85)), add(C, (-R * 0.35, R * 0.2))]
    d = smooth_closed(mask, k=0.8)
    p.shape(d, red, darker(red, 0.35), off=(2, -3))
    # eyes and heavy brows
    for e, sx in ((add(C, (R * 0.2, -R * 0.08)), 1), (add(C, (R * 0.78, -R * 0.1)), 0.78)):
        p.shape(ellipse_path(e, 6 * sx, 4.5), GOLD, sw=2.4)
        if mood == "ko":
            p.line("M%sL%sM%sL%s" % (pt(add(e, (-3, -3))), pt(add(e, (3, 3))), pt(add(e, (-3, 3))),
                                     pt(add(e, (3, -3)))), INK, 2.2)
        else:
            p.detail(circle_path(e, 2.2), INK)
    p.shape(poly([add(C, (R * 0.0, -R * 0.42)), add(C, (R * 0.45, -R * 0.25)), add(C, (R * 0.55, -R * 0.32)),
                  add(C, (R * 1.05, -R * 0.45)), add(C, (R * 1.0, -R * 0.3)), add(C, (R * 0.5, -R * 0.12)),
                  add(C, (R * 0.02, -R * 0.28))]), "#2a1214", sw=2)
    # grin with fangs
    m0, m1 = add(C, (R * 0.1, R * 0.42)), add(C, (R * 1.05, R * 0.38))
    p.shape("M%sQ%s %sQ%s %sZ" % (pt(m0), pt(lerp(m0, m1, 0.5)), pt(m1), pt(add(lerp(m0, m1, 0.5), (0, 16))), pt(m0)),
            "#2a0c0e", sw=2.4)
    for fx, dn in ((0.28, 1), (0.86, 1)):
        b = lerp(m0, m1, fx)
        p.shape(poly([add(b, (-3.5, -1)), add(b, (3.5, -1)), add(b, (0, 8 * dn))]), ivory, sw=1.8)


def straw_hat(p, nj, C, R):
    straw = "#d9b26a"
    sh = "#a37f3e"
    apex = add(C, (4, -R - 22))
    rim_l = add(C, (-R - 30, -R * 0.35))
    rim_r = add(C, (R + 32, -R * 0.45))
    d = smooth_closed([apex, add(lerp(apex, rim_r, 0.55), (6, -2)), rim_r, add(C, (R + 26, -R * 0.25)),
                       add(C, (0, -R * 0.12)), add(C, (-R - 24, -R * 0.15)), rim_l,
                       add(lerp(apex, rim_l, 0.55), (-6, -3))], k=0.45)
    p.shape(d, straw, sh, off=(3, -4))
    for t in (0.3, 0.55, 0.8):
        a, b = lerp(apex, rim_l, t), lerp(apex, rim_r, t)
        p.line("M%sQ%s %s" % (pt(a), pt(add(lerp(a, b, 0.5), (0, 6 * t))), pt(b)), sh, 1.8)
    for q in (rim_l, lerp(rim_l, rim_r, 0.33), lerp(rim_l, rim_r, 0.66), rim_r):
        p.line("M%sL%s" % (pt(apex), pt(q)), sh, 1.4, opacity=0.6)
    # chin cord
    p.line("M%sQ%s %s" % (pt(add(C, (-R * 0.5, -R * 0.2))), pt(add(C, (-R * 0.2, R * 1.1))),
                          pt(add(C, (R * 0.6, R * 0.85)))), nj["accent"], 2.2)


def ear(p, nj, C, R):
    e = add(C, (-R * 0.28, R * 0.12))
    p.shape(ellipse_path(e, 6, 8, 10), nj["skin"], darker(nj["skin"], 0.2), off=(1, -1), sw=2.6)
    p.line("M%sQ%s %s" % (pt(add(e, (2, -4))), pt(add(e, (-2, 0))), pt(add(e, (2, 4)))), darker(nj["skin"], 0.4), 1.6)


def mouth(p, C, R, mood, dy):
    m = add(C, (R * 0.62, R * 0.42 + dy * 0.2))
    if mood == "happy":
        p.shape("M%sQ%s %sZ" % (pt(add(m, (-7, -2))), pt(add(m, (0, 9))), pt(add(m, (7, -3)))), "#7a2a22", sw=2.2)
    elif mood == "ko":
        p.shape(ellipse_path(m, 4, 5), "#7a2a22", sw=2.2)
    elif mood == "fierce":
        p.line("M%sL%s" % (pt(add(m, (-6, 1))), pt(add(m, (6, -1)))), INK, 2.6)
    else:
        p.line("M%sQ%s %s" % (pt(add(m, (-5, 0))), pt(add(m, (0, 2.5))), pt(add(m, (5, -1)))), INK, 2.2)


# ======================================================================= extras
def slash_arc(p, nj, pz):
    """The crescent swept by the attack, drawn with the weapon arm."""
    W = pz["w"]
    c = (W * 0.5 + 8, 128)
    R = min(86, W - 8 - c[0])
    outer = [add(c, polar(a, R)) for a in range(-100, 91, 10)]
    inner = [add(add(c, (-26, 4)), polar(a, R - 12)) for a in range(80, -91, -10)]
    d = smooth_closed(outer + inner, k=0.6)
    p.detail(d, nj["accent"], opacity=0.75)
    inner2 = [add(add(c, (-12, 2)), polar(a, R - 5)) for a in range(72, -83, -10)]
    d2 = smooth_closed(outer[1:-1] + inner2, k=0.6)
    p.detail(d2, "#fffaf0", opacity=0.95)
    for a, l in ((-60, 26), (-20, 34), (25, 30), (60, 22)):
        q = add(c, polar(a, R + 4))
        p.line("M%sL%s" % (pt(q), pt(add(q, polar(a + 100, l)))), "#fffaf0", 2.2, opacity=0.8)


def wisps(p, nj, pz):
    """Smoke curling at the shadow's feet."""
    base = ((pz["ab"][0] + pz["af"][0]) / 2.0, max(pz["ab"][1], pz["af"][1]) + 6)
    for i, (dx, L, ph) in enumerate(((-30, 60, 0.0), (10, 44, 1.4), (-60, 40, 2.5))):
        pts = flow(add(base, (dx, 0)), 192, L, 5, -0.35, ph, n=5)
        p.detail(ribbon(pts, 10, 2, end="point"), nj["glow"], opacity=0.45 - i * 0.1)


# ======================================================================= layers
def draw_layers(p, nj, pz, layers, portrait=False):
    wname = nj["weapon"]
    pname = pz.get("name", "")
    wf = WEAPON_ANGLE.get((wname if wname != "katana_gold" else "katana", pname), pz["wf"])
    wb = pz["wb"]
    twin = wname == "twin"
    armour = "armour" in nj["extras"]
    if pz["weapon_hand"] == "back" and not twin:
        wb = WEAPON_ANGLE.get((wname, pname), wb)
    if "back" in layers:
        if "arc" in pz["extra"]:
            slash_arc(p, nj, pz)
        if "wisps" in nj["extras"]:
            wisps(p, nj, pz)
        scarf_tails(p, nj, pz)
        if twin and wb is not None:
            draw_weapon(p, nj, "dagger", pz["hb"], wb, front=False, pz=pz)
        elif pz["weapon_hand"] == "back":
            draw_weapon(p, nj, wname, pz["hb"], wb, front=False, pz=pz)
        draw_arm(p, nj, pz["sb"], pz["eb"], pz["hb"], back=True, open_hand=pz["back_open"], sode=armour)
        draw_leg(p, nj, pz["hipb"], pz["kb"], pz["ab"], pz["toe_b"], back=True)
    if "body" in layers:
        draw_leg(p, nj, pz["hipf"], pz["kf"], pz["af"], pz["toe_f"])
        draw_torso(p, nj, pz)
    if "head" in layers:
        draw_head(p, nj, pz, portrait)
    if "front" in layers:
        weapon_first = pz["weapon_hand"] in ("front",) or (twin and pz["weapon_hand"] == "back")
        if pz["weapon_hand"] == "free":
            x, y, a = pz["free"]
            draw_weapon(p, nj, wname, (x, y), a, pz=pz, centred=True)
        draw_arm(p, nj, pz["sf"], pz["ef"], pz["hf"], open_hand=pz["front_open"], sode=armour)
        if weapon_first and pz["wf"] is not None or (twin and pz["weapon_hand"] == "back"):
            ang = wf if wf is not None else -70
            draw_weapon(p, nj, wname, pz["hf"], ang, pz=pz)
            # the fist closes over the grip
            p.shape(circle_path(pz["hf"], 8.6), nj["hands"], darker(nj["hands"], 0.3), off=(2, -2))


for _k, _v in POSES.items():
    _v["name"] = _k
