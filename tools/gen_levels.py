#!/usr/bin/env python3
"""Generates the story levels 1 to 3 and the build list into assets/:

  scenes/Rotmarch_1_1.json .. Rotmarch_1_3.json   the levels
  scenes/build.json                               the build list, through gen_build_list.py
  animators/Mod_zhalan0.anim                      level 1's fence sinking into the ground
  templates/levels/woodExplode.json               the blast of a wooden box or a can
  materials/levels/<name>.json                    the colours the levels add to the battle's

Every level is a walled field at the play field's height (the floor is navigation-static, so the
nav mesh is baked from it and from the walls and cover at load), with the player's "Respawn"
point, the camera rig, the screen frame and the sun of the test level, wooden boxes, dormant
enemies ("SceneEnemySpawn"), wave spawners started by their trigger boxes, an exit where the
level has one, and the objective "LevelCtrl". A wave waits for the player only where the level
visibly leads: in the opening of a wall that a painted path runs to, in a gap between rubble
across the street, or in the painted square the player starts in (a survival level's wave
starts with the level). The nav mesh is baked once at load, so whatever must stop the player is
navigation-static and stays; a way that opens later is an object that a wave's end shows.

The objective's words (TargetDesc) are the level's mission text from the configuration, so the
scene and the in-game label say the same thing. The output is deterministic and committed:

    python3 tools/gen_levels.py [--out ASSETS_DIR]

The shared builders (nodes, meshes, materials, the test level's camera rig and frame) come from
gen_battle_content.py; run that one first when it changes.
"""
import argparse
import copy
import json
import os
import re
import sys
from xml.sax.saxutils import unescape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_battle_content as bc  # noqa: E402
import gen_build_list  # noqa: E402
from gen_battle_content import (FLOOR_HEIGHT, GAME_COMPONENTS, LAYER_FLOOR, LAYER_WALL,  # noqa: E402
                                LAYER_WOODBOX, mat, mesh, node, vec, write)

LAYER_SCENE_OBJECT = 13

# Scenes before the story levels in the build list; a level's battle index is its build index - 1,
# which is its story level number.

LEVEL_MATERIALS = {
    "Fence": {"shader": "Lit", "color": vec(0.55, 0.36, 0.18, 1)},
    "FencePost": {"shader": "Lit", "color": vec(0.3, 0.2, 0.1, 1)},
    "Exit": {"shader": "Unlit", "color": vec(0.2, 0.9, 0.35, 1)},
    "Rubble": {"shader": "Lit", "color": vec(0.4, 0.38, 0.36, 1)},
    "Barrier": {"shader": "Lit", "color": vec(0.75, 0.6, 0.1, 1)},
    "Path": {"shader": "Lit", "color": vec(0.62, 0.55, 0.4, 1)},
    "Marking": {"shader": "Unlit", "color": vec(0.95, 0.8, 0.2, 1)},
}

TEACH_CLIP = "Mod_zhalan0"


def lmat(name):
    if name not in LEVEL_MATERIALS:
        raise KeyError("no level material " + name)
    return "levels/" + name


def lmesh(name, shape, material, position=(0, 0, 0), rotation=None, scale=(1, 1, 1), **extra):
    """A primitive in one of the levels' own materials (bc.mesh takes the battle's)."""
    comps = [{"type": "MeshFilter", "mesh": shape}, {"type": "MeshRenderer", "materials": [lmat(material)]}]
    return node(name, position, rotation, scale, comps, **extra)


def f(y=0.0):
    return FLOOR_HEIGHT + y


def solid(name, center, size, material, layer=LAYER_WALL, nav=True, tag=None, active=None, extra=None):
    """A box with its mesh and collider; navigation-static unless nav is False."""
    keys = {"layer": layer}
    if nav:
        keys["navStatic"] = True
    if tag:
        keys["tag"] = tag
    if active is not None:
        keys["active"] = active
    comps = [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [material]},
             {"type": "BoxCollider"}] + (extra or [])
    return node(name, center, None, size, comps, **keys)


