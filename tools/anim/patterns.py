#!/usr/bin/env python3
"""The folding-screen patterns: one function per pattern, written as moves.

Writes content/anim/world/patterns/pattern_<n>.clip.json for every pattern
below, the pattern states and triggers of
content/anim/world/JocJaPattern.anim.json and its "SuperVarko" state, the
super slash's pose (its "Default" state and anything else in it stay as they
are).

    python3 tools/anim/patterns.py             # write the files
    python3 tools/anim/patterns.py --preview   # print each pattern's windows
    python3 tools/anim/patterns.py --preview 12 13 --speed 1.5

The geometry (content/world/LAYOUT.md) in a sentence: an enemy is on the
slash line when its feet stand at map-local y 0.12 .. 0.66; from rest (feet
at -0.42) that is a lift of 0.54 .. 1.08, centre 0.81, given by its mount
(Panel<i>/Mount position.y, rest -0.42) or its whole leaf (Panel<i>
position.y, rest 0). The preview measures with the same boxes the game uses;
`vorazavivo --check-content` is the final word and also knows the speeds.

Writing a pattern: every move holds a value until its start time and eases
to the new value by its end time. Tracks start and end at rest by
themselves; a move must bring them back before the loop ends.
"""

import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CLIP_DIR = os.path.join(ROOT, "content", "anim", "world", "patterns")
CONTROLLER = os.path.join(ROOT, "content", "anim", "world", "JocJaPattern.anim.json")

# ---------------------------------------------------------------- geometry

REST = -0.42     # mount y at rest
ON = 0.39        # mount y with the feet on the middle of the line
LIFT = 0.81      # the same lift given by the whole leaf
SHORT = 0.03     # mount y with the feet just under the line (a near miss)
OVER = 0.76      # mount y with the feet just over it
HIGH = 0.95      # mount y well over the line
LINE = (0.25, 5.75, 0.82, 0.86)            # the check line's box, map-local
BODY_HALF = (0.18, 0.25)                   # the enemy trigger's half size
BODY_OFFSET = 0.45                         # its centre above the feet
FEET_X, FEET_Y = (0.6, 5.6), (-1.2, 1.5)   # where the feet may go
LEAF_HALF = (0.48, 0.88)                   # the painted leaf, half size
LEAF_TOP = 1.9
VIEW_X = (-0.7, 6.8)                       # what the camera shows of a map, less a margin
CROWD = 0.6                                # closest two figures may stand

REST_VALUES = {"position.y": 0.0, "rotation": 0.0}


def rest_of(path, prop):
    """The rest value of an animated path/property (see the layout)."""
    if path.endswith("/Mount"):
        return {"position.y": REST, "position.x": 0.0}[prop]
    if path.endswith("/Art"):
        return {"position.x": 0.0, "scale.x": 1.0}[prop]
    if prop == "position.x":
        return float(path[len("Panel"):])
    return REST_VALUES[prop]


class Track:
    def __init__(self, path, prop, interp="ease"):
        self.path, self.prop, self.interp = path, prop, interp
        self.rest = rest_of(path, prop)
        self.keys = [(0.0, self.rest)]

    def value(self):
        return self.keys[-1][1]

    def to(self, t0, t1, v):
        """Hold the current value until t0, then move to v by t1."""
        last_t, last_v = self.keys[-1]
        if t0 < last_t - 1e-9 or t1 < t0:
            raise ValueError(f"{self.path} {self.prop}: move {t0}..{t1} starts before the key at {last_t}")
        if t0 > last_t + 1e-9:
            self.keys.append((t0, last_v))
        if t1 > t0 + 1e-9:
            self.keys.append((t1, v))
        else:
            self.keys[-1] = (t0, v)
        return self

    def at(self, t):
        ks = self.keys
        if t <= ks[0][0]:
            return ks[0][1]
        for (ta, va), (tb, vb) in zip(ks, ks[1:]):
            if t <= tb:
                if self.interp == "step":
                    return va if t < tb else vb
                u = (t - ta) / (tb - ta) if tb > ta else 1.0
                if self.interp == "ease":
                    u = u * u * (3 - 2 * u)
                return va + (vb - va) * u
        return ks[-1][1]


class Pattern:
    def __init__(self, n, length, idea):
        self.n, self.length, self.idea = n, length, idea
        self.tracks = {}
        self.events = []

    def track(self, path, prop, interp="ease"):
        key = (path, prop)
        if key not in self.tracks:
            self.tracks[key] = Track(path, prop, interp)
        return self.tracks[key]

    def mount(self, e):
        return self.track(f"Panel{e}/Mount", "position.y")

    def leaf(self, i):
        return self.track(f"Panel{i}", "position.y")

    def event(self, t, op, arg=None):
        self.events.append((t, op, arg))
        return self

    def value(self, path, prop, t):
        tr = self.tracks.get((path, prop))
        return tr.at(t) if tr else rest_of(path, prop)

    def finish(self):
        for tr in self.tracks.values():
            last_t, last_v = tr.keys[-1]
            if last_t > self.length + 1e-9:
                raise ValueError(f"pattern {self.n}: {tr.path} {tr.prop} has a key after the loop's end")
            if abs(last_v - tr.rest) > 1e-6:
                raise ValueError(f"pattern {self.n}: {tr.path} {tr.prop} ends at {last_v}, not at rest {tr.rest}")
            if last_t < self.length - 1e-9:
                tr.keys.append((self.length, tr.rest))
        cue_windows(self)
        self.events.sort(key=lambda e: e[0])
        return self


