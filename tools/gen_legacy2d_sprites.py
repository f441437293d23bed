#!/usr/bin/env python3
"""Generates the sprite sheet of the older 2D toolkit's sprite world and its demo scene:

  textures/legacy2d/L2DSprites.png     64 x 64 cells: row 0 ball, crate, gear, star;
                                       row 1 the four walking frames of a small creature
  materials/legacy2d/L2DSprites.json   its material
  scenes/Legacy2DSpriteDemo.json       a few sprites moving, one mounted on a turning gear, one
                                       animated, picked by a click or a touch

and rewrites the build list. Shapes and looks come from tools/gen_legacy2d.py (the tinted panel
material is its L2DPanel). Deterministic; run it again after a change:

    python3 tools/gen_legacy2d_sprites.py [--out ASSETS_DIR]
"""
import argparse
import math
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import write_json  # noqa: E402
from gen_legacy2d import SCREEN, Canvas, disc, material, star, write_bytes  # noqa: E402

CELL = 64
SHEET = (4 * CELL, 2 * CELL)
SHEET_NAME = "L2DSprites"
WORLD_LAYER = 9  # the render layer of the world's mesh and camera

BALL, BALL_LIGHT = (70, 120, 220, 255), (170, 200, 255, 255)
CRATE, CRATE_DARK = (190, 130, 60, 255), (110, 70, 30, 255)
GEAR, HUB = (230, 140, 40, 255), (150, 90, 30, 255)
STAR = (220, 60, 60, 255)
BODY, EYE, PUPIL, LEG = (60, 170, 90, 255), (255, 255, 255, 255), (20, 30, 20, 255), (40, 110, 60, 255)


def over(tex, rect, inside, color, samples=3):
    """Like Canvas.shape, but blended over what is already drawn (so edges leave no gaps)."""
    x0, y0, w, h = rect
    for py in range(h):
        for px in range(w):
            hits = sum(1 for sy in range(samples) for sx in range(samples)
                       if inside((px + (sx + 0.5) / samples) / w, (py + (sy + 0.5) / samples) / h))
            if not hits or not (0 <= x0 + px < tex.w and 0 <= y0 + py < tex.h):
                continue
            a = color[3] / 255 * hits / (samples * samples)
            dst = tex.px[y0 + py][4 * (x0 + px):4 * (x0 + px) + 4]
            da = dst[3] / 255
            oa = a + da * (1 - a)
            rgb = [round((color[i] * a + dst[i] * da * (1 - a)) / oa) for i in range(3)]
            tex.set(x0 + px, y0 + py, rgb + [round(oa * 255)])


def cell(col, row):
    return (col * CELL, row * CELL, CELL, CELL)


def crate(u, v):
    return 0.04 <= u <= 0.96 and 0.04 <= v <= 0.96


def crate_marks(u, v):
    border = u < 0.14 or u > 0.86 or v < 0.14 or v > 0.86
    cross = abs(u - v) < 0.07 or abs(u + v - 1) < 0.07
    return crate(u, v) and (border or cross)


def gear(u, v):
    a = math.atan2(v - 0.5, u - 0.5)
    r = math.hypot(u - 0.5, v - 0.5)
    tooth = math.cos(8 * a) > 0.3
    return r <= 0.36 or (tooth and r <= 0.48)


def walker_legs(phase):
    """Two legs swinging opposite ways; phase 0..3."""
    swing = (0.0, 0.12, 0.0, -0.12)[phase]

    def inside(u, v):
        for base, s in ((0.38, swing), (0.62, -swing)):
            # a leg from the body's bottom (v 0.7) to the foot (v 0.95), leaning by s
            t = (v - 0.7) / 0.25
            if 0 <= t <= 1 and abs(u - (base + s * t)) < 0.06:
                return True
        return False
    return inside


def walker_frame(tex, rect, phase):
    bob = (0, 2, 0, 2)[phase]  # pixels down: the body dips between steps
    x, y, w, h = rect
    over(tex, rect, walker_legs(phase), LEG)
    body = (x, y + bob, w, h)
    over(tex, body, lambda u, v: ((u - 0.5) / 0.34) ** 2 + ((v - 0.45) / 0.3) ** 2 <= 1, BODY)
    for ex in (0.38, 0.62):
        over(tex, body, lambda u, v, ex=ex: (u - ex) ** 2 + (v - 0.33) ** 2 <= 0.08 ** 2, EYE)
        # the pupils look the way the creature walks (to the left)
        over(tex, body, lambda u, v, ex=ex: (u - ex + 0.03) ** 2 + (v - 0.33) ** 2 <= 0.035 ** 2, PUPIL)


PANEL = (0, 0, 16, 16)  # the whole white square of L2DPanel, tinted by the sprite's colour

# name -> (x, y, w, h) on the sheet, texture pixels, y down
FRAMES = {}


