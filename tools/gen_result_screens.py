#!/usr/bin/env python3
"""Generates the screens that end or interrupt a level into assets/templates/screens/:

  UIComplete.json   level won: reward rows, Double and Continue
  UIRevive.json     revive offer: countdown, diamond revive, video revive
  UIFail.json       level lost: a tap anywhere returns to the menu
  UIPause.json      pause: turn-speed and second slider, music and effect switches, Resume and Quit

Laid out on the same 1280-wide canvas as the in-game screen, with its helpers. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_result_screens.py [--out ASSETS_DIR]

What the code relies on:
  * Every screen's root has a raycast background, so touches never reach the in-game screen below;
    UIFail's own background takes the tap that leaves the level.
  * The sliders and toggles call the screen with their own value (bindings without "arg").
  * A slider's handle moves inside "HandleArea", which is inset by half the handle's width, so the
    handle stays on its track at both ends.

The texts are Chinese; a text about the input carries both wordings (form_text).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import WHITE, button, call, form_text, image, rect, stretch, text, ui, write_json  # noqa: E402

PANEL = [0.12, 0.13, 0.16, 1]  # opaque: the in-game texts behind do not show through
DIM = [0, 0, 0, 0.65]
GOLD = [1, 0.85, 0.3, 1]
GREEN = [0.2, 0.6, 0.3, 1]
BLUE = [0.2, 0.45, 0.75, 1]
GREY = [0.35, 0.35, 0.4, 1]
RED = [0.7, 0.18, 0.15, 1]


def screen_root(name, screen, children, dim=DIM):
    screen = dict(screen, type=name, page=name, isBasePage=False)
    return ui(name, stretch(), [image(dim, raycast=True), screen], children)


def panel(size, children):
    return ui("Panel", rect((0.5, 0.5), (0, 0), size), [image(PANEL)], children)


def title(value, width, color=GOLD, size=48):
    """The heading, its top a little below the panel's top edge."""
    return ui("Title", rect((0.5, 1), (0, -24), (width - 40, 70), pivot=(0.5, 1)),
              [text(value, size, "MiddleCenter", color)])


def build_complete():
    def row(name, label, y, value_color=WHITE):
        return ui(name + "Row", rect((0.5, 1), (0, y), (520, 50)), children=[
            ui("Label", rect((0, 0.5), (130, 0), (260, 50)), [text(label, 30, "MiddleLeft")]),
            ui(name, rect((1, 0.5), (-90, 0), (180, 50)), [text("0", 34, "MiddleRight", value_color)]),
        ])

    rows = [row("LevelNum", "关卡奖励", -130), row("LevelKill", "击杀奖励", -190),
            row("LevelHeadShot", "爆头奖励", -250), row("LevelTotal", "合计", -320, GOLD)]
    buttons = [
        button("DoubleButton", rect((0.5, 0), (-140, 70), (240, 80)), "双倍领取", "OnDoublePressed", BLUE, 32),
        button("ContinueButton", rect((0.5, 0), (140, 70), (240, 80)), "继续", "OnContinuePressed", GREEN, 32),
    ]
    screen = {"levelNum": "Panel/LevelNumRow/LevelNum", "levelKill": "Panel/LevelKillRow/LevelKill",
              "levelHeadShot": "Panel/LevelHeadShotRow/LevelHeadShot", "levelTotal": "Panel/LevelTotalRow/LevelTotal"}
    return screen_root("UIComplete", screen, [
        panel((700, 560), [title("关卡完成", 700)] + rows + buttons)])


def build_revive():
    screen = {"delay": 5, "time": "Panel/Time"}
    return screen_root("UIRevive", screen, [
        panel((640, 480), [
            title("你阵亡了", 640, RED[:3] + [1]),
            ui("Hint", rect((0.5, 1), (0, -115), (600, 40)), [text("复活后继续战斗？", 28)]),
            ui("Time", rect((0.5, 0.5), (0, 25), (200, 120)), [text("5", 96, "MiddleCenter", GOLD)]),
            button("DiamondButton", rect((0.5, 0), (-140, 70), (250, 80)), "3 钻石复活",
                   "OnDiamondRevivePressed", BLUE, 30),
            button("VideoButton", rect((0.5, 0), (140, 70), (250, 80)), "看视频复活", "OnADRevivePressed",
                   GREEN, 30),
        ])])