# ---------------------------------------------------------------- moves

ALL = (1, 2, 3, 4, 5)
ODD = (1, 3, 5)
EVEN = (2, 4)
LEAVES = (0, 1, 2, 3, 4, 5)


def rise(p, enemies, t0, t1, y=ON, stagger=0.0):
    """Slide the enemies up (or down) their leaves to mount height y."""
    for k, e in enumerate(enemies):
        p.mount(e).to(t0 + k * stagger, t1 + k * stagger, y)


def sink(p, enemies, t0, t1, stagger=0.0):
    rise(p, enemies, t0, t1, REST, stagger)


def lift(p, leaves, t0, t1, y=LIFT, stagger=0.0):
    """Raise whole leaves (enemy, stair and all) to height y; 0 is rest."""
    for k, i in enumerate(leaves):
        p.leaf(i).to(t0 + k * stagger, t1 + k * stagger, y)


def tilt(p, leaves, t0, t1, deg, stagger=0.0):
    """Turn leaves to `deg` (counter-clockwise); 0 stands them up again."""
    for k, i in enumerate(leaves):
        p.track(f"Panel{i}", "rotation").to(t0 + k * stagger, t1 + k * stagger, deg)


def rock(p, leaves, t0, t1, deg, swings, stagger=0.0, alternate=True):
    """Leaves rock to ±deg `swings` times between t0 and t1, ending upright."""
    for k, i in enumerate(leaves):
        tr = p.track(f"Panel{i}", "rotation")
        a, b = t0 + k * stagger, t1 + k * stagger
        step = (b - a) / (swings + 1)
        sign = -1 if (alternate and k % 2) else 1
        for s in range(swings):
            tr.to(a + s * step, a + (s + 1) * step, sign * deg * (1 if s % 2 == 0 else -1))
        tr.to(b - step, b, 0)


def slide(p, leaves, t0, t1, dx, stagger=0.0):
    """Slide leaves sideways to dx from their rest place (0 puts them back)."""
    for k, i in enumerate(leaves):
        p.track(f"Panel{i}", "position.x").to(t0 + k * stagger, t1 + k * stagger, i + dx)


def fold(p, leaves, t0, t1, s=0.5, hinge="L", stagger=0.0):
    """Fold the painted leaves to width s on a hinge ("L", "R" or "C") and
    open them again: shut at the middle of t0..t1, open by t1."""
    shift = {"L": -0.48, "R": 0.48, "C": 0.0}[hinge] * (1 - s)
    for k, i in enumerate(leaves):
        a, b = t0 + k * stagger, t1 + k * stagger
        m = (a + b) / 2
        p.track(f"Panel{i}/Art", "scale.x").to(a, m, s).to(m, b, 1.0)
        if shift:
            p.track(f"Panel{i}/Art", "position.x").to(a, m, shift).to(m, b, 0.0)


def bob(p, leaves, t0, t1, amp, period, phase=0.0):
    """Leaves bob up and down by ±amp (a travelling wave with `phase` s
    between neighbours), back at rest height by t1 (+ the last phase)."""
    for k, i in enumerate(leaves):
        tr = p.leaf(i)
        a = t0 + k * phase
        b = t1 + k * phase
        half = period / 2
        t, up = a, True
        base = tr.value()
        while t + half <= b - half / 2 + 1e-9:
            tr.to(t, t + half / 2 if t == a else t + half, base + (amp if up else -amp))
            t = t + half / 2 if t == a else t + half
            up = not up
        tr.to(t, b, base)


def linear(p, enemies):
    """Let the enemies' mounts move at an even pace: passing through the
    line without slowing, so a window is as long as the pace allows."""
    for e in enemies:
        p.mount(e).interp = "linear"


def keys(p, e, moves):
    """Mount e through (t0, t1, y) moves, in order."""
    for t0, t1, y in moves:
        p.mount(e).to(t0, t1, y)


def gold(p, t, n):
    """Make n enemies golden; the jump refills their golden timers."""
    p.event(t, "AllJump")
    p.event(t, "GoldNinjaOn", n)


def cue_windows(p):
    """The cue of every lined-up window, on the window's first frame: the
    stair flash and the line's tick, the tick carrying how long the line
    holds (clip seconds), which a missed slash reads to tell too early from
    too late. A cue later in the window never plays for a player who swipes
    as the line forms, because the swipe stops the pattern's timeline where
    it stands."""
    for start, end in windows(p):
        t = math.floor(start * 1000) / 1000
        p.event(t, "Correct")
        p.event(t, "LineUp", round(end - t, 3))


def scroll(p, t0, t1):
    p.event(t0, "ScrollChangeOn")
    p.event(t1, "ScrollChangeOff")


# ---------------------------------------------------------------- patterns
#
# Windows below are in clip seconds; play time is clip time / stage speed.

def p0():
    p = Pattern(0, 5.0, "all five mounts rise together, hold, sink")
    rise(p, ALL, 1.0, 1.8)
    sink(p, ALL, 3.4, 4.2)
    gold(p, 0.3, 1)
    scroll(p, 1.8, 3.4)
    return p


def p1():
    p = Pattern(1, 5.0, "a wave: mounts rise left to right, then sink left to right; each leaf folds as its enemy climbs")
    for k, e in enumerate(ALL):
        a = 0.5 + 0.3 * k
        rise(p, [e], a, a + 0.6)
        sink(p, [e], a + 2.4, a + 3.0)
        p.track(f"Panel{e}/Art", "scale.x").to(a, a + 0.3, 0.82).to(a + 0.3, a + 0.6, 1) \
            .to(a + 2.4, a + 2.7, 0.82).to(a + 2.7, a + 3.0, 1)
    scroll(p, 2.3, 2.9)
    return p


