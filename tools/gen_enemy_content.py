#!/usr/bin/env python3
"""Generates the enemies' placeholder content from coloured primitives into assets/:

  templates/enemies/<EnemyType>.json        the eleven pooled enemies (E_NORMAL_1 .. E_THROW) and the
                                            boss (Zombie_6, of type ZOMBIE_6: the spawners tell the
                                            type by that spelling)
  templates/enemies/effects/<name>.json     head-shot burst, dead blood, floor blood, dead head and
                                            body, the thrower's can
  animators/Enemy<Kind>.json                one controller per kind: Zombie (melee), Zibao
                                            (self-destructing), Throw (can thrower), Dog
  materials/enemies/<name>.json             the colours all of the above use

The output is deterministic and committed; run the tool again after changing a recipe:

    python3 tools/gen_enemy_content.py [--out ASSETS_DIR]

The registry keys that name this output (enemy[12], enemy[14..24], headShootParticle, deadBlood,
deadFoorblood, deadFoorblood2, deadhead, deadbody, enemyJerrican) live in
templates/managers/ResourceConfigScript.json; the tool writes enemy[12] and enemy[14..24] there and
leaves every other entry as it is.

Conventions the enemy code relies on:
  * The model child "Model" carries the Animator and the EnemyAnimatorEventListener; the clips'
    events call the listener. Clips carry rotation tracks on the bones, plus position (and, for the
    self-destructing kind, scale) tracks on the "Rig" node, whose rest pose is the identity in
    every template, so one controller serves bodies of different proportions.
  * Every bone has an identity rest rotation; arms and legs hang along the bone's -y, so a rotation
    of -90 degrees about x points a limb forward.
  * The controllers follow the enemy's "ActionID" codes (1 come-out, 2 wait, 3 wake-up, 4 walk) and
    triggers (OnAttack, OnHurt, OnDie, OnAngery) with the variant integers WalkID, AttackID, HurtID,
    DieID. Come-out, wake-up, hurt and rage leave by exit time to a walk (the code leaves ActionID
    at 1, 3 or 6 when it takes over); a new OnHurt restarts the hurt state; attacks leave to idle,
    except the self-destructing one, which stays after the blast.
  * Hand colliders are disabled boxes: the hand events only measure them, nothing simulates them.
    They reach about 2.4 units ahead when the arm swings forward, as far as the attack range.
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # no cache files next to the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_content import audio, euler_along_y, keys, node, r4, vec, write  # noqa: E402

LAYER_ENEMY, LAYER_WOODBOX = 9, 19
ENEMY_TYPES = {"Zombie_6": 12, "E_NORMAL_1": 14, "E_NORMAL_2": 15, "E_NORMAL_3": 16, "E_NORMAL_4": 17, "E_NORMAL_5": 18,
               "E_NV": 19, "E_PAPA": 20, "E_GUNZI": 21, "E_DOG": 22, "E_ZIBAO": 23, "E_THROW": 24}
TEMPLATE_DIR = "enemies"
EFFECT_DIR = "enemies/effects"

# ---- materials (own folder; the rage colour multiplies "_MainColor") ----

MATERIALS = {}
USED = set()


def mat(name):
    if name not in MATERIALS:
        raise KeyError("no material " + name)
    USED.add(name)
    return "enemies/" + name


def define(name, color, shader="Lit", main_color=True):
    m = {"shader": shader}
    if shader in ("Lit", "Unlit"):
        m["color"] = vec(*color)
        if main_color:
            # The enemy turns this red while raging and white again on its next life.
            m["colors"] = {"_MainColor": [1, 1, 1, 1]}
    else:
        m["colors"] = {"_TintColor": vec(*color)}
    MATERIALS[name] = m


for _n, _c in {
    "ZSkin": (0.55, 0.68, 0.5, 1), "ZSkinGrey": (0.6, 0.62, 0.58, 1), "ZSkinPale": (0.75, 0.78, 0.7, 1),
    "ZSkinDark": (0.4, 0.48, 0.36, 1), "ZSkinBloat": (0.62, 0.7, 0.35, 1), "ZHair": (0.2, 0.15, 0.1, 1),
    "ZHairRed": (0.5, 0.2, 0.1, 1), "ZHairBlond": (0.75, 0.65, 0.4, 1),
    "ZShirtBlue": (0.25, 0.35, 0.55, 1), "ZShirtRed": (0.55, 0.18, 0.15, 1), "ZShirtGreen": (0.3, 0.45, 0.25, 1),
    "ZShirtWhite": (0.75, 0.74, 0.68, 1), "ZShirtYellow": (0.7, 0.6, 0.25, 1), "ZDress": (0.6, 0.25, 0.45, 1),
    "ZVest": (0.3, 0.3, 0.3, 1), "ZPants": (0.22, 0.24, 0.3, 1), "ZPantsBrown": (0.35, 0.26, 0.18, 1),
    "ZShoe": (0.15, 0.12, 0.1, 1), "ZWound": (0.45, 0.05, 0.05, 1), "ZEye": (0.95, 0.85, 0.2, 1),
    "ZClub": (0.45, 0.3, 0.15, 1), "ZDogFur": (0.35, 0.28, 0.2, 1), "ZDogDark": (0.18, 0.14, 0.1, 1),
    "ZPustule": (0.7, 0.8, 0.2, 1), "CanRed": (0.8, 0.12, 0.08, 1), "CanCap": (0.15, 0.15, 0.15, 1),
    "CanLabel": (0.95, 0.8, 0.1, 1),
}.items():
    define(_n, _c)
define("BloodPool", (0.4, 0.02, 0.02, 1), "Unlit", main_color=False)
define("Blood", (0.6, 0.02, 0.02, 0.9), "Mobile/Particles/Alpha Blended")
define("BlastFire", (1, 0.6, 0.15, 1), "Mobile/Particles/Additive")
define("BlastGoo", (0.55, 0.7, 0.15, 0.9), "Mobile/Particles/Alpha Blended")


def mesh(name, shape, material, position=(0, 0, 0), rotation=None, scale=(1, 1, 1), **extra):
    comps = [{"type": "MeshFilter", "mesh": shape}, {"type": "MeshRenderer", "materials": [mat(material)]}]
    return node(name, position, rotation, scale, comps, **extra)


def limb(name, start, end, radius, material):
    mid = [(a + b) / 2 for a, b in zip(start, end)]
    d = [b - a for a, b in zip(start, end)]
    length = sum(c * c for c in d) ** 0.5
    return mesh(name, "Capsule", material, mid, euler_along_y(d), (2 * radius, length / 2, 2 * radius))


def particles(material, **fields):
    c = {"type": "ParticleSystem", "materials": [mat(material)]}
    c.update(fields)
    return c


def sounds():
    """The "Audio" folder the enemy's sound table reads."""
    return node("Audio", children=[node(n, components=[audio(c)]) for n, c in (
        ("Hurt", "zombie_hurt"), ("Headshot0", "zombie_headshot0"), ("Headshot1", "zombie_headshot1"),
        ("Dead", "zombie_dead"), ("Angry", "zombie_angry"), ("Attack", "zombie_attack"),
        ("Shout", "zombie_shout"))])


