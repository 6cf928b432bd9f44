#!/usr/bin/env python3
"""The title scene and the opening story: writes content/scenes/Title.scene.json,
content/scenes/Tutorial.scene.json and content/anim/title/*.anim.json. Edit
this script, not its output, and re-run `python3 tools/anim/title.py`.

Title: a moonlit night between two gold folding screens, cherry petals
falling, the game's name and a big start plate. The first start asks for
the screen effect in a pop-up; then the title opens ("Open": the screens
slide apart, the name flies up, the view pushes in toward the moon, the
petals go), the loading cover comes up and the next scene loads.

What the old-television effect should touch is drawn by the camera (the
backdrop, the screens, the petals, the story's panels); the words and
buttons are the interface, drawn over it and always sharp.

Tutorial: five painted panels, each with one line of text, cross-fading
while the view drifts over them ("Opening" on the story's animator). The
skip button, for players who may skip, comes with the first panel and goes
for the last one's slash; the story's end calls GotoLobby."""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "content")

PPU = 250.0          # world pixels per unit (the reference view is 7.68 x 4.32 units)
CREAM = "#f3ead8"
INK = "#14161f"
GOLD = "#e8b74a"
NIGHT = "#0a0d22"

# ---------------------------------------------------------------- the title
SCREEN_X = 980 / PPU       # folding screens' centres: 300 px of each shows on a 16:9 screen,
SCREEN_Y = -120 / PPU      # and they reach past the edges of a 19.5:9 one and the floor of a 4:3 one
SCREEN_OPEN_X = 1700 / PPU
LOGO_X = -60             # left of the middle: the moon is on the right
LOGO_Y = 250
LOGO_OPEN_Y = 1050         # above the top of a 4:3 screen with the logo's height
START_Y = -250
OPEN_LENGTH = 0.8          # Title.kOpenPlay

PETALS = 16
PETAL_LOOP = 9.0           # seconds for the petals' pattern to come round
PETAL_TOP, PETAL_BOTTOM = 3.2, -3.2   # beyond a 4:3 screen's 2.88 units either way
PETAL_SPREAD = 4.9                    # beyond a 19.5:9 screen's 4.8 units either side

# ---------------------------------------------------------------- the story
PANEL_SPRITES = ["story/village", "story/oni_horde", "story/lone_ninja", "story/draw_blade", "story/first_slash"]
LINES = [
    "The village of Kage slept under the spring moon.",
    "Then the oni came, hiding behind folding screens.",
    "One ninja stood against the whole horde.",
    "He drew his blade and waited for them to line up...",
    "...and his first slash cut the whole line down!",
]
PANEL_TIME = 2.1           # each panel's turn, cross-fades included: the story under 12 s
FADE = 0.45
PANEL_Y = 0.24             # units: the panels sit above the line of text
STORY_END = PANEL_TIME * len(LINES) + 1.0
SKIP_ON_AT = 1.0           # the first panel is up: a tap meant for the title never skips
SLASH_AT = PANEL_TIME * 4 + 0.8
SKIP_OFF_AT = PANEL_TIME * 4 + 0.4   # the last panel: nothing left worth skipping


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def r3(v):
    return round(v, 3)


def label(name, text, size, box, color=CREAM, pos=(0, 0), align="center", extra=None, outline=0):
    comps = [{"type": "Label", "fields": {"Text": text, "FontSize": size, "Size": list(box), "Color": color, "Align": align}}]
    if outline:  # the display look: heavier letters in a dark outline
        comps[0]["fields"].update({"Bold": True, "Outline": outline})
    if extra:
        comps += extra
    return {"name": name, "position": [pos[0], pos[1], 0], "components": comps}


def image(name, sprite, pos=(0, 0), size=None, color=None, children=None, extra=None, active=True, scale=None):
    fields = {"Sprite": sprite}
    if size:
        fields["Size"] = list(size)
    if color:
        fields["Color"] = color
    o = {"name": name, "position": [pos[0], pos[1], 0], "components": [{"type": "Image", "fields": fields}] + (extra or [])}
    if not active:
        o["active"] = False
    if scale:
        o["scale"] = [scale, scale, 1]
    if children:
        o["children"] = children
    return o


def sprite(name, spr, pos=(0, 0), order=0, scale=None, color=None, flip=False):
    fields = {"Sprite": spr, "SortingOrder": order}
    if color:
        fields["Color"] = color
    o = {"name": name, "position": [r3(pos[0]), r3(pos[1]), 0], "components": [{"type": "SpriteRenderer", "fields": fields}]}
    if scale is not None or flip:
        s = scale if scale is not None else 1
        o["scale"] = [-s if flip else s, s, 1]
    return o


