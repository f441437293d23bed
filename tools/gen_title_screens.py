#!/usr/bin/env python3
"""Generates the title and its two popups into assets/templates/screens/:

  UICover.json     the title: the game's name 僵尸突围 (sprite menu/title_logo), start, settings
                   and achievements
  UISetting.json   settings over the title: turn speed, the second slider, music and effect
                   switches, OK and Cancel; the turn speed's hint has a mouse and a touch wording
  UIExit.json      the quit question: 确定退出游戏吗？ with Yes and No

Laid out on the 1280-wide reference canvas with the shared menu builders. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_title_screens.py [--out ASSETS_DIR]

What the code relies on:
  * The start button's "Effect" object is hidden at rest and has one replayable tween in its
    children; the title shows it and restarts that tween when the start button is pressed.
  * The settings sliders run 0..1 and, like the toggles, call the screen with their own value.
    The turn-speed ends are those of the pause screen, 5 and 45, so the stored default of 25 sits
    in the middle.
  * The title's lower left quarter is bare background (nothing is drawn at a quarter of the
    width and a quarter of the height from either edge).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_menu_common import (GREEN, GREY, MUTED, ORANGE, WHITE, button, form_text, image, label, menu_root,  # noqa: E402
                             panel, picture, popup_root, rect, slider, stretch, title, toggle, tween, ui, write_json)

# The turn speeds at the ends of the turn-speed slider (the pause screen's).
MIN_TURN_SPEED = 5
MAX_TURN_SPEED = 45


def build_cover():
    # Pressing start lights the button and punches the light: the effect the title plays.
    effect = ui("Effect", stretch(), children=[
        ui("Glow", stretch(), [image([1, 0.95, 0.7, 0.35]),
                               tween("PunchScale", 0.45, endValueV3=[0.18, 0.25, 0], vibrato=6)]),
    ], active=False)
    start = button("StartButton", rect((0.5, 0.5), (0, -110), (340, 104)), "开始游戏", "OnStartPressed", ORANGE, 44)
    start["children"].insert(0, effect)  # under the label
    screen = {"effect": "StartButton/Effect"}
    return menu_root("UICover", screen, [
        picture("Logo", rect((0.5, 0.5), (0, 170), (600, 170)), "menu/title_logo"),
        label("Subtitle", rect((0.5, 0.5), (0, 50), (520, 50)), "末日求生 · 枪战突围", 30, color=MUTED),
        start,
        button("AchieveButton", rect((1, 0), (-360, 70), (200, 80)), "成就", "OnAchieveClick", GREY, 32),
        button("SettingButton", rect((1, 0), (-130, 70), (200, 80)), "设置", "OnclickSetting", GREY, 32),
    ], is_base_page=True)


def build_setting():
    screen = {"slider1": "Panel/Slider1Row/Slider1", "text1": "Panel/Slider1Row/Slider1Text",
              "slider2": "Panel/Slider2Row/Slider2", "text2": "Panel/Slider2Row/Slider2Text",
              "music": "Panel/Music", "effect": "Panel/Effect",
              "minCtrlValue": MIN_TURN_SPEED, "maxCtrlValue": MAX_TURN_SPEED}
    return popup_root("UISetting", screen, [
        panel((720, 560), [
            title("设置", 720, WHITE),
            slider("Slider1", -130, "转向速度", "OnSlider1Changed"),
            slider("Slider2", -210, "灵敏度", "OnSlider2Changed"),
            toggle("Music", -150, "音乐", "OnMusicChanged"),
            toggle("Effect", 150, "音效", "OnEffectChanged"),
            ui("Hint", rect((0.5, 1), (0, -385), (640, 40)),
               form_text("转向速度：战斗中移动鼠标时视角转动的快慢", "转向速度：战斗中拖动屏幕时视角转动的快慢", 24,
                         color=MUTED)),
            button("CancelButton", rect((0.5, 0), (-150, 70), (240, 80)), "取消", "OnQuitChanged", GREY, 32),
            button("OkButton", rect((0.5, 0), (150, 70), (240, 80)), "确定", "OnResumePressed", GREEN, 32),
        ])])


def build_exit():
    return popup_root("UIExit", {}, [
        panel((620, 340), [
            label("Question", rect((0.5, 1), (0, -100), (560, 70)), "确定退出游戏吗？", 36),
            button("NoButton", rect((0.5, 0), (-140, 60), (220, 80)), "取消", "OnNoPressed", GREY, 32),
            button("YesButton", rect((0.5, 0), (140, 60), (220, 80)), "退出", "OnYesPressed", [0.7, 0.18, 0.15, 1],
                   32),
        ])])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    screens = os.path.join(out, "templates", "screens")
    for name, build in (("UICover", build_cover), ("UISetting", build_setting), ("UIExit", build_exit)):
        write_json(os.path.join(screens, name + ".json"), build())


if __name__ == "__main__":
    main()
