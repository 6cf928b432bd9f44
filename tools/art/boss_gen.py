#!/usr/bin/env python3
"""Writes the boss scene's art under content/art/boss/.

    python3 tools/art/boss_gen.py

Three bosses (one per theme, facing left, feet at the bottom centre), the
ground tiles of each theme's duel ground, the moon, the slash button, the
life icons, the blood line, the treasure chest and the gold badge.
"""
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "art", "boss")


def svg(name, w, h, body, defs=""):
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(text)


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


INK = "#15121c"


# ---- bosses: 360 x 440, facing left, feet at the bottom centre ----

def oni():
    """Theme 0: a red oni in a tiger-skin kilt with an iron-studded club."""
    d = ('<linearGradient id="skin" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#e2543a"/>'
         '<stop offset="1" stop-color="#9e2418"/></linearGradient>'
         '<linearGradient id="club" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5b5f6b"/>'
         '<stop offset="1" stop-color="#2a2c33"/></linearGradient>')
    b = []
    b.append('<ellipse cx="180" cy="432" rx="120" ry="8" fill="#000" opacity="0.35"/>')
    # legs
    b.append(f'<path d="M130 300 L112 426 L152 428 L170 310 Z" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>')
    b.append(f'<path d="M200 310 L214 428 L254 426 L236 300 Z" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>')
    # tiger kilt
    b.append(f'<path d="M110 262 L250 262 L262 330 L98 330 Z" fill="#e8b13a" stroke="{INK}" stroke-width="5"/>')
    for x in range(112, 256, 22):
        b.append(f'<path d="M{x} 266 L{x+8} 300 L{x+2} 328" stroke="{INK}" stroke-width="6" fill="none"/>')
    # torso
    b.append(f'<path d="M104 150 Q180 118 256 150 L250 268 L110 268 Z" fill="url(#skin)" stroke="{INK}" stroke-width="6"/>')
    b.append(f'<path d="M140 190 Q180 206 220 190 M150 230 Q180 240 210 230" stroke="#7a1a12" stroke-width="5" fill="none"/>')
    # back arm (holding the club forward, to the left)
    b.append(f'<path d="M110 160 Q70 190 58 236 L84 246 Q100 206 134 186 Z" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>')
    # club, raised over the head toward the left
    b.append(f'<g transform="rotate(-38 66 244)"><path d="M56 250 L76 250 L84 40 Q66 22 48 40 Z" fill="url(#club)" stroke="{INK}" stroke-width="6"/>')
    for y in range(58, 230, 28):
        b.append(f'<circle cx="{66 + (y % 3) - 1}" cy="{y}" r="6" fill="#c9ccd6" stroke="{INK}" stroke-width="2"/>')
    b.append('</g>')
    b.append(f'<circle cx="70" cy="240" r="17" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>')
    # head
    b.append(f'<path d="M138 72 Q180 40 222 72 L226 138 Q180 164 134 138 Z" fill="url(#skin)" stroke="{INK}" stroke-width="6"/>')
    # horns
    b.append(f'<path d="M146 70 Q128 30 140 8 Q156 40 162 62 Z" fill="#f1e6c8" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M214 70 Q232 30 220 8 Q204 40 198 62 Z" fill="#f1e6c8" stroke="{INK}" stroke-width="4"/>')
    # wild hair
    b.append(f'<path d="M136 80 Q120 110 132 140 Q118 128 112 104 Q114 82 136 80 Z M224 80 Q246 100 238 140 Q232 110 224 80 Z" fill="{INK}"/>')
    # brows, eyes (looking left), fangs
    b.append(f'<path d="M144 92 L174 102 M186 102 L214 90" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    b.append('<ellipse cx="160" cy="110" rx="11" ry="8" fill="#fff4a0"/><ellipse cx="200" cy="110" rx="11" ry="8" fill="#fff4a0"/>')
    b.append(f'<circle cx="155" cy="110" r="4" fill="{INK}"/><circle cx="195" cy="110" r="4" fill="{INK}"/>')
    b.append(f'<path d="M150 134 Q180 150 210 134 L206 142 Q180 156 154 142 Z" fill="{INK}"/>')
    b.append('<path d="M158 136 L163 150 L168 138 Z M192 138 L197 150 L202 136 Z" fill="#fffbe8"/>')
    # front arm
    b.append(f'<path d="M250 158 Q290 200 278 256 L250 250 Q258 210 232 182 Z" fill="url(#skin)" stroke="{INK}" stroke-width="5"/>')
    b.append(f'<path d="M252 236 L282 240" stroke="#2a2c33" stroke-width="12"/>')
    return d, "\n".join(b)


def tengu():
    """Theme 1: a crow-winged tengu with a long red nose and a ringed staff."""
    d = ('<linearGradient id="robe" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4efe2"/>'
         '<stop offset="1" stop-color="#b9b09a"/></linearGradient>'
         '<linearGradient id="wing" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#3a3650"/>'
         '<stop offset="1" stop-color="#0d0b16"/></linearGradient>')
    b = ['<ellipse cx="180" cy="432" rx="110" ry="8" fill="#000" opacity="0.35"/>']
    # wings behind
    for side, sx in (("r", 1), ("l", -1)):
        cx = 180
        feathers = []
        for k in range(6):
            a = math.radians(-160 + k * 18) if sx < 0 else math.radians(-20 - k * 18)
            tip = (cx + sx * 40 + math.cos(a) * 170 * (-1 if sx < 0 else 1) * -1, 160 + math.sin(a) * 150)
            feathers.append(tip)
        path = f"M{cx} 170 " + " ".join(f"L{x:.1f} {y:.1f}" for x, y in feathers) + f" L{cx + sx * 30} 260 Z"
        b.append(f'<path d="{path}" fill="url(#wing)" stroke="{INK}" stroke-width="4"/>')
    # legs on geta
    b.append(f'<path d="M146 330 L140 410 L164 410 L172 330 Z M196 330 L202 410 L226 410 L220 330 Z" fill="#c24a3a" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M124 410 L180 410 L180 420 L124 420 Z M184 410 L242 410 L242 420 L184 420 Z" fill="#7a5a3a" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M134 420 L134 434 M170 420 L170 434 M194 420 L194 434 M232 420 L232 434" stroke="{INK}" stroke-width="7"/>')
    # robe with pompoms (yamabushi)
    b.append(f'<path d="M124 160 Q180 134 236 160 L252 340 L108 340 Z" fill="url(#robe)" stroke="{INK}" stroke-width="6"/>')
    b.append(f'<path d="M150 160 L180 240 L210 160" stroke="{INK}" stroke-width="4" fill="none"/>')
    for x, y in ((160, 200), (200, 200), (160, 250), (200, 250)):
        b.append(f'<circle cx="{x}" cy="{y}" r="10" fill="#e0a030" stroke="{INK}" stroke-width="3"/>')
    b.append(f'<path d="M116 300 L244 300" stroke="#2c2a40" stroke-width="12"/>')
    # staff with rings, held forward
    b.append(f'<path d="M60 426 L92 40" stroke="#6b4a2a" stroke-width="12" stroke-linecap="round"/>')
    b.append(f'<path d="M92 40 Q70 20 80 4 Q110 10 108 36 Q104 56 92 40 Z" fill="none" stroke="#d9b350" stroke-width="6"/>')
    for dy in (18, 30):
        b.append(f'<circle cx="{80 + dy / 3}" cy="{26 + dy}" r="9" fill="none" stroke="#d9b350" stroke-width="4"/>')
    b.append(f'<path d="M128 176 Q96 190 84 210 L100 226 Q118 200 146 196 Z" fill="url(#robe)" stroke="{INK}" stroke-width="5"/>')
    b.append(f'<circle cx="88" cy="214" r="14" fill="#c24a3a" stroke="{INK}" stroke-width="4"/>')
    # head: red face, long nose to the left
    b.append(f'<path d="M150 70 Q180 52 212 70 L214 130 Q180 150 148 130 Z" fill="#c8392b" stroke="{INK}" stroke-width="6"/>')
    b.append(f'<path d="M156 100 Q110 96 70 106 Q112 116 156 118 Z" fill="#c8392b" stroke="{INK}" stroke-width="5"/>')
    b.append(f'<path d="M158 88 L178 94 M188 94 L206 86" stroke="#fafafa" stroke-width="6" stroke-linecap="round"/>')
    b.append(f'<ellipse cx="172" cy="102" rx="6" ry="5" fill="#fff4a0"/><circle cx="170" cy="102" r="3" fill="{INK}"/>')
    b.append(f'<path d="M164 124 Q170 150 184 160 Q196 150 202 124 Q184 134 164 124 Z" fill="#f7f4ee" stroke="{INK}" stroke-width="3"/>')
    # tokin cap
    b.append(f'<path d="M168 62 L176 40 L194 44 L196 64 Z" fill="{INK}"/>')
    return d, "\n".join(b)


def shogun():
    """Theme 2: the demon shogun in black lacquer armour, great horns, a violet aura and a nodachi."""
    d = ('<radialGradient id="aura" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#b04cff" stop-opacity="0.55"/>'
         '<stop offset="1" stop-color="#b04cff" stop-opacity="0"/></radialGradient>'
         '<linearGradient id="armour" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#3b3448"/>'
         '<stop offset="1" stop-color="#0e0b14"/></linearGradient>'
         '<linearGradient id="blade" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#f4f6ff"/>'
         '<stop offset="1" stop-color="#8f97b8"/></linearGradient>')
    b = ['<ellipse cx="180" cy="230" rx="178" ry="218" fill="url(#aura)"/>',
         '<ellipse cx="180" cy="432" rx="120" ry="8" fill="#000" opacity="0.45"/>']
    # legs and greaves
    b.append(f'<path d="M128 320 L118 428 L160 428 L168 320 Z M196 320 L204 428 L246 428 L236 320 Z" fill="url(#armour)" stroke="{INK}" stroke-width="5"/>')
    # skirt plates (kusazuri) in red lacing
    for i, x in enumerate(range(104, 256, 38)):
        b.append(f'<path d="M{x} 268 L{x+38} 268 L{x+42} 340 L{x-4} 340 Z" fill="url(#armour)" stroke="#b7302a" stroke-width="4"/>')
        for y in (288, 310, 330):
            b.append(f'<path d="M{x+2} {y} L{x+38} {y}" stroke="#b7302a" stroke-width="3"/>')
    # chest plate
    b.append(f'<path d="M102 146 Q180 120 258 146 L252 272 L108 272 Z" fill="url(#armour)" stroke="{INK}" stroke-width="6"/>')
    for y in (176, 206, 236):
        b.append(f'<path d="M112 {y} Q180 {y+12} 248 {y}" stroke="#b7302a" stroke-width="4" fill="none"/>')
    b.append(f'<circle cx="180" cy="190" r="16" fill="#d9b350" stroke="{INK}" stroke-width="3"/>')
    # shoulder guards
    b.append(f'<path d="M96 140 L144 150 L136 214 L80 200 Z M264 140 L216 150 L224 214 L280 200 Z" fill="url(#armour)" stroke="#b7302a" stroke-width="4"/>')
    # nodachi held low and forward, to the left
    b.append(f'<path d="M124 236 L8 330 L2 324 L112 224 Z" fill="url(#blade)" stroke="{INK}" stroke-width="3"/>')
    b.append(f'<path d="M124 236 L150 214" stroke="#d9b350" stroke-width="10" stroke-linecap="round"/>')
    b.append(f'<path d="M150 214 L176 192" stroke="#3b1a1a" stroke-width="10" stroke-linecap="round"/>')
    b.append(f'<circle cx="150" cy="216" r="18" fill="url(#armour)" stroke="{INK}" stroke-width="4"/>')
    # helmet with the great horns and the demon mask
    b.append(f'<path d="M136 76 Q180 46 224 76 L230 104 L130 104 Z" fill="url(#armour)" stroke="{INK}" stroke-width="5"/>')
    b.append(f'<path d="M146 70 Q100 40 96 0 Q126 30 160 60 Z M214 70 Q260 40 264 0 Q234 30 200 60 Z" fill="#d9b350" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M118 100 L242 100 L252 124 L108 124 Z" fill="url(#armour)" stroke="{INK}" stroke-width="4"/>')
    b.append(f'<path d="M144 104 Q180 98 216 104 L212 150 Q180 168 148 150 Z" fill="#a1231b" stroke="{INK}" stroke-width="5"/>')
    b.append('<path d="M152 118 L172 122 L152 126 Z M188 122 L208 118 L208 126 Z" fill="#ffe45c"/>')
    b.append(f'<path d="M156 140 L204 140 L198 150 L162 150 Z" fill="#fffbe8" stroke="{INK}" stroke-width="3"/>')
    return d, "\n".join(b)


# ---- ground tiles: 400 x 400, six per theme that join left to right; deep
# enough for the taller view of a 4:3 screen ----

TILE_LOOKS = {
    0: ("#3f5a3a", "#24331f", "#6f8f55"),   # mossy earth of the bamboo grove
    1: ("#3d3a52", "#1f1d2c", "#6b6690"),   # grey roof tiles of the castle town
    2: ("#6a2a24", "#2d110e", "#b24a3a"),   # the shrine's vermilion stone court
}


def tile(theme, i):
    top, deep, hi = TILE_LOOKS[theme]
    g = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
         f'<stop offset="1" stop-color="{deep}"/></linearGradient>')
    b = ['<rect x="0" y="12" width="400" height="388" fill="url(#g)"/>']
    if theme == 0:
        b.append(f'<path d="M0 14 Q100 4 200 12 T400 14 L400 22 L0 22 Z" fill="{hi}"/>')
        for k in range(7):
            x = (k * 53 + i * 29) % 390 + 5
            b.append(f'<path d="M{x} 16 l4 -12 l3 12 l4 -9 l2 9" stroke="{hi}" stroke-width="2" fill="none"/>')
        for k in range(7):
            x = (k * 83 + i * 41) % 300 + 15
            b.append(f'<ellipse cx="{x}" cy="{60 + (k * 37 + i * 11) % 300}" rx="16" ry="7" fill="{deep}" opacity="0.6"/>')
    elif theme == 1:
        for r, y in enumerate(range(14, 400, 34)):
            off = 0 if (r + i) % 2 == 0 else 27
            for x in range(-27 + off, 410, 55):
                b.append(f'<path d="M{x} {y} Q{x+27} {y-10} {x+55} {y} L{x+55} {y+32} Q{x+27} {y+22} {x} {y+32} Z" '
                         f'fill="{top}" stroke="{deep}" stroke-width="3"/>')
                b.append(f'<path d="M{x+6} {y+4} Q{x+27} {y-4} {x+49} {y+4}" stroke="{hi}" stroke-width="2" fill="none"/>')
    else:
        for x in range(0, 400, 100):
            b.append(f'<rect x="{x+3}" y="14" width="94" height="50" fill="{top}" stroke="{deep}" stroke-width="4"/>')
            for row, y in enumerate(range(66, 400, 54)):
                dx = -50 if row % 2 == 0 else 0
                b.append(f'<rect x="{x+dx+3}" y="{y}" width="94" height="52" fill="{top}" stroke="{deep}" stroke-width="4" opacity="{max(0.3, 1 - 0.15 * row):.2f}"/>')
        for row, y in ((0, 66), (2, 174), (4, 282)):
            b.append(f'<rect x="353" y="{y}" width="94" height="52" fill="{top}" stroke="{deep}" stroke-width="4" opacity="{max(0.3, 1 - 0.15 * row):.2f}"/>')
        b.append(f'<path d="M0 14 L400 14" stroke="{hi}" stroke-width="6"/>')
        x = (i * 61) % 330 + 30
        b.append(f'<path d="M{x} 20 l14 18 l-6 14 l16 10" stroke="{deep}" stroke-width="3" fill="none"/>')
    return g, "\n".join(b)


