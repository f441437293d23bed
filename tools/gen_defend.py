#!/usr/bin/env python3
"""Generates the four defend levels into assets/:

  scenes/Rotmarch_1_3000.json .. Rotmarch_1_3003.json   the levels
  scenes/build.json                                     the build list, through gen_build_list.py
  animators/DefendNpc_Fear.anim                         the person's frightened sway

A defend level is a walled field like the story levels (gen_levels.py), with the person to keep
alive, "DefendModeTarget", standing in a painted square a few steps ahead of the player's spot.
The objective ("LevelCtrl") is DEFEND with the level's seconds: it also tells the in-game screen
to hold the player's walking, so the player stands and turns. The level's waves start with the
level (their trigger box covers the player's spot), come from the field's edges in groups, each
group after the last is dead, and come back, tougher, lap after lap; every zombie of a defend
level makes for the person. Cans are not thrown here: a thrower aims only along a clear line to
the player, so it would never throw at the person.

The output is deterministic and committed:

    python3 tools/gen_defend.py [--out ASSETS_DIR]

The builders of the story levels (field, cover, boxes, waves, objective, camera rig and screen
frame) and of the characters come from gen_levels.py and gen_battle_content.py.
"""
import argparse
import copy
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_battle_content as bc  # noqa: E402
import gen_build_list  # noqa: E402
import gen_levels as lv  # noqa: E402
from gen_battle_content import node, vec, write  # noqa: E402

PERSON = "DefendModeTarget"
FEAR_CLIP = "DefendNpc_Fear"
PERSON_HP = 300
# The person's look: a survivor in red, unarmed, unlike any of the player's characters.
PERSON_LOOK = bc.Look(shirt="ShirtRed", sleeve="ShirtRed", forearm="Skin", pants="Denim", hair="HairBlack")
HURT = ["sfx_npc_hurt1", "sfx_npc_hurt2"]
SCREECH = ["sfx_npc_screech1", "sfx_npc_screech2", "sfx_npc_screech3"]
# Where the person stands, ahead of the player's spot (x, z offsets).
PERSON_AHEAD = 5.0


def person(x, z, yaw=180):
    """The person: the survivor's body from the character builder (without the player's rig,
    animator and sounds), arms hanging, swaying in fear; a capsule that the zombies' hands hit,
    on the default layer, which the guns' aim passes through."""
    body = bc.build_character("Survivor", PERSON_LOOK)
    model = copy.deepcopy(next(c for c in body["children"] if c["name"] == "主角2")["children"][0])
    bip = model["children"][0]
    # Aim pose to arms at the sides: the upper arms turn down, the forearms follow.
    neck = bip["children"][0]["children"][-3]["children"][-1]["children"][-1]
    for clavicle in neck["children"]:
        if not clavicle["name"].startswith("Bip001 ") or "Clavicle" not in clavicle["name"]:
            continue
        upper = clavicle["children"][0]
        side = -1 if " L " in clavicle["name"] else 1
        upper["rotation"] = vec(-20, 0, side * 8)
        fore = next(c for c in upper["children"] if c["name"].endswith("Forearm"))
        fore["rotation"] = vec(55, 0, 0)
    model["children"] = [c for c in model["children"] if c["name"] != "Point light"]
    height = 1.8
    comps = [
        {"type": "CapsuleCollider", "radius": 0.38, "height": height, "center": vec(0, height / 2, 0)},
        {"type": "Animation", "clip": FEAR_CLIP, "playAutomatically": True, "wrapMode": "Loop"},
        {"type": "DefendModeNpc", "collider": PERSON, "hp": PERSON_HP, "hurt": HURT, "screech": SCREECH},
    ]
    return node(PERSON, (x, lv.f(), z), (0, yaw, 0), components=comps, children=[model])


