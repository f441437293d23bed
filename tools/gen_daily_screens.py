#!/usr/bin/env python3
"""Generates the daily task, lottery and sign-in screens into assets/:

  templates/screens/UIDaily.json    today's energy bar, the five energy boxes on it, the twelve task
                                    rows in a list the player drags, the message line and the
                                    free-diamond video button
  templates/screens/UILottery.json  three reels with their free, diamond and video buttons, the
                                    blinking lights around them and the back button
  templates/screens/UISign.json     the seven day cells and the close button
  sprites/daily/*.json              the boxes' and the day cells' flat labelled looks

Laid out on the 1280x720 reference canvas with the shared menu builders. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_daily_screens.py [--out ASSETS_DIR]

What the code relies on:
  * Reference fields and button targets are paths from the screen's root.
  * The task rows sit in the list's content, whose pivot is its bottom edge: the code puts the
    k-th sorted row at y = 105 * k + 52.5 from there, so the content is as tall as twelve rows and
    starts scrolled to its top. The rows are listed from the last task to the first, so that the
    list reads, top down, the open tasks in task order and then the completed ones.
  * The energy bar's fill is the image `percent` (the code makes it a filled image).
  * A box's object carries its button, its DailyBoxInfo (which hears the pointer) and its card;
    the box's picture is the child "Bg".
  * The reels' cells come from the reel template (templates/lottery/LotteryReel.json): the same
    cells, rewards and odds, in the look of this screen. A cell's list position 2 is the middle
    row, which the frame marks.
  * A day cell is named "Day<n>", its button is its child "Button"; every cell's close button is
    the screen's.
"""
import argparse
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_menu_common import (CARD, CARD_LIGHT, CASH_COLOR, COIN_SPRITE, DIAMOND_COLOR, DIAMOND_SPRITE,  # noqa: E402
                             GOLD, GREEN, GREY, MUTED, ORANGE, PANEL, WHITE, close_button, flat_sprite,
                             form_text, image, label, picture, popup_root, rect, red_dot, stretch, text,
                             title, tween, ui, write_json, write_sprite)

HERE = os.path.dirname(os.path.abspath(__file__))

# Task rows, in DailyTask order: name and description (the targets are the task manager's).
TASKS = [
    ("NORMAL_LEVEL", "剧情闯关", "通关3次剧情关卡"),
    ("ENDLESS_LEVEL", "不死竞技场", "进入3次不死竞技场"),
    ("DEFEND_LEVEL", "防御战", "赢得3次防御战"),
    ("REWARD_LEVEL", "赏金任务", "完成3次赏金任务"),
    ("LOTTERY", "幸运抽奖", "抽奖6次"),
    ("SHARE_GAME", "分享游戏", "把游戏分享给好友1次"),
    ("CONSUME_CASH", "花费金币", "累计花费1000金币"),
    ("CONSUME_DIA", "花费钻石", "累计花费10钻石"),
    ("UPGRADE_GUN", "强化武器", "强化武器2次"),
    ("KILL_ZOMBIE", "消灭僵尸", "消灭40只僵尸"),
    ("HEADSHOT", "爆头", "爆头10次"),
    ("BUY_GUN", "购买武器", "购买1把新武器"),
]
NO_GO = {"CONSUME_CASH", "CONSUME_DIA", "KILL_ZOMBIE", "HEADSHOT"}
# Each box's cash and diamonds, and the energy that opens it (where it sits on the bar).
BOX_CASH = [500, 1000, 2000, 3000, 5000]
BOX_DIA = [2, 5, 10, 15, 20]
BOX_ENERGY = [20, 40, 60, 80, 100]

ROW_STEP = 105
ROW_SIZE = (1060, 96)
LIST_VIEW = (1100, 356)

BAR_WIDTH = 800
BAR_X0 = -400          # the bar's left end from the panel's centre
BAR_Y = -128           # the bar's centre from the panel's top
BOX_Y = -214           # the boxes' centres from the panel's top
BAR_BACK = [0.08, 0.09, 0.12, 1]
BAR_FILL = [0.95, 0.6, 0.15, 1]
DONE_GREEN = [0.25, 0.7, 0.35, 1]

# The sign-in calendar: what each day cell pays (kind, content) and shows.
SIGN_DAYS = [("CASH", "500"), ("BUYGUN", "MP5"), ("DIAMOND", "30"), ("CASH", "20000"),
             ("DIAMOND", "50"), ("CASH", "60000"), ("CASH", "100000")]

