#!/usr/bin/env python3
"""Generates the achievement screen into assets/:

  templates/screens/UIAchievementPanel.json   the list over the title, level select or weapon
                                              screen: a scroll view of rows, a notice while there
                                              is no row, the close button
  templates/screens/AchievementItem.json      one row: name with the Roman tier, description,
                                              progress bar and text, stars, reward, claim button
  templates/achievement/AchievementUIPop.json the announcement's holder (it draws nothing)
  sprites/achievement/star.png                a white star the rows tint

Laid out on the 1280-wide reference canvas with the shared menu builders. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_achievement_screens.py [--out ASSETS_DIR]

What the code relies on:
  * The rows are made from the template named by the panel's itemName under the grid's object
    ("Panel/Scroll/Viewport/Grid"), which is the scroll view's content, anchored along the top of
    the viewport with its pivot on its top edge: the panel sets its height from the grid's cell
    height and spacing.
  * The stars are hidden in the row template: a kind on its first tier shows none.
  * The progress bar is a display only: not interactable, no handle.
  * References in the row are paths from the row's root.
"""
import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import shape_png  # noqa: E402
from gen_menu_common import (CARD, CASH_COLOR, COIN_SPRITE, GOLD, GREEN, MUTED, PANEL, WHITE, close_button,  # noqa: E402
                             image, label, popup_root, rect, stretch, text, title, ui, write_json)

STAR_SPRITE = "achievement/star"
STARS = 5  # star objects per row

PANEL_SIZE = (1060, 650)
VIEW_SIZE = (1000, 520)
ROW_SIZE = (980, 132)
ROW_SPACING = 12
BAR_BG = [0, 0, 0, 0.55]
VIEW_BG = [0.08, 0.09, 0.11, 1]