def field(width, length):
    """Floor and four outer walls of a width x length field centred on the origin."""
    hw, hl = width / 2.0, length / 2.0
    out = [node("Floor", (0, f(), 0), layer=LAYER_FLOOR, navStatic=True,
                components=[{"type": "BoxCollider", "size": vec(width, 1, length), "center": [0, -0.5, 0]}],
                children=[mesh("FloorMesh", "Plane", "Floor", (0, 0, 0), None,
                               (width / 10.0, 1, length / 10.0))])]
    for name, (x, z), size in [("Wall_North", (0, hl + 0.5), (width + 2, 3, 1)),
                               ("Wall_South", (0, -hl - 0.5), (width + 2, 3, 1)),
                               ("Wall_East", (hw + 0.5, 0), (1, 3, length)),
                               ("Wall_West", (-hw - 0.5, 0), (1, 3, length))]:
        out.append(solid(name, (x, f(1.5), z), size, mat("Wall")))
    return out


def covers(items):
    """Cover walls and pillars: (name, x, z, size x, height, size z)."""
    return [solid(n, (x, f(h / 2.0), z), (sx, h, sz), mat("Wall")) for n, x, z, sx, h, sz in items]


def wood_boxes(points):
    """Wooden boxes that blow up when shot (the guns aim at the tag and the layer)."""
    out = []
    for i, (x, z) in enumerate(points):
        b = solid("WoodBox_%d" % (i + 1), (x, f(0.5), z), (1, 1, 1), mat("WoodBox"), LAYER_WOODBOX, nav=False,
                  tag="WoodBox", extra=[{"type": "AudioSource", "clip": "sfx_woodbox", "playOnAwake": False}])
        for c in GAME_COMPONENTS["level_woodbox"]:
            c = dict(c)
            if c.get("type") == "WoodBoxScript":
                c.update({"hp": 10, "explodeRadius": 3, "bombClip": "sfx_bomb"})
            b["components"].append(c)
        out.append(b)
    return out


def spawn_point(name, x, z, yaw=180):
    return node(name, (x, 0, z), (0, yaw, 0))


def record(owner, point, kind, ani=1, rage=(0.5, 0.3), **wave):
    """A spawn record naming its transform by path (owner/point)."""
    r = {"trans": "%s/%s" % (owner, point), "type": kind, "startAniID": ani, "angeryBloodPercent": rage[0],
         "angeryProbability": rage[1]}
    r.update(wave)
    return r


def scene_spawner(points):
    """Dormant enemies the level places at its start: (x, z, kind, wake-up radius, yaw)."""
    children, infos = [], []
    for i, (x, z, kind, radius, yaw) in enumerate(points):
        name = "Spawn_%d" % (i + 1)
        children.append(spawn_point(name, x, z, yaw))
        r = record("SceneEnemySpawn", name, kind)
        r["wakeupRadius"] = radius
        infos.append(r)
    return node("SceneEnemySpawn", (0, f(), 0), components=[{"type": "SceneEnemySpawnScript", "infos": infos}],
                children=children)


def wave_spawner(name, trigger, records, recycle=False, wave_start=None, wave_end=None, paths=None):
    """A wave spawner, its start trigger box (centre x, z, size x, size z) and its records.

    records: dicts with "at" (x, z) or "path" (a list of (x, z), walked from the first), "kind",
    and optional "delay", "isBreak", "IsSpecial", "addSpawn" (list of (x, z, kind)), "endAniName",
    "speed".
    """
    children, infos, n = [], [], 0

    def point(x, z, yaw=180):
        nonlocal n
        n += 1
        p = "Spawn_%d" % n
        children.append(spawn_point(p, x, z, yaw))
        return p

    for rec in records:
        extra = {"IsSpecial": rec.get("IsSpecial", False), "delay": rec.get("delay", 0.0),
                 "isBreak": rec.get("isBreak", False), "aniStr": "", "addSpawn": [], "pathPoints": [],
                 "endAniName": rec.get("endAniName", []), "speed": rec.get("speed", [])}
        if "path" in rec:
            pts = [point(x, z) for x, z in rec["path"]]
            r = record(name, pts[0], rec["kind"], ani=4, **extra)
            r["pathPoints"] = ["%s/%s" % (name, p) for p in pts]
        else:
            r = record(name, point(*rec["at"]), rec["kind"], **extra)
        for x, z, kind in rec.get("addSpawn", []):
            r["addSpawn"].append(record(name, point(x, z), kind))
        infos.append(r)
    tx, tz, sx, sz = trigger
    trigger_name = name + "_Trigger"
    comp = {"type": "WaveEnemySpawnScript", "startEffect": "sfx_wave_start", "infos": infos,
            "_colliderScript": trigger_name, "recycleSpawn": recycle,
            "waveStart": wave_start or [], "waveEnd": wave_end or []}
    spawner = node(name, (0, f(), 0), components=[comp], children=children)
    trig = node(trigger_name, (tx, f(1.5), tz), layer=2, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": vec(sx, 3, sz)},
        {"type": "EnemySpawnCollider", "_scrpt": name}])
    return [spawner, trig]


