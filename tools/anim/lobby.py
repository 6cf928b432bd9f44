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
the row, when their templates exist; the lobby's own art (content/art/lobby)
is used where it has been drawn, else the shared interface kit."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
CONTENT = os.path.join(ROOT, "content")

THEMES = [  # theme number: its name on the map, the play scene's sky
    ("BAMBOO GROVE", "stage/bg_0"),
    ("CASTLE TOWN", "stage/bg_1"),
    ("STORM SHRINE", "stage/bg_2"),
]
THEME_X = [-560, 0, 560]
THEME_Y = 70
THEME_SIZE = 340
INFINITY_Y = -245
STAGES = 20
BOSS = 21
GRID_COLS = 7
TILE = 176
TILE_STEP_X = 214
TILE_STEP_Y = 216
CREAM = "#f3ead8"
GOLD = "#e8b74a"
INK = "#1b1a22"
VERMILION = "#d8452f"


def has_art(name):
    return os.path.exists(os.path.join(CONTENT, "art", name + ".svg"))


def art(name, fallback):
    return name if has_art(name) else fallback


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
    misses the pop-up's own buttons, so nothing under it is pressed."""
    return obj("Shield", (0, 0), [image("fx/fade", (4200, 3200), "#07060c" + alpha),
                                  button([], interactable=False, size=(4200, 3200))])


def text_button(name, pos, text, calls, size=(300, 110), font=40, sprite="ui/button_wide"):
    return obj(name, pos, [image(sprite, size), button(calls), click_sound()],
               [obj("Text", (0, 4), [label(text, (size[0] - 30, size[1] - 20), font, INK)])])


# ---- the lobby's own pop-ups ----------------------------------------------

def stage_entry(no, pos):
    boss = no == BOSS
    size = (TILE * 1.35, TILE * 1.1) if boss else (TILE, TILE)
    tile = art("lobby/boss_tile", "ui/button_small") if boss else art("lobby/stage_tile", "ui/button_small")
    star_on = art("lobby/star_small_on", "ui/icon_star_on")
    star_off = art("lobby/star_small_off", "ui/icon_star_off")
    stars_y = -52
    children = []
    if boss:
        children += [
            obj("Title", (0, 42), [label("BOSS", (200, 60), 48, VERMILION)]),
            obj("OpenInfo", (0, -32), [label("CHALLENGE", (220, 40), 28, INK)]),
            obj("StarLimit", (0, -70), [image(art("lobby/star_limit", "ui/panel_dark"), (230, 52))],
                [obj("Text", (0, 0), [label("30 STARS NEEDED", (220, 40), 24, GOLD)])], active=False),
            obj("Lock", (0, -22), [image("ui/icon_lock", (64, 64))]),
            obj("Done", (70, 40), [image(art("lobby/done_seal", "screens/best_seal"), (96, 96))], active=False),
        ]
        stars = [None, None, None]
    else:
        children += [
            obj("Number", (0, 30), [label(str(no), (150, 80), 58, INK)]),
            obj("OpenInfo", (0, stars_y),
                [image(star_off, (40, 40))],
                [obj("Off0", (-46, 0), [image(star_off, (40, 40))]),
                 obj("Off2", (46, 0), [image(star_off, (40, 40))])], active=False),
            obj("Star0", (-46, stars_y), [image(star_on, (44, 44))], active=False),
            obj("Star1", (0, stars_y), [image(star_on, (44, 44))], active=False),
            obj("Star2", (46, stars_y), [image(star_on, (44, 44))], active=False),
            obj("Lock", (0, -48), [image("ui/icon_lock", (58, 58))]),
        ]
        stars = ["./Star0", "./Star1", "./Star2"]
    fields = {"StageNo": no, "IsMuhan": boss, "Star": stars, "OpenInfo": "./OpenInfo", "Lock": "./Lock",
              "StarLimit": "./StarLimit" if boss else None, "Done": "./Done" if boss else None}
    return obj("Boss" if boss else f"Stage{no}", pos,
               [image(tile, size), button([call(".", "SelectStage")], interactable=False), click_sound(),
                {"type": "StageItem", "fields": fields}],
               children)