def camera():
    return {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "fields": {"OrthographicSize": 2.16, "Background": NIGHT}},
                           # switched by the title and the settings only (the saved choice)
                           {"type": "StandaloneCRTEffect", "enabled": False}]}


# ---------------------------------------------------------------- petals
def petal_keys(i):
    """The falling path of petal i over one loop: a steady fall with a sway,
    each petal at its own phase, wrapping from the bottom to the top."""
    phase = (i * 0.618) % 1.0
    x0 = -PETAL_SPREAD + (2 * PETAL_SPREAD) * ((i * 0.381 + 0.13) % 1.0)
    sway = 0.25 + 0.2 * ((i * 0.27) % 1.0)
    turns = 2 + i % 3
    wrap_t = ((1.0 - phase) % 1.0) * PETAL_LOOP  # the petal leaves the bottom and comes in at the top

    def at(p):
        y = PETAL_TOP - p * (PETAL_TOP - PETAL_BOTTOM)
        x = x0 + sway * math.sin(2 * math.pi * p * turns + i) - 0.6 * p  # the wind drifts them left
        return [r3(x), r3(y)], r3(360 * p * (1 + i % 2) * (1 if i % 3 else -1))

    samples = [(k * 0.25, None) for k in range(int(PETAL_LOOP / 0.25) + 1)]
    if 0.01 < wrap_t < PETAL_LOOP - 0.01:
        samples = [(t, p) for t, p in samples if abs(t - wrap_t) > 0.01]
        samples += [(wrap_t - 0.002, 1.0), (wrap_t, 0.0)]
    pos, rot = [], []
    for t, p in sorted(samples):
        if p is None:
            p = (t / PETAL_LOOP + phase) % 1.0
        xy, angle = at(p)
        pos.append([r3(t), xy])
        rot.append([r3(t), angle])
    return pos, rot


def petals_controller():
    tracks = []
    for i in range(PETALS):
        pos, rot = petal_keys(i)
        tracks.append({"path": f"Petal{i}", "property": "position", "keys": pos})
        tracks.append({"path": f"Petal{i}", "property": "rotation", "keys": rot})
    return {"entry": "Fall", "states": [{"name": "Fall", "loop": True, "clip": {"length": PETAL_LOOP, "tracks": tracks}}]}


def falling():
    kids = []
    for i in range(PETALS):
        pos, _ = petal_keys(i)
        s = 0.8 + 0.5 * ((i * 0.53) % 1.0)
        kids.append(sprite(f"Petal{i}", f"title/petal_{i % 3}", (pos[0][1][0], pos[0][1][1]), order=5, scale=r3(s)))
    return {"name": "Falling", "components": [{"type": "Animator", "fields": {"Controller": "anim/title/Petals"}}],
            "children": kids}


# ---------------------------------------------------------------- title animation
def title_controller():
    idle = {"length": 4.0, "tracks": [
        {"path": "Canvas/Logo", "property": "position", "interp": "ease",
         "keys": [[0, [LOGO_X, LOGO_Y]], [2, [LOGO_X, LOGO_Y + 10]], [4, [LOGO_X, LOGO_Y]]]},
        {"path": "Canvas/StartButton", "property": "scale", "interp": "ease",
         "keys": [[0, [1, 1]], [1, [1.05, 1.05]], [2, [1, 1]], [3, [1.05, 1.05]], [4, [1, 1]]]},
    ]}
    L = OPEN_LENGTH
    open_clip = {"length": L, "tracks": [
        {"path": "World/ScreenL", "property": "position", "interp": "ease",
         "keys": [[0, [r3(-SCREEN_X), r3(SCREEN_Y)]], [L, [r3(-SCREEN_OPEN_X), r3(SCREEN_Y)]]]},
        {"path": "World/ScreenR", "property": "position", "interp": "ease",
         "keys": [[0, [r3(SCREEN_X), r3(SCREEN_Y)]], [L, [r3(SCREEN_OPEN_X), r3(SCREEN_Y)]]]},
        {"path": "World/Backdrop", "property": "scale", "interp": "ease", "keys": [[0, [1, 1]], [L, [1.14, 1.14]]]},
        {"path": "World/Backdrop", "property": "position", "interp": "ease", "keys": [[0, [0, 0]], [L, [-0.27, -0.18]]]},
        {"path": "Canvas/Logo", "property": "position", "interp": "ease",
         "keys": [[0, [LOGO_X, LOGO_Y]], [0.15, [LOGO_X, LOGO_Y - 30]], [L, [LOGO_X, LOGO_OPEN_Y]]]},
        {"path": "Canvas/StartButton", "property": "scale", "interp": "ease",
         "keys": [[0, [1.08, 1.08]], [0.3, [0, 0]]]},
        {"path": "Canvas/StartButton", "property": "active", "keys": [[0, True], [0.3, False]]},
    ], "events": [{"time": 0.5, "op": "FallingOff"}]}
    return {"entry": "Idle",
            "states": [{"name": "Idle", "loop": True, "clip": idle},
                       {"name": "Open", "clip": open_clip},
                       {"name": "Opened"}],
            "transitions": [{"from": "Idle", "trigger": "Open", "to": "Open"},
                            {"from": "Open", "on_end": True, "to": "Opened"}]}