def disabled_box(name, center, size, position=(0, 0, 0)):
    return node(name, position, components=[
        {"type": "BoxCollider", "isTrigger": True, "center": vec(*center), "size": vec(*size), "enabled": False}])


def head_blood(position):
    # Shown by a killing headshot (the head itself is hidden), hidden again on the next life.
    return node("HeadBlood", position, (-90, 0, 0), active=False, components=[particles(
        "Blood", looping=True, duration=0.6, emissionRate=25, minLifetime=0.3, maxLifetime=0.6, startSpeed=1.6,
        startSize=0.09, startColor=vec(0.6, 0.02, 0.02, 1), gravityModifier=1, shapeAngle=20)])


def head_collider(radius, center):
    # Its own object on the enemy layer: weapons map a head hit to the enemy by this object's name,
    # which the spawner sets to the enemy's.
    return node("HeadCollider", layer=LAYER_ENEMY, components=[
        {"type": "SphereCollider", "isTrigger": True, "radius": r4(radius), "center": vec(*center)}])


# ---- bone paths (relative to the animated "Model") ----

RIG = "Rig"
BIP = RIG + "/Bip001"
PELVIS = BIP + "/Bip001 Pelvis"
SPINE = PELVIS + "/Bip001 Spine"
SPINE1 = SPINE + "/Bip001 Spine1"
NECK = SPINE1 + "/Bip001 Neck"
HEAD = NECK + "/Bip001 Head"
L_UPPER, R_UPPER = NECK + "/Bip001 L UpperArm", NECK + "/Bip001 R UpperArm"
L_FORE, R_FORE = L_UPPER + "/Bip001 L Forearm", R_UPPER + "/Bip001 R Forearm"
L_HAND, R_HAND = L_FORE + "/Bip001 L Hand", R_FORE + "/Bip001 R Hand"
L_THIGH, R_THIGH = PELVIS + "/Bip001 L Thigh", PELVIS + "/Bip001 R Thigh"
L_CALF, R_CALF = L_THIGH + "/Bip001 L Calf", R_THIGH + "/Bip001 R Calf"

HUMAN_BONES = {"rig": RIG, "spine": SPINE, "spine1": SPINE1, "head": HEAD, "l_upper": L_UPPER,
               "r_upper": R_UPPER, "l_fore": L_FORE, "r_fore": R_FORE, "l_thigh": L_THIGH, "r_thigh": R_THIGH,
               "l_calf": L_CALF, "r_calf": R_CALF}

D_BODY = RIG + "/Body"
D_NECK = D_BODY + "/Neck"
D_HEAD = D_NECK + "/Head"
D_TAIL = D_BODY + "/Tail"
D_LEGS = {k: D_BODY + "/Leg " + k for k in ("FL", "FR", "BL", "BR")}
D_PAWS = {k: D_LEGS[k] + "/Paw" for k in D_LEGS}
DOG_BONES = {"rig": RIG, "body": D_BODY, "neck": D_NECK, "head": D_HEAD, "tail": D_TAIL,
             "fl": D_LEGS["FL"], "fr": D_LEGS["FR"], "bl": D_LEGS["BL"], "br": D_LEGS["BR"],
             "fl_paw": D_PAWS["FL"], "fr_paw": D_PAWS["FR"], "bl_paw": D_PAWS["BL"], "br_paw": D_PAWS["BR"]}


# ---- humanoid bodies ----

class Look:
    def __init__(self, **kw):
        self.width, self.height, self.belly = 1.0, 1.0, 1.0
        self.skin, self.hair, self.shirt, self.pants, self.shoes = "ZSkin", "ZHair", "ZShirtBlue", "ZPants", "ZShoe"
        self.sleeve = None
        self.extras = []  # (bone key, node builder(w, h))
        self.__dict__.update(kw)


def human_model(look, right_hand_extra=(), head_extra=()):
    """The rig of a humanoid enemy. Returns (rig node, paths dict of what EnemyAttr names)."""
    w, h = look.width, look.height
    sleeve = look.sleeve or look.shirt
    extras = {}
    for bone, build in look.extras:
        extras.setdefault(bone, []).extend(build(w, h))

    def hand(side):
        reach = disabled_box("%sHandCollider" % ("Left" if side == "L" else "Right"), (0, -0.85, 0), (0.5, 2.0, 0.5))
        children = [mesh("Mesh_Hand", "Sphere", look.skin, (0, 0, 0), None, (0.1 * w, 0.12, 0.1 * w)), reach]
        if side == "R":
            children += list(right_hand_extra)
        return node("Bip001 %s Hand" % side, (0, -0.27 * h, 0), children=children + extras.get(side.lower() + "_hand", []))

    def arm(side, x):
        fore = node("Bip001 %s Forearm" % side, (0, -0.29 * h, 0), children=[
            limb("Mesh_Forearm", (0, 0, 0), (0, -0.25 * h, 0), 0.045 * w, look.skin), hand(side)])
        return node("Bip001 %s UpperArm" % side, (x * w, 0.0, 0), children=[
            limb("Mesh_UpperArm", (0, 0, 0), (0, -0.27 * h, 0), 0.055 * w, sleeve), fore])

    head_children = [mesh("Head", "Sphere", look.skin, (0, 0.12 * h, 0.01), None, (0.24, 0.27 * h, 0.25)),
                     mesh("Eye_L", "Sphere", "ZEye", (-0.05, 0.15 * h, 0.115), None, (0.04, 0.03, 0.02)),
                     mesh("Eye_R", "Sphere", "ZEye", (0.05, 0.15 * h, 0.115), None, (0.04, 0.03, 0.02)),
                     head_collider(0.16, (0, 0.12 * h, 0))]
    if look.hair:
        head_children.insert(1, mesh("Hair", "Sphere", look.hair, (0, 0.17 * h, -0.02), None, (0.25, 0.2, 0.26)))
    head_children += list(head_extra) + extras.get("head", [])
    head = node("Bip001 Head", (0, 0.07 * h, 0), children=head_children)
    neck = node("Bip001 Neck", (0, 0.3 * h, 0), children=[
        mesh("Mesh_Neck", "Cylinder", look.skin, (0, 0.03, 0), None, (0.1, 0.05, 0.1)), head,
        head_blood((0, 0.08 * h, 0)), arm("L", -0.26), arm("R", 0.26)])
    spine1 = node("Bip001 Spine1", (0, 0.17 * h, 0), children=[
        mesh("Mesh_Chest", "Cube", look.shirt, (0, 0.15 * h, 0), None, (0.42 * w, 0.34 * h, 0.24 * w)),
        mesh("Wound", "Cube", "ZWound", (0.08 * w, 0.2 * h, 0.122 * w), (0, 0, 20), (0.1, 0.06, 0.01)), neck]
        + extras.get("spine1", []))
    b = look.belly
    spine = node("Bip001 Spine", (0, 0.08 * h, 0), children=[
        mesh("Mesh_Belly", "Sphere" if b > 1.2 else "Cube", look.shirt, (0, 0.06 * h, 0.04 * (b - 1)), None,
             (0.38 * w * b, (0.22 * b if b > 1.2 else 0.2) * h, 0.26 * w * b)), spine1] + extras.get("spine", []))

    def leg(side, x):
        foot = node("Bip001 %s Foot" % side, (0, -0.4 * h, 0), children=[
            mesh("Mesh_Foot", "Cube", look.shoes, (0, -0.04 * h, 0.05), None, (0.11 * w, 0.08 * h, 0.25))])
        calf = node("Bip001 %s Calf" % side, (0, -0.42 * h, 0.01), children=[
            limb("Mesh_Calf", (0, 0, 0), (0, -0.4 * h, 0), 0.06 * w, look.pants), foot])
        return node("Bip001 %s Thigh" % side, (x * w, -0.05 * h, 0), children=[
            limb("Mesh_Thigh", (0, 0, 0), (0, -0.42 * h, 0), 0.075 * w, look.pants), calf])

    pelvis = node("Bip001 Pelvis", children=[
        mesh("Mesh_Pelvis", "Cube", look.pants, (0, 0, 0), None, (0.34 * w * max(1, b * 0.8), 0.16 * h, 0.21 * w)),
        spine, leg("L", -0.1), leg("R", 0.1)])
    rig = node("Rig", children=[node("Bip001", (0, 0.95 * h, 0), children=[pelvis])])
    paths = {"head": "Model/" + HEAD, "headObject": "Model/" + HEAD + "/Head",
             "headCollider": "Model/" + HEAD + "/HeadCollider",
             "left": "Model/" + L_HAND + "/LeftHandCollider", "right": "Model/" + R_HAND + "/RightHandCollider",
             "upMesh": "Model/" + SPINE, "rightHand": "Model/" + R_HAND, "headBlood": "Model/" + NECK + "/HeadBlood"}
    return rig, paths, 1.8 * h


