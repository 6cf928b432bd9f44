#!/usr/bin/env python3
"""Writes the roster window's template, content/templates/NinjaGUI.json.

    python3 tools/templates/ninja_gui.py

Fifteen cards on three pages are too many to keep in step by hand: this
script lays them out once. The window is drawn for the 1920x1080 reference
canvas and kept whole on every screen shape by its centre anchor (it is
1840 x 1000, inside the reference view that every shape shows):

  - left: the big picture of the chosen ninja on its moonlit ground;
  - right: the page of five cards, and under it the arrows and page dots;
  - top: the title, the small jumping figure of the chosen ninja beside it,
    and the close button.

The lobby places the window on its pop-up canvas and sets ShopGUI to its
shop window ("PopUpCanvas/ShopGUI"); the template leaves it empty, which
the roster takes as "no shop to hide".
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "templates", "NinjaGUI.json")

NINJAS = 11
PAGES = 3
PER_PAGE = 5
CARDS_X = 215        # centre of the card row
CARD_STEP = 266      # card width 256 and a gap of 10
CARD = (256, 760)
CARDS_Y = 5
NAV_Y = -440         # arrows and dots
DOT_STEP = 60
ARROW_DX = 210
BIG = (-665, -40)
INK = "#16131c"
GOLD = "#e8b74a"
MOON = "#8c9be0"


def obj(name, pos=(0, 0), components=(), children=(), active=None):
    o = {"name": name, "position": [pos[0], pos[1], 0]}
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(sprite=None, size=None, color=None):
    fields = {}
    if sprite:
        fields["Sprite"] = sprite
    if size:
        fields["Size"] = list(size)
    if color:
        fields["Color"] = color
    return {"type": "Image", "fields": fields}


def label(text, size, font, color, align=None):
    fields = {"Text": text, "FontSize": font, "Size": list(size), "Color": color}
    if align:
        fields["Align"] = align
    return {"type": "Label", "fields": fields}


def button(calls):
    return {"type": "Button", "fields": {"OnClick": calls}}


def click_sound():
    return {"type": "AudioSource", "fields": {"Clip": "button"}}


def card(no):
    page = "@/Pages/Page%d" % (no // PER_PAGE)
    me = "%s/Card%d" % (page, no % PER_PAGE)
    return obj("Card%d" % (no % PER_PAGE), (CARDS_X + (no % PER_PAGE - 2) * CARD_STEP, CARDS_Y), [
        image("roster/card", CARD),
        {"type": "AudioSource"},
        {"type": "NinjaItems", "fields": {
            "NinjaNo": no,
            "SoundEffect": ["button", "fanfare", "warning"],
            "NinjaNameText": "./Name", "BounsText": "./Bonus", "HpValueText": "./Life",
            "GoldVaueText": "./Price/Value", "UnlockedText": "./Unlock",
            "SelectButton": "./Select", "BuyButton": "./Buy", "UnlockInfo": "./Lock",
            "SelectMark": "@/SelectMark", "SelectMarkPos": "./MarkPos",
            "GoldWarringGUI": "@/Message", "DoneText": "@/Message/Text",
            "PriceInfo": "./Price", "SelectText": "./Select/Text"}},
    ], [
        # Every line at the size a phone can show: the bonus in up to three
        # lines, the unlock rule in up to two.
        # roster/card: the portrait's slot centred 115 px from its top, the
        # thread under the name 278 px from it, the button's band at the foot.
        obj("Portrait", (0, CARD[1] / 2 - 115), [image("hero/portrait_%d" % no, (172, 172))]),
        obj("Lock", (0, CARD[1] / 2 - 115), [image("hero/portrait_locked", (172, 172))], [
            obj("Icon", (0, -6), [image("ui/icon_lock", (80, 80))])], active=False),
        obj("Name", (0, 140), [label("", (244, 56), 40, INK)]),
        obj("Bonus", (0, 15), [label("", (244, 160), 36, "#3a3550")]),
        obj("Life", (0, -95), [label("", (244, 50), 36, "#b7302a")]),
        obj("Unlock", (0, -165), [label("", (244, 104), 36, "#6a5430")]),
        obj("Price", (0, -250), [], [
            obj("Coin", (-70, 0), [image("ui/icon_gold", (48, 48))]),
            obj("Value", (20, 0), [label("", (140, 50), 36, INK)])]),
        obj("Select", (0, -318), [
            image("ui/button_wide", (224, 76)),
            button([{"target": me, "op": "PushSelectButton"},
                    {"target": "@", "op": "HeroChoose", "arg": no},
                    {"target": "@/Big", "op": "Seleclt", "arg": no}])],
            [obj("Text", (0, 2), [label("SELECT", (204, 56), 36, INK)])], active=False),
        obj("Buy", (0, -318), [
            image("ui/button_wide", (224, 76), "#f4d37a"),
            button([{"target": me, "op": "PushBuyButton"}])],
            [obj("Text", (0, 2), [label("BUY", (204, 56), 36, INK)])], active=False),
        # Last, so the selection mark moved here draws over the card.
        obj("MarkPos", (0, 0)),
    ])


def empty_place(slot):
    return obj("Soon%d" % slot, (CARDS_X + (slot - 2) * CARD_STEP, CARDS_Y), [image("roster/card_soon", CARD)], [
        obj("Portrait", (0, CARD[1] / 2 - 115), [image("hero/portrait_locked", (172, 172), [1, 1, 1, 0.55])]),
        obj("Text", (0, -20), [label("COMING SOON", (236, 110), 36, MOON)]),
    ])


def page(p):
    children = []
    for slot in range(PER_PAGE):
        no = p * PER_PAGE + slot
        children.append(card(no) if no < NINJAS else empty_place(slot))
    children.append(obj("Dot", (CARDS_X + (p - 1) * DOT_STEP, NAV_Y), [image("roster/dot_on", (40, 40))]))
    return obj("Page%d" % p, (0, 0), [], children, active=False)


def figure(name, pos, parts, size, lift):
    return obj(name, pos, [], [obj("Part%d" % k, (0, lift), [image(sprite, size)]) for k, sprite in enumerate(parts)])


def template():
    n = range(NINJAS)
    big = obj("Big", BIG, [
        {"type": "Animator", "fields": {"Controller": "anim/roster/NinjaShop"}},
        {"type": "NinjaShopAnimation", "fields": dict(
            [("HeroIdle", ["./Stand/Figure/Part%d" % k for k in range(4)])] +
            [("HeroIdle%d" % k, ["hero/ninja_%d/idle_%d" % (i, k) for i in n]) for k in range(4)] +
            [("HeroWin%d" % k, ["hero/ninja_%d/win_%d" % (i, k) for i in n]) for k in range(4)])},
    ], [
        obj("Ground", (0, 40), [image("roster/stage_ground", (520, 620))]),
        # The animator moves Figure about the feet (Stand), where the ground's shadow lies.
        obj("Stand", (0, -200), [], [
            figure("Figure", (0, 0), ["hero/ninja_0/idle_%d" % k for k in range(4)], (400, 480), 240)]),
    ])
    preview = obj("Preview", (-170, 392), [], [
        obj("Figure", (0, 0), [{"type": "Animator", "fields": {"Controller": "anim/roster/LobbyHero"}}], [
            obj(part, (0, 60), [image("hero/ninja_0/jump_%d" % k, (100, 120))])
            for k, part in enumerate(["Back", "Body", "Front"])])])
    dots = obj("Dots", (0, 0), [], [obj("Dot%d" % p, (CARDS_X + (p - 1) * DOT_STEP, NAV_Y),
                                        [image("roster/dot_off", (40, 40))]) for p in range(PAGES)])
    arrows = obj("Arrows", (0, 0), [], [
        obj("Left", (CARDS_X - ARROW_DX, NAV_Y), [image("roster/arrow_left", (110, 110)), click_sound(),
                                                  button([{"target": "@", "op": "Left"},
                                                          {"target": "@/Arrows/Left", "op": "Play"}])]),
        obj("Right", (CARDS_X + ARROW_DX, NAV_Y), [image("roster/arrow_right", (110, 110)), click_sound(),
                                                   button([{"target": "@", "op": "Right"},
                                                           {"target": "@/Arrows/Right", "op": "Play"}])]),
    ])
    close = obj("Close", (850, 432), [image("ui/button_small", (96, 96)), click_sound(),
                                      button([{"target": "@", "op": "CloseNinjaGUI"},
                                              {"target": "@/Close", "op": "Play"}])],
                [obj("Icon", (0, 2), [image("ui/icon_back", (70, 70))])])
    message = obj("Message", (CARDS_X, 0), [image("ui/panel_dark", (760, 240)),
                                            {"type": "Button", "fields": {"Interactable": False}}],
                  [obj("Text", (0, 0), [label("", (700, 120), 64, GOLD)])], active=False)
    return {
        "comment": "The ninja roster window, written by tools/templates/ninja_gui.py (edit the script, not this file). "
                   "The lobby sets ShopGUI to its shop window; left empty, the roster hides no shop.",
        "name": "NinjaGUI",
        "active": False,
        "position": [0, 0, 0],
        "components": [
            {"type": "Anchor", "fields": {"Edge": "center"}},
            {"type": "NinjaManagerGUI", "fields": dict(
                [("NinjaList", ["@/Pages/Page%d" % p for p in range(PAGES)]),
                 ("NinjaGUI", "@"),
                 ("ShopGUI", None),
                 ("HeroJump", ["@/Preview/Figure/Back", "@/Preview/Figure/Body", "@/Preview/Figure/Front"])] +
                [("HeroJump%d" % k, ["hero/ninja_%d/jump_%d" % (i, k) for i in n]) for k in range(3)])},
        ],
        "children": [
            # Under the window, a dark veil over the whole screen of any shape
            # that also keeps presses from the lobby beneath.
            obj("Veil", (0, 0), [image(None, (2800, 1800), [0.02, 0.02, 0.06, 0.72]),
                                 {"type": "Button", "fields": {"Interactable": False}}]),
            obj("Window", (0, 0), [image("roster/window", (1840, 1000))]),
            obj("Title", (0, 440), [dict(label("NINJA", (500, 100), 72, GOLD), fields={
                "Text": "NINJA", "FontSize": 72, "Size": [500, 100], "Color": GOLD, "Bold": True, "Outline": 4})]),
            preview,
            big,
            dots,
            obj("Pages", (0, 0), [], [page(p) for p in range(PAGES)]),
            arrows,
            close,
            obj("SelectMark", (0, 0), [image("roster/select_mark", (CARD[0] + 36, CARD[1] + 36))], active=False),
            message,
        ],
    }


def main():
    with open(OUT, "w") as fh:
        fh.write(json.dumps(template(), indent=1) + "\n")


if __name__ == "__main__":
    main()
