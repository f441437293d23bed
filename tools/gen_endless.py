#!/usr/bin/env python3
"""Generates the endless mode into assets/:

  scenes/Rotmarch_1_2000.json, Rotmarch_1_2001.json   the two endless arenas
  scenes/build.json                                    the build list, through gen_build_list.py
  templates/screens/UIEndlessMode.json                 the endless overlay beside the in-game screen
  templates/screens/UIEndlessAccount.json              the wave result
  templates/items/LuckyBox.json                        the lucky box a wave may place (primitives)
  materials/items/*.json                               its colours
  sprites/endless/*.json                               buff icons and names, the result's titles

An endless arena is a walled field with cover, the player's "Respawn" point, the camera rig and
screen frame of the story levels, several wave spawners that nothing but the endless loop starts
(no trigger boxes: the loop picks one at random for each wave), the points where a lucky box may
appear, the objective "LevelCtrl" with the target ENDLESS (which opens the overlay) and the loop
itself, the object "EndlessModeCtrl".

What the code relies on:
  * The overlay's tweens make the count: the banner's "tipIn" ends in DoTipOutAnimation, its
    "tipOut" in the first DoCount, and the count label's tween (restarted for each number) in the
    next DoCount, so four calls follow each banner: 3, 2, 1, START.
  * The overlay takes no pointer and no back key: nothing in it is a raycast target and it does
    not accept the back key, so the in-game screen below gets every touch and its pause.
  * The result's entry tween ("comeout") ends in DoStartScoreChangeAnimation.
  * Buff icons and names are listed by BuffType value (DOUBLE_DAMAGE .. INFINITE_BULLET).

The output is deterministic and committed; run the tool again after changing the content:

    python3 tools/gen_endless.py [--out ASSETS_DIR]

The level builders come from gen_levels.py and gen_battle_content.py, the screen builders from
gen_ingame_ui.py and gen_result_screens.py.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_build_list  # noqa: E402
import gen_levels as lv  # noqa: E402
from gen_battle_content import node, write  # noqa: E402
from gen_ingame_ui import WHITE, button, call, image, rect, stretch, text, tween, ui, write_json  # noqa: E402
from gen_result_screens import BLUE, DIM, GOLD, GREEN, GREY, PANEL, RED  # noqa: E402

# ---- the arenas ----

LUCKY_BOX_POINTS = "LuckyBoxPoints"


def endless_spawner(name, records):
    """A wave spawner that only the endless loop starts: the story levels' spawner without its
    trigger box, and silent at its start (the loop's count has already sounded)."""
    spawner = lv.wave_spawner(name, (0, 0, 1, 1), records)[0]
    comp = spawner["components"][0]
    comp.pop("_colliderScript")
    comp["startEffect"] = None
    return spawner


def lucky_box_points(points):
    children = [node("Point_%d" % (i + 1), (x, 0, z)) for i, (x, z) in enumerate(points)]
    return node(LUCKY_BOX_POINTS, (0, lv.f(), 0), children=children)


def endless_ctrl(waves, points):
    return node("EndlessModeCtrl", components=[{
        "type": "EndlessModeCtrl", "waveTime": 180, "allWaves": waves,
        "luckyBoxPoints": ["%s/Point_%d" % (LUCKY_BOX_POINTS, i + 1) for i in range(len(points))],
        "waveComplete": "sfx_wave_complete", "waveStart": "sfx_wave_start",
        "accountDelay": 1.5, "luckyBoxDelay": 5, "firstWaveDelay": 2}])


def ring(kind_list, radius_points, delay=1.2, first=0.5):
    """Records that rise one after another at the given points, a breath apart."""
    out = []
    for i, ((x, z), kind) in enumerate(zip(radius_points, kind_list)):
        out.append({"at": (x, z), "kind": kind, "delay": first if i == 0 else delay})
    return out


def arena(level_id, size, respawn, cover, boxes, waves, points, theme, wall_height):
    # Each in its own colours and behind a skyline, so the two never look alike.
    objects = lv.themed_field(*size, theme, wall_height)
    objects += lv.covers(cover)
    objects += lv.wood_boxes(boxes)
    objects.append(lv.respawn_node(*respawn))
    names = []
    for name, records in waves:
        objects.append(endless_spawner(name, records))
        names.append(name)
    objects.append(lucky_box_points(points))
    objects.append(lv.level_ctrl(level_id, "ENDLESS", 0, []))
    objects.append(endless_ctrl(names, points))
    objects += lv.frame_objects(respawn)
    objects += lv.backdrop(*size, theme)
    return objects


def arena_2000():
    """A square yard: the player starts in the middle; the waves rise along one side, at the
    corners, or all round, close enough to see coming."""
    north = [(-8, 14), (0, 15), (8, 14), (-4, 16), (4, 16), (0, 12)]
    corners = [(-14, 14), (14, 14), (14, -14), (-14, -14), (-12, 10), (12, -10)]
    around = [(0, 14), (14, 0), (0, -14), (-14, 0), (10, 10), (-10, -10), (10, -10)]
    waves = [
        ("Wave_North", ring(["E_NORMAL", "E_NORMAL", "E_NV", "E_NORMAL", "E_DOG", "E_NORMAL_2"], north)),
        ("Wave_Corners", ring(["E_NORMAL", "E_DOG", "E_NORMAL_3", "E_NORMAL", "E_ZIBAO", "E_NORMAL"], corners)),
        ("Wave_Around", ring(["E_NORMAL", "E_NORMAL_4", "E_NV", "E_NORMAL", "E_THROW", "E_NORMAL", "E_PAPA"],
                             around, delay=1.5)),
    ]
    cover = [("Cover_NE", 6, 6, 3, 1.2, 0.6), ("Cover_NW", -6, 6, 3, 1.2, 0.6),
             ("Cover_SE", 6, -6, 3, 1.2, 0.6), ("Cover_SW", -6, -6, 3, 1.2, 0.6),
             ("Pillar_N", 0, 9, 1.2, 3, 1.2), ("Pillar_S", 0, -9, 1.2, 3, 1.2)]
    boxes = [(-10, 3), (10, -3), (3, 12), (-3, -12)]
    points = [(-9, 0), (9, 0), (0, 6), (0, -6)]
    return arena(2000, (36, 36), (0, -3), cover, boxes, waves, points, "clay", 3)


def arena_2001():
    """A long courtyard between two rows of pillars: waves come from either end or out of the
    side bays."""
    south = [(-5, -24), (5, -24), (0, -26), (-8, -22), (8, -22), (0, -21)]
    north = [(-5, 24), (5, 24), (0, 26), (-8, 22), (8, 22), (0, 21)]
    bays = [(-11, 8), (11, 8), (-11, -8), (11, -8), (-11, 0), (11, 0), (0, 20)]
    waves = [
        ("Wave_South", ring(["E_NORMAL", "E_NORMAL", "E_DOG", "E_NORMAL_2", "E_NV", "E_NORMAL"], south)),
        ("Wave_North", ring(["E_NORMAL", "E_NORMAL_5", "E_NORMAL", "E_ZIBAO", "E_DOG", "E_NORMAL"], north)),
        ("Wave_Bays", ring(["E_NORMAL", "E_NORMAL", "E_NV", "E_THROW", "E_NORMAL_3", "E_NORMAL", "E_GUNZI"],
                           bays, delay=1.5)),
    ]
    cover = [("Pillar_W%d" % i, -6, z, 1.2, 3, 1.2) for i, z in enumerate((-15, -5, 5, 15))]
    cover += [("Pillar_E%d" % i, 6, z, 1.2, 3, 1.2) for i, z in enumerate((-15, -5, 5, 15))]
    cover += [("Cover_Mid", 0, 10, 4, 1.2, 0.6), ("Cover_Low", 0, -10, 4, 1.2, 0.6)]
    boxes = [(-3, 16), (3, -16), (-10, -12), (10, 12)]
    points = [(-3, 0), (3, 0), (0, 18), (0, -18)]
    return arena(2001, (26, 56), (0, 0), cover, boxes, waves, points, "night", 4.5)


ARENAS = {"Rotmarch_1_2000": arena_2000, "Rotmarch_1_2001": arena_2001}


# ---- the lucky box (templates/items/LuckyBox.json) ----

ITEMS_LAYER = 20


def lucky_box():
    def part(name, pos, scale, material, rotation=(0, 0, 0)):
        return {"name": name, "layer": ITEMS_LAYER, "position": list(pos), "rotation": list(rotation),
                "scale": list(scale),
                "components": [{"type": "MeshFilter", "mesh": "Cube"},
                               {"type": "MeshRenderer", "materials": ["items/" + material]}]}
    # A gold gift box with a red ribbon round it, spinning where it stands; touched through its trigger.
    return {"name": "LuckyBox", "layer": ITEMS_LAYER, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [0.9, 0.9, 0.9], "center": [0, 0.45, 0]},
        {"type": "RotateByTimeScript", "rotateSpeed": [0, 90, 0]},
        {"type": "LuckyBox"},
    ], "children": [
        part("Box", (0, 0.35, 0), (0.6, 0.6, 0.6), "LuckyBox"),
        part("RibbonX", (0, 0.35, 0), (0.64, 0.62, 0.14), "LuckyRibbon"),
        part("RibbonZ", (0, 0.35, 0), (0.14, 0.62, 0.64), "LuckyRibbon"),
        part("Bow", (0, 0.7, 0), (0.2, 0.12, 0.2), "LuckyRibbon", (0, 45, 0)),
    ]}


