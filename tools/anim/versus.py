#!/usr/bin/env python3
"""The versus scene and its animations: writes content/scenes/Versus.scene.json
and content/anim/versus/*.anim.json. Edit this script, not its output, and
re-run `python3 tools/anim/versus.py`.

The duel ("VSPattern_0" of anim/versus/VSControl): both heroes stand apart,
run at each other, leap, and as they meet in the air the game slows to a
tenth, the camera creeps in, the sword shows and the two buttons open. The
heroes' own poses are cue animations (anim/versus/VsCue1P, VsCue2P) that
the duel restarts with itself; their events call VsHero1AniControl. After a
tap the duel plays the winner's strike ("VSWin_1" or "VSWin_2"), which lifts
the slow motion and the zoom."""
import copy
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "content")

GROUND = -0.75      # where the heroes' feet stand, world units
START_X = 2.3       # each hero's place before the duel, from the middle
MEET_X = 0.45       # where they meet in the air
MEET_Y = -0.2
HERO_SCALE = 1.5    # the duel is seen close: heroes 1.5 x the stage's
NINJA = {1: 0, 2: 3}  # looks of the two players' heroes (ninja numbers)

POSES = ["Idle", "Run", "Jump", "Varko", "Attack"]

# Game-time cues of the duel clip; after TimeSlow every 0.1 s here lasts
# a whole second for the players.
RUN_AT, JUMP_AT, VARKO_AT = 0.35, 0.95, 1.15
SLOW_AT = 1.10
SWORD_AT = 1.15
BUTTONS_AT = 1.25   # 1.5 s of slowed leap after the slow motion starts
DUEL_LENGTH = 1.4

WIN_COLORS = ["#6b6f80", "#e0483c", "#3c8ce0"]  # unplayed, 1P vermilion, 2P indigo-blue


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def hero_poses(ninja):
    """The pose groups of the stage hero's rig, dressed as `ninja`."""
    with open(os.path.join(CONTENT, "templates", "Hero.json")) as f:
        hero = json.load(f)
    groups = {c["name"]: c for c in hero["children"]}
    out = []
    for pose in POSES:
        g = copy.deepcopy(groups[pose])
        text = json.dumps(g).replace("hero/ninja_0/", f"hero/ninja_{ninja}/")
        g = json.loads(text)
        g["active"] = pose == "Idle"
        out.append(g)
    return out


def pose_state(pose, right):
    tracks = [{"path": f"Body/{p}", "property": "active", "keys": [[0, p == pose]]} for p in POSES]
    tracks.append({"path": "Body", "property": "scale", "keys": [[0, [(-1 if right else 1) * HERO_SCALE, HERO_SCALE]]]})
    clip = {"length": 0.6, "tracks": tracks}
    if pose == "Idle":
        clip["length"] = 1.2
        tracks.append({"path": "Body/Idle", "property": "position", "interp": "ease",
                       "keys": [[0, [0, 0]], [0.6, [0, -0.012]], [1.2, [0, 0]]]})
    elif pose == "Run":
        clip["length"] = 0.36
        tracks.append({"path": "Body/Run", "property": "position", "interp": "ease",
                       "keys": [[0, [0, 0]], [0.18, [0, 0.03]], [0.36, [0, 0]]]})
    elif pose == "Attack":
        clip["length"] = 0.3
        tracks.append({"path": "Body/Attack", "property": "rotation", "interp": "ease",
                       "keys": [[0, 8], [0.12, -6], [0.3, 0]]})
    return {"name": pose + ("Right" if right else ""), "loop": pose in ("Idle", "Run"), "clip": clip}


def hero_controller(entry_right):
    states = [pose_state(p, False) for p in POSES] + [pose_state(p, True) for p in POSES]
    transitions = [{"from": "*", "trigger": s["name"], "to": s["name"]} for s in states]
    return {"entry": "IdleRight" if entry_right else "Idle", "states": states, "transitions": transitions}


def cue_controller(player):
    suffix = "" if player == 1 else "Right"
    events = [{"time": 0, "op": "Hero1PIdle" + suffix},
              {"time": RUN_AT, "op": "Hero1PRun" + suffix},
              {"time": JUMP_AT, "op": "Hero1PJump" + suffix},
              {"time": VARKO_AT, "op": "Hero1PVarko" + suffix}]
    return {"entry": "Duel", "states": [{"name": "Duel", "clip": {"length": DUEL_LENGTH, "events": events}}]}