def p2():
    p = Pattern(2, 5.4, "leaves 1, 3, 5 lift whole; the enemies on 2 and 4 first climb short of the line "
                        "(a near miss, leaves tilted), then onto it")
    for i in ODD:
        lift(p, [i], 0.6, 1.3)
        lift(p, [i], 3.6, 4.2, 0)
        p.track(f"Panel{i}/Art", "scale.x").to(0.6, 0.95, 0.7).to(0.95, 1.3, 1).to(3.6, 3.9, 0.7).to(3.9, 4.2, 1)
    for e in EVEN:
        p.mount(e).to(1.0, 1.6, 0.0).to(1.6, 2.2, REST).to(2.2, 2.8, ON).to(3.6, 4.2, REST)
        p.track(f"Panel{e}", "rotation").to(1.0, 1.6, -5).to(1.6, 2.2, 0)
    gold(p, 0.2, 2)
    scroll(p, 2.8, 3.6)
    return p


def p3():
    p = Pattern(3, 4.8, "a see-saw: enemies 1, 3, 5 shoot past the line alone (a fake), then both groups meet "
                        "on it and hold, then 2 and 4 shoot past")
    for e in ODD:
        p.mount(e).to(0.4, 1.4, 1.0).to(1.4, 2.0, ON).to(2.6, 3.4, REST)
        p.track(f"Panel{e}/Art", "scale.x").to(0.4, 0.9, 0.35).to(0.9, 1.4, 1).to(2.6, 3.0, 0.6).to(3.0, 3.4, 1)
        p.track(f"Panel{e}", "rotation").to(0.4, 0.9, 4).to(0.9, 1.4, 0)
    for e in EVEN:
        p.mount(e).to(1.4, 2.0, ON).to(2.6, 3.4, 1.0).to(3.4, 4.2, REST)
        p.track(f"Panel{e}/Art", "scale.x").to(1.4, 1.7, 0.6).to(1.7, 2.0, 1).to(2.6, 3.0, 0.35).to(3.0, 3.4, 1)
        p.track(f"Panel{e}", "rotation").to(2.6, 3.0, -4).to(3.0, 3.4, 0)
    gold(p, 0.1, 3)
    return p


def p4():
    p = Pattern(4, 5.0, "a staircase: the leaves climb one after another from the right, each folding on its "
                        "hinge as it goes; all five stand on the line, then drop together")
    for k, i in enumerate((5, 4, 3, 2, 1)):
        a = 0.5 + 0.3 * k
        lift(p, [i], a, a + 0.5)
        fold(p, [i], a, a + 0.5, 0.6, "R")
    lift(p, ALL, 2.95, 3.55, 0)
    fold(p, ALL, 2.95, 3.55, 0.75, "C")
    gold(p, 0.1, 2)
    scroll(p, 2.2, 2.95)
    p.event(3.9, "Enemy3Run")
    p.event(4.5, "AllEnemyIdle")
    return p


def p5():
    p = Pattern(5, 4.6, "two steps: all five climb half way and wait, then step onto the line together; "
                        "the odd ones by their leaves, the even ones up their leaves")
    lift(p, ODD, 0.5, 1.0, 0.4)
    rise(p, EVEN, 0.5, 1.0, -0.02)
    fold(p, LEAVES, 1.0, 1.4, 0.8, "L", stagger=0.05)
    lift(p, ODD, 1.55, 1.95)
    rise(p, EVEN, 1.55, 1.95)
    lift(p, ODD, 2.6, 3.2, 0)
    sink(p, EVEN, 2.6, 3.2)
    gold(p, 0.2, 1)
    scroll(p, 1.95, 2.6)
    p.event(3.4, "AllEnemyRun")
    return p


def p6():
    p = Pattern(6, 5.2, "the whole row slides: the screens drift right as the enemies rise, glide back "
                        "with all five on the line, then drift left as they sink")
    slide(p, LEAVES, 0.4, 1.6, 0.3)
    rise(p, ALL, 0.8, 1.6)
    slide(p, LEAVES, 1.6, 3.0, -0.2)
    sink(p, ALL, 2.2, 2.9)
    slide(p, LEAVES, 3.4, 4.6, 0)
    fold(p, LEAVES, 3.2, 4.0, 0.7, "R", stagger=0.06)
    gold(p, 0.1, 1)
    scroll(p, 1.6, 2.2)
    p.event(3.5, "AllEnemyClone")
    return p


def p7():
    p = Pattern(7, 4.6, "closing in: the outer pair climbs first, then the next pair, the middle one last; "
                        "then they open out from the middle")
    rise(p, (1, 5), 0.5, 1.1)
    rise(p, (2, 4), 0.85, 1.45)
    rise(p, (3,), 1.2, 1.8)
    fold(p, (1, 2), 0.5, 1.3, 0.7, "R", stagger=0.35)
    fold(p, (5, 4), 0.5, 1.3, 0.7, "L", stagger=0.35)
    sink(p, (3,), 2.35, 2.9)
    sink(p, (2, 4), 2.6, 3.15)
    sink(p, (1, 5), 2.85, 3.4)
    tilt(p, (2,), 2.6, 2.9, 4)
    tilt(p, (4,), 2.6, 2.9, -4)
    tilt(p, (2, 4), 2.9, 3.3, 0)
    gold(p, 0.1, 2)
    scroll(p, 1.8, 2.35)
    p.event(3.5, "Enemy1Jump")
    p.event(3.6, "Enemy5Jump")
    return p


