#!/usr/bin/env python3
"""Writes every hero sprite under content/art/hero/.

    python3 tools/art/hero_gen.py            # all sprites
    python3 tools/art/hero_gen.py --preview  # also preview sheets in /tmp/hero_preview

Per ninja n: the pose parts hero/ninja_<n>/<pose>_<k>.svg, the super-slash
effect parts hero/varko_<n>/part_<k>.svg and hero/portrait_<n>.svg; plus
hero/portrait_locked.svg. Stacking a pose's parts 0..k at the same position
rebuilds the whole figure.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_geom import (Doc, INK, PAPER, VERMILION, GOLD, INDIGO, mix, darker, lighter, f, pt, add, sub, mul,
                       lerp, polar, rot, smooth_closed, smooth_open, poly, ribbon, circle_path, ellipse_path,
                       star_points, path_el, rng)
from hero_figure import Painter, NINJAS, POSES, draw_layers, flow

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "hero")

# Which rig layers each part sprite of a pose holds, in stacking order.
FOUR = [("back",), ("body",), ("head",), ("front",)]
THREE = [("back",), ("body", "head"), ("front",)]
POSE_PARTS = {
    "idle": FOUR, "die": FOUR, "jump": THREE, "run": THREE, "attack": FOUR, "win": FOUR,
    "varko": [("back", "body", "head", "front")],
}
POSE_ORDER = ["idle", "die", "jump", "run", "attack", "win", "varko"]


def render_layers(nj, pz, layers, w=None, h=None):
    doc = Doc(w or pz["w"], h or pz["h"])
    p = Painter(doc)
    draw_layers(p, nj, pz, layers)
    doc.body.extend(p.flush())
    return doc


def write_pose_parts():
    for n, nj in enumerate(NINJAS):
        for pname in POSE_ORDER:
            pz = POSES[pname]
            for k, layers in enumerate(POSE_PARTS[pname]):
                doc = render_layers(nj, pz, layers)
                doc.save(os.path.join(OUT, "ninja_%d" % n, "%s_%d.svg" % (pname, k)))


# ======================================================================= super-slash effect
def figure_group(doc, nj, pz, transform, mode=None, fill=INK, rim=None, rim_w=7.0, opacity=None):
    p = Painter(doc, mode=mode, sil_fill=fill, sil_rim=rim, rim_w=rim_w)
    draw_layers(p, nj, pz, ("back", "body", "head", "front"))
    op = (' opacity="%.2f"' % opacity) if opacity is not None else ""
    return '<g transform="%s"%s>%s</g>' % (transform, op, "".join(p.flush()))


def effect_colours(nj):
    main = nj["accent"]
    if nj["name"] == "oni":
        main = "#e2483a"
    second = nj["scarf"] or nj["garb"]
    if second in (main,):
        second = GOLD
    return main, second


def write_varko_effect(n, nj):
    W, H = 600, 400
    pz = POSES["varko"]
    main, second = effect_colours(nj)
    # the lunge is 320 x 240 around (160, 240); scale it to fill the effect canvas
    xf = "translate(300 392) scale(1.55) translate(-160 -240)"
    parts = []

    # 0: ink silhouette of the lunge with a coloured rim
    d = Doc(W, H)
    d.add(figure_group(d, nj, pz, xf, mode="silhouette", fill=INK, rim=main, rim_w=9))
    parts.append(d)

    # 1: afterimages trailing behind the lunge
    d = Doc(W, H)
    for i, (dx, op) in enumerate(((-230, 0.22), (-150, 0.38), (-75, 0.58))):
        col = mix(main, "#ffffff", 0.15 * i)
        d.add(figure_group(d, nj, pz, "translate(%d 0) " % dx + xf, mode="silhouette", fill=col, opacity=op))
    parts.append(d)

    # 2: speed streaks in the ninja's colours
    d = Doc(W, H)
    r = rng(100 + n)
    for i in range(16):
        y = 60 + r() * 300
        x0 = r() * 220
        L = 180 + r() * 300
        wdt = 4 + r() * 12
        col = [main, second, "#ffffff"][i % 3]
        pts = [(x0 + L, y), (x0 + L * 0.5, y + (r() - 0.5) * 6), (x0, y + (r() - 0.5) * 10)]
        d.add(path_el(ribbon(pts, wdt, 0.5, end="point"), col, opacity=0.55 + 0.4 * r()))
    parts.append(d)

    # 3: the great crescent of the slash, sweeping across the lunge
    d = Doc(W, H)
    c = (300, 330)
    outer = [add(c, (math.cos(math.radians(a)) * 285, math.sin(math.radians(a)) * 190)) for a in range(186, 355, 6)]
    inner = [add((300, 352), (math.cos(math.radians(a)) * 262, math.sin(math.radians(a)) * 150))
             for a in range(348, 191, -6)]
    d.add(path_el(smooth_closed(outer + inner, k=0.7), main, opacity=0.9))
    inner2 = [add((300, 340), (math.cos(math.radians(a)) * 272, math.sin(math.radians(a)) * 172))
              for a in range(344, 195, -6)]
    d.add(path_el(smooth_closed(outer[2:-2] + inner2, k=0.7), "#fffaf0", opacity=0.95))
    d.add(path_el(smooth_open(outer[1:-1]), "none", INK, 4))
    parts.append(d)

    # 4: a sumi-ink swipe with dry-brush streaks, splatter and coloured droplets
    d = Doc(W, H)
    r = rng(300 + n)
    pts = [(30, 250), (160, 222), (330, 205), (480, 198), (580, 190)]
    swipe = ribbon(pts, 10, 70, widths=lambda t: 12 + 62 * math.sin(min(1, t * 1.15) * math.pi * 0.92))
    d.add(path_el(swipe, INK, opacity=0.92))
    cid = d.uid("k")
    d.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, swipe))
    d.add('<g clip-path="url(#%s)">' % cid)
    for i in range(7):
        off = (r() - 0.5) * 50
        streak = [(p[0], p[1] + off + (r() - 0.5) * 4) for p in pts[1:]]
        d.add(path_el(smooth_open(streak), "none", "#3a3550", 1.5 + r() * 2.5, opacity=0.7))
    d.add("</g>")
    for i in range(9):
        y = 200 + (r() - 0.5) * 60
        x = 90 + r() * 460
        d.add(path_el(ribbon([(x, y), (x - 40 - r() * 60, y + (r() - 0.5) * 8)], 3 + r() * 4, 0.5, end="point"),
                      INK, opacity=0.8))
    for i in range(22):
        x = 60 + r() * 520
        y = 140 + r() * 150
        rad = 2 + r() * 9
        col = INK if i % 3 else main
        d.add(path_el(circle_path((x, y), rad), col, opacity=0.9))
    parts.append(d)

    # 5: glints and embers of the ninja's colour
    d = Doc(W, H)
    r = rng(500 + n)
    for i in range(6):
        c = (120 + r() * 400, 70 + r() * 260)
        s = 14 + r() * 26
        d.add(path_el(smooth_closed(star_points(c, s, s * 0.18, 4, angle=-90), k=0.15),
                      "#ffffff" if i % 2 == 0 else lighter(main, 0.4)))
    for i in range(26):
        c = (60 + r() * 500, 50 + r() * 300)
        rad = 2 + r() * 5
        d.add(path_el(ellipse_path(c, rad * 2.2, rad, -10 + r() * 20), [main, second, GOLD][i % 3],
                      opacity=0.7 + 0.3 * r()))
    parts.append(d)

    for k, doc in enumerate(parts):
        doc.save(os.path.join(OUT, "varko_%d" % n, "part_%d.svg" % k))


# ======================================================================= portraits
PORTRAIT_BG = "#262d5c"


def portrait_doc(nj, locked=False):
    W = H = 240
    doc = Doc(W, H)
    disc = circle_path((120, 120), 112)
    cid = doc.uid("pc")
    doc.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, disc))
    doc.add(path_el(disc, PORTRAIT_BG))
    # a pale moon behind the shoulder and two washi strokes
    doc.add('<g clip-path="url(#%s)">' % cid)
    doc.add(path_el(circle_path((168, 78), 46), "#e9e2cc", opacity=0.9 if not locked else 0.35))
    doc.add(path_el("M12 186Q120 168 232 190L232 240L12 240Z", "#1c2147"))
    pz = dict(POSES["idle"])
    pz["mood"] = "normal" if not locked else "normal"
    pz["extra"] = ()
    pz["wind"] = 160
    xf = "translate(120 124) scale(1.75) translate(-104 -90)"
    if locked:
        doc.add(figure_group(doc, nj, pz, xf, mode="silhouette", fill="#0f0e17", rim="#3a4278", rim_w=5))
    else:
        p = Painter(doc)
        draw_layers(p, nj, pz, ("back", "body", "head"), portrait=True)
        doc.add('<g transform="%s">%s</g>' % (xf, "".join(p.flush())))
    doc.add("</g>")
    doc.add(path_el(disc, "none", INK, 7))
    doc.add(path_el(circle_path((120, 120), 104), "none", GOLD if not locked else "#59607f", 2.5, opacity=0.9))
    return doc


def write_portraits():
    for n, nj in enumerate(NINJAS):
        portrait_doc(nj).save(os.path.join(OUT, "portrait_%d.svg" % n))
    portrait_doc(NINJAS[0], locked=True).save(os.path.join(OUT, "portrait_locked.svg"))


# ======================================================================= previews
def inline(svg_text, x, y, prefix):
    body = svg_text.split("?>", 1)[-1]
    body = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    body = re.sub(r'url\(#([^)]+)\)', lambda m: 'url(#%s%s)' % (prefix, m.group(1)), body)
    body = body.replace("<svg ", '<svg x="%d" y="%d" ' % (x, y), 1)
    return body


def sheet(path, cells, cols, cw, ch, bg="#1d2347", scale=1.0):
    """cells: list of lists of svg file paths (stacked in one cell)."""
    rows = (len(cells) + cols - 1) // cols
    W, H = cols * cw, rows * ch
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (W * scale, H * scale),
           '<g transform="scale(%s)">' % scale, '<rect width="%d" height="%d" fill="%s"/>' % (W, H, bg)]
    for i, stack in enumerate(cells):
        x, y = (i % cols) * cw, (i // cols) * ch
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#3a4278" stroke-width="1"/>'
                   % (x, y, cw, ch))
        for j, fp in enumerate(stack):
            with open(fp) as fh:
                out.append(inline(fh.read(), x, y, "p%d_%d_" % (i, j)))
    out.append("</g></svg>")
    with open(path, "w") as fh:
        fh.write("\n".join(out))


def previews():
    pv = "/tmp/hero_preview"
    os.makedirs(pv, exist_ok=True)
    for pname in POSE_ORDER:
        cells = []
        for n in range(len(NINJAS)):
            cells.append([os.path.join(OUT, "ninja_%d" % n, "%s_%d.svg" % (pname, k))
                          for k in range(len(POSE_PARTS[pname]))])
        cw = POSES[pname]["w"]
        sheet(os.path.join(pv, "pose_%s.svg" % pname), cells, 6, cw, 240)
    for n in range(len(NINJAS)):
        cells = []
        for pname in POSE_ORDER:
            cells.append([os.path.join(OUT, "ninja_%d" % n, "%s_%d.svg" % (pname, k))
                          for k in range(len(POSE_PARTS[pname]))])
        sheet(os.path.join(pv, "ninja_%d.svg" % n), cells, 7, 320, 240)
        sheet(os.path.join(pv, "varko_%d.svg" % n),
              [[os.path.join(OUT, "varko_%d" % n, "part_%d.svg" % k)] for k in range(6)] +
              [[os.path.join(OUT, "varko_%d" % n, "part_%d.svg" % k) for k in (4, 3, 2, 1, 5, 0)]], 4, 600, 400,
              scale=0.5)
    sheet(os.path.join(pv, "portraits.svg"),
          [[os.path.join(OUT, "portrait_%d.svg" % n)] for n in range(len(NINJAS))] +
          [[os.path.join(OUT, "portrait_locked.svg")]], 6, 240, 240, bg="#6b6f8f")
    # parts pulled apart, to check joints overlap
    cells = []
    for pname in ("idle", "attack"):
        for k in range(4):
            cells.append([os.path.join(OUT, "ninja_0", "%s_%d.svg" % (pname, k))])
    sheet(os.path.join(pv, "parts_apart.svg"), cells, 4, 200, 240, bg="#8a8fa8")


LOOKS = [
    "dark navy garb, vermilion scarf and headband, full hood; katana",
    "gold garb, long white scarf, gold crescent crest on a red headband; glowing gold katana",
    "kunoichi: plum garb, pink scarf, black high ponytail with a hair pin, cloth mask; war fan",
    "white fox mask with pointed ears over a teal hood, orange scarf; kusarigama (sickle and chain)",
    "monk: bald, saffron robe and wide trousers, prayer beads and kesa sash, no scarf; ringed staff",
    "samurai-style: black helmet with gold crescent horns, red lacquer plates, dark half mask; long nodachi",
    "old master: white topknot, bushy brows and a long beard, grey robe, short green scarf; gnarled cane",
    "shadow: black garb, void face with glowing violet eyes, long tattered violet scarf, smoke at the feet; twin daggers",
    "young one: spiky brown hair, blue headband with a steel plate, green garb, yellow scarf; giant shuriken",
    "wanderer: wide straw hat over a pale blue-white hood and garb, blue scarf; spear with a tassel",
    "oni mask with ivory horns and fangs over a dark red hood, ash scarf; spiked iron club",
]

PART_TEXT = {
    "back": "far side: scarf tails, far arm, far leg (plus the off-hand weapon when there is one, the attack "
            "crescent and the shadow's smoke)",
    "body": "near leg, torso with belt, armour/beads, scarf knot at the neck",
    "head": "head with hood/hair/mask/helmet, headband and its tails, ponytail",
    "front": "near arm with the weapon",
}


def write_manifest():
    L = []
    L.append("# Hero art")
    L.append("")
    L.append("Generated by `tools/art/hero_gen.py` (rig and looks in `tools/art/hero_figure.py`); edit the scripts, "
             "not the SVGs, and re-run `python3 tools/art/hero_gen.py` (add `--preview` for contact sheets in "
             "/tmp/hero_preview).")
    L.append("")
    L.append("Sizes are px on the 1920x1080 screen (250 px = 1 world unit). Every figure faces right. "
             "In every pose sprite the pivot is the canvas's bottom centre, where the feet stand; the standing figure "
             "is about 210 px (0.84 units) tall.")
    L.append("")
    L.append("## Ninjas")
    L.append("")
    L.append("| No | Look | Accent colour |")
    L.append("|---|---|---|")
    for n, nj in enumerate(NINJAS):
        L.append("| %d | %s | `%s` |" % (n, LOOKS[n], nj["accent"]))
    L.append("")
    L.append("## Pose parts: `hero/ninja_<n>/<pose>_<k>`")
    L.append("")
    L.append("All parts of one pose share one canvas and are drawn in place, so stacking parts 0..k at the same "
             "position (part 0 at the back) rebuilds the figure. Neighbouring parts overlap at the joints so small "
             "offsets and rotations in the animations leave no gaps.")
    L.append("")
    L.append("| Pose | Canvas | Parts (stacking order, 0 = back) |")
    L.append("|---|---|---|")
    for pname in POSE_ORDER:
        pz = POSES[pname]
        parts = POSE_PARTS[pname]
        if pname == "varko":
            desc = "`varko_0`: the whole slash pose, a low lunge with the blade swept back"
        else:
            desc = "; ".join("`%s_%d` %s" % (pname, k, " + ".join(layers)) for k, layers in enumerate(parts))
        L.append("| %s | %dx%d | %s |" % (pname, pz["w"], pz["h"], desc))
    L.append("")
    L.append("In `varko_0` the hips sit over the bottom centre; the feet spread from x 50 (back foot) to x 235 "
             "(front foot).")
    L.append("")
    L.append("Layers:")
    for k in ("back", "body", "head", "front"):
        L.append("- %s: %s." % (k, PART_TEXT[k]))
    L.append("")
    L.append("Pose notes: idle is a ready stance; die staggers back with X eyes and dizzy stars (in the head part) "
             "while the weapon tumbles free (in the front part); jump is tucked in the air, its lowest foot on the "
             "bottom edge; run leans forward with the weapon trailing; attack has the swept crescent behind the "
             "figure in part 0; win raises the near fist and rests the weapon on the far shoulder (so the weapon "
             "is in part 0). The lobby's jumping figure and the roster's big picture use `jump_*`, `idle_*` and "
             "`win_*`.")
    L.append("")
    L.append("Joint positions in canvas px (pivot points for the part animations):")
    L.append("")
    L.append("| Pose | Hip | Neck | Head centre | Near shoulder | Near hand | Far shoulder |")
    L.append("|---|---|---|---|---|---|---|")
    for pname in POSE_ORDER:
        pz = POSES[pname]
        L.append("| %s | %s | %s | %s | %s | %s | %s |" % (pname, pz["H"], pz["Nk"], pz["HD"], pz["sf"], pz["hf"], pz["sb"]))
    L.append("")
    L.append("## Super-slash effect parts: `hero/varko_<n>/part_<k>` (600x400 each)")
    L.append("")
    L.append("All six share the canvas; the lunge's feet stand at (300, 392).")
    L.append("")
    L.append("| Part | What |")
    L.append("|---|---|")
    L.append("| part_0 | the lunge as an ink silhouette with a rim in the ninja's accent colour |")
    L.append("| part_1 | three afterimages of the lunge trailing to the left, fading out |")
    L.append("| part_2 | speed streaks in the ninja's colours (accent, scarf, white) |")
    L.append("| part_3 | the great crescent of the cut sweeping over the lunge (accent with a white core) |")
    L.append("| part_4 | a sumi-ink swipe with dry-brush streaks, splatter and accent droplets |")
    L.append("| part_5 | glints and embers in the ninja's colours |")
    L.append("")
    L.append("Suggested draw order, back to front: part_4, part_3, part_2, part_1, part_5, part_0.")
    L.append("")
    L.append("## Portraits")
    L.append("")
    L.append("| Sprite | Size | What |")
    L.append("|---|---|---|")
    for n in range(len(NINJAS)):
        L.append("| hero/portrait_%d | 240x240 | roster-card badge: bust of ninja %d on a night disc with a pale moon, "
                 "ink and gold rim |" % (n, n))
    L.append("| hero/portrait_locked | 240x240 | the same badge with an ink silhouette and a dim rim, for locked cards |")
    L.append("")
    with open(os.path.join(OUT, "MANIFEST.md"), "w") as fh:
        fh.write("\n".join(L))


def main():
    write_manifest()
    write_pose_parts()
    for n, nj in enumerate(NINJAS):
        write_varko_effect(n, nj)
    write_portraits()
    if "--preview" in sys.argv:
        previews()


if __name__ == "__main__":
    main()