def star(u, v):
    """A five-pointed star, point up."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.5:
        return False
    a = math.atan2(y, x) - math.pi / 2
    # The edge runs between the outer points (0.48) and the inner corners (0.2) every 36 degrees.
    k = (a / (2 * math.pi / 5)) % 1.0
    t = abs(k - 0.5) * 2  # 1 at a point, 0 at an inner corner
    outer, inner = 0.48, 0.2
    edge = inner + (outer - inner) * t
    return r <= edge


def build_panel():
    grid_path = "Panel/Scroll/Viewport/Grid"
    screen = {"type": "AchievementPanel", "grid": grid_path, "gridRect": grid_path, "itemName": "AchievementItem",
              "scroll": "Panel/Scroll", "emptyTip": "Panel/Scroll/Empty"}
    grid = ui("Grid", rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1)), [
        {"type": "GridLayoutGroup", "cellSize": list(ROW_SIZE), "spacing": [0, ROW_SPACING],
         "padding": {"left": 10, "right": 10, "top": 0, "bottom": 0}, "childAlignment": "UpperCenter",
         "constraint": "FixedColumnCount", "constraintCount": 1}])
    scroll = ui("Scroll", rect((0.5, 0.5), (0, -40), VIEW_SIZE), [
        image(VIEW_BG, raycast=True),
        {"type": "ScrollRect", "content": grid_path, "viewport": "Panel/Scroll/Viewport", "horizontal": False,
         "vertical": True, "movementType": "Elastic"}], [
        ui("Viewport", rect((0, 0), (0, 0), (-20, -20), anchor_max=(1, 1)),
           [image(VIEW_BG, raycast=True), {"type": "Mask", "showMaskGraphic": False}], [grid]),
        ui("Empty", rect((0.5, 0.5), (0, 0), (700, 120)), [image(CARD)], [
            label("Text", rect((0.5, 0.5), (0, 18), (640, 44)), "暂无成就", 34, color=GOLD),
            label("Hint", rect((0.5, 0.5), (0, -26), (640, 36)), "成就尚未开放，敬请期待", 24, color=MUTED),
        ], active=False),
    ])
    return popup_root("UIAchievementPanel", screen, [
        ui("Panel", rect((0.5, 0.5), (0, 0), PANEL_SIZE), [image(PANEL)], [
            title("成就", PANEL_SIZE[0]),
            dict(close_button("OnBackClick"), name="CloseButton"),
            scroll,
        ]),
    ])


def build_item():
    # Left column: name, description, progress; then stars and reward; the claim button on the right.
    stars = [ui("Star%d" % i, rect((0, 0.5), (18 + 34 * i, 0), (30, 30)), [image(GOLD, STAR_SPRITE)], active=False)
             for i in range(STARS)]
    item = {"type": "AchievementUIItem", "nameText": "Name", "descText": "Desc", "buttonText": "ClaimButton/Label",
            "processText": "ProcessText", "processBar": "ProcessBar", "button": "ClaimButton",
            "buttonImage": "ClaimButton", "starArray": ["Stars/Star%d" % i for i in range(STARS)],
            "rewardParent": "Reward", "rewardMax": "RewardMax", "rewardImg": "Reward/Icon",
            "rewardText": "Reward/Num"}
    bar = ui("ProcessBar", rect((0, 0.5), (200, -38), (360, 20)), [
        {"type": "Slider", "fillRect": "ProcessBar/FillArea/Fill", "interactable": False, "transition": "None",
         "minValue": 0, "maxValue": 1, "value": 0}], [
        ui("Background", stretch(), [image(BAR_BG)]),
        ui("FillArea", rect((0, 0), (0, 0), (-4, -4), anchor_max=(1, 1)), children=[
            ui("Fill", stretch(), [image(GREEN)])]),
    ])
    claim = ui("ClaimButton", rect((1, 0.5), (-100, 0), (164, 66)),
               [image(WHITE, raycast=True), {"type": "Button", "onClick": [{"target": ".", "method": "OnReceiveClick"}],
                                             "colors": {"normalColor": GREEN, "highlightedColor": [0.25, 0.7, 0.36, 1],
                                                        "pressedColor": [0.15, 0.45, 0.22, 1],
                                                        "disabledColor": [0.4, 0.42, 0.46, 1]}}],
               [ui("Label", stretch(), [text("未完成", 28)])])
    return ui("AchievementItem", rect((0.5, 0.5), (0, 0), ROW_SIZE), [image(CARD), item], [
        label("Name", rect((0, 0.5), (255, 36), (470, 44)), "成就 I", 30, "MiddleLeft", GOLD),
        label("Desc", rect((0, 0.5), (255, 0), (470, 34)), "", 22, "MiddleLeft", MUTED),
        bar,
        label("ProcessText", rect((0, 0.5), (485, -38), (200, 32)), "0/0", 22, "MiddleLeft"),
        ui("Stars", rect((0, 0.5), (690, 36), (190, 36)), children=stars),
        ui("Reward", rect((0, 0.5), (700, -24), (200, 54)), children=[
            ui("Icon", rect((0, 0.5), (24, 0), (40, 40)), [image(WHITE, COIN_SPRITE)]),
            ui("Num", rect((0, 0.5), (114, 0), (124, 44)), [text("0", 28, "MiddleLeft", CASH_COLOR)]),
        ]),
        label("RewardMax", rect((0, 0.5), (700, -24), (200, 54)), "已全部完成", 26, color=GREEN, active=False),
        claim,
    ])


def build_pop():
    return {"name": "AchievementUIPop", "components": [{"type": "AchievementUIPop"}]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    screens = os.path.join(out, "templates", "screens")
    write_json(os.path.join(screens, "UIAchievementPanel.json"), build_panel())
    write_json(os.path.join(screens, "AchievementItem.json"), build_item())
    write_json(os.path.join(out, "templates", "achievement", "AchievementUIPop.json"), build_pop())
    star_path = os.path.join(out, "sprites", STAR_SPRITE + ".png")
    os.makedirs(os.path.dirname(star_path), exist_ok=True)
    with open(star_path, "wb") as f:
        f.write(shape_png(64, star))


if __name__ == "__main__":
    main()
