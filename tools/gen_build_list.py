#!/usr/bin/env python3
"""Writes the build list assets/scenes/build.json from the scenes that exist:

  "Main", "loading"                     the menu and the loading scene, first
  "Rotmarch_1_<id>"                     every level scene, by level id (story 1-30, reward 1001-1007,
                                        endless 2000-2001, defend 3000-3003 as they are authored)
  every other scene                     test and demo scenes, by name

Run it after a generator adds or removes a scene (the level generators call it):

    python3 tools/gen_build_list.py [--out ASSETS_DIR]
"""
import argparse
import json
import os
import re

HEAD = ["Main", "loading"]
LEVEL = re.compile(r"^Rotmarch_1_(\d+)$")


def build_list(scenes_dir):
    names = sorted(f[:-5] for f in os.listdir(scenes_dir) if f.endswith(".json") and f != "build.json")
    levels = sorted((n for n in names if LEVEL.match(n)), key=lambda n: int(LEVEL.match(n).group(1)))
    others = [n for n in names if n not in HEAD and n not in levels]
    return {"scenes": [n for n in HEAD if n in names] + levels + others}


def write(out):
    scenes = os.path.join(out, "scenes")
    with open(os.path.join(scenes, "build.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(build_list(scenes), indent=1, ensure_ascii=False) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    write(os.path.normpath(parser.parse_args().out))


if __name__ == "__main__":
    main()
