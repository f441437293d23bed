#!/usr/bin/env python3
"""Generates the older enemy kinds' placeholder content into assets/:

  templates/enemies/older/<EnemyType>.json        E_ZOMBIE .. E_SWAT (types 0 to 5)
  templates/enemies/older/<EnemyType>_ELITE.json  their larger, tougher elite copies
  templates/enemies/older/graveRock.json          earth and stones thrown up where one rises
  materials/olderenemies/<name>.json              the grave rock's colours
  scenes/OlderEnemiesField.json                   the test level with every older kind in a row and
                                                  its elite copy behind it, standing as placed

and sets the registry's references to them (templates/managers/ResourceConfigScript.json:
enemy[0..5], enemy_elite[0..5], graveRock), leaving every other entry as it is. The bodies are
built with the pooled enemies' builders (tools/gen_enemy_content.py) and their materials. No
level pools these kinds; only the older config-driven spawner names the templates.

    python3 tools/gen_older_enemies.py [--out ASSETS_DIR]
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache files next to the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_content import FLOOR_HEIGHT, build_level, node, vec, write  # noqa: E402
from gen_build_list import write as write_build_list  # noqa: E402
import gen_enemy_content as ec  # noqa: E402
from gen_enemy_content import Look, cap, skirt, vest  # noqa: E402
from gen_menu_sprites import dump  # noqa: E402

FOLDER = "enemies/older"
MATERIAL_DIR = "olderenemies"
OLDER_TYPES = ["E_ZOMBIE", "E_NURSE", "E_TANK", "E_HUNTER", "E_BOOMER", "E_SWAT"]

KINDS = {
    "E_ZOMBIE": (Look(shirt="ZShirtGreen", pants="ZPantsBrown"), "EnemyZombie",
                 dict(_damage=10, _attackRate=1.6, _walkSpeed=2.0, score=100)),
    "E_NURSE": (Look(width=0.88, shirt="ZShirtWhite", sleeve="ZShirtWhite", skin="ZSkinPale", hair="ZHairBlond",
                     extras=[("head", cap("ZShirtWhite")), ("spine", skirt)]), "EnemyZombie",
                dict(_damage=8, _attackRate=1.4, _walkSpeed=2.4, score=110)),
    "E_TANK": (Look(width=1.5, height=1.2, belly=1.4, shirt="ZSkinDark", sleeve="ZSkinDark", skin="ZSkinDark",
                    hair=None), "EnemyZombie",
               dict(_hp=400, _damage=25, _attackRate=2.2, _walkSpeed=1.6, score=300, bodyRadius=0.8)),
    "E_HUNTER": (Look(width=0.9, shirt="ZVest", skin="ZSkinGrey", hair=None, extras=[("head", cap("ZVest"))]),
                 "EnemyZombie", dict(_damage=14, _attackRate=1.2, _walkSpeed=3.2, score=150)),
    "E_BOOMER": (Look(width=1.2, belly=1.9, shirt="ZSkinBloat", sleeve="ZSkinBloat", skin="ZSkinBloat", hair=None,
                      pants="ZPantsBrown"), "EnemyZombie",
                 dict(_damage=20, _attackRate=2.0, _walkSpeed=1.8, score=150, bodyRadius=0.8)),
    "E_SWAT": (Look(shirt="ZVest", sleeve="ZVest", pants="ZVest", extras=[("spine1", vest), ("head", cap("ZVest"))]),
               "EnemyZombie", dict(_hp=150, _damage=12, _attackRate=1.6, _walkSpeed=2.0, score=140)),
}

# An elite is a tenth larger, has three times the hit points and hits half as hard again.
ELITE_SCALE, ELITE_HP, ELITE_DAMAGE = 1.1, 3.0, 1.5

MATERIALS = {"GraveEarth": (0.3, 0.22, 0.14, 1), "GraveStone": (0.45, 0.44, 0.42, 1)}


def elite_of(kind):
    look, controller, values = kind
    big = Look(**{k: v for k, v in vars(look).items()})
    big.width *= ELITE_SCALE
    big.height *= ELITE_SCALE
    v = dict(values)
    v["_hp"] = round(v.get("_hp", ec.ATTR_DEFAULTS["_hp"]) * ELITE_HP)
    v["_damage"] = round(v["_damage"] * ELITE_DAMAGE, 2)
    v["score"] = v["score"] * 2
    return big, controller, v


def build(type_name, kind, name):
    ec.KINDS[name] = kind  # the builder reads its recipe from the pooled kinds' table
    try:
        return ec.build_enemy(name)
    finally:
        del ec.KINDS[name]


def grave_rock():
    def piece(name, material, position, scale, shape="Cube"):
        return node(name, position, (0, 45 * len(name) % 90, 0), scale, [
            {"type": "MeshFilter", "mesh": shape},
            {"type": "MeshRenderer", "materials": [MATERIAL_DIR + "/" + material]}])
    return node("graveRock", components=[{"type": "RemoveTimerScript", "life": 3}], children=[
        piece("Mound", "GraveEarth", (0, 0.1, 0), (1.2, 0.2, 1.2), "Sphere"),
        piece("Stone1", "GraveStone", (0.35, 0.25, 0.1), (0.2, 0.15, 0.25)),
        piece("Stone2", "GraveStone", (-0.3, 0.22, -0.2), (0.25, 0.12, 0.18)),
        piece("Stone3", "GraveStone", (0.05, 0.3, 0.4), (0.15, 0.15, 0.15))])


def field_scene():
    level = build_level()
    for row, (suffix, z) in enumerate((("", 0), ("_ELITE", 4))):
        for i, t in enumerate(OLDER_TYPES):
            x = (i - (len(OLDER_TYPES) - 1) / 2) * 2.5
            level["objects"].append({"template": FOLDER + "/" + t + suffix, "name": t + suffix,
                                     "position": [round(x, 4), round(FLOOR_HEIGHT, 4), z],
                                     "rotation": [0, 180, 0]})
    return level


def update_registry(path):
    with open(path, encoding="utf-8") as fh:
        registry = json.load(fh)
    comp = next(c for c in registry["components"] if c.get("type") == "ResourceConfigScript")
    for field in ("enemy", "enemy_elite"):
        refs = comp.get(field) or []
        refs += [None] * (25 - len(refs))
        for i, t in enumerate(OLDER_TYPES):
            refs[i] = FOLDER + "/" + t + ("_ELITE" if field == "enemy_elite" else "")
        comp[field] = refs
    comp["graveRock"] = FOLDER + "/graveRock"
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(dump(registry) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"))
    out = os.path.abspath(parser.parse_args().out)
    folder = os.path.join(out, "templates", *FOLDER.split("/"))
    for t in OLDER_TYPES:
        write(os.path.join(folder, t + ".json"), build(t, KINDS[t], t))
        write(os.path.join(folder, t + "_ELITE.json"), build(t, elite_of(KINDS[t]), t + "_ELITE"))
    write(os.path.join(folder, "graveRock.json"), grave_rock())
    for name, color in MATERIALS.items():
        write(os.path.join(out, "materials", MATERIAL_DIR, name + ".json"), {"shader": "Lit", "color": vec(*color)})
    write(os.path.join(out, "scenes", "OlderEnemiesField.json"), field_scene())
    write_build_list(out)
    update_registry(os.path.join(out, "templates", "managers", "ResourceConfigScript.json"))


if __name__ == "__main__":
    main()