def dog_model():
    """A low, long-bodied dog. Its "hands" are a fore paw (left) and the jaws (right)."""
    legs = []
    for k, (x, z) in {"FL": (-0.14, 0.32), "FR": (0.14, 0.32), "BL": (-0.14, -0.32), "BR": (0.14, -0.32)}.items():
        paw_children = [mesh("Mesh_Paw", "Sphere", "ZDogDark", (0, 0, 0.03), None, (0.09, 0.06, 0.12))]
        if k == "FL":
            paw_children.append(disabled_box("LeftHandCollider", (0, -0.9, 0), (0.45, 1.9, 0.45)))
        paw = node("Paw", (0, -0.26, 0), children=paw_children)
        legs.append(node("Leg " + k, (x, -0.05, z), children=[
            limb("Mesh_Leg", (0, 0, 0), (0, -0.26, 0), 0.05, "ZDogFur"), paw]))
    head = node("Head", (0, 0.12, 0.12), children=[
        mesh("Mesh_Head", "Sphere", "ZDogFur", (0, 0.02, 0.02), None, (0.22, 0.2, 0.26)),
        mesh("Snout", "Cube", "ZDogDark", (0, -0.02, 0.17), None, (0.11, 0.09, 0.16)),
        mesh("Ear_L", "Cube", "ZDogDark", (-0.07, 0.12, -0.02), (0, 0, 20), (0.04, 0.1, 0.05)),
        mesh("Ear_R", "Cube", "ZDogDark", (0.07, 0.12, -0.02), (0, 0, -20), (0.04, 0.1, 0.05)),
        mesh("Eye_L", "Sphere", "ZEye", (-0.05, 0.05, 0.12), None, (0.035, 0.03, 0.02)),
        mesh("Eye_R", "Sphere", "ZEye", (0.05, 0.05, 0.12), None, (0.035, 0.03, 0.02)),
        head_collider(0.15, (0, 0.02, 0.05)),
        disabled_box("RightHandCollider", (0, 0, 1.05), (0.5, 0.6, 1.9))])
    neck = node("Neck", (0, 0.08, 0.42), (-30, 0, 0), children=[
        limb("Mesh_Neck", (0, 0, 0), (0, 0.12, 0.1), 0.07, "ZDogFur"), head, head_blood((0, 0.1, 0.08))])
    tail = node("Tail", (0, 0.06, -0.45), children=[limb("Mesh_Tail", (0, 0, 0), (0, 0.15, -0.2), 0.025, "ZDogFur")])
    body = node("Body", (0, 0.55, 0), children=[
        mesh("Mesh_Body", "Capsule", "ZDogFur", (0, 0, 0), (90, 0, 0), (0.3, 0.45, 0.3)),
        mesh("Wound", "Cube", "ZWound", (0.14, 0.05, 0.05), (0, 90, 15), (0.12, 0.06, 0.01)),
        neck, tail] + legs)
    rig = node("Rig", children=[body])
    paths = {"headObject": "Model/" + D_HEAD, "headCollider": "Model/" + D_HEAD + "/HeadCollider",
             "left": "Model/" + D_PAWS["FL"] + "/LeftHandCollider", "right": "Model/" + D_HEAD + "/RightHandCollider",
             "headBlood": "Model/" + D_NECK + "/HeadBlood"}
    return rig, paths, 0.8


# ---- enemy kinds ----

def hair_long(w, h):
    return [mesh("HairLong", "Cube", "ZHairRed", (0, 0.08 * h, -0.1), None, (0.24, 0.3, 0.08))]


def skirt(w, h):
    return [mesh("Skirt", "Cylinder", "ZDress", (0, -0.2 * h, 0), None, (0.42 * w, 0.16 * h, 0.34 * w))]


def tie(w, h):
    return [mesh("Tie", "Cube", "ZShirtRed", (0, 0.2 * h, 0.125 * w), None, (0.05, 0.2, 0.01))]


def cap(material):
    def build(w, h):
        return [mesh("Cap", "Sphere", material, (0, 0.2 * h, 0), None, (0.26, 0.12, 0.26)),
                mesh("Peak", "Cube", material, (0, 0.19 * h, 0.14), None, (0.2, 0.02, 0.12))]
    return build


def vest(w, h):
    return [mesh("Vest", "Cube", "ZVest", (0, 0.14 * h, 0), None, (0.44 * w, 0.3 * h, 0.26 * w))]


def pustules(w, h):
    return [mesh("Pustule_%d" % i, "Sphere", "ZPustule", p, None, (s, s, s)) for i, (p, s) in enumerate((
        ((0.15 * w, 0.1 * h, 0.2 * w), 0.1), ((-0.18 * w, 0.02 * h, 0.18 * w), 0.08),
        ((0.05 * w, -0.05 * h, 0.25 * w), 0.12), ((-0.05 * w, 0.15 * h, -0.22 * w), 0.09)))]


def club():
    # Held in the right fist, pointing along the arm.
    return [limb("Club", (0, 0, 0), (0, -0.55, 0.05), 0.04, "ZClub"),
            mesh("ClubHead", "Cylinder", "ZClub", (0, -0.55, 0.05), None, (0.1, 0.08, 0.1))]


