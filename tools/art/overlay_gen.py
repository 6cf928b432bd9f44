#!/usr/bin/env python3
"""Writes the art of the services' screens (the advert, the games service's
lists, the share notice) under content/art/overlay/.

    python3 tools/art/overlay_gen.py

Same inks as the interface kit (ui_gen.py): night indigo, gold lines,
vermilion seals. No text is baked in: labels are the game's.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_geom import (Doc, INK, PAPER, VERMILION, GOLD, INDIGO, darker, lighter, f, add, polar, rot, poly,
                       ribbon, circle_path, smooth_closed, path_el, rng, wobble, lerp)

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "overlay")

NIGHT = "#1f2650"
DEEP = "#0b0d1f"

MANIFEST = [
    ("overlay/advert_frame", "1920x1080", "the advert's frame: a night-indigo vignette with a gold inner line; the "
     "centre is clear; stretched over any screen shape"),
    ("overlay/ad_seal", "112x112", "the vermilion seal that marks an advert (the game writes its label over it)"),
    ("overlay/versus_emblem", "640x420", "two crossed blades in a gold ring with sparks, for the versus advert"),
    ("overlay/list_row", "1500x80", "one row of a service list: a dark ink strip with a gold underline; tintable"),
    ("overlay/notice_strip", "1600x120", "the share notice: a sumi strip with gold edges and a vermilion seal at "
     "its left end (text over x 160..1540)"),
    ("overlay/seal_done", "72x72", "a vermilion seal with a white tick: achievement unlocked"),
]


def save(doc, name):
    os.makedirs(OUT, exist_ok=True)
    doc.save(os.path.join(OUT, name + ".svg"))


def seal(doc, c, r, seed):
    """A square vermilion hanko with a brushed rim."""
    pts = [add(c, rot((x * r, y * r), 0)) for x, y in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    dense = []
    for i in range(4):
        for t in (0.0, 0.5):
            dense.append(lerp(pts[i], pts[(i + 1) % 4], t))
    doc.add(path_el(smooth_closed(wobble(dense, r * 0.05, seed), k=0.15), VERMILION, darker(VERMILION, 0.45), 4))


def advert_frame():
    W, H = 1920, 1080
    doc = Doc(W, H)
    gid = doc.uid("v")
    doc.define('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="960" cy="540" r="1150" '
               'gradientTransform="translate(960 540) scale(1 0.6) translate(-960 -540)">'
               '<stop offset="0.5" stop-color="%s" stop-opacity="0"/>'
               '<stop offset="0.85" stop-color="%s" stop-opacity="0.55"/>'
               '<stop offset="1" stop-color="%s" stop-opacity="0.9"/></radialGradient>' % (gid, DEEP, DEEP, DEEP))
    doc.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (W, H, gid))
    m = 34
    inner = [(m, m), (W - m, m), (W - m, H - m), (m, H - m)]
    doc.add(path_el(poly(inner), "none", GOLD, 4))
    doc.add(path_el(poly([(m + 12, m + 12), (W - m - 12, m + 12), (W - m - 12, H - m - 12), (m + 12, H - m - 12)]),
                    "none", GOLD, 1.5, opacity=0.6))
    for c in inner:
        doc.add(path_el(poly([add(c, polar(a, 14)) for a in (0, 90, 180, 270)]), GOLD, INK, 2.5))
    save(doc, "advert_frame")


def ad_seal():
    W = H = 112
    doc = Doc(W, H)
    seal(doc, (56, 56), 48, 7)
    save(doc, "ad_seal")


def blade(doc, a, b, w):
    doc.add(path_el(ribbon([a, lerp(a, b, 0.5), b], w, 2), "#dfe6f2", INK, 4))
    # guard and grip at the `a` end
    g = lerp(a, b, 0.12)
    d = (b[0] - a[0], b[1] - a[1])
    n = math.hypot(*d)
    px, py = -d[1] / n, d[0] / n
    doc.add(path_el(poly([add(g, (px * 34, py * 34)), add(g, (-px * 34, -py * 34)),
                          add(g, (-px * 34 + d[0] / n * 10, -py * 34 + d[1] / n * 10)),
                          add(g, (px * 34 + d[0] / n * 10, py * 34 + d[1] / n * 10))]), GOLD, INK, 3))
    doc.add(path_el(ribbon([add(a, (-d[0] / n * 20, -d[1] / n * 20)), g], w * 1.2, w * 1.2), VERMILION, INK, 3))


def versus_emblem():
    W, H = 640, 420
    doc = Doc(W, H)
    c = (W / 2, H / 2)
    doc.add(path_el(circle_path(c, 180), NIGHT, GOLD, 6))
    doc.add(path_el(circle_path(c, 164), "none", GOLD, 2, opacity=0.6))
    blade(doc, (130, 360), (520, 60), 24)
    blade(doc, (510, 360), (120, 60), 24)
    r = rng(13)
    for i in range(14):
        a = r() * 360
        p = add(c, polar(a, 60 + r() * 40))
        q = add(c, polar(a, 110 + r() * 90))
        doc.add(path_el(ribbon([p, q], 5, 0.5), GOLD if i % 3 else lighter(VERMILION, 0.2), opacity=0.9))
    save(doc, "versus_emblem")


def list_row():
    W, H = 1500, 80
    doc = Doc(W, H)
    pts = [(6, 6), (W - 6, 8), (W - 4, H - 10), (4, H - 8)]
    doc.add(path_el(poly(pts), "#e8e8f0", opacity=0.18))
    doc.add(path_el(ribbon([(10, H - 6), (W / 2, H - 7), (W - 10, H - 6)], 3, 1), GOLD, opacity=0.85))
    save(doc, "list_row")


def notice_strip():
    W, H = 1600, 120
    doc = Doc(W, H)
    body = ribbon([(20, H / 2), (W / 2, H / 2 - 3), (W - 20, H / 2)], 96, 88,
                  widths=lambda t: 92 - 14 * abs(t - 0.5) ** 3)
    doc.add(path_el(body, INK, opacity=0.92))
    doc.add(path_el(ribbon([(40, 14), (W - 40, 16)], 3, 2), GOLD))
    doc.add(path_el(ribbon([(40, H - 14), (W - 40, H - 16)], 3, 2), GOLD))
    seal(doc, (84, H / 2), 34, 21)
    save(doc, "notice_strip")


def seal_done():
    W = H = 72
    doc = Doc(W, H)
    seal(doc, (36, 36), 30, 3)
    doc.add(path_el(ribbon([(20, 38), (31, 50), (54, 22)], 8, 6), PAPER))
    save(doc, "seal_done")


def write_manifest():
    lines = ["# Service screens", "",
             "Generated by `tools/art/overlay_gen.py`; edit the script, not the SVGs, and re-run "
             "`python3 tools/art/overlay_gen.py`.", "",
             "Sizes are px on the 1920x1080 screen. No text is baked in.", "",
             "| Sprite | Size | What |", "|---|---|---|"]
    for name, size, what in MANIFEST:
        lines.append("| %s | %s | %s |" % (name, size, what))
    with open(os.path.join(OUT, "MANIFEST.md"), "w") as fh:
        fh.write("\n".join(lines) + "\n")


def main():
    advert_frame()
    ad_seal()
    versus_emblem()
    list_row()
    notice_strip()
    seal_done()
    write_manifest()


if __name__ == "__main__":
    main()