def p8():
    p = Pattern(8, 5.2, "a swell: the leaves bob in a travelling wave all loop long; the enemies ride up "
                        "onto the line and the wave keeps them on it for a while")
    bob(p, LEAVES, 0.2, 4.6, 0.14, 0.9, phase=0.08)
    rise(p, ALL, 1.0, 1.7)
    sink(p, ALL, 2.35, 3.0)
    gold(p, 0.1, 3)
    scroll(p, 1.7, 2.35)
    p.event(3.6, "AllEnemyRun")
    return p


def p9():
    p = Pattern(9, 5.0, "the late one: four climb onto the line and wait; the middle enemy stops just "
                        "under it, hops, and only then joins them")
    rise(p, (1, 2, 4, 5), 0.5, 1.1)
    rise(p, (3,), 0.6, 1.2, SHORT)
    tilt(p, (3,), 1.2, 1.5, 6)
    tilt(p, (3,), 1.5, 1.8, 0)
    rise(p, (3,), 2.1, 2.45)
    fold(p, (3,), 2.0, 2.5, 0.5, "C")
    sink(p, ALL, 2.95, 3.5)
    gold(p, 0.1, 1)
    p.event(1.3, "Enemy3Jump")
    scroll(p, 2.45, 2.95)
    p.event(3.7, "FailCheck")
    return p


# Faster, with fakes (windows of about 0.45-0.65 clip s).

def p10():
    p = Pattern(10, 4.4, "overshoot: all five shoot past the line, drop back onto it and hold; "
                         "then the even ones duck first")
    rise(p, ALL, 0.9, 1.35, HIGH)
    fold(p, LEAVES, 0.9, 1.5, 0.55, "C", stagger=0.04)
    rise(p, ALL, 1.35, 1.75, ON)
    sink(p, EVEN, 2.05, 2.5)
    sink(p, ODD, 2.3, 2.75)
    tilt(p, EVEN, 2.05, 2.3, 5)
    tilt(p, EVEN, 2.3, 2.7, 0)
    gold(p, 0.05, 2)
    p.event(3.2, "AllEnemyClone")
    return p


def p11():
    p = Pattern(11, 4.2, "rocking leaves: the screens rock all loop; four climb onto the line while the "
                         "last one overshoots and stays just over it, then settles")
    rock(p, LEAVES, 0.2, 3.8, 5, 5, stagger=0.05)
    rise(p, (1, 2, 3, 4), 0.5, 1.0)
    rise(p, (5,), 0.5, 1.0, OVER)
    rise(p, (5,), 1.45, 1.75)
    sink(p, ALL, 2.2, 2.7, stagger=0.05)
    gold(p, 3.0, 1)
    return p


def p12():
    p = Pattern(12, 4.4, "a double window: all five up, then the odd ones duck and come back, a second "
                         "line-up, then everybody down")
    rise(p, ALL, 0.55, 1.0)
    rise(p, ODD, 1.3, 1.55, -0.05)
    fold(p, ODD, 1.3, 1.8, 0.4, "L")
    rise(p, ODD, 1.55, 1.85)
    sink(p, ALL, 2.35, 2.8)
    p.event(3.0, "EnemyJump", "0 1")
    p.event(3.05, "EnemyJump", "0 3")
    return p


def p13():
    p = Pattern(13, 4.6, "the row slides left as the five rise, then right with them on the line; the "
                         "first enemy slips off for a moment (a fake), then comes back")
    slide(p, LEAVES, 0.3, 1.1, -0.2)
    rise(p, ALL, 0.6, 1.1)
    slide(p, LEAVES, 1.1, 2.6, 0.3)
    keys(p, 1, [(1.45, 1.7, -0.02), (1.85, 2.1, ON)])
    sink(p, ALL, 2.55, 3.0, stagger=0.04)
    slide(p, LEAVES, 2.8, 3.6, 0)
    gold(p, 3.4, 2)
    return p


def p14():
    p = Pattern(14, 4.8, "a tipping staircase: the leaves stand as stairs up to the right (three on the "
                         "line), tip level, tip the other way, level again")
    rise(p, ALL, 0.4, 1.0)
    stairs = [-0.5, -0.25, 0, 0.25, 0.5]
    for k, e in enumerate(ALL):
        lift(p, [e], 0.4, 1.0, stairs[k])
        lift(p, [e], 1.35, 1.75, 0)
        lift(p, [e], 2.05, 2.5, stairs[4 - k])
        lift(p, [e], 2.8, 3.2, 0)
    tilt(p, ALL, 0.4, 1.0, 4)
    tilt(p, ALL, 1.35, 1.75, 0)
    tilt(p, ALL, 2.05, 2.5, -4)
    tilt(p, ALL, 2.8, 3.2, 0)
    sink(p, ALL, 3.45, 3.95)
    gold(p, 4.0, 3)
    return p


def p15():
    p = Pattern(15, 4.4, "all five just short: they climb to a hair under the line and wait there while "
                         "the leaves flick, then a shove puts them on it")
    rise(p, ALL, 0.45, 0.95, SHORT)
    fold(p, LEAVES, 0.95, 1.4, 0.6, "R", stagger=0.06)
    rise(p, ALL, 1.5, 1.75)
    sink(p, ALL, 2.15, 2.5)
    lift(p, ODD, 2.7, 3.0, 0.45)
    lift(p, ODD, 3.0, 3.35, 0)
    gold(p, 3.5, 1)
    return p