KINDS = {
    # type: (look or "dog", controller, EnemyAttr values)
    "E_NORMAL_1": (Look(), "EnemyZombie",
                   dict(_damage=10, _attackRate=1.6, _walkSpeed=2.0, score=100)),
    "E_NORMAL_2": (Look(shirt="ZShirtRed", skin="ZSkinGrey", hair="ZHairBlond", pants="ZPantsBrown",
                        extras=[("head", cap("ZShirtBlue"))]), "EnemyZombie",
                   dict(_damage=10, _attackRate=1.6, _walkSpeed=2.2, score=100)),
    "E_NORMAL_3": (Look(width=1.08, shirt="ZShirtGreen", skin="ZSkinDark", hair=None), "EnemyZombie",
                   dict(_damage=12, _attackRate=1.8, _walkSpeed=1.8, score=110)),
    "E_NORMAL_4": (Look(height=1.06, width=0.92, shirt="ZShirtWhite", sleeve="ZShirtWhite", extras=[("spine1", tie)]),
                   "EnemyZombie", dict(_damage=10, _attackRate=1.6, _walkSpeed=2.4, score=100)),
    "E_NORMAL_5": (Look(shirt="ZShirtYellow", skin="ZSkinPale", hair="ZHairRed", pants="ZPants"), "EnemyZombie",
                   dict(_damage=11, _attackRate=1.7, _walkSpeed=2.1, score=100)),
    # The woman: slight and quicker.
    "E_NV": (Look(width=0.86, height=0.95, shirt="ZDress", sleeve="ZSkinPale", skin="ZSkinPale", hair="ZHairRed",
                  extras=[("head", hair_long), ("spine", skirt)]), "EnemyZombie",
             dict(_damage=8, _attackRate=1.4, _walkSpeed=2.6, score=120)),
    # The father: broad and slow, hits hard.
    "E_PAPA": (Look(width=1.3, height=1.05, belly=1.5, shirt="ZShirtWhite", pants="ZPantsBrown", hair=None),
               "EnemyZombie", dict(_damage=18, _attackRate=2.0, _walkSpeed=1.5, score=150, bodyRadius=0.7)),
    # The thug with a club.
    "E_GUNZI": (Look(width=1.1, shirt="ZVest", skin="ZSkinDark", hair="ZHair", extras=[("spine1", vest)]),
                "EnemyZombie", dict(_damage=15, _attackRate=1.8, _walkSpeed=2.2, score=130)),
    # The dog: low and fast.
    "E_DOG": ("dog", "EnemyDog", dict(_damage=8, _attackRate=1.2, _walkSpeed=5.5, score=120, bodyRadius=0.45,
                                      _angeryWalkSpeed=7.5)),
    # The self-destructing one: bloated, hurries to its target.
    "E_ZIBAO": (Look(width=1.2, belly=1.9, shirt="ZSkinBloat", sleeve="ZSkinBloat", skin="ZSkinBloat", hair=None,
                     pants="ZPantsBrown", extras=[("spine", pustules)]), "EnemyZibao",
                dict(_damage=35, _attackRate=2.0, _walkSpeed=2.8, score=150, bodyRadius=0.8, attackAniNum=1)),
    # The boss: a head taller and twice as broad as the others, in a butcher's apron; slow, and a
    # blow of his costs a third of the player's life.
    "Zombie_6": (Look(width=1.45, height=1.3, shirt="ZShirtRed", sleeve="ZSkinDark", skin="ZSkinDark", hair=None,
                      pants="ZPantsBrown", extras=[("spine1", vest)]), "EnemyZombie",
                 dict(_damage=40, _attackRate=2.2, _walkSpeed=1.6, score=500, bodyRadius=0.8)),
    # The thrower: carries a can in its right hand until it throws it.
    "E_THROW": (Look(shirt="ZShirtBlue", skin="ZSkinGrey", pants="ZPantsBrown", extras=[("head", cap("ZVest"))]),
                "EnemyThrow", dict(_damage=25, _attackRate=1.6, _walkSpeed=2.0, score=150, attackRadius=10)),
}

ATTR_DEFAULTS = dict(_hp=100, _attackRange=0.05, _score=0, _lootCash=0, drawPath=False, _angeryPercent=0,
                     _angeryProbability=0, _angeryWalkSpeed=4.0, _angeryAniSpeed=1.5, hurtAniNum=2, deadAniNum=2,
                     attackAniNum=2, walkAniNum=2, bodyRadius=0.5, attackRadius=10)


def build_enemy(type_name):
    look, controller, values = KINDS[type_name]
    if look == "dog":
        rig, paths, height = dog_model()
        radius = 0.35
    else:
        extra_hand = club() if type_name == "E_GUNZI" else []
        if type_name == "E_THROW":
            extra_hand = [node("JerricanRoot", (0, -0.12, 0.05))]
        rig, paths, height = human_model(look, right_hand_extra=extra_hand)
        radius = min(0.6, 0.38 * look.width * (look.belly if look.belly > 1 else 1))
    attr = {"type": "EnemyAttr"}
    attr.update(ATTR_DEFAULTS)
    attr.update(values)
    attr.update(leftHandCollider=paths["left"], rightHandCollider=paths["right"],
                headCollider=paths["headCollider"], headObject=paths["headObject"],
                _headBloodParticle=paths["headBlood"],
                upMesh=None, particleEffect=None, jerrican=None)
    children = [node("Model", components=[{"type": "Animator", "controller": controller},
                                          {"type": "EnemyAnimatorEventListener"}], children=[rig]),
                sounds()]
    if type_name == "E_ZIBAO":
        attr["upMesh"] = paths["upMesh"]
        attr["particleEffect"] = "BlastEffect"
        children.append(node("BlastEffect", (0, 1.1, 0), (-90, 0, 0), active=False, children=[
            node("Fire", components=[particles(
                "BlastFire", looping=False, duration=0.4, emissionRate=0, bursts=[{"time": 0, "count": 60}],
                minLifetime=0.4, maxLifetime=0.9, startSpeed=7, startSize=0.7, startColor=vec(1, 0.65, 0.2, 1),
                shapeAngle=80, gravityModifier=0.2)]),
            node("Goo", components=[particles(
                "BlastGoo", looping=False, duration=0.4, emissionRate=0, bursts=[{"time": 0, "count": 40}],
                minLifetime=0.6, maxLifetime=1.2, startSpeed=5, startSize=0.25, startColor=vec(0.55, 0.7, 0.15, 1),
                shapeAngle=70, gravityModifier=1)])]))
    if type_name == "E_THROW":
        attr["jerrican"] = paths["rightHand"] + "/JerricanRoot"
    components = [
        # Off until the enemy first chases (pooled copies wait off the mesh); Init sets the speed
        # from the attributes.
        {"type": "NavMeshAgent", "enabled": False, "speed": attr["_walkSpeed"], "angularSpeed": 360,
         "acceleration": 16, "radius": r4(radius), "height": r4(height), "stoppingDistance": 0},
        # The body up to the shoulders: a shot at the head meets the head's own collider first.
        {"type": "CapsuleCollider", "radius": r4(radius), "height": r4(height * 0.86),
         "center": vec(0, height * 0.43, 0)}
        if look != "dog" else
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "direction": 2, "center": [0, 0.55, 0]},
        attr,
    ]
    return node(type_name, layer=LAYER_ENEMY, components=components, children=children)