def fear_clip():
    """A small, quick sway of the body and a duck of the head, over and over."""
    return {"length": 1.2, "loop": True, "tracks": [
        {"path": "Model/Bip001", "position": [[0, 0, 0.95, 0], [0.6, 0, 0.9, 0], [1.2, 0, 0.95, 0]]},
        {"path": "Model/Bip001/Bip001 Pelvis/Bip001 Spine",
         "rotation": [[0, 6, 0, -4], [0.6, 10, 0, 4], [1.2, 6, 0, -4]]},
    ]}


def waves(groups):
    """Wave records from groups of (x, z, kind, delay); each group ends in a break."""
    out = []
    for group in groups:
        for x, z, kind, delay in group:
            out.append({"at": (x, z), "kind": kind, "delay": delay})
        out[-1]["isBreak"] = True
    return out


def defend_level(level_id, spec):
    respawn = spec["respawn"]
    px, pz = respawn[0], respawn[1] + PERSON_AHEAD
    # Each in its own colours and behind its own skyline, so no two look alike.
    objects = lv.themed_field(*spec["field"], spec["theme"], spec.get("wallHeight", 3))
    objects += lv.covers(spec["covers"])
    objects += lv.wood_boxes(spec["boxes"])
    objects += lv.square_outline("Square", px, pz, 4)
    objects.append(lv.respawn_node(*respawn))
    objects.append(person(px, pz))
    spawners = []
    for i, groups in enumerate(spec["waves"]):
        name = "Wave_%d" % (i + 1)
        # The trigger box stands on the player's spot: the wave starts with the level.
        recycle = i not in spec.get("once", ())
        objects += lv.wave_spawner(name, (respawn[0], respawn[1], 4, 4), waves(groups), recycle=recycle)
        spawners.append(name)
    # A countdown objective: the recycling waves never report their end, so none is listed.
    objects.append(lv.level_ctrl(level_id, "DEFEND", spec["seconds"], []))
    objects += lv.frame_objects(respawn)
    objects += lv.backdrop(*spec["field"], spec["theme"])
    return objects


N, S, E, W = "north", "south", "east", "west"