def level_exit(x, z, size=(4, 4), active=True):
    """The exit: a glowing pad with a trigger volume that wins the level for the player. An exit
    that starts hidden is shown by a wave's end (its waveEnd toggles it)."""
    extra = {} if active else {"active": False}
    return node("LevelExit", (x, f(), z), layer=2, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": vec(size[0], 3, size[1]), "center": [0, 1.5, 0]},
        {"type": "HitScript"}], children=[
        lmesh("ExitPad", "Cube", "Exit", (0, 0.03, 0), None, (size[0], 0.06, size[1])),
        lmesh("ExitSign", "Cube", "Exit", (0, 2.6, 0), None, (size[0], 0.3, 0.1))], **extra)


def paint(name, x, z, size_x, size_z, material="Path"):
    """A flat mark on the floor (a path, a line): seen, not felt; nothing collides with it."""
    return lmesh(name, "Cube", material, (x, f(0.01), z), None, (size_x, 0.02, size_z))


def path(name, points, width=3.0):
    """A painted path along axis-parallel legs through the points (x, z)."""
    out = []
    for i, ((x0, z0), (x1, z1)) in enumerate(zip(points, points[1:])):
        if x0 != x1 and z0 != z1:
            raise ValueError("path legs run along x or z")
        sx = abs(x1 - x0) + width
        sz = abs(z1 - z0) + width
        out.append(paint("%s_%d" % (name, i + 1), (x0 + x1) / 2.0, (z0 + z1) / 2.0, sx, sz))
    return out


def square_outline(name, x, z, size, line=0.3):
    """A painted square of side `size` centred on (x, z): the area a level names."""
    h = size / 2.0
    return [paint(name + "_N", x, z + h, size + line, line, "Marking"),
            paint(name + "_S", x, z - h, size + line, line, "Marking"),
            paint(name + "_E", x + h, z, line, size, "Marking"),
            paint(name + "_W", x - h, z, line, size, "Marking")]


def gate_wall(name, z, width, gap, height=2.5):
    """A wall across the field at z with a gate of `gap` metres in its middle: two wall halves
    (navigation-static, so the gate is the only way through), two posts and a lintel."""
    hw, hg = width / 2.0, gap / 2.0
    half = hw - hg
    out = [solid(name + "_West", (-(hg + half / 2.0), f(height / 2.0), z), (half, height, 1), mat("Wall")),
           solid(name + "_East", (hg + half / 2.0, f(height / 2.0), z), (half, height, 1), mat("Wall"))]
    for side, sx in (("West", -1), ("East", 1)):
        out.append(solid("%s_Post%s" % (name, side), (sx * (hg + 0.3), f(1.7), z), (0.6, 3.4, 1.2),
                         lmat("Barrier")))
    out.append(lmesh(name + "_Lintel", "Cube", "Barrier", (0, f(3.2), z), None, (gap + 1.2, 0.4, 0.6)))
    return out


def rubble_gap(name, z, width, gap):
    """Rubble heaped across the street at z from both sides, leaving a gap of `gap` metres in the
    middle: the way on."""
    hw, hg = width / 2.0, gap / 2.0
    side = hw - hg
    return [solid(name + "_West", (-(hg + side / 2.0), f(0.6), z), (side, 1.2, 1.6), lmat("Rubble")),
            solid(name + "_East", (hg + side / 2.0, f(0.6), z), (side, 1.2, 1.6), lmat("Rubble"))]