# ---- clips ----

def tracks(bones, **by_bone):
    out = []
    for b, value in by_bone.items():
        t = {"path": bones[b]}
        if isinstance(value, dict):
            t.update(value)
        else:
            t["rotation"] = value
        out.append(t)
    return out


def hold(t, x, y=0, z=0):
    return keys((0, x, y, z), (t, x, y, z))


def clip(length, loop, trk, events=()):
    c = {"length": r4(length), "loop": loop, "tracks": trk}
    if events:
        c["events"] = [{"time": r4(t), "function": f} for t, f in events]
    return c


def stride(length, swing, lift=40):
    q = length / 4
    return {"l_thigh": keys((0, -swing), (2 * q, swing), (length, -swing)),
            "r_thigh": keys((0, swing), (2 * q, -swing), (length, swing)),
            "l_calf": keys((0, 10), (q, 5), (2 * q, 15), (3 * q, lift), (length, 10)),
            "r_calf": keys((0, 15), (q, lift), (2 * q, 10), (3 * q, 5), (length, 15))}


# The rig's rest pose, keyed into every clip so that a clip that moves the rig (come-out, wait,
# death) never leaves another clip standing in its pose.
RIG_REST = {"position": keys((0, 0, 0, 0)), "rotation": keys((0, 0, 0, 0))}


def human_clips(kind):
    H = HUMAN_BONES
    c = {}

    def t(**kw):
        kw.setdefault("rig", RIG_REST)
        return tracks(H, **kw)

    c["Idle01"] = clip(2, True, t(spine=keys((0, 12), (1, 16), (2, 12)), head=keys((0, 10, 10), (1, 15, -10), (2, 10, 10)),
                                  l_upper=hold(2, -20, 0, -5), r_upper=hold(2, -15, 0, 5)))
    c["Wait01"] = clip(2, True, t(rig={"position": keys((0, 0, 0.15, 0)), "rotation": keys((0, 88, 0, 0))},
                                  l_upper=hold(2, -170, 0, -10), r_upper=hold(2, -160, 0, 10),
                                  head=keys((0, -20), (1, -24), (2, -20))))
    c["WakeUp01"] = clip(1.5, False, t(rig={"position": keys((0, 0, 0.15, 0), (0.9, 0, 0.1, 0), (1.5, 0, 0, 0)),
                                           "rotation": keys((0, 88), (0.6, 60), (1.2, 10), (1.5, 0))},
                                      l_upper=keys((0, -170), (0.6, -60), (1.5, -80)),
                                      r_upper=keys((0, -160), (0.6, -50), (1.5, -80)),
                                      l_thigh=keys((0, 0), (0.6, -90), (1.2, -30), (1.5, 0)),
                                      l_calf=keys((0, 0), (0.6, 110), (1.2, 40), (1.5, 0))))
    c["ComeOut01"] = clip(2, False, t(rig={"position": keys((0, 0, -1.9, 0), (1.4, 0, -0.3, 0), (2, 0, 0, 0)),
                                           "rotation": keys((0, 20), (1.4, 15), (2, 0))},
                                      l_upper=keys((0, -175), (0.8, -160), (1.6, -120), (2, -80)),
                                      r_upper=keys((0, -170), (1, -150), (1.7, -110), (2, -80)),
                                      head=keys((0, -30), (1.4, -10), (2, 0))))
    walk1 = stride(1.2, 22)
    walk1.update(l_upper=keys((0, -85, 0, -4), (0.6, -80, 0, -8), (1.2, -85, 0, -4)),
                 r_upper=keys((0, -80, 0, 4), (0.6, -88, 0, 8), (1.2, -80, 0, 4)),
                 spine=keys((0, 10, 5), (0.6, 10, -5), (1.2, 10, 5)), head=keys((0, 5, 0, 10), (1.2, 5, 0, 10)))
    walk2 = stride(0.9, 30, 50)
    walk2.update(l_upper=keys((0, -10, 0, -10), (0.45, 20, 0, -5), (0.9, -10, 0, -10)),
                 r_upper=keys((0, 20, 0, 10), (0.45, -10, 0, 5), (0.9, 20, 0, 10)),
                 spine=keys((0, 25, -8), (0.45, 25, 8), (0.9, 25, -8)), head=keys((0, -15), (0.9, -15)))
    c["Walk01"] = clip(1.2, True, t(**walk1))
    c["Walk02"] = clip(0.9, True, t(**walk2))
    # Melee: a right swipe, then a left one (two chances); the second slams both arms at once.
    c["Attack01"] = clip(1.0, False, t(
        r_upper=keys((0, -80), (0.2, -150, 0, 20), (0.35, -80, 0, -10), (0.55, -60), (1.0, -80)),
        l_upper=keys((0, -80), (0.4, -80), (0.5, -150, 0, -20), (0.65, -80, 0, 10), (0.85, -60), (1.0, -80)),
        spine=keys((0, 10), (0.35, 20, 15), (0.65, 20, -15), (1.0, 10))),
        [(0.35, "OnEnemyAttackFrameRightHand"), (0.65, "OnEnemyAttackFrameLeftHand")])
    c["Attack02"] = clip(1.0, False, t(
        r_upper=keys((0, -80), (0.3, -170), (0.5, -75), (1.0, -80)),
        l_upper=keys((0, -80), (0.3, -170), (0.5, -75), (1.0, -80)),
        spine=keys((0, 10), (0.3, -10), (0.5, 30), (1.0, 10))),
        [(0.48, "OnEnemyAttackFrameLeftHand"), (0.5, "OnEnemyAttackFrameRightHand")])
    c["Hurt01"] = clip(0.5, False, t(spine=keys((0, 10), (0.1, -20), (0.5, 10)), head=keys((0, 0), (0.1, -30), (0.5, 0)),
                                     l_upper=keys((0, -60), (0.1, -20), (0.5, -70)),
                                     r_upper=keys((0, -60), (0.1, -20), (0.5, -70))))
    c["Hurt02"] = clip(0.5, False, t(spine=keys((0, 10), (0.12, 5, 35), (0.5, 10)), head=keys((0, 0), (0.12, 10, -30), (0.5, 0)),
                                     r_upper=keys((0, -60), (0.12, 10), (0.5, -70))))
    c["Die01"] = clip(1.2, False, t(rig={"position": keys((0, 0, 0, 0), (0.8, 0, 0.1, -0.3), (1.2, 0, 0.15, -0.4)),
                                         "rotation": keys((0, 0), (0.8, -70), (1.2, -88))},
                                    l_upper=keys((0, -60), (1.2, -170, 0, -20)), r_upper=keys((0, -60), (1.2, -160, 0, 25)),
                                    l_thigh=keys((0, 0), (0.6, -40), (1.2, -10))),
                    [(1.2, "OnDeadAnimationOver")])
    c["Die02"] = clip(1.2, False, t(rig={"position": keys((0, 0, 0, 0), (0.6, 0, -0.2, 0.2), (1.2, 0, 0.15, 0.3)),
                                         "rotation": keys((0, 0), (0.5, 30), (1.2, 88))},
                                    l_thigh=keys((0, 0), (0.5, -70), (1.2, 0)), r_thigh=keys((0, 0), (0.5, -70), (1.2, 0)),
                                    l_calf=keys((0, 0), (0.5, 90), (1.2, 0)), r_calf=keys((0, 0), (0.5, 90), (1.2, 0)),
                                    l_upper=keys((0, -60), (1.2, -170)), r_upper=keys((0, -60), (1.2, -175))),
                    [(1.2, "OnDeadAnimationOver")])
    c["Angery01"] = clip(1.2, False, t(spine=keys((0, 10), (0.3, -25), (0.9, -25), (1.2, 10)),
                                       head=keys((0, 0), (0.3, -35), (0.9, -35), (1.2, 0)),
                                       l_upper=keys((0, -60), (0.3, -160, 0, -40), (0.9, -160, 0, -40), (1.2, -80)),
                                       r_upper=keys((0, -60), (0.3, -160, 0, 40), (0.9, -160, 0, 40), (1.2, -80))))
    if kind == "zibao":
        # Swells up and bursts at the event; the clip then holds (the state is never left).
        swell = {"rotation": keys((0, 10), (1.2, 10)),
                 "scale": keys((0, 1, 1, 1), (0.5, 1.15, 1.1, 1.15), (0.7, 1.1, 1.05, 1.1), (1.0, 1.45, 1.3, 1.45), (1.2, 1, 1, 1))}
        c["Attack01"] = clip(1.2, False, t(spine=swell, head=keys((0, 0), (0.5, -20, 10), (0.7, -20, -10), (1.0, -35)),
                                           l_upper=keys((0, -60), (1.0, -120, 0, -50)),
                                           r_upper=keys((0, -60), (1.0, -120, 0, 50))),
                             [(1.0, "OnEnemyAttackFrame")])
        del c["Attack02"]
        for name in list(c):
            # Every clip keys the spine's scale, so the swell never outlives the blast's clip.
            for tr in c[name]["tracks"]:
                if tr["path"] == SPINE:
                    tr.setdefault("scale", keys((0, 1, 1, 1)))
                    if "rotation" not in tr:
                        tr["rotation"] = keys((0, 0))
            if not any(tr["path"] == SPINE for tr in c[name]["tracks"]):
                c[name]["tracks"].append({"path": SPINE, "rotation": keys((0, 0)), "scale": keys((0, 1, 1, 1))})
    if kind == "throw":
        carry = stride(1.2, 22)
        carry.update(r_upper=hold(1.2, -165, 0, 10), r_fore=hold(1.2, -20),
                     l_upper=keys((0, -80), (0.6, -85), (1.2, -80)), spine=keys((0, 8), (1.2, 8)))
        c["WalkCarry01"] = clip(1.2, True, t(**carry))
        c["IdleCarry01"] = clip(2, True, t(r_upper=hold(2, -165, 0, 10), r_fore=hold(2, -20),
                                           l_upper=hold(2, -20), spine=keys((0, 8), (1, 12), (2, 8))))
        # Wind up behind the head, release in front at the event.
        c["Throw01"] = clip(1.2, False, t(
            r_upper=keys((0, -165, 0, 10), (0.35, -200, 0, 10), (0.55, -100), (0.8, -40), (1.2, -60)),
            r_fore=keys((0, -20), (0.35, -60), (0.55, -10), (1.2, 0)),
            spine=keys((0, 8), (0.35, -20), (0.55, 25), (1.2, 10))),
            [(0.55, "OnEnemySpecialEventFrame")])
    return c