# Per level: the field (width, length), the player's spot, cover (name, x, z, size x, height,
# size z), wooden boxes, the seconds to hold and the waves (groups of x, z, kind, delay); the waves
# listed in "once" come one lap only.
LEVELS = {
    3000: {  # A walled yard: zombies come over the far side and down the flanks.
        "theme": "clay", "wallHeight": 3, "field": (36, 36), "respawn": (0, -8), "seconds": 60,
        "covers": [("Cover_1", -7, 4, 4, 1.2, 0.6), ("Cover_2", 7, 6, 4, 1.2, 0.6),
                   ("Pillar_1", -11, 11, 1.2, 3, 1.2), ("Pillar_2", 11, 11, 1.2, 3, 1.2)],
        "boxes": [(-4, 9), (5, 12), (-12, 0), (12, -2)],
        "waves": [[
            [(-6, 16, "E_NORMAL", 1.5), (6, 16, "E_NORMAL", 1.5), (0, 17, "E_NORMAL", 2.0)],
            [(-16, 6, "E_NORMAL", 2.0), (16, 6, "E_NV", 1.5), (0, 17, "E_DOG", 2.0)],
            [(-8, 17, "E_NORMAL", 1.5), (8, 17, "E_NORMAL", 1.0), (-16, 10, "E_NORMAL", 1.5),
             (16, 10, "E_DOG", 1.5)],
        ]],
    },
    3001: {  # A street: the dead come from both ends, and the player has to turn round.
        "theme": "asphalt", "wallHeight": 4, "field": (22, 60), "respawn": (0, -2), "seconds": 75,
        "covers": [("Cover_1", -5, 12, 4, 1.2, 0.6), ("Cover_2", 5, -12, 4, 1.2, 0.6),
                   ("Car_1", 7, 18, 2, 1.5, 4.5), ("Car_2", -7, -18, 2, 1.5, 4.5)],
        "boxes": [(-3, 16), (3, 22), (-4, -16), (4, -22)],
        "waves": [[
            [(-4, 27, "E_NORMAL", 1.5), (4, 27, "E_NORMAL", 1.5), (0, 28, "E_NV", 2.0)],
            [(0, 28, "E_DOG", 2.0), (-5, 27, "E_NORMAL", 1.5), (5, 27, "E_NORMAL_2", 1.5)],
        ], [
            [(0, -28, "E_NORMAL", 12.0), (-4, -27, "E_NORMAL", 2.0)],
            [(4, -27, "E_DOG", 3.0), (0, -28, "E_NORMAL", 2.0), (-4, -27, "E_NV", 2.0)],
        ]],
    },
    3002: {  # A square with pillars: the four corners, and a walking bomb among them.
        "theme": "snow", "wallHeight": 3, "field": (40, 40), "respawn": (0, -6), "seconds": 90,
        "covers": [("Pillar_NE", 9, 9, 1.5, 3, 1.5), ("Pillar_NW", -9, 9, 1.5, 3, 1.5),
                   ("Pillar_SE", 9, -13, 1.5, 3, 1.5), ("Pillar_SW", -9, -13, 1.5, 3, 1.5),
                   ("Cover_N", 0, 11, 6, 1.2, 0.6)],
        "boxes": [(-6, 12), (6, 12), (-14, -2), (14, -2), (0, 16)],
        "waves": [[
            [(-17, 17, "E_NORMAL", 1.5), (17, 17, "E_NORMAL", 1.5), (0, 18, "E_NV", 2.0)],
            [(-17, 17, "E_PAPA", 2.5), (17, 17, "E_DOG", 1.5), (0, 18, "E_NORMAL", 1.5)],
            [(-18, 0, "E_NORMAL", 1.5), (18, 0, "E_ZIBAO", 2.0), (0, 18, "E_NORMAL", 1.0),
             (-17, 17, "E_DOG", 1.5)],
        ], [
            [(-17, -18, "E_NORMAL", 20.0), (17, -18, "E_NORMAL", 2.0)],
            [(17, -18, "E_NV", 4.0), (-17, -18, "E_DOG", 2.0)],
        ]],
    },
    3003: {  # A crossroads: all four ways, heavier dead, the longest hold.
        "theme": "moss", "wallHeight": 3.5, "field": (44, 44), "respawn": (0, -5), "seconds": 100, "once": (2,),
        "covers": [("Block_NE", 13, 13, 14, 3, 14), ("Block_NW", -13, 13, 14, 3, 14),
                   ("Block_SE", 13, -15, 14, 3, 12), ("Block_SW", -13, -15, 14, 3, 12)],
        "boxes": [(-3, 14), (3, 18), (-15, 1), (15, 1), (0, -18)],
        "waves": [[
            [(0, 20, "E_NORMAL", 1.5), (-2, 20, "E_NORMAL", 1.5), (2, 20, "E_NV", 2.0)],
            [(0, 20, "E_GUNZI", 3.0), (-2, 20, "E_DOG", 2.5)],
            [(0, 20, "E_NORMAL", 3.0), (2, 20, "E_NORMAL_3", 2.5)],
        ], [
            [(-20, 0, "E_NORMAL", 8.0), (20, 0, "E_NORMAL", 2.0)],
            [(-20, 2, "E_DOG", 3.0), (20, 2, "E_NV", 2.5)],
        ], [
            [(0, -20, "E_NORMAL", 30.0), (2, -20, "E_NORMAL", 4.0)],
        ]],
    },
}


def scene_name(level_id):
    return "Rotmarch_1_%d" % level_id


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for level_id, spec in LEVELS.items():
        objects = defend_level(level_id, spec)
        for o in objects:
            if o.get("components") is None:
                o.pop("components", None)
        write(os.path.join(out, "scenes", scene_name(level_id) + ".json"), {"objects": objects})
    write(os.path.join(out, "animators", FEAR_CLIP + ".anim"), fear_clip())
    gen_build_list.write(out)


if __name__ == "__main__":
    main()
