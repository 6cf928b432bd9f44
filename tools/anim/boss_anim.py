#!/usr/bin/env python3
"""Writes the boss scene's animations under content/anim/boss/.

    python3 tools/anim/boss_anim.py

- BossBattle: the duel on the BossArea object. Left-hand patterns
  "BossBattle_0".."3" start with the hero on the left and end with the two
  fighters passed through each other; right-hand ones "Right_0".."2" bring
  them back. Each pattern opens the slash button once for a window of
  WINDOWS[name] seconds of game time (the battle runs at scale 1 while the
  button is up), then checks the boss's strike and judges.
- Ninja / BossFighter: the two fighters' own poses, on their "Art" child.
- Epilogue: the three endings.

The slash windows: a player on a phone needs about a quarter of a second to
see the button, another quarter to reach one of five places with a thumb
and a tenth for the tap itself, some 0.6 s in all. The windows run from
0.9 s (the plain charge) down to 0.65 s (the fastest counter-attack): every
one can be made by a player who watches, none by one who looks away, and
the right-hand counters, which follow a hit at once, are the tightest.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "anim", "boss")

GROUND = -1.0
LEFT_X, RIGHT_X = -2.0, 2.0

WINDOWS = {
    "BossBattle_0": 0.9, "BossBattle_1": 0.85, "BossBattle_2": 0.8, "BossBattle_3": 0.75,
    "Right_0": 0.8, "Right_1": 0.75, "Right_2": 0.65,
}


def r(x):
    return round(x, 4)


def pattern(name, left, approach, style):
    """One exchange. `approach`: seconds the fighters take to close in;
    `style`: 'charge', 'leap' (the boss jumps in, in slow motion), 'feint'
    (the boss stops short, steps back, then comes), 'dash' (both fast)."""
    w = WINDOWS[name]
    # Hero and boss start and end x; who faces where (scale.x).
    hx0, bx0 = (LEFT_X, RIGHT_X) if left else (RIGHT_X, LEFT_X)
    hs0, bs0 = (1, 1) if left else (-1, -1)
    meet_h, meet_b = (-0.55, 0.55) if left else (0.55, -0.55)
    ev = [(0.0, "HeroRun"), (0.0, "BossRun")]
    hero_x = [[0, hx0]]
    boss_x = [[0, bx0]]
    boss_y = [[0, GROUND]]
    t = approach
    if style == "leap":
        ev += [(0.0, "BossJump"), (0.3, "TimeSlow"), (0.36, "TimeReset"), (approach, "BossLanding")]
        boss_y += [[approach * 0.5, GROUND + 1.1], [approach, GROUND]]
    if style == "feint":
        mid = bx0 + (meet_b - bx0) * 0.5
        boss_x += [[approach * 0.45, mid], [approach * 0.7, mid + (0.4 if left else -0.4)]]
        ev += [(approach * 0.45, "BossIdle"), (approach * 0.7, "BossRun")]
    hero_x += [[t, meet_h]]
    boss_x += [[t, meet_b]]
    ev += [(t - 0.25, "CameraZoom"), (t, "HeroIdle"), (t, "BossIdle"), (t + 0.05, "SlashButtonOn")]
    close = t + 0.05 + w
    ev += [(close, "SlashButtonOff"), (close, "BossSlashCheck")]
    # The pass: both dash through each other and turn round.
    cross = close + 0.15
    end_pass = cross + 0.2
    hero_x += [[close + 0.05, meet_h], [end_pass, -hx0]]
    boss_x += [[close + 0.05, meet_b], [end_pass, -bx0]]
    ev += [(close + 0.05, "HeroAttack"), (cross, "CameraReset"), (cross, "BloodLineOn"), (cross + 0.3, "BloodLineOff"),
           (end_pass + 0.1, "HeroLanding"), (end_pass + 0.1, "BossLanding")]
    judge = end_pass + 0.4
    ev += [(judge, "Judge")]
    length = judge + 0.05
    tracks = [
        {"path": "Hero", "property": "position.x", "interp": "ease", "keys": [[r(a), r(b)] for a, b in hero_x]},
        {"path": "Hero", "property": "position.y", "interp": "step", "keys": [[0, GROUND]]},
        {"path": "Hero", "property": "scale.x", "interp": "step", "keys": [[0, hs0], [r(end_pass), -hs0]]},
        {"path": "Boss", "property": "position.x", "interp": "ease", "keys": [[r(a), r(b)] for a, b in boss_x]},
        {"path": "Boss", "property": "position.y", "interp": "ease", "keys": [[r(a), r(b)] for a, b in boss_y]},
        {"path": "Boss", "property": "scale.x", "interp": "step", "keys": [[0, bs0], [r(end_pass), -bs0]]},
    ]
    events = [{"time": r(a), "op": op} for a, op in sorted(ev, key=lambda e: e[0])]
    return {"name": name, "clip": {"length": r(length), "tracks": tracks, "events": events}}


def idle(name, left):
    hx, bx = (LEFT_X, RIGHT_X) if left else (RIGHT_X, LEFT_X)
    s = 1 if left else -1
    return {"name": name, "loop": True, "clip": {"length": 1.0, "tracks": [
        {"path": "Hero", "property": "position", "interp": "step", "keys": [[0, [hx, GROUND]]]},
        {"path": "Hero", "property": "scale.x", "interp": "step", "keys": [[0, s]]},
        {"path": "Boss", "property": "position", "interp": "step", "keys": [[0, [bx, GROUND]]]},
        {"path": "Boss", "property": "scale.x", "interp": "step", "keys": [[0, s]]},
    ], "events": [{"time": 0, "op": "HeroIdle"}, {"time": 0, "op": "BossIdle"}]}}


def battle():
    pats = [
        pattern("BossBattle_0", True, 0.6, "charge"),
        pattern("BossBattle_1", True, 0.8, "leap"),
        pattern("BossBattle_2", True, 1.0, "feint"),
        pattern("BossBattle_3", True, 0.4, "dash"),
        pattern("Right_0", False, 0.6, "charge"),
        pattern("Right_1", False, 0.8, "leap"),
        pattern("Right_2", False, 0.4, "dash"),
    ]
    states = [idle("LeftIdle", True), idle("RightIdle", False)] + pats + [{"name": "Hold"}]
    trans = []
    for s in states:
        if s["name"] != "Hold":
            trans.append({"from": "*", "trigger": s["name"], "to": s["name"]})
    for p in pats:
        trans.append({"from": p["name"], "on_end": True, "to": "Hold"})
    return {"entry": "LeftIdle", "states": states, "transitions": trans}


def frames(prefix, names, length, loop):
    step = length / len(names)
    return {"path": "Art", "component": "SpriteRenderer", "field": "Sprite",
            "keys": [[r(i * step), f"{prefix}/{n}"] for i, n in enumerate(names)]}


POSES = ("Idle", "Run", "Jump", "Attack", "Die", "Varko")


def ninja():
    """The hero's poses: one pose group shown at a time (its parts stacked
    as the hero art draws them), moved a little for life."""
    def st(name, pose, length, loop=False, ys=None, rots=None):
        tracks = [{"path": p, "property": "active", "keys": [[0, p == pose]]} for p in POSES]
        tracks.append({"path": pose, "property": "position", "interp": "ease",
                       "keys": [[a, [0, b]] for a, b in (ys or [[0, 0]])]})
        tracks.append({"path": pose, "property": "rotation", "interp": "ease", "keys": rots or [[0, 0]]})
        return {"name": name, "loop": loop, "clip": {"length": length, "tracks": tracks}}
    states = [
        st("Idle", "Idle", 0.8, True, [[0, 0], [0.4, -0.012], [0.8, 0]]),
        st("Run", "Run", 0.3, True, [[0, 0], [0.15, 0.04], [0.3, 0]]),
        st("Jump", "Jump", 0.4, False, [[0, 0], [0.2, 0.4], [0.4, 0]]),
        st("Landing", "Idle", 0.2, False, [[0, -0.03], [0.2, 0]]),
        st("Morun", "Varko", 0.4, False, [[0, 0]], [[0, -6], [0.4, 0]]),
        st("Attack", "Attack", 0.25, False),
        st("Death", "Die", 0.8, False, [[0, 0], [0.8, -0.05]], [[0, 0], [0.8, 12]]),
        {"name": "Disappear", "clip": {"length": 0.1, "tracks": [
            {"path": p, "property": "active", "keys": [[0, False]]} for p in POSES]}},
    ]
    trans = [{"from": "*", "trigger": t, "to": s} for t, s in
             (("Idle", "Idle"), ("Run", "Run"), ("Jump", "Jump"), ("Landing", "Landing"), ("Morun", "Morun"),
              ("Attack", "Attack"), ("Death", "Death"), ("Disappear", "Disappear"))]
    trans += [{"from": s, "on_end": True, "to": "Idle"} for s in ("Landing", "Morun", "Attack", "Jump")]
    return {"entry": "Idle", "states": states, "transitions": trans}


def boss_fighter():
    Y = 0.88
    def st(name, length, tracks, loop=False):
        base = {"path": "Art", "component": "SpriteRenderer", "field": "Color", "keys": [[0, "#ffffff"]]}
        have_colour = any(t.get("field") == "Color" for t in tracks)
        return {"name": name, "loop": loop, "clip": {"length": length, "tracks": tracks + ([] if have_colour else [base])}}
    def pos(keys): return {"path": "Art", "property": "position", "interp": "ease", "keys": keys}
    def rot(keys): return {"path": "Art", "property": "rotation", "interp": "ease", "keys": keys}
    def scale(keys): return {"path": "Art", "property": "scale", "interp": "ease", "keys": keys}
    states = [
        st("Idle", 1.2, [pos([[0, [0, Y]], [0.6, [0, Y + 0.02]], [1.2, [0, Y]]]), rot([[0, 0]]),
                         scale([[0, [1, 1]], [0.6, [1.0, 1.025]], [1.2, [1, 1]]])], True),
        st("Run", 0.3, [pos([[0, [0, Y]], [0.15, [0, Y + 0.06]], [0.3, [0, Y]]]), rot([[0, 8]]), scale([[0, [1, 1]]])], True),
        st("Jump", 0.4, [pos([[0, [0, Y]], [0.4, [0, Y]]]), rot([[0, 0], [0.2, -10], [0.4, 0]]), scale([[0, [0.95, 1.08]]])]),
        st("Landing", 0.25, [pos([[0, [0, Y - 0.06]], [0.25, [0, Y]]]), rot([[0, 0]]), scale([[0, [1.1, 0.9]], [0.25, [1, 1]]])]),
        st("Morun", 0.3, [pos([[0, [0, Y]]]), rot([[0, -20], [0.3, 15]]), scale([[0, [1, 1]]])]),
        st("Attack", 0.35, [pos([[0, [0, Y]], [0.15, [-0.35, Y]], [0.35, [-0.1, Y]]]), rot([[0, -15], [0.15, 20], [0.35, 5]]),
                            scale([[0, [1.05, 1.05]]])]),
        st("Hit", 0.4, [pos([[0, [0.25, Y]], [0.4, [0, Y]]]), rot([[0, -12], [0.4, 0]]), scale([[0, [1, 1]]]),
                        {"path": "Art", "component": "SpriteRenderer", "field": "Color",
                         "keys": [[0, "#ff5040"], [0.1, "#ffffff"], [0.2, "#ff5040"], [0.4, "#ffffff"]]}]),
        st("Death", 1.6, [pos([[0, [0, Y]], [1.0, [0.4, 0.3]]]), rot([[0, 0], [1.0, -80]]), scale([[0, [1, 1]]]),
                          {"path": "Art", "component": "SpriteRenderer", "field": "Color",
                           "keys": [[0, "#ff5040"], [0.6, "#ffffff"], [1.6, [1, 1, 1, 0]]]}]),
        {"name": "Disappear", "clip": {"length": 0.1, "tracks": [{"path": "Art", "property": "active", "keys": [[0, False]]}]}},
    ]
    trans = [{"from": "*", "trigger": t, "to": s} for t, s in
             (("Idle", "Idle"), ("Run", "Run"), ("Jump", "Jump"), ("Landing", "Landing"), ("Morun", "Morun"),
              ("Attack", "Attack"), ("Hit", "Hit"), ("Death", "Death"), ("Disappear", "Disappear"))]
    trans += [{"from": s, "on_end": True, "to": "Idle"} for s in ("Landing", "Morun", "Attack", "Hit")]
    return {"entry": "Idle", "states": states, "transitions": trans}


ENDINGS = {
    0: ("The oni of the bamboo grove falls.", "Beyond the grove, the castle town waits."),
    1: ("The tengu's wings fold for the last time.", "A storm gathers over the shrine gate."),
    2: ("The demon shogun is no more.", "But the night is long, and the road goes on."),
}


def epilogue():
    states = [{"name": "Wait"}]
    for t, (a, b) in ENDINGS.items():
        def fade(path, t0, t1, t2=None):
            keys = [[0, [1, 1, 1, 0]], [t0, [1, 1, 1, 0]], [t1, [1, 1, 1, 1]]]
            return {"path": path, "component": "Label", "field": "Color", "keys": keys}
        tracks = [
            {"path": "Line0", "component": "Label", "field": "Text", "keys": [[0, a]]},
            {"path": "Line1", "component": "Label", "field": "Text", "keys": [[0, b]]},
            fade("Line0", 0.6, 1.4),
            fade("Line1", 2.0, 2.8),
            {"path": "Cover", "component": "Image", "field": "Color",
             "keys": [[0, [0, 0, 0, 0]], [0.12, [0, 0, 0, 0.55]], [0.6, [0, 0, 0, 0.85]]]},
            {"path": "Flash", "component": "Image", "field": "Color",
             "keys": [[0, [1, 1, 1, 0.9]], [0.15, [1, 1, 1, 0]]]},
        ]
        events = [{"time": 0, "op": "SlowPlay"}, {"time": 0.15, "op": "NormalPlay"},
                  {"time": 0.2, "op": "AudioSource.Play"}, {"time": 5.0, "op": "ToResult"}]
        states.append({"name": f"Epilogue{t}", "clip": {"length": 5.0, "tracks": tracks, "events": events}})
    trans = [{"from": "*", "trigger": f"Epilogue{t}", "to": f"Epilogue{t}"} for t in ENDINGS]
    return {"entry": "Wait", "states": states, "transitions": trans}


def leaves():
    """The result screen's falling leaves: six leaves drifting down the canvas (pixels)."""
    tracks = []
    for i in range(6):
        x0 = -800 + i * 300
        drift = 120 if i % 2 else -120
        t0 = i * 0.5
        tracks.append({"path": f"Leaf{i}", "property": "position", "interp": "linear",
                       "keys": [[0, [x0, 600 - (t0 / 3.0) * 1200]], [3.0 - t0, [x0 + drift, -600]],
                                [3.0 - t0 + 0.001, [x0, 600]], [3.0, [x0 + drift * t0 / 3.0, 600 - (t0 / 3.0) * 1200]]]
                       if t0 > 0 else [[0, [x0, 600]], [3.0, [x0 + drift, -600]]]})
        tracks.append({"path": f"Leaf{i}", "property": "rotation", "interp": "linear", "keys": [[0, 0], [3.0, 360 if i % 2 else -360]]})
    return {"entry": "Fall", "states": [{"name": "Fall", "loop": True, "clip": {"length": 3.0, "tracks": tracks}}]}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, doc in (("BossBattle", battle()), ("Ninja", ninja()), ("BossFighter", boss_fighter()),
                      ("Epilogue", epilogue()), ("ResultLeaves", leaves())):
        with open(os.path.join(OUT, name + ".anim.json"), "w") as fh:
            json.dump(doc, fh, indent=1)
            fh.write("\n")


if __name__ == "__main__":
    main()
