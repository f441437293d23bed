#!/usr/bin/env python3
"""Generates the level and mode select and its two popups into assets/templates/screens/:

  UILevel.json        the mode buttons, the story level under the cursor with its required fire
                      power against the two battle guns, its reward and recommended gun, the
                      endless entry, the lottery, daily-task and achievement buttons, back, start
  UIForceTip.json     the warning that no battle gun is strong enough for the level
  UIUnlockModel.json  the notice that a mode has just been unlocked

Laid out on the 1280x720 reference canvas with the shared menu builders. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_level_select.py [--out ASSETS_DIR]

What the code relies on:
  * Reference fields are paths from the screen's root (the engine resolves a template's paths
    from its root object), also on the mode buttons' own components.
  * Each mode button rests out of sight, left of the canvas; its LocalMove tween brings it in
    when its mode is open. Locked modes' buttons are never brought in.
  * The level cursor's two arrows are children of the level number, so they go with it; the
    endless wave text sits on the endless entry button and the recommended gun's name on its
    button, for the same reason. The requirement row is the parent of the required fire power.
  * The reward-mode tip carries a CanvasGroup: its fade takes the text with it.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_menu_common import (BAR, CARD, CARD_LIGHT, CASH_COLOR, COIN_SPRITE, GOLD, GREEN, GREY, MUTED,  # noqa: E402
                             ORANGE, PANEL, RED, WHITE, back_button, close_button, image, label, menu_root,
                             money_panel, picture, popup_root, rect, red_dot, stretch, text, title, tween, ui,
                             write_json)

# The modes' display names, in GameMode order: the names the game's own messages use ("解锁赏金任务",
# "解锁防御战", "解锁不死竞技场"). The mode buttons' and the unlock notice's pictures carry the same
# words (tools/gen_menu_sprites.py), so that each mode goes by one name.
MODES = ["剧情模式", "赏金任务", "防御战", "不死竞技场"]
MODE_CARD = (284, 136)
MODE_X = 170          # a button's centre from the canvas's left edge once it is in
MODE_TOP = -175       # the first button's centre from the top
MODE_STEP = -140
MODE_SLIDE = 400      # how far a button comes in from its resting place out of sight
BADGE_RED = [0.8, 0.15, 0.1, 1]
WEAK_RED = [0.75, 0.16, 0.12, 1]
FIRST_GUN = "guns/gun_M1911"


def call(method, arg=None):
    binding = {"target": ".", "method": method}
    if arg is not None:
        binding["arg"] = arg
    return [binding]


def click(name, rect_comp, color, method, arg=None, children=(), sprite=None, **image_extra):
    return ui(name, rect_comp, [image(color, sprite, raycast=True, **image_extra),
                                {"type": "Button", "onClick": call(method, arg)}], children)


def text_button(name, rect_comp, value, method, color, size=28, arg=None):
    return click(name, rect_comp, color, method, arg, [ui("Label", stretch(), [text(value, size)])])


def badge(name, rect_comp, value, color=BADGE_RED, size=18):
    """A small coloured mark with a word on it, hidden until the code shows it."""
    return ui(name, rect_comp, [image(color)], [ui("Label", stretch(), [text(value, size)])], active=False)


# ---- the level select ----

def mode_button(i):
    base = "Modes/Mode%d/" % i
    select = {"type": "ModeSelect", "mode": i, "modeDisplayName": MODES[i],
              "ModeName": base + "ModeName", "btnImage": base + "BtnImage",
              "select": "menu/mode_btn_%d_on" % i, "unSelect": "menu/mode_btn_%d_off" % i,
              "quan": base + "Quan", "imageNew": base + "ImageNew", "redPoint": base + "RedPoint"}
    # Independent of game time: the buttons come in even while a video has stopped it.
    entry = tween("LocalMove", 0.45, endValueV3=[MODE_SLIDE, 0, 0], isRelative=True, easeType="OutCubic",
                  delay=0.08 * i, isIndependentUpdate=True)
    # The selected button grows to 1.2 times its size; it, its ring and the mode's name below it
    # stay inside the card.
    children = [
        picture("Quan", rect((0.5, 0.5), (0, 14), (276, 100)), color=GOLD, active=False),
        click("BtnImage", rect((0.5, 0.5), (0, 14), (220, 80)), WHITE, "OnModeSelect", i,
              sprite="menu/mode_btn_%d_off" % i),
        ui("ModeName", rect((0.5, 0.5), (-37, -50), (150, 30)), [text(MODES[i], 22, "MiddleLeft", GOLD)],
           active=False),
        badge("ImageNew", rect((0.5, 0.5), (-100, 50), (48, 34)), "新", size=20),
        # On the button's top right corner, not the card's.
        ui("RedPoint", rect((0.5, 0.5), (104, 50), (22, 22)), [image([0.9, 0.15, 0.1, 1], "ingame_disc")],
           active=False),
    ]
    if i == 1:
        children.append(ui("RewardTime", rect((0.5, 0.5), (82, -50), (64, 30)),
                           [text("03:00", 22, "MiddleRight", ORANGE)], active=False))
    return ui("Mode%d" % i, rect((0, 1), (MODE_X - MODE_SLIDE, MODE_TOP + MODE_STEP * i), MODE_CARD),
              [image(CARD), select, entry], children)


def gun_slot(slot, x):
    """One battle gun in the requirement row: its picture (a press upgrades it), fire power and
    the mark shown when it is too weak. An empty slot shows the word behind the picture."""
    return [
        label("Slot%dLabel" % slot, rect((0.5, 0.5), (x, 58), (200, 30)), ["主武器", "副武器"][slot], 24,
              color=MUTED),
        label("Slot%dEmpty" % slot, rect((0.5, 0.5), (x, 12), (170, 56)), "空", 26, color=MUTED),
        click("Gun%d" % slot, rect((0.5, 0.5), (x, 12), (170, 56)), WHITE, "OnUpgradePressed", slot,
              sprite=FIRST_GUN, preserveAspect=True),
        label("Gun%dFight" % slot, rect((0.5, 0.5), (x, -50), (200, 40)), "0", 34),
        badge("Gun%dWarning" % slot, rect((0.5, 0.5), (x + 85, 40), (70, 32)), "偏弱", WEAK_RED),
    ]


def build_level():
    screen = {
        "modeSelect": ["Modes/Mode%d" % i for i in range(4)],
        "levelNum": "Main/LevelNum",
        "levelName": "Main/LevelName",
        "levelNeedFight": "Main/Requirement/LevelNeedFight",
        "levelDesciption": "Main/LevelDesc",
        "rewardSprite": "Main/Reward",
        "rewardNum": "Main/Reward/RewardNum",
        "rankIcon": "Main/RankIcon",
        "btnArena": "Main/ArenaButton",
        "arenaLevel": "Main/ArenaButton/ArenaLevel",
        "gunSprite": ["Main/Requirement/Gun0", "Main/Requirement/Gun1"],
        "gunFight": ["Main/Requirement/Gun0Fight", "Main/Requirement/Gun1Fight"],
        "warning": ["Main/Requirement/Gun0Warning", "Main/Requirement/Gun1Warning"],
        "btnRecommend": "Main/Recommend",
        "recommendName": "Main/Recommend/RecommendName",
        "tip": "Tip",
        "rewardTime": "Modes/Mode1/RewardTime",
        "redPoint_1": "Modes/Mode3/RedPoint",
        "redPoint_2": "Main/ArenaButton/RedPoint",
        "achievementRedPoint": "AchievementButton/RedPoint",
    }
    top_bar = ui("TopBar", rect((0, 1), (0, 0), (0, 100), pivot=(0.5, 1), anchor_max=(1, 1)), [image(BAR)], [
        label("Title", rect((0.5, 0.5), (0, 0), (300, 70)), "选择关卡", 40),
    ])
    modes = ui("Modes", stretch(), children=[mode_button(i) for i in range(4)])

    cursor = ui("LevelNum", rect((0.5, 1), (0, -50), (200, 64)), [text("1/30", 48)], [
        text_button("Prev", rect((0.5, 0.5), (-170, 0), (90, 64)), "<", "OnLevelSelected", GREY, 40, -1),
        text_button("Next", rect((0.5, 0.5), (170, 0), (90, 64)), ">", "OnLevelSelected", GREY, 40, 1),
    ])
    requirement = ui("Requirement", rect((0.5, 1), (0, -180), (860, 170)), [image(CARD_LIGHT)], [
        label("NeedLabel", rect((0.5, 0.5), (-300, 32), (220, 40)), "战力需求", 28, color=MUTED),
        label("LevelNeedFight", rect((0.5, 0.5), (-300, -24), (220, 64)), "0", 48, color=GOLD),
    ] + gun_slot(0, -20) + gun_slot(1, 250))
    reward = ui("Reward", rect((0.5, 0), (-230, 75), (400, 110)), [image(CARD_LIGHT)], [
        label("RewardLabel", rect((0.5, 0.5), (-100, 0), (150, 40)), "通关奖励", 28, color=MUTED),
        picture("Coin", rect((0.5, 0.5), (10, 0), (48, 48)), COIN_SPRITE),
        label("RewardNum", rect((0.5, 0.5), (115, 0), (150, 50)), "+0", 36, "MiddleLeft", CASH_COLOR),
    ])
    recommend = click("Recommend", rect((0.5, 0), (230, 90), (240, 160)), WHITE, "OnRecommendPressed",
                      sprite=FIRST_GUN, preserveAspect=True, children=[
                          label("Caption", rect((0.5, 1), (0, -20), (220, 30)), "推荐武器", 22, color=MUTED),
                          label("RecommendName", rect((0.5, 0), (0, 20), (220, 30)), "M1911", 22),
                      ])
    arena = ui("ArenaButton", rect((0.5, 0.5), (150, -10), (340, 150)),
               [image([0.2, 0.45, 0.75, 1], raycast=True), {"type": "Button", "onClick": call("ShowUIArena")}], [
                   label("Label", rect((0.5, 0.5), (0, 28), (300, 50)), "进入竞技场", 34),
                   label("ArenaLevel", rect((0.5, 0.5), (0, -32), (300, 40)), "关卡 0", 28, color=GOLD),
                   red_dot("RedPoint"),
               ], active=False)
    main = ui("Main", rect((0.5, 0.5), (150, 0), (920, 480)), [image(CARD)], [
        cursor,
        label("LevelName", rect((0.5, 1), (0, -50), (500, 64)), MODES[1], 44, color=GOLD, active=False),
        label("LevelDesc", rect((0.5, 1), (0, -110), (700, 44)), "", 30, color=MUTED, active=False),
        requirement,
        reward,
        recommend,
        picture("RankIcon", rect((0.5, 0.5), (-200, -10), (150, 116)), "menu/rank_0", active=False),
        arena,
    ])

    def bottom(name, x, value, method, extra=(), components=(), label_y=0):
        return ui(name, rect((0, 0), (x, 62), (160, 80)),
                  [image(GREY, raycast=True), {"type": "Button", "onClick": call(method)}] + list(components),
                  [ui("Label", rect((0.5, 0.5), (0, label_y), (150, 40)), [text(value, 28)])] + list(extra))

    lottery = bottom("LotteryButton", 420, "抽奖", "OnBtnLotteryPressed", [
        ui("Time", rect((0.5, 0.5), (0, -22), (150, 28)), [text("00:00", 20, color=GOLD)], active=False),
        red_dot("RedPoint"),
    ], [{"type": "LotteryBtn", "time": "LotteryButton/Time", "redPoint": "LotteryButton/RedPoint"}],
        label_y=14)  # room for the cool-down below the word
    daily = bottom("DailyButton", 600, "每日任务", "OnDailyTaskPressed", [red_dot("RedPoint")],
                   [{"type": "DayMissionPointLogic", "redPoint": "DailyButton/RedPoint"}])
    achievement = bottom("AchievementButton", 780, "成就", "OnAchivementPressed", [red_dot("RedPoint")])
    start = click("StartButton", rect((1, 0), (-150, 62), (240, 84)), GREEN, "OnStartPressed",
                  children=[ui("Label", stretch(), [text("开始游戏", 34)])])
    # Shown when the reward mode is started during its cool-down: a little kick, then it fades.
    tip = ui("Tip", rect((1, 0), (-250, 150), (460, 60)),
             [image([0.45, 0.1, 0.08, 0.95]), {"type": "CanvasGroup", "blocksRaycasts": False},
              tween("PunchScale", 0.3, endValueV3=[0.12, 0.12, 0], vibrato=6),
              tween("Fade", 0.5, endValueFloat=0, delay=1.6)],
             [ui("Label", stretch(), [text("赏金任务冷却中，请稍后再来", 26)])], active=False)
    return menu_root("UILevel", screen, [
        top_bar, back_button(), money_panel(), modes, main, lottery, daily, achievement, start, tip,
    ], is_base_page=True)


# ---- the weak-gun warning ----

def build_force_tip():
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (640, 380)), [image(PANEL)], [
        title("战力不足", 640, RED[:3] + [1]),
        label("Line1", rect((0.5, 0.5), (0, 40), (580, 44)), "出战武器的战力低于本关要求", 28),
        label("Line2", rect((0.5, 0.5), (0, -8), (580, 44)), "先去强化武器，还是直接开始？", 28, color=MUTED),
        text_button("YesButton", rect((0.5, 0), (-130, 70), (220, 76)), "去强化", "OnYes", GREEN, 30),
        text_button("NoButton", rect((0.5, 0), (130, 70), (220, 76)), "直接开始", "OnNo", ORANGE, 30),
        close_button(),
    ])
    return popup_root("UIForceTip", {}, [panel])


# ---- the mode-unlocked notice ----

def build_unlock_model():
    screen = {"iconImage": "Panel/ModelIcon", "centerTxt": "Panel/CenterTxt"}
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (620, 470)), [image(PANEL)], [
        title("新模式开启", 620),
        ui("ModelIcon", rect((0.5, 0.5), (0, 30), (320, 176)), [image(WHITE, "menu/mode_0", preserveAspect=True)]),
        label("CenterTxt", rect((0.5, 0.5), (0, -95), (560, 50)), "BOUNTY TASK  UNLOCK", 34, color=GOLD),
        text_button("GetButton", rect((0.5, 0), (0, 62), (220, 76)), "确定", "OnClickGet", GREEN, 30),
        close_button("OnBackPressed"),
    ])
    return popup_root("UIUnlockModel", screen, [panel])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    screens = os.path.join(out, "templates", "screens")
    for name, build in (("UILevel", build_level), ("UIForceTip", build_force_tip),
                        ("UIUnlockModel", build_unlock_model)):
        write_json(os.path.join(screens, name + ".json"), build())


if __name__ == "__main__":
    main()