def side(player):
    return -1 if player == 1 else 1


def hero_track(player, keys, prop="position"):
    return {"path": f"Hero{player}P", "property": prop, "interp": "ease", "keys": keys}


def cue_tracks(on_at):
    # Hidden and shown again, a cue starts over with the duel.
    tracks = []
    for p in (1, 2):
        keys = [[0, False]] if on_at is None else [[0, False], [on_at, True]]
        tracks.append({"path": f"Cue{p}P", "property": "active", "keys": keys})
    return tracks


def stand_clip():
    tracks = cue_tracks(None)
    for p in (1, 2):
        tracks.append(hero_track(p, [[0, [side(p) * START_X, GROUND]]]))
        tracks.append(hero_track(p, [[0, 0]], "rotation"))
    return {"length": 1, "tracks": tracks}


def duel_clip():
    tracks = cue_tracks(0.04)
    for p in (1, 2):
        s = side(p)
        tracks.append(hero_track(p, [[0, [s * START_X, GROUND]], [RUN_AT, [s * START_X, GROUND]],
                                     [JUMP_AT, [s * 1.1, GROUND]], [VARKO_AT, [s * 0.62, MEET_Y - 0.1]],
                                     [DUEL_LENGTH, [s * MEET_X, MEET_Y]]]))
        tracks.append(hero_track(p, [[0, 0]], "rotation"))
    events = [{"time": 0, "op": "ButtonOff"}, {"time": 0, "op": "SwordOff"},
              {"time": SLOW_AT, "op": "TimeSlow"}, {"time": SLOW_AT, "op": "CameraZoom"},
              {"time": SWORD_AT, "op": "SwordOn"}, {"time": BUTTONS_AT, "op": "ButtonOn"}]
    return {"length": DUEL_LENGTH, "tracks": tracks, "events": events}


def hold_clip():
    # The two hang in the air, slowed, until one of the players taps.
    tracks = []
    for p in (1, 2):
        s = side(p)
        tracks.append(hero_track(p, [[0, [s * MEET_X, MEET_Y]], [0.5, [s * (MEET_X - 0.02), MEET_Y + 0.02]],
                                     [1, [s * MEET_X, MEET_Y]]]))
    return {"length": 1, "tracks": tracks}


def win_clip(winner):
    loser = 3 - winner
    sw, sl = side(winner), side(loser)
    tracks = cue_tracks(None)
    # The winner cuts through to the loser's side; the loser lands and falls.
    tracks.append(hero_track(winner, [[0, [sw * MEET_X, MEET_Y]], [0.15, [sl * 1.5, GROUND]],
                                      [1.2, [sl * 1.6, GROUND]]]))
    tracks.append(hero_track(winner, [[0, 0]], "rotation"))
    tracks.append(hero_track(loser, [[0, [sl * MEET_X, MEET_Y]], [0.3, [sl * 0.7, GROUND]],
                                     [0.7, [sl * 0.75, GROUND]]]))
    tracks.append(hero_track(loser, [[0, 0], [0.35, 0], [0.8, sl * -70]], "rotation"))
    events = [{"time": 0, "op": "TimeReset"}, {"time": 0, "op": "CameraReset"},
              {"time": 0, "op": "SwordOff"}]
    return {"length": 1.2, "tracks": tracks, "events": events}


def duel_controller():
    return {
        "entry": "Stand",
        "states": [
            {"name": "Stand", "loop": True, "clip": stand_clip()},
            {"name": "VSPattern_0", "clip": duel_clip()},
            {"name": "VSHold", "loop": True, "clip": hold_clip()},
            {"name": "VSWin_1", "clip": win_clip(1)},
            {"name": "VSWin_2", "clip": win_clip(2)},
        ],
        "transitions": [
            {"from": "VSPattern_0", "on_end": True, "to": "VSHold"},
            {"from": "*", "trigger": "Win1P", "to": "VSWin_1"},
            {"from": "*", "trigger": "Win2P", "to": "VSWin_2"},
        ],
    }


def label(name, text, size, box, color="#f3ead8", pos=(0, 0), outline=0):
    fields = {"Text": text, "FontSize": size, "Size": list(box), "Color": color}
    if outline:  # the display look of the banners: heavier letters in a dark outline
        fields.update({"Bold": True, "Outline": outline})
    return {"name": name, "position": [pos[0], pos[1], 0], "components": [{"type": "Label", "fields": fields}]}