def dog_clips():
    D = DOG_BONES
    c = {}

    def t(**kw):
        kw.setdefault("rig", RIG_REST)
        return tracks(D, **kw)

    def gallop(length, swing):
        h = length / 2
        return {"fl": keys((0, -swing), (h, swing), (length, -swing)), "fr": keys((0, -swing * 0.6), (h, swing), (length, -swing * 0.6)),
                "bl": keys((0, swing), (h, -swing), (length, swing)), "br": keys((0, swing * 0.6), (h, -swing), (length, swing * 0.6)),
                "body": keys((0, 4), (h, -4), (length, 4)), "tail": keys((0, 0, 20), (h, 0, -20), (length, 0, 20))}

    c["Idle01"] = clip(1.6, True, t(tail=keys((0, 0, 25), (0.8, 0, -25), (1.6, 0, 25)), head=keys((0, 0), (0.8, 8), (1.6, 0))))
    c["Wait01"] = clip(2, True, t(rig={"position": keys((0, 0, -0.3, 0)), "rotation": keys((0, 0, 0, 0))},
                                  fl=hold(2, -80), fr=hold(2, -80), bl=hold(2, 80), br=hold(2, 80), head=hold(2, 30)))
    c["WakeUp01"] = clip(1.0, False, t(rig={"position": keys((0, 0, -0.3, 0), (1, 0, 0, 0)), "rotation": keys((0, 0))},
                                       fl=keys((0, -80), (1, 0)), fr=keys((0, -80), (1, 0)),
                                       bl=keys((0, 80), (1, 0)), br=keys((0, 80), (1, 0)), head=keys((0, 30), (1, 0))))
    c["ComeOut01"] = clip(1.6, False, t(rig={"position": keys((0, 0, -1.0, 0), (1.2, 0, -0.1, 0), (1.6, 0, 0, 0)),
                                             "rotation": keys((0, -25), (1.2, -10), (1.6, 0))},
                                        fl=keys((0, -60), (0.8, -20), (1.6, 0)), fr=keys((0, -40), (1.0, -30), (1.6, 0))))
    c["Walk01"] = clip(0.5, True, t(**gallop(0.5, 40)))
    c["Walk02"] = clip(0.42, True, t(**gallop(0.42, 50)))
    # A paw swipe (left event), then a bite (right event); the second lunges and bites twice.
    c["Attack01"] = clip(0.8, False, t(fl=keys((0, 0), (0.2, -110), (0.3, -70), (0.5, 0), (0.8, 0)),
                                       head=keys((0, 0), (0.35, -10), (0.45, 25), (0.6, 0), (0.8, 0)),
                                       body=keys((0, 0), (0.3, -8), (0.45, 6), (0.8, 0))),
                        [(0.3, "OnEnemyAttackFrameLeftHand"), (0.45, "OnEnemyAttackFrameRightHand")])
    c["Attack02"] = clip(0.8, False, t(rig={"position": keys((0, 0, 0, 0), (0.3, 0, 0.15, 0.3), (0.8, 0, 0, 0)),
                                            "rotation": keys((0, 0), (0.3, -15), (0.8, 0))},
                                       head=keys((0, 0), (0.3, 20), (0.4, -10), (0.5, 20), (0.8, 0)),
                                       fl=keys((0, 0), (0.3, -90), (0.8, 0)), fr=keys((0, 0), (0.3, -90), (0.8, 0))),
                        [(0.3, "OnEnemyAttackFrameRightHand"), (0.5, "OnEnemyAttackFrameLeftHand")])
    c["Hurt01"] = clip(0.4, False, t(body=keys((0, 0), (0.1, 0, 0, 15), (0.4, 0)), head=keys((0, 0), (0.1, -25), (0.4, 0))))
    c["Hurt02"] = clip(0.4, False, t(body=keys((0, 0), (0.1, 0, 0, -15), (0.4, 0)), head=keys((0, 0), (0.1, 0, 30), (0.4, 0))))
    c["Die01"] = clip(1.0, False, t(rig={"position": keys((0, 0, 0, 0), (1, 0, -0.3, 0)), "rotation": keys((0, 0), (0.7, 0, 0, 80), (1, 0, 0, 90))},
                                    fl=keys((0, 0), (1, -30)), bl=keys((0, 0), (1, 30))),
                    [(1.0, "OnDeadAnimationOver")])
    c["Die02"] = clip(1.0, False, t(rig={"position": keys((0, 0, 0, 0), (1, 0, -0.3, 0)), "rotation": keys((0, 0), (0.7, 0, 0, -80), (1, 0, 0, -90))},
                                    fr=keys((0, 0), (1, -30)), br=keys((0, 0), (1, 30))),
                    [(1.0, "OnDeadAnimationOver")])
    c["Angery01"] = clip(0.9, False, t(head=keys((0, 0), (0.2, -30), (0.7, -30), (0.9, 0)),
                                       fl=keys((0, 0), (0.2, -40), (0.7, -40), (0.9, 0)), fr=keys((0, 0), (0.2, -40), (0.7, -40), (0.9, 0)),
                                       body=keys((0, 0), (0.2, -15), (0.7, -15), (0.9, 0))))
    return c


