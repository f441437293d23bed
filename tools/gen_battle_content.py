#!/usr/bin/env python3
"""Generates the battle's placeholder content from coloured primitives into assets/:

  templates/characters/<name>.json   the eight player characters (rig, model, sounds, light)
  templates/guns/<name>.json         the 23 gun display models
  templates/effects/<name>.json      hit blood, sparks, shell, tracer, shotgun blast, power mark
  animators/PlayerController.json    the player's state machine with its clips
  materials/battle/<name>.json       the colours all of the above use
  scenes/BattleTest.json             a small walled test level at the play field's height, with the
                                     battle's entry, the screen canvas and the fader

The output is deterministic and committed; run the tool again after changing a recipe:

    python3 tools/gen_battle_content.py [--out ASSETS_DIR]

Conventions the game code relies on:
  * Every bone has an identity rest rotation, so the rest pose is the aiming pose and the clips'
    rotation keys are plain offsets. Clips carry rotation tracks only: bone positions differ per
    character (body proportions), so one controller serves all eight.
  * A gun model's barrel points along its local -z (its origin is the grip). The "Gun" mount is
    turned half a turn about y, so in the aiming pose the barrel points where the character faces,
    and hits behind the gun (between camera and player) have a positive local z.
  * Spine1 is animated by every state (the camera tilts it once per frame on top of the pose).
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import vignette_png  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Game components, added here once they exist. An unknown component type logs an error when a
# template loads, so these lists stay empty until the game code registers the types. Each entry is
# a component JSON object appended to the node named by the key.
# ---------------------------------------------------------------------------------------------
GAME_COMPONENTS = {
    # Character root.
    "character_root": [{"type": "ControllerHitScript"}],
    # Character model "主角2": the clips' events reach the player through it.
    "character_model": [{"type": "PlayerAnimatorEventListener"}],
    # "Avatar_Suit" and "Avatar_Cap": the power-up brightens them with this pulse.
    "avatar_suit": [{"type": "AlphaAnimationScript", "startColor": [1, 0.9, 0.3, 1]}],
    "avatar_cap": [{"type": "AlphaAnimationScript", "startColor": [1, 0.9, 0.3, 1]}],
    # Tracer flying from the muzzle to the hit point.
    "fireline": [{"type": "FireLineScript", "speed": 60}],
    # Shotgun blast, made per shot: it removes itself.
    "shotgunBullet": [{"type": "RemoveTimerScript", "life": 1}],
    # Hit blood: pooled by the battle, which takes it back after its life time.
    "hitBlood": [],
    # Power mark above the head, spinning.
    "powerLogo": [{"type": "RotateByTimeScript", "rotateSpeed": [0, 120, 0]}],
    # Level: the third-person camera on the rig (its hit shake is the "shake" tween on the
    # camera), the hurt overlay, the objective, the boxes, the spawn marker and the scene's entry.
    "level_camera_rig": [{
        "type": "TPSSimpleCameraScript", "shakeAni": "Main_Camera/Main Camera",
        # Over the right shoulder, a little above the head, so the crosshair stays clear of the body.
        "cameraDistanceFromPlayerWhenIdle": [0.8, 2.4, -3.5], "minAngelV": -30, "maxAngelV": 35,
        "reticleX": "crosshair/reticle_x", "reticleY": "crosshair/reticle_y",
        "reticleX_red": "crosshair/reticle_x_red", "reticleY_red": "crosshair/reticle_y_red",
        "shootPoint": "crosshair/shoot_point", "shootPoint_red": "crosshair/shoot_point_red",
        "shootReticle": ["crosshair/shoot_reticle_%d" % i for i in range(4)],
        "shotGunReticle": ["crosshair/shotgun_%d" % i for i in range(4)],
        "shotGunReticle_red": ["crosshair/shotgun_red_%d" % i for i in range(4)],
        "aimOutRange": "crosshair/aim_out_range"}],
    "level_screen_blood": [{"type": "ScreenBloodScript"}, {"type": "AdapterMainCamera"}],
    "level_screen_blood_dead": [{"type": "AdapterMainCamera"}],
    "level_ctrl": [{"type": "LevelCtrl", "target": "NONE"}],
    "level_woodbox": [{"type": "WoodBoxScript", "hp": 10, "explodeRadius": 3, "bombClip": "sfx_bomb"}],
    "level_respawn": [{"type": "PlayerSpawnScript"}],
    "level_entry": [{"type": "GameScript"}],
}

# State behaviours of the player controller, added once the types exist.
STATE_BEHAVIOURS = {
    "Reload": [{"type": "ChargeListener"}],
    "ChangeGun": [{"type": "ChangeGunListener"}],
}

FLOOR_HEIGHT = 10000.1
LAYER_PLAYER, LAYER_WALL, LAYER_FLOOR, LAYER_WOODBOX, LAYER_PLAYER_WEAPON = 8, 11, 15, 19, 21
LAYER_UI, LAYER_FADE = 5, 30
# Walls between the camera and the player are moved here while they hide it; the camera skips it.
LAYER_SEE_THROUGH = 16
# The world camera draws every layer but the screens' and the fader's.
MASK_WORLD = ~((1 << LAYER_UI) | (1 << LAYER_FADE))

# Shoot cycle lengths (one fire event per cycle). The rifle's is the game's baseline shoot
# animation length; pistols and shotguns play at speed 1, so their cycle is their fire interval.
RIFLE_CYCLE, PISTOL_CYCLE, SHOTGUN_CYCLE = 0.167, 0.4, 0.8
RELOAD_LENGTH, CHANGE_LENGTH, CHANGE_KEY, HIT_LENGTH = 1.6, 0.5, 0.25, 0.3
RUN_CYCLE = 0.6


def r4(x):
    v = round(float(x), 4)
    return 0.0 if v == 0 else (int(v) if v == int(v) else v)


def vec(*xs):
    return [r4(x) for x in xs]


# ---- orientation helpers (degrees; Euler applies z, then x, then y) ----

def euler_along_y(d):
    """Euler angles that turn a primitive's +y axis onto direction d."""
    x, y, z = d
    length = math.sqrt(x * x + y * y + z * z)
    x, y, z = x / length, y / length, z / length
    # Look rotation of d (pitch, yaw), then a quarter turn about x so +y (not +z) follows d.
    pitch = math.degrees(-math.asin(max(-1.0, min(1.0, y))))
    yaw = math.degrees(math.atan2(x, z)) if abs(x) + abs(z) > 1e-9 else 0.0
    return vec(pitch + 90, yaw, 0)


# ---- node builders ----

