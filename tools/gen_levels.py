#!/usr/bin/env python3
"""Generates the story and reward levels and the build list into assets/:

  scenes/Rotmarch_1_<id>.json                     story levels 1-30 and reward levels 1001-1007,
                                                  one row each of the table levels/levels.json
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

Each row says where things are (size, theme, wall height, a layout shape: alleys, market, ring or
yard, cover, boxes, paths, gates, rubble, painted squares), who comes (dormant enemies, waves as records or as a mix of kinds) and what wins
(objective, exit); levels/DESIGN.md explains how the rows grow harder. Before anything is written
the rows are checked: a level whose objective cannot be met (no spawner, no exit, a boss that no
record spawns, an objective that disagrees with its LevelCfg row) stops the generator with a line
naming the table, the level and the fault.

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


PATH_WIDTH = 3.0
# Room to pass between a painted path's edge and cover or a box beside it.
PATH_CLEARANCE = 0.8


def on_path(row, x, z, size_x, size_z):
    """The legs of the row's painted paths that a footprint centred on (x, z) stands on or
    crowds: the path is the way on, and cover or a box on it stops whoever walks it."""
    out = []
    m = PATH_WIDTH / 2.0 + PATH_CLEARANCE
    for p in row.get("paths", []):
        for (x0, z0), (x1, z1) in zip(p, p[1:]):
            if (x + size_x / 2.0 > min(x0, x1) - m and x - size_x / 2.0 < max(x0, x1) + m and
                    z + size_z / 2.0 > min(z0, z1) - m and z - size_z / 2.0 < max(z0, z1) + m):
                out.append(((x0, z0), (x1, z1)))
    return out


# Room before and after a gate or a rubble gap, beside the gap and a few metres either side of
# it: cover or a box there leaves a slot too tight to walk round into the gap.
CHOKE_CLEARANCE = 2.5
CHOKE_SIDE = 3.0


def crowds_choke(row, x, z, size_x, size_z):
    """The z lines of the row's gates and rubble whose gap a footprint centred on (x, z) crowds."""
    out = []
    lines = [(g[0], g[1], g[3] if len(g) > 3 else 0.0, 0.5) for g in row.get("gates", [])]
    lines += [(r[0], r[1], r[2] if len(r) > 2 else 0.0, 0.8) for r in row.get("rubble", [])]
    for line, gap, gx, half in lines:
        reach = half + CHOKE_CLEARANCE
        if (z - size_z / 2.0 < line + reach and z + size_z / 2.0 > line - reach and
                x + size_x / 2.0 > gx - gap / 2.0 - CHOKE_SIDE and x - size_x / 2.0 < gx + gap / 2.0 + CHOKE_SIDE):
            out.append(line)
    return out


def path(name, points, width=PATH_WIDTH):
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


def gate_wall(name, z, width, gap, height=2.5, x=0.0):
    """A wall across the field at z with a gate of `gap` metres centred at x: two wall halves
    (navigation-static, so the gate is the only way through), two posts and a lintel."""
    hw, hg = width / 2.0, gap / 2.0
    west, east = x - hg + hw, hw - (x + hg)
    out = [solid(name + "_West", (-hw + west / 2.0, f(height / 2.0), z), (west, height, 1), mat("Wall")),
           solid(name + "_East", (x + hg + east / 2.0, f(height / 2.0), z), (east, height, 1), mat("Wall"))]
    for side, sx in (("West", -1), ("East", 1)):
        out.append(solid("%s_Post%s" % (name, side), (x + sx * (hg + 0.3), f(1.7), z), (0.6, 3.4, 1.2),
                         lmat("Barrier")))
    out.append(lmesh(name + "_Lintel", "Cube", "Barrier", (x, f(3.2), z), None, (gap + 1.2, 0.4, 0.6)))
    return out


