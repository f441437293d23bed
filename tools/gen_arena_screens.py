#!/usr/bin/env python3
"""Generates the endless mode's menu screens into assets/templates/screens/ and their pictures:

  UIArena.json        the badge of the best wave with its description, the leaderboard place,
                      the five-row ladder of wave rewards, the tiles of what waits to be
                      collected with the collect and double buttons, start and leaderboard
  UIRank.json         the leaderboard: seven rows around the player's best score
  UIRankConfirm.json  the consent to share the best score (nothing opens it)
  sprites/arena/row_complete.json, row_got.json   ladder row backgrounds: to come, collected
  sprites/arena/badge_desc_<i>.json               one description per endless badge

Laid out on the 1280x720 reference canvas with the shared menu builders. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_arena_screens.py [--out ASSETS_DIR]

What the code relies on:
  * Reference fields are paths from the screen's root, also on the rows' own components.
  * A ladder row's cash and diamond numbers sit in groups of their own (the row hides the group,
    not the number); the row's own picture is its background.
  * The three collect tiles are children of "Tiles", which sits at the canvas's centre height:
    the code places them at y -220 in it and at x -150/0/150 (or -100/100, or 0).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_menu_common import (BAR, CARD, CARD_LIGHT, CASH_COLOR, COIN_SPRITE, DIAMOND_COLOR,  # noqa: E402
                             DIAMOND_SPRITE, GOLD, GREEN, GREY, MUTED, ORANGE, PANEL, WHITE, back_button,
                             close_button, flat_sprite, image, label, menu_root, money_panel, picture,
                             popup_root, rect, stretch, text, title, ui, write_json, write_sprite)
from gen_menu_sprites import RANKS  # noqa: E402

LADDER_ROWS = 5
RANK_ROWS = 7
WAVES_PER_BADGE = 20
DARK = [0.1, 0.1, 0.12, 1]
ROW_COMPLETE = "arena/row_complete"
ROW_GOT = "arena/row_got"
FIRST_GUN = "guns/gun_DBF"
SELECT_GOLD = [1, 0.85, 0.3, 0.28]


def call(method, arg=None):
    binding = {"target": ".", "method": method}
    if arg is not None:
        binding["arg"] = arg
    return [binding]


def text_button(name, rect_comp, value, method, color, size=30, active=True):
    return ui(name, rect_comp, [image(color, raycast=True), {"type": "Button", "onClick": call(method)}],
              [ui("Label", stretch(), [text(value, size)])], active=active)


def top_bar(value):
    return ui("TopBar", rect((0, 1), (0, 0), (0, 100), pivot=(0.5, 1), anchor_max=(1, 1)), [image(BAR)], [
        label("Title", rect((0.5, 0.5), (0, 0), (320, 70)), value, 40),
    ])


def badge_desc_sprites():
    out = {ROW_COMPLETE: flat_sprite([0.2, 0.3, 0.44, 1], (760, 60)),
           ROW_GOT: flat_sprite([0.19, 0.2, 0.23, 1], (760, 60))}
    for i, (name, color) in enumerate(RANKS):
        first = i * WAVES_PER_BADGE + 1
        waves = "第%d波以上" % first if i == len(RANKS) - 1 else "第%d-%d波" % (first, first + WAVES_PER_BADGE - 1)
        out["arena/badge_desc_%d" % i] = flat_sprite(CARD_LIGHT, (320, 52), "%s · %s" % (name, waves), color)
    return out


# ---- the arena ----

def ladder_row(i):
    base = "Ladder/Row%d/" % i
    cell = {"type": "ArenaReward", "lv": base + "Lv", "cash": base + "Cash/Num", "dia": base + "Dia/Num",
            "gunName": base + "GunName", "gunSprite": base + "GunSprite", "bg": "Ladder/Row%d" % i,
            "cover": base + "Cover", "none": base + "None"}
    return ui("Row%d" % i, rect((0.5, 0.5), (0, 136 - 68 * i), (760, 60)), [image(WHITE, ROW_COMPLETE), cell], [
        ui("Cover", rect((0.5, 0.5), (-330, 0), (76, 40)), [image(GOLD)],
           [ui("Label", stretch(), [text("最高", 22, color=DARK)])], active=False),
        label("Lv", rect((0.5, 0.5), (-200, 0), (170, 48)), "第1波", 28),
        ui("Cash", rect((0.5, 0.5), (20, 0), (200, 52)), children=[
            picture("Icon", rect((0.5, 0.5), (-75, 0), (40, 40)), COIN_SPRITE),
            label("Num", rect((0.5, 0.5), (25, 0), (130, 48)), "0", 28, "MiddleLeft", CASH_COLOR),
        ]),
        ui("Dia", rect((0.5, 0.5), (230, 0), (150, 52)), children=[
            picture("Icon", rect((0.5, 0.5), (-50, 0), (40, 40)), DIAMOND_SPRITE),
            label("Num", rect((0.5, 0.5), (20, 0), (90, 48)), "0", 28, "MiddleLeft", DIAMOND_COLOR),
        ]),
        ui("GunSprite", rect((0.5, 0.5), (40, 0), (170, 56)), [image(WHITE, FIRST_GUN, preserveAspect=True)],
           active=False),
        label("GunName", rect((0.5, 0.5), (230, 0), (200, 48)), "DBF", 26, "MiddleLeft", GOLD, active=False),
        label("None", rect((0.5, 0.5), (120, 0), (300, 48)), "无奖励", 26, color=MUTED, active=False),
    ])


def tile(name, children):
    return ui(name, rect((0.5, 0.5), (0, 0), (140, 84)), [image(CARD_LIGHT)], children, active=False)


def build_arena():
    screen = {
        "badge": "Side/Badge",
        "badgeDesc": "Side/BadgeDesc",
        "allBadgeDesc": ["arena/badge_desc_%d" % i for i in range(len(RANKS))],
        "levelRewards": ["Ladder/Row%d" % i for i in range(LADDER_ROWS)],
        "bgComplete": ROW_COMPLETE,
        "bgGot": ROW_GOT,
        "rank": "Side/Rank",
        "reward": "Collect/Nothing",
        "rewardGun": "Tiles/RewardGun",
        "rewardCash": "Tiles/RewardCash",
        "rewardDia": "Tiles/RewardDia",
        "rewardGunSprite": "Tiles/RewardGun/GunSprite",
        "cashText": "Tiles/RewardCash/CashText",
        "diaText": "Tiles/RewardDia/DiaText",
        "gotRewardBtns": ["Collect/GetButton", "Collect/DoubleButton"],
    }
    side = ui("Side", rect((0.5, 0.5), (-420, -50), (380, 580)), [image(CARD)], [
        picture("Badge", rect((0.5, 0.5), (0, 190), (150, 116)), "menu/rank_0"),
        picture("BadgeDesc", rect((0.5, 0.5), (0, 95), (320, 52)), "arena/badge_desc_0"),
        label("Rank", rect((0.5, 0.5), (0, 30), (320, 48)), "等级: 1", 32, color=GOLD),
        text_button("RankButton", rect((0.5, 0.5), (0, -60), (260, 72)), "排行榜", "OnRankPressed", GREY),
        text_button("StartButton", rect((0.5, 0.5), (0, -200), (260, 84)), "开始挑战", "OnStartPressed", GREEN, 34),
    ])
    ladder = ui("Ladder", rect((0.5, 0.5), (200, 60), (800, 360)), [image(CARD)],
                [ladder_row(i) for i in range(LADDER_ROWS)])
    collect = ui("Collect", rect((0.5, 0.5), (200, -255), (800, 180)), [image(CARD)], [
        label("Caption", rect((0.5, 0.5), (-320, 35), (120, 44)), "待领取", 28, color=MUTED),
        label("Nothing", rect((0.5, 0.5), (-10, 35), (460, 48)), "暂无奖励，挑战更高波次吧", 28, color=MUTED),
        text_button("GetButton", rect((0.5, 0.5), (310, 42), (160, 64)), "领取", "OnGetPressed", GREEN,
                    active=False),
        text_button("DoubleButton", rect((0.5, 0.5), (310, -42), (160, 64)), "双倍领取", "OnDoublePressed", ORANGE,
                    active=False),
    ])
    # At the canvas's centre height, so the code's y of -220 puts the tiles into the collect card.
    tiles = ui("Tiles", rect((0.5, 0.5), (200, 0), (0, 0)), children=[
        tile("RewardGun", [ui("GunSprite", rect((0.5, 0.5), (0, 0), (124, 44)),
                              [image(WHITE, FIRST_GUN, preserveAspect=True)])]),
        tile("RewardCash", [picture("Icon", rect((0.5, 0.5), (-46, 0), (32, 32)), COIN_SPRITE),
                            label("CashText", rect((0.5, 0.5), (15, 0), (86, 44)), "0", 24, "MiddleLeft",
                                  CASH_COLOR)]),
        tile("RewardDia", [picture("Icon", rect((0.5, 0.5), (-46, 0), (32, 32)), DIAMOND_SPRITE),
                           label("DiaText", rect((0.5, 0.5), (15, 0), (86, 44)), "0", 24, "MiddleLeft",
                                 DIAMOND_COLOR)]),
    ])
    return menu_root("UIArena", screen, [top_bar("无尽竞技"), back_button(), money_panel(), side, ladder,
                                         collect, tiles])


# ---- the leaderboard ----

def rank_row(i):
    base = "Board/Row%d/" % i
    info = {"type": "UIRankInfo", "rank": base + "Rank", "username": base + "Username", "score": base + "Score",
            "dian": base + "Dian", "select1": base + "Select1", "select2": base + "Select2"}
    return ui("Row%d" % i, rect((0.5, 0.5), (0, 180 - 72 * i), (860, 64)), [image(CARD_LIGHT), info], [
        ui("Select1", stretch(), [image(SELECT_GOLD)], active=False),
        ui("Dian", rect((0.5, 0.5), (-408, 0), (16, 16)), [image(GOLD, "ingame_disc")], active=False),
        label("Rank", rect((0.5, 0.5), (-330, 0), (120, 52)), "1", 32, color=GOLD),
        label("Username", rect((0.5, 0.5), (-40, 0), (360, 52)), "", 30),
        label("Score", rect((0.5, 0.5), (260, 0), (200, 52)), "0", 30, color=CASH_COLOR),
        ui("Select2", rect((0.5, 0.5), (390, 0), (48, 40)), [image(GOLD)],
           [ui("Label", stretch(), [text("我", 24, color=DARK)])], active=False),
    ])


def build_rank():
    screen = {"allRankUI": ["Board/Row%d" % i for i in range(RANK_ROWS)]}
    board = ui("Board", rect((0.5, 0.5), (0, -50), (900, 580)), [image(CARD)], [
        label("RankHeader", rect((0.5, 0.5), (-330, 250), (120, 40)), "排名", 26, color=MUTED),
        label("NameHeader", rect((0.5, 0.5), (-40, 250), (200, 40)), "玩家", 26, color=MUTED),
        label("ScoreHeader", rect((0.5, 0.5), (260, 250), (200, 40)), "最高分", 26, color=MUTED),
    ] + [rank_row(i) for i in range(RANK_ROWS)])
    return menu_root("UIRank", screen, [top_bar("排行榜"), back_button("OnKeyBackPressed"), board])


# ---- the consent dialog ----

def build_rank_confirm():
    panel = ui("Panel", rect((0.5, 0.5), (0, 0), (640, 380)), [image(PANEL)], [
        title("分享成绩", 640),
        label("Line1", rect((0.5, 0.5), (0, 40), (580, 44)), "查看排行榜需要上传你的无尽最高分", 28),
        label("Line2", rect((0.5, 0.5), (0, -8), (580, 44)), "是否同意？", 28, color=MUTED),
        text_button("ConfirmButton", rect((0.5, 0), (-130, 70), (220, 76)), "同意", "OnConfirmPressed", GREEN),
        text_button("CancelButton", rect((0.5, 0), (130, 70), (220, 76)), "取消", "OnKeyBackPressed", GREY),
        close_button("OnKeyBackPressed"),
    ])
    return popup_root("UIRankConfirm", {}, [panel])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    screens = os.path.join(out, "templates", "screens")
    for name, build in (("UIArena", build_arena), ("UIRank", build_rank), ("UIRankConfirm", build_rank_confirm)):
        write_json(os.path.join(screens, name + ".json"), build())
    for name, sprite in badge_desc_sprites().items():
        write_sprite(out, name, sprite)


if __name__ == "__main__":
    main()
