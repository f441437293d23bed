#!/usr/bin/env python3
"""Generates the story levels 1 to 3 and the build list into assets/:

  scenes/Rotmarch_1_1.json .. Rotmarch_1_3.json   the levels
  scenes/build.json                               the build list (menu, loading, levels, test level)
  animators/Mod_zhalan0.anim                      level 1's fence sinking into the ground
  templates/levels/woodExplode.json               the blast of a wooden box or a can
  materials/levels/<name>.json                    the colours the levels add to the battle's

Every level is a walled field at the play field's height (the floor is navigation-static, so the
nav mesh is baked from it and from the walls and cover at load), with the player's "Respawn"
point, the camera rig, the screen frame and the sun of the test level, wooden boxes, dormant
enemies ("SceneEnemySpawn"), wave spawners started by their trigger boxes, an exit where the
level has one, and the objective "LevelCtrl". The output is deterministic and committed:

    python3 tools/gen_levels.py [--out ASSETS_DIR]

The shared builders (nodes, meshes, materials, the test level's camera rig and frame) come from
gen_battle_content.py; run that one first when it changes.
"""
import argparse
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_battle_content as bc  # noqa: E402
from gen_battle_content import (FLOOR_HEIGHT, GAME_COMPONENTS, LAYER_FLOOR, LAYER_WALL,  # noqa: E402
                                LAYER_WOODBOX, mat, mesh, node, vec, write)

LAYER_SCENE_OBJECT = 13

# Scenes before the story levels in the build list; a level's battle index is its build index - 1,
# which is its story level number.
BUILD_HEAD = ["Main", "loading"]
LEVEL_NAMES = ["Rotmarch_1_1", "Rotmarch_1_2", "Rotmarch_1_3"]
# Scenes other tools add after the levels; kept when the list is written again.
BUILD_TAIL_KNOWN = ["BattleTest"]