def moon():
    d = ('<radialGradient id="m" cx="0.45" cy="0.42" r="0.55"><stop offset="0" stop-color="#fffbe9"/>'
         '<stop offset="0.8" stop-color="#f1e3b4"/><stop offset="1" stop-color="#d8c48a"/></radialGradient>'
         '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5"><stop offset="0.55" stop-color="#fff6d8" stop-opacity="0.45"/>'
         '<stop offset="1" stop-color="#fff6d8" stop-opacity="0"/></radialGradient>')
    b = ['<circle cx="260" cy="260" r="258" fill="url(#halo)"/>',
         '<circle cx="260" cy="260" r="150" fill="url(#m)"/>',
         '<circle cx="212" cy="222" r="26" fill="#e2cf98" opacity="0.6"/>',
         '<circle cx="300" cy="300" r="38" fill="#e2cf98" opacity="0.5"/>',
         '<circle cx="296" cy="208" r="14" fill="#e2cf98" opacity="0.6"/>']
    return d, "\n".join(b)


def slash_button():
    d = ('<radialGradient id="b" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="#ff7a52"/>'
         '<stop offset="1" stop-color="#a9160e"/></radialGradient>')
    b = ['<circle cx="120" cy="120" r="112" fill="#fff2d0" opacity="0.35"/>',
         f'<circle cx="120" cy="120" r="96" fill="url(#b)" stroke="{INK}" stroke-width="8"/>',
         '<circle cx="120" cy="120" r="80" fill="none" stroke="#ffd9a0" stroke-width="4" stroke-dasharray="18 10"/>',
         # a katana stroke through the seal
         '<path d="M54 176 Q110 120 186 56 L192 62 Q122 130 62 184 Z" fill="#fffaf0"/>',
         f'<path d="M54 176 L70 192 M46 184 L62 168" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>']
    return "", "\n".join(b)