ITEM_MATERIALS = {
    "items/LuckyBox": {"shader": "Lit", "color": [1, 0.78, 0.2, 1]},
    "items/LuckyRibbon": {"shader": "Lit", "color": [0.85, 0.12, 0.1, 1]},
}


# ---- sprites (sprites/endless/) ----

# By BuffType value: colour, icon sign, name.
BUFFS = [
    ([0.8, 0.2, 0.15, 1], "双", "双倍伤害"),
    ([0.25, 0.5, 0.85, 1], "盾", "无敌"),
    ([0.85, 0.65, 0.1, 1], "分", "十倍积分"),
    ([0.55, 0.15, 0.6, 1], "杀", "一击必杀"),
    ([0.2, 0.65, 0.3, 1], "弹", "无限子弹"),
]


def sprites():
    out = {}
    for i, (color, sign, name) in enumerate(BUFFS):
        out["endless/buff_icon_%d" % i] = {"color": color, "size": [64, 64], "label": sign, "labelColor": WHITE}
        out["endless/buff_name_%d" % i] = {"color": [0.12, 0.13, 0.16, 1], "size": [200, 48], "label": name,
                                           "labelColor": [1, 0.92, 0.6, 1]}
    out["endless/title_win"] = {"color": [0.55, 0.38, 0.08, 1], "size": [420, 96], "label": "尸潮击退",
                                "labelColor": [1, 0.9, 0.45, 1]}
    out["endless/title_fail"] = {"color": [0.45, 0.1, 0.08, 1], "size": [420, 96], "label": "挑战结束",
                                 "labelColor": [1, 0.8, 0.75, 1]}
    return out


