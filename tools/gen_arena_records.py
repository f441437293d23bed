#!/usr/bin/env python3
"""Generates the endless mode's record tables of the arena screens into assets/config/:

  ArenaRewardInfo.xml  the reward for reaching each endless wave, 1 to 50, collected on the
                       arena screen: cash and diamonds, a gun on some waves (cash and diamonds 0)
  RankData.xml         the fixed leaderboard: 200 names with best scores

The output is deterministic and committed; run the tool again after changing a table:

    python3 tools/gen_arena_records.py [--out ASSETS_DIR]

Waves past the last record give nothing on the arena screen; the board's texts speak of 200
places ("等级: >200" below every entry).
"""
import argparse
import os

WAVES = 50
GUN_WAVES = {5: "DBF", 15: "CAKRA", 30: "GHOST", 40: "M60", 50: "M249"}
BOARD = 200
TOP_SCORE = 60000
SCORE_FALL = 0.975  # each place down keeps this share of the score above it

SURNAMES = "王李张刘陈杨赵黄周吴徐孙胡朱高林何郭马罗"
GIVEN = ["大锤", "小龙", "无忌", "子龙", "浩南", "星星", "飞鸿", "小雨", "铁柱", "一刀",
         "不凡", "晓峰", "青山", "天明", "二狗", "雪儿", "长风", "子墨", "大勇", "小萌"]


def wave_reward(w):
    if w in GUN_WAVES:
        return 0, 0, GUN_WAVES[w]
    dia = 5 if w % 10 == 0 or w % 25 == 0 else (1 if w % 2 == 0 else 0)
    return 100 * w + 200, dia, "null"


def arena_reward_info():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!-- The reward for reaching each endless wave, collected on the arena screen. gunName "null": no gun. -->',
             "<ArenaRewardInfo>"]
    for w in range(1, WAVES + 1):
        cash, dia, gun = wave_reward(w)
        lines.append('  <Reward lv="%d" cash="%d" dia="%d" gunName="%s"/>' % (w, cash, dia, gun))
    lines.append("</ArenaRewardInfo>")
    return "\n".join(lines) + "\n"


def board():
    """(score, name) from the first place down; scores fall and never repeat, names never repeat."""
    rows, last = [], None
    for p in range(BOARD):
        score = int(round(TOP_SCORE * SCORE_FALL ** p / 10.0)) * 10
        if last is not None and score >= last:
            score = last - 10
        last = score
        name = SURNAMES[p % len(SURNAMES)] + GIVEN[(p // len(SURNAMES) + 3 * (p % len(SURNAMES))) % len(GIVEN)]
        rows.append((score, name))
    assert len({n for _, n in rows}) == BOARD
    return rows


def rank_data():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- The fixed leaderboard of the endless mode: best scores and names. -->",
             "<RankData>"]
    for score, name in board():
        lines.append('  <Rank score="%d" name="%s"/>' % (score, name))
    lines.append("</RankData>")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    for name, content in (("ArenaRewardInfo.xml", arena_reward_info()), ("RankData.xml", rank_data())):
        with open(os.path.join(out, "config", name), "w", encoding="utf-8", newline="\n") as f:
            f.write(content)


if __name__ == "__main__":
    main()