GUN_NAMES = {"Desert Eagle": "沙漠之鹰"}


def gun_sprite(name):
    return "guns/gun_" + re.sub(r"[^A-Za-z0-9]", "", name)


def bind(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def click(name, rect_comp, color, target, method, arg=None, children=(), sprite=None, active=True, extra=()):
    return ui(name, rect_comp, [image(color, sprite, raycast=True),
                                {"type": "Button", "onClick": [bind(target, method, arg)]}] + list(extra),
              children, active=active)


def caption(value, size=28, color=WHITE):
    return ui("Label", stretch(), [text(value, size, color=color)])


# ---- sprites ----

SPRITES = {
    "daily/box_normal": flat_sprite([0.55, 0.35, 0.15, 1], (96, 60), "宝箱"),
    "daily/box_open": flat_sprite([0.95, 0.78, 0.3, 1], (96, 60), "已开启", (0.25, 0.15, 0.05, 1)),
    "daily/sign_claimable": flat_sprite([0.95, 0.6, 0.1, 1], (116, 44), "领取"),
    "daily/sign_claimed": flat_sprite([0.4, 0.4, 0.44, 1], (116, 44), "已领取"),
    "daily/sign_waiting": flat_sprite([0.27, 0.3, 0.37, 1], (116, 44), "未到", (0.7, 0.72, 0.78, 1)),
}


# ---- the daily task screen ----

def task_row(i):
    key, name, desc = TASKS[i]
    base = "Panel/List/Viewport/Content/%s/" % key
    row = {"type": "DailyItemInfo", "task": key, "_taskName": name, "_taskDesc": desc,
           "enegeryNum": base + "EnergyBack/Energy", "taskName": base + "Name", "taskDesc": base + "Desc",
           "numOfTimes": base + "Count", "btnGo": base + "GoButton", "complete": base + "Complete"}
    # Anchored at the content's bottom edge (its pivot): the code's local positions are the same.
    return ui(key, rect((0.5, 0), (0, ROW_STEP * i + ROW_STEP / 2), ROW_SIZE), [image(CARD_LIGHT), row], [
        ui("EnergyBack", rect((0, 0.5), (70, 0), (112, 72)), [image(CARD)], [
            ui("Energy", stretch(), [text("+0", 32, color=GOLD)]),
        ]),
        label("Name", rect((0, 0.5), (320, 20), (340, 40)), name, 30, "MiddleLeft"),
        label("Desc", rect((0, 0.5), (390, -22), (480, 34)), desc, 22, "MiddleLeft", MUTED),
        label("Count", rect((0.5, 0.5), (200, 0), (200, 50)), "0/0", 30, color=CASH_COLOR),
        click("GoButton", rect((1, 0.5), (-100, 0), (150, 62)), GREEN, base[:-1], "OnGoPressed",
              children=[caption("前往", 28)], active=key not in NO_GO),
        ui("Complete", rect((1, 0.5), (-100, 0), (150, 62)), [image(DONE_GREEN)],
           [caption("已完成", 28)], active=False),
    ])


def energy_box(i):
    base = "Panel/Boxes/Box%d" % i
    info = {"type": "DailyBoxInfo", "normal": "daily/box_normal", "open": "daily/box_open", "bg": base + "/Bg",
            "cashNum": base + "/CashRow/Cash", "diaNum": base + "/DiaRow/Dia", "pressed": base + "/Pressed",
            "boxRed": base + "/RedPoint"}
    x = BAR_X0 + BAR_WIDTH * BOX_ENERGY[i] // 100

    def amount(row, node, sprite, color, y):
        return ui(row, rect((0.5, 0.5), (0, y), (128, 28)), children=[
            ui("Icon", rect((0, 0.5), (22, 0), (24, 24)), [image(WHITE, sprite)]),
            ui(node, rect((0, 0.5), (80, 0), (84, 28)), [text("0", 22, "MiddleLeft", color)]),
        ])
    return ui("Box%d" % i, rect((0.5, 1), (x, BOX_Y), (140, 136)),
              [image(CARD, raycast=True), {"type": "Button", "onClick": [bind(base, "DoPressed")]}, info], [
                  ui("Bg", rect((0.5, 1), (0, -40), (96, 60)), [image(WHITE, "daily/box_normal")]),
                  amount("CashRow", "Cash", COIN_SPRITE, CASH_COLOR, -22),
                  amount("DiaRow", "Dia", DIAMOND_SPRITE, DIAMOND_COLOR, -50),
                  ui("Pressed", stretch(), [image([0, 0, 0, 0.45])], [
                      ui("Need", rect((0.5, 1), (0, -40), (128, 34)),
                         [text("%d活跃度" % BOX_ENERGY[i], 22, color=WHITE)]),
                  ], active=False),
                  red_dot("RedPoint"),
              ])


def build_daily():
    screen = {"percent": "Panel/EnergyRow/Bar/Fill", "title": "Panel/EnergyRow/Number", "tip": "Panel/Tip",
              "boxCash": BOX_CASH, "boxDia": BOX_DIA,
              "box": ["Panel/Boxes/Box%d" % i for i in range(5)],
              # Last task first: the list then reads top down in task order (see above).
              "allItems": ["Panel/List/Viewport/Content/" + TASKS[i][0] for i in reversed(range(len(TASKS)))]}
    bar = ui("EnergyRow", rect((0.5, 1), (0, BAR_Y), (1100, 58)), [image(CARD)], [
        ui("Bar", rect((0.5, 0.5), (BAR_X0 + BAR_WIDTH // 2, 0), (BAR_WIDTH, 28)), [image(BAR_BACK)], [
            ui("Fill", stretch(), [image(BAR_FILL, fillMethod="Horizontal", fillAmount=0)]),
        ]),
        label("Caption", rect((0.5, 0.5), (BAR_X0 - 80, 0), (130, 46)), "活跃度", 28, "MiddleRight", GOLD),
        label("Number", rect((0.5, 0.5), (BAR_X0 + BAR_WIDTH + 60, 0), (90, 46)), "0", 32, "MiddleLeft", GOLD),
    ])
    boxes = ui("Boxes", stretch(), children=[energy_box(i) for i in range(5)])
    content_h = ROW_STEP * len(TASKS)
    content = ui("Content", rect((0.5, 1), (0, -content_h), (ROW_SIZE[0], content_h), pivot=(0.5, 0)),
                 children=[task_row(i) for i in range(len(TASKS))])
    listing = ui("List", rect((0.5, 0), (0, 20 + LIST_VIEW[1] // 2), LIST_VIEW),
                 [image(CARD, raycast=True),
                  {"type": "ScrollRect", "content": "Panel/List/Viewport/Content",
                   "viewport": "Panel/List/Viewport", "horizontal": False, "movementType": "Clamped"}], [
                     ui("Viewport", rect((0, 0), (0, 0), (-16, -16), anchor_max=(1, 1)),
                        [image(CARD), {"type": "Mask", "showMaskGraphic": True}], [content]),
                 ])
    hint = ui("Hint", rect((0.5, 0), (-300, 400), (460, 30)),
              form_text("按住鼠标上下拖动，查看全部任务", "上下滑动，查看全部任务", 20, "MiddleLeft", MUTED))
    # The message of a go button: a little kick, then it fades and lets clicks through.
    # Beside the drag hint, between the boxes and the list, where it covers nothing.
    tip = ui("Tip", rect((0.5, 0), (250, 400), (640, 34)),
             [text("巴拉巴拉巴拉", 26, "MiddleRight", ORANGE),
              tween("PunchScale", 0.3, endValueV3=[0.12, 0.12, 0], vibrato=6),
              tween("Fade", 0.5, endValueFloat=0, delay=1.6)], active=False)
    free = ui("FreeDiamond", rect((1, 1), (-210, -50), (240, 56)),
              [image(DIAMOND_COLOR[:3] + [1], raycast=True), {"type": "Button"},
               {"type": "FreeDiamond", "page": "UIDaily"}], [
                  ui("Icon", rect((0, 0.5), (30, 0), (34, 34)), [image(WHITE, DIAMOND_SPRITE)]),
                  ui("Label", rect((0.5, 0.5), (16, 0), (190, 50)), [text("看视频 +2", 26, color=[0.05, 0.1, 0.2, 1])]),
              ])
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (1180, 700)), [image(PANEL)], [
        title("每日任务", 480),
        free,
        bar,
        boxes,
        hint,
        listing,
        tip,
        close_button("OnKeyBackPressed"),
    ])
    return popup_root("UIDaily", screen, [panel])


# ---- the lottery screen ----

REEL_X = [-330, 0, 330]
REEL_Y = 10
LIGHT_ROWS = (("Top", 236), ("Bottom", -216))
LIGHTS_PER_ROW = 14
DARK = [0.08, 0.09, 0.12, 1]


def reel_template():
    path = os.path.join(HERE, "..", "assets", "templates", "lottery", "LotteryReel.json")
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


def reel_cell(cell):
    """One cell of a reel, with the template's reward and place, drawn as a coin, a diamond or a gun."""
    info = component(cell, "LotteryItemInfo")
    place = component(cell, "RectTransform")
    w, h = place["sizeDelta"]
    kind = info["lotteryType"]
    if kind == "GUN":
        name = info["gunName"]
        face = [ui("Gun", rect((0.5, 0.5), (0, 14), (130, 46)),
                   [image(WHITE, gun_sprite(name), preserveAspect=True)]),
                label("Num", rect((0.5, 0.5), (0, -34), (136, 34)), GUN_NAMES.get(name, name), 22, color=GOLD)]
        color = [0.3, 0.22, 0.4, 1]
    else:
        sprite, number = (COIN_SPRITE, CASH_COLOR) if kind == "CASH" else (DIAMOND_SPRITE, DIAMOND_COLOR)
        face = [ui("Icon", rect((0.5, 0.5), (0, 16), (56, 56)), [image(WHITE, sprite)]),
                label("Num", rect((0.5, 0.5), (0, -34), (136, 34)), str(info["num"]), 26, color=number)]
        color = [0.2, 0.22, 0.28, 1] if kind == "CASH" else [0.16, 0.24, 0.32, 1]
    return ui(cell["name"], rect((0.5, 0.5), place["anchoredPosition"], (w, h)),
              [image(color), {"type": "LotteryItemInfo", "lotteryType": kind, "num": info["num"],
                              "gunName": info["gunName"]}],
              [ui("Edge", rect((0.5, 0), (0, 1), (w, 2)), [image(DARK)])] + face)


def reel(slot, source):
    item = component(source, "LotteryItem")
    size = component(source, "RectTransform")["sizeDelta"]
    base = "Panel/Reels/Reel%d" % slot
    fields = {"type": "LotteryItem", "index": slot,
              "allRewards": [base + "/" + c["name"] for c in source["children"]]}
    fields.update({k: item[k] for k in ("probability", "spin", "Stop", "reward")})
    return ui("Reel%d" % slot, rect((0.5, 0.5), (REEL_X[slot], REEL_Y), size),
              [image(DARK), {"type": "Mask", "showMaskGraphic": True}, fields],
              [reel_cell(c) for c in source["children"]])


def slot_buttons(slot):
    """Under each reel: the free spin or, in its place once used, the diamond spin; the video spin."""
    x = REEL_X[slot]
    y = -270
    return [
        click("Free%d" % slot, rect((0.5, 0.5), (x - 80, y), (150, 60)), GREEN, ".", "OnLotteryItemPressed",
              slot, [caption("免费抽奖", 26)]),
        click("Dia%d" % slot, rect((0.5, 0.5), (x - 80, y), (150, 60)), ORANGE, ".", "OnDiaPressed", slot, [
            ui("Icon", rect((0, 0.5), (28, 0), (30, 30)), [image(WHITE, DIAMOND_SPRITE)]),
            ui("Label", rect((0.5, 0.5), (14, 0), (110, 50)), [text("3 抽奖", 26)]),
        ], active=False),
        click("Ad%d" % slot, rect((0.5, 0.5), (x + 80, y), (150, 60)), [0.2, 0.45, 0.75, 1], ".", "OnAdPressed",
              slot, [caption("看视频抽奖", 24)]),
    ]


def lights():
    """Two rows of lamps above and below the reels; neighbours blink in turn."""
    out = []
    span = 1000
    for row, y in LIGHT_ROWS:
        for k in range(LIGHTS_PER_ROW):
            x = round(-span / 2 + span * k / (LIGHTS_PER_ROW - 1), 1)
            out.append(ui("Light%s%d" % (row, k), rect((0.5, 0.5), (x, y), (26, 26)),
                          [image(WHITE, "menu/point_off")]))
    return out


def build_lottery():
    source = reel_template()
    lamps = lights()
    screen = {"allLotteryItems": ["Panel/Reels/Reel%d" % s for s in range(3)],
              "freeBtn": ["Panel/Buttons/Free%d" % s for s in range(3)],
              "diaBtn": ["Panel/Buttons/Dia%d" % s for s in range(3)],
              "adBtn": ["Panel/Buttons/Ad%d" % s for s in range(3)],
              "btnBack": "Panel/BackButton",
              "allLights": ["Panel/Lights/" + lamp["name"] for lamp in lamps],
              "on": "menu/point_on", "off": "menu/point_off"}
    buttons = []
    for s in range(3):
        buttons += slot_buttons(s)
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (1180, 700)), [image(PANEL)], [
        title("幸运抽奖", 480),
        ui("Lights", stretch(), children=lamps),
        ui("Frames", stretch(), children=[
            ui("Frame%d" % s, rect((0.5, 0.5), (REEL_X[s], REEL_Y), (176, 407)), [image(GOLD)], [
                ui("Inner", stretch_inset(6), [image(DARK)]),
            ]) for s in range(3)]),
        ui("Reels", stretch(), children=[reel(s, source) for s in range(3)]),
        # A reel stops with its prize in the middle row: two markers beside each reel point at it.
        ui("Markers", stretch(), children=[
            picture("Mark%d%s" % (s, side), rect((0.5, 0.5), (REEL_X[s] + dx, REEL_Y), (10, 127)), color=GOLD)
            for s in range(3) for side, dx in (("L", -98), ("R", 98))]),
        ui("Buttons", stretch(), children=buttons),
        click("BackButton", rect((0, 1), (100, -50), (160, 64)), GREY, ".", "OnKeyBackPressed",
              children=[caption("返回", 30)]),
    ])
    return popup_root("UILottery", screen, [panel])