def buff_icon(i):
    return "endless/buff_icon_%d" % i


def buff_name(i):
    return "endless/buff_name_%d" % i


# ---- the overlay (templates/screens/UIEndlessMode.json) ----

HUD_BOX = [0, 0, 0, 0.45]


def hud_panel(name, anchor, pos, label, value_name, pivot):
    """A small box with a caption and a number, that scales in when a wave starts."""
    return ui(name, rect(anchor, pos, (220, 56), pivot=pivot),
              [image(HUD_BOX), tween("Scale", 0.3, endValueV3=[0, 0, 1], isFrom=True, easeType="OutBack")], [
                  ui("Caption", rect((0, 0.5), (50, 0), (80, 50)), [text(label, 24, "MiddleCenter", GOLD)]),
                  ui(value_name, rect((0, 0.5), (150, 0), (120, 50)), [text("0", 32, "MiddleCenter")]),
              ])


def build_overlay():
    time_panel = hud_panel("TimePanel", (1, 1), (-20, -115), "时间", "Time", (1, 1))
    score_panel = hud_panel("ScorePanel", (0, 1), (20, -150), "积分", "Score", (0, 1))
    enemy_panel = hud_panel("EnemyPanel", (0, 1), (20, -215), "剩余", "Enemies", (0, 1))

    # The banner folds open, stays a moment and folds away; that leads to the count.
    tip = ui("Tip", rect((0.5, 0.5), (0, 130), (720, 110)), [
        image([0.05, 0.05, 0.08, 0.75]),
        tween("Scale", 0.4, id="tipIn", endValueV3=[1, 0, 1], isFrom=True, easeType="OutBack",
              onComplete=call("DoTipOutAnimation")),
        tween("Scale", 0.3, id="tipOut", endValueV3=[1, 0, 1], delay=1.2, easeType="InQuad",
              onComplete=call("DoCount")),
    ], [ui("Desc", rect((0.5, 0.5), (0, 0), (700, 100)), [text("", 56, "MiddleCenter", GOLD)])])

    # Each number shrinks into place in a second; its end asks for the next step.
    count = ui("Count", rect((0.5, 0.5), (0, 0), (360, 200)), [
        text("", 120, "MiddleCenter", WHITE),
        tween("Scale", 1.0, endValueV3=[2, 2, 1], isFrom=True, easeType="OutQuad", onComplete=call("DoCount")),
    ], active=False)

    lucky = ui("LuckyBoxTip", rect((0.5, 1), (0, -110), (480, 60), pivot=(0.5, 1)), [
        image([0.55, 0.38, 0.08, 0.85]),
        tween("Scale", 0.3, id="luckyBox", endValueV3=[0, 0, 1], isFrom=True, easeType="OutBack"),
    ], [ui("Text", rect((0.5, 0.5), (0, 0), (460, 56)), [text("幸运宝箱出现了，快去拾取！", 28)])])

    slider_path = "Buff/Slider"
    buff = ui("Buff", rect((0, 0.5), (160, -20), (280, 110)), [
        image(HUD_BOX), tween("Scale", 0.3, id="buffcome", endValueV3=[0, 0, 1], isFrom=True, easeType="OutBack"),
    ], [
        ui("Icon", rect((0, 1), (44, -44), (64, 64)), [image(WHITE, buff_icon(0))]),
        ui("Name", rect((0, 1), (180, -44), (180, 48)), [image(WHITE, buff_name(0), preserveAspect=True)]),
        ui("Slider", rect((0.5, 0), (0, 20), (250, 16)),
           [{"type": "Slider", "interactable": False, "transition": "None",
             "fillRect": slider_path + "/FillArea/Fill", "minValue": 0, "maxValue": 1, "value": 1}],
           [ui("Background", stretch(), [image([0, 0, 0, 0.6])]),
            ui("FillArea", rect((0, 0), (0, 0), (-4, -4), anchor_max=(1, 1)), children=[
                ui("Fill", stretch(), [image([1, 0.8, 0.2, 1])])])]),
    ], active=False)

    screen = {
        "type": "UIEndlessMode", "page": "UIEndlessMode", "isBasePage": False,
        # The back key passes it by, to the in-game screen's pause.
        "acceptBackKey": False,
        "timeLabel": "TimePanel/Time", "countLabel": "Count", "scoreLabel": "ScorePanel/Score",
        "desc": "Tip/Desc", "enemyNum": "EnemyPanel/Enemies",
        "timeAni": "TimePanel", "scoreAni": "ScorePanel", "enemyNumAnimation": "EnemyPanel",
        "buffRoot": "Buff", "buffIcon": "Buff/Icon", "buffName": "Buff/Name", "buffSlider": slider_path,
        "icons": [buff_icon(i) for i in range(len(BUFFS))], "names": [buff_name(i) for i in range(len(BUFFS))],
        "buffAudio": ["sfx_buff"] * len(BUFFS), "countAudio": ["ui_count", "ui_count_start"],
        "tipIn": ["Tip"], "tipOut": ["Tip"], "tipCount": ["Count"], "tipBox": ["LuckyBoxTip"],
        "buffCome": ["Buff"],
    }
    # No background: the in-game screen below takes the touches.
    return ui("UIEndlessMode", stretch(), [screen],
              [time_panel, score_panel, enemy_panel, buff, lucky, tip, count])