def button_spots(player):
    s = side(player)
    # Spread over the player's half, clear of the markers at the top, the
    # middle line and the far edge; 220 px seals never overlap the other half.
    spots = [(700, 220), (420, -40), (760, -260), (300, 250), (560, 20), (280, -300), (820, 60), (520, -220)]
    return [[s * x, y, 0] for x, y in spots]


def seal_button(player):
    return {
        "name": f"Button{player}P",
        "active": False,
        "position": button_spots(player)[0],
        "components": [
            {"type": "Image", "fields": {"Sprite": "versus/seal", "Size": [240, 240], "Color": WIN_COLORS[player]}},
            # The seal answers the finger that lands on it: the first touch wins the round.
            {"type": "Button", "fields": {"OnClick": [{"target": "Duel", "op": f"Click{player}PButton"}], "ClickOnDown": True}},
            {"type": "AudioSource", "fields": {"Clip": f"versus_{player}p"}},
        ],
        "children": [label("Name", f"{player}P", 72, (200, 100), "#14161f")],
    }


def wide_button(name, text, pos, call):
    return {"name": name, "position": [pos[0], pos[1], 0], "scale": [0.85, 0.85, 1],
            "components": [{"type": "Image", "fields": {"Sprite": "ui/button_wide"}},
                           {"type": "Button", "fields": {"OnClick": [call]}}],
            "children": [label("Label", text, 54, (380, 100), "#14161f")]}


def hero(player):
    return {"name": f"Hero{player}P", "position": [side(player) * START_X, GROUND, 0],
            "components": [{"type": "Animator", "fields": {"Controller": f"anim/versus/VsHero{player}P"}}],
            "children": [{"name": "Body", "scale": [HERO_SCALE * (1 if player == 1 else -1), HERO_SCALE, 1],
                          "children": hero_poses(NINJA[player])}]}


def cue(player):
    return {"name": f"Cue{player}P", "active": False,
            "components": [{"type": "Animator", "fields": {"Controller": f"anim/versus/VsCue{player}P"}},
                           {"type": "VsHero1AniControl", "fields": {"Hero1": f"Duel/Hero{player}P"}}]}