def rubble_gap(name, z, width, gap, x=0.0, height=1.2):
    """Rubble heaped across the street at z from both sides, leaving a gap of `gap` metres
    centred at x: the way on."""
    hw, hg = width / 2.0, gap / 2.0
    west, east = x - hg + hw, hw - (x + hg)
    return [solid(name + "_West", (-hw + west / 2.0, f(height / 2.0), z), (west, height, 1.6), lmat("Rubble")),
            solid(name + "_East", (x + hg + east / 2.0, f(height / 2.0), z), (east, height, 1.6), lmat("Rubble"))]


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


# ---- the levels, from the table in levels/levels.json ----

LEVEL_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels", "levels.json")

# The kinds the battle keeps a pool for (battle/GameScene.cpp): a record of another kind never
# spawns. E_NORMAL stands for one of E_NORMAL_1..5; ZOMBIE_6 is the boss.
POOLED = {"E_NORMAL", "E_NORMAL_1", "E_NORMAL_2", "E_NORMAL_3", "E_NORMAL_4", "E_NORMAL_5", "E_NV", "E_PAPA",
          "E_GUNZI", "E_DOG", "E_ZIBAO", "E_THROW", "ZOMBIE_6"}
BOSS = "ZOMBIE_6"
TARGETS = {"NONE", "KILL_ENEMY", "HEADSHOT", "KILL_BOSS", "SURVIVOR"}

# A theme colours a level's floor, walls and the ground beyond them.
THEMES = {
    "grass": ((0.42, 0.45, 0.4), (0.62, 0.6, 0.56), (0.3, 0.4, 0.26)),
    "asphalt": ((0.3, 0.3, 0.32), (0.55, 0.5, 0.46), (0.22, 0.22, 0.24)),
    "sand": ((0.7, 0.62, 0.45), (0.66, 0.55, 0.4), (0.6, 0.52, 0.36)),
    "snow": ((0.86, 0.88, 0.9), (0.55, 0.6, 0.68), (0.78, 0.8, 0.84)),
    "rust": ((0.45, 0.3, 0.22), (0.5, 0.42, 0.38), (0.35, 0.24, 0.18)),
    "moss": ((0.28, 0.38, 0.26), (0.4, 0.44, 0.36), (0.2, 0.3, 0.2)),
    "concrete": ((0.55, 0.55, 0.55), (0.38, 0.4, 0.44), (0.45, 0.45, 0.46)),
    "night": ((0.2, 0.22, 0.3), (0.32, 0.32, 0.42), (0.14, 0.15, 0.22)),
    "clay": ((0.62, 0.4, 0.3), (0.72, 0.62, 0.52), (0.5, 0.32, 0.24)),
    "ash": ((0.36, 0.34, 0.33), (0.24, 0.22, 0.22), (0.28, 0.26, 0.25)),
}
for _theme, (_floor, _wall, _ground) in THEMES.items():
    LEVEL_MATERIALS["Floor_" + _theme] = {"shader": "Lit", "color": vec(*_floor, 1)}
    LEVEL_MATERIALS["Wall_" + _theme] = {"shader": "Lit", "color": vec(*_wall, 1)}
    LEVEL_MATERIALS["Ground_" + _theme] = {"shader": "Lit", "color": vec(*_ground, 1)}
LEVEL_MATERIALS["Skyline"] = {"shader": "Lit", "color": vec(0.3, 0.31, 0.34, 1)}
# The buildings of the alleys and the ring, their windows, the wrecks of the yard and the stalls
# of the market.
for _name, _color in {"Building_1": (0.52, 0.36, 0.3), "Building_2": (0.46, 0.48, 0.5),
                      "Building_3": (0.6, 0.55, 0.42), "Window": (0.12, 0.14, 0.18),
                      "Wreck_1": (0.55, 0.16, 0.14), "Wreck_2": (0.2, 0.32, 0.5), "Wreck_3": (0.5, 0.48, 0.42),
                      "Glass": (0.3, 0.4, 0.45), "Counter": (0.45, 0.33, 0.22), "Awning_1": (0.8, 0.25, 0.2),
                      "Awning_2": (0.2, 0.55, 0.35), "Awning_3": (0.9, 0.7, 0.2)}.items():
    LEVEL_MATERIALS[_name] = {"shader": "Lit", "color": vec(*_color, 1)}