def fence(x, z, width):
    """Level 1's fence across the start pen: the tutorial's end sinks it (clip Mod_zhalan0 on its
    Animation). Until then the tutorial holds the player's move input; the bars are not
    navigation-static, so the nav mesh, and whatever walks on it, runs beneath them."""
    bars = [lmesh("Rail_%d" % i, "Cube", "Fence", (0, h, 0), None, (width, 0.12, 0.12))
            for i, h in enumerate((0.4, 1.1, 1.8))]
    posts = [lmesh("Post_%d" % i, "Cube", "FencePost", (px, 1.1, 0), None, (0.2, 2.2, 0.2))
             for i, px in enumerate([-width / 2.0 + k * width / 6.0 for k in range(7)])]
    bars_node = node("Bars", (0, 0, 0), layer=LAYER_WALL, components=[
        {"type": "BoxCollider", "size": vec(width, 2.2, 0.4), "center": [0, 1.1, 0]}], children=bars + posts)
    return node("Mod_zhalan", (x, f(), z), components=[
        {"type": "Animation", "clip": TEACH_CLIP, "playAutomatically": False}], children=[bars_node])


def teach_clip():
    return {"length": 1.5, "loop": False,
            "tracks": [{"path": "Bars", "position": [[0, 0, 0, 0], [0.3, 0, 0.15, 0], [1.5, 0, -2.4, 0]]}]}


def frame_objects(respawn):
    """The test level's camera rig (moved to this level's start), sun and screen frame."""
    test = {o["name"]: o for o in bc.build_level()["objects"]}
    out = []
    rig = copy.deepcopy(test["Main_Camera"])
    base = test["Respawn"]["position"]
    rig["position"] = vec(rig["position"][0] - base[0] + respawn[0], rig["position"][1],
                          rig["position"][2] - base[2] + respawn[1])
    out.append(rig)
    out.append(copy.deepcopy(test["Sun"]))
    frame = bc.level_frame() if hasattr(bc, "level_frame") else [
        test[n] for n in ("GameApp", "Canvas", "EventSystem", "FadeCamera") if n in test]
    out += copy.deepcopy(frame)
    return out


def respawn_node(x, z, yaw=0):
    return node("Respawn", (x, f(), z), (0, yaw, 0), tag="Respawn",
                components=GAME_COMPONENTS.get("level_respawn") or None)


CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "config", "config.xml")


def mission_text(level_id, config=CONFIG):
    """The level's mission text as the configuration gives it (what the in-game label shows). The
    rows are matched by pattern and their attributes taken as they stand, as the game's loader
    takes them."""
    with open(config, encoding="utf-8") as fh:
        text = fh.read()
    for row in re.finditer(r"<LevelCfg\b([^>]*)/?>", text):
        attrs = dict(re.findall(r'(\w+)="([^"]*)"', row.group(1)))
        if attrs.get("id") == str(level_id):
            return unescape(attrs.get("mission", ""), {"&quot;": '"'})
    raise KeyError("%s: no LevelCfg with id %s" % (config, level_id))


def level_ctrl(level_id, target, num, spawners, teach=None):
    c = {"type": "LevelCtrl", "target": target, "targetNum": num, "enemySpawn": spawners,
         "TargetDesc": mission_text(level_id)}
    if teach:
        c["teachObject"] = teach
    return node("LevelCtrl", components=[c])


def tracked_count(scene_points, waves):
    """Enemies whose deaths the objective counts: the placed ones and every wave record (the extra
    spawns of special enemies are not tracked)."""
    return len(scene_points) + sum(len(w) for w in waves)


# ---- the levels ----