# ---- controllers ----

def cond(p, mode=None, value=None):
    c = {"parameter": p}
    if mode:
        c["mode"] = mode
    if value is not None:
        c["value"] = value
    return c


ACTION_COMEOUT, ACTION_WAIT, ACTION_WAKEUP, ACTION_WALK, ACTION_DIE = 1, 2, 3, 4, 7
ALIVE = cond("ActionID", "notEqual", ACTION_DIE)


def build_controller(kind):
    clips = dog_clips() if kind == "dog" else human_clips(kind)
    parameters = [{"name": n, "type": "int"} for n in ("StartID", "WalkID", "AttackID", "HurtID", "DieID", "ActionID")]
    parameters += [{"name": "hp", "type": "float", "default": 100}, {"name": "Angery", "type": "bool"},
                   {"name": "isSpecial", "type": "bool"}]
    parameters += [{"name": n, "type": "trigger"} for n in ("OnAttack", "OnHurt", "OnDie", "OnAngery")]
    carry = kind == "throw"
    walks = [("Walk01", 0), ("Walk02", 1)]

    def to_walk(exit_time=None, duration=0.15, extra=()):
        """Transitions to the walk of the current variant (and, for the thrower, of its can)."""
        out = []
        base = {"duration": duration}
        if exit_time is not None:
            base.update(hasExitTime=True, exitTime=exit_time)
        if carry:
            out.append(dict(base, to="WalkCarry", conditions=[cond("isSpecial", "true")] + list(extra)))
        for name, k in walks:
            cs = [cond("WalkID", "equals", k)] + list(extra)
            if carry:
                cs.insert(0, cond("isSpecial", "false"))
            out.append(dict(base, to=name, conditions=cs))
        if exit_time is not None:
            # A variant number without a clip still walks.
            fallback = dict(base, to="WalkCarry" if carry else "Walk01")
            if extra:
                fallback["conditions"] = list(extra)
            out.append(fallback)
        return out

    states = []
    idle_trans = [{"to": "Wait", "conditions": [cond("ActionID", "equals", ACTION_WAIT)]},
                  {"to": "ComeOut", "conditions": [cond("ActionID", "equals", ACTION_COMEOUT)]},
                  {"to": "WakeUp", "conditions": [cond("ActionID", "equals", ACTION_WAKEUP)], "duration": 0.1}]
    idle_trans += to_walk(extra=[cond("ActionID", "equals", ACTION_WALK)])
    if carry:
        idle_trans.append({"to": "IdleCarry", "conditions": [cond("isSpecial", "true"),
                                                              cond("ActionID", "notEqual", ACTION_WALK)]})
    states.append({"name": "Idle", "clip": "Idle01", "transitions": idle_trans})
    if carry:
        states.append({"name": "IdleCarry", "clip": "IdleCarry01", "transitions": [
            {"to": "Idle", "conditions": [cond("isSpecial", "false")], "duration": 0.15}]
            + to_walk(extra=[cond("ActionID", "equals", ACTION_WALK)])})
    states.append({"name": "Wait", "clip": "Wait01", "transitions": [
        {"to": "WakeUp", "conditions": [cond("ActionID", "equals", ACTION_WAKEUP)]},
        {"to": "Idle", "conditions": [cond("ActionID", "notEqual", ACTION_WAIT),
                                      cond("ActionID", "notEqual", ACTION_WAKEUP)], "duration": 0.2}]})
    states.append({"name": "WakeUp", "clip": "WakeUp01", "behaviours": [{"type": "WakeUpListener"}],
                   "transitions": to_walk(1)})
    states.append({"name": "ComeOut", "clip": "ComeOut01", "behaviours": [{"type": "ComeOutListener"}],
                   "transitions": to_walk(1)})
    for name, k in walks:
        trans = []
        if carry:
            trans.append({"to": "WalkCarry", "conditions": [cond("isSpecial", "true")], "duration": 0.15})
        states.append({"name": name, "clip": name, "transitions": trans})
    if carry:
        states.append({"name": "WalkCarry", "clip": "WalkCarry01", "transitions": [
            dict(t) for t in to_walk(extra=()) if t["to"] != "WalkCarry"]})

    attacks = [n for n in ("Attack01", "Attack02") if n in clips]
    for name in attacks:
        st = {"name": name, "clip": name, "behaviours": [{"type": "AttackListener"}]}
        if kind != "zibao":
            st["transitions"] = [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]
        states.append(st)
    if carry:
        states.append({"name": "Throw", "clip": "Throw01", "behaviours": [{"type": "AttackListener"}],
                       "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]})
    for name in ("Hurt01", "Hurt02"):
        states.append({"name": name, "clip": name, "behaviours": [{"type": "HurtListener"}],
                       "transitions": to_walk(1, 0.1)})
    states.append({"name": "Angery", "clip": "Angery01", "behaviours": [{"type": "AngeryListener"}],
                   "transitions": to_walk(1)})
    for name in ("Die01", "Die02"):
        states.append({"name": name, "clip": name})

    # Triggers reach every state; a dead body only plays its death.
    any_state = [{"to": name, "conditions": [cond("OnDie"), cond("DieID", "equals", k)], "duration": 0.1,
                  "canTransitionToSelf": False} for k, name in enumerate(("Die01", "Die02"))]
    any_state.append({"to": "Die01", "conditions": [cond("OnDie")], "duration": 0.1, "canTransitionToSelf": False})
    any_state.append({"to": "Angery", "conditions": [cond("OnAngery"), ALIVE], "duration": 0.1,
                      "canTransitionToSelf": False})
    # A new flinch restarts the hurt state, so its behaviour reports the end of the new one.
    for k, name in enumerate(("Hurt01", "Hurt02")):
        any_state.append({"to": name, "conditions": [cond("OnHurt"), cond("HurtID", "equals", k), ALIVE]})
    any_state.append({"to": "Hurt01", "conditions": [cond("OnHurt"), ALIVE]})
    if carry:
        any_state.append({"to": "Throw", "conditions": [cond("OnAttack"), cond("isSpecial", "true"), ALIVE],
                          "duration": 0.1, "canTransitionToSelf": False})
    for k, name in enumerate(attacks):
        cs = [cond("OnAttack"), cond("AttackID", "equals", k), ALIVE]
        if carry:
            cs.insert(1, cond("isSpecial", "false"))
        any_state.append({"to": name, "conditions": cs, "duration": 0.1, "canTransitionToSelf": False})
    fallback = [cond("OnAttack"), ALIVE]
    if carry:
        fallback.insert(1, cond("isSpecial", "false"))
    any_state.append({"to": attacks[0], "conditions": fallback, "duration": 0.1, "canTransitionToSelf": False})
    return {"parameters": parameters, "clips": clips,
            "layers": [{"name": "Base Layer", "default": "Idle", "states": states, "anyState": any_state}]}


CONTROLLERS = {"EnemyZombie": "zombie", "EnemyZibao": "zibao", "EnemyThrow": "throw", "EnemyDog": "dog"}


# ---- effects ----

# Seconds each one-shot copy lives before it removes itself (the enemies never clean them up):
# a little past the last particle for the sprays, a while on the floor for the blood pools.
EFFECT_LIFE = {"headShootParticle": 1.5, "deadBlood": 2.0, "deadFoorblood": 10.0, "deadFoorblood2": 10.0,
               "deadhead": 5.0, "deadbody": 5.0}


def remove_timer(name):
    return {"type": "RemoveTimerScript", "life": EFFECT_LIFE[name]}


def build_effects():
    fx = {}
    fx["headShootParticle"] = node("headShootParticle", components=[remove_timer("headShootParticle"), particles(
        "Blood", looping=False, duration=0.3, emissionRate=0, bursts=[{"time": 0, "count": 40}], minLifetime=0.4,
        maxLifetime=0.8, startSpeed=4, startSize=0.16, startColor=vec(0.75, 0.02, 0.02, 1), gravityModifier=1,
        shapeAngle=70)])
    # Placed without a rotation: the spray inside points up.
    fx["deadBlood"] = node("deadBlood", components=[remove_timer("deadBlood")], children=[
        node("Spray", (0, 0, 0), (-90, 0, 0), components=[particles(
        "Blood", looping=False, duration=0.5, emissionRate=0, bursts=[{"time": 0, "count": 30}, {"time": 0.2, "count": 15}],
        minLifetime=0.5, maxLifetime=1.0, startSpeed=3, startSize=0.2, startColor=vec(0.6, 0.02, 0.02, 1),
        gravityModifier=1, shapeAngle=50)])])
    # The enemy turns the floor blood 270 degrees about x; the disc inside turns it back flat.
    for name, size in (("deadFoorblood", 1.3), ("deadFoorblood2", 0.9)):
        fx[name] = node(name, components=[remove_timer(name)], children=[
            mesh("Pool", "Cylinder", "BloodPool", (0, 0, 0), (90, 0, 0), (size, 0.004, size))])
    fx["deadhead"] = node("deadhead", components=[remove_timer("deadhead"),
        {"type": "SphereCollider", "radius": 0.13}, {"type": "Rigidbody", "mass": 4}], children=[
        mesh("Head", "Sphere", "ZSkin", (0, 0, 0), None, (0.24, 0.27, 0.25)),
        mesh("Stump", "Cylinder", "ZWound", (0, -0.13, 0), None, (0.1, 0.02, 0.1))])
    fx["deadbody"] = node("deadbody", components=[remove_timer("deadbody"),
        {"type": "BoxCollider", "size": [0.42, 0.6, 0.24]}, {"type": "Rigidbody", "mass": 30}], children=[
        mesh("Chest", "Cube", "ZShirtBlue", (0, 0.1, 0), None, (0.42, 0.34, 0.24)),
        mesh("Belly", "Cube", "ZShirtBlue", (0, -0.18, 0), None, (0.36, 0.2, 0.21)),
        mesh("Stump", "Cylinder", "ZWound", (0, 0.28, 0), None, (0.12, 0.02, 0.12))])
    # The thrower's can. Shootable in the hands (wood box layer); its trigger finds what it hits in
    # flight, the kinematic body carries it.
    fx["enemyJerrican"] = node("enemyJerrican", layer=LAYER_WOODBOX, components=[
        {"type": "WoodBoxScript", "hp": 10, "explodeRadius": 2.5, "bombClip": "sfx_bomb"},
        {"type": "BoxCollider", "isTrigger": True, "size": [0.34, 0.44, 0.2], "center": [0, 0.05, 0]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        audio("sfx_woodbox")], children=[
        mesh("Body", "Cube", "CanRed", (0, 0, 0), None, (0.3, 0.38, 0.16)),
        mesh("Label", "Cube", "CanLabel", (0, 0, 0.082), None, (0.2, 0.14, 0.005)),
        mesh("Spout", "Cylinder", "CanCap", (0.09, 0.22, 0), None, (0.06, 0.04, 0.06)),
        mesh("Handle", "Cube", "CanCap", (-0.04, 0.21, 0), None, (0.14, 0.03, 0.04))])
    return fx


# ---- output ----

def update_registry(path):
    """Names this tool's enemy templates in the registry's enemy list, by EnemyType number."""
    with open(path, encoding="utf-8") as fh:
        registry = json.load(fh)
    comp = next(c for c in registry["components"] if c.get("type") == "ResourceConfigScript")
    refs = comp.get("enemy") or []
    refs += [None] * (25 - len(refs))
    for type_name, index in ENEMY_TYPES.items():
        refs[index] = TEMPLATE_DIR + "/" + type_name
    comp["enemy"] = refs
    # The boss leaves the same head and body behind as the others.
    for field in ("deadhead", "deadbody"):
        comp[field][ENEMY_TYPES["Zombie_6"]] = EFFECT_DIR + "/" + field
    from gen_menu_sprites import dump  # the registry's own layout
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(dump(registry) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    for type_name in ENEMY_TYPES:
        write(os.path.join(out, "templates", TEMPLATE_DIR, type_name + ".json"), build_enemy(type_name))
    update_registry(os.path.join(out, "templates", "managers", "ResourceConfigScript.json"))
    for name, tree in build_effects().items():
        write(os.path.join(out, "templates", EFFECT_DIR, name + ".json"), tree)
    for name, kind in CONTROLLERS.items():
        write(os.path.join(out, "animators", name + ".json"), build_controller(kind))
    for name, m in sorted(MATERIALS.items()):
        if name in USED:
            write(os.path.join(out, "materials", "enemies", name + ".json"), m)


if __name__ == "__main__":
    main()