def life_icon():
    b = [f'<path d="M40 6 Q58 28 58 46 Q58 70 40 74 Q22 70 22 46 Q22 28 40 6 Z" fill="#d9432b" stroke="{INK}" stroke-width="5"/>',
         '<path d="M40 30 Q50 42 48 56 Q40 64 32 56 Q30 42 40 30 Z" fill="#ffc24a"/>']
    return "", "\n".join(b)


def blood_line():
    d = ('<linearGradient id="l" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8a0d0d" stop-opacity="0"/>'
         '<stop offset="0.2" stop-color="#c21616"/><stop offset="0.8" stop-color="#e0331f"/>'
         '<stop offset="1" stop-color="#8a0d0d" stop-opacity="0"/></linearGradient>')
    b = ['<path d="M0 40 Q600 18 1400 34 Q700 46 0 44 Z" fill="url(#l)"/>',
         '<path d="M200 38 Q700 28 1200 36" stroke="#fff0e0" stroke-width="3" fill="none" opacity="0.8"/>']
    for k in range(9):
        x = 160 + k * 130
        b.append(f'<circle cx="{x}" cy="{48 + (k * 7) % 14}" r="{3 + k % 3}" fill="#b3120f"/>')
    return d, "\n".join(b)


def treasure():
    d = ('<linearGradient id="w" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9a4a22"/>'
         '<stop offset="1" stop-color="#5a2610"/></linearGradient>'
         '<radialGradient id="glow" cx="0.5" cy="0.4" r="0.5"><stop offset="0" stop-color="#fff2a0" stop-opacity="0.9"/>'
         '<stop offset="1" stop-color="#ffd84a" stop-opacity="0"/></radialGradient>')
    b = ['<ellipse cx="160" cy="100" rx="160" ry="100" fill="url(#glow)"/>',
         f'<path d="M50 130 L270 130 L262 250 L58 250 Z" fill="url(#w)" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M40 130 Q160 50 280 130 Z" fill="#b3582a" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M100 80 L100 250 M220 80 L220 250" stroke="#d9b350" stroke-width="14"/>',
         f'<rect x="140" y="150" width="40" height="46" rx="6" fill="#d9b350" stroke="{INK}" stroke-width="4"/>',
         f'<circle cx="160" cy="170" r="6" fill="{INK}"/>']
    for k in range(6):
        x = 90 + k * 28
        b.append(f'<circle cx="{x}" cy="{120 - (k % 2) * 10}" r="12" fill="#ffd84a" stroke="#a87a14" stroke-width="3"/>')
    return d, "\n".join(b)


