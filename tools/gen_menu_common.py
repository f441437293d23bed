#!/usr/bin/env python3
"""Shared builders of the menu screens' generators (title, popups, shop, weapon screen, level
select...): one look for every menu screen on the 1280x720 reference canvas.

Builds on the node helpers of gen_ingame_ui (rect, ui, image, text, form_text, button) and the
screen helpers of gen_result_screens (panel, title, slider, toggle). Not a generator itself.

    from gen_menu_common import *   # after sys.path.insert(0, <tools>)

What the menu code relies on:
  * A menu screen's root stretches over the canvas with an opaque raycast background
    (menu_root), so nothing of the screen below shows through or takes a click.
  * A popup's root dims the screen below and takes every click that misses its panel
    (popup_root).
  * Object references and button targets in a screen template are paths from the template's root
    ("." is the root itself).
  * The money panel's object carries the UIMoneyPanel component with its two counters at
    "<panel>/Coin/Num" and "<panel>/Diamond/Num", and its shop button calls DoOpenShop on it.
"""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import (WHITE, button, call, form_text, image, rect, stretch, text, tween,  # noqa: E402,F401
                           ui, write_json)
from gen_result_screens import (BLUE, DIM, GOLD, GREEN, GREY, PANEL, RED, panel, slider, title,  # noqa: E402,F401
                                toggle)

# The menu palette.
MENU_BG = [0.11, 0.13, 0.17, 1]      # full-screen menu background
BAR = [0.16, 0.18, 0.23, 1]          # top and bottom bars
CARD = [0.2, 0.22, 0.28, 1]          # boxes on a menu screen
CARD_LIGHT = [0.27, 0.3, 0.37, 1]
ORANGE = [0.9, 0.5, 0.15, 1]
MUTED = [0.7, 0.72, 0.78, 1]         # secondary texts
CASH_COLOR = [1, 0.84, 0.3, 1]
DIAMOND_COLOR = [0.45, 0.8, 1, 1]

# Sprites the menus share (assets/sprites/<name>.json or .png).
COIN_SPRITE = "menu/coin"
DIAMOND_SPRITE = "menu/diamond"


def menu_root(name, screen, children, background=MENU_BG, is_base_page=False, accept_back=True):
    """A full-screen menu screen: opaque background, the screen component with its fields."""
    comp = dict(screen, type=screen.get("type", name), page=name, isBasePage=is_base_page)
    if not accept_back:
        comp["acceptBackKey"] = False
    return ui(name, stretch(), [image(background, raycast=True), comp], children)


def popup_root(name, screen, children, dim=DIM, accept_back=True):
    """A popup over another screen: the dimmed backdrop takes every click outside the panel."""
    comp = dict(screen, type=screen.get("type", name), page=name, isBasePage=False)
    if not accept_back:
        comp["acceptBackKey"] = False
    return ui(name, stretch(), [image(dim, raycast=True), comp], children)


def label(name, rect_comp, value, size=28, align="MiddleCenter", color=WHITE, active=True):
    return ui(name, rect_comp, [text(value, size, align, color)], active=active)


def picture(name, rect_comp, sprite=None, color=WHITE, active=True, raycast=False):
    return ui(name, rect_comp, [image(color, sprite, raycast=raycast)], active=active)


def close_button(method="OnClosePressed"):
    """A square X button in a panel's top right corner."""
    return button("CloseButton", rect((1, 1), (-36, -36), (56, 56)), "X", method, GREY, 30)


def back_button(method="OnBackPressed", text_value="返回"):
    """The menu screens' back button, top left."""
    return button("BackButton", rect((0, 1), (100, -50), (160, 64)), text_value, method, GREY, 30)


def money_panel(name="MoneyPanel", pos=(-260, -50), path=None):
    """Cash and diamond counters for the top right of a menu screen, with the shop button. `path`
    is the panel's path from the screen's root (its name when it is a child of the root)."""
    path = path or name
    def counter(node, sprite, color, x):
        return ui(node, rect((0, 0.5), (x, 0), (190, 52)), [image(CARD)], [
            ui("Icon", rect((0, 0.5), (28, 0), (40, 40)), [image(WHITE, sprite)]),
            ui("Num", rect((0, 0.5), (112, 0), (120, 48)), [text("0", 28, "MiddleLeft", color)]),
        ])
    return ui(name, rect((1, 1), pos, (440, 60)),
              [{"type": "UIMoneyPanel", "CoinNum": path + "/Coin/Num", "DiaNum": path + "/Diamond/Num"}], [
                  counter("Coin", COIN_SPRITE, CASH_COLOR, 95),
                  counter("Diamond", DIAMOND_SPRITE, DIAMOND_COLOR, 295),
                  ui("ShopButton", rect((1, 0.5), (0, 0), (52, 52)),
                     [image(GREEN, raycast=True),
                      {"type": "Button", "onClick": [{"target": path, "method": "DoOpenShop"}]}],
                     [ui("Label", stretch(), [text("+", 36)])]),
              ])


def red_dot(name="RedPoint", pos=(-6, -6), active=False):
    """The small notice dot in the top right corner of a button."""
    return ui(name, rect((1, 1), pos, (22, 22)), [image([0.9, 0.15, 0.1, 1], "ingame_disc")], active=active)


def flat_sprite(color, size, label_text="", label_color=(1, 1, 1, 1)):
    """A flat-colour sprite asset with an optional label, as assets/sprites/*.json hold them."""
    s = {"color": list(color), "size": list(size)}
    if label_text:
        s["label"] = label_text
        s["labelColor"] = list(label_color)
    return s


def write_sprite(out, name, sprite):
    write_json(os.path.join(out, "sprites", name + ".json"), sprite)
