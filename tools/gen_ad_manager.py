#!/usr/bin/env python3
"""Generates the advert manager's object into assets/templates/managers/AdEmpty.json:

  AdManager                       the AdEmpty component; the host sends its messages to this name
    CustomCanvas                  an overlay canvas above every scene's screens and the fader
      Loading1                    the full-screen loading picture ("menu/loading"), hidden
      Panel
        RewardDialog              the rewarded-video confirmation: Text_Dialog, Button_Yes, Button_No
        LoopDialog                a second video offer: Button_Yes, Button_No

Laid out on the 1280-wide reference canvas. The output is deterministic and committed; run the
tool again after changing the layout:

    python3 tools/gen_ad_manager.py [--out ASSETS_DIR]

What the code relies on:
  * The paths above, and the dialogs' texts and buttons directly below each dialog.
  * The buttons carry no bindings: the manager adds its handlers when it first looks a dialog up.
  * Each dialog's backdrop covers the screen and takes every click that misses the dialog, so
    nothing below it can be pressed while it shows; both dialogs and Loading1 start hidden.
  * The canvas is an overlay with a high sorting order: drawn after every camera (the fader's
    included) and hit first by clicks, in every scene, since the object is kept across loads.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_menu_common import (CARD, DIM, GOLD, GREEN, GREY, WHITE, button, image, rect, stretch,  # noqa: E402
                             text, ui, write_json)

OBJECT_NAME = "AdManager"
SORTING_ORDER = 1000
DIALOG_SIZE = (640, 360)
LOADING_SPRITE = "menu/loading"


def dialog(name, message, yes_label, no_label, active=False):
    """A dimmed backdrop with the dialog box, its text and its two buttons as direct children.
    The box is lighter than the screens' panels and framed in gold, so it reads as lying above
    whatever screen is open."""
    w, h = DIALOG_SIZE
    return ui(name, stretch(), [image(DIM, raycast=True)], [
        ui("Frame", rect((0.5, 0.5), (0, 0), (w + 8, h + 8)), [image(GOLD, raycast=True)]),
        ui("Box", rect((0.5, 0.5), (0, 0), DIALOG_SIZE), [image(CARD, raycast=True)], [
            ui("Title", rect((0.5, 1), (0, -45), (w - 80, 50)), [text("提示", 30, "MiddleCenter", GOLD)]),
        ]),
        ui("Text_Dialog", rect((0.5, 0.5), (0, 35), (w - 80, 130)),
           [text(message, 36, "MiddleCenter", WHITE, horizontalOverflow="Wrap")]),
        button("Button_Yes", rect((0.5, 0.5), (-140, -h / 2 + 75), (220, 80)), yes_label, None, GREEN, 32),
        button("Button_No", rect((0.5, 0.5), (140, -h / 2 + 75), (220, 80)), no_label, None, GREY, 32),
    ], active=active)


def unbound(node):
    """The dialog buttons' handlers come from code: drop the binding the shared builder adds."""
    for comp in node.get("components", []):
        if comp.get("type") == "Button":
            comp.pop("onClick", None)
    for child in node.get("children", []):
        unbound(child)
    return node


def build_manager():
    canvas = {"name": "CustomCanvas", "layer": 5, "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": SORTING_ORDER},
    ], "children": [
        ui("Loading1", stretch(), [image(WHITE, LOADING_SPRITE, raycast=True)], active=False),
        ui("Panel", stretch(), children=[
            unbound(dialog("RewardDialog", "观看视频获取奖励", "观看", "取消")),
            unbound(dialog("LoopDialog", "观看一段视频再继续吧？", "观看", "不了")),
        ]),
    ]}
    return {"name": OBJECT_NAME, "components": [{"type": "AdEmpty", "Loading1": "CustomCanvas/Loading1"}],
            "children": [canvas]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    write_json(os.path.join(out, "templates", "managers", "AdEmpty.json"), build_manager())


if __name__ == "__main__":
    main()
