#!/usr/bin/env python3
"""Generates the battle crosshair's textures into assets/textures/crosshair/:

  reticle_x, reticle_y            the horizontal and vertical arms (white), *_red on target
  shoot_point, shoot_point_red    the centre dot
  shoot_reticle_0..3              the hit mark's corner strokes: top left, top right, bottom
                                  right, bottom left (white; the camera fades them)
  shotgun_0..3, shotgun_red_0..3  the shotgun's left, right, top and bottom brackets
  aim_out_range                   the ring shown while the target is beyond the gun's reach

Every shape has a thin dark rim so it reads on bright and dark scenery alike. The output is
deterministic and committed; run the tool again after changing a shape:

    python3 tools/gen_crosshair.py [--out ASSETS_DIR]

The third-person camera draws each texture at its own pixel size, centred on its position.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import png_bytes  # noqa: E402

WHITE = (255, 255, 255)
RED = (255, 48, 36)
AMBER = (255, 190, 40)
RIM = (20, 20, 20)
RIM_WIDTH = 1.0   # pixels of dark rim around each shape
RIM_ALPHA = 0.7
SAMPLES = 4


def seg_dist(px, py, ax, ay, bx, by):
    """Distance from a point to the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def render(w, h, sdf, color):
    """sdf(x, y) -> signed distance in pixels (negative inside), x right, y down from the top left."""
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            fill = rim = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    d = sdf(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if d <= 0:
                        fill += 1
                    elif d <= RIM_WIDTH:
                        rim += 1
            n = SAMPLES * SAMPLES
            fill /= n
            rim = rim / n * RIM_ALPHA
            a = fill + rim
            if a <= 0:
                row += [0, 0, 0, 0]
                continue
            c = [round((color[i] * fill + RIM[i] * rim) / a) for i in range(3)]
            row += c + [round(255 * min(1.0, a))]
        rows.append(row)
    return png_bytes(w, h, rows)


def box(w, h, pad):
    """A bar filling the texture but for `pad` pixels of rim on every side."""
    return lambda x, y: max(pad - x, x - (w - pad), pad - y, y - (h - pad))


def stroke(ax, ay, bx, by, half):
    return lambda x, y: seg_dist(x, y, ax, ay, bx, by) - half


def ring(cx, cy, radius, half):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) - half


def bracket(w, h, side, half=1.0):
    """An arc bulging away from the centre: side is 'left', 'right', 'top' or 'bottom'."""
    long_ = max(w, h)
    r = long_ * 0.9
    if side in ("left", "right"):
        cx = w + r - 3 if side == "left" else -r + 3
        cy = h / 2
        span = h / 2 - 1.5
        return lambda x, y: max(abs(math.hypot(x - cx, y - cy) - r) - half, abs(y - cy) - span)
    cy = h + r - 3 if side == "top" else -r + 3
    cx = w / 2
    span = w / 2 - 1.5
    return lambda x, y: max(abs(math.hypot(x - cx, y - cy) - r) - half, abs(x - cx) - span)


def textures():
    out = {}
    for suffix, color in (("", WHITE), ("_red", RED)):
        out["reticle_x" + suffix] = render(12, 5, box(12, 5, 1.5), color)
        out["reticle_y" + suffix] = render(5, 12, box(5, 12, 1.5), color)
        out["shoot_point" + suffix] = render(6, 6, lambda x, y: math.hypot(x - 3, y - 3) - 1.6, color)
    # Hit mark: four short diagonal strokes pointing at the centre.
    s = 9
    out["shoot_reticle_0"] = render(s, s, stroke(1.5, 1.5, s - 1.5, s - 1.5, 0.9), WHITE)
    out["shoot_reticle_1"] = render(s, s, stroke(s - 1.5, 1.5, 1.5, s - 1.5, 0.9), WHITE)
    out["shoot_reticle_2"] = render(s, s, stroke(1.5, 1.5, s - 1.5, s - 1.5, 0.9), WHITE)
    out["shoot_reticle_3"] = render(s, s, stroke(s - 1.5, 1.5, 1.5, s - 1.5, 0.9), WHITE)
    for suffix, color in (("", WHITE), ("_red", RED)):
        for i, (side, w, h) in enumerate((("left", 7, 22), ("right", 7, 22), ("top", 22, 7), ("bottom", 22, 7))):
            out["shotgun%s_%d" % (suffix, i)] = render(w, h, bracket(w, h, side), color)
    out["aim_out_range"] = render(22, 22, ring(11, 11, 8.5, 1.0), AMBER)
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.join(os.path.normpath(parser.parse_args().out), "textures", "crosshair")
    os.makedirs(out, exist_ok=True)
    for name, data in sorted(textures().items()):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