def level_1():
    """The tutorial field: a fenced start pen, a painted path from it to a gate in a wall across the
    field, three dormant zombies along the path (one that wakes as the player leaves the pen, then
    two more), and one wave beyond the gate that rises when the player steps into it, with a
    break after the first three; win by killing all nine."""
    respawn = (0, -24)
    dormant = [(-2, -10, "E_NORMAL", 10, 0), (-5, -1, "E_NORMAL", 8, 200), (5, 0, "E_NORMAL_2", 8, 170)]
    wave = [{"at": (-6, 16), "kind": "E_NORMAL", "delay": 1.0},
            {"at": (6, 17), "kind": "E_NORMAL", "delay": 0.8},
            {"at": (0, 20), "kind": "E_NORMAL", "delay": 0.8, "isBreak": True},
            {"at": (-9, 22), "kind": "E_NV", "delay": 2.0},
            {"at": (9, 22), "kind": "E_NORMAL", "delay": 0.8},
            {"at": (0, 24), "kind": "E_NORMAL_3", "delay": 0.8}]
    objects = field(30, 60)
    objects += covers([("Cover_1", -7, -5, 5, 1.2, 0.6), ("Cover_2", 8, -3, 0.6, 1.2, 5),
                       ("Cover_3", -5, 13, 4, 1.2, 0.6), ("Pillar_1", 9, -12, 1.2, 3, 1.2),
                       ("Pillar_2", -10, 15, 1.2, 3, 1.2)])
    objects += wood_boxes([(-3, -7), (4, -3), (-8, 3), (9, 12), (2, 17)])
    objects += path("Path", [(0, -28), (0, 26)])
    objects += gate_wall("GateWall", 8, 30, 4)
    objects.append(fence(0, -18, 30))
    objects.append(respawn_node(*respawn))
    objects.append(scene_spawner(dormant))
    objects += wave_spawner("Wave_1", (0, 8, 4, 3), wave)
    objects.append(level_ctrl(1, "KILL_ENEMY", tracked_count(dormant, [wave]), ["SceneEnemySpawn", "Wave_1"],
                              teach="Mod_zhalan"))
    objects += frame_objects(respawn)
    return objects


def level_2():
    """A long street: two waves that rise behind gaps in the rubble across it (the first also lets
    a walker out of a side alley, the second has a special zombie whose death lets out two more,
    and a can thrower), and the exit at the far end, which shows itself once the second wave is
    dead."""
    respawn = (0, -36)
    dormant = [(-6, -24, "E_NORMAL", 8, 20), (5, -20, "E_NORMAL_4", 8, 160)]
    wave1 = [{"at": (-5, -6), "kind": "E_NORMAL", "delay": 0.5},
             {"at": (5, -4), "kind": "E_NORMAL", "delay": 0.8},
             {"path": [(-11, -2), (-7, -3), (-4, -10)], "kind": "E_NV", "delay": 0.8, "isBreak": True},
             {"at": (0, -2), "kind": "E_DOG", "delay": 1.5},
             {"at": (-7, 0), "kind": "E_NORMAL", "delay": 0.6}]
    wave2 = [{"at": (-5, 22), "kind": "E_NORMAL", "delay": 0.5},
             {"at": (5, 24), "kind": "E_THROW", "delay": 1.0, "isBreak": True},
             {"at": (0, 26), "kind": "E_PAPA", "delay": 1.5, "IsSpecial": True,
              "addSpawn": [(-4, 28, "E_NORMAL"), (4, 28, "E_NORMAL")]},
             {"at": (-6, 27), "kind": "E_ZIBAO", "delay": 1.0}]
    objects = field(24, 80)
    objects += covers([("Cover_1", -5, -28, 4, 1.2, 0.6), ("Cover_2", 6, -12, 0.6, 1.2, 5),
                       ("Cover_3", -5, 8, 6, 1.2, 0.6), ("Cover_4", 5, 19, 4, 1.2, 0.6),
                       ("Pillar_1", -8, 31, 1.2, 3, 1.2), ("Pillar_2", 8, 32, 1.2, 3, 1.2),
                       # The side alley the walker comes out of.
                       ("Alley_1", -10, -6, 4, 3, 0.6), ("Alley_2", -10, 2, 4, 3, 0.6)])
    objects += wood_boxes([(3, -24), (-3, -10), (7, -2), (-2, 14), (3, 28), (-7, 20)])
    objects += rubble_gap("Rubble_1", -16, 24, 6)
    objects += rubble_gap("Rubble_2", 13, 24, 6)
    objects.append(respawn_node(*respawn))
    objects.append(scene_spawner(dormant))
    objects += wave_spawner("Wave_1", (0, -16, 6, 3), wave1)
    objects += wave_spawner("Wave_2", (0, 13, 6, 3), wave2,
                            wave_end=[{"obj": "LevelExit", "mode": "ActiveMode", "aniName": "", "clip": None}])
    objects.append(level_exit(0, 37, active=False))
    objects.append(level_ctrl(2, "KILL_ENEMY", tracked_count(dormant, [wave1, wave2]),
                              ["SceneEnemySpawn", "Wave_1", "Wave_2"]))
    objects += frame_objects(respawn)
    return objects