def p16():
    p = Pattern(16, 4.6, "the odd one out moves: four on the line and the second just over it; it settles "
                         "as the fourth slips just under; then the fourth climbs back")
    rise(p, (1, 3, 4, 5), 0.5, 0.95)
    rise(p, (2,), 0.5, 0.95, OVER)
    rise(p, (2,), 1.3, 1.65)
    rise(p, (4,), 1.3, 1.65, SHORT)
    tilt(p, (4,), 1.3, 1.6, -5)
    tilt(p, (4,), 1.6, 1.9, 0)
    rise(p, (4,), 1.95, 2.25)
    sink(p, ALL, 2.55, 2.95)
    gold(p, 3.3, 2)
    return p


def p17():
    p = Pattern(17, 4.6, "crossing over: the odd enemies overshoot and fall back through the line while the "
                         "even ones climb to it; they meet, the odd ones dip and return")
    keys(p, 1, [(0.35, 0.9, HIGH), (1.1, 1.6, ON)])
    keys(p, 3, [(0.35, 0.9, HIGH), (1.1, 1.6, ON)])
    keys(p, 5, [(0.35, 0.9, HIGH), (1.1, 1.6, ON)])
    rise(p, EVEN, 1.0, 1.55)
    fold(p, ODD, 0.35, 0.9, 0.5, "C")
    rise(p, ODD, 2.0, 2.3, -0.1)
    rise(p, ODD, 2.3, 2.6)
    sink(p, ALL, 2.9, 3.35)
    gold(p, 3.5, 3)
    return p


# Fast and tricky (windows of about 0.25-0.45 clip s).

def p18():
    p = Pattern(18, 4.4, "crossing at speed: the odd enemies wait high over the line, then fall through it "
                         "as the even ones climb through; they cross on the line and cross back")
    linear(p, ALL)
    rise(p, ODD, 0.3, 0.85, 0.8)
    rise(p, EVEN, 0.5, 0.85, -0.2)
    rise(p, ODD, 1.05, 1.9, -0.2)
    rise(p, EVEN, 1.05, 1.9, 0.8)
    rise(p, ODD, 2.2, 3.05, 0.8)
    rise(p, EVEN, 2.2, 3.05, -0.2)
    sink(p, ALL, 3.25, 3.6)
    tilt(p, ODD, 1.05, 1.45, 6)
    tilt(p, ODD, 1.45, 1.9, 0)
    tilt(p, EVEN, 2.2, 2.6, -6)
    tilt(p, EVEN, 2.6, 3.05, 0)
    gold(p, 3.65, 2)
    return p


def p19():
    p = Pattern(19, 4.4, "four wait, then all pass: four stand on the line with the middle one just "
                         "under; they drop, and all five sweep up through the line and back down")
    rise(p, (1, 2, 4, 5), 0.3, 0.7)
    rise(p, (3,), 0.3, 0.7, SHORT)
    sink(p, ALL, 1.35, 1.6)
    linear(p, ALL)
    rise(p, ALL, 1.75, 2.55, 0.92)
    sink(p, ALL, 2.75, 3.6)
    fold(p, LEAVES, 1.75, 2.55, 0.45, "L", stagger=0.03)
    p.event(0.75, "Enemy3Jump")
    gold(p, 3.7, 1)
    return p


def p20():
    p = Pattern(20, 4.2, "a double tap: up onto the line for a moment, a quick dip just under it, up "
                         "again for a moment; then four climb once more and one does not")
    rise(p, ALL, 0.35, 0.75)
    rise(p, ALL, 0.95, 1.2, 0.02)
    rise(p, ALL, 1.2, 1.45)
    sink(p, ALL, 1.65, 2.0)
    rise(p, (1, 2, 3, 5), 2.3, 2.7)
    rise(p, (4,), 2.3, 2.7, 0.0)
    sink(p, ALL, 2.95, 3.3)
    fold(p, (4,), 2.3, 2.9, 0.5, "C")
    p.event(2.95, "FailCheck")
    return p


def p21():
    p = Pattern(21, 4.6, "a ripple: the enemies bounce out of step, the bounce narrows until they meet on "
                         "the line for an instant, then scatter again")
    amp = [0.45, 0.34]
    for k, e in enumerate(ALL):
        d = 0.07 * k
        sign = 1 if k % 2 == 0 else -1
        moves = [(0.2 + d, 0.5 + d, ON - 0.3)]
        t = 0.5 + d
        for j, a in enumerate(amp):
            moves.append((t, t + 0.3, ON + sign * a * (1 if j % 2 == 0 else -1)))
            t += 0.3
        moves.append((t, 1.65, ON))
        moves.append((1.7, 2.0, ON + sign * 0.4))
        moves.append((2.0, 2.4, ON - sign * 0.3))
        moves.append((2.8, 3.3, REST))
        keys(p, e, moves)
    lift(p, LEAVES, 3.3, 3.6, 0.2)
    lift(p, LEAVES, 3.6, 3.95, 0)
    gold(p, 4.0, 2)
    return p


def p22():
    p = Pattern(22, 4.4, "a shuffle: the leaves slide apart and together; the enemies climb in pairs from "
                         "the ends, the middle one last, and the first pair leaves soon after")
    slide(p, ODD, 0.2, 0.7, 0.12)
    slide(p, (0, 2, 4), 0.2, 0.7, -0.12)
    rise(p, (1, 2), 0.4, 0.8)
    rise(p, (4, 5), 0.65, 1.05)
    rise(p, (3,), 0.95, 1.3)
    sink(p, (1, 2), 1.4, 1.75)
    slide(p, LEAVES, 1.5, 2.0, 0)
    sink(p, (4, 5, 3), 1.75, 2.1, stagger=0.1)
    rise(p, (5, 4), 2.5, 2.85)
    rise(p, (3, 2), 2.7, 3.05)
    rise(p, (1,), 3.0, 3.3, SHORT)
    sink(p, ALL, 3.4, 3.8)
    p.event(0.0, "AllEnemyIdle")
    gold(p, 3.9, 1)
    return p