def build_fail():
    return screen_root("UIFail", {}, [
        ui("Title", rect((0.5, 0.5), (0, 60), (900, 110)), [text("任务失败", 80, "MiddleCenter", RED)]),
        ui("Hint", rect((0.5, 0.5), (0, -60), (900, 50)), form_text("点击任意处返回", "触摸任意处返回", 32)),
    ], dim=[0.05, 0, 0, 0.75])


HANDLE_WIDTH = 36


def slider(name, y, label, method):
    path = "Panel/" + name + "Row/" + name
    return ui(name + "Row", rect((0.5, 1), (0, y), (600, 60)), children=[
        ui("Label", rect((0, 0.5), (100, 0), (200, 50)), [text(label, 28, "MiddleLeft")]),
        ui(name, rect((0.5, 0.5), (60, 0), (280, 24)),
           [{"type": "Slider", "fillRect": path + "/FillArea/Fill", "handleRect": path + "/HandleArea/Handle",
             "minValue": 0, "maxValue": 1, "value": 0.5, "onValueChanged": call(method)}],
           [ui("Background", stretch(), [image([0, 0, 0, 0.6], raycast=True)]),
            ui("FillArea", rect((0, 0), (0, 0), (-4, -4), anchor_max=(1, 1)), children=[
                ui("Fill", stretch(), [image(GOLD)])]),
            # The handle's centre runs from half a handle in from either end.
            ui("HandleArea", rect((0, 0), (0, 0), (-HANDLE_WIDTH, 0), anchor_max=(1, 1)), children=[
                ui("Handle", rect((0, 0), (0, 0), (HANDLE_WIDTH, 44), anchor_max=(0, 1)),
                   [image(WHITE, raycast=True)])])]),
        ui(name + "Text", rect((1, 0.5), (-40, 0), (90, 50)), [text("50%", 28, "MiddleRight")]),
    ])


def toggle(name, x, label, method):
    path = "Panel/" + name
    return ui(name, rect((0.5, 1), (x, -300), (220, 60)),
              [image([0, 0, 0, 0], raycast=True),
               {"type": "Toggle", "graphic": path + "/Box/Check", "isOn": True, "onValueChanged": call(method)}],
              [ui("Box", rect((0, 0.5), (30, 0), (44, 44)), [image([0, 0, 0, 0.6])], [
                  ui("Check", rect((0.5, 0.5), (0, 0), (30, 30)), [image(GOLD)])]),
               ui("Label", rect((0, 0.5), (140, 0), (150, 50)), [text(label, 28, "MiddleLeft")])])


def build_pause():
    screen = {"slider1": "Panel/Slider1Row/Slider1", "text1": "Panel/Slider1Row/Slider1Text",
              "slider2": "Panel/Slider2Row/Slider2", "text2": "Panel/Slider2Row/Slider2Text",
              "music": "Panel/Music", "effect": "Panel/Effect",
              # Turn speeds at the slider's ends; the progress starts at 25, the middle.
              "minCtrlValue": 5, "maxCtrlValue": 45}
    return screen_root("UIPause", screen, [
        panel((720, 560), [
            title("暂停", 720, WHITE),
            slider("Slider1", -130, "转向速度", "OnSlider1Changed"),
            slider("Slider2", -210, "灵敏度", "OnSlider2Changed"),
            toggle("Music", -150, "音乐", "OnMusicChanged"),
            toggle("Effect", 150, "音效", "OnEffectChanged"),
            button("QuitButton", rect((0.5, 0), (-150, 70), (240, 80)), "退出关卡", "OnQuitChanged", GREY, 32),
            button("ResumeButton", rect((0.5, 0), (150, 70), (240, 80)), "继续游戏", "OnResumePressed", GREEN, 32),
        ])])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    screens = os.path.join(out, "templates", "screens")
    for name, build in (("UIComplete", build_complete), ("UIRevive", build_revive), ("UIFail", build_fail),
                        ("UIPause", build_pause)):
        write_json(os.path.join(screens, name + ".json"), build())


if __name__ == "__main__":
    main()