def spinner_controller():
    # The cover comes up over the opened title in a fifth of a second (once:
    # the loop after it leaves the colour alone), and the shuriken spins
    # until the next scene is there.
    night = [r3(int(NIGHT[i:i + 2], 16) / 255.0) for i in (1, 3, 5)]
    spin = {"path": "Shuriken", "property": "rotation", "keys": [[0, 0], [1.2, -360]]}
    return {"entry": "Cover",
            "states": [{"name": "Cover", "clip": {"length": 0.2, "tracks": [
                           {"path": "Shuriken", "property": "rotation", "keys": [[0, 0], [0.2, -60]]},
                           {"path": "Cover", "component": "Image", "field": "Color",
                            "keys": [[0, night + [0]], [0.2, night + [1]]]}]}},
                       {"name": "Spin", "loop": True, "clip": {"length": 1.2, "tracks": [
                           {"path": "Shuriken", "property": "rotation", "keys": [[0, -60], [1.2, -420]]}]}}],
            "transitions": [{"from": "Cover", "on_end": True, "to": "Spin"}]}


def click(path):
    """A button's own click sound (its AudioSource)."""
    return {"target": path, "op": "Play"}


def choice(name, text, preview, x, calls, colour):
    return {"name": name, "position": [x, -75, 0],
            "components": [{"type": "Image", "fields": {"Sprite": "ui/panel", "Size": [420, 340], "Color": colour}},
                           {"type": "Button", "fields": {"OnClick": [click(f"Title/Canvas/CrtSelectGUI/Window/{name}")] + calls}},
                           {"type": "AudioSource", "fields": {"Clip": "button"}}],
            "children": [image("Preview", preview, (0, 45), (250, 183)),
                         label("Label", text, 42, (380, 60), INK, (0, -100))]}


def title_scene():
    world = {"name": "World", "children": [
        sprite("Backdrop", "title/bg_night", order=-10),
        falling(),
        sprite("ScreenL", "title/byobu", (-SCREEN_X, SCREEN_Y), order=10),
        sprite("ScreenR", "title/byobu", (SCREEN_X, SCREEN_Y), order=10, flip=True),
    ]}
    logo = image("Logo", "ui/title_logo", (LOGO_X, LOGO_Y), children=[
        label("Name", "VORAZAVIVO", 92, (760, 110), CREAM, (50, -35), outline=5),
        label("Tagline", "ONE SLASH, FIVE ONI", 36, (700, 60), GOLD, (40, -200)),
    ])
    start = image("StartButton", "title/start_plate", (0, START_Y), extra=[
        {"type": "Button", "fields": {"OnClick": [click("Title/Canvas/StartButton"), {"target": "Title", "op": "StarButton"}]}},
        {"type": "AudioSource", "fields": {"Clip": "button"}}],
        children=[label("Label", "TAP TO START", 72, (700, 110), CREAM, (0, 4), outline=4)])
    ver = label("VerText", "", 36, (360, 56), "#b9b3d6", (0, -500),
                extra=[{"type": "Anchor", "fields": {"Edge": "bottom"}}])
    # The keep-off control comes first: a scripted `press @Title.CrtSelect`
    # leaves the effect off.
    # The dim stays still while the window pops up over it.
    window = {"name": "Window", "components": [{"type": "Animator", "fields": {"Controller": "anim/screens/Pop"}}],
              "children": [
                  image("Panel", "ui/panel_dark", size=(1080, 680)),
                  label("Question", "SCREEN EFFECT", 64, (900, 90), GOLD, (0, 246), outline=4),
                  label("Hint", "An old television look. You can change it later in the settings.", 36, (980, 110),
                        CREAM, (0, 166)),
                  choice("KeepOff", "KEEP IT OFF", "title/preview_off", -230,
                         [{"target": "Title", "op": "CrtSelect"}], "#f3ead8"),
                  choice("TvOn", "TV EFFECT ON", "title/preview_on", 230,
                         [{"target": "Title", "op": "CrtOn"}, {"target": "Title", "op": "CrtSelect"}], "#f6d27a"),
              ]}
    crt = {"name": "CrtSelectGUI", "active": False,
           "children": [
               # covers any screen shape and takes the presses meant for the title below
               image("Dim", "title/fade", size=(2600, 1600), color=[0.02, 0.02, 0.08, 0.72],
                     extra=[{"type": "Button", "fields": {"OnClick": []}}]),
               window,
           ]}
    loading = {"name": "LoadingGUI", "active": False,
               "components": [{"type": "Animator", "fields": {"Controller": "anim/title/Spinner"}}],
               "children": [
                   image("Cover", "title/fade", size=(2600, 1600), color=NIGHT,
                         extra=[{"type": "Button", "fields": {"OnClick": []}}]),
                   image("Shuriken", "title/shuriken", (0, 40)),
                   label("Label", "LOADING", 44, (400, 60), CREAM, (0, -80)),
               ]}
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080]}}],
              "children": [logo, start, ver, crt, loading]}
    title = {"name": "Title",
             "components": [
                 {"type": "Title", "fields": {"MainCamera": "MainCamera", "CrtSelectGUI": "Title/Canvas/CrtSelectGUI",
                                              "LoadingGUI": "Title/Canvas/LoadingGUI", "Falling": "Title/World/Falling",
                                              "VerText": "Title/Canvas/VerText"}},
                 {"type": "Animator", "fields": {"Controller": "anim/title/Title"}},
                 {"type": "AudioSource", "fields": {"Clip": "bgm_lobby", "Loop": True, "PlayOnShow": True, "Volume": 0.8}},
             ],
             "children": [world, canvas]}
    return {"comment": "The title screen, the app's first scene. Generated by tools/anim/title.py; edit the script, not this file.",
            "objects": [camera(), title]}


