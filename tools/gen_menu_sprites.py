#!/usr/bin/env python3
"""Generates the menus' pictures into assets/sprites/ and points the resource registry at them:

  sprites/menu/coin.png, diamond.png       price icons: a gold coin, a blue cut stone
  sprites/menu/point_on.png, point_off.png the weapon screen's page dots
  sprites/menu/art/badge.png               the white shield the rank badges tint
  sprites/menu/rank_<0..4>.json            endless badges, one per 20 waves
  sprites/menu/mode_<0..2>.json            pictures of the REWARD, DEFEND and ENDLESS modes
  sprites/menu/mode_btn_<0..3>_on/_off     the four mode buttons, selected and not
  sprites/menu/tab_on.json, tab_off.json   tabs
  sprites/menu/title_logo.json             the game's name on the title: 僵尸突围
  sprites/menu/loading.json                the advert manager's full-screen loading image
  sprites/Loading_<1..3>.json              the loading scene's splash pictures
  sprites/guns/icon_<Name>.json            the 23 gun icons, in the gun pictures' order
  sprites/guns/type_<n>.json               the gun kinds, by WeaponType value 0..10

and sets the registry's sprite references (templates/managers/ResourceConfigScript.json:
coinIcon, diamondIcon, gunIcon, gunTypeSprite, arenaRankIcon, modelIcon), leaving its other
entries as they are (the pick-up references are tools/gen_items.py's;
the lucky box itself comes from gen_endless.py).

The output is deterministic and committed; run the tool again after changing a picture:

    python3 tools/gen_menu_sprites.py [--out ASSETS_DIR]

Flat pictures carry a Chinese label; a label is drawn at 0.45 of the picture's height, so every
picture is wide enough for its label with a margin on both sides.
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import GUN_LABELS, GUN_SPRITES, WHITE, png_bytes, write_json  # noqa: E402
from gen_menu_common import CARD, GREY, MUTED, flat_sprite, write_sprite  # noqa: E402

DARK = [0.1, 0.1, 0.12, 1]
GOLD_TEXT = [1, 0.88, 0.4, 1]


# ---- coloured shapes (PNG, anti-aliased by supersampling) ----

def paint_png(width, height, paint, samples=4):
    """paint(u, v) -> (r, g, b) in 0..1 or None (transparent), u, v in [0, 1] with v up."""
    rows = []
    n = samples * samples
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = paint((px + (sx + 0.5) / samples) / width, 1.0 - (py + (sy + 0.5) / samples) / height)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row += [round(255 * acc[i] / hits) for i in range(3)] + [round(255 * hits / n)]
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    return png_bytes(width, height, rows)


def coin(u, v):
    # Rim, face, a raised inner ring and a light spot at the top left: a gold coin at a glance.
    r = math.hypot(u - 0.5, v - 0.5)
    if r > 0.48:
        return None
    if r > 0.41:
        return (0.72, 0.47, 0.08)
    if 0.25 <= r <= 0.31:
        return (0.85, 0.6, 0.12)
    if math.hypot(u - 0.36, v - 0.66) < 0.09:
        return (1.0, 0.97, 0.75)
    return (1.0, 0.8, 0.22)


def diamond(u, v):
    # A rhombus cut into four facets, lit from the top left.
    x, y = (u - 0.5) / 0.4, (v - 0.5) / 0.48
    if abs(x) + abs(y) > 1:
        return None
    if abs(x) + abs(y) > 0.86:
        return (0.12, 0.4, 0.75)  # edge
    if y >= 0:
        return (0.6, 0.88, 1.0) if x < 0 else (0.35, 0.72, 0.98)
    return (0.25, 0.6, 0.92) if x < 0 else (0.16, 0.45, 0.82)


def dot(color):
    def paint(u, v):
        return color if math.hypot(u - 0.5, v - 0.5) <= 0.45 else None
    return paint


def badge(u, v):
    # A white shield with a darker rim, tinted by each rank.
    x = abs(u - 0.5)
    top, shoulder = 0.95, 0.45
    if v > top or v < 0.04:
        return None
    half = 0.44 if v >= shoulder else 0.44 * (v - 0.04) / (shoulder - 0.04)
    if x > half:
        return None
    inner = half - 0.05 if v >= shoulder else 0.44 * (v - 0.04) / (shoulder - 0.04) - 0.06
    return (0.72, 0.72, 0.72) if x > inner or v > top - 0.05 else (1.0, 1.0, 1.0)


def banner(u, v):
    # The logo's band, slanted at its ends, with drips running from its lower edge; white, so
    # the logo sprite tints it.
    left, right = 0.02 + 0.05 * (1 - v), 0.98 - 0.05 * v
    if u < left or u > right:
        return None
    if 0.16 <= v <= 0.94:
        edge = min(u - left, right - u, v - 0.16, 0.94 - v)
        return (0.75, 0.75, 0.75) if edge < 0.025 else (1.0, 1.0, 1.0)
    if v < 0.16:
        for centre, width, length in DRIPS:
            dx = abs(u - centre)
            if dx < width and v > 0.16 - length * (1 - (dx / width) ** 2):
                return (0.75, 0.75, 0.75)
    return None


# (centre, half width, length) of each drip under the logo's band.
DRIPS = [(0.12, 0.018, 0.09), (0.27, 0.012, 0.15), (0.41, 0.02, 0.07), (0.58, 0.014, 0.13), (0.7, 0.01, 0.06),
         (0.86, 0.02, 0.14)]

PNGS = {
    "menu/coin": (64, 64, coin),
    "menu/diamond": (64, 64, diamond),
    "menu/point_on": (24, 24, dot((1.0, 0.85, 0.3))),
    "menu/point_off": (24, 24, dot((0.4, 0.42, 0.48))),
    "menu/art/badge": (150, 116, badge),
    "menu/art/banner": (360, 102, banner),
}


# ---- flat labelled pictures ----

# The gun kinds by WeaponType value.
GUN_TYPES = ["无", "步枪", "霰弹枪", "火箭筒", "机枪", "激光枪", "狙击枪", "电锯", "榴弹枪", "毒液", "手枪"]
GUN_TYPE_COLORS = {1: [0.25, 0.45, 0.28, 1], 2: [0.55, 0.35, 0.18, 1], 10: [0.3, 0.36, 0.5, 1]}

# Endless badges, one per 20 waves: the shield tinted, the rank's name on it.
RANKS = [("青铜", [0.8, 0.5, 0.25, 1]), ("白银", [0.78, 0.8, 0.85, 1]), ("黄金", [1, 0.8, 0.2, 1]),
         ("铂金", [0.55, 0.9, 0.85, 1]), ("钻石", [0.5, 0.7, 1, 1])]

# The modes by GameMode value: the buttons' names, and the pictures of the three that unlock.
# One name per mode, as the level select's mode buttons (tools/gen_level_select.py) show it.
MODE_BUTTONS = [("剧情模式", [0.2, 0.5, 0.8, 1]), ("赏金任务", [0.85, 0.6, 0.12, 1]),
                ("防御战", [0.25, 0.6, 0.3, 1]), ("不死竞技场", [0.7, 0.2, 0.2, 1])]
MODE_PICTURES = [("赏金任务", [0.55, 0.38, 0.08, 1]), ("防御战", [0.16, 0.4, 0.2, 1]),
                 ("不死竞技场", [0.45, 0.1, 0.12, 1])]

LOADING_COLORS = [[0.16, 0.2, 0.28, 1], [0.25, 0.16, 0.14, 1], [0.14, 0.22, 0.16, 1]]


def gun_icon_color(index):
    # Same kinds as the gun pictures (pistols, shotguns, rifles), a shade lighter.
    if index < 6:
        return [0.38, 0.42, 0.5, 1]
    if index < 12:
        return [0.55, 0.38, 0.22, 1]
    return [0.28, 0.45, 0.3, 1]


def flat_sprites():
    out = {}
    for i, name in enumerate(GUN_SPRITES):
        out["guns/icon_" + name] = flat_sprite(gun_icon_color(i), (160, 52), GUN_LABELS.get(name, name))
    for n, label_text in enumerate(GUN_TYPES):
        out["guns/type_%d" % n] = flat_sprite(GUN_TYPE_COLORS.get(n, GREY), (120, 48), label_text)
    for i, (label_text, color) in enumerate(RANKS):
        out["menu/rank_%d" % i] = dict(image="menu/art/badge", **flat_sprite(color, (150, 116), label_text, DARK))
    for i, (label_text, color) in enumerate(MODE_PICTURES):
        out["menu/mode_%d" % i] = flat_sprite(color, (440, 170), label_text, GOLD_TEXT)
    for i, (label_text, color) in enumerate(MODE_BUTTONS):
        out["menu/mode_btn_%d_on" % i] = flat_sprite(color, (220, 80), label_text, WHITE)
        out["menu/mode_btn_%d_off" % i] = flat_sprite(CARD, (220, 80), label_text, MUTED)
    out["menu/tab_on"] = flat_sprite([0.9, 0.5, 0.15, 1], (200, 64))
    out["menu/tab_off"] = flat_sprite(CARD, (200, 64))
    out["menu/title_logo"] = dict(image="menu/art/banner",
                                  **flat_sprite([0.62, 0.08, 0.07, 1], (720, 204), "僵尸突围", GOLD_TEXT))
    out["menu/loading"] = flat_sprite([0.08, 0.09, 0.12, 1], (1280, 720), "加载中...", [0.9, 0.9, 0.9, 1])
    for i, color in enumerate(LOADING_COLORS):
        out["Loading_%d" % (i + 1)] = flat_sprite(color, (1280, 720), "加载中...", [0.9, 0.9, 0.9, 1])
    return out


# ---- the registry ----

def registry_references():
    return {
        "coinIcon": "menu/coin",
        "diamondIcon": "menu/diamond",
        "gunIcon": ["guns/icon_" + n for n in GUN_SPRITES],
        "gunTypeSprite": ["guns/type_%d" % n for n in range(len(GUN_TYPES))],
        "arenaRankIcon": ["menu/rank_%d" % i for i in range(len(RANKS))],
        "modelIcon": ["menu/mode_%d" % i for i in range(len(MODE_PICTURES))],
    }


def dump(value, indent=0):
    """JSON as the registry is written: one key a line, lists of plain values on one line."""
    pad = " " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + " " + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        return "[\n" + ",\n".join(pad + " " + dump(v, indent + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def update_registry(path):
    with open(path, encoding="utf-8") as f:
        registry = json.load(f)
    comp = next(c for c in registry["components"] if c.get("type") == "ResourceConfigScript")
    comp.update(registry_references())
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dump(registry) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for name, (w, h, paint) in PNGS.items():
        path = os.path.join(out, "sprites", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(paint_png(w, h, paint))
    for name, sprite in flat_sprites().items():
        write_sprite(out, name, sprite)
    update_registry(os.path.join(out, "templates", "managers", "ResourceConfigScript.json"))


if __name__ == "__main__":
    main()