def sheet():
    tex = Canvas(*SHEET)
    FRAMES["ball"] = cell(0, 0)
    over(tex, cell(0, 0), disc(0.47), BALL)
    over(tex, cell(0, 0), lambda u, v: (u - 0.35) ** 2 + (v - 0.3) ** 2 <= 0.1 ** 2, BALL_LIGHT)
    FRAMES["crate"] = cell(1, 0)
    over(tex, cell(1, 0), crate, CRATE)
    over(tex, cell(1, 0), crate_marks, CRATE_DARK)
    FRAMES["gear"] = cell(2, 0)
    over(tex, cell(2, 0), gear, GEAR)
    over(tex, cell(2, 0), disc(0.16), HUB)
    FRAMES["star"] = cell(3, 0)
    over(tex, cell(3, 0), star, STAR)
    for i in range(4):
        FRAMES["walk_%d" % i] = cell(i, 1)
        walker_frame(tex, cell(i, 1), i)
    return tex


# ---- demo scene ----

def sprite(name, label, mat, layer, position, size, frame=None, frames=None, **extra):
    e = {"name": name, "label": label, "material": mat, "layer": layer,
         "position": list(position), "size": list(size)}
    if frame:
        e["frame"] = list(FRAMES[frame] if isinstance(frame, str) else frame)
    if frames:
        e["frames"] = [list(FRAMES[f]) for f in frames]
    e.update(extra)
    return e


def demo_sprites():
    w, h = SCREEN
    # Positions are world pixels from the bottom left at 1280 x 720. On layer 1 the sheet's
    # sprites come first, so the panel-tinted bar is a second group drawn over them.
    return [
        # One pixel past every edge: the pixel camera sits half a pixel off the range's centre.
        sprite("backdrop", "", "L2DPanel", 0, (w / 2 + 1, h / 2 + 1), (w + 4, h + 4), PANEL,
               color=[0.10, 0.12, 0.16, 1], pickable=False),
        sprite("ball", "蓝色圆球", SHEET_NAME, 1, (300, 300), (96, 96), "ball", velocity=[150, 100]),
        sprite("bar", "绿色长条", "L2DPanel", 1, (700, 200), (220, 36), PANEL, color=[0.35, 0.75, 0.45, 1],
               velocity=[-70, 50], angularVelocity=0.4),
        sprite("crate", "木箱", SHEET_NAME, 1, (950, 450), (96, 96), "crate", rotation=0.3,
               velocity=[-110, -80]),
        sprite("gear", "旋转齿轮", SHEET_NAME, 2, (420, 420), (120, 120), "gear", velocity=[60, 0],
               angularVelocity=1.2),
        # Mounted: follows the gear's place and turn; the gear's turn does not swing its offset.
        sprite("star", "齿轮上的小星", SHEET_NAME, 2, (0, 100), (64, 64), "star", parent="gear",
               mountPosition=True, mountRotation=True),
        sprite("walker", "走路的小怪", SHEET_NAME, 2, (900, 160), (96, 96),
               frames=["walk_0", "walk_1", "walk_2", "walk_3"], frameRate=8, velocity=[-90, 0]),
    ]


def demo_scene():
    def text(name, top, size, words, color):
        return {"name": name, "layer": 5, "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [40, -top], "sizeDelta": [1200, size + 12]},
            {"type": "Text", "text": words, "fontSize": size, "alignment": "MiddleLeft", "color": color}]}

    return {"objects": [
        {"name": "Canvas", "layer": 5, "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
         "children": [text("Title", 14, 30, "旧版二维精灵世界演示", [1, 0.85, 0.4, 1]),
                      text("Hint", 58, 20, "", [0.85, 0.87, 0.92, 1]),
                      text("Picked", 90, 22, "", [1, 0.8, 0.3, 1])]},
        {"name": "SpriteWorld", "components": [
            {"type": "Sprite2DManager", "LAYER": WORLD_LAYER, "MAX_SPRITE_LAYER": 16},
            {"type": "SpriteWorldDemo", "hintText": "Canvas/Hint", "pickedText": "Canvas/Picked",
             "hintMouse": "点击一个精灵将它选中并着色；小星挂在转动的齿轮上，小怪逐帧走动",
             "hintTouch": "点按一个精灵将它选中并着色；小星挂在转动的齿轮上，小怪逐帧走动",
             "pickedPrefix": "选中：", "pickedNone": "尚未选中精灵", "pickTint": [1, 0.8, 0.3, 1],
             "sprites": demo_sprites()},
        ]},
    ]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    write_bytes(os.path.join(out, "textures", "legacy2d", SHEET_NAME + ".png"), sheet().png())
    write_json(os.path.join(out, "materials", "legacy2d", SHEET_NAME + ".json"), material(SHEET_NAME))
    write_json(os.path.join(out, "scenes", "Legacy2DSpriteDemo.json"), demo_scene())
    subprocess.run([sys.executable, os.path.join(here, "gen_build_list.py"), "--out", out], check=True)


if __name__ == "__main__":
    main()