def stretch_inset(px):
    return rect((0, 0), (0, 0), (-2 * px, -2 * px), anchor_max=(1, 1))


# ---- the sign-in screen ----

CELL = (140, 260)
CELL_STEP = 152


def day_cell(i):
    kind, content = SIGN_DAYS[i]
    name = "Day%d" % (i + 1)
    base = "Panel/Days/" + name
    cell = {"type": "DayReward", "cellType": kind, "rewardContent": content, "DayNum": base + "/DayNum",
            "RewardConut": base + "/RewardConut", "imgReward": base + "/Reward", "imgToday": base + "/Today",
            "Imgbtn": base + "/Button/Dot", "btnClose": "Panel/CloseButton",
            "btnArray": ["daily/sign_claimed", "daily/sign_claimable"]}
    if kind == "BUYGUN":
        reward = ui("Reward", rect((0.5, 0.5), (0, 30), (124, 52)), [image(WHITE, gun_sprite(content),
                                                                             preserveAspect=True)])
        amount = content
    else:
        reward = ui("Reward", rect((0.5, 0.5), (0, 30), (64, 64)),
                    [image(WHITE, COIN_SPRITE if kind == "CASH" else DIAMOND_SPRITE)])
        amount = "+" + content
    x = (i - 3) * CELL_STEP
    return ui(name, rect((0.5, 0.5), (x, -40), CELL), [image(CARD_LIGHT), cell], [
        ui("Today", stretch_inset(-5), [image(GOLD)], [ui("Inner", stretch_inset(5), [image(CARD_LIGHT)])],
           active=False),
        label("DayNum", rect((0.5, 1), (0, -28), (130, 40)), "第%d天" % (i + 1), 28, color=GOLD),
        reward,
        label("RewardConut", rect((0.5, 0.5), (0, -30), (136, 36)), amount, 24,
              color=DIAMOND_COLOR if kind == "DIAMOND" else CASH_COLOR),
        ui("Button", rect((0.5, 0), (0, 40), (116, 44)),
           [image(WHITE, "daily/sign_waiting", raycast=True),
            {"type": "Button", "interactable": False, "onClick": [bind(base, "OnclickReward")]}],
           [red_dot("Dot", (-2, -2), active=False)]),
    ])


def build_sign():
    screen = {"days": ["Panel/Days/Day%d" % (i + 1) for i in range(7)], "btnclose": "Panel/CloseButton"}
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (1140, 440)), [image(PANEL)], [
        title("七日签到", 480),
        ui("Hint", rect((0.5, 1), (0, -112), (900, 32)),
           form_text("每天登录可点击领取一次奖励", "每天登录可点按领取一次奖励", 22, color=MUTED)),
        ui("Days", stretch(), children=[day_cell(i) for i in range(7)]),
        close_button("OnBackPressed"),
    ])
    return popup_root("UISign", screen, [panel])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    for name, sprite in SPRITES.items():
        write_sprite(out, name, sprite)
    screens = os.path.join(out, "templates", "screens")
    for name, build in (("UIDaily", build_daily), ("UILottery", build_lottery), ("UISign", build_sign)):
        write_json(os.path.join(screens, name + ".json"), build())


if __name__ == "__main__":
    main()