def scene():
    markers = [{"name": f"Round{i + 1}", "position": [(i - 2) * 110, 0, 0],
                "components": [{"type": "Image", "fields": {"Sprite": "versus/round_marker", "Size": [76, 76],
                                                             "Color": WIN_COLORS[0]}}]} for i in range(5)]
    canvas = {
        "name": "Canvas",
        "components": [{"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080]}}],
        "children": [
            {"name": "Divider", "components": [
                {"type": "Image", "fields": {"Sprite": "fx/fade", "Size": [4, 1080], "Color": [1, 1, 1, 0.18]}},
                {"type": "Anchor", "fields": {"Edge": "stretch"}}]},
            dict(label("Player1", "1P", 64, (200, 90), WIN_COLORS[1], (-840, 470)),
                 components=[{"type": "Label", "fields": {"Text": "1P", "FontSize": 64, "Size": [200, 90], "Color": WIN_COLORS[1]}},
                             {"type": "Anchor", "fields": {"Edge": "top-left"}}]),
            dict(label("Player2", "2P", 64, (200, 90), WIN_COLORS[2], (840, 470)),
                 components=[{"type": "Label", "fields": {"Text": "2P", "FontSize": 64, "Size": [200, 90], "Color": WIN_COLORS[2]}},
                             {"type": "Anchor", "fields": {"Edge": "top-right"}}]),
            {"name": "Rounds", "position": [0, 468, 0], "components": [{"type": "Anchor", "fields": {"Edge": "top"}}],
             "children": markers},
            {"name": "VSSwordGUI", "active": False, "position": [0, -420, 0], "scale": [0.7, 0.7, 1],
             "components": [{"type": "Image", "fields": {"Sprite": "versus/sword"}}]},
            {"name": "RoundChangeEvent", "active": False, "position": [0, 200, 0],
             "components": [{"type": "Image", "fields": {"Sprite": "ui/banner"}},
                            {"type": "AudioSource", "fields": {"Clip": "versus_round", "PlayOnShow": True}}],
             "children": [label("InGameRoundCheckText", "ROUND #1", 96, (1000, 140), outline=5)]},
            seal_button(1),
            seal_button(2),
            # The match's end dims the duel behind it, as every modal screen does.
            {"name": "MatchEndDim", "active": False,
             "components": [{"type": "Image", "fields": {"Sprite": "fx/fade", "Size": [4200, 3200],
                                                         "Color": [0.04, 0.05, 0.13, 0.6]}},
                            {"type": "Button", "fields": {"Interactable": False}}]},
            {"name": "MatchEndGUI", "active": False,
             "components": [{"type": "Image", "fields": {"Sprite": "ui/panel_dark"}},
                            {"type": "Backdrop", "fields": {"Dim": "Canvas/MatchEndDim"}}],
             "children": [label("MatchWinnerText", "", 110, (800, 160), "#f3ead8", (0, 130), outline=5),
                          wide_button("Replay", "REPLAY", (-220, -140), {"target": "Duel", "op": "Replay"}),
                          wide_button("Lobby", "LOBBY", (220, -140),
                                      {"target": "SceneMove", "op": "Goto", "arg": "MainLobby2"})]},
            {"name": "BlackGUI", "components": [
                {"type": "Image", "fields": {"Sprite": "fx/fade", "Size": [1920, 1080], "Color": "#000000"}},
                {"type": "Anchor", "fields": {"Edge": "stretch"}}]},
        ],
    }
    duel = {
        "name": "Duel",
        "components": [
            {"type": "Animator", "fields": {"Controller": "anim/versus/VSControl"}},
            {"type": "VSGUI", "fields": {
                "VSControl": "Duel",
                "Button1PPos": button_spots(1),
                "Button2PPos": button_spots(2),
                "MainCamera": "MainCamera",
                "BlackGUI": "Canvas/BlackGUI",
                "RoundChangeEvent": "Canvas/RoundChangeEvent",
                "InGameRoundCheckText": "Canvas/RoundChangeEvent/InGameRoundCheckText",
                "VSSwordGUI": "Canvas/VSSwordGUI",
                "WinColor": WIN_COLORS,
                "WinCheck": [f"Canvas/Rounds/Round{i + 1}" for i in range(5)],
                "Button1P": "Canvas/Button1P",
                "Button2P": "Canvas/Button2P",
                "Hero1PAni": "Duel/Cue1P",
                "Hero2PAni": "Duel/Cue2P",
                "MatchEndGUI": "Canvas/MatchEndGUI",
                "MatchWinnerText": "Canvas/MatchEndGUI/MatchWinnerText",
                "NextRoundWait": 1.5}},
        ],
        "children": [hero(1), hero(2), cue(1), cue(2)],
    }
    return {
        "comment": "The two-player duel, best of five rounds. Generated by tools/anim/versus.py; edit the script, not this file.",
        "objects": [
            {"name": "MainCamera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "fields": {"OrthographicSize": 100, "Background": "#0b0d16"}}]},
            # 1.2 x the stage's backdrop: at the duel's first view a 21:9 phone
            # still shows no edge of it.
            {"name": "Backdrop", "position": [0, 0.1, 0], "scale": [1.2, 1.2, 1],
             "components": [{"type": "SpriteRenderer", "fields": {"Sprite": "stage/bg_2", "SortingOrder": -10}}]},
            duel,
            {"name": "SceneMove", "components": [{"type": "SceneMove"}]},
            # The back and menu keys: the game's exit pop-up, which freezes
            # the duel (time scale 0) until it is answered.
            {"name": "BackKey", "components": [{"type": "BackBtn", "fields": {"ExitGUI": "PopUpCanvas/ExitGUI"}}]},
            canvas,
            {"name": "PopUpCanvas",
             "components": [{"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080], "SortingOrder": 10}}],
             "children": [{"template": "ExitGUI", "overrides": {
                 "Yes": {"components": {"Button": {"OnClick": [{"target": "BackKey", "op": "Exit_Yes"}]}}},
                 "No": {"components": {"Button": {"OnClick": [{"target": "BackKey", "op": "CloseExit"}]}}}}}]},
        ],
    }


def main():
    write("anim/versus/VsHero1P.anim.json", hero_controller(False))
    write("anim/versus/VsHero2P.anim.json", hero_controller(True))
    write("anim/versus/VsCue1P.anim.json", cue_controller(1))
    write("anim/versus/VsCue2P.anim.json", cue_controller(2))
    write("anim/versus/VSControl.anim.json", duel_controller())
    write("scenes/Versus.scene.json", scene())


if __name__ == "__main__":
    main()