class LevelError(ValueError):
    pass


def themed_field(width, length, theme, height):
    """field() in the level's own colours and wall height (the theme "grass" at 3 m is field())."""
    out = field(width, length)
    if theme == "grass" and height == 3:
        return out
    for o in out:
        if o["name"] == "Floor":
            o["children"][0]["components"][1]["materials"] = [lmat("Floor_" + theme)]
        else:
            o["components"][1]["materials"] = [lmat("Wall_" + theme)]
            o["position"][1] = f(height / 2.0)
            o["scale"][1] = height
    return out


def backdrop(width, length, theme):
    """Ground and a skyline beyond the boundary walls, so the camera never looks into the void
    past them: seen only, nothing collides with it and it is not walkable."""
    margin = 60.0
    out = [lmesh("Backdrop_Ground", "Plane", "Ground_" + theme, (0, f(-0.05), 0), None,
                 ((width + 2 * margin) / 10.0, 1, (length + 2 * margin) / 10.0))]
    hw, hl = width / 2.0 + 6, length / 2.0 + 6
    k = 0
    for side, (ax, az, span) in enumerate([(0, hl, width), (0, -hl, width), (hw, 0, length), (-hw, 0, length)]):
        n = max(2, int(span // 9))
        for i in range(n):
            t = -span / 2.0 + (i + 0.5) * span / n
            x, z = (ax + t, az) if side < 2 else (ax, az + t)
            h = 5 + ((i * 7 + side * 3) % 5) * 2.0
            size = (span / n * 0.8, h, 5) if side < 2 else (5, h, span / n * 0.8)
            k += 1
            out.append(lmesh("Backdrop_Block_%d" % k, "Cube", "Skyline", (x, f(h / 2.0), z), None, size))
    return out


def split_kinds(mix):
    """"E_NORMAL*3 E_DOG" -> [E_NORMAL, E_NORMAL, E_NORMAL, E_DOG]."""
    out = []
    for item in mix.split():
        kind, _, count = item.partition("*")
        out += [kind] * int(count or 1)
    return out


def clear_of(at, cover, margin=1.2):
    """Moves a spawn place out of any cover it would stand in (along x, to the nearer side)."""
    x, z = at
    for cx, cz, sx, _, sz in cover:
        if abs(x - cx) < sx / 2 + margin and abs(z - cz) < sz / 2 + margin:
            x = cx - sx / 2 - margin if x < cx else cx + sx / 2 + margin
    return (round(x, 2), z)


def compact_records(wave, width, cover=()):
    """Records of a wave given as a mix of kinds, placed in rows across the field beyond its
    trigger (or, for a hold, at the corners and sides), a break after every `breakEvery`."""
    kinds = split_kinds(wave["mix"])
    tx, tz = wave["trigger"][0], wave["trigger"][1]
    every = wave.get("breakEvery", 3)
    delay = wave.get("delay", 1.0)
    ring = wave.get("ring")
    out = []
    for i, kind in enumerate(kinds):
        if ring:
            r = ring
            places = [(-r, r), (r, -r), (r, r), (-r, -r), (0, r + 1), (0, -r - 1), (r + 1, 0), (-r - 1, 0)]
            at = places[i % len(places)]
        else:
            cols = max(2, int(width // 5))
            row, col = divmod(i, cols)
            span = width - 6
            x = -span / 2.0 + (col + 0.5) * span / cols + (1.2 if row % 2 else 0)
            at = clear_of((x, tz + wave.get("depth", 6) + row * 2.5), cover)
        rec = {"at": at, "kind": kind.rstrip("+"), "delay": delay}
        if kind.endswith("+"):  # a special one whose death lets out two more
            rec["IsSpecial"] = True
            rec["addSpawn"] = [(at[0] - 2, at[1] + 2, "E_NORMAL"), (at[0] + 2, at[1] + 2, "E_NORMAL")]
        if (i + 1) % every == 0 and i + 1 < len(kinds):
            rec["isBreak"] = True
        out.append(rec)
    return out


def wave_records(wave, width, cover=()):
    if "records" in wave:
        return [dict(r, at=tuple(r["at"])) if "at" in r else dict(r) for r in wave["records"]]
    return compact_records(wave, width, cover)


# ---- layout shapes: what a row's "layout" adds to the walled field ----
#
# Each shape places blocks (navigation-static, so the way round them is baked) from a few numbers
# and says where they stand, so that spawn places and dormant zombies are moved out of them like
# out of cover. A block is left out where it would crowd the way on: a painted path, a gate or
# rubble gap, a wave's trigger, the start, the exit, the row's own cover and boxes.

def _overlaps(a, b, margin=0.0):
    """Two footprints (x, z, size x, size z) overlap, with margin metres between them."""
    return (abs(a[0] - b[0]) < (a[2] + b[2]) / 2.0 + margin and abs(a[1] - b[1]) < (a[3] + b[3]) / 2.0 + margin)


def _keep_clear(row, with_cover=True):
    """Footprints (x, z, size x, size z) a layout's block must keep away from."""
    out = [(c[0], c[1], c[2], c[4]) for c in row.get("cover", [])] if with_cover else []
    out += [(b[0], b[1], 1, 1) for b in row.get("boxes", [])] if with_cover else []
    out += [tuple(wv["trigger"]) for wv in row.get("waves", [])]
    out.append((row["respawn"][0], row["respawn"][1], 6, 6))
    out += [(sq[0], sq[1], sq[2] + 2, sq[2] + 2) for sq in row.get("squares", [])]
    if "exit" in row:
        out.append((row["exit"]["at"][0], row["exit"]["at"][1], 6, 6))
    return out


def _block_fits(row, fp, with_cover=True):
    x, z, sx, sz = fp
    if on_path(row, x, z, sx, sz) or crowds_choke(row, x, z, sx, sz):
        return False
    return not any(_overlaps(fp, c, 1.0) for c in _keep_clear(row, with_cover))


def building(name, x, z, sx, sz, h, material, face):
    """A block of a building with rows of dark windows on the side that faces the way (face: the
    unit (x, z) direction of that side)."""
    b = solid(name, (x, f(h / 2.0), z), (sx, h, sz), lmat(material))
    along_x = face[1] != 0
    span = sx if along_x else sz
    n = max(1, int(span // 3))
    windows = []
    for floor_y in [fy for fy in (1.6, 4.4, 7.2) if fy + 1.2 < h]:
        for i in range(n):
            t = -span / 2.0 + (i + 0.5) * span / n
            # In the block's local frame (its scale is the block's size): just proud of the face.
            lx, lz = (t / sx, face[1] * 0.51) if along_x else (face[0] * 0.51, t / sz)
            windows.append(lmesh("Window_%d_%d" % (int(floor_y), i + 1), "Cube", "Window",
                                 (lx, (floor_y - h / 2.0) / h, lz), None,
                                 ((1.2 / sx) if along_x else 0.02, 1.1 / h, 0.02 if along_x else (1.2 / sz))))
    b["children"] = windows
    return b


def alleys(row, spec):
    """A street lined on both sides by buildings, a back lane behind them along the outer walls and
    alleys between them: the dead come out of the alleys, not only down the street. The buildings
    stand where the row's cover and boxes would (those inside one are left out)."""
    w, l = row["size"]
    depth, lane = spec.get("depth", 5), spec.get("lane", 2.5)
    block, alley = spec.get("block", 10), spec.get("alley", 3)
    heights = spec.get("heights", [6, 8, 7])
    out, feet, k = [], [], 0
    for side in (-1, 1):
        cx = side * (w / 2.0 - lane - depth / 2.0)
        z = -l / 2.0 + spec.get("start", 8)
        while z + block <= l / 2.0 - 4:
            fp = (cx, z + block / 2.0, depth, block)
            if _block_fits(row, fp, with_cover=False):
                h = heights[k % len(heights)]
                out.append(building("Building_%d" % (len(out) + 1), fp[0], fp[1], depth, block, h,
                                    "Building_%d" % (k % 3 + 1), (-side, 0)))
                feet.append((fp[0], fp[1], depth, h, block))
                k += 1
            z += block + alley
    return out, feet


def ring(row, spec):
    """A building in the middle of the field: the way runs round it, and what comes round one
    corner is out of sight until it does."""
    x, z = spec.get("at", (0, 0))
    sx, sz = spec["size"]
    h = spec.get("height", 8)
    out = [building("Hall", x, z, sx, sz, h, "Building_%d" % spec.get("look", 2), (0, -1))]
    # A glass roof light on top, seen from far.
    out.append(lmesh("Hall_Roof", "Cube", "Glass", (x, f(h + 0.3), z), None, (sx * 0.5, 0.6, sz * 0.5)))
    return out, [(x, z, sx, h, sz)]


def yard(row, spec):
    """An open yard strewn with wrecked cars: cover everywhere, no way laid out."""
    w, l = row["size"]
    n, seed = spec.get("count", 10), spec.get("seed", row["id"])
    out, feet = [], []
    rnd = seed * 2654435761 % 4294967296
    ring_r = max([wv.get("ring", 0) for wv in row.get("waves", [])] + [0])
    places = [(-ring_r, ring_r), (ring_r, -ring_r), (ring_r, ring_r), (-ring_r, -ring_r), (0, ring_r + 1),
              (0, -ring_r - 1), (ring_r + 1, 0), (-ring_r - 1, 0)] if ring_r else []
    tries = 0
    while len(out) < n and tries < 400:
        tries += 1
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        x = (rnd % 1000) / 1000.0 * (w - 8) - (w - 8) / 2.0
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        z = (rnd % 1000) / 1000.0 * (l - 8) - (l - 8) / 2.0
        turned = (rnd // 1000) % 2 == 1
        sx, sz = (4.2, 2.0) if turned else (2.0, 4.2)
        fp = (round(x, 1), round(z, 1), sx, sz)
        if not _block_fits(row, fp) or any(_overlaps(fp, (g[0], g[2], g[3], g[4]), 1.5) for g in feet):
            continue
        if any(abs(px - fp[0]) < sx / 2 + 1.5 and abs(pz - fp[1]) < sz / 2 + 1.5 for px, pz in places):
            continue
        i = len(out) + 1
        car = solid("Wreck_%d" % i, (fp[0], f(0.7), fp[1]), (sx, 1.4, sz), lmat("Wreck_%d" % (i % 3 + 1)))
        # The cabin: seen, not felt (the body's collider covers it well enough for cover).
        car["children"] = [lmesh("Cabin", "Cube", "Glass", (0, 0.75, 0), None,
                                 (0.8 if turned else 0.9, 0.6, 0.9 if turned else 0.8))]
        out.append(car)
        feet.append((fp[0], fp[1], sx, 1.4, sz))
    return out, feet


def market(row, spec):
    """A market street: rows of stalls under coloured awnings down both halves of the street, the
    way between and beside them. The counters are cover; the awnings are seen only. The stalls
    stand where the row's cover and boxes would."""
    w, l = row["size"]
    length, gap = spec.get("stall", 4), spec.get("gap", 2.5)
    xs = spec.get("rows", [-w / 4.0, w / 4.0])
    colours = ["Awning_1", "Awning_2", "Awning_3"]
    out, feet, k = [], [], 0
    for x in xs:
        z = -l / 2.0 + spec.get("start", 10)
        while z + length <= l / 2.0 - 5:
            fp = (x, z + length / 2.0, 2.0, length)
            if _block_fits(row, fp, with_cover=False):
                k += 1
                stall = solid("Stall_%d" % k, (fp[0], f(0.5), fp[1]), (2.0, 1.0, length), lmat("Counter"))
                # In the counter's frame (scaled 2 x 1 x length): posts at the corners, the awning above.
                stall["children"] = [lmesh("Awning", "Cube", colours[k % 3], (0, 1.9, 0), None, (1.2, 0.12, 1.1))] + [
                    lmesh("Post_%d" % (i + 1), "Cube", "FencePost", (px, 1.2, pz), None, (0.05, 1.4, 0.08 / length))
                    for i, (px, pz) in enumerate([(-0.45, -0.45), (0.45, -0.45), (-0.45, 0.45), (0.45, 0.45)])]
                out.append(stall)
                feet.append((fp[0], fp[1], 2.0, 1.0, length))
            z += length + gap
    return out, feet


LAYOUTS = {"alleys": alleys, "ring": ring, "yard": yard, "market": market}


def placed(row):
    """The row with its layout shape placed: "_layout" holds the shape's objects and their
    footprints as cover (x, z, size x, height, size z), and the row's cover and boxes that a
    block stands on are left out. A row without a layout is the corridor-and-gates field."""
    spec = row.get("layout")
    if not spec:
        return dict(row, _layout=([], []))
    if spec["shape"] not in LAYOUTS:
        raise LevelError("%s, level %d: no layout shape %s (%s)" % (LEVEL_TABLE, row["id"], spec["shape"],
                                                                   ", ".join(sorted(LAYOUTS))))
    objects, feet = LAYOUTS[spec["shape"]](row, spec)
    inside = [(g[0], g[1], g[2], g[4]) for g in feet]
    out = dict(row, _layout=(objects, feet))
    out["cover"] = [c for c in row.get("cover", []) if not any(_overlaps((c[0], c[1], c[2], c[4]), b, 0.5)
                                                               for b in inside)]
    out["boxes"] = [b for b in row.get("boxes", []) if not any(_overlaps((b[0], b[1], 1, 1), g, 0.5)
                                                               for g in inside)]
    return out


def build(row):
    """The scene objects of one level row of the table."""
    if "_layout" not in row:
        row = placed(row)
    w, l = row["size"]
    theme = row.get("theme", "grass")
    height = row.get("wallHeight", 3)
    respawn = tuple(row["respawn"])
    objects = themed_field(w, l, theme, height)
    objects += covers([("%s_%d" % ("Pillar" if c[3] >= 2.5 else "Cover", i + 1), c[0], c[1], c[2], c[3], c[4])
                       for i, c in enumerate(row.get("cover", []))])
    shape, shape_cover = row["_layout"]
    objects += shape
    # Spawn places and dormant zombies keep out of the layout's blocks as out of cover.
    cover = row.get("cover", []) + shape_cover
    objects += wood_boxes([tuple(b) for b in row.get("boxes", [])])
    for i, p in enumerate(row.get("paths", [])):
        objects += path("Path" if i == 0 else "Path%d" % (i + 1), [tuple(q) for q in p])
    for i, g in enumerate(row.get("gates", [])):
        objects += gate_wall("GateWall" if i == 0 else "GateWall%d" % (i + 1), g[0], w, g[1],
                             g[2] if len(g) > 2 else 2.5, g[3] if len(g) > 3 else 0.0)
    for i, r in enumerate(row.get("rubble", [])):
        objects += rubble_gap("Rubble_%d" % (i + 1), r[0], w, r[1], r[2] if len(r) > 2 else 0.0,
                              r[3] if len(r) > 3 else 1.2)
    for i, s in enumerate(row.get("squares", [])):
        objects += square_outline("Square" if i == 0 else "Square%d" % (i + 1), *s)
    if "fence" in row:
        objects.append(fence(row["fence"][0], row["fence"][1], w))
    objects.append(respawn_node(*respawn))
    # Placed where the cover leaves them room, like the waves' spawn places.
    dormant = [clear_of((d[0], d[1]), cover) + tuple(d[2:]) for d in row.get("dormant", [])]
    spawners = []
    if dormant:
        objects.append(scene_spawner(dormant))
        spawners.append("SceneEnemySpawn")
    waves = []
    for i, wave in enumerate(row.get("waves", [])):
        name = "Wave_%d" % (i + 1)
        records = wave_records(wave, w, cover)
        waves.append(records)
        end = [{"obj": "LevelExit", "mode": "ActiveMode", "aniName": "", "clip": None}] if wave.get(
            "showsExit") else None
        objects += wave_spawner(name, tuple(wave["trigger"]), records, recycle=wave.get("recycle", False),
                                wave_end=end)
        if not wave.get("recycle"):
            spawners.append(name)
    if "exit" in row:
        ex = row["exit"]
        objects.append(level_exit(ex["at"][0], ex["at"][1], active=not ex.get("hidden", False)))
    obj = row["objective"]
    num = obj.get("num", "all")
    if num == "all" and obj["target"] == "KILL_BOSS":
        num = sum(1 for d in dormant if d[2] == BOSS) + sum(1 for w in waves for r in w if r["kind"] == BOSS)
    elif num == "all":
        num = tracked_count(dormant, waves) if obj["target"] != "NONE" else 0
    listed = spawners if obj.get("clearSpawners", obj["target"] == "KILL_ENEMY") else []
    objects.append(level_ctrl(row["id"], obj["target"], num, listed, teach=row.get("teach")))
    objects += frame_objects(respawn)
    if row.get("backdrop", True):
        objects += backdrop(w, l, theme)
    return objects


# A mission text that names the boss ("尸王", the zombie king) asks for him.
BOSS_WORDS = ("尸王", "BOSS")


def mission_kind(mission):
    """What a mission text of the configuration asks for."""
    if any(w in mission for w in BOSS_WORDS):
        return "KILL_BOSS"
    if "活下去" in mission:
        return "SURVIVOR"
    if "消灭" in mission:
        return "KILL_ENEMY"
    return None  # a bounty: any objective


def check(row, objects, config=CONFIG):
    """The faults that make a level's objective impossible to meet, as sentences (empty: none)."""
    lid = row["id"]
    faults = []
    by_name = {o["name"]: o for o in objects}
    ctrl = by_name["LevelCtrl"]["components"][0]
    target, num = ctrl["target"], ctrl["targetNum"]
    try:
        mission = mission_text(lid, config)
    except KeyError as e:
        return [str(e)]
    if target not in TARGETS:
        faults.append("objective %s is not one a story or reward level can have" % target)
    want = mission_kind(mission)
    if (lid <= 30 or want == "KILL_BOSS") and want and want != target:
        faults.append("objective %s disagrees with the mission text \"%s\" of its LevelCfg row" % (target, mission))
    if ctrl["TargetDesc"] != mission:
        faults.append("objective text differs from the LevelCfg mission")
    records = []
    for o in objects:
        for c in o.get("components") or []:
            if c.get("type") in ("WaveEnemySpawnScript", "SceneEnemySpawnScript"):
                recycled = c.get("recycleSpawn", False)
                for r in c["infos"]:
                    records.append((o["name"], r, recycled))
    for owner, r, _ in records:
        if r["type"] not in POOLED and r["type"] != BOSS:
            faults.append("%s: a record of kind %s that the battle cannot spawn" % (owner, r["type"]))
    has_exit = "LevelExit" in by_name
    spawners = [o for o in objects if any(c.get("type") == "WaveEnemySpawnScript" for c in o.get("components") or [])]
    tracked = sum(1 for _, _, rec in records if not rec)
    if target in ("KILL_ENEMY", "HEADSHOT"):
        if not records:
            faults.append("%s %d with no spawner" % (target, num))
        elif tracked < num and not any(rec for _, _, rec in records):
            faults.append("%s %d but only %d enemies come" % (target, num, tracked))
    if target == "KILL_BOSS" and not any(r["type"] == BOSS for _, r, _ in records):
        faults.append("KILL_BOSS but no record spawns the boss %s" % BOSS)
    bosses = sum(1 for _, r, rec in records if r["type"] == BOSS and not rec)
    if target == "KILL_BOSS" and bosses < num:
        faults.append("KILL_BOSS %d but only %d bosses come" % (num, bosses))
    if target == "KILL_BOSS" and BOSS not in POOLED:
        faults.append("KILL_BOSS but the battle keeps no pool for the boss %s" % BOSS)
    if target == "SURVIVOR":
        rx, rz = row["respawn"]
        starts = False
        for s in spawners:
            comp = s["components"][0]
            trig = by_name[comp["_colliderScript"]]
            tx, tz = trig["position"][0], trig["position"][2]
            sx, sz = trig["components"][0]["size"][0], trig["components"][0]["size"][2]
            if comp["recycleSpawn"] and abs(rx - tx) <= sx / 2 and abs(rz - tz) <= sz / 2:
                starts = True
        if num <= 0 or not starts:
            faults.append("SURVIVOR %d with no recycling wave that starts where the player starts" % num)
    if target == "NONE" and not has_exit and not ctrl["enemySpawn"]:
        faults.append("no objective, no exit and no spawner to clear: the level cannot be won")
    if "exit" in row and row["exit"].get("hidden") and not any(
            e.get("obj") == "LevelExit" for s in spawners for e in s["components"][0]["waveEnd"]):
        faults.append("a hidden exit that no wave's end shows")
    for c in row.get("cover", []):
        if on_path(row, c[0], c[1], c[2], c[4]):
            faults.append("cover at (%g, %g) stands on the painted way on (keep %g m clear of it)" %
                          (c[0], c[1], PATH_CLEARANCE))
    for b in row.get("boxes", []):
        if on_path(row, b[0], b[1], 1, 1):
            faults.append("a wooden box at (%g, %g) stands on the painted way on (keep %g m clear of it)" %
                          (b[0], b[1], PATH_CLEARANCE))
    for c in row.get("cover", []):
        for line in crowds_choke(row, c[0], c[1], c[2], c[4]):
            faults.append("cover at (%g, %g) crowds the gap at z %g (keep %g m clear of it)" %
                          (c[0], c[1], line, CHOKE_CLEARANCE))
    for b in row.get("boxes", []):
        for line in crowds_choke(row, b[0], b[1], 1, 1):
            faults.append("a wooden box at (%g, %g) crowds the gap at z %g (keep %g m clear of it)" %
                          (b[0], b[1], line, CHOKE_CLEARANCE))
    walls = [(g[0], g[1], g[3] if len(g) > 3 else 0.0, 0.5) for g in row.get("gates", [])]
    walls += [(r[0], r[1], r[2] if len(r) > 2 else 0.0, 0.8) for r in row.get("rubble", [])]
    for d in row.get("dormant", []):
        for line, gap, gx, half in walls:
            if abs(d[1] - line) < half + 1.0 and abs(d[0] - gx) > gap / 2.0 - 1.0:
                faults.append("a zombie placed at (%g, %g) stands in the wall or rubble at z %g" % (d[0], d[1], line))
    for s in ctrl["enemySpawn"]:
        if s not in by_name:
            faults.append("the objective lists spawner %s, which the level lacks" % s)
    return faults


def load_table(path=LEVEL_TABLE):
    with open(path, encoding="utf-8") as fh:
        table = json.load(fh)
    rows = table["levels"]
    seen = set()
    for r in rows:
        if r["id"] in seen:
            raise LevelError("%s: level %d twice" % (path, r["id"]))
        seen.add(r["id"])
    return rows


def build_all(rows, config=CONFIG):
    """Scenes by name; raises LevelError naming every level whose objective cannot be met."""
    scenes, faults = {}, []
    for row in rows:
        row = placed(row)
        objects = build(row)
        faults += ["%s, level %d: %s" % (LEVEL_TABLE, row["id"], p) for p in check(row, objects, config)]
        scenes["Rotmarch_1_%d" % row["id"]] = objects
    if faults:
        raise LevelError("\n".join(faults))
    return scenes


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

    try:
        scenes = build_all(load_table())
    except LevelError as e:
        sys.exit("gen_levels: a level cannot be won as it stands:\n" + str(e))
    for name, objects in scenes.items():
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
