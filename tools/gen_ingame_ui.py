#!/usr/bin/env python3
"""Generates the in-game screen and the trial-gun offer into assets/:

  templates/screens/UIInGame.json   the overlay of every level (laid out on a 1280-wide canvas)
  templates/screens/UITryGun.json   the one-button trial-gun offer
  sprites/ingame/*.png              white shapes the screen tints: radar arrow, joystick ring and knob
  sprites/ingame/*.json             flat labelled placeholders: objective icons, headshot flash, gun
  sprites/guns/gun_<name>.json      the 23 gun pictures (the registry's "gunSprite" table names them)

The output is deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_ingame_ui.py [--out ASSETS_DIR]

What the code relies on:
  * The joystick base is anchored at the canvas's bottom-left corner (the code places it in canvas
    units from the touch position); the knob is anchored at the base's centre.
  * The radar arrows are anchored at the screen centre and point up at rest (the code turns them).
  * "TeachShoot" has a child named "Text"; both carry the tweens that take the hint away.
  * The headshot picture's tween ends in ShotHeadFadeOut (the fade of the flash).
  * "ChangeGunButton" and its "Label": the screen greys both out while there is no second gun.

The texts are Chinese. Where a text speaks of the input it carries both wordings (form_text): the
screen's Text holds the keyboard-and-mouse one, and InputFormText swaps in the touch one when the
game is played by touch.
"""
import argparse
import json
import math
import os
import struct
import zlib

UI_LAYER = 5
WHITE = [1, 1, 1, 1]


# ---- shapes (PNG, white on transparent, anti-aliased by supersampling) ----