def level_3():
    """Hold the painted square in the middle for 60 seconds: the player starts in it, so the wave
    starts with the level. Its zombies come from the corners and the sides a few at a time, each
    group after the last is dead, and the whole wave comes back, tougher, lap after lap."""
    respawn = (0, -2)
    nw, ne, se, sw = (-14, 14), (14, 14), (14, -14), (-14, -14)
    north, south = (0, 15), (0, -15)
    groups = [
        # (place, kind, delay before it); each group ends in a break.
        [(nw, "E_NORMAL", 1.0), (se, "E_NORMAL", 2.0), (ne, "E_NORMAL", 2.5), (sw, "E_NORMAL", 1.5)],
        [(south, "E_NV", 2.0), (nw, "E_NORMAL", 1.5), (ne, "E_NORMAL", 1.5), (se, "E_DOG", 2.0)],
        [(sw, "E_NORMAL", 1.5), (se, "E_NORMAL", 1.0), (north, "E_ZIBAO", 2.0), (nw, "E_DOG", 1.5),
         (ne, "E_NORMAL", 1.5)],
    ]
    wave = []
    for group in groups:
        for at, kind, delay in group:
            wave.append({"at": at, "kind": kind, "delay": delay})
        wave[-1]["isBreak"] = True
    objects = field(36, 36)
    # The ways into the square stay open: cover stands at its corners, off the axes.
    objects += covers([("Cover_NE", 6, 6, 3, 1.2, 0.6), ("Cover_NW", -6, 6, 3, 1.2, 0.6),
                       ("Cover_SE", 6, -6, 3, 1.2, 0.6), ("Cover_SW", -6, -6, 3, 1.2, 0.6),
                       ("Pillar_NE", 10, 10, 1.5, 3, 1.5), ("Pillar_NW", -10, 10, 1.5, 3, 1.5),
                       ("Pillar_SE", 10, -10, 1.5, 3, 1.5), ("Pillar_SW", -10, -10, 1.5, 3, 1.5)])
    objects += wood_boxes([(-3, 3), (3, -3), (-12, 0), (12, 2), (0, 12), (-9, -4)])
    objects += square_outline("Square", 0, 0, 10)
    objects.append(respawn_node(*respawn))
    objects += wave_spawner("Wave_1", (0, 0, 10, 10), wave, recycle=True)
    objects.append(level_ctrl(3, "SURVIVOR", 60, []))
    objects += frame_objects(respawn)
    return objects


LEVELS = {"Rotmarch_1_1": level_1, "Rotmarch_1_2": level_2, "Rotmarch_1_3": level_3}


def wood_explode():
    """The blast of a box or can: a flash, sparks and smoke."""
    return node("woodExplode", components=[bc.particles(
        "Spark", looping=False, duration=0.3, emissionRate=0, bursts=[{"time": 0, "count": 40}], minLifetime=0.2,
        maxLifetime=0.5, startSpeed=9, startSize=0.14, startColor=vec(1, 0.7, 0.25, 1), gravityModifier=0.6,
        shapeAngle=80)], children=[node("Smoke", components=[bc.particles(
            "Smoke", looping=False, duration=0.3, emissionRate=0, bursts=[{"time": 0, "count": 14}],
            minLifetime=0.8, maxLifetime=1.4, startSpeed=2, startSize=0.8, startColor=vec(0.4, 0.38, 0.35, 0.6),
            shapeAngle=60)])])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for name, build in LEVELS.items():
        objects = build()
        for o in objects:
            if o.get("components") is None:
                o.pop("components", None)
        write(os.path.join(out, "scenes", name + ".json"), {"objects": objects})
    write(os.path.join(out, "animators", TEACH_CLIP + ".anim"), teach_clip())
    write(os.path.join(out, "templates", "levels", "woodExplode.json"), wood_explode())
    for name, m in LEVEL_MATERIALS.items():
        write(os.path.join(out, "materials", "levels", name + ".json"), m)
    gen_build_list.write(out)


if __name__ == "__main__":
    main()
