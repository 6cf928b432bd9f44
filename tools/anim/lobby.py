#!/usr/bin/env python3
"""The lobby: writes content/scenes/MainLobby2.scene.json and the lobby's own
pop-ups content/templates/{MissionListGUI,OpenEvent,ExitGUI,LoadingGUI}.json.
Edit this script, not its output, and re-run `python3 tools/anim/lobby.py`.

The scene is laid out on the 1920 x 1080 reference canvas; everything that
matters sits inside it, so 19.5:9 phones and 4:3 tablets (which show more
on their longer side) lose nothing, and the backgrounds are drawn to cover
2400 x 1536.

The windows other parts of the game make (the roster "NinjaGUI" and
"UnlockGUIInLobby", the shop "ShopGUI", the settings "SettingGUI" and
"RateGUI", the hero figure "LobbyHero") are placed, and their buttons put in
the row, when their templates exist: re-run this script after they land.
The pictures are content/art/lobby (see its MANIFEST.md for the anchor
points used here) and the shared interface kit content/art/ui."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "content")

THEME_NAMES = ["BAMBOO GROVE", "CASTLE TOWN", "STORM SHRINE"]
# The places of the three themes on lobby/map_bg (canvas units).
THEME_AT = [(-530, -100), (0, 90), (530, -100)]
THEME_SIZE = 340
INFINITY_AT = (240, -100)  # the vortex, from its theme's place: clear of the medallion and of the menu row
# Each theme's name, from its place: above the two low places, so the row of
# buttons (raised by a phone's home bar) never covers them; below the castle.
NAME_AT = [(0, THEME_SIZE / 2 + 30), (-30, -THEME_SIZE / 2 - 28), (0, THEME_SIZE / 2 + 30)]
INFINITY_SIZE = 130
STAGES = 20
BOSS = 21
GRID_COLS = 7
TILE = 200
TILE_STEP_X = 210
TILE_STEP_Y = 230
# A plain white square for the dimming shields and the name plates: the
# one on a page of its own, so the lobby loads no page of the play scene's for it.
FADE = "title/fade"
CREAM = "#f3ead8"
GOLD = "#e8b74a"
INK = "#1b1a22"
VERMILION = "#d8452f"


def has_template(name):
    return os.path.exists(os.path.join(CONTENT, "templates", name + ".json"))


def write(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- building blocks -------------------------------------------------------

def obj(name, pos=None, components=None, children=None, active=None, **extra):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    o.update(extra)
    return o


def image(sprite, size=None, color=None):
    f = {"Sprite": sprite}
    if size:
        f["Size"] = list(size)
    if color:
        f["Color"] = color
    return {"type": "Image", "fields": f}


def label(text, size, font=40, color=CREAM, align=None):
    f = {"Text": text, "FontSize": font, "Size": list(size), "Color": color}
    if align:
        f["Align"] = align
    return {"type": "Label", "fields": f}


def display(lbl, outline=4):
    """The look of the banners: heavier letters in a dark outline."""
    lbl["fields"].update({"Bold": True, "Outline": outline})
    return lbl


def button(calls, interactable=True, size=None):
    f = {"OnClick": calls}
    if not interactable:
        f["Interactable"] = False
    if size:
        f["Size"] = list(size)
    return {"type": "Button", "fields": f}


def call(target, op, arg=None):
    c = {"target": target, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def click_sound():
    return {"type": "AudioSource", "fields": {"Clip": "button"}}


def anchor(edge):
    return {"type": "Anchor", "fields": {"Edge": edge}}


def shield(alpha="b0"):
    """A pop-up's first child: dims the lobby and takes every press that
    misses the pop-up's own buttons, so nothing under it is pressed. Plain
    black: the game then draws the lobby darker under it rather than
    blending a screen of wash over it."""
    return obj("Shield", (0, 0), [image(FADE, (4200, 3200), "#000000" + alpha),
                                  button([], interactable=False, size=(4200, 3200))])


def popping(name, children):
    """The body of a pop-up, which pops in each time it is shown; the shield
    before it stays put."""
    return obj(name, (0, 0), [{"type": "Animator", "fields": {"Controller": "anim/screens/Pop"}}], children)


def text_button(name, pos, text, calls, size=(300, 110), font=40, sprite="ui/button_wide"):
    return obj(name, pos, [image(sprite, size), button(calls), click_sound()],
               [obj("Text", (0, 4), [label(text, (size[0] - 30, size[1] - 20), font, INK)])])


# ---- the lobby's own pop-ups ----------------------------------------------

def stage_entry(no, pos):
    """A 200 x 200 entry: lobby/stage_tile_locked underneath, lobby/stage_tile
    (the OpenInfo, with the missing stars) over it once open, the number on
    the plaque, the earned stars in the lower band, the lock at the centre.
    The boss entry is lobby/boss_tile; its OpenInfo is its name plate."""
    if no == BOSS:
        children = [
            obj("OpenInfo", (0, -100), [image("lobby/star_limit", (200, 56))],
                [obj("Text", (0, 2), [label("BOSS", (180, 44), 32, VERMILION)])]),
            obj("Lock", (0, 40), [image("ui/icon_lock", (90, 90))]),
            # Inside the tile's lower half, in two lines at a phone's size.
            obj("StarLimit", (0, -62), [image("lobby/star_limit", (236, 112))],
                [obj("Text", (0, 2), [display(label("30 STARS NEEDED", (220, 96), 36, GOLD), 3)])], active=False),
            obj("Done", (66, -62), [image("lobby/done_seal", (110, 110))], active=False, rotation=-12),
        ]
        return obj("Boss", pos, [
            image("lobby/boss_tile", (TILE + 40, TILE + 40)),
            button([call(".", "SelectStage")], interactable=False, size=(TILE, TILE)), click_sound(),
            {"type": "StageItem", "fields": {"StageNo": BOSS, "IsMuhan": True, "Star": [None, None, None],
                                             "OpenInfo": "./OpenInfo", "Lock": "./Lock",
                                             "StarLimit": "./StarLimit", "Done": "./Done"}},
        ], children)
    star_x = [-40, 0, 40]
    star_y = -68  # the tile's lower band
    children = [
        obj("Shut", (0, 17), [label(str(no), (150, 90), 62, "#aab0cc")]),
        obj("OpenInfo", (0, 0), [image("lobby/stage_tile", (TILE, TILE))],
            [obj(f"Off{k}", (star_x[k], star_y), [image("lobby/star_small_off", (40, 40))]) for k in range(3)]
            + [obj("Number", (0, 17), [label(str(no), (150, 90), 62, INK)])],
            active=False),
        *[obj(f"Star{k}", (star_x[k], star_y), [image("lobby/star_small_on", (42, 42))], active=False)
          for k in range(3)],
        obj("Lock", (0, -50), [image("ui/icon_lock", (58, 58))]),
    ]
    return obj(f"Stage{no}", pos, [
        image("lobby/stage_tile_locked", (TILE, TILE)),
        button([call(".", "SelectStage")], interactable=False), click_sound(),
        {"type": "StageItem", "fields": {"StageNo": no, "IsMuhan": False,
                                         "Star": [f"./Star{k}" for k in range(3)], "OpenInfo": "./OpenInfo",
                                         "Lock": "./Lock", "StarLimit": None, "Done": None}},
    ], children)


def mission_list_gui():
    """lobby/list_panel (1600 x 900): the header stroke carries the star
    total, the grid of 7 x 3 entries its lower part."""
    entries = []
    rows = (BOSS + GRID_COLS - 1) // GRID_COLS
    for no in range(1, BOSS + 1):
        col, row = (no - 1) % GRID_COLS, (no - 1) // GRID_COLS
        x = (col - (GRID_COLS - 1) / 2) * TILE_STEP_X
        y = ((rows - 1) / 2 - row) * TILE_STEP_Y
        entries.append(stage_entry(no, (round(x), round(y))))
    return {
        "comment": "The stage list of the theme being played: twenty stages and the boss in a 7 x 3 grid. "
                   "Generated by tools/anim/lobby.py.",
        **obj("MissionListGUI", (0, -40), [
            {"type": "MissionListGUI", "fields": {
                "MainTitleText": "Canvas/TopBar/Title", "StarCountText": "./Body/Stars/Count",
                "OptionButton": "Canvas/Menu/Settings" if has_template("SettingGUI") else None}},
        ], [shield(), popping("Body", [
            obj("Panel", (0, 0), [image("lobby/list_panel", (1600, 900))]),
            obj("Stars", (0, 365), [], [
                obj("Icon", (-50, 0), [image("lobby/star_small_on", (60, 60))]),
                obj("Count", (60, 0), [label("0", (140, 60), 44, GOLD, "left")]),
            ]),
            obj("Grid", (0, -60), [], entries),
            obj("Back", (-690, 365), [image("ui/button_small", (96, 96)),
                                      button([call("@", "BackBtn")]), click_sound()],
                [obj("Icon", (0, 0), [image("ui/icon_back", (66, 66))])]),
        ])], active=False),
    }


def open_event():
    return {
        "comment": "The welcome gift of a new profile: 50000 gold. Generated by tools/anim/lobby.py.",
        **obj("OpenEvent", (0, 0), [
            {"type": "AudioSource", "fields": {"Clip": "fanfare", "PlayOnShow": True}},
        ], [shield(), popping("Body", [
            obj("Panel", (0, 0), [image("ui/panel", (1000, 720))]),
            obj("Rays", (0, 40), [image("lobby/gift_rays", (560, 560))]),
            obj("Title", (0, 262), [label("WELCOME!", (800, 100), 76, VERMILION)]),
            obj("Gift", (0, 50), [image("lobby/gift", (375, 300))]),
            obj("Gold", (0, -140), [], [
                obj("Icon", (-150, 0), [image("ui/icon_gold", (72, 72))]),
                obj("Amount", (40, 0), [label("50000", (300, 80), 64, INK, "left")]),
            ]),
            text_button("Close", (0, -250), "THANK YOU", [call("Lobby", "OpenEventClose")], (380, 110), 40),
        ])], active=False),
    }


def exit_gui():
    return {
        "comment": "The exit question of the back key. Generated by tools/anim/lobby.py.",
        # No pop-in: the question all but stops game time, and an animation on it would stand still.
        **obj("ExitGUI", (0, 0), [
            {"type": "AudioSource", "fields": {"Clip": "popup", "PlayOnShow": True}},
        ], [
            shield(),
            obj("Panel", (0, 0), [image("ui/panel_dark", (900, 520))]),
            obj("Icon", (0, 120), [image("popup/icon_exit", (120, 120))]),
            obj("Question", (0, 0), [display(label("QUIT THE GAME?", (800, 90), 62, CREAM))]),
            text_button("Yes", (-190, -150), "YES", [call("Lobby", "Exit_Yes")]),
            text_button("No", (190, -150), "NO", [call("Lobby", "CloseExit")]),
        ], active=False),
    }


def loading_gui():
    return {
        "comment": "The loading cover over the lobby while it starts and as it leaves. "
                   "Generated by tools/anim/lobby.py.",
        **obj("LoadingGUI", (0, 0), [
            image("lobby/loading", (2400, 1536)),
            button([], interactable=False, size=(4200, 3200)),
        ], [
            obj("Text", (0, -150), [label("LOADING...", (600, 80), 40, CREAM)]),
        ], active=True),
    }


# ---- the scene ------------------------------------------------------------

def theme_map():
    """The three places of lobby/map_bg, each a medallion with its lock mark
    laid over it and its infinite-mode vortex at the lower right."""
    children = []
    for i, name in enumerate(THEME_NAMES):
        x, y = THEME_AT[i]
        children.append(obj(f"Theme{i}", (x, y), [
            image(f"lobby/theme_{i}", (THEME_SIZE, THEME_SIZE)),
            button([call("Lobby", "ThemeSelecting", i)], interactable=False, size=(THEME_SIZE - 40, THEME_SIZE - 40)),
            click_sound(),
        ], [obj("Name", (NAME_AT[i][0], NAME_AT[i][1]), [image(FADE, (340, 58), "#0b0d16b0"),
                                                          label(name, (340, 58), 36, CREAM)])]))
        children.append(obj(f"Lock{i}", (x, y), [image("lobby/theme_locked", (THEME_SIZE, THEME_SIZE))]))
    for i in range(len(THEME_NAMES)):
        x, y = THEME_AT[i]
        children.append(obj(f"Infinity{i}", (x + INFINITY_AT[0], y + INFINITY_AT[1]), [
            image("lobby/infinity_ring", (INFINITY_SIZE + 30, INFINITY_SIZE + 30)),
            button([call("Lobby", "GotoInfiniy", i)], size=(INFINITY_SIZE, INFINITY_SIZE)), click_sound(),
        ], [obj("Vortex", (0, 0), [image("lobby/infinity", (INFINITY_SIZE, INFINITY_SIZE)),
                                   {"type": "Animator", "fields": {"Controller": "anim/lobby/Vortex"}}])],
            active=False))
    if has_template("LobbyHero"):
        children.append({"template": "LobbyHero", "active": False, "position": [THEME_AT[0][0], THEME_AT[0][1], 0]})
    return obj("ThemeMap", (0, 0), [], children)


MENU = [  # object, label, art, calls, the template the call needs (None: always there)
    ("Roster", "NINJA", "lobby/btn_roster", [call("PopUpCanvas/NinjaGUI", "OpenNinjaGUI")], "NinjaGUI"),
    ("Shop", "SHOP", "lobby/btn_shop", [call("PopUpCanvas/ShopGUI", "OpenShopGUI")], "ShopGUI"),
    ("Versus", "VERSUS", "lobby/btn_versus", [call("SceneMove", "Goto", "Versus")], None),
    ("Achievements", "TROPHIES", "lobby/btn_trophy", [call("Lobby", "OpenAchievement")], None),
    ("Ranking", "RANKING", "lobby/btn_ranking", [call("Lobby", "OpenRanking")], None),
    ("Settings", "SETTINGS", "lobby/btn_settings", [call("Lobby", "OpenSettingGUI")], "SettingGUI"),
]
MENU_STEP = 220
MENU_SIZE = 136


def menu_row():
    items = [m for m in MENU if m[4] is None or has_template(m[4])]
    children = []
    for k, (name, text, icon, calls, _) in enumerate(items):
        x = round((k - (len(items) - 1) / 2) * MENU_STEP)
        children.append(obj(name, (x, 0), [image(icon, (MENU_SIZE, MENU_SIZE)), button(calls), click_sound()],
                            [obj("Text", (0, -MENU_SIZE / 2 - 16),
                                 [image(FADE, (206, 50), "#0b0d16c0"), label(text, (206, 50), 36, CREAM)])]))
    return obj("Menu", (0, -420), [anchor("bottom")], children)


def top_bar():
    # lobby/top_bar: 150 high, its top at the screen's top; labels go in its upper 10..90.
    return obj("TopBar", (0, 465), [anchor("top"), image("lobby/top_bar", (2400, 150))], [
        obj("Title", (0, 25), [label("CHOOSE YOUR DESTINY", (900, 70), 46, CREAM)]),
    ])


def gold_and_grade():
    return [
        obj("Gold", (-870, 490), [anchor("top-left")], [
            obj("Icon", (0, 0), [image("ui/icon_gold", (70, 70))]),
            obj("Count", (170, 0), [label("X 0", (260, 60), 40, GOLD, "left")]),
        ]),
        # lobby/grade_plate: the name in x 110..380 of its 400.
        obj("Grade", (730, 490), [anchor("top-right"), image("lobby/grade_plate", (400, 100))], [
            obj("Name", (45, 2), [label("", (262, 60), 36, INK)]),
        ]),
    ]


# The windows whose templates take no press of their own outside their buttons.
UNSHIELDED = ("SettingGUI", "RateGUI", "UnlockGUIInLobby")


def dim_for(name):
    """The dimming drawn before a window whose template has no shield of its
    own: the window's backdrop shows it and hides it with the window."""
    return obj(name + "Dim", (0, 0), [image(FADE, (4200, 3200), "#07060c99"),
                                      button([], interactable=False, size=(4200, 3200))], active=False)


