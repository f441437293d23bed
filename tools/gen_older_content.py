#!/usr/bin/env python3
"""Generates the content of the older gun kinds into assets/:

  templates/guns/<Name>.json          gun models of the test configuration's older guns (Sniper,
                                      Laser, MachineGun, RPG, Saw, GrenadeRifle): grip at the origin,
                                      barrel along -z, muzzle child "gun_fire_new" (hidden until a
                                      shot), the saw's blades "Saw01" and "Saw02" and its cutting box
  templates/effects/<name>.json       projectile (rocket, sniper shot, grenade), laser beam, laser
                                      hit, rocket blast rocketExlposion, scorch rpgFloor, spit
                                      salivaExplosion and nurseSaliva
  materials/older/<name>.json         their colours
  config/OlderGunsTest.xml            a test configuration with one gun of each configurable older
                                      kind (the shipped configuration has none)
  scenes/WayPointMaze.json            a walled maze with a waypoint graph (WayPoint1-12; "WayPoint6"
                                      and "WayPoint7" sit at the narrow door the tank finder avoids)
  scenes/VexMonsterField.json         the test level with the navigation test monster
  scenes/TrajectoryTest.json          the test level with a drawn arc, a thrown arc (flown by its
                                      ball), a three-point curve followed by a marker, and the ray
                                      test between "Begin" and "End" across a wall
  scenes/TriggerSpawnArena.json       the test level with a proximity trigger 8 m ahead of the player
                                      (three spawn points, two refill points, at most 10 enemies)
  animators/VexMonster.json           the monster's idle, attack and death
  scenes/OlderWeaponsRange.json       the test level with targets down range, "muzzleFlash" and the
                                      range's gun rack (keys 1-6 change the gun in hand)

and sets the registry's references to the effects (templates/managers/ResourceConfigScript.json:
projectile, laser, laserHit, rocketExlposion, rpgFloor, salivaExplosion, nurseSaliva), leaving its
other entries as they are.

The output is deterministic and committed; run the tool again after changing a recipe:

    python3 tools/gen_older_content.py [--out ASSETS_DIR]
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_content import FLOOR_HEIGHT, build_level, node, vec, write  # noqa: E402
from gen_build_list import write as write_build_list  # noqa: E402
from gen_menu_sprites import dump  # noqa: E402

LAYER_PLAYER_WEAPON = 21
LAYER_ENEMY = 9

MATERIALS = {
    "older_metal": ([0.25, 0.27, 0.3, 1], "Lit"),
    "older_green": ([0.3, 0.45, 0.25, 1], "Lit"),
    "older_blade": ([0.8, 0.82, 0.85, 1], "Lit"),
    "older_flash": ([1, 0.85, 0.4, 1], "Unlit"),
    "older_rocket": ([0.75, 0.2, 0.15, 1], "Lit"),
    "older_laser": ([1, 0.15, 0.1, 1], "Unlit"),
    "older_laser_hit": ([1, 0.6, 0.3, 1], "Unlit"),
    "older_blast": ([1, 0.55, 0.1, 1], "Unlit"),
    "older_scorch": ([0.1, 0.08, 0.07, 1], "Lit"),
    "older_spit": ([0.45, 0.8, 0.2, 1], "Unlit"),
    "older_target": ([0.8, 0.7, 0.2, 1], "Lit"),
}


def box(name, material, center, size, rotation=None, shape="Cube", **extra):
    return node(name, center, rotation, size, [{"type": "MeshFilter", "mesh": shape},
                                              {"type": "MeshRenderer", "materials": ["older/" + material]}], **extra)


def muzzle(z, size=0.12):
    m = box("gun_fire_new", "older_flash", (0, 0.03, z), (size, size, size), shape="Sphere")
    m["components"][1]["enabled"] = False  # shown while the gun fires
    return m


def gun(name, clip, parts, muzzle_z, extra_components=()):
    recoil = {"type": "TweenAnimation", "id": "fire", "easeType": "OutQuad", "loops": 1, "autoPlay": False,
              "autoKill": False, "animationType": "ShakePosition", "endValueV3": [0.03, 0.03, 0], "duration": 0.08,
              "vibrato": 20}
    comps = [{"type": "AudioSource", "clip": clip, "loop": False, "playOnAwake": False}, recoil] + list(
        extra_components)
    return node(name, layer=LAYER_PLAYER_WEAPON, components=comps, children=parts + [muzzle(muzzle_z)])


def guns():
    out = {}
    out["Sniper"] = gun("Sniper", "gun_rifle", [
        box("Body", "older_metal", (0, 0.03, -0.2), (0.05, 0.07, 0.5)),
        box("Barrel", "older_metal", (0, 0.04, -0.75), (0.025, 0.025, 0.6)),
        box("Scope", "older_metal", (0, 0.11, -0.25), (0.04, 0.04, 0.25)),
        box("Grip", "older_metal", (0, -0.05, 0.02), (0.034, 0.1, 0.045))], -1.07)
    out["Laser"] = gun("Laser", "gun_rifle", [
        box("Body", "older_green", (0, 0.03, -0.25), (0.08, 0.09, 0.5)),
        box("Emitter", "older_laser", (0, 0.03, -0.55), (0.05, 0.05, 0.1), shape="Cylinder"),
        box("Grip", "older_metal", (0, -0.05, 0.02), (0.034, 0.1, 0.045))], -0.62)
    out["MachineGun"] = gun("MachineGun", "gun_rifle", [
        box("Body", "older_metal", (0, 0.03, -0.25), (0.09, 0.1, 0.55)),
        box("Barrel", "older_metal", (0, 0.04, -0.7), (0.04, 0.04, 0.4)),
        box("Drum", "older_green", (0, -0.06, -0.25), (0.12, 0.12, 0.06), (0, 0, 0), shape="Cylinder"),
        box("Grip", "older_metal", (0, -0.05, 0.02), (0.034, 0.1, 0.045))], -0.92)
    out["RPG"] = gun("RPG", "gun_rifle", [
        box("Tube", "older_green", (0, 0.06, -0.3), (0.11, 0.45, 0.11), (90, 0, 0), shape="Cylinder"),
        box("Warhead", "older_rocket", (0, 0.06, -0.78), (0.12, 0.12, 0.16), shape="Sphere"),
        box("Grip", "older_metal", (0, -0.05, 0.02), (0.034, 0.1, 0.045))], -0.86)
    out["GrenadeRifle"] = gun("GrenadeRifle", "gun_rifle", [
        box("Body", "older_metal", (0, 0.03, -0.2), (0.07, 0.08, 0.4)),
        box("Launcher", "older_green", (0, 0.05, -0.5), (0.08, 0.2, 0.08), (90, 0, 0), shape="Cylinder"),
        box("Grip", "older_metal", (0, -0.05, 0.02), (0.034, 0.1, 0.045))], -0.72)
    # The saw cuts what its trigger box touches: a box round both blades.
    out["Saw"] = gun("Saw", "gun_rifle", [
        box("Body", "older_metal", (0, 0.03, -0.2), (0.1, 0.12, 0.4)),
        box("Saw01", "older_blade", (0, 0.05, -0.55), (0.35, 0.01, 0.35), shape="Cylinder"),
        box("Saw02", "older_blade", (0, 0.0, -0.55), (0.3, 0.01, 0.3), shape="Cylinder"),
        box("Grip", "older_metal", (0, -0.05, 0.02), (0.034, 0.1, 0.045))], -0.3,
        [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.03, -0.55], "size": [0.4, 0.2, 0.45]}])
    return out


def remove_after(seconds):
    return {"type": "RemoveTimerScript", "life": seconds}


def effects():
    fx = {}
    # One template for the rocket, the sniper shot and the grenade: the launcher sets the kind.
    fx["projectile"] = node("projectile", layer=LAYER_PLAYER_WEAPON, components=[
        {"type": "ProjectileScript"}, {"type": "SphereCollider", "isTrigger": True, "radius": 0.25}], children=[
        box("Body", "older_rocket", (0, 0, 0), (0.12, 0.2, 0.12), (90, 0, 0), shape="Cylinder"),
        box("Flame", "older_blast", (0, 0, -0.25), (0.08, 0.08, 0.12), shape="Sphere")])
    # The beam lies along +z from its origin: 60 units at z scale 1 (the gun sets the scale to the
    # hit distance / 60); the root's x scale is the flicker.
    fx["laser"] = node("laser", scale=(0.015, 1, 1), layer=LAYER_PLAYER_WEAPON, components=[
        {"type": "ProjectileScript"}, {"type": "LaserTrembleScript"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 30], "size": [8, 0.12, 60]}], children=[
        box("Beam", "older_laser", (0, 0, 30), (5, 0.06, 60))])
    fx["laserHit"] = node("laserHit", components=[remove_after(0.2)], children=[
        box("Glow", "older_laser_hit", (0, 0, 0), (0.3, 0.3, 0.3), shape="Sphere")])
    fx["rocketExlposion"] = node("rocketExlposion", components=[remove_after(1.0)], children=[
        box("Fireball", "older_blast", (0, 0, 0), (1.6, 1.6, 1.6), shape="Sphere"),
        node("Sparks", components=[{"type": "ParticleSystem", "materials": ["older/older_blast"], "looping": False,
                                    "duration": 0.3, "emissionRate": 0, "bursts": [{"time": 0, "count": 30}],
                                    "minLifetime": 0.3, "maxLifetime": 0.7, "startSpeed": 8, "startSize": 0.2,
                                    "startColor": vec(1, 0.7, 0.2, 1), "gravityModifier": 0.5, "shapeAngle": 90}])])
    fx["rpgFloor"] = node("rpgFloor", components=[remove_after(6.0)], children=[
        box("Scorch", "older_scorch", (0, 0, 0), (2.2, 2.2, 1), shape="Quad")])
    fx["salivaExplosion"] = node("salivaExplosion", components=[remove_after(0.6)], children=[
        box("Splash", "older_spit", (0, 0, 0), (0.6, 0.6, 0.6), shape="Sphere")])
    fx["nurseSaliva"] = node("nurseSaliva", components=[remove_after(4.0)], children=[
        box("Puddle", "older_spit", (0, 0, 0), (1.2, 1.2, 1), shape="Quad")])
    return fx


REGISTRY_FIELDS = {name: "effects/" + name for name in
                   ("projectile", "laser", "laserHit", "rocketExlposion", "rpgFloor", "salivaExplosion",
                    "nurseSaliva")}

# name, type word, damage, range (blast radius for the rocket and sniper), flySpeed, charger
TEST_GUNS = [("Sniper", "Sniper", 80, 3, 30, 10), ("Laser", "Laser", 15, 30, 0, 200),
             ("MachineGun", "MachineGun", 12, 25, 0, 100), ("RPG", "RPG", 120, 6, 25, 5),
             ("Saw", "Saw", 40, 2, 0, 1),
             # No type word makes a grenade rifle: the row only carries its values (the rifle keeps
             # its own interval and magazine).
             ("GrenadeRifle", "RPG", 60, 5, 50, 10)]


def test_config():
    rows = []
    for name, word, dmg, rng, fly, charger in TEST_GUNS:
        rows.append(
            '  <Weapon name="%s" type="%s" uiSort="0" price="1000" startEquip="0" moveSpeedDrag="0.0" range="%s" '
            'flySpeed="%s" bulletPrice="10" initBullet="%d" bullet="%d" gunName="%s" gunDesc="%s">\n'
            '    <Damage base="%s" upFactor="0.1" basePrice="100" upPriceFactor="0.25" maxLevel="5"/>\n'
            '    <Frequency base="0.2" upFactor="0.04" basePrice="100" upPriceFactor="0.3" maxLevel="5"/>\n'
            '    <Accuracy base="100" upFactor="0" basePrice="100" upPriceFactor="0.25" maxLevel="1"/>\n'
            '    <Reload base="2" upFactor="0.05" basePrice="100" upPriceFactor="0.3" maxLevel="5"/>\n'
            '    <Charger base="%d" upFactor="5" basePrice="100" upPriceFactor="0.3" maxLevel="5"/>\n'
            '  </Weapon>' % (name, word, rng, fly, charger, charger * 2, name, "旧式武器（测试）", dmg, charger))
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!-- Older gun kinds for tests and the weapons range; '
            'generated by tools/gen_older_content.py. -->\n<Config>\n' + "\n".join(rows) + "\n</Config>\n")


def range_scene():
    level = build_level()
    f = FLOOR_HEIGHT
    level["objects"].append(node("muzzleFlash", (0, f + 1, -10), active=True))
    level["objects"].append(node("OlderGunRange", components=[{"type": "OlderGunRange"}]))
    for i, x in enumerate((-4, 0, 4)):
        level["objects"].append(box("Target_%d" % (i + 1), "older_target", (x, f + 1, 6), (0.8, 2, 0.8),
                                    layer=LAYER_ENEMY))
    return level


# The maze: (name, x, z) in metres from the floor's centre, and the links (both ways unless marked).
WAYPOINTS = [("WayPoint1", -14, -14), ("WayPoint2", -14, -4), ("WayPoint3", -4, -4), ("WayPoint4", -4, 6),
             ("WayPoint5", 6, -4), ("WayPoint6", 6, 6), ("WayPoint7", 6, 12), ("WayPoint8", 14, 14),
             ("WayPoint9", 14, -4), ("WayPoint10", -14, 14), ("WayPoint11", 14, -14), ("WayPoint12", -4, 14)]
LINKS = [("WayPoint1", "WayPoint2"), ("WayPoint2", "WayPoint3"), ("WayPoint3", "WayPoint4"), ("WayPoint3", "WayPoint5"),
         ("WayPoint5", "WayPoint6"), ("WayPoint6", "WayPoint7"), ("WayPoint7", "WayPoint8"), ("WayPoint5", "WayPoint9"),
         ("WayPoint2", "WayPoint10"), ("WayPoint9", "WayPoint11")]
# WayPoint12 lies in a closed room: it links out, nothing links to it.
ONE_WAY = [("WayPoint12", "WayPoint4")]
# Maze walls: (x, z, width, depth).
MAZE_WALLS = [(-9, 0, 1, 20), (1, 1, 1, 10), (1, -12, 1, 8), (10, 3, 8, 1), (10, 9, 1, 6), (2, 9, 6, 1),
              (-9, 17, 1, 6), (0, 17, 1, 6), (-4.5, 11, 10, 1), (-11.5, 9, 6, 1)]
LAYER_WALL, LAYER_FLOOR = 11, 15


def maze_scene():
    level = build_level()
    f = FLOOR_HEIGHT
    # The test level's boxes and cover walls would stand in the corridors.
    level["objects"] = [o for o in level["objects"]
                        if not o["name"].startswith(("WoodBox", "Wall_Cover"))]
    for i, (x, z, w, d) in enumerate(MAZE_WALLS):
        wall = box("Maze_%d" % (i + 1), "older_metal", (x, f + 1.5, z), (w, 3, d), layer=LAYER_WALL, navStatic=True)
        wall["components"].append({"type": "BoxCollider"})
        level["objects"].append(wall)
    links = {}
    for a, b in LINKS:
        links.setdefault(a, []).append(b)
        links.setdefault(b, []).append(a)
    for a, b in ONE_WAY:
        links.setdefault(a, []).append(b)
    points = []
    for name, x, z in WAYPOINTS:
        marker = box("Marker", "older_laser_hit", (0, 0, 0), (0.3, 0.3, 0.3), shape="Sphere")
        points.append(node(name, (x, 0.5, z), tag="WayPoint", children=[marker], components=[
            {"type": "WayPointScript", "nodes": ["WayPoints/" + n for n in links.get(name, [])]}]))
    level["objects"].append(node("WayPoints", (0, f, 0), children=points))
    return level


def monster_controller():
    body = "Body"
    return {
        "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Dead", "type": "trigger"}],
        "clips": {
            "Idle": {"length": 1.2, "loop": True, "tracks": [
                {"path": body, "rotation": [[0, 0, 0, 0], [0.6, 4, 0, 0], [1.2, 0, 0, 0]]}]},
            "Attack": {"length": 0.6, "loop": False, "tracks": [
                {"path": body, "rotation": [[0, 0, 0, 0], [0.25, 35, 0, 0], [0.6, 0, 0, 0]]}]},
            "Dead": {"length": 0.8, "loop": False, "tracks": [
                {"path": body, "rotation": [[0, 0, 0, 0], [0.8, -88, 0, 0]]}]},
        },
        "layers": [{"name": "Base Layer", "default": "Idle", "states": [
            {"name": "Idle", "clip": "Idle", "transitions": [
                {"to": "Attack", "conditions": [{"parameter": "Attack"}], "duration": 0.1}]},
            {"name": "Attack", "clip": "Attack", "transitions": [
                {"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]},
            {"name": "Dead", "clip": "Dead"}],
            "anyState": [{"to": "Dead", "conditions": [{"parameter": "Dead"}], "duration": 0.1,
                          "canTransitionToSelf": False}]}],
    }


def monster_field():
    level = build_level()
    f = FLOOR_HEIGHT
    # The weapons find it by the name part "怪物-预制体" of its collider.
    monster = node("怪物-预制体", (5, f, -2), layer=LAYER_ENEMY, components=[
        {"type": "CapsuleCollider", "radius": 0.45, "height": 1.9, "center": [0, 0.95, 0]},
        {"type": "NavMeshAgent", "speed": 2.2, "angularSpeed": 360, "acceleration": 8, "stoppingDistance": 0.5,
         "radius": 0.4},
        {"type": "Animator", "controller": "VexMonster"},
        {"type": "AIMoveUseNavigationAgent"}, {"type": "VexMonster"}], children=[
        node("Body", (0, 0, 0), children=[
            box("Torso", "older_spit", (0, 1.0, 0), (0.8, 1.1, 0.5)),
            box("Head", "older_green", (0, 1.75, 0), (0.45, 0.45, 0.45), shape="Sphere"),
            box("Claw_L", "older_rocket", (-0.5, 1.1, 0.25), (0.15, 0.6, 0.15)),
            box("Claw_R", "older_rocket", (0.5, 1.1, 0.25), (0.15, 0.6, 0.15))])])
    level["objects"].append(monster)
    return level


def trigger_arena():
    level = build_level()
    f = FLOOR_HEIGHT
    first = [("Spawn_1", -4, 10), ("Spawn_2", 0, 12), ("Spawn_3", 4, 10)]
    refill = [("Refill_1", -8, 14), ("Refill_2", 8, 14)]
    points = [node(n, (x, 0, z), components=[{"type": "EnemySpawnScript", "enemyType": t}])
              for (n, x, z), t in zip(first + refill, ["E_NORMAL_1", "E_NORMAL_2", "E_NORMAL_3", "E_NORMAL_1",
                                                       "E_NV"])]
    trigger = node("Trigger", (0, 0, -2), components=[{
        "type": "TriggerScript", "radius": 6, "minEnemy": 1, "maxSpawn": 10,
        "spawns": ["SpawnPoints/" + n for n, _, _ in first] + [None, None],
        "secondarySpawns": ["SpawnPoints/" + n for n, _, _ in refill] + [None, None, None]}])
    level["objects"].append(node("SpawnPoints", (0, f, 0), children=points + [trigger]))
    return level


def trajectory_scene():
    level = build_level()
    f = FLOOR_HEIGHT
    objs = level["objects"]
    objs.append(node("Arc", (-6, f + 1.5, -6), components=[{"type": "Parabola", "gravity": 0.05, "maxLength": 12}]))
    objs.append(node("Launcher", (2, f + 1, -8)))
    objs.append(box("Ball", "older_rocket", (2, f + 1, -8), (0.3, 0.3, 0.3), shape="Sphere"))
    objs.append(node("ThrownArc", components=[{"type": "TestParabola", "obj": "Launcher", "moveObj": "Ball",
                                               "gravity": 4, "speed": 6, "maxVirtNum": 120, "elevation": 35}]))
    objs.append(node("CurveEnd", (6, f + 0.5, 6)))
    objs.append(box("CurveMarker", "older_laser_hit", (0, f, 0), (0.3, 0.3, 0.3), shape="Sphere"))
    objs.append(node("Curve", (-4, f + 0.5, 2), components=[
        {"type": "TestBezier", "target": "CurveEnd", "deltaY": 4, "moveObject": "CurveMarker"}]))
    objs.append(node("Begin", (-8, f + 1, 8)))
    objs.append(node("End", (8, f + 1, 8)))
    wall = box("RayWall", "older_metal", (0, f + 1, 8), (0.4, 2, 2), layer=LAYER_WALL)
    wall["components"].append({"type": "BoxCollider"})
    objs.append(wall)
    objs.append(node("RayTest", components=[{"type": "RayCastScript"}]))
    return level


def update_registry(path):
    with open(path, encoding="utf-8") as fh:
        registry = json.load(fh)
    comp = next(c for c in registry["components"] if c.get("type") == "ResourceConfigScript")
    comp.update(REGISTRY_FIELDS)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(dump(registry) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"))
    out = os.path.abspath(parser.parse_args().out)
    for name, t in guns().items():
        write(os.path.join(out, "templates", "guns", name + ".json"), t)
    for name, t in effects().items():
        write(os.path.join(out, "templates", "effects", name + ".json"), t)
    for name, (color, shader) in MATERIALS.items():
        write(os.path.join(out, "materials", "older", name + ".json"), {"shader": shader, "color": color})
    with open(os.path.join(out, "config", "OlderGunsTest.xml"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write(test_config())
    write(os.path.join(out, "scenes", "OlderWeaponsRange.json"), range_scene())
    write(os.path.join(out, "scenes", "WayPointMaze.json"), maze_scene())
    write(os.path.join(out, "scenes", "VexMonsterField.json"), monster_field())
    write(os.path.join(out, "scenes", "TriggerSpawnArena.json"), trigger_arena())
    write(os.path.join(out, "scenes", "TrajectoryTest.json"), trajectory_scene())
    write(os.path.join(out, "animators", "VexMonster.json"), monster_controller())
    write_build_list(out)
    update_registry(os.path.join(out, "templates", "managers", "ResourceConfigScript.json"))


if __name__ == "__main__":
    main()
