#!/usr/bin/env python3
"""Coin art: six spin frames of a gold ryo coin with a square hole, the
arrival sparkle, and the treasure chest closed and open.  Writes
content/art/coin/*.svg and content/art/coin/MANIFEST.md.
"""

import math
import random

from world_common import (
    INK, PAPER_LIGHT, VERMILION, VERMILION_DARK, GOLD, GOLD_DARK, GOLD_LIGHT,
    f, P, doc, write, manifest, smooth_closed, poly, star_pts, line, fill, rad_grad)

C = 32          # coin centre
R = 27          # coin radius
THICK = 6       # rim thickness seen edge-on
EDGE = '#9a6a1c'
EDGE_LINE = '#6e4a10'


def coin_face(sx):
    """Face of the coin squeezed horizontally by sx (1 = face-on), with a
    real square hole (even-odd fill)."""
    out = []
    hole = 6.5
    rim = 10.5

    def sq(h):
        return 'M%s L%s L%s L%s Z' % (P(C - h * sx, C - h), P(C + h * sx, C - h), P(C + h * sx, C + h), P(C - h * sx, C + h))

    def ell(r):
        return 'M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z' % (P(C - r * sx, C), f(r * sx), f(r), P(C + r * sx, C),
                                                         f(r * sx), f(r), P(C - r * sx, C))
    out.append('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="2.6"/>' % (ell(R), sq(hole), GOLD_DARK, INK))
    out.append('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (ell(R - 3.5), sq(rim), GOLD))
    out.append('<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (sq(rim), sq(hole), GOLD_LIGHT))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.8"/>' % (sq(hole), EDGE_LINE))
    # four embossed marks round the hole (abstract strokes, not lettering)
    for ang in (0, 90, 180, 270):
        a = math.radians(ang)
        cx, cy = C + math.cos(a) * 17 * sx, C + math.sin(a) * 17
        if ang in (0, 180):
            d = 'M%s L%s M%s L%s' % (P(cx, cy - 4), P(cx, cy + 4), P(cx - 2.5 * sx, cy - 1), P(cx + 2.5 * sx, cy - 1))
        else:
            d = 'M%s L%s M%s L%s' % (P(cx - 4 * sx, cy), P(cx + 4 * sx, cy), P(cx - 1 * sx, cy - 2.5), P(cx + 1.5 * sx, cy + 2.5))
        out.append(line(d, EDGE_LINE, 2))
    # shine on the upper left of the face
    if sx > 0.25:
        out.append('<path d="M%s A%s %s 0 0 1 %s" fill="none" stroke="#fff8e0" stroke-width="2.6" stroke-linecap="round" opacity="0.85"/>'
                   % (P(C - (R - 6) * sx * 0.87, C - (R - 6) * 0.5), f((R - 6) * sx), f(R - 6), P(C - (R - 6) * sx * 0.2, C - (R - 6) * 0.98)))
    return ''.join(out)


def coin_frame(k):
    theta = math.radians(k * 30)
    sx = abs(math.cos(theta))
    side = 1 if k <= 3 else -1       # which way the rim shows as the coin turns
    t = THICK * math.sin(theta)
    body = []
    if sx < 0.05:
        # edge-on: a rounded bar with the hole's shadow line
        body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="3" fill="%s" stroke="%s" stroke-width="2.6"/>'
                    % (f(C - THICK / 2 - 0.5), f(C - R), f(THICK + 1), f(2 * R), EDGE, INK))
        body.append(line('M%s L%s' % (P(C - 0.5, C - R + 4), P(C - 0.5, C + R - 4)), GOLD_LIGHT, 1.6))
        body.append(line('M%s L%s' % (P(C - 2, C - 6.5), P(C - 2, C + 6.5)), EDGE_LINE, 1.6))
        return doc(64, 64, ''.join(body))
    # rim band: the back face's outline shifted sideways, joined to the front
    off = side * t
    g = []
    bx = C + off * 0.5
    h = 6.5
    back = ('M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z ' % (P(bx - R * sx, C), f(R * sx), f(R), P(bx + R * sx, C), f(R * sx), f(R),
                                                       P(bx - R * sx, C)) +
            'M%s L%s L%s L%s Z' % (P(bx - h * sx, C - h), P(bx + h * sx, C - h), P(bx + h * sx, C + h), P(bx - h * sx, C + h)))
    g.append('<path d="%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="2.6"/>' % (back, EDGE, INK))
    g.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
             % (f(C + min(0, off * 0.5) - 0.1), f(C - R + 1.3), f(abs(off * 0.5) + 0.2), f(2 * R - 2.6), EDGE))
    body.append(''.join(g))
    body.append('<g transform="translate(%s 0)">%s</g>' % (f(-off * 0.5), coin_face(sx)))
    return doc(64, 64, ''.join(body))


def sparkle():
    body = []
    body.append('<circle cx="24" cy="24" r="14" fill="%s" opacity="0.35"/>' % GOLD_LIGHT)
    body.append('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>'
                % (poly(star_pts(24, 24, 22, 4.5, 4)), GOLD))
    body.append('<path d="%s" fill="#fff6d0"/>' % poly(star_pts(24, 24, 12, 3, 4, -45)))
    body.append('<circle cx="24" cy="24" r="3.5" fill="#ffffff"/>')
    return doc(48, 48, ''.join(body))


LACQ = '#8e2418'
LACQ_HI = '#c2402a'
LACQ_IN = '#4a120c'