def p23():
    p = Pattern(23, 4.0, "staccato: all five hover just under the line, the odd ones pop over it and back, "
                         "then a sharp snap onto the line and straight back under")
    rise(p, ALL, 0.25, 0.6, SHORT)
    rise(p, ODD, 0.8, 0.95, OVER)
    rise(p, ODD, 0.95, 1.1, SHORT)
    rise(p, EVEN, 1.2, 1.35, OVER)
    rise(p, EVEN, 1.35, 1.5, SHORT)
    rise(p, ALL, 1.75, 1.9)
    rise(p, ALL, 2.05, 2.2, SHORT)
    sink(p, ALL, 2.5, 2.9)
    rock(p, LEAVES, 2.5, 3.5, 4, 3)
    p.event(0.0, "AllEnemyIdle")
    gold(p, 3.0, 4)
    return p


def p24():
    p = Pattern(24, 4.4, "see-saws: the leaves of the outer pairs rock up and down against each other, "
                         "the middle enemy rises on its leaf; they line up each time the see-saws pass level")
    rise(p, ALL, 0.3, 0.7)
    amp, half = 0.42, 0.6
    for k, i in enumerate((1, 2, 4, 5)):
        sign = 1 if k % 2 == 0 else -1
        tr, t = p.leaf(i), 0.8
        tr.to(t, t + half / 2, sign * amp)
        t += half / 2
        for j in range(3):
            tr.to(t, t + half, -sign * amp * (1 if j % 2 == 0 else -1))
            t += half
        tr.to(t, t + half / 2, 0)
        p.track(f"Panel{i}", "rotation").to(0.8, 1.1, -sign * 5).to(1.1, 1.7, sign * 5) \
            .to(1.7, 2.3, -sign * 5).to(2.3, 2.9, sign * 5).to(2.9, 3.2, 0)
    sink(p, ALL, 3.35, 3.75)
    gold(p, 3.8, 2)
    return p


def p25():
    p = Pattern(25, 4.4, "falling through: all five swing up past the line and hang just over it, then "
                         "drop straight through and bounce back up for a moment")
    rise(p, ALL, 0.3, 0.8, OVER)
    lift(p, LEAVES, 0.8, 1.1, 0.12)
    lift(p, LEAVES, 1.1, 1.4, 0)
    for e in ALL:
        p.mount(e).to(1.45, 1.95, -0.25).to(1.95, 2.3, 0.3).to(2.45, 2.75, REST)
    fold(p, LEAVES, 1.45, 2.0, 0.4, "R", stagger=0.03)
    gold(p, 3.0, 5)
    return p


def p26():
    p = Pattern(26, 4.6, "a relay: the enemies climb one after another and each leaves after a short "
                         "stay; the last arrives just before the first leaves; the relay back misses")
    for k, e in enumerate(ALL):
        d = 0.17 * k
        rise(p, [e], 0.3 + d, 0.65 + d)
        sink(p, [e], 1.55 + d, 1.9 + d)
    for k, e in enumerate((5, 4, 3, 2, 1)):
        d = 0.18 * k
        rise(p, [e], 2.7 + d, 3.0 + d)
        sink(p, [e], 3.45 + d, 3.75 + d)
    fold(p, ALL, 0.3, 0.8, 0.6, "L", stagger=0.17)
    fold(p, (5, 4, 3, 2, 1), 2.7, 3.2, 0.6, "R", stagger=0.18)
    p.event(0.0, "AllEnemyIdle")
    gold(p, 2.1, 2)
    return p


def p27():
    p = Pattern(27, 5.0, "the finale: two fakes (the last just over, then the first just under), then the "
                         "odd and even enemies cross through the line on rocking leaves")
    rise(p, (1, 2, 3, 4), 0.3, 0.65)
    rise(p, (5,), 0.3, 0.65, OVER)
    rise(p, (5,), 0.95, 1.2)
    rise(p, (1,), 0.95, 1.2, SHORT)
    sink(p, ALL, 1.5, 1.8)
    linear(p, ALL)
    rise(p, ODD, 1.8, 2.2, 0.8)
    rise(p, EVEN, 1.8, 2.2, -0.2)
    rise(p, ODD, 2.35, 3.2, -0.2)
    rise(p, EVEN, 2.35, 3.2, 0.8)
    sink(p, ALL, 3.35, 3.8)
    rock(p, LEAVES, 2.2, 3.4, 5, 3, stagger=0.04)
    slide(p, LEAVES, 3.6, 4.0, 0.2)
    slide(p, LEAVES, 4.0, 4.4, 0)
    p.event(0.0, "AllEnemyIdle")
    gold(p, 3.9, 5)
    return p


PATTERNS = [p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17,
            p18, p19, p20, p21, p22, p23, p24, p25, p26, p27]

# ---------------------------------------------------------------- writing


def num(v):
    v = round(v, 4)
    if v == int(v):
        return str(int(v))
    return repr(v)