def backdrop(name):
    return {"type": "Backdrop", "fields": {"Dim": "PopUpCanvas/" + name + "Dim"}}


def scene():
    popups = [
        {"template": "MissionListGUI"},
        dim_for("GoldBoxGUI"),
        {"template": "GoldBoxGUI", "position": [0, 0, 0],
         "add_components": [button([], interactable=False, size=(4200, 3200)), backdrop("GoldBoxGUI")]},
    ]
    for t in ("NinjaGUI", "ShopGUI", "SettingGUI", "RateGUI", "UnlockGUIInLobby"):
        if has_template(t):
            placed = {"template": t}
            if t == "NinjaGUI" and has_template("ShopGUI"):  # the roster hides the shop as it opens
                placed["overrides"] = {"": {"components": {"NinjaManagerGUI": {"ShopGUI": "PopUpCanvas/ShopGUI"}}}}
            if t in UNSHIELDED:
                # A press that misses the window's own buttons (which come later in the tree and
                # so take theirs first) must not reach the lobby under it.
                placed["add_components"] = [button([], interactable=False, size=(4200, 3200)), backdrop(t)]
                popups.append(dim_for(t))
            popups.append(placed)
    # The exit question above the loading cover: the back key may come while the lobby loads.
    popups += [{"template": "OpenEvent"}, {"template": "LoadingGUI"}, {"template": "ExitGUI"}]
    unlock_gui = "PopUpCanvas/UnlockGUIInLobby" if has_template("UnlockGUIInLobby") else None

    lobby_fields = {
        "OpenEvent": "PopUpCanvas/OpenEvent",
        "RateGUI": "PopUpCanvas/RateGUI" if has_template("RateGUI") else None,
        "GoldBoxEventGUI": "PopUpCanvas/GoldBoxGUI",
        "MissionListGUI": "PopUpCanvas/MissionListGUI",
        "SettingGUI": "PopUpCanvas/SettingGUI" if has_template("SettingGUI") else None,
        "Hero": "Canvas/ThemeMap/Hero" if has_template("LobbyHero") else None,
        "InfinityButton": [f"Canvas/ThemeMap/Infinity{i}" for i in range(3)],
        "LoadingGUI": "PopUpCanvas/LoadingGUI",
        "ThemeSelect": [f"Canvas/ThemeMap/Theme{i}" for i in range(3)],
        "Lock": [f"Canvas/ThemeMap/Lock{i}" for i in range(3)],
        "GradeNameText": "Canvas/Grade/Name",
        "MNCountText": "Canvas/Gold/Count",
        "CurrentThemeCount": 3,
        "DestroyObjects": [],
        # The stage list and the roster reach down over the row of buttons: it goes while they show.
        "MenuRow": "Canvas/Menu",
        "MenuCovers": ["PopUpCanvas/MissionListGUI"] + (["PopUpCanvas/NinjaGUI"] if has_template("NinjaGUI") else []),
    }
    back_fields = {
        "SettingButton": "Canvas/Menu/Settings" if has_template("SettingGUI") else None,
        "ExitGUI": "PopUpCanvas/ExitGUI",
        "NinjaGUI": "PopUpCanvas/NinjaGUI" if has_template("NinjaGUI") else None,
        "ShopGUI": "PopUpCanvas/ShopGUI" if has_template("ShopGUI") else None,
    }
    return {
        "comment": "The lobby: the theme map, gold and grade, the row of menu buttons, the stage list and the "
                   "lobby's pop-ups. Generated by tools/anim/lobby.py; edit the script, not this file.",
        "objects": [
            obj("MainCamera", (0, 0), [
                {"type": "Camera", "fields": {"OrthographicSize": 100, "Background": "#0b0d16"}},
                {"type": "StandaloneCRTEffect", "enabled": False},
            ], tag="MainCamera"),
            # The profile with the ninja table the roster's cards read.
            obj("Profile", None, [{"type": "VarkoDataCheck"}, {"type": "NinjaDataCheck"}]),
            obj("Services", None, [{"type": "VideoAdsCheck"}, {"type": "GPGSManager"}, {"type": "AnalyticsBridge"}]),
            obj("Lobby", None, [
                {"type": "MainLobby2", "fields": lobby_fields},
                {"type": "BackBtnMainLobby", "fields": back_fields},
                {"type": "AudioSource", "fields": {"Clip": "bgm_lobby", "Loop": True, "Volume": 0.7}},
            ]),
            obj("SceneMove", None, [{"type": "SceneMove"}]),
            # The unlock announcer only with the lobby's own pop-up to announce with: without one it
            # would mark a ninja announced that nobody saw.
            *([obj("Unlock", None, [{"type": "UnlockCheck", "fields": {
                "UnlockGUI": unlock_gui,
                # one pop-up at a time: the unlock waits for the greeting's
                "WaitFor": ["PopUpCanvas/OpenEvent", "PopUpCanvas/GoldBoxGUI"]
                           + (["PopUpCanvas/RateGUI"] if has_template("RateGUI") else [])}}])]
              if unlock_gui else []),
            # The map and its row of buttons are the lobby's picture: drawn by the main camera, so
            # its old-television look (the settings' TV EFFECT) takes them in; the pop-ups stay sharp
            # over it, as the title's words do over its picture.
            obj("Canvas", None, [
                {"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080], "SortingOrder": 0,
                                              "UnderScreenEffect": True}},
            ], [
                # 2400 x 1536 at the centre, unscaled: it covers every shape from 4:3 to 19.5:9.
                obj("Background", (0, 0), [image("lobby/map_bg", (2400, 1536))]),
                theme_map(),
                top_bar(),
                *gold_and_grade(),
                menu_row(),
            ]),
            obj("PopUpCanvas", None, [
                {"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080], "SortingOrder": 10}},
            ], popups),
        ],
    }


def vortex_anim():
    """The infinite-mode vortex turns slowly: its arms repeat every 60
    degrees, so one sixth of a turn in 3 s loops seamlessly."""
    return {"entry": "Turn", "states": [{"name": "Turn", "loop": True, "clip": {"length": 3.0, "tracks": [
        {"property": "rotation", "interp": "linear", "keys": [[0, 0], [3.0, -60]]}]}}]}


def main():
    write("anim/lobby/Vortex.anim.json", vortex_anim())
    write("templates/MissionListGUI.json", mission_list_gui())
    write("templates/OpenEvent.json", open_event())
    write("templates/ExitGUI.json", exit_gui())
    write("templates/LoadingGUI.json", loading_gui())
    write("scenes/MainLobby2.scene.json", scene())


if __name__ == "__main__":
    main()