# ---------------------------------------------------------------- the story
def story_controller():
    tracks, events = [], []
    n = len(LINES)
    for i in range(n):
        t0 = i * PANEL_TIME
        t1 = t0 + PANEL_TIME + FADE
        last = i == n - 1
        fade_in_end = t0 + FADE if i else 0.6
        alpha = [[0, [1, 1, 1, 0]], [r3(t0), [1, 1, 1, 0]], [r3(fade_in_end), [1, 1, 1, 1]]]
        if last:
            alpha += [[r3(STORY_END - 0.8), [1, 1, 1, 1]], [r3(STORY_END), [0.2, 0.2, 0.25, 0]]]
            t1 = STORY_END
        else:
            # the next panel fades in over this one, which goes only once
            # the new one is nearly whole: no muddy half-and-half
            alpha += [[r3(t1 - FADE * 0.35), [1, 1, 1, 1]], [r3(t1), [1, 1, 1, 0]]]
        tracks.append({"path": f"World/Panel{i}", "component": "SpriteRenderer", "field": "Color", "keys": alpha})
        tracks.append({"path": f"World/Panel{i}", "property": "active", "keys": [[0, False], [r3(t0), True], [r3(t1), False]]
                       if t0 > 0 else [[0, True], [r3(t1), False]]})
        # each panel drifts its own way: in, out, left, right, and the slash's push
        # (each starts at least as large as the one before ends, so the one
        # going does not show round the one coming)
        drift = [((-0.12, 0), (0.12, 0), 1.0, 1.05), ((0.1, 0.04), (-0.1, -0.03), 1.06, 1.01),
                 ((0, -0.05), (0, 0.05), 1.02, 1.06), ((0.12, 0), (-0.12, 0.02), 1.07, 1.03),
                 ((0, 0), (0, 0.02), 1.03, 1.08)][i]
        tracks.append({"path": f"World/Panel{i}", "property": "position", "interp": "ease",
                       "keys": [[r3(t0), [drift[0][0], r3(PANEL_Y + drift[0][1])]],
                                [r3(t1), [drift[1][0], r3(PANEL_Y + drift[1][1])]]]})
        sc = [[r3(t0), [drift[2], drift[2]]], [r3(t1), [drift[3], drift[3]]]]
        if last:  # the cut lands: a short punch of the view
            sc = [[r3(t0), [1.03, 1.03]], [r3(SLASH_AT), [1.04, 1.04]], [r3(SLASH_AT + 0.12), [1.08, 1.08]],
                  [r3(t1), [1.09, 1.09]]]
        tracks.append({"path": f"World/Panel{i}", "property": "scale", "interp": "ease", "keys": sc})
    # one line of text a panel, fading with it
    text_keys, colour_keys = [], [[0, [1, 1, 1, 0]]]
    for i, line in enumerate(LINES):
        t0 = i * PANEL_TIME
        text_keys.append([r3(t0), line])
        a_in, a_out = t0 + FADE, t0 + PANEL_TIME - 0.05
        if i == len(LINES) - 1:
            a_out = STORY_END - 0.5
        colour_keys += [[r3(t0 + 0.01), [1, 1, 1, 0]], [r3(a_in), [1, 1, 1, 1]], [r3(a_out - 0.25), [1, 1, 1, 1]],
                        [r3(a_out), [1, 1, 1, 0]]]
    tracks.append({"path": "Canvas/Caption", "component": "Label", "field": "Text", "keys": text_keys})
    tracks.append({"path": "Canvas/Caption", "component": "Label", "field": "Color", "keys": colour_keys})
    tracks.append({"path": "World/SlashSound", "property": "active", "keys": [[0, False], [r3(SLASH_AT), True]]})
    events = [{"time": 0, "op": "SkipButtonOff"}, {"time": SKIP_ON_AT, "op": "SkipButtonOn"},
              {"time": r3(SKIP_OFF_AT), "op": "SkipButtonOff"}, {"time": r3(STORY_END), "op": "GotoLobby"}]
    return {"entry": "Wait",
            "states": [{"name": "Wait"},
                       {"name": "Story", "clip": {"length": r3(STORY_END), "tracks": tracks, "events": events}},
                       {"name": "End"}],
            "transitions": [{"from": "Wait", "trigger": "Opening", "to": "Story"},
                            {"from": "Story", "on_end": True, "to": "End"}]}