def mission_list_gui():
    entries = []
    rows = (BOSS + GRID_COLS - 1) // GRID_COLS
    for no in range(1, BOSS + 1):
        col, row = (no - 1) % GRID_COLS, (no - 1) // GRID_COLS
        x = (col - (GRID_COLS - 1) / 2) * TILE_STEP_X
        y = ((rows - 1) / 2 - row) * TILE_STEP_Y
        entries.append(stage_entry(no, (round(x), round(y))))
    panel = art("lobby/list_panel", "ui/panel_dark")
    return {
        "comment": "The stage list of the theme being played: twenty stages and the boss in a 7 x 3 grid. "
                   "Generated by tools/anim/lobby.py.",
        **obj("MissionListGUI", (0, -40), [
            {"type": "MissionListGUI", "fields": {
                "MainTitleText": "Canvas/TopBar/Title", "StarCountText": "./Stars/Count",
                "OptionButton": "Canvas/Menu/Settings" if has_template("SettingGUI") else None}},
            {"type": "Animator", "fields": {"Controller": "anim/screens/Pop"}},
        ], [
            shield(),
            obj("Panel", (0, 0), [image(panel, (1660, 860))]),
            obj("Stars", (560, 372), [], [
                obj("Icon", (-60, 0), [image("ui/icon_star_on", (64, 64))]),
                obj("Count", (40, 0), [label("0", (140, 64), 46, GOLD, "left")]),
            ]),
            obj("Grid", (0, -30), [], entries),
            obj("Back", (-720, 372), [image("ui/button_small", (100, 100)),
                                      button([call("@", "BackBtn")]), click_sound()],
                [obj("Icon", (0, 0), [image("ui/icon_back", (70, 70))])]),
        ], active=False),
    }


def open_event():
    return {
        "comment": "The welcome gift of a new profile: 50000 gold. Generated by tools/anim/lobby.py.",
        **obj("OpenEvent", (0, 0), [
            {"type": "Animator", "fields": {"Controller": "anim/screens/Pop"}},
            {"type": "AudioSource", "fields": {"Clip": "fanfare", "PlayOnShow": True}},
        ], [
            shield(),
            obj("Panel", (0, 0), [image("ui/panel", (980, 660))]),
            *([obj("Rays", (0, 40), [image("lobby/gift_rays", (620, 460))])] if has_art("lobby/gift_rays") else []),
            obj("Title", (0, 235), [label("WELCOME!", (800, 100), 76, VERMILION)]),
            obj("Gift", (0, 40), [image(art("lobby/gift", "screens/chest"), (360, 280) if has_art("lobby/gift") else None)]),
            obj("Gold", (0, -140), [], [
                obj("Icon", (-150, 0), [image("ui/icon_gold", (72, 72))]),
                obj("Amount", (40, 0), [label("50000", (300, 80), 64, INK, "left")]),
            ]),
            text_button("Close", (0, -250), "THANK YOU", [call("Lobby", "OpenEventClose")], (380, 110), 40),
        ], active=False),
    }


def exit_gui():
    return {
        "comment": "The exit question of the back key. Generated by tools/anim/lobby.py.",
        **obj("ExitGUI", (0, 0), [
            {"type": "Animator", "fields": {"Controller": "anim/screens/Pop"}},
            {"type": "AudioSource", "fields": {"Clip": "popup", "PlayOnShow": True}},
        ], [
            shield(),
            obj("Panel", (0, 0), [image("ui/panel_dark", (900, 520))]),
            obj("Icon", (0, 120), [image("popup/icon_exit", (120, 120))]),
            obj("Question", (0, 0), [label("QUIT THE GAME?", (800, 90), 62, CREAM)]),
            text_button("Yes", (-190, -150), "YES", [call("Lobby", "Exit_Yes")]),
            text_button("No", (190, -150), "NO", [call("Lobby", "CloseExit")]),
        ], active=False),
    }