def node(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    n = {"name": name}
    for k in ("tag", "layer", "active", "navStatic"):
        if k in extra:
            n[k] = extra.pop(k)
    if extra:
        raise ValueError("unknown node keys %s" % extra)
    if position is not None:
        n["position"] = vec(*position)
    if rotation is not None:
        n["rotation"] = vec(*rotation)
    if scale is not None:
        n["scale"] = vec(*scale) if isinstance(scale, (list, tuple)) else r4(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(name, shape, material, position=(0, 0, 0), rotation=None, scale=(1, 1, 1), **extra):
    comps = [{"type": "MeshFilter", "mesh": shape}, {"type": "MeshRenderer", "materials": [mat(material)]}]
    return node(name, position, rotation, scale, comps, **extra)


def limb(name, start, end, radius, material):
    """A capsule from start to end (in the parent's frame)."""
    mid = [(a + b) / 2 for a, b in zip(start, end)]
    d = [b - a for a, b in zip(start, end)]
    length = math.sqrt(sum(c * c for c in d))
    return mesh(name, "Capsule", material, mid, euler_along_y(d), (2 * radius, length / 2, 2 * radius))


def audio(clip, loop=False):
    return {"type": "AudioSource", "clip": clip, "loop": loop, "playOnAwake": False}


# ---- materials ----

MATERIALS = {}
USED = set()  # only the materials something names are written


def mat(name):
    if name not in MATERIALS:
        raise KeyError("no material " + name)
    USED.add(name)
    return "battle/" + name


def define(name, color, shader="Lit", **props):
    m = {"shader": shader}
    if shader in ("Lit", "Unlit"):
        m["color"] = vec(*color)
    else:
        m["colors"] = {"_TintColor": vec(*color)}
    m.update(props)
    MATERIALS[name] = m


for _n, _c in {
    "Skin": (0.93, 0.74, 0.6, 1), "SkinTan": (0.76, 0.55, 0.4, 1), "SkinDark": (0.5, 0.34, 0.24, 1),
    "HairBrown": (0.36, 0.22, 0.12, 1), "HairBlack": (0.1, 0.09, 0.08, 1), "HairGrey": (0.66, 0.66, 0.68, 1),
    "ShirtBlue": (0.35, 0.55, 0.9, 1), "Denim": (0.18, 0.26, 0.5, 1), "ShoeBrown": (0.3, 0.18, 0.1, 1),
    "ShirtRed": (0.85, 0.15, 0.12, 1), "Overall": (0.15, 0.3, 0.75, 1),
    "ShirtWhite": (0.92, 0.92, 0.9, 1), "VestGreen": (0.25, 0.55, 0.25, 1), "Khaki": (0.72, 0.64, 0.45, 1),
    "Glasses": (0.05, 0.05, 0.05, 1), "Coat": (0.97, 0.97, 0.97, 1), "Scrubs": (0.2, 0.6, 0.6, 1),
    "CrossRed": (0.9, 0.05, 0.05, 1), "Leather": (0.5, 0.3, 0.15, 1), "HatBrown": (0.42, 0.27, 0.13, 1),
    "ShirtTan": (0.85, 0.72, 0.5, 1), "Bandana": (0.75, 0.1, 0.1, 1), "SwatNavy": (0.1, 0.12, 0.2, 1),
    "SwatGrey": (0.3, 0.32, 0.35, 1), "Visor": (0.05, 0.07, 0.1, 1), "Camo": (0.3, 0.38, 0.2, 1),
    "CamoDark": (0.2, 0.25, 0.13, 1), "Olive": (0.42, 0.45, 0.28, 1), "BootTan": (0.6, 0.48, 0.3, 1),
    "Armor": (0.72, 0.76, 0.82, 1), "ArmorDark": (0.3, 0.33, 0.4, 1), "Boot": (0.12, 0.12, 0.12, 1),
    "GunMetal": (0.3, 0.31, 0.33, 1), "GunBlack": (0.1, 0.1, 0.11, 1), "GunWood": (0.5, 0.28, 0.12, 1),
    "GunChrome": (0.8, 0.82, 0.85, 1), "GunGold": (0.9, 0.72, 0.2, 1), "GunTan": (0.7, 0.6, 0.42, 1),
    "GunOlive": (0.35, 0.4, 0.25, 1), "GunWhite": (0.9, 0.92, 0.95, 1), "GunRed": (0.7, 0.1, 0.1, 1),
    "GunGreen": (0.1, 0.45, 0.2, 1),
    "Floor": (0.42, 0.45, 0.4, 1), "Wall": (0.62, 0.6, 0.56, 1), "WoodBox": (0.62, 0.42, 0.2, 1),
}.items():
    define(_n, _c)
for _n, _c in {"ArmorGlow": (0.3, 0.95, 1, 1), "ScopeLens": (0.2, 0.6, 1, 1), "RedDot": (1, 0.1, 0.1, 1),
               "PowerMark": (1, 0.55, 0.1, 1)}.items():
    define(_n, _c, "Unlit")
define("MuzzleFlash", (1, 0.75, 0.3, 1), "Mobile/Particles/Additive")
define("Spark", (1, 0.85, 0.4, 1), "Mobile/Particles/Additive")
define("Tracer", (1, 0.9, 0.5, 0.8), "Mobile/Particles/Additive")
define("PowerHalo", (1, 0.6, 0.1, 0.6), "Mobile/Particles/Additive")
define("Blood", (0.6, 0.02, 0.02, 0.9), "Mobile/Particles/Alpha Blended")
define("Smoke", (0.6, 0.6, 0.6, 0.4), "Mobile/Particles/Alpha Blended")
define("ShellBrass", (0.9, 0.72, 0.3, 1), "Mobile/Particles/Alpha Blended")
# The hurt overlays start clear; the overlay script drives "_Alpha". The hurt flash reddens the
# edges of the view and leaves its middle clear, so a player under attack still sees his target.
define("ScreenBlood", (0.75, 0, 0, 0.75), "iPhone/AlphaBlend_Color", floats={"_Alpha": 0},
       mainTexture="battle/screen_blood")
define("ScreenBloodDead", (0.35, 0, 0, 0.55), "iPhone/AlphaBlend_Color")

# ---- characters ----

ARM = ["Bip001 R Clavicle", "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand"]


class Look:
    def __init__(self, **kw):
        self.width, self.height = 1.0, 1.0
        self.skin, self.hair, self.shirt, self.sleeve, self.forearm = "Skin", "HairBrown", "ShirtBlue", None, None
        self.pants, self.shoes, self.hands = "Denim", "ShoeBrown", None
        self.cap = None          # builder(h) -> list of nodes on the head, or None
        self.head_extras = None  # builder(h) -> nodes on the head
        self.chest_extras = None  # builder(w, h) -> nodes on Spine1
        self.pelvis_extras = None
        self.shoulder_pads = None
        self.__dict__.update(kw)


def cap_nodes(material, kind):
    """Headwear: "Avatar_Cap" is its main renderer; the other parts sit beside it on the head."""
    def build(h):
        if kind == "cowboy":
            return [mesh("Avatar_Cap", "Cylinder", material, (0, 0.26 * h, 0), None, (0.24, 0.06, 0.24)),
                    mesh("Brim", "Cylinder", material, (0, 0.2 * h, 0), None, (0.46, 0.012, 0.46))]
        if kind == "cap":
            return [mesh("Avatar_Cap", "Sphere", material, (0, 0.17 * h, 0), None, (0.26, 0.14, 0.26)),
                    mesh("Peak", "Cube", material, (0, 0.15 * h, 0.14), None, (0.2, 0.02, 0.12))]
        if kind == "helmet":
            return [mesh("Avatar_Cap", "Sphere", material, (0, 0.14 * h, 0), None, (0.3, 0.24, 0.3)),
                    mesh("Rim", "Cylinder", material, (0, 0.1 * h, 0), None, (0.33, 0.012, 0.33))]
        raise ValueError(kind)
    return build


def glasses(h):
    return [mesh("Glasses_L", "Cube", "Glasses", (-0.05, 0.13 * h, 0.115), None, (0.07, 0.05, 0.02)),
            mesh("Glasses_R", "Cube", "Glasses", (0.05, 0.13 * h, 0.115), None, (0.07, 0.05, 0.02)),
            mesh("Glasses_Bridge", "Cube", "Glasses", (0, 0.14 * h, 0.115), None, (0.04, 0.01, 0.01))]


def mustache(h):
    return [mesh("Mustache", "Cube", "HairBlack", (0, 0.07 * h, 0.115), None, (0.12, 0.025, 0.02))]


def visor(material):
    def build(h):
        return [mesh("Visor", "Cube", material, (0, 0.12 * h, 0.1), None, (0.2, 0.06, 0.06))]
    return build


def red_cross(w, h):
    return [mesh("Cross_V", "Cube", "CrossRed", (0.1 * w, 0.24 * h, 0.125 * w), None, (0.03, 0.1, 0.01)),
            mesh("Cross_H", "Cube", "CrossRed", (0.1 * w, 0.24 * h, 0.125 * w), None, (0.1, 0.03, 0.01))]


def coat_tails(w, h):
    return [mesh("CoatTails", "Cube", "Coat", (0, -0.22 * h, 0), None, (0.36 * w, 0.3 * h, 0.22 * w))]


def overall_straps(w, h):
    return [mesh("Strap_L", "Cube", "Overall", (-0.1 * w, 0.36 * h, 0), None, (0.05, 0.1, 0.25 * w)),
            mesh("Strap_R", "Cube", "Overall", (0.1 * w, 0.36 * h, 0), None, (0.05, 0.1, 0.25 * w))]


def vest_panel(material):
    def build(w, h):
        return [mesh("VestFront", "Cube", material, (0, 0.15 * h, 0.11 * w), None, (0.3 * w, 0.3 * h, 0.04))]
    return build


def swat_pouches(w, h):
    return [mesh("Pouch_%d" % i, "Cube", "SwatGrey", (x * w, 0.06 * h, 0.14 * w), None, (0.08, 0.08, 0.05))
            for i, x in enumerate((-0.12, 0, 0.12))]


def bandana(w, h):
    return [mesh("Bandana", "Cylinder", "Bandana", (0, 0.33 * h, 0), None, (0.17, 0.025, 0.17))]


def armor_core(w, h):
    return [mesh("Core", "Sphere", "ArmorGlow", (0, 0.2 * h, 0.13 * w), None, (0.1, 0.1, 0.04)),
            mesh("Collar", "Cylinder", "ArmorDark", (0, 0.33 * h, 0), None, (0.24, 0.04, 0.24))]


def armor_belt(w, h):
    return [mesh("Belt", "Cube", "ArmorGlow", (0, 0.06 * h, 0), None, (0.34 * w, 0.03, 0.22 * w))]


CHARACTERS = {
    # Registry field -> look. The template file and its root carry the registry field's name.
    "human": Look(),
    "plumbers": Look(width=1.18, height=0.92, shirt="Overall", sleeve="ShirtRed", forearm="ShirtRed",
                     pants="Overall", shoes="ShoeBrown", hair="HairBlack", cap=cap_nodes("ShirtRed", "cap"),
                     head_extras=mustache, chest_extras=overall_straps),
    "marine": Look(width=1.08, shirt="Camo", sleeve="Camo", forearm="Camo", pants="Olive", shoes="BootTan",
                   skin="SkinTan", hands="CamoDark", cap=cap_nodes("CamoDark", "helmet"),
                   chest_extras=vest_panel("CamoDark")),
    "nerd": Look(width=0.86, height=1.0, shirt="VestGreen", sleeve="ShirtWhite", forearm="ShirtWhite",
                 pants="Khaki", shoes="ShoeBrown", hair="HairBlack", head_extras=glasses),
    "doctor": Look(shirt="Coat", sleeve="Coat", forearm="Coat", pants="Scrubs", shoes="Coat", hair="HairGrey",
                   chest_extras=red_cross, pelvis_extras=coat_tails),
    "cowboy": Look(height=1.04, shirt="Leather", sleeve="ShirtTan", forearm="ShirtTan", pants="Denim",
                   shoes="HatBrown", skin="SkinTan", cap=cap_nodes("HatBrown", "cowboy"), chest_extras=bandana),
    "swat": Look(width=1.14, shirt="SwatNavy", sleeve="SwatNavy", forearm="SwatNavy", pants="SwatGrey",
                 shoes="Boot", hands="Boot", cap=cap_nodes("SwatNavy", "helmet"), head_extras=visor("Visor"),
                 chest_extras=swat_pouches),
    "enegyArmor": Look(width=1.16, height=1.08, shirt="Armor", sleeve="ArmorDark", forearm="Armor",
                       pants="ArmorDark", shoes="Armor", hands="ArmorDark", skin="Armor", hair=None,
                       head_extras=visor("ArmorGlow"), chest_extras=armor_core, pelvis_extras=armor_belt,
                       shoulder_pads="Armor"),
}


def build_character(name, look):
    w, h = look.width, look.height
    sleeve = look.sleeve or look.shirt
    forearm = look.forearm or look.skin
    hands = look.hands or look.skin

    def P(x, y, z):
        return (x * w, y * h, z * w)

    # Rest pose = aiming pose: right hand at chest height in front, left hand on the fore-end.
    r_shoulder, r_elbow, r_hand = P(0.2, 1.47, 0), P(0.24, 1.25, 0.14), P(0.16, 1.3, 0.39)
    l_shoulder, l_elbow, l_hand = P(-0.2, 1.47, 0), P(-0.1, 1.24, 0.28), P(0.14, 1.28, 0.6)
    neck = P(0, 1.5, 0)

    def rel(a, b):
        return tuple(y - x for x, y in zip(a, b))

    def arm(side, shoulder, elbow, hand, extra_hand_children):
        clav = P(0.06 if side == "R" else -0.06, 1.47, 0)
        pads = []
        if look.shoulder_pads:
            pads = [mesh("ShoulderPad", "Sphere", look.shoulder_pads, (0, 0.03, 0), None, (0.17, 0.13, 0.17))]
        hand_node = node("Bip001 %s Hand" % side, rel(elbow, hand), None, None, None,
                         [mesh("Mesh_Hand", "Sphere", hands, (0, 0, 0), None, (0.085, 0.085, 0.1))]
                         + extra_hand_children)
        fore = node("Bip001 %s Forearm" % side, rel(shoulder, elbow), None, None, None,
                    [limb("Mesh_Forearm", (0, 0, 0), rel(elbow, hand), 0.045 * w, forearm), hand_node])
        upper = node("Bip001 %s UpperArm" % side, rel(clav, shoulder), None, None, None,
                     [limb("Mesh_UpperArm", (0, 0, 0), rel(shoulder, elbow), 0.055 * w, sleeve), fore] + pads)
        return node("Bip001 %s Clavicle" % side, rel(neck, clav), None, None, None, [upper])

    # The gun mount: half a turn about y, so a gun's -z barrel points forward.
    gun_mount = node("Gun", (0, 0, 0), (0, 180, 0))

    head_children = []
    if look.hair:
        head_children.append(mesh("Hair", "Sphere", look.hair, (0, 0.15 * h, -0.01), None, (0.255, 0.2, 0.265)))
    head_children.append(mesh("Mesh_Head", "Sphere", look.skin, (0, 0.11 * h, 0), None, (0.23, 0.26 * h, 0.24)))
    if look.head_extras:
        head_children += look.head_extras(h)
    if look.cap:
        caps = look.cap(h)
        caps[0]["components"].extend(GAME_COMPONENTS["avatar_cap"])
        head_children += caps
    head = node("Bip001 Head", (0, 0.07 * h, 0), None, None, None, head_children)
    neck_node = node("Bip001 Neck", rel(P(0, 1.2, 0), neck), None, None, None,
                     [mesh("Mesh_Neck", "Cylinder", look.skin, (0, 0.03, 0), None, (0.1, 0.05, 0.1)), head,
                      arm("L", l_shoulder, l_elbow, l_hand, []), arm("R", r_shoulder, r_elbow, r_hand, [gun_mount])])

    suit = mesh("Avatar_Suit", "Cube", look.shirt, (0, 0.15 * h, 0), None, (0.42 * w, 0.34 * h, 0.24 * w))
    suit["components"].extend(GAME_COMPONENTS["avatar_suit"])
    spine1_children = [suit]
    if look.chest_extras:
        spine1_children += look.chest_extras(w, h)
    spine1_children.append(neck_node)
    spine1 = node("Bip001 Spine1", (0, 0.17 * h, 0), None, None, None, spine1_children)
    spine = node("Bip001 Spine", (0, 0.08 * h, 0), None, None, None,
                 [mesh("Mesh_Belly", "Cube", look.shirt, (0, 0.05 * h, 0), None, (0.36 * w, 0.14 * h, 0.21 * w)),
                  spine1])

    def leg(side, x):
        hip, knee, ankle = P(x, 0.9, 0), P(x, 0.48, 0.01), P(x, 0.08, 0)
        foot = node("Bip001 %s Foot" % side, rel(knee, ankle), None, None, None,
                    [mesh("Mesh_Foot", "Cube", look.shoes, (0, -0.04 * h, 0.05), None, (0.11 * w, 0.08 * h, 0.25))])
        calf = node("Bip001 %s Calf" % side, rel(hip, knee), None, None, None,
                    [limb("Mesh_Calf", (0, 0, 0), rel(knee, ankle), 0.06 * w, look.pants), foot])
        return node("Bip001 %s Thigh" % side, rel(P(0, 0.95, 0), hip), None, None, None,
                    [limb("Mesh_Thigh", (0, 0, 0), rel(hip, knee), 0.075 * w, look.pants), calf])

    pelvis_children = [mesh("Mesh_Pelvis", "Cube", look.pants, (0, 0, 0), None, (0.34 * w, 0.16 * h, 0.21 * w))]
    if look.pelvis_extras:
        pelvis_children += look.pelvis_extras(w, h)
    pelvis_children += [spine, leg("L", -0.1), leg("R", 0.1)]
    pelvis = node("Bip001 Pelvis", (0, 0, 0), None, None, None, pelvis_children)
    bip = node("Bip001", P(0, 0.95, 0), None, None, None, [pelvis])
    # The muzzle light sits where the muzzle of a held gun is.
    light = node("Point light", P(0.16, 1.32, 0.95), active=False, components=[
        {"type": "Light", "lightType": "Point", "color": vec(1, 0.8, 0.45, 1), "intensity": 2.5, "range": 5}])
    model = node("Model", None, None, None, None, [bip, light])
    animator = node("主角2", None, None, None,
                    [{"type": "Animator", "controller": "PlayerController"}] + GAME_COMPONENTS["character_model"],
                    [model])
    sounds = node("Audio", None, None, None, None, [
        node(n, components=[audio(c)]) for n, c in (
            ("GetItem", "player_getitem"), ("Dead", "player_dead"), ("Switch", "player_switch"),
            ("Walk", "player_walk"), ("HeartBeat", "player_heartbeat"), ("Hurt", "player_hurt"))])
    height = 1.8 * h
    root_components = [
        # Enabled by the player once the character stands at its spawn point.
        {"type": "NavMeshAgent", "enabled": False, "speed": 4, "angularSpeed": 720, "acceleration": 40,
         "radius": r4(0.4 * w), "height": r4(height), "updateRotation": False},
        {"type": "CapsuleCollider", "radius": r4(0.38 * w), "height": r4(height), "center": vec(0, height / 2, 0)},
    ] + GAME_COMPONENTS["character_root"]
    return node(name, layer=LAYER_PLAYER, components=root_components, children=[animator, sounds])


# ---- the player's animator controller ----

BIP = "Model/Bip001"
PELVIS = BIP + "/Bip001 Pelvis"
SPINE = PELVIS + "/Bip001 Spine"
SPINE1 = SPINE + "/Bip001 Spine1"
NECK = SPINE1 + "/Bip001 Neck"
HEAD = NECK + "/Bip001 Head"
R_UPPER = NECK + "/Bip001 R Clavicle/Bip001 R UpperArm"
R_FORE = R_UPPER + "/Bip001 R Forearm"
L_UPPER = NECK + "/Bip001 L Clavicle/Bip001 L UpperArm"
L_FORE = L_UPPER + "/Bip001 L Forearm"
L_THIGH, R_THIGH = PELVIS + "/Bip001 L Thigh", PELVIS + "/Bip001 R Thigh"
L_CALF, R_CALF = L_THIGH + "/Bip001 L Calf", R_THIGH + "/Bip001 R Calf"


def keys(*pairs):
    """(time, x[, y, z]) tuples -> rotation keys."""
    out = []
    for p in pairs:
        t, rest = p[0], list(p[1:])
        while len(rest) < 3:
            rest.append(0)
        out.append(vec(t, *rest))
    return out


def hold(t, x, y=0, z=0):
    return keys((0, x, y, z), (t, x, y, z))


def tracks(length, **by_bone):
    names = {"spine": SPINE, "spine1": SPINE1, "head": HEAD, "r_upper": R_UPPER, "r_fore": R_FORE,
             "l_upper": L_UPPER, "l_fore": L_FORE, "l_thigh": L_THIGH, "r_thigh": R_THIGH,
             "l_calf": L_CALF, "r_calf": R_CALF}
    # Spine1 is in every clip so the camera's tilt never builds up on it.
    by_bone.setdefault("spine1", hold(length, 0))
    return [{"path": names[b], "rotation": k} for b, k in by_bone.items()]


def stride(length, swing=30, offset=0.0):
    """Leg tracks of a run cycle of the given length (left leg forward at the start)."""
    q = length / 4
    left = keys((0, -swing), (2 * q, swing), (length, -swing))
    right = keys((0, swing), (2 * q, -swing), (length, swing))
    l_calf = keys((0, 10), (q, 5), (2 * q, 20), (3 * q, 60), (length, 10))
    r_calf = keys((0, 20), (q, 60), (2 * q, 10), (3 * q, 5), (length, 20))
    return {"l_thigh": left, "r_thigh": right, "l_calf": l_calf, "r_calf": r_calf,
            "spine": hold(length, 8 + offset)}


def kicks(length, cycle, event, upper, fore=0, spine=0, left=None):
    """Arm (and spine) recoil keys: at rest, a kick just after each fire event, back by mid-cycle."""
    n = int(round(length / cycle))
    r_up, r_fo, sp, l_up = [(0, 0)], [(0, 0)], [(0, 0)], [(0, 0)]
    for k in range(n):
        t0 = k * cycle
        for seq, amount in ((r_up, upper), (r_fo, fore), (sp, spine), (l_up, upper * 0.8)):
            seq.append((t0 + event, 0))
            seq.append((t0 + event + min(0.03, cycle * 0.2), amount))
            seq.append((t0 + min(cycle * 0.7, event + 0.25), 0))
    for seq in (r_up, r_fo, sp, l_up):
        seq.append((length, 0))
    out = {"r_upper": keys(*r_up), "r_fore": keys(*r_fo), "spine1": keys(*sp)}
    out["l_upper"] = keys(*l_up) if left is None else left
    return out


def fire_events(length, cycle, event):
    n = int(round(length / cycle))
    return [{"time": r4(k * cycle + event), "function": "OnPlayerFireKeyFrame"} for k in range(n)]


FAMILIES = [
    # (suffix, WeaponType value, shoot cycle, fire event time within the cycle)
    ("", 1, RIFLE_CYCLE, 0.04),
    ("_Shotgun", 2, SHOTGUN_CYCLE, 0.1),
    ("_HandGun", 10, PISTOL_CYCLE, 0.1),
]
# Run-and-shoot clips span whole shoot cycles close to a run stride.
RUNSHOOT_CYCLES = {"": 4, "_Shotgun": 1, "_HandGun": 2}


def build_clips():
    clips = {}
    for suffix, _, cycle, event in FAMILIES:
        pistol, shotgun = suffix == "_HandGun", suffix == "_Shotgun"
        # The gun is always held up (it fires by itself whenever the crosshair finds a target): the
        # gun arm, and the left hand on a long gun's fore-end, keep the aiming pose while idle and
        # running; the player then turns the chest the last degrees onto the crosshair's point.
        # A pistol is held in the right hand only; the left arm hangs.
        left_idle = hold(2, 75, 0, -8) if pistol else hold(2, 0)
        idle = tracks(2, r_upper=hold(2, 0), l_upper=left_idle,
                      spine1=keys((0, 0), (1, 2), (2, 0)), head=keys((0, 0), (1, -2), (2, 0)),
                      l_thigh=hold(2, -6), r_thigh=hold(2, 6))
        clips["Idle01" + suffix] = {"length": 2, "loop": True, "tracks": idle}

        run = stride(RUN_CYCLE)
        run.update(r_upper=hold(RUN_CYCLE, 0),
                   l_upper=(keys((0, 60), (RUN_CYCLE / 2, 95), (RUN_CYCLE, 60)) if pistol else hold(RUN_CYCLE, 0)),
                   spine1=keys((0, 0, -6), (RUN_CYCLE / 2, 0, 6), (RUN_CYCLE, 0, -6)))
        clips["Run01" + suffix] = {"length": RUN_CYCLE, "loop": True, "tracks": tracks(RUN_CYCLE, **run)}

        upper = -14 if shotgun else (-10 if pistol else -5)
        pump = None
        if shotgun:
            # Work the pump after the shot.
            pump = keys((0, 0), (0.35, 0), (0.45, 14), (0.55, 0), (cycle, 0))
        if pistol:
            pump = hold(cycle, 75, 0, -8)
        shoot = kicks(cycle, cycle, event, upper, fore=upper * 0.6, spine=upper * 0.4, left=pump)
        shoot.update(l_thigh=hold(cycle, -10), r_thigh=hold(cycle, 8))
        clips["Shoot01" + suffix] = {"length": cycle, "loop": True, "events": fire_events(cycle, cycle, event),
                                     "tracks": tracks(cycle, **shoot)}

        length = cycle * RUNSHOOT_CYCLES[suffix]
        left = None
        if pistol:
            left = keys((0, 60), (length / 2, 95), (length, 60))
        elif shotgun:
            left = keys((0, 0), (0.35, 0), (0.45, 14), (0.55, 0), (length, 0))
        rs = kicks(length, cycle, event, upper, fore=upper * 0.6, spine=upper * 0.4, left=left)
        rs.update(stride(length, swing=25, offset=-4))
        clips["RunShoot01" + suffix] = {"length": r4(length), "loop": True,
                                        "events": fire_events(length, cycle, event),
                                        "tracks": tracks(length, **rs)}

    L = RELOAD_LENGTH
    clips["Reload"] = {"length": L, "loop": False,
                       "events": [{"time": L, "function": "OnPlayerChargeOver"}],
                       "tracks": tracks(L, r_upper=keys((0, 0), (0.3, 30), (1.3, 30), (L, 0)),
                                        l_upper=keys((0, 0), (0.3, 45), (0.6, 75), (0.9, 45), (1.1, 60),
                                                     (1.3, 30), (L, 0)),
                                        l_fore=keys((0, 0), (0.3, -30), (0.6, -60), (0.9, -30), (L, 0)),
                                        spine1=keys((0, 0), (0.4, 10), (1.2, 10), (L, 0)),
                                        head=keys((0, 0), (0.4, 18), (1.2, 18), (L, 0)))}
    C = CHANGE_LENGTH
    clips["ChangeGun"] = {"length": C, "loop": False,
                          "events": [{"time": CHANGE_KEY, "function": "OnPlayerChangeGunKeyFrame"}],
                          "tracks": tracks(C, r_upper=keys((0, 0), (0.2, 70), (0.3, 70), (C, 0)),
                                           l_upper=keys((0, 0), (0.2, 50), (0.3, 50), (C, 0)),
                                           spine1=keys((0, 0), (CHANGE_KEY, 0, 15), (C, 0)))}
    H = HIT_LENGTH
    clips["Damage01"] = {"length": H, "loop": False,
                         "tracks": tracks(H, spine=keys((0, 0), (0.08, -15), (H, 0)),
                                          head=keys((0, 0), (0.08, -20), (H, 0)),
                                          r_upper=keys((0, 0), (0.08, 20), (H, 0)),
                                          l_upper=keys((0, 0), (0.08, 25), (H, 0)))}
    return clips


def build_controller():
    parameters = [
        {"name": "isMoving", "type": "bool"}, {"name": "isShooting", "type": "bool"},
        {"name": "ShootSpeed", "type": "float", "default": 1}, {"name": "ChargeSpeed", "type": "float", "default": 1},
        {"name": "WeaponType", "type": "int", "default": 0},
        {"name": "ChangeGun", "type": "trigger"}, {"name": "Charge", "type": "trigger"},
    ]

    def cond(p, mode=None, value=None):
        c = {"parameter": p}
        if mode:
            c["mode"] = mode
        if value is not None:
            c["value"] = value
        return c

    def back_to_idle():
        # After a one-shot state: the idle of the family in hand (other kinds use the rifle's).
        out = [{"to": "Idle01" + s, "hasExitTime": True, "exitTime": 1, "duration": 0.1,
                "conditions": [cond("WeaponType", "equals", v)]} for s, v, _, _ in FAMILIES if s]
        out.append({"to": "Idle01", "hasExitTime": True, "exitTime": 1, "duration": 0.1})
        return out

    states = []
    for suffix, _, _, _ in FAMILIES:
        names = {(False, False): "Idle01", (True, False): "Run01", (False, True): "Shoot01",
                 (True, True): "RunShoot01"}
        for (moving, shooting), base in names.items():
            trans = [{"to": "ChangeGun", "conditions": [cond("ChangeGun")], "duration": 0.05},
                     {"to": "Reload", "conditions": [cond("Charge")], "duration": 0.05}]
            for (m2, s2), other in names.items():
                if (m2, s2) == (moving, shooting):
                    continue
                # Leaving a shoot state is immediate, so it makes no extra shot while fading out.
                duration = 0 if shooting else (0.05 if s2 else 0.12)
                trans.append({"to": other + suffix, "duration": duration,
                              "conditions": [cond("isMoving", "true" if m2 else "false"),
                                             cond("isShooting", "true" if s2 else "false")]})
            st = {"name": base + suffix, "clip": base + suffix, "transitions": trans}
            if shooting:
                st["speedParameter"] = "ShootSpeed"
            states.append(st)
    # Reload and change-gun states leave only at their end (the end event has fired by then);
    # triggers set meanwhile wait for the next state.
    reload = {"name": "Reload", "clip": "Reload", "speedParameter": "ChargeSpeed", "transitions": back_to_idle()}
    change = {"name": "ChangeGun", "clip": "ChangeGun", "transitions": back_to_idle()}
    for st in (reload, change):
        if STATE_BEHAVIOURS[st["name"]]:
            st["behaviours"] = STATE_BEHAVIOURS[st["name"]]
    hit = {"name": "Damage01", "clip": "Damage01", "transitions": back_to_idle()}
    states += [reload, change, hit]
    return {"parameters": parameters, "clips": build_clips(),
            "layers": [{"name": "Base Layer", "default": "Idle01", "states": states}]}


# ---- guns ----

# Family -> (muzzle child name, default shot clip, recoil of the camera's copy of "fire").
FAMILY_INFO = {
    "pistol": ("ShouQiang_kaihuo", "gun_pistol",
               {"animationType": "PunchRotation", "endValueV3": [-1.5, 0, 0], "duration": 0.15, "vibrato": 6}),
    "shotgun": ("SanDanQiang", "gun_shotgun",
                {"animationType": "PunchRotation", "endValueV3": [-4, 0.5, 0], "duration": 0.3, "vibrato": 4}),
    "rifle": ("gun_fire_new", "gun_rifle",
              {"animationType": "ShakePosition", "endValueV3": [0.03, 0.03, 0], "duration": 0.08, "vibrato": 20}),
}


def part(name, shape, material, center, size, rotation=None):
    return mesh(name, shape, material, center, rotation, size)


def tube(name, material, z0, z1, y, radius, x=0):
    """A cylinder along z from z0 to z1 (both negative ahead of the grip)."""
    return part(name, "Cylinder", material, (x, y, (z0 + z1) / 2), (2 * radius, abs(z1 - z0) / 2, 2 * radius),
                (90, 0, 0))


def pistol(body, grip, length=0.2, height=0.045, barrel=None, revolver=False, rail=False, chunky=1.0):
    parts = [part("Grip", "Cube", grip, (0, -0.045, 0.01), (0.032, 0.1, 0.048), (-12, 0, 0)),
             part("TriggerGuard", "Cube", body, (0, -0.01, -0.05), (0.01, 0.03, 0.05))]
    if revolver:
        parts += [part("Frame", "Cube", body, (0, 0.02, -0.02), (0.035, 0.05, 0.08)),
                  part("Cylinder", "Cylinder", body, (0, 0.03, -0.05), (0.05, 0.03, 0.05), (90, 0, 0)),
                  tube("Barrel", barrel or body, -0.08, -length, 0.045, 0.012),
                  part("Rib", "Cube", body, (0, 0.06, -length / 2 - 0.04), (0.012, 0.012, length - 0.08))]
    else:
        parts += [part("Slide", "Cube", body, (0, 0.03, -length / 2 + 0.03), (0.034 * chunky, height * chunky, length))]
        if barrel:
            parts.append(tube("Barrel", barrel, -length + 0.04, -length - 0.01, 0.025, 0.009))
    if rail:
        parts.append(part("Rail", "Cube", "GunBlack", (0, -0.005, -length + 0.07), (0.03, 0.015, 0.06)))
    parts.append(part("RearSight", "Cube", "GunBlack", (0, 0.03 + height * chunky / 2, 0.02), (0.02, 0.01, 0.01)))
    return parts, (0, 0.03, -length - 0.03)


def shotgun(body, stock, length=0.75, bullpup=False, drum=False, box_mag=False, folding=False, heat_shield=False,
            pump_mat=None, rail=False, twin_tubes=False):
    parts = []
    if bullpup:
        parts += [part("Receiver", "Cube", body, (0, 0.02, 0.12), (0.06, 0.12, 0.36)),
                  part("Grip", "Cube", body, (0, -0.06, 0), (0.035, 0.1, 0.05), (-12, 0, 0)),
                  tube("Barrel", "GunBlack", -0.06, -length + 0.2, 0.05, 0.016)]
        parts.append(tube("MagTube", body, -0.06, -length + 0.25, 0.015, 0.014))
        if twin_tubes:
            parts.append(tube("MagTube2", body, -0.06, -length + 0.25, -0.015, 0.014))
        parts.append(part("Pump", "Cube", pump_mat or stock, (0, 0.02, -length + 0.35), (0.055, 0.06, 0.16)))
        end = -length + 0.2
    else:
        parts += [part("Receiver", "Cube", body, (0, 0.03, -0.06), (0.05, 0.08, 0.2)),
                  part("Grip", "Cube", stock, (0, -0.05, 0.04), (0.034, 0.1, 0.05), (-15, 0, 0)),
                  tube("Barrel", "GunBlack", -0.15, -length, 0.055, 0.016),
                  tube("MagTube", body, -0.15, -length + 0.08, 0.02, 0.016),
                  part("Pump", "Cube", pump_mat or stock, (0, 0.03, -0.4), (0.058, 0.055, 0.17))]
        if folding:
            parts += [part("StockTop", "Cube", "GunBlack", (0, 0.04, 0.2), (0.012, 0.012, 0.3)),
                      part("StockBottom", "Cube", "GunBlack", (0, -0.02, 0.2), (0.012, 0.012, 0.3)),
                      part("ButtPlate", "Cube", "GunBlack", (0, 0.01, 0.35), (0.04, 0.1, 0.02))]
        else:
            parts.append(part("Stock", "Cube", stock, (0, 0.0, 0.22), (0.045, 0.09, 0.3), (6, 0, 0)))
        end = -length
    if drum:
        parts.append(part("Drum", "Cylinder", "GunBlack", (0, -0.07, -0.12), (0.16, 0.03, 0.16), (0, 0, 90)))
    if box_mag:
        parts.append(part("Magazine", "Cube", "GunBlack", (0, -0.07, -0.12), (0.04, 0.13, 0.07), (10, 0, 0)))
    if heat_shield:
        parts.append(part("HeatShield", "Cube", "GunMetal", (0, 0.075, -length + 0.2), (0.03, 0.012, 0.3)))
    if rail:
        parts.append(part("Rail", "Cube", "GunBlack", (0, 0.09, 0.0), (0.025, 0.015, 0.25)))
    return parts, (0, 0.055, end - 0.03)


def rifle(body, furniture, length=0.85, mag="straight", mag_mat="GunBlack", stock="solid", sight=None,
          bullpup=False, bipod=False, handle=False, barrel_mat="GunBlack", glow=None, belt_box=False):
    parts = []
    if bullpup:
        parts += [part("Receiver", "Cube", body, (0, 0.03, 0.08), (0.06, 0.1, 0.42)),
                  part("Grip", "Cube", furniture, (0, -0.05, 0), (0.034, 0.1, 0.045), (-12, 0, 0)),
                  part("Handguard", "Cube", furniture, (0, 0.02, -0.2), (0.05, 0.07, 0.18))]
        mag_z = 0.14
        barrel_from = -0.28
    else:
        parts += [part("Receiver", "Cube", body, (0, 0.03, -0.06), (0.05, 0.085, 0.3)),
                  part("Grip", "Cube", furniture, (0, -0.05, 0.02), (0.034, 0.1, 0.045), (-15, 0, 0)),
                  part("Handguard", "Cube", furniture, (0, 0.03, -0.32), (0.055, 0.065, 0.24))]
        mag_z = -0.12
        barrel_from = -0.44
    parts.append(tube("Barrel", barrel_mat, barrel_from, -length, 0.04, 0.011))
    if mag == "curved":
        parts.append(part("Magazine", "Cube", mag_mat, (0, -0.08, mag_z - 0.02), (0.035, 0.16, 0.06), (25, 0, 0)))
    elif mag == "straight":
        parts.append(part("Magazine", "Cube", mag_mat, (0, -0.07, mag_z), (0.032, 0.14, 0.06), (8, 0, 0)))
    elif mag == "box":
        parts.append(part("Magazine", "Cube", mag_mat, (0, -0.07, mag_z), (0.07, 0.1, 0.1)))
    if belt_box:
        parts.append(part("BeltBox", "Cube", "GunOlive", (0.06, -0.05, mag_z), (0.08, 0.1, 0.12)))
    if not bullpup:
        if stock == "solid":
            parts.append(part("Stock", "Cube", furniture, (0, 0.01, 0.24), (0.045, 0.09, 0.32), (5, 0, 0)))
        elif stock == "tube":
            parts += [tube("BufferTube", "GunBlack", 0.08, 0.28, 0.04, 0.014),
                      part("Stock", "Cube", furniture, (0, 0.02, 0.3), (0.045, 0.09, 0.12))]
        elif stock == "folded":
            parts.append(part("Stock", "Cube", "GunBlack", (0.03, 0.03, 0.1), (0.012, 0.05, 0.2)))
    if sight == "scope":
        parts += [tube("Scope", "GunBlack", 0.02, -0.2, 0.12, 0.02),
                  part("ScopeLens", "Sphere", "ScopeLens", (0, 0.12, -0.2), (0.03, 0.03, 0.01))]
    elif sight == "reddot":
        parts += [part("RedDotBody", "Cube", "GunBlack", (0, 0.1, -0.05), (0.035, 0.04, 0.06)),
                  part("RedDot", "Sphere", "RedDot", (0, 0.1, -0.081), (0.012, 0.012, 0.004))]
    if handle:
        parts += [part("CarryHandle", "Cube", body, (0, 0.11, -0.08), (0.02, 0.02, 0.24)),
                  part("HandlePostF", "Cube", body, (0, 0.085, -0.19), (0.02, 0.04, 0.02)),
                  part("HandlePostR", "Cube", body, (0, 0.085, 0.03), (0.02, 0.04, 0.02))]
    if bipod:
        parts += [part("Bipod_L", "Cube", "GunBlack", (-0.03, -0.06, -length + 0.12), (0.01, 0.14, 0.01), (0, 0, 15)),
                  part("Bipod_R", "Cube", "GunBlack", (0.03, -0.06, -length + 0.12), (0.01, 0.14, 0.01), (0, 0, -15))]
    if glow:
        parts += [part("GlowStrip", "Cube", glow, (0.028, 0.04, -0.12), (0.004, 0.015, 0.4)),
                  part("GlowStrip2", "Cube", glow, (-0.028, 0.04, -0.12), (0.004, 0.015, 0.4))]
    parts.append(part("FrontSight", "Cube", "GunBlack", (0, 0.07, -length + 0.05), (0.008, 0.03, 0.01)))
    return parts, (0, 0.04, -length - 0.03)


GUNS = [
    # (registry field, family, shot clip, builder result)
    ("DBF", "pistol", "gun_pistol", pistol("GunGold", "GunBlack", length=0.2, rail=True)),
    ("DesertEagle", "pistol", "gun_pistol", pistol("GunChrome", "GunBlack", length=0.26, chunky=1.35)),
    ("M9", "pistol", "gun_pistol", pistol("GunBlack", "GunBlack", length=0.21, barrel="GunMetal")),
    ("M629", "pistol", "gun_pistol", pistol("GunChrome", "GunWood", length=0.3, revolver=True)),
    ("M1911", "pistol", "gun_pistol", pistol("GunMetal", "GunWood", length=0.21)),
    ("P99", "pistol", "gun_pistol", pistol("GunBlack", "GunOlive", length=0.18, rail=True)),
    ("CAKRA", "shotgun", "gun_shotgun", shotgun("GunBlack", "GunBlack", length=0.72, box_mag=True, rail=True)),
    ("FNSLP", "shotgun", "gun_shotgun", shotgun("GunBlack", "GunWood", length=0.8)),
    ("KelTecKSG", "shotgun", "gun_shotgun", shotgun("GunBlack", "GunBlack", length=0.68, bullpup=True,
                                                     twin_tubes=True)),
    ("SAPS12", "shotgun", "gun_shotgun", shotgun("GunBlack", "GunBlack", length=0.78, folding=True,
                                                  heat_shield=True)),
    ("UTS15", "shotgun", "gun_shotgun", shotgun("GunTan", "GunOlive", length=0.7, bullpup=True, rail=True,
                                                 twin_tubes=True)),
    ("XMAS1300", "shotgun", "gun_shotgun", shotgun("GunRed", "GunGreen", length=0.74, drum=True,
                                                    pump_mat="GunRed")),
    ("AK47", "rifle", "gun_rifle", rifle("GunMetal", "GunWood", mag="curved", mag_mat="GunMetal")),
    ("AUG", "rifle", "gun_rifle", rifle("GunOlive", "GunOlive", length=0.72, bullpup=True, sight="scope",
                                         mag="straight", mag_mat="GunOlive")),
    ("FAMAS", "rifle", "gun_rifle", rifle("GunBlack", "GunBlack", length=0.72, bullpup=True, handle=True)),
    ("G36", "rifle", "gun_rifle", rifle("GunBlack", "GunBlack", stock="folded", handle=True, sight="scope")),
    ("GHOST", "rifle", "gun_rifle", rifle("GunWhite", "GunWhite", sight="reddot", stock="tube",
                                           glow="ArmorGlow", mag_mat="GunWhite")),
    ("HK416", "rifle", "gun_rifle", rifle("GunTan", "GunBlack", stock="tube", sight="reddot")),
    ("M4", "rifle", "gun_rifle", rifle("GunBlack", "GunBlack", stock="tube", handle=True)),
    ("M60", "rifle", "gun_machinegun", rifle("GunMetal", "GunWood", length=1.05, mag="none", bipod=True,
                                              belt_box=True)),
    ("M249", "rifle", "gun_machinegun", rifle("GunBlack", "GunOlive", length=0.95, mag="box", mag_mat="GunOlive",
                                               bipod=True, stock="solid")),
    ("MP5", "rifle", "gun_smg", rifle("GunBlack", "GunBlack", length=0.55, mag="curved", stock="folded")),
    ("UMP45", "rifle", "gun_smg", rifle("GunBlack", "GunBlack", length=0.58, mag="straight", stock="folded",
                                         sight="reddot")),
]


def build_gun(name, family, clip, built):
    parts, muzzle_at = built
    muzzle_name, _, recoil = FAMILY_INFO[family]
    flash_size = {"pistol": 0.18, "shotgun": 0.35, "rifle": 0.25}[family]
    # The muzzle faces along the barrel (-z of the model).
    muzzle = node(muzzle_name, muzzle_at, (0, 180, 0), components=[{
        "type": "ParticleSystem", "materials": [mat("MuzzleFlash")], "playOnAwake": False, "looping": True,
        "duration": 0.1, "emissionRate": 120, "bursts": [{"time": 0, "count": 4}], "minLifetime": 0.03,
        "maxLifetime": 0.06, "startSpeed": 1.5, "startSize": flash_size, "startColor": vec(1, 0.85, 0.5, 1),
        "shapeAngle": 15, "maxParticles": 20}])
    tween = {"type": "TweenAnimation", "id": "fire", "easeType": "OutQuad", "loops": 1, "autoPlay": False,
             "autoKill": False}
    tween.update(recoil)
    return node(name, layer=LAYER_PLAYER_WEAPON, components=[audio(clip), tween], children=parts + [muzzle])


# ---- effects ----

def particles(material, **fields):
    c = {"type": "ParticleSystem", "materials": [mat(material)]}
    c.update(fields)
    return c


def build_effects():
    fx = {}
    fx["hitBlood"] = node("hitBlood", components=[particles(
        "Blood", looping=False, duration=0.3, emissionRate=0, bursts=[{"time": 0, "count": 18}], minLifetime=0.25,
        maxLifetime=0.5, startSpeed=2.5, startSize=0.12, startColor=vec(0.7, 0.02, 0.02, 1), gravityModifier=1,
        shapeAngle=40)] + GAME_COMPONENTS["hitBlood"])
    fx["hitparticles"] = node("hitparticles", components=[particles(
        "Spark", looping=False, duration=0.2, emissionRate=0, bursts=[{"time": 0, "count": 12}], minLifetime=0.08,
        maxLifetime=0.2, startSpeed=6, startSize=0.06, startColor=vec(1, 0.85, 0.4, 1), gravityModifier=0.5,
        shapeAngle=45)])
    # A shell thrown out to the right and up from where the gun is.
    fx["bullets"] = node("bullets", children=[node("Shell", (0.04, 0.04, 0), (-40, 90, 0), components=[particles(
        "ShellBrass", looping=False, duration=0.2, emissionRate=0, bursts=[{"time": 0, "count": 1}],
        minLifetime=0.6, maxLifetime=0.8, startSpeed=2.2, startSize=0.035, startColor=vec(0.95, 0.75, 0.3, 1),
        gravityModifier=1, shapeAngle=15, fadeOut=False)])])
    # The tracer is a thin streak along its local y (it is turned to lie along the shot).
    fx["fireline"] = node("fireline", components=GAME_COMPONENTS["fireline"] or None, children=[
        mesh("Streak", "Cylinder", "Tracer", (0, 0, 0), None, (0.02, 0.6, 0.02))])
    fx["shotgunBullet"] = node("shotgunBullet", components=GAME_COMPONENTS["shotgunBullet"] or None, children=[
        node("Pellets", components=[particles(
            "Spark", looping=False, duration=0.1, emissionRate=0, bursts=[{"time": 0, "count": 14}],
            minLifetime=0.12, maxLifetime=0.22, startSpeed=28, startSize=0.05, startColor=vec(1, 0.9, 0.5, 1),
            shapeAngle=12)]),
        node("Smoke", components=[particles(
            "Smoke", looping=False, duration=0.1, emissionRate=0, bursts=[{"time": 0, "count": 6}],
            minLifetime=0.4, maxLifetime=0.7, startSpeed=1.2, startSize=0.25, startColor=vec(0.7, 0.7, 0.7, 0.5),
            shapeAngle=20)])])
    fx["powerLogo"] = node("powerLogo", components=GAME_COMPONENTS["powerLogo"] or None, children=[
        mesh("Gem", "Cube", "PowerMark", (0, 0.1, 0), (45, 0, 45), (0.18, 0.18, 0.18)),
        node("Halo", (0, 0.1, 0), (-90, 0, 0), components=[particles(
            "PowerHalo", looping=True, duration=1, emissionRate=12, minLifetime=0.5, maxLifetime=0.8,
            startSpeed=0.6, startSize=0.2, startColor=vec(1, 0.6, 0.1, 0.8), shapeAngle=30)])])
    for v in fx.values():
        if v.get("components") is None:
            v.pop("components", None)
    return fx


# ---- the test level ----

def build_level():
    f = FLOOR_HEIGHT
    objects = []

    def box_object(name, center, size, material, layer, nav=True, tag=None):
        extra = {"layer": layer}
        if nav:
            extra["navStatic"] = True
        if tag:
            extra["tag"] = tag
        return node(name, center, None, size, [
            {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": [mat(material)]},
            {"type": "BoxCollider"}], **extra)

    objects.append(node("Floor", (0, f, 0), layer=LAYER_FLOOR, navStatic=True,
                        components=[{"type": "BoxCollider", "size": [40, 1, 40], "center": [0, -0.5, 0]}],
                        children=[mesh("FloorMesh", "Plane", "Floor", (0, 0, 0), None, (4, 1, 4))]))
    walls = [("Wall_North", (0, 1.5, 20.5), (42, 3, 1)), ("Wall_South", (0, 1.5, -20.5), (42, 3, 1)),
             ("Wall_East", (20.5, 1.5, 0), (1, 3, 40)), ("Wall_West", (-20.5, 1.5, 0), (1, 3, 40)),
             ("Wall_Cover1", (-6, 1, 4), (6, 2, 0.6)), ("Wall_Cover2", (7, 1, 9), (0.6, 2, 6))]
    for name, (x, y, z), size in walls:
        objects.append(box_object(name, (x, f + y, z), size, "Wall", LAYER_WALL))
    objects.append(node("Respawn", (0, f, -10), (0, 0, 0), tag="Respawn",
                        components=GAME_COMPONENTS["level_respawn"] or None))
    boxes = [(-3, 3), (3.5, 2), (10, -4), (-11, -8), (-2, 12)]
    for i, (x, z) in enumerate(boxes):
        b = box_object("WoodBox_%d" % (i + 1), (x, f + 0.5, z), (1, 1, 1), "WoodBox", LAYER_WOODBOX, nav=False,
                       tag="WoodBox")
        # The box's own sound plays on each hit; the blast sound is the script's.
        b["components"].append({"type": "AudioSource", "clip": "sfx_woodbox", "playOnAwake": False})
        b["components"].extend(GAME_COMPONENTS["level_woodbox"])
        objects.append(b)
    blood = mesh("Screen_Blood", "Quad", "ScreenBlood", (0, 0, 0.35), None, (0.7, 0.4, 1))
    # The overlay script shows it on a hit; until then it stays off.
    blood["components"][1]["enabled"] = False
    blood["components"].extend(GAME_COMPONENTS["level_screen_blood"])
    # The overlays are quads just in front of the lens, stretched to the view's size.
    dead = mesh("Screen_Blood_Dead", "Quad", "ScreenBloodDead", (0, 0, 0.34), None, (0.7, 0.4, 1), active=False)
    dead["components"].extend(GAME_COMPONENTS["level_screen_blood_dead"])
    # The hit shake ("shake"), played on the camera by the rig's script.
    shake = {"type": "TweenAnimation", "id": "shake", "animationType": "ShakePosition", "endValueV3": [0.12, 0.12, 0],
             "duration": 0.25, "vibrato": 18, "loops": 1, "autoPlay": False, "autoKill": False,
             "target": "Main_Camera/Main Camera"}
    camera = node("Main Camera", (0, 0, 0), (0, 0, 0), tag="MainCamera", components=[
        {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 300, "clearFlags": "SolidColor",
         "backgroundColor": vec(0.45, 0.55, 0.65, 1), "cullingMask": MASK_WORLD & ~(1 << LAYER_SEE_THROUGH)},
        {"type": "AudioSource", "clip": "music_level", "loop": True, "playOnAwake": True},
        {"type": "AudioListener"}, shake], children=[blood, dead])
    objects.append(node("Main_Camera", (0.8, f + 2.4, -13.5), (12, 0, 0),
                        components=GAME_COMPONENTS["level_camera_rig"] or None, children=[camera]))
    objects.append(node("LevelCtrl", components=GAME_COMPONENTS["level_ctrl"] or None))
    objects.append(node("Sun", (0, f + 10, 0), (50, -30, 0),
                        components=[{"type": "Light", "lightType": "Directional", "intensity": 0.9}]))
    objects += level_frame()
    for o in objects:
        if o.get("components") is None:
            o.pop("components", None)
    return {"objects": objects}


def level_frame():
    """What every playable scene holds besides its level: the entry that starts the battle, the
    screen canvas with its camera, the pointer events and the fader."""
    entry = node("GameApp", components=GAME_COMPONENTS["level_entry"] or None)
    canvas = node("Canvas", layer=LAYER_UI, components=[
        {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "planeDistance": 100}],
        children=[node("UICamera", (0, 0, -100), layer=LAYER_UI, components=[
            {"type": "Camera", "clearFlags": "Depth", "depth": 1, "cullingMask": 1 << LAYER_UI, "nearClipPlane": 0.3,
             "farClipPlane": 1000},
            {"type": "AudioSource", "clip": None, "loop": True, "playOnAwake": False}])])
    events = node("EventSystem", components=[{"type": "EventSystem"}])
    fade = node("FadeCamera", (0, -5000, 0), components=[
        {"type": "Camera", "clearFlags": "Depth", "depth": 10, "cullingMask": 1 << LAYER_FADE, "nearClipPlane": 0.1,
         "farClipPlane": 10}],
        children=[node("FadeOverlay", (0, 0, 1), None, (20, 20, 1), layer=LAYER_FADE, components=[
            {"type": "MeshFilter", "mesh": "Quad"}, {"type": "MeshRenderer", "materials": ["FadeOverlay"]},
            {"type": "FadeAnimationScript", "initColor": [0, 0, 0, 0]}])])
    for o in (entry,):
        if o.get("components") is None:
            o.pop("components", None)
    return [entry, canvas, events, fade]


# ---- output ----

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for name, look in CHARACTERS.items():
        write(os.path.join(out, "templates", "characters", name + ".json"), build_character(name, look))
    for name, family, clip, built in GUNS:
        write(os.path.join(out, "templates", "guns", name + ".json"), build_gun(name, family, clip, built))
    for name, tree in build_effects().items():
        write(os.path.join(out, "templates", "effects", name + ".json"), tree)
    write(os.path.join(out, "animators", "PlayerController.json"), build_controller())
    write(os.path.join(out, "scenes", "BattleTest.json"), build_level())
    for name, m in sorted(MATERIALS.items()):
        if name not in USED:
            continue
        write(os.path.join(out, "materials", "battle", name + ".json"), m)
    os.makedirs(os.path.join(out, "textures", "battle"), exist_ok=True)
    with open(os.path.join(out, "textures", "battle", "screen_blood.png"), "wb") as f:
        f.write(vignette_png())


if __name__ == "__main__":
    main()