# ---- the wave result (templates/screens/UIEndlessAccount.json) ----

def reward_row(name, label, y, value="0", color=WHITE, dia=None):
    """A caption and its cash amount; with dia, a diamond amount beside it (hidden when 0)."""
    children = [
        ui("Label", rect((0, 0.5), (110, 0), (200, 46)), [text(label, 28, "MiddleLeft")]),
        ui("CoinIcon", rect((0.5, 0.5), (-10, 0), (36, 36)), [image(WHITE, "menu/coin")]),
        ui(name, rect((0.5, 0.5), (70, 0), (110, 46)), [text(value, 30, "MiddleLeft", color)]),
    ]
    if dia:
        children.append(ui(dia, rect((1, 0.5), (-70, 0), (90, 46)), [text("0", 30, "MiddleLeft", color)], [
            ui("DiaIcon", rect((0, 0.5), (-24, 0), (36, 36)), [image(WHITE, "menu/diamond")])]))
    return ui(name + "Row", rect((0.5, 1), (0, y), (560, 48)), children=children)


def build_account():
    rows = [reward_row("MissionCash", "波次奖励", -250, dia="MissionDia"),
            reward_row("KillCash", "击杀奖励", -302),
            reward_row("HeadShotCash", "爆头奖励", -354),
            reward_row("TotalCash", "合计", -414, color=GOLD, dia="TotalDia")]
    score = ui("ScoreRow", rect((0.5, 1), (0, -160), (560, 70)), children=[
        ui("Label", rect((0, 0.5), (80, 0), (140, 60)), [text("总积分", 30, "MiddleLeft", GOLD)]),
        ui("Score", rect((0.5, 0.5), (10, 0), (220, 66)), [text("0", 52, "MiddleCenter", GOLD)]),
        ui("AddScore", rect((1, 0.5), (-70, 0), (140, 60)), [text("+0", 36, "MiddleCenter", [0.5, 1, 0.5, 1])]),
    ])
    buttons = [
        button("DoubleButton", rect((0.5, 0), (-250, 60), (220, 76)), "免费双倍", "OnDoublePressed", BLUE, 30),
        button("NextButton", rect((0.5, 0), (0, 60), (220, 76)), "下一波", "OnNextPressed", GREEN, 30),
        button("RetryButton", rect((0.5, 0), (0, 60), (220, 76)), "再来一次", "OnRestartPressed", GREEN, 30),
        button("BackButton", rect((0.5, 0), (250, 60), (220, 76)), "返回菜单", "OnBackPressed", GREY, 30),
    ]
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (780, 620)), [
        image(PANEL),
        tween("Scale", 0.35, id="comeout", endValueV3=[0.3, 0.3, 1], isFrom=True, easeType="OutBack",
              onComplete=call("DoStartScoreChangeAnimation")),
    ], [ui("Title", rect((0.5, 1), (0, -70), (420, 96)), [image(WHITE, "endless/title_win")]), score]
       + rows + buttons)
    screen = {
        "type": "UIEndlessAccount", "page": "UIEndlessAccount", "isBasePage": False,
        "scoreLabel": "Panel/ScoreRow/Score", "addScoreLabel": "Panel/ScoreRow/AddScore",
        "textMissionCash": "Panel/MissionCashRow/MissionCash", "textMissionDia": "Panel/MissionCashRow/MissionDia",
        "killCash": "Panel/KillCashRow/KillCash", "headShotCash": "Panel/HeadShotCashRow/HeadShotCash",
        "totalCash": "Panel/TotalCashRow/TotalCash", "totalDia": "Panel/TotalCashRow/TotalDia",
        "title": "Panel/Title", "spWin": "endless/title_win", "spFail": "endless/title_fail",
        "btnRetry": "Panel/RetryButton", "btnNext": "Panel/NextButton", "btnDouble": "Panel/DoubleButton",
        "number_loop": "ui_number_loop", "comeout": ["Panel"], "scoreChangeTime": 2,
    }
    return ui("UIEndlessAccount", stretch(), [image(DIM, raycast=True), screen], [panel])


# ---- output ----

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for name, build in ARENAS.items():
        objects = build()
        for o in objects:
            if o.get("components") is None:
                o.pop("components", None)
        write(os.path.join(out, "scenes", name + ".json"), {"objects": objects})
    write_json(os.path.join(out, "templates", "items", "LuckyBox.json"), lucky_box())
    for name, material in ITEM_MATERIALS.items():
        write_json(os.path.join(out, "materials", name + ".json"), material)
    for name, sprite in sprites().items():
        write_json(os.path.join(out, "sprites", name + ".json"), sprite)
    screens = os.path.join(out, "templates", "screens")
    write_json(os.path.join(screens, "UIEndlessMode.json"), build_overlay())
    write_json(os.path.join(screens, "UIEndlessAccount.json"), build_account())
    gen_build_list.write(out)


if __name__ == "__main__":
    main()