def tutorial_scene():
    panels = []
    for i, spr in enumerate(PANEL_SPRITES):
        p = sprite(f"Panel{i}", spr, (0, PANEL_Y), order=i, color=[1, 1, 1, 0])
        p["active"] = i == 0
        panels.append(p)
    slash = {"name": "SlashSound", "active": False,
             "components": [{"type": "AudioSource", "fields": {"Clip": "super_slash", "PlayOnShow": True}}]}
    world = {"name": "World", "children": panels + [slash]}
    skip = {"name": "SkipButton", "active": False, "position": [760, 450, 0], "scale": [0.62, 0.62, 1],
            "components": [{"type": "Image", "fields": {"Sprite": "ui/button_wide"}},
                           {"type": "Button", "fields": {"OnClick": [{"target": "Story", "op": "GotoLobby"}]}},
                           {"type": "Anchor", "fields": {"Edge": "top-right"}}],
            "children": [label("Label", "SKIP", 60, (380, 100), INK)]}
    # under the panels, wherever the screen's edges are
    caption = label("Caption", LINES[0], 50, (1700, 90), [1, 1, 1, 0], (0, -440))
    # a tap anywhere but on SKIP turns to the next picture, for a player
    # allowed to skip (one who has seen the story); under the caption, so
    # it never lies over the words
    advance = {"name": "NextPicture", "active": False,
               "components": [{"type": "Anchor", "fields": {"Edge": "stretch"}},
                              {"type": "Image", "fields": {"Sprite": "title/fade", "Color": [0, 0, 0, 0], "Size": [1920, 1080]}},
                              {"type": "Button", "fields": {"OnClick": [{"target": "Story", "op": "NextPicture"}]}}]}
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080]}}],
              "children": [advance, caption, skip]}
    starts = [r3(i * PANEL_TIME) for i in range(len(LINES))]
    story = {"name": "Story",
             "components": [{"type": "Opening", "fields": {"MainCamera": "MainCamera", "SkipButton": "Story/Canvas/SkipButton",
                                                           "NextPictureButton": "Story/Canvas/NextPicture",
                                                           "PictureStarts": starts}},
                            {"type": "Animator", "fields": {"Controller": "anim/title/Opening"}},
                            {"type": "AudioSource", "fields": {"Clip": "bgm_lobby", "Loop": True, "PlayOnShow": True,
                                                               "Volume": 0.7}}],
             "children": [world, canvas]}
    cam = camera()
    cam["components"][0]["fields"]["Background"] = "#0b0a12"
    return {"comment": "The opening story before the first stage. Generated by tools/anim/title.py; edit the script, not this file.",
            "objects": [cam, story]}


def main():
    write("anim/title/Title.anim.json", title_controller())
    write("anim/title/Petals.anim.json", petals_controller())
    write("anim/title/Spinner.anim.json", spinner_controller())
    write("anim/title/Opening.anim.json", story_controller())
    write("scenes/Title.scene.json", title_scene())
    write("scenes/Tutorial.scene.json", tutorial_scene())


if __name__ == "__main__":
    main()