LEVEL_MATERIALS = {
    "Fence": {"shader": "Lit", "color": vec(0.55, 0.36, 0.18, 1)},
    "FencePost": {"shader": "Lit", "color": vec(0.3, 0.2, 0.1, 1)},
    "Exit": {"shader": "Unlit", "color": vec(0.2, 0.9, 0.35, 1)},
    "Rubble": {"shader": "Lit", "color": vec(0.4, 0.38, 0.36, 1)},
    "Barrier": {"shader": "Lit", "color": vec(0.75, 0.6, 0.1, 1)},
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


def level_exit(x, z, size=(4, 4)):
    """The exit: a glowing pad with a trigger volume that wins the level for the player."""
    return node("LevelExit", (x, f(), z), layer=2, components=[
        {"type": "BoxCollider", "isTrigger": True, "size": vec(size[0], 3, size[1]), "center": [0, 1.5, 0]},
        {"type": "HitScript"}], children=[
        lmesh("ExitPad", "Cube", "Exit", (0, 0.03, 0), None, (size[0], 0.06, size[1])),
        lmesh("ExitSign", "Cube", "Exit", (0, 2.6, 0), None, (size[0], 0.3, 0.1))])


def fence(x, z, width):
    """Level 1's fence across the start pen: the tutorial's end sinks it (clip Mod_zhalan0 on its
    Animation). Its bars block the player until then; enemies walk on the nav mesh beneath it."""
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


def level_ctrl(target, num, spawners, teach=None, desc=""):
    c = {"type": "LevelCtrl", "target": target, "targetNum": num, "enemySpawn": spawners, "TargetDesc": desc}
    if teach:
        c["teachObject"] = teach
    return node("LevelCtrl", components=[c])


def tracked_count(scene_points, waves):
    """Enemies whose deaths the objective counts: the placed ones and every wave record (the extra
    spawns of special enemies are not tracked)."""
    return len(scene_points) + sum(len(w) for w in waves)


# ---- the levels ----

def level_1():
    """The tutorial field: a fenced start pen, three dormant zombies, one wave behind the middle
    line with a break after the first three; win by killing all nine."""
    respawn = (0, -24)
    dormant = [(-5, -9, "E_NORMAL", 9, 0), (6, -6, "E_NORMAL", 9, 200), (0, 3, "E_NORMAL_2", 10, 170)]
    wave = [{"at": (-6, 16), "kind": "E_NORMAL", "delay": 1.0},
            {"at": (6, 17), "kind": "E_NORMAL", "delay": 0.8},
            {"at": (0, 20), "kind": "E_NORMAL", "delay": 0.8, "isBreak": True},
            {"at": (-9, 22), "kind": "E_NV", "delay": 2.0},
            {"at": (9, 22), "kind": "E_NORMAL", "delay": 0.8},
            {"at": (0, 24), "kind": "E_NORMAL_3", "delay": 0.8}]
    objects = field(30, 60)
    objects += covers([("Cover_1", -6, -3, 6, 1.2, 0.6), ("Cover_2", 7, 4, 0.6, 1.2, 6),
                       ("Cover_3", -3, 11, 5, 1.2, 0.6), ("Pillar_1", 9, -12, 1.2, 3, 1.2),
                       ("Pillar_2", -10, 9, 1.2, 3, 1.2)])
    objects += wood_boxes([(-2, -7), (4, -2), (-8, 5), (9, 11), (1, 17)])
    objects.append(fence(0, -18, 30))
    objects.append(respawn_node(*respawn))
    objects.append(scene_spawner(dormant))
    objects += wave_spawner("Wave_1", (0, 4, 30, 3), wave)
    objects.append(level_ctrl("KILL_ENEMY", tracked_count(dormant, [wave]), ["SceneEnemySpawn", "Wave_1"],
                              teach="Mod_zhalan", desc="Kill all the zombies."))
    objects += frame_objects(respawn)
    return objects


def level_2():
    """A long street: two waves (one walks in through a side gap, one has a special zombie whose
    death lets out two more, and a can thrower), a barrier that the first wave's end opens, and the
    exit at the far end."""
    respawn = (0, -36)
    dormant = [(-6, -24, "E_NORMAL", 8, 20), (5, -20, "E_NORMAL_4", 8, 160)]
    wave1 = [{"at": (-5, -6), "kind": "E_NORMAL", "delay": 0.5},
             {"at": (5, -4), "kind": "E_NORMAL", "delay": 0.8},
             {"path": [(-14, -2), (-9, -4), (-4, -10)], "kind": "E_NV", "delay": 0.8, "isBreak": True},
             {"at": (0, -2), "kind": "E_DOG", "delay": 1.5},
             {"at": (-7, 0), "kind": "E_NORMAL", "delay": 0.6}]
    wave2 = [{"at": (-5, 22), "kind": "E_NORMAL", "delay": 0.5},
             {"at": (5, 24), "kind": "E_THROW", "delay": 1.0, "isBreak": True},
             {"at": (0, 26), "kind": "E_PAPA", "delay": 1.5, "IsSpecial": True,
              "addSpawn": [(-4, 28, "E_NORMAL"), (4, 28, "E_NORMAL")]},
             {"at": (-6, 27), "kind": "E_ZIBAO", "delay": 1.0}]
    objects = field(24, 80)
    objects += covers([("Cover_1", -5, -28, 4, 1.2, 0.6), ("Cover_2", 6, -14, 0.6, 1.2, 5),
                       ("Cover_3", -4, 8, 6, 1.2, 0.6), ("Cover_4", 5, 18, 4, 1.2, 0.6),
                       ("Pillar_1", -8, 30, 1.2, 3, 1.2), ("Pillar_2", 8, 32, 1.2, 3, 1.2),
                       # The side street the walker comes through.
                       ("Alley_1", -10, -6, 4, 3, 0.6), ("Alley_2", -10, 2, 4, 3, 0.6)])
    objects += wood_boxes([(3, -24), (-3, -10), (7, -2), (-2, 14), (3, 28), (-7, 20)])
    # The barrier across the middle goes away with the end of the first wave.
    objects.append(solid("Barrier_1", (0, f(0.75), 4), (24, 1.5, 0.5), lmat("Barrier"), nav=False))
    objects.append(respawn_node(*respawn))
    objects.append(scene_spawner(dormant))
    objects += wave_spawner("Wave_1", (0, -16, 24, 3), wave1,
                            wave_end=[{"obj": "Barrier_1", "mode": "ActiveMode", "aniName": "", "clip": None}])
    objects += wave_spawner("Wave_2", (0, 14, 24, 3), wave2)
    objects.append(level_exit(0, 37))
    objects.append(level_ctrl("KILL_ENEMY", tracked_count(dormant, [wave1, wave2]),
                              ["SceneEnemySpawn", "Wave_1", "Wave_2"], desc="Clear the street."))
    objects += frame_objects(respawn)
    return objects


def level_3():
    """Hold the square for 60 seconds: a wave from the four corners that starts when the player
    steps into the middle and comes back, tougher, lap after lap."""
    respawn = (0, -10)
    corners = [(-14, -14), (14, -14), (14, 14), (-14, 14)]
    wave = []
    for lap_kind, delay in (("E_NORMAL", 1.2), ("E_NORMAL", 1.2), ("E_DOG", 1.0)):
        for x, z in corners:
            wave.append({"at": (x, z), "kind": lap_kind, "delay": delay})
    wave[5]["isBreak"] = True
    wave.append({"at": (0, 15), "kind": "E_ZIBAO", "delay": 2.0})
    wave.append({"at": (0, -15), "kind": "E_NV", "delay": 1.0, "isBreak": True})
    objects = field(36, 36)
    # The way in from the start stays open: cover stands off the axes.
    objects += covers([("Cover_NE", 6, 6, 3, 1.2, 0.6), ("Cover_NW", -6, 6, 3, 1.2, 0.6),
                       ("Cover_SE", 6, -6, 3, 1.2, 0.6), ("Cover_SW", -6, -6, 3, 1.2, 0.6),
                       ("Pillar_NE", 10, 10, 1.5, 3, 1.5), ("Pillar_NW", -10, 10, 1.5, 3, 1.5),
                       ("Pillar_SE", 10, -10, 1.5, 3, 1.5), ("Pillar_SW", -10, -10, 1.5, 3, 1.5)])
    objects += wood_boxes([(-3, 3), (3, -2), (-12, 0), (12, 2), (0, 12), (-9, -4)])
    objects.append(respawn_node(*respawn))
    objects += wave_spawner("Wave_1", (0, 0, 8, 8), wave, recycle=True)
    objects.append(level_ctrl("SURVIVOR", 60, [], desc="Hold the square."))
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


def build_list(path):
    """The build list: the menu and loading, the story levels right after them, then whatever other
    tools appended (the test level), in their order."""
    tail = list(BUILD_TAIL_KNOWN)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            old = json.load(fh).get("scenes", [])
        tail = [s for s in old if s not in BUILD_HEAD and s not in LEVEL_NAMES] or tail
    return {"scenes": BUILD_HEAD + LEVEL_NAMES + tail}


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
    build_path = os.path.join(out, "scenes", "build.json")
    write(build_path, build_list(build_path))


if __name__ == "__main__":
    main()