def png_bytes(width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shape_png(size, inside, samples=4):
    """inside(u, v) -> bool for u, v in [0, 1] with v up; coverage becomes alpha."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    u = (px + (sx + 0.5) / samples) / size
                    v = 1.0 - (py + (sy + 0.5) / samples) / size
                    hits += 1 if inside(u, v) else 0
            a = round(255 * hits / (samples * samples))
            row += [255, 255, 255, a]
        rows.append(row)
    return png_bytes(size, size, rows)


def arrow(u, v):
    # A chevron pointing up (+v): the radar arrow at rest points straight ahead.
    x, y = u - 0.5, v
    in_head = y >= 0.35 and abs(x) <= (1.0 - y) * 0.75 and y <= 0.95
    in_notch = y < 0.6 and abs(x) < (0.6 - y) * 0.9
    return in_head and not in_notch


def ring(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    return 0.40 <= r <= 0.48


def disc(u, v):
    return math.hypot(u - 0.5, v - 0.5) <= 0.48


SHAPES = {"ingame_arrow": (64, arrow), "ingame_ring": (128, ring), "ingame_disc": (64, disc)}


def vignette_png(w=128, h=72):
    """White with an alpha that is 0 inside an ellipse around the middle and rises to 1 at the
    edges: the hurt overlays tint it, so the middle of the view stays clear."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            u = (px + 0.5) / w * 2 - 1
            v = (py + 0.5) / h * 2 - 1
            r = math.hypot(u, v) / math.sqrt(2)  # 0 in the middle, 1 in the corners
            t = max(0.0, min(1.0, (r - 0.35) / 0.45))
            row += [255, 255, 255, round(255 * t * t * (3 - 2 * t))]
        rows.append(row)
    return png_bytes(w, h, rows)

# Flat labelled placeholders (sprite JSON).
LABELS = {
    "ingame_target_none": ([0.3, 0.3, 0.3, 1], [64, 64], "", WHITE),
    "ingame_target_kill": ([0.75, 0.15, 0.12, 1], [64, 56], "击杀", WHITE),
    "ingame_target_headshot": ([0.85, 0.45, 0.1, 1], [64, 56], "爆头", WHITE),
    "ingame_target_boss": ([0.5, 0.1, 0.55, 1], [64, 56], "首领", WHITE),
    "ingame_target_survive": ([0.15, 0.45, 0.75, 1], [64, 56], "坚持", WHITE),
    "ingame_target_defend": ([0.15, 0.6, 0.25, 1], [64, 56], "保护", WHITE),
    "ingame_target_endless": ([0.6, 0.55, 0.1, 1], [64, 56], "波次", WHITE),
    "ingame_headshot": ([0.8, 0.08, 0.08, 1], [300, 70], "爆头！", WHITE),
    "ingame_skull": ([0.95, 0.95, 0.9, 1], [60, 60], "杀", [0.6, 0.05, 0.05, 1]),
    "ingame_hp": ([0.8, 0.1, 0.12, 1], [80, 56], "生命", WHITE),
    "ingame_gun": ([0.25, 0.27, 0.3, 1], [170, 80], "枪", WHITE),
    "ingame_trygun": ([0.2, 0.22, 0.26, 1], [300, 130], "UMP45", [1, 0.85, 0.3, 1]),
}
# The gun pictures of the registry's gunSprite table, in sprite-index order (pistols, shotguns, rifles).
GUN_SPRITES = ["DBF", "DesertEagle", "M9", "M629", "M1911", "P99", "CAKRA", "FNSLP", "KelTecKSG", "SAPS12", "UTS15",
               "XMAS1300", "AK47", "AUG", "FAMAS", "G36", "GHOST", "HK416", "M4", "M60", "M249", "MP5", "UMP45"]


# A flat bar: shown in the 170x80 gun box keeping its aspect, its label small enough for the
# longest gun name.
GUN_PICTURE = [170, 56]


# The picture shows the gun's name as the game configuration writes it.
GUN_LABELS = {"DesertEagle": "Desert Eagle", "FNSLP": "FN SLP", "KelTecKSG": "Kel-Tec KSG", "SAPS12": "SPAS12"}


def gun_sprite_color(index):
    if index < 6:
        return [0.32, 0.34, 0.38, 1]
    if index < 12:
        return [0.42, 0.3, 0.2, 1]
    return [0.22, 0.32, 0.22, 1]


TARGET_ICONS = ["ingame_target_none", "ingame_target_kill", "ingame_target_headshot", "ingame_target_boss",
                "ingame_target_survive", "ingame_target_defend", "ingame_target_endless"]


# ---- UI nodes ----

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def ui(name, rect_comp, components=(), children=(), active=True):
    n = {"name": name, "layer": UI_LAYER}
    if not active:
        n["active"] = False
    n["components"] = [rect_comp] + list(components)
    if children:
        n["children"] = list(children)
    return n


def image(color=WHITE, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def text(value, size, align="MiddleCenter", color=WHITE, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
         "raycastTarget": False, "horizontalOverflow": "Overflow"}
    c.update(extra)
    return c


def form_text(desktop, touch, size, align="MiddleCenter", color=WHITE, **extra):
    """A text in two wordings, keyboard and mouse or touch: the components of its object."""
    return [text(desktop, size, align, color, **extra),
            {"type": "InputFormText", "desktopText": desktop, "touchText": touch}]


def tween(kind, duration, replay=True, **fields):
    """A tween the code restarts: it never plays by itself and survives its completion."""
    t = {"type": "TweenAnimation", "animationType": kind, "duration": duration}
    if replay:
        t.update({"autoPlay": False, "autoKill": False})
    t.update(fields)
    return t


def call(method):
    return [{"target": ".", "method": method}]


def button(name, rect_comp, label, method, color, label_size=28):
    return ui(name, rect_comp,
              [image(color, raycast=True), {"type": "Button", "onClick": call(method)}],
              [ui("Label", stretch(), [text(label, label_size)])])


def build_ingame():
    blood = ui("BloodImage", stretch(), [image([0.75, 0.0, 0.0, 0.6], "ingame_vignette")], active=False)

    arrow_kind = lambda name, color, active=False: ui(  # noqa: E731
        name, rect((0.5, 0.5), (0, 0), (34, 34)), [image(color, "ingame_arrow")], active=active)
    radar = ui("Radar", rect((0.5, 0.5), (0, 0), (0, 0)), children=[
        arrow_kind("EnemyArrow", [1, 1, 1, 1]),
        arrow_kind("NpcArrow", [0.3, 1, 0.4, 1]),
        arrow_kind("BoxArrow", [1, 0.85, 0.2, 1]),
    ])

    joystick = ui("MoveJoyStick", rect((0, 0), (-9999, -9999), (200, 200)),
                  [image([1, 1, 1, 0.55], "ingame_ring")],
                  [ui("Thumb", rect((0.5, 0.5), (0, 0), (90, 90)), [image([1, 1, 1, 0.7], "ingame_disc")])])

    hp = ui("HpPanel", rect((0, 1), (20, -20), (280, 70), pivot=(0, 1)), [image([0, 0, 0, 0.35])], [
        ui("HpIcon", rect((0, 0.5), (50, 0), (80, 56)), [image(WHITE, "ingame_hp")]),
        ui("PlayerHp", rect((0, 0.5), (185, 0), (150, 70)), [text("100", 44, "MiddleLeft")]),
    ])
    mission = ui("MissionDesc", rect((0, 1), (20, -100), (520, 40), pivot=(0, 1)),
                 [text("", 24, "MiddleLeft", [1, 0.92, 0.7, 1])])

    # The progress box comes in (scale from 0) when the banner leaves; the number punches on change.
    process = ui("RewardTargetProcess", rect((0.5, 1), (0, -20), (280, 70), pivot=(0.5, 1)),
                 [image([0, 0, 0, 0.45]), tween("Scale", 0.35, endValueV3=[0, 0, 1], isFrom=True,
                                                easeType="OutBack")], [
        ui("RewardIcon", rect((0, 0.5), (44, 0), (64, 56)), [image(WHITE, TARGET_ICONS[0])]),
        ui("RewardMissionNum", rect((0, 0.5), (170, 0), (180, 60)),
           [text("", 36, "MiddleCenter"), tween("PunchScale", 0.3, endValueV3=[0.4, 0.4, 0], vibrato=6)]),
    ])
    # The banner: its strip and text come in; later the banner itself folds away.
    banner = ui("RewardMissionTarget", rect((0.5, 0.5), (0, 170), (900, 90)),
                [tween("Scale", 0.3, endValueV3=[1, 0, 1], easeType="InQuad")], [
        ui("Bg", rect((0.5, 0.5), (0, 0), (900, 90)),
           [image([0.05, 0.05, 0.08, 0.7]), tween("Scale", 0.35, endValueV3=[0, 1, 1], isFrom=True)]),
        ui("RewardMissionDesc", rect((0.5, 0.5), (0, 0), (880, 80)),
           [text("", 40, "MiddleCenter", [1, 0.85, 0.3, 1]), tween("Fade", 0.5, endValueFloat=0, isFrom=True)]),
    ])

    npc_hp = ui("NpcHp", rect((0.5, 1), (0, -105), (320, 26), pivot=(0.5, 1)), [image([0, 0, 0, 0.6])], [
        ui("ImageHp", rect((0, 0), (0, 0), (-6, -6), anchor_max=(1, 1)),
           [image([0.2, 0.85, 0.3, 1], fillMethod="Horizontal", fillAmount=1)]),
    ], active=False)

    clear = [1, 1, 1, 0]
    headshot = ui("HeadShot", rect((0.5, 0.5), (0, 190), (0, 0)), children=[
        ui("HeadShotImg", rect((0.5, 0.5), (0, 0), (300, 70)),
           [image(clear, "ingame_headshot"),
            tween("Scale", 0.6, endValueV3=[1.8, 1.8, 1], isFrom=True, easeType="OutBack",
                  onComplete=call("ShotHeadFadeOut"))]),
        ui("HeadShotIcon", rect((0.5, 0.5), (-195, 0), (56, 56)),
           [image(clear, "ingame_skull"), tween("PunchScale", 0.4, endValueV3=[0.5, 0.5, 0], vibrato=5)]),
        ui("HeadShotNum", rect((0.5, 0.5), (215, 0), (100, 56)), [text("", 40, "MiddleLeft", clear)]),
    ])

    slider = ui("ReloadSlider", rect((0, 1), (0, 24), (360, 22), pivot=(0, 0)),
                [{"type": "Slider", "interactable": False, "transition": "None",
                  "fillRect": "AmmoPanel/ReloadSlider/FillArea/Fill", "minValue": 0, "maxValue": 1, "value": 0}],
                [ui("Background", stretch(), [image([0, 0, 0, 0.6])]),
                 ui("FillArea", rect((0, 0), (0, 0), (-4, -4), anchor_max=(1, 1)), children=[
                     ui("Fill", stretch(), [image([1, 0.8, 0.2, 1])])])],
                active=False)
    ammo = ui("AmmoPanel", rect((1, 0), (-30, 30), (360, 110), pivot=(1, 0)), [image([0, 0, 0, 0.35])], [
        ui("GunSprite", rect((0, 0.5), (95, 0), (170, 80)), [image(WHITE, "ingame_gun", preserveAspect=True)]),
        ui("CurBullet", rect((1, 0.5), (-150, 0), (110, 70)), [text("0", 52, "MiddleRight")]),
        ui("Slash", rect((1, 0.5), (-85, -8), (20, 50)), [text("/", 32)]),
        ui("MaxBullet", rect((1, 0.5), (-40, -8), (70, 50)), [text("0", 30, "MiddleLeft")]),
        slider,
    ])
    reload_btn = button("ReloadButton", rect((1, 0), (-110, 240), (160, 70)), "换弹", "OnReloadPressed",
                        [0.2, 0.45, 0.7, 0.85], 30)
    switch_btn = button("ChangeGunButton", rect((1, 0), (-290, 240), (160, 70)), "换枪", "OnChangeGunPressed",
                        [0.35, 0.35, 0.4, 0.85], 30)
    pause_btn = button("PauseButton", rect((1, 1), (-20, -20), (80, 80), pivot=(1, 1)), "II", "OnPausePressed",
                       [0.1, 0.1, 0.12, 0.7], 36)

    # Above the reload and switch buttons, right of the crosshair.
    teach_shoot = ui("TeachShoot", rect((0.75, 0.5), (0, 30), (520, 150)),
                     [image([0, 0, 0, 0.55]), tween("Fade", 0.5, endValueFloat=0)], [
        ui("Text", rect((0.5, 0.5), (0, 0), (500, 140)),
           form_text("点击屏幕右半边开始瞄准\n移动鼠标转向，枪会自动开火",
                     "触摸屏幕右半边瞄准\n拖动转向，枪会自动开火", 30)
           + [tween("Fade", 0.5, endValueFloat=0)]),
    ], active=False)
    # Left of the crosshair, above the character's head.
    teach_move = ui("TeachMove", rect((0.25, 0.5), (0, -30), (520, 110)),
                    [image([0, 0, 0, 0.55]), tween("Fade", 0.6, replay=False, endValueFloat=0, delay=4)], [
        ui("Text", rect((0.5, 0.5), (0, 0), (500, 100)),
           form_text("按 W A S D 或方向键移动\n右键放开鼠标，按 Esc 暂停", "在屏幕左半边拖动来移动", 28)
           + [tween("Fade", 0.6, replay=False, endValueFloat=0, delay=4)]),
    ], active=False)
    count_down = ui("CountDown", rect((0.5, 1), (0, -140), (300, 60), pivot=(0.5, 1)),
                    [text("", 44), tween("PunchScale", 0.4, endValueV3=[0.3, 0.3, 0], vibrato=5)])

    screen = {
        "type": "UIInGame", "page": "UIInGame", "isBasePage": False,
        "playerHp": "HpPanel/PlayerHp", "curBullet": "AmmoPanel/CurBullet", "maxBullet": "AmmoPanel/MaxBullet",
        "gunSprite": "AmmoPanel/GunSprite", "moveJoyStick": "MoveJoyStick", "moveJoySticThumb": "MoveJoyStick/Thumb",
        "reloadSlider": "AmmoPanel/ReloadSlider", "missionDesc": "MissionDesc",
        "rewardMissionTarget": "RewardMissionTarget", "rewardMissionDesc": "RewardMissionTarget/RewardMissionDesc",
        "rewardMissionNum": "RewardTargetProcess/RewardMissionNum", "rewardTargetProcess": "RewardTargetProcess",
        "rewardIcon": "RewardTargetProcess/RewardIcon", "rewardTypeIcons": TARGET_ICONS,
        "bloodImage": "BloodImage", "npcHp": "NpcHp", "imageHp": "NpcHp/ImageHp",
        "headShotImg": "HeadShot/HeadShotImg", "headShotIcon": "HeadShot/HeadShotIcon",
        "headShotNum": "HeadShot/HeadShotNum", "teachShoot": "TeachShoot", "teachMove": "TeachMove",
        "enemyRadarTemplete": "Radar/EnemyArrow", "npcRadar": "Radar/NpcArrow", "boxRadarTemplete": "Radar/BoxArrow",
        "countDown": "CountDown", "timeObject": "CountDown", "changeGunButton": "ChangeGunButton",
        # Arrows sit around the crosshair; story level 2 offers the trial gun.
        "radarRadius": 130, "tryGunLevelID": 2,
    }
    # The transparent background takes the touches that reach the screen itself (the tutorial).
    return ui("UIInGame", stretch(), [image([0, 0, 0, 0], raycast=True), screen], [
        blood, radar, joystick, hp, mission, process, banner, npc_hp, headshot, ammo, reload_btn, switch_btn,
        pause_btn, teach_shoot, teach_move, count_down])


def build_try_gun():
    return ui("UITryGun", stretch(), [image([0, 0, 0, 0.6], raycast=True),
                                      {"type": "UITryGun", "page": "UITryGun", "isBasePage": False}], [
        ui("Panel", rect((0.5, 0.5), (0, 0), (560, 360)), [image([0.12, 0.13, 0.16, 0.95])], [
            ui("Title", rect((0.5, 1), (0, -50), (520, 60)), [text("免费试用新枪！", 36)]),
            ui("Gun", rect((0.5, 0.5), (0, 10), (300, 130)), [image(WHITE, "ingame_trygun")]),
            button("TryButton", rect((0.5, 0), (0, 60), (220, 70)), "立即试用", "OnTryPressed",
                   [0.85, 0.55, 0.1, 1], 32),
        ]),
    ])


# ---- output ----

def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(data, indent=1, ensure_ascii=False) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    sprites = os.path.join(out, "sprites", "ingame")
    os.makedirs(sprites, exist_ok=True)
    for name, (size, inside) in SHAPES.items():
        with open(os.path.join(sprites, name + ".png"), "wb") as f:
            f.write(shape_png(size, inside))
    with open(os.path.join(sprites, "ingame_vignette.png"), "wb") as f:
        f.write(vignette_png())
    for name, (color, size, label, label_color) in LABELS.items():
        sprite = {"color": color, "size": size}
        if label:
            sprite["label"] = label
            sprite["labelColor"] = label_color
        write_json(os.path.join(sprites, name + ".json"), sprite)
    for i, name in enumerate(GUN_SPRITES):
        write_json(os.path.join(out, "sprites", "guns", "gun_" + name + ".json"),
                   {"color": gun_sprite_color(i), "size": GUN_PICTURE, "label": GUN_LABELS.get(name, name),
                    "labelColor": WHITE})
    write_json(os.path.join(out, "templates", "screens", "UIInGame.json"), build_ingame())
    write_json(os.path.join(out, "templates", "screens", "UITryGun.json"), build_try_gun())


if __name__ == "__main__":
    main()