def track_json(tr):
    keys = ", ".join(f"[{num(t)}, {num(v)}]" for t, v in tr.keys)
    return (f'{{"path": "{tr.path}", "property": "{tr.prop}", "interp": "{tr.interp}", '
            f'"keys": [{keys}]}}')


def event_json(ev):
    t, op, arg = ev
    s = f'{{"time": {num(t)}, "op": "{op}"'
    if arg is not None:
        s += f', "arg": {json.dumps(arg)}'
    return s + "}"


def order(tr):
    """Leaf by leaf: the leaf, its art, its mount."""
    i = int(tr.path[5])
    part = {"": 0, "/Art": 1, "/Mount": 2}[tr.path[6:]]
    prop = ["position.x", "position.y", "rotation", "scale.x"].index(tr.prop)
    return (i, part, prop)


def clip_json(p):
    lines = ["{", f'  "length": {num(p.length)},', '  "tracks": [']
    tracks = sorted(p.tracks.values(), key=order)
    lines += ["    " + track_json(t) + ("," if k + 1 < len(tracks) else "") for k, t in enumerate(tracks)]
    lines.append("  ]," if p.events else "  ]")
    if p.events:
        lines.append('  "events": [')
        lines += ["    " + event_json(e) + ("," if k + 1 < len(p.events) else "") for k, e in enumerate(p.events)]
        lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def compact(v):
    return json.dumps(v, separators=(", ", ": "))


def controller_json(ctl):
    """The controller, one state per line and an inline clip's tracks one per line."""
    out = ["{"]
    keys = list(ctl.keys())
    for ki, key in enumerate(keys):
        end = "," if ki + 1 < len(keys) else ""
        val = ctl[key]
        if key == "states":
            out.append('  "states": [')
            for si, st in enumerate(val):
                send = "," if si + 1 < len(val) else ""
                clip = st.get("clip")
                if isinstance(clip, dict):
                    head = {k: v for k, v in st.items() if k != "clip"}
                    out.append("    " + compact(head)[:-1] + ', "clip": {')
                    ck = list(clip.keys())
                    for ci, c in enumerate(ck):
                        cend = "," if ci + 1 < len(ck) else ""
                        if isinstance(clip[c], list) and clip[c]:
                            out.append(f'      "{c}": [')
                            out += ["        " + compact(t) + ("," if ti + 1 < len(clip[c]) else "")
                                    for ti, t in enumerate(clip[c])]
                            out.append("      ]" + cend)
                        else:
                            out.append(f'      "{c}": {compact(clip[c])}{cend}')
                    out.append("    }}" + send)
                else:
                    out.append("    " + compact(st) + send)
            out.append("  ]" + end)
        elif key == "transitions":
            out.append('  "transitions": [')
            out += ["    " + compact(t) + ("," if ti + 1 < len(val) else "") for ti, t in enumerate(val)]
            out.append("  ]" + end)
        else:
            out.append(f'  "{key}": {compact(val)}{end}')
    out.append("}")
    return "\n".join(out) + "\n"


SUPER_STATE = "SuperVarko"


def super_pose(default):
    """The super slash's pose: the rest pose ("Default", every property a
    pattern may move) with the five enemies on the middle of the slash line,
    standing level with the hero, heads on his line. The slash counts five
    whatever the pose; this is what the player sees it cut."""
    clip = json.loads(json.dumps(default["clip"]))
    mounts = 0
    for tr in clip["tracks"]:
        if tr["path"].endswith("/Mount") and tr["property"] == "position":
            tr["keys"] = [[0, [0, ON]]]
            mounts += 1
    if mounts != len(ALL):
        raise ValueError(f'the "Default" state keys {mounts} mount positions, the pose needs all {len(ALL)}')
    return {"name": SUPER_STATE, "clip": clip}


def super_pose_faults(pose):
    """Where the pose breaks the layout: every enemy on the line, feet in bounds."""
    out = []
    mounts = {tr["path"]: tr["keys"][0][1] for tr in pose["clip"]["tracks"]
              if tr["path"].endswith("/Mount") and tr["property"] == "position"}
    for e in ALL:
        mx, my = mounts[f"Panel{e}/Mount"]
        x, y = e + mx, my
        if not on_line(x, y, 0.0):
            out.append(f"enemy {e} off the line (feet at {y:.2f})")
        if not (FEET_X[0] <= x <= FEET_X[1] and FEET_Y[0] <= y <= FEET_Y[1]):
            out.append(f"enemy {e} feet at ({x:.2f}, {y:.2f})")
    return out


def is_pattern(name):
    return isinstance(name, str) and name.startswith("Pattern_") and name[8:].isdigit()


def write(patterns):
    os.makedirs(CLIP_DIR, exist_ok=True)
    for p in patterns:
        with open(os.path.join(CLIP_DIR, f"pattern_{p.n}.clip.json"), "w") as f:
            f.write(clip_json(p))
    with open(CONTROLLER) as f:
        ctl = json.load(f)
    states = [s for s in ctl["states"] if not is_pattern(s.get("name")) and s.get("name") != SUPER_STATE]
    default = next((s for s in states if s.get("name") == "Default"), None)
    if default is None or not isinstance(default.get("clip"), dict):
        raise ValueError(f'{CONTROLLER}: no "Default" state with an inline clip to take the super slash pose from')
    pose = super_pose(default)
    bad = super_pose_faults(pose)
    if bad:
        raise ValueError("the super slash pose breaks the layout: " + "; ".join(bad))
    states.insert(states.index(default) + 1, pose)
    states += [{"name": f"Pattern_{p.n}", "clip": f"anim/world/patterns/pattern_{p.n}", "loop": True}
               for p in patterns]
    ctl["states"] = states
    trans = [t for t in ctl.get("transitions", []) if not is_pattern(t.get("to"))]
    trans += [{"from": "*", "to": f"Pattern_{p.n}", "trigger": f"Pattern_{p.n}"} for p in patterns]
    ctl["transitions"] = trans
    with open(CONTROLLER, "w") as f:
        f.write(controller_json(ctl))