def loading_gui():
    cover = art("lobby/loading", None)
    children = [] if cover else [obj("Mark", (0, 40), [image("ui/title_logo", (450, 180))])]
    return {
        "comment": "The loading cover over the lobby while it starts and as it leaves. "
                   "Generated by tools/anim/lobby.py.",
        **obj("LoadingGUI", (0, 0), [
            image(cover, (2400, 1536)) if cover else image("fx/fade", (4200, 3200), "#0b0d16"),
            button([], interactable=False, size=(4200, 3200)),
        ], children + [
            obj("Text", (0, -120), [label("LOADING...", (600, 80), 44, CREAM)]),
        ], active=True),
    }


# ---- the scene ------------------------------------------------------------

def theme_map():
    children = [obj("Path", (0, THEME_Y), [image("ui/banner", (1500, 90), "#ffffff60")])]
    for i, (name, sky) in enumerate(THEMES):
        x = THEME_X[i]
        medal = art(f"lobby/theme_{i}", None)
        parts = []
        if not medal:  # the theme's sky in a round frame
            parts = [obj("Sky", (0, 0), [image(sky, (THEME_SIZE - 70, THEME_SIZE - 70))])]
        children.append(obj(f"Theme{i}", (x, THEME_Y), [
            image(medal or "ui/button_round", (THEME_SIZE, THEME_SIZE)),
            button([call("Lobby", "ThemeSelecting", i)], interactable=False), click_sound(),
        ], parts + [obj("Name", (0, -THEME_SIZE / 2 - 40), [label(name, (420, 60), 40, CREAM)])]))
        children.append(obj(f"Lock{i}", (x, THEME_Y), [
            image(art("lobby/theme_locked", "ui/icon_lock"), (THEME_SIZE, THEME_SIZE) if has_art("lobby/theme_locked") else (150, 150))]))
        children.append(obj(f"Infinity{i}", (x, INFINITY_Y), [
            image(art("lobby/infinity", "ui/button_round"), (130, 130)),
            button([call("Lobby", "GotoInfiniy", i)]), click_sound(),
        ], [obj("Text", (0, -82), [label("INFINITE", (240, 40), 28, GOLD)])]
            + ([] if has_art("lobby/infinity") else [obj("Icon", (0, 0), [image("ui/star_burst", (110, 110))])]),
            active=False))
    if has_template("LobbyHero"):
        children.append({"template": "LobbyHero", "active": False, "position": [THEME_X[0], THEME_Y, 0]})
    return obj("ThemeMap", (0, 0), [], children)


MENU = [  # name, text, icon art, fallback icon, calls, needs template
    ("Roster", "NINJA", "lobby/btn_roster", None, [call("PopUpCanvas/NinjaGUI", "OpenNinjaGUI")], "NinjaGUI"),
    ("Shop", "SHOP", "lobby/btn_shop", "ui/icon_gold", [call("PopUpCanvas/ShopGUI", "OpenShopGUI")], "ShopGUI"),
    ("Settings", "SETTINGS", "lobby/btn_settings", None, [call("Lobby", "OpenSettingGUI")], "SettingGUI"),
    ("Achievements", "TROPHIES", "lobby/btn_trophy", "ui/icon_star_on", [call("Lobby", "OpenAchievement")], None),
    ("Ranking", "RANKING", "lobby/btn_ranking", None, [call("Lobby", "OpenRanking")], None),
    ("Versus", "VERSUS", "lobby/btn_versus", None, [call("SceneMove", "Goto", "Versus")], None),
]


def menu_row():
    items = [m for m in MENU if m[5] is None or has_template(m[5])]
    step = 250
    children = []
    for k, (name, text, icon, fallback, calls, _) in enumerate(items):
        x = round((k - (len(items) - 1) / 2) * step)
        drawn = has_art(icon)
        inner = [] if drawn else ([obj("Icon", (0, 6), [image(fallback, (80, 80))])] if fallback else
                                  [obj("Glyph", (0, 4), [label(text[0], (120, 100), 70, INK)])])
        children.append(obj(name, (x, 0), [image(icon if drawn else "ui/button_round", (150, 150)),
                                           button(calls), click_sound()],
                            inner + [obj("Text", (0, -98), [label(text, (240, 44), 30, CREAM)])]))
    return obj("Menu", (0, -395), [anchor("bottom")], children)