def chest_body():
    out = []
    out.append('<rect x="14" y="66" width="132" height="58" rx="6" fill="%s" stroke="%s" stroke-width="3.5"/>' % (LACQ, INK))
    out.append(line('M20,72 H140', LACQ_HI, 3, ' opacity="0.8"'))
    for x in (36, 112):
        out.append('<rect x="%d" y="66" width="12" height="58" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x, GOLD, INK))
        for y in (76, 96, 114):
            out.append('<circle cx="%d" cy="%d" r="2" fill="%s"/>' % (x + 6, y, GOLD_DARK))
    for (x, y, sx, sy) in ((14, 124, 1, -1), (146, 124, -1, -1)):
        out.append('<path d="M%s l%s 0 l0 %s l%s 0 l0 %s Z" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (P(x, y), f(14 * sx), f(6 * sy), f(-8 * sx), f(8 * sy), GOLD, INK))
    return ''.join(out)


def lock_plate(y):
    return ('<path d="M66,%s h28 v20 q0 8 -14 12 q-14 -4 -14 -12 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
            % (f(y), GOLD, INK) +
            '<circle cx="80" cy="%s" r="3.5" fill="%s"/><path d="M78.5,%s h3 l1 8 h-5 Z" fill="%s"/>'
            % (f(y + 10), INK, f(y + 11), INK))


def gold_box():
    body = []
    body.append('<ellipse cx="80" cy="124" rx="70" ry="6" fill="#000000" opacity="0.25"/>')
    body.append(chest_body())
    lid = 'M12,70 L12,52 Q12,26 80,24 Q148,26 148,52 L148,70 Z'
    body.append('<path d="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (lid, LACQ, INK))
    body.append(line('M22,46 Q30,32 80,30', LACQ_HI, 4, ' opacity="0.8"'))
    for x in (36, 112):
        body.append('<path d="M%d,70 L%d,30 Q%d,27 %d,27 L%d,70 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
                    % (x, x, x + 6, x + 12, x + 12, GOLD, INK))
    body.append('<rect x="10" y="62" width="140" height="10" rx="3" fill="%s" stroke="%s" stroke-width="2.5"/>' % (GOLD, INK))
    body.append(lock_plate(60))
    body.append('<path d="%s" fill="#ffffff" opacity="0.9"/>' % poly(star_pts(130, 36, 9, 2, 4)))
    return doc(160, 130, body)


def gold_box_open():
    rng = random.Random(950)
    body = []
    defs = rad_grad('burst', [(0, '#fff6d0', 0.95), (0.5, GOLD_LIGHT, 0.45), (1, GOLD, 0)])
    body.append('<ellipse cx="80" cy="124" rx="70" ry="6" fill="#000000" opacity="0.25"/>')
    body.append('<ellipse cx="80" cy="52" rx="78" ry="52" fill="url(#burst)"/>')
    for k in range(9):
        a = math.radians(-160 + k * 17.5)
        tip = (80 + math.cos(a) * 78, 62 + math.sin(a) * 62)
        body.append('<path d="%s" fill="#fff6d0" opacity="0.55"/>'
                    % poly([(80 + math.cos(a + 0.08) * 20, 62 + math.sin(a + 0.08) * 20), tip,
                            (80 + math.cos(a - 0.08) * 20, 62 + math.sin(a - 0.08) * 20)]))
    # lid thrown back: its lacquered inside faces us
    body.append('<path d="M16,60 L26,10 Q80,2 134,10 L144,60 Z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                % (LACQ_IN, INK))
    body.append('<path d="M22,56 L30,16 Q80,9 130,16 L138,56" fill="none" stroke="%s" stroke-width="3"/>' % GOLD)
    # heap of coins spilling over the rim
    for _ in range(26):
        x = rng.uniform(26, 134)
        y = 66 - 18 * math.sin(math.pi * (x - 20) / 120) + rng.uniform(-4, 6)
        body.append('<ellipse cx="%s" cy="%s" rx="9" ry="5" fill="%s" stroke="%s" stroke-width="1.8"/>'
                    % (f(x), f(y), GOLD, INK))
        body.append('<rect x="%s" y="%s" width="4" height="2.5" fill="%s"/>' % (f(x - 2), f(y - 1.2), EDGE_LINE))
    body.append(chest_body())
    body.append('<rect x="10" y="62" width="140" height="10" rx="3" fill="%s" stroke="%s" stroke-width="2.5"/>' % (GOLD, INK))
    body.append(lock_plate(66))
    for (sx, sy, r) in ((30, 30, 9), (122, 22, 11), (92, 40, 6), (56, 18, 7)):
        body.append('<path d="%s" fill="#ffffff"/>' % poly(star_pts(sx, sy, r, r * 0.22, 4)))
    return doc(160, 130, body, defs)


def build():
    rows = []
    for k in range(6):
        write('coin/coin_%d' % k, coin_frame(k))
    rows.append(('coin/coin_0..5', '64x64', 'spin frames of a gold ryo coin with a square hole, turning 30 degrees per frame: '
                 '0 face-on, 1-2 turning, 3 edge-on, 4-5 turning back (frame 0 follows 5)'))
    write('coin/sparkle', sparkle())
    rows.append(('coin/sparkle', '48x48', 'four-point white/gold sparkle shown where a coin arrives, centred'))
    write('coin/gold_box', gold_box())
    rows.append(('coin/gold_box', '160x130', 'red-lacquer treasure chest with gold straps and lock, closed; sits on the bottom edge'))
    write('coin/gold_box_open', gold_box_open())
    rows.append(('coin/gold_box_open', '160x130', 'the same chest opened: lid thrown back, heaped coins and a gold light burst; '
                 'body drawn in exactly the same place as the closed chest, so the two swap cleanly'))
    manifest('coin', 'Coin and gold pickup art', 'Coins spin by showing coin_0..5 in turn (0.05 s each).', rows)


if __name__ == '__main__':
    build()