# ---------------------------------------------------------------- preview

def enemy_pose(p, e, t):
    """Feet (x, y) and turn (radians) of enemy e at clip time t."""
    px = p.value(f"Panel{e}", "position.x", t)
    py = p.value(f"Panel{e}", "position.y", t)
    r = math.radians(p.value(f"Panel{e}", "rotation", t))
    mx = p.value(f"Panel{e}/Mount", "position.x", t)
    my = p.value(f"Panel{e}/Mount", "position.y", t)
    c, s = math.cos(r), math.sin(r)
    return px + c * mx - s * my, py + s * mx + c * my, r


def on_line(x, y, r):
    """The enemy's trigger box against the line's, touching included."""
    c, s = math.cos(r), math.sin(r)
    cx, cy = x - s * BODY_OFFSET, y + c * BODY_OFFSET
    hx, hy = BODY_HALF
    corners = [(cx + c * a - s * b, cy + s * a + c * b) for a, b in ((-hx, -hy), (hx, -hy), (hx, hy), (-hx, hy))]
    x0, x1, y0, y1 = LINE
    if max(q[0] for q in corners) < x0 or min(q[0] for q in corners) > x1:
        return False
    if max(q[1] for q in corners) < y0 or min(q[1] for q in corners) > y1:
        return False
    line = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    for ax in ((c, s), (-s, c)):
        pb = [ax[0] * q[0] + ax[1] * q[1] for q in corners]
        pl = [ax[0] * q[0] + ax[1] * q[1] for q in line]
        if max(pb) < min(pl) or max(pl) < min(pb):
            return False
    return True


def lined_up(p, t):
    return all(on_line(*enemy_pose(p, e, t)) for e in ALL)


def windows(p, step=0.002):
    runs, start = [], None
    n = int(round(p.length / step))
    for k in range(n + 1):
        t = k * step
        ok = k < n and lined_up(p, t)
        if ok and start is None:
            start = t
        if not ok and start is not None:
            runs.append((start, t - step))
            start = None
    return runs


def faults(p):
    out = []
    n = int(round(p.length / 0.01))
    for k in range(n + 1):
        t = k * 0.01
        for e in ALL:
            x, y, _ = enemy_pose(p, e, t)
            if not (FEET_X[0] <= x <= FEET_X[1] and FEET_Y[0] <= y <= FEET_Y[1]):
                out.append(f"{t:.2f}: enemy {e} feet at ({x:.2f}, {y:.2f})")
        for i in LEAVES:
            py = p.value(f"Panel{i}", "position.y", t)
            r = math.radians(p.value(f"Panel{i}", "rotation", t))
            sx = p.value(f"Panel{i}/Art", "scale.x", t)
            top = py + LEAF_HALF[1] * math.cos(r) + LEAF_HALF[0] * sx * abs(math.sin(r))
            if top >= LEAF_TOP:
                out.append(f"{t:.2f}: leaf {i} top at {top:.2f}")
            px = p.value(f"Panel{i}", "position.x", t) + p.value(f"Panel{i}/Art", "position.x", t)
            w = LEAF_HALF[0] * sx * abs(math.cos(r)) + LEAF_HALF[1] * abs(math.sin(r))
            if px - w < VIEW_X[0] or px + w > VIEW_X[1]:
                out.append(f"{t:.2f}: leaf {i} leaves the view ({px - w:.2f} .. {px + w:.2f})")
        feet = [enemy_pose(p, e, t) for e in ALL]
        for a, b in zip(feet, feet[1:]):
            if abs(a[0] - b[0]) < CROWD and abs(a[1] - b[1]) < 0.8:
                out.append(f"{t:.2f}: two enemies crowd at x {a[0]:.2f} and {b[0]:.2f}")
    seen, first = set(), []
    for f in out:
        kind = f.split(": ", 1)[1].split(" at ")[0].split(" (")[0]
        if kind not in seen:
            seen.add(kind)
            first.append(f)
    return first[:6]


def preview(patterns, speeds):
    for p in patterns:
        ws = windows(p)
        spans = "  ".join(f"{a:.2f}..{b:.2f}" for a, b in ws) or "none"
        ms = " / ".join("%s" % (" ".join(f"{(b - a) / s * 1000:.0f}" for a, b in ws) or "-") for s in speeds)
        print(f"{p.n:3d}  {p.length:4.1f}s  windows {spans}   ms at {'/'.join(map(str, speeds))}: {ms}")
        for f in faults(p):
            print("      ! " + f)


def main(argv):
    pats = [f().finish() for f in PATTERNS]
    if argv and argv[0] == "--preview":
        args = argv[1:]
        speeds = [1.0, 1.3, 1.6]
        if "--speed" in args:
            k = args.index("--speed")
            speeds = [float(s) for s in args[k + 1].split(",")]
            args = args[:k] + args[k + 2:]
        wanted = {int(a) for a in args}
        preview([p for p in pats if not wanted or p.n in wanted], speeds)
        return 0
    write(pats)
    print(f"wrote {len(pats)} patterns to {os.path.relpath(CLIP_DIR, ROOT)} and their states to "
          f"{os.path.relpath(CONTROLLER, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