def top_bar():
    return obj("TopBar", (0, 478), [anchor("top"), image(art("lobby/top_bar", "ui/banner"), (2400, 124) if has_art("lobby/top_bar") else (1300, 150))], [
        obj("Title", (0, 4), [label("CHOOSE YOUR DESTINY", (900, 80), 50, CREAM)]),
    ])


def gold_and_grade():
    return [
        obj("Gold", (-760, 478), [anchor("top-left")], [
            obj("Icon", (-80, 0), [image("ui/icon_gold", (64, 64))]),
            obj("Count", (100, 0), [label("X 0", (260, 64), 42, GOLD, "left")]),
        ]),
        obj("Grade", (760, 478), [anchor("top-right"), image(art("lobby/grade_plate", "ui/panel_dark"), (330, 86))], [
            obj("Name", (0, 0), [label("", (300, 60), 36, CREAM)]),
        ]),
    ]


def scene():
    popups = [
        {"template": "MissionListGUI"},
        {"template": "GoldBoxGUI", "position": [0, 0, 0]},
    ]
    for t in ("NinjaGUI", "ShopGUI", "SettingGUI", "RateGUI", "UnlockGUIInLobby"):
        if has_template(t):
            popups.append({"template": t})
    popups += [{"template": "OpenEvent"}, {"template": "ExitGUI"}, {"template": "LoadingGUI"}]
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
    }
    back_fields = {
        "SettingButton": "Canvas/Menu/Settings" if has_template("SettingGUI") else None,
        "ExitGUI": "PopUpCanvas/ExitGUI",
        "NinjaGUI": "PopUpCanvas/NinjaGUI" if has_template("NinjaGUI") else None,
        "ShopGUI": "PopUpCanvas/ShopGUI" if has_template("ShopGUI") else None,
    }
    background = art("lobby/map_bg", "stage/bg_0")
    return {
        "comment": "The lobby: the theme map, gold and grade, the row of menu buttons, the stage list and the "
                   "lobby's pop-ups. Generated by tools/anim/lobby.py; edit the script, not this file.",
        "objects": [
            obj("MainCamera", (0, 0), [
                {"type": "Camera", "fields": {"OrthographicSize": 100, "Background": "#0b0d16"}},
                {"type": "StandaloneCRTEffect", "enabled": False},
            ], tag="MainCamera"),
            obj("Profile", None, [{"type": "VarkoDataCheck"}]),
            obj("Services", None, [{"type": "VideoAdsCheck"}, {"type": "GPGSManager"}, {"type": "AnalyticsBridge"}]),
            obj("Lobby", None, [
                {"type": "MainLobby2", "fields": lobby_fields},
                {"type": "BackBtnMainLobby", "fields": back_fields},
                {"type": "AudioSource", "fields": {"Clip": "bgm_lobby", "Loop": True, "Volume": 0.7}},
            ]),
            obj("SceneMove", None, [{"type": "SceneMove"}]),
            # The unlock announcer only with the lobby's own pop-up to announce with: without one it
            # would mark a ninja announced that nobody saw.
            *([obj("Unlock", None, [{"type": "UnlockCheck", "fields": {"UnlockGUI": unlock_gui}}])]
              if unlock_gui else []),
            obj("Canvas", None, [
                {"type": "Canvas", "fields": {"ReferenceResolution": [1920, 1080], "SortingOrder": 0}},
            ], [
                obj("Background", (0, 0), [image(background, (2400, 1536) if has_art("lobby/map_bg") else (2732, 1536))]),
                *([] if has_art("lobby/map_bg") else [obj("Wash", (0, 0), [image("fx/fade", (4200, 3200), "#0b0d1670")])]),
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


def main():
    write("templates/MissionListGUI.json", mission_list_gui())
    write("templates/OpenEvent.json", open_event())
    write("templates/ExitGUI.json", exit_gui())
    write("templates/LoadingGUI.json", loading_gui())
    write("scenes/MainLobby2.scene.json", scene())


if __name__ == "__main__":
    main()