def gold_badge():
    b = [f'<rect x="6" y="10" width="228" height="80" rx="40" fill="#1f2650" stroke="#d9b350" stroke-width="6"/>',
         f'<circle cx="50" cy="50" r="28" fill="#ffd84a" stroke="#a87a14" stroke-width="5"/>',
         '<rect x="42" y="36" width="16" height="28" rx="3" fill="none" stroke="#a87a14" stroke-width="4"/>']
    return "", "\n".join(b)


SKIES = {
    0: ("#0b1030", "#27346a", "#5a6aa0"),   # moonlit indigo over the bamboo grove
    1: ("#1a0f2e", "#43305e", "#8a6a8e"),   # violet dusk over the castle town, no moon
    2: ("#1a0406", "#5a1410", "#b0402a"),   # the storm's crimson over the shrine
}


def sky(theme):
    top, mid, low = SKIES[theme]
    d = (f'<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
         f'<stop offset="0.6" stop-color="{mid}"/><stop offset="1" stop-color="{low}"/></linearGradient>')
    b = ['<rect width="1920" height="1080" fill="url(#s)"/>']
    for k in range(60):
        x = (k * 337) % 1920
        y = (k * 181) % 560
        r = 1 + (k % 3) * 0.8
        b.append(f'<circle cx="{x}" cy="{y}" r="{r:.1f}" fill="#fff" opacity="{0.3 + (k % 5) * 0.12:.2f}"/>')
    # long mist bands
    for k in range(3):
        y = 560 + k * 120
        b.append(f'<path d="M0 {y} Q480 {y-40} 960 {y} T1920 {y} L1920 {y+60} Q1440 {y+30} 960 {y+60} T0 {y+60} Z" '
                 f'fill="{low}" opacity="{0.18 + 0.08 * k:.2f}"/>')
    if theme == 2:
        b.append('<path d="M1420 0 L1380 180 L1450 200 L1360 420 L1470 190 L1400 170 L1460 0 Z" fill="#ffe9c0" opacity="0.8"/>')
        b.append('<path d="M300 0 L280 90 L320 100 L270 230 L340 96 L300 86 L330 0 Z" fill="#ffe9c0" opacity="0.5"/>')
    if theme == 1:
        for k in range(5):
            x = 200 + k * 380
            b.append(f'<ellipse cx="{x}" cy="{150 + (k % 2) * 80}" rx="220" ry="36" fill="#6a4a7e" opacity="0.35"/>')
    return d, "\n".join(b)


def main():
    os.makedirs(OUT, exist_ok=True)
    for n, fn in enumerate((oni, tengu, shogun)):
        d, b = fn()
        svg(f"boss_{n}", 360, 440, b, d)
    for t in range(3):
        for i in range(6):
            d, b = tile(t, i)
            svg(f"tile_{t}_{i}", 400, 400, b, d)
    for t in range(3):
        d, b = sky(t)
        svg(f"sky_{t}", 1920, 1080, b, d)
    for name, w, h, fn in (("moon", 520, 520, moon), ("slash_button", 240, 240, slash_button),
                           ("life_icon", 80, 80, life_icon), ("blood_line", 1400, 80, blood_line),
                           ("treasure", 320, 260, treasure), ("gold_badge", 240, 100, gold_badge)):
        d, b = fn()
        svg(name, w, h, b, d)


if __name__ == "__main__":
    main()
