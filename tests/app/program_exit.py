#!/usr/bin/env python3
"""Runs the game program as a player would start it and checks how it ends.

usage: program_exit.py PROGRAM ASSET_DIR

- a configuration that does not load: the program logs why and ends with an error at once, not
  after the frame limit (it must not go on into a level without guns);
- option values that cannot be used: the usage line and an error, no window;
- the real assets: a few frames of the title and a clean end.
"""
import os
import shutil
import subprocess
import sys
import tempfile

program, assets = sys.argv[1], sys.argv[2]
failures = []


def run(args, data_root, timeout=60):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    try:
        p = subprocess.run([program, "--data-dir", data_root] + args, env=env, capture_output=True,
                           text=True, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        return None, f"still running after {timeout} s\n{e.stdout or ''}{e.stderr or ''}"
    return p.returncode, p.stdout + p.stderr


def expect(name, ok, output):
    if not ok:
        failures.append(name)
        print(f"FAILED: {name}\n{output[-3000:]}")


def broken_assets(root):
    """A copy of the game's assets (a few megabytes) with a configuration that does not load."""
    shutil.copytree(assets, root)
    with open(os.path.join(root, "config", "config.xml"), "w") as f:
        f.write('<Config><Global startMoney="lots"/></Config>')


with tempfile.TemporaryDirectory() as tmp:
    root = os.path.join(tmp, "assets")
    broken_assets(root)
    # The frame limit is far away: the program must end by itself, long before it.
    for scene in ([], ["--scene", "Rotmarch_1_1"]):
        data = tempfile.mkdtemp(dir=tmp)
        code, out = run(["--asset-dir", root, "--frames", "100000"] + scene, data)
        name = "broken configuration " + (" ".join(scene) or "(menu)")
        expect(name, code not in (0, None) and "Start-up stopped" in out and "config/config.xml" in out
               and "the player has no weapon" not in out, out)
        expect(name + ": nothing saved",
               not os.path.exists(os.path.join(data, "Documents", "MySavedGame.game")), out)

    for bad in (["--frames", "abc"], ["--frames", "-5"], ["--frames", "99999999999999999999"],
                ["--window", "1280x"], ["--frames"]):
        code, out = run(bad, tempfile.mkdtemp(dir=tmp), timeout=20)
        expect("option " + " ".join(bad), code == 2 and "usage: rotmarch" in out, out)

    code, out = run(["--frames", "3"], tempfile.mkdtemp(dir=tmp))
    expect("the real assets start and end cleanly", code == 0 and "Start-up stopped" not in out, out)

sys.exit(1 if failures else 0)
