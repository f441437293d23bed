#!/usr/bin/env python3
"""Generates the pick-ups and the thrown bomb, and a scene to try them in:

  templates/items/item<Kind>.json     one pick-up per item kind that gives something (coloured
                                      primitives): a first-aid box, a power gem, a gold coin and
                                      an ammunition crate per gun kind
  templates/items/CopBomb.json        the thrown bomb
  materials/items/pickup_*.json       their colours
  scenes/PickupTest.json              the test level with a row of every pick-up before the player

and sets the registry's pick-up references (templates/managers/ResourceConfigScript.json:
itemLuckyBox, itemHP, itemPower, itemGold, itemAssaultGun, itemShotGun, itemRocketLauncer,
itemGatlin, itemLaser, itemMissle, items, copBomb), leaving its other entries as they are. The
lucky box's own template belongs to the endless mode's generator; only its reference is set here.

The output is deterministic and committed; run the tool again after changing a pick-up:

    python3 tools/gen_items.py [--out ASSETS_DIR]
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_content import FLOOR_HEIGHT, build_level, write  # noqa: E402
from gen_build_list import write as write_build_list  # noqa: E402
from gen_menu_sprites import dump  # noqa: E402

ITEMS_LAYER = 20

# ItemType values (battle/ItemType.h), by name.
ITEM_TYPES = ["Hp", "Power", "Gold", "AssaultGun", "ShotGun", "RocketLauncer", "LaserGun", "Sniper", "MachineGun",
              "Saw", "Random", "RandomBullets"]

MATERIALS = {
    "pickup_white": [0.95, 0.95, 0.95, 1],
    "pickup_red": [0.85, 0.1, 0.1, 1],
    "pickup_power": [1, 0.55, 0.1, 1],
    "pickup_power_core": [1, 0.9, 0.3, 1],
    "pickup_gold": [1, 0.8, 0.15, 1],
    "pickup_gold_dark": [0.8, 0.55, 0.05, 1],
    "pickup_crate": [0.36, 0.42, 0.22, 1],
    "pickup_band_rifle": [0.95, 0.75, 0.2, 1],
    "pickup_band_shotgun": [0.85, 0.2, 0.15, 1],
    "pickup_band_rocket": [0.2, 0.3, 0.15, 1],
    "pickup_band_laser": [0.2, 0.9, 1, 1],
    "pickup_band_sniper": [0.55, 0.3, 0.8, 1],
    "pickup_band_machine": [0.45, 0.55, 0.7, 1],
    "pickup_band_saw": [0.8, 0.8, 0.85, 1],
    "pickup_bomb": [0.12, 0.12, 0.14, 1],
}


def part(name, mesh, material, pos=(0, 0, 0), scale=(1, 1, 1), rotation=(0, 0, 0)):
    return {"name": name, "layer": ITEMS_LAYER, "position": list(pos), "rotation": list(rotation),
            "scale": list(scale), "components": [{"type": "MeshFilter", "mesh": mesh},
                                                 {"type": "MeshRenderer", "materials": ["items/" + material]}]}


def first_aid():
    # A white box with a red cross on every side.
    return [part("Box", "Cube", "pickup_white", scale=(0.45, 0.45, 0.45)),
            part("CrossZ1", "Cube", "pickup_red", scale=(0.3, 0.1, 0.47)),
            part("CrossZ2", "Cube", "pickup_red", scale=(0.1, 0.3, 0.47)),
            part("CrossX1", "Cube", "pickup_red", scale=(0.47, 0.1, 0.3)),
            part("CrossX2", "Cube", "pickup_red", scale=(0.47, 0.3, 0.1))]


def power_gem():
    return [part("Gem", "Cube", "pickup_power", scale=(0.32, 0.32, 0.32), rotation=(45, 0, 45)),
            part("Core", "Sphere", "pickup_power_core", scale=(0.26, 0.26, 0.26))]


def gold_coin():
    # Standing on its edge, so it shows its face as it spins.
    return [part("Coin", "Cylinder", "pickup_gold", scale=(0.5, 0.03, 0.5), rotation=(90, 0, 0)),
            part("Face", "Cylinder", "pickup_gold_dark", scale=(0.34, 0.035, 0.34), rotation=(90, 0, 0))]


def ammo_crate(band):
    # An olive crate with the gun kind's colour round it and a cartridge on its lid.
    return [part("Crate", "Cube", "pickup_crate", scale=(0.55, 0.32, 0.36)),
            part("Band", "Cube", band, scale=(0.57, 0.1, 0.38)),
            part("Round", "Capsule", band, pos=(0, 0.22, 0), scale=(0.08, 0.1, 0.08), rotation=(0, 0, 90))]


# Registry name, ItemType, the look. Kinds without a registry field are reached through "items".
PICKUPS = [
    ("itemHP", "Hp", first_aid()),
    ("itemPower", "Power", power_gem()),
    ("itemGold", "Gold", gold_coin()),
    ("itemAssaultGun", "AssaultGun", ammo_crate("pickup_band_rifle")),
    ("itemShotGun", "ShotGun", ammo_crate("pickup_band_shotgun")),
    ("itemRocketLauncer", "RocketLauncer", ammo_crate("pickup_band_rocket")),
    ("itemLaser", "LaserGun", ammo_crate("pickup_band_laser")),
    ("itemSniper", "Sniper", ammo_crate("pickup_band_sniper")),
    ("itemGatlin", "MachineGun", ammo_crate("pickup_band_machine")),
    ("itemSaw", "Saw", ammo_crate("pickup_band_saw")),
]


def pickup(name, item_type, look):
    return {"name": name, "layer": ITEMS_LAYER, "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]},
        {"type": "ItemObject"},
        {"type": "ItemScript", "itemType": item_type},
    ], "children": look}


def cop_bomb():
    # A black ball with a red light that rolls where it is thrown and goes off after its fuse.
    return {"name": "CopBomb", "components": [
        {"type": "SphereCollider", "radius": 0.15},
        {"type": "Rigidbody", "mass": 1, "drag": 0.5},
        {"type": "CopBombScript", "explodeTime": 4, "radius": 5, "damage": 20},
    ], "children": [
        dict(part("Ball", "Sphere", "pickup_bomb", scale=(0.3, 0.3, 0.3)), layer=0),
        dict(part("Light", "Sphere", "pickup_red", pos=(0, 0.14, 0), scale=(0.08, 0.08, 0.08)), layer=0),
    ]}


def registry_references():
    by_type = {t: "items/" + name for name, t, _ in PICKUPS}
    refs = {name: "items/" + name for name, _, _ in PICKUPS if name not in ("itemSniper", "itemSaw")}
    refs["itemLuckyBox"] = "items/LuckyBox"
    # The missile pick-up is the rocket launcher's ammunition.
    refs["itemMissle"] = by_type["RocketLauncer"]
    refs["items"] = [by_type[t] for t in ITEM_TYPES[:10]]
    refs["copBomb"] = "items/CopBomb"
    return refs


def update_registry(path):
    with open(path, encoding="utf-8") as f:
        registry = json.load(f)
    comp = next(c for c in registry["components"] if c.get("type") == "ResourceConfigScript")
    comp.update(registry_references())
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(dump(registry) + "\n")


# Two rows in front of the player's spawn point (0, floor, -10), a metre above the floor.
ROWS = [(-6.5, [name for name, _, _ in PICKUPS[:5]]), (-4.0, [name for name, _, _ in PICKUPS[5:]])]


def pickup_scene():
    level = build_level()
    for z, names in ROWS:
        for i, name in enumerate(names):
            x = (i - (len(names) - 1) / 2) * 1.6
            level["objects"].append({"template": "items/" + name, "name": name,
                                     "position": [round(x, 4), round(FLOOR_HEIGHT + 1, 4), z]})
    return level


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for name, item_type, look in PICKUPS:
        write(os.path.join(out, "templates", "items", name + ".json"), pickup(name, item_type, look))
    write(os.path.join(out, "templates", "items", "CopBomb.json"), cop_bomb())
    for name, color in MATERIALS.items():
        write(os.path.join(out, "materials", "items", name + ".json"), {"shader": "Lit", "color": color})
    write(os.path.join(out, "scenes", "PickupTest.json"), pickup_scene())
    write_build_list(out)
    update_registry(os.path.join(out, "templates", "managers", "ResourceConfigScript.json"))


if __name__ == "__main__":
    main()
