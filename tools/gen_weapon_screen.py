#!/usr/bin/env python3
"""Generates the weapon screen into assets/templates/screens/UISelectGun.json, laid out on the
1280x720 reference canvas:

  top bar      back, title, sign-in, achievements (red dot), free diamonds, the money panel
  left         the two battle slots (name, picture, "+" when empty, the edited slot's frame)
               and the kind tabs "rifle", "pistol", "shotgun"
  middle       the shown gun's name, the turntable stage, previous/next, one dot per gun,
               the fire power, and Buy (with the price) / Equip / the equipped mark
  right        the five upgrade rows, and the start button below them

The output is deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_weapon_screen.py [--out ASSETS_DIR]

What the code relies on:
  * "GunModelParent" is a plain object (no rectangle) in front of the canvas plane, the screen's
    last child: the screen's camera draws the gun model under it over the stage and the rest of
    the screen, and screens opened above this one are drawn over it. "ModelLight" lights it.
  * The root's background takes every press that misses a control, so a drag on the model
    reaches the screen's turntable.
  * Each tab button calls OnGunSelectPressed with itself (its look) and OnGunSelectPressed(int)
    with its WeaponType (its list); its image is resized to the tab sprite's native size.
  * An upgrade row: its own button (btn) only greys the row for a gun not owned; the upgrade
    button calls OnUpgradePressed and carries the price and the red dot; the next value's bar
    lies under the current value's.
  * The money panel's references are paths from the screen's root.

The menu sprites (tabs, dots, coin) and the money panel's component are made by other tools and
screens. A sprite that is not in the assets yet is left out (its picture is drawn in a flat
colour), and so is the money panel while its component is not in screens/; the tool names what
it left out. Run it again once they exist.

The texts are Chinese.
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import UI_LAYER  # noqa: E402
from gen_menu_common import (BAR, BLUE, CARD, CARD_LIGHT, CASH_COLOR, COIN_SPRITE, DIAMOND_SPRITE,  # noqa: E402
                             GOLD, GREEN, GREY, MUTED, ORANGE, WHITE, back_button, image, label, menu_root,
                             money_panel, rect, red_dot, stretch, text, ui, write_json)

NAME = "UISelectGun"

# WeaponType values of the tabs.
RIFLE, SHOTGUN, HANDGUN = 1, 2, 10
TABS = [("rifle", "步枪", RIFLE), ("pistol", "手枪", HANDGUN), ("shotgun", "霰弹枪", SHOTGUN)]
# The upgrade rows in GunAttributeType order.
TRACKS = [("Damage", "伤害"), ("Frequency", "射速"), ("Accuracy", "精准"), ("Reload", "换弹"), ("Charger", "弹夹")]
DOTS = 12  # one per gun of the longest list (the rifles have 11)

MIDDLE_X = -65     # the middle column's centre, from the canvas centre
STAGE_Y = 50       # the stage's centre above the canvas centre
# The screen's camera (60 degrees high) sits this far behind the canvas plane, in canvas units.
CAMERA_DISTANCE = 360 / math.tan(math.radians(30))
# The turntable in front of the canvas plane, far enough that the longest model (300 units)
# turned end-on stays in front of it; placed so that it is seen in the middle of the stage.
MODEL_Z = -170
MODEL_SEEN = (CAMERA_DISTANCE + MODEL_Z) / CAMERA_DISTANCE
TAB_ON, TAB_OFF = "menu/tab_on", "menu/tab_off"
POINT_ON, POINT_OFF = "menu/point_on", "menu/point_off"
SLIDER_BACK = [0, 0, 0, 0.55]
NEXT_FILL = [0.45, 0.8, 0.45, 0.9]


class Assets:
    """The sprites the layout refers to must exist (tools/gen_menu_sprites.py makes them)."""

    def __init__(self, out):
        self.out = out

    def sprite(self, name):
        base = os.path.join(self.out, "sprites", name)
        if not (os.path.exists(base + ".png") or os.path.exists(base + ".json")):
            sys.exit("gen_weapon_screen: sprite \"%s\" is missing; run tools/gen_menu_sprites.py first" % name)
        return name

    def native_size(self, name):
        """The sprite's size in canvas units, as Image.SetNativeSize gives it: the PNG's pixels, or
        a flat sprite's "size"."""
        base = os.path.join(self.out, "sprites", self.sprite(name))
        if os.path.exists(base + ".png"):
            with open(base + ".png", "rb") as f:
                head = f.read(24)
            return (int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big"))
        with open(base + ".json") as f:
            w, h = json.load(f)["size"]
        return (w, h)


ASSETS = None  # set by main


def binding(method, arg=None, component=None):
    b = {"target": ".", "method": method}
    if arg is not None:
        b["arg"] = arg
    if component:
        b["argComponent"] = component
    return b


def button(name, rect_comp, method, color, children, arg=None, extra=None):
    comp = {"type": "Button", "onClick": [binding(method, arg)]}
    comp.update(extra or {})
    return ui(name, rect_comp, [image(color, raycast=True), comp], children)


def text_button(name, rect_comp, caption, method, color, size=28, arg=None):
    return button(name, rect_comp, method, color, [ui("Label", stretch(), [text(caption, size)])], arg)


def top_bar():
    def small(name, x, caption, method, children=()):
        return button(name, rect((0, 1), (x, -48), (124, 60)), method, GREY,
                      [ui("Label", stretch(), [text(caption, 24)])] + list(children))
    return [
        ui("TopBar", rect((0, 1), (0, -48), (0, 96), anchor_max=(1, 1)), [image(BAR)]),
        back_button(),
        label("Title", rect((0, 1), (300, -48), (200, 60)), "武器库", 36, color=GOLD),
        small("SignButton", 462, "签到", "OnSignPressed"),
        small("AchievementButton", 594, "成就", "OnAchivementPressed", [red_dot()]),
        small("FreeDiamondButton", 726, "免费钻石", "OnFreeDiamondPressed"),
        money_panel(),
    ]


def slot(i):
    path = "Slots/Slot%d" % i
    return button("Slot%d" % i, rect((0, 1), (165, -170 - 136 * i), (290, 124)), "ShowEquipGun", CARD, [
        ui("Effect", stretch(), [image(GOLD)], active=False),
        ui("Inner", rect((0, 0), (0, 0), (-8, -8), anchor_max=(1, 1)), [image(CARD)]),
        label("SlotLabel", rect((0, 1), (46, -20), (76, 28)), "武器%s" % "一二"[i], 20, color=MUTED),
        ui("Gun", rect((0.5, 0.5), (20, 8), (170, 56)), [image(WHITE, preserveAspect=True)]),
        label("Name", rect((0.5, 0), (0, 20), (270, 32)), "", 24),
        label("Add", rect((0.5, 0.5), (0, 0), (120, 100)), "+", 64, color=GOLD),
    ], arg=i), {
        "equipGunName": path + "/Name", "gunSprite": path + "/Gun", "weaponAdd": path + "/Add",
        "btnEffect": path + "/Effect"}


def tabs():
    nodes = []
    on, off = ASSETS.sprite(TAB_ON), ASSETS.sprite(TAB_OFF)
    # A press resizes the tabs to their sprite's native size: laid out at that size, none jumps.
    size = ASSETS.native_size(TAB_OFF)
    if ASSETS.native_size(TAB_ON) != size:
        sys.exit("gen_weapon_screen: the tab sprites differ in size; a press would move the tabs")
    for k, (name, caption, wtype) in enumerate(TABS):
        comp = {"type": "Button", "onClick": [binding("OnGunSelectPressed", {"path": "Tabs/" + name}, "Button"),
                                              binding("OnGunSelectPressed(int)", wtype)]}
        # The selected tab cannot be pressed: its disabled look is the selected one.
        comp.update({"transition": "SpriteSwap", "spriteState": {"disabledSprite": on}})
        look = image(WHITE, off, raycast=True)
        nodes.append(ui(name, rect((0.5, 1), (0, -30 - 70 * k), size), [look, comp],
                        [ui("Label", stretch(), [text(caption, 28)])]))
    return ui("Tabs", rect((0, 1), (165, -400), (290, 220), pivot=(0.5, 1)), children=nodes)


def middle():
    dots_y = -487
    spacing = 22
    first = -spacing * (DOTS - 1) / 2
    dots = [ui("Point%d" % i, rect((0.5, 0.5), (first + spacing * i, 0), (16, 16)),
               [image(WHITE, ASSETS.sprite(POINT_OFF))]) for i in range(DOTS)]
    icon = ASSETS.native_size(COIN_SPRITE)
    if ASSETS.native_size(DIAMOND_SPRITE) != icon:
        sys.exit("gen_weapon_screen: the coin and diamond sprites differ in size; the price would move")
    buy = button("BuyButton", rect((0.5, 0), (MIDDLE_X, 62), (250, 76)), "OnBuyGunPressed", GREEN, [
        # The price icon takes its sprite's native size when a gun is shown; the price starts
        # right of it.
        ui("PriceIcon", rect((0, 0.5), (8 + icon[0] / 2, 0), icon), [coin_image()]),
        ui("Price", rect((0, 0.5), (16 + icon[0] + 46, 0), (92, 44)), [text("0", 28, "MiddleLeft", CASH_COLOR)]),
        ui("Label", rect((1, 0.5), (-40, 0), (64, 44)), [text("购买", 28)]),
    ])
    return [
        label("GunName", rect((0.5, 1), (MIDDLE_X, -135), (440, 44)), "", 32),
        ui("Stage", rect((0.5, 0.5), (MIDDLE_X, STAGE_Y), (440, 290)), [image(CARD_LIGHT)]),
        ui("Points", rect((0.5, 1), (MIDDLE_X, dots_y), (DOTS * spacing, 20)), children=dots),
        text_button("PrevButton", rect((0.5, 1), (MIDDLE_X - 176, dots_y), (60, 52)), "<", "OnSwitchGun", GREY,
                    34, arg=-1),
        text_button("NextButton", rect((0.5, 1), (MIDDLE_X + 176, dots_y), (60, 52)), ">", "OnSwitchGun", GREY,
                    34, arg=1),
        ui("FirePowerRow", rect((0.5, 1), (MIDDLE_X, -542), (300, 40)), children=[
            label("Label", rect((0.5, 0.5), (-60, 0), (100, 40)), "火力", 26, "MiddleRight", MUTED),
            ui("FirePower", rect((0.5, 0.5), (50, 0), (120, 40)), [text("0", 30, "MiddleLeft", ORANGE)]),
        ]),
        buy,
        text_button("EquipButton", rect((0.5, 0), (MIDDLE_X, 62), (250, 76)), "装备", "OnEquipGunPressed", BLUE,
                    30),
        ui("Equipped", rect((0.5, 0), (MIDDLE_X, 62), (250, 76)), [image(GREY)],
           [ui("Label", stretch(), [text("已装备", 30, "MiddleCenter", GOLD)])]),
    ]


def coin_image():
    return image(WHITE, ASSETS.sprite(COIN_SPRITE))


def slider(name, path, fill, background):
    children = [ui("Background", stretch(), [image(SLIDER_BACK)])] if background else []
    children.append(ui("FillArea", stretch(), children=[ui("Fill", stretch(), [image(fill)])]))
    return ui(name, rect((0, 1), (182, -26), (184, 16)),
              [{"type": "Slider", "interactable": False, "transition": "None", "fillRect": path + "/FillArea/Fill",
                "minValue": 0, "maxValue": 1, "value": 0}], children)


def upgrade_row(i, track, caption):
    path = "Upgrades/%s" % track
    row_button = {"type": "Button", "transition": "ColorTint",
                  "colors": {"disabledColor": [0.6, 0.6, 0.65, 0.6]}}
    upgrade = ui("UpgradeButton", rect((1, 0.5), (-70, 0), (124, 64)),
                 [image(GREEN, raycast=True),
                  {"type": "Button", "onClick": [dict(binding("OnUpgradePressed"), target=path)]}], [
                     ui("Icon", rect((0, 1), (24, -20), (24, 24)), [coin_image()]),
                     ui("Price", rect((0, 1), (77, -20), (82, 28)), [text("0", 22, "MiddleLeft", CASH_COLOR)]),
                     ui("Label", rect((0.5, 0), (0, 18), (100, 26)), [text("升级", 22)]),
                     red_dot(),
                 ])
    comp = {"type": "GunUpgradeItem", "bindType": track, "btnUpgrade": path + "/UpgradeButton",
            "redPoint": path + "/UpgradeButton/RedPoint", "upgradePrice": path + "/UpgradeButton/Price",
            "curSlider": path + "/CurSlider", "nextSlider": path + "/NextSlider", "disPlayValue": path + "/Value",
            "btn": path}
    return ui(track, rect((0.5, 1), (0, -88 * i), (430, 80), pivot=(0.5, 1)),
              [image(CARD, raycast=True), row_button, comp], [
                  label("Label", rect((0, 0.5), (46, 0), (72, 40)), caption, 26),
                  slider("NextSlider", path + "/NextSlider", NEXT_FILL, True),
                  slider("CurSlider", path + "/CurSlider", GOLD, False),
                  ui("Value", rect((0, 0), (182, 22), (184, 30)), [text("0/0", 20, "MiddleCenter", MUTED)]),
                  upgrade,
              ])


def build():
    slots = [slot(0), slot(1)]
    screen = {
        "gunName": "GunName", "firePower": "FirePowerRow/FirePower", "buyPrice": "BuyButton/Price",
        "gunPriceIcon": "BuyButton/PriceIcon", "btnBuy": "BuyButton", "btnEquip": "EquipButton",
        "hasEquiped": "Equipped",
        "equipGunName": [s[1]["equipGunName"] for s in slots], "gunSprite": [s[1]["gunSprite"] for s in slots],
        "weaponAdd": [s[1]["weaponAdd"] for s in slots], "btnEffect": [s[1]["btnEffect"] for s in slots],
        "gunTypeBtns": ["Tabs/" + t[0] for t in TABS],
        "points": ["Points/Point%d" % i for i in range(DOTS)],
        "gunModelParent": "GunModelParent",
        "upgradeItems": ["Upgrades/" + t[0] for t in TRACKS],
        "achievementRedPoint": "AchievementButton/RedPoint", "btnBack": "BackButton",
        "maxRotateSpeed": 0.5,
    }
    for field, sprite in (("selectPoint", POINT_ON), ("unselectPoint", POINT_OFF)):
        screen[field] = ASSETS.sprite(sprite)
    rows = [upgrade_row(i, track, caption) for i, (track, caption) in enumerate(TRACKS)]
    children = top_bar() + [
        ui("Slots", stretch(), children=[s[0] for s in slots]),
        tabs(),
    ] + middle() + [
        label("UpgradeTitle", rect((1, 1), (-245, -118), (430, 36)), "武器升级", 26, color=MUTED),
        ui("Upgrades", rect((1, 1), (-245, -140), (430, 440), pivot=(0.5, 1)), children=rows),
        text_button("StartButton", rect((1, 0), (-140, 58), (240, 76)), "开始游戏", "OnStartPressed", ORANGE, 32),
        # Last: the screen's own elements are drawn before the model, what opens above it after.
        {"name": "GunModelParent", "layer": UI_LAYER,
         "position": [round(MIDDLE_X * MODEL_SEEN, 2), round(STAGE_Y * MODEL_SEEN, 2), MODEL_Z]},
        # Lit from the upper left, from the player's side.
        {"name": "ModelLight", "layer": UI_LAYER, "rotation": [35, 25, 0],
         "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.1}]},
    ]
    return menu_root(NAME, screen, children, is_base_page=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    global ASSETS
    ASSETS = Assets(out)
    write_json(os.path.join(out, "templates", "screens", NAME + ".json"), build())


if __name__ == "__main__":
    main()
