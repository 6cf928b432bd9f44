#!/usr/bin/env python3
"""Writes the desktop icon, dist/vorazavivo.svg, from the game's own art.

    python3 tools/art/icon_gen.py

The icon is the first ninja's roster portrait (content/art/hero/portrait_0.svg,
tools/art/hero_gen.py) set in a vermilion sun with an ink rim, the title
emblem's sun. It is not a sprite of the game (no scene shows it, so it stays
out of content/art and the atlas); the build rasterizes it for the install
(share/icons/hicolor/256x256/apps/vorazavivo.png) and installs it as the
scalable icon too. Re-run after the portrait changes.
"""
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PORTRAIT = os.path.join(ROOT, "content", "art", "hero", "portrait_0.svg")
OUT = os.path.join(ROOT, "dist", "vorazavivo.svg")

SIZE = 256
INK = "#16131c"
VERMILION = "#d9432b"


def main():
    with open(PORTRAIT, encoding="utf-8") as f:
        portrait = f.read()
    # The portrait as a nested <svg>: placed and sized by its own viewBox.
    portrait = re.sub(r"^<\?xml[^>]*\?>\s*", "", portrait)
    head = re.match(r"<svg\b[^>]*>", portrait)
    if not head or "viewBox" not in head.group(0):
        raise SystemExit(PORTRAIT + ": expected an <svg> root with a viewBox")
    view_box = re.search(r'viewBox="([^"]+)"', head.group(0)).group(1)
    body = portrait[head.end():portrait.rindex("</svg>")]
    c = SIZE / 2
    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">',
        f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="{VERMILION}" stroke="{INK}" stroke-width="5"/>',
        f'<svg x="14" y="14" width="{SIZE - 28}" height="{SIZE - 28}" viewBox="{view_box}">',
        body.strip(),
        "</svg>",
        "</svg>",
        "",
    ]
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
