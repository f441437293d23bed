#!/usr/bin/env python3
"""Generates the mission chain's content and a scene that plays it:

  templates/missions/MissionInfos.json  the chain: kill a count, collect an item, clear a trigger's
                                        zone, escort a person, then back to the menu
  templates/managers/MissionMgr.json    the managers of the chain, the people and the dialogs
  templates/managers/NPCMgr.json
  templates/managers/DialogMgr.json
  templates/screens/UIDialog.json       the dialog box (the side tip box is gen_menu_popups.py's)
  templates/minimap/MiniMap_<kind>.json the five minimap markers
  materials/missions/*.json             their colours
  scenes/MissionTest.json               the test level: an exit with its glow, four bomb spots,
                                        a guide and a survivor on path points, the zone of a
                                        trigger, the survivor's escort trigger and a minimap

The output is deterministic and committed; run the tool again after changing the chain:

    python3 tools/gen_mission_content.py [--out ASSETS_DIR]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_battle_content import FLOOR_HEIGHT, build_level, write  # noqa: E402
from gen_build_list import write as write_build_list  # noqa: E402
from gen_ingame_ui import image, rect, stretch, text, ui  # noqa: E402

SCENE = "MissionTest"
BACK_SCENE = "Main"
LAYER_MINIMAP = 26

# (id, title, desc, completes by, rewards, next, extra fields)
MISSIONS = [
    dict(id=1, title="清理僵尸", desc="消灭3只僵尸", relatedEnemyType="E_NORMAL_1", relatedNum=3, rewards="1_100",
         nextMission=2, takeMissionNpc=1),
    dict(id=2, title="寻找补给", desc="找到一箱补给", relatedItemId=7, relatedNum=1, rewards="7_1,1_50", nextMission=3),
    dict(id=3, title="清理据点", desc="进入据点，清除那里的僵尸", relatedTriggerID=5, rewards="2_5", nextMission=4),
    dict(id=4, title="护送幸存者", desc="护送幸存者到出口", rewards="1_200,2_10", nextMission=-1, cplMissionNpc=2,
         backScene=BACK_SCENE),
]

MATERIALS = {
    "person_guide": [0.2, 0.55, 0.9, 1],
    "person_survivor": [0.95, 0.75, 0.2, 1],
    "person_skin": [0.95, 0.8, 0.65, 1],
    "exit_frame": [0.3, 0.3, 0.32, 1],
    "exit_glow": [0.2, 1, 0.4, 1],
    "spot_base": [0.25, 0.22, 0.2, 1],
    "spot_glow": [1, 0.25, 0.15, 1],
    "zone": [0.9, 0.4, 0.1, 1],
    "path_point": [0.8, 0.8, 0.8, 1],
}
# Marker colours by kind: the player, enemies, a person with a mission, a person whose mission is
# done, a mission target.
MARKERS = [
    ("Role", [0.2, 0.9, 1, 1]),
    ("Enemy", [0.95, 0.15, 0.15, 1]),
    ("NPC_Mission", [1, 0.85, 0.1, 1]),
    ("NPC_Mission_Complete", [0.3, 0.95, 0.3, 1]),
    ("MissionTarget", [1, 0.45, 0.1, 1]),
]


def mission(m):
    base = dict(title="", desc="", relatedItemId=-1, relatedTriggerID=-1, relatedEnemyType="E_NONE", relatedNum=0,
                relatedScene=SCENE, isMain=True, nextMission=-1, limitTime=-1, rewards="", takeMissionNpc=-1,
                cplMissionNpc=-1, autoFinish=True, backScene="", sceneObjects="", mState="Unfinished")
    base.update(m)
    return base


def manager(name):
    return {"name": name, "components": [{"type": name}]}


def line(content, get_prize=False):
    return {"isRole": False, "getPrize": get_prize, "content": content}


def dialog(dialog_id, lines, related=-1, end="None", aside=False):
    return {"dialogId": dialog_id, "isAside": aside, "relatedMission": related, "endAction": end, "infos": lines}


def build_dialog_box():
    # The box sits low in the middle; a click on it shows the next line.
    return ui("UIDialog", stretch(), [image([0, 0, 0, 0.25], raycast=True),
                                      {"type": "DialogPanel", "content": "Box/Content", "acceptBackKey": False}], [
        ui("Box", rect((0.5, 0), (0, 140), (1000, 200)),
           [image([0.08, 0.1, 0.14, 0.88], raycast=True), {"type": "Button", "onClick": [
               {"target": ".", "method": "ShowNextDialog"}]}], [
            ui("Content", rect((0, 0), (0, 0), (-70, -50), anchor_max=(1, 1)),
               [text("", 30, "MiddleLeft", horizontalOverflow="Wrap")]),
        ]),
    ])


def part(name, shape, material, pos=(0, 0, 0), scale=(1, 1, 1), layer=0, enabled=True):
    renderer = {"type": "MeshRenderer", "materials": ["missions/" + material]}
    if not enabled:
        renderer["enabled"] = False
    return {"name": name, "layer": layer, "position": list(pos), "scale": list(scale),
            "components": [{"type": "MeshFilter", "mesh": shape}, renderer]}


def marker(kind, color_name):
    return {"name": "MiniMap_" + kind, "layer": LAYER_MINIMAP, "children": [
        part("Disc", "Cylinder", "marker_" + color_name, scale=(2.6, 0.05, 2.6), layer=LAYER_MINIMAP),
        part("Nose", "Cube", "marker_" + color_name, pos=(0, 0, 1.7), scale=(0.8, 0.05, 1.2), layer=LAYER_MINIMAP),
    ]}


def icon(*kinds):
    return {"type": "MiniMapIcon", "iconTypes": list(kinds)}


def at(x, z, y=0.0):
    return [x, round(FLOOR_HEIGHT + y, 4), z]


def person(name, npc_id, pos, material, dialogs, points, bind=-1):
    return {"name": name, "position": at(*pos), "components": [
        {"type": "NPCDialog", "missionDialogs": dialogs},
        {"type": "NPCBase", "npcId": npc_id, "walkSpeed": 1.5, "bindMissionId": bind, "pathPoints": points},
        icon("NPC_Mission"),
    ], "children": [
        part("Body", "Capsule", material, pos=(0, 0.9, 0), scale=(0.6, 0.9, 0.6)),
        part("Head", "Sphere", "person_skin", pos=(0, 1.95, 0), scale=(0.35, 0.35, 0.35)),
    ]}


def path_point(name, pos, **fields):
    comp = dict({"type": "NpcPathPoint"}, **fields)
    return {"name": name, "position": at(*pos), "components": [comp], "children": [
        part("Mark", "Cylinder", "path_point", scale=(0.4, 0.02, 0.4))]}


GUIDE_DIALOGS = [
    dialog(1, [line("你终于来了！附近全是僵尸。"), line("先消灭3只僵尸，再去找一箱补给。"),
               line("我去前面探路，跟上来。")], related=1, end="ActiveSelf"),
    dialog(2, [line("前面就是据点，小心！"), line("清理完据点，去找那个幸存者。")], aside=True),
]
SURVIVOR_DIALOGS = [
    dialog(3, [line("谢谢你清理了这里！"), line("请带我去出口。"), line("跟紧我，别让僵尸靠近！")], related=4,
           end="ActiveSelf"),
    dialog(4, [line("僵尸又来了，挡住它们！")], aside=True),
    dialog(5, [line("我们到出口了，谢谢你！")], aside=True),
]


def mission_scene():
    level = build_level()
    objs = level["objects"]
    # Drawn below everything else: the exit and the spots the bomb quest uses.
    objs.append({"name": "Exit", "position": at(0, 17), "components": [icon("MissionTarget")], "children": [
        part("Frame", "Cube", "exit_frame", pos=(0, 1.25, 0), scale=(3, 2.5, 0.3)),
        part("glow", "Cylinder", "exit_glow", pos=(0, 0.03, -1), scale=(3, 0.02, 3), enabled=False),
    ]})
    for i, (x, z) in enumerate([(-14, -4), (14, -4), (-14, 12), (14, 12)]):
        objs.append({"name": "BombSpot_%d" % (i + 1), "tag": "BombSpot", "position": at(x, z),
                     "components": [icon("MissionTarget")], "children": [
                         part("Base", "Cylinder", "spot_base", scale=(2, 0.04, 2)),
                         part("glow", "Cylinder", "spot_glow", pos=(0, 0.05, 0), scale=(1.2, 0.04, 1.2),
                              enabled=False)]})
    objs.append(person("NPC_Guide", 1, (-3, -7), "person_guide", GUIDE_DIALOGS, ["GuidePoint_1"]))
    objs.append(path_point("GuidePoint_1", (-3, -1), arriveState="Idle", arriveDialogId=2))
    objs.append(person("NPC_Survivor", 2, (8, 2), "person_survivor", SURVIVOR_DIALOGS,
                       ["SurvivorPoint_1", "SurvivorPoint_2"], bind=4))
    objs.append(path_point("SurvivorPoint_1", (8, 8), arriveState="Idle", arriveDialogId=4,
                           enemySpawnTrigger="EscortTrigger", leaveState=["Walk"]))
    objs.append(path_point("SurvivorPoint_2", (0, 15), arriveState="Disappear", arriveDialogId=5,
                           relativeMissionID=4))
    objs.append({"name": "EscortTrigger", "position": at(8, 8),
                 "components": [{"type": "EnemySpawnTrigger", "id": 6, "delay": 1}]})
    # The zone of mission 3: walking in starts its trigger, which reports once its enemies are gone.
    objs.append({"name": "ClearZone", "position": at(-10, 8), "components": [
        {"type": "EnemySpawnTrigger", "id": 5},
        {"type": "BoxCollider", "isTrigger": True, "size": [4, 3, 4], "center": [0, 1.5, 0]},
        {"type": "EnemyTrigger", "enemySpawn": "ClearZone"},
        icon("MissionTarget"),
    ], "children": [part("Mark", "Cylinder", "zone", scale=(4, 0.02, 4))]})
    objs.append({"name": "MiniMapSystem", "components": [
        {"type": "MiniMapSystem", "iconTemplates": ["minimap/MiniMap_" + kind for kind, _ in MARKERS]}]})
    # A top-down view of the markers on the right, below the pause button.
    objs.append({"name": "MiniMapCamera", "position": at(0, 4, 40), "rotation": [90, 0, 0], "components": [
        {"type": "Camera", "orthographic": True, "orthographicSize": 22, "depth": 0.5, "clearFlags": "SolidColor",
         "backgroundColor": [0.05, 0.08, 0.1, 1], "cullingMask": 1 << LAYER_MINIMAP, "nearClipPlane": 1,
         "farClipPlane": 100, "rect": [0.8, 0.56, 0.17, 0.28]}]})
    objs.append({"name": "MissionSceneScript", "components": [{"type": "MissionSceneScript", "speakerNpcId": 1}]})
    return level


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)

    write(os.path.join(out, "templates", "missions", "MissionInfos.json"),
          {"name": "MissionInfos", "components": [
              {"type": "MissionInfos", "allMissions": [mission(m) for m in MISSIONS]}]})
    for name in ("MissionMgr", "NPCMgr", "DialogMgr"):
        write(os.path.join(out, "templates", "managers", name + ".json"), manager(name))
    write(os.path.join(out, "templates", "screens", "UIDialog.json"), build_dialog_box())
    for kind, color in MARKERS:
        write(os.path.join(out, "templates", "minimap", "MiniMap_" + kind + ".json"), marker(kind, kind))
        write(os.path.join(out, "materials", "missions", "marker_" + kind + ".json"),
              {"shader": "Unlit", "color": color})
    for name, color in MATERIALS.items():
        write(os.path.join(out, "materials", "missions", name + ".json"), {"shader": "Lit", "color": color})
    write(os.path.join(out, "scenes", SCENE + ".json"), mission_scene())
    write_build_list(out)


if __name__ == "__main__":
    main()
