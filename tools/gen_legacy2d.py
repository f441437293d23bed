#!/usr/bin/env python3
"""Generates the content of the older 2D toolkit and its demo scene:

  textures/legacy2d/L2DCellFont.png       cell font: 16 x 6 cells of 12 x 16 pixels from the space on
  materials/legacy2d/L2DCellFont_M.json   its material
  fonts/legacy2d/L2DCellFont_cfg.txt      its sizes and advance widths
  textures/legacy2d/L2DAtlas.png          atlas font: glyphs of their own widths, 24 pixels high
  materials/legacy2d/L2DAtlas.json        its material
  fonts/legacy2d/L2DAtlas_desc.txt        its Configure description (section L2DAtlas)
  textures/legacy2d/L2DControls.png       the looks of the controls
  materials/legacy2d/L2DControls.json
  textures/legacy2d/L2DPanel.png          a white square the panels tint
  materials/legacy2d/L2DPanel.json
  scenes/Legacy2DDemo.json                a panel of every control kind whose events are shown
  materials/legacy2d/L2DControls_M.json   the controls' looks under the name an XML screen asks for
  config/legacy2d/L2DXmlScreen.xml        an XML screen: buttons, pictures, texts, numbered animations
  scenes/Legacy2DXmlDemo.json             that screen with its sounds and a seconds counter
  audio/legacy2d/L2DLoop.wav              a short looping tune for the audio player
  audio/legacy2d/L2DBeep.wav              a short one-shot beep for the audio player

and rewrites the build list. The glyphs are drawn from the 5 x 7 bitmap font below (no font
library needed). Deterministic; run it again after a change:

    python3 tools/gen_legacy2d.py [--out ASSETS_DIR]

In a Configure text "#" starts a comment and tokens are separated by spaces, so the glyph
tokens of "#" and of the space are the words "hash" and "space".
"""
import argparse
import json
import math
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_ingame_ui import png_bytes, write_json  # noqa: E402
import make_sounds  # noqa: E402

# 5 x 7 glyphs, codes 32..126: five columns each, bit 0 the top row.
GLYPHS = [
    (0x00, 0x00, 0x00, 0x00, 0x00), (0x00, 0x00, 0x5F, 0x00, 0x00), (0x00, 0x07, 0x00, 0x07, 0x00),
    (0x14, 0x7F, 0x14, 0x7F, 0x14), (0x24, 0x2A, 0x7F, 0x2A, 0x12), (0x23, 0x13, 0x08, 0x64, 0x62),
    (0x36, 0x49, 0x55, 0x22, 0x50), (0x00, 0x05, 0x03, 0x00, 0x00), (0x00, 0x1C, 0x22, 0x41, 0x00),
    (0x00, 0x41, 0x22, 0x1C, 0x00), (0x08, 0x2A, 0x1C, 0x2A, 0x08), (0x08, 0x08, 0x3E, 0x08, 0x08),
    (0x00, 0x50, 0x30, 0x00, 0x00), (0x08, 0x08, 0x08, 0x08, 0x08), (0x00, 0x60, 0x60, 0x00, 0x00),
    (0x20, 0x10, 0x08, 0x04, 0x02), (0x3E, 0x51, 0x49, 0x45, 0x3E), (0x00, 0x42, 0x7F, 0x40, 0x00),
    (0x42, 0x61, 0x51, 0x49, 0x46), (0x21, 0x41, 0x45, 0x4B, 0x31), (0x18, 0x14, 0x12, 0x7F, 0x10),
    (0x27, 0x45, 0x45, 0x45, 0x39), (0x3C, 0x4A, 0x49, 0x49, 0x30), (0x01, 0x71, 0x09, 0x05, 0x03),
    (0x36, 0x49, 0x49, 0x49, 0x36), (0x06, 0x49, 0x49, 0x29, 0x1E), (0x00, 0x36, 0x36, 0x00, 0x00),
    (0x00, 0x56, 0x36, 0x00, 0x00), (0x08, 0x14, 0x22, 0x41, 0x00), (0x14, 0x14, 0x14, 0x14, 0x14),
    (0x00, 0x41, 0x22, 0x14, 0x08), (0x02, 0x01, 0x51, 0x09, 0x06), (0x32, 0x49, 0x79, 0x41, 0x3E),
    (0x7E, 0x11, 0x11, 0x11, 0x7E), (0x7F, 0x49, 0x49, 0x49, 0x36), (0x3E, 0x41, 0x41, 0x41, 0x22),
    (0x7F, 0x41, 0x41, 0x22, 0x1C), (0x7F, 0x49, 0x49, 0x49, 0x41), (0x7F, 0x09, 0x09, 0x09, 0x01),
    (0x3E, 0x41, 0x49, 0x49, 0x7A), (0x7F, 0x08, 0x08, 0x08, 0x7F), (0x00, 0x41, 0x7F, 0x41, 0x00),
    (0x20, 0x40, 0x41, 0x3F, 0x01), (0x7F, 0x08, 0x14, 0x22, 0x41), (0x7F, 0x40, 0x40, 0x40, 0x40),
    (0x7F, 0x02, 0x0C, 0x02, 0x7F), (0x7F, 0x04, 0x08, 0x10, 0x7F), (0x3E, 0x41, 0x41, 0x41, 0x3E),
    (0x7F, 0x09, 0x09, 0x09, 0x06), (0x3E, 0x41, 0x51, 0x21, 0x5E), (0x7F, 0x09, 0x19, 0x29, 0x46),
    (0x46, 0x49, 0x49, 0x49, 0x31), (0x01, 0x01, 0x7F, 0x01, 0x01), (0x3F, 0x40, 0x40, 0x40, 0x3F),
    (0x1F, 0x20, 0x40, 0x20, 0x1F), (0x3F, 0x40, 0x38, 0x40, 0x3F), (0x63, 0x14, 0x08, 0x14, 0x63),
    (0x07, 0x08, 0x70, 0x08, 0x07), (0x61, 0x51, 0x49, 0x45, 0x43), (0x00, 0x7F, 0x41, 0x41, 0x00),
    (0x02, 0x04, 0x08, 0x10, 0x20), (0x00, 0x41, 0x41, 0x7F, 0x00), (0x04, 0x02, 0x01, 0x02, 0x04),
    (0x40, 0x40, 0x40, 0x40, 0x40), (0x00, 0x01, 0x02, 0x04, 0x00), (0x20, 0x54, 0x54, 0x54, 0x78),
    (0x7F, 0x48, 0x44, 0x44, 0x38), (0x38, 0x44, 0x44, 0x44, 0x20), (0x38, 0x44, 0x44, 0x48, 0x7F),
    (0x38, 0x54, 0x54, 0x54, 0x18), (0x08, 0x7E, 0x09, 0x01, 0x02), (0x0C, 0x52, 0x52, 0x52, 0x3E),
    (0x7F, 0x08, 0x04, 0x04, 0x78), (0x00, 0x44, 0x7D, 0x40, 0x00), (0x20, 0x40, 0x44, 0x3D, 0x00),
    (0x7F, 0x10, 0x28, 0x44, 0x00), (0x00, 0x41, 0x7F, 0x40, 0x00), (0x7C, 0x04, 0x18, 0x04, 0x78),
    (0x7C, 0x08, 0x04, 0x04, 0x78), (0x38, 0x44, 0x44, 0x44, 0x38), (0x7C, 0x14, 0x14, 0x14, 0x08),
    (0x08, 0x14, 0x14, 0x18, 0x7C), (0x7C, 0x08, 0x04, 0x04, 0x08), (0x48, 0x54, 0x54, 0x54, 0x20),
    (0x04, 0x3F, 0x44, 0x40, 0x20), (0x3C, 0x40, 0x40, 0x20, 0x7C), (0x1C, 0x20, 0x40, 0x20, 0x1C),
    (0x3C, 0x40, 0x30, 0x40, 0x3C), (0x44, 0x28, 0x10, 0x28, 0x44), (0x0C, 0x50, 0x50, 0x50, 0x3C),
    (0x44, 0x64, 0x54, 0x4C, 0x44), (0x00, 0x08, 0x36, 0x41, 0x00), (0x00, 0x00, 0x7F, 0x00, 0x00),
    (0x00, 0x41, 0x36, 0x08, 0x00), (0x08, 0x04, 0x08, 0x10, 0x08),
]
assert len(GLYPHS) == 95


def glyph_span(cols):
    """First used column and number of used columns (a blank glyph: 0, 0)."""
    used = [i for i, c in enumerate(cols) if c]
    return (used[0], used[-1] - used[0] + 1) if used else (0, 0)


class Canvas:
    """RGBA pixels, row 0 at the top (the order of image files)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0, 0, 0, 0] * w for _ in range(h)]

    def set(self, x, y, rgba):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][4 * x:4 * x + 4] = rgba

    def glyph(self, cols, x0, y0, scale):
        first, n = glyph_span(cols)
        for c in range(n):
            bits = cols[first + c]
            for r in range(7):
                if bits >> r & 1:
                    for dy in range(scale):
                        for dx in range(scale):
                            self.set(x0 + c * scale + dx, y0 + r * scale + dy, [255, 255, 255, 255])

    def shape(self, rect, inside, color, samples=3):
        """inside(u, v) for u, v in [0, 1] (v down); coverage becomes alpha."""
        x0, y0, w, h = rect
        for py in range(h):
            for px in range(w):
                hits = sum(1 for sy in range(samples) for sx in range(samples)
                           if inside((px + (sx + 0.5) / samples) / w, (py + (sy + 0.5) / samples) / h))
                if hits:
                    a = color[3] * hits / (samples * samples)
                    self.set(x0 + px, y0 + py, [color[0], color[1], color[2], round(a)])

    def png(self):
        return png_bytes(self.w, self.h, self.px)


# ---- cell font ----

CELL_W, CELL_H, CELL_SCALE, CELL_OFFSET_X = 12, 16, 2, 1
CELL_COLUMNS = 16


def cell_font():
    rows = (len(GLYPHS) + CELL_COLUMNS - 1) // CELL_COLUMNS
    tex = Canvas(CELL_W * CELL_COLUMNS, CELL_H * rows)
    widths = []
    for k, cols in enumerate(GLYPHS):
        cx, cy = CELL_W * (k % CELL_COLUMNS), CELL_H * (k // CELL_COLUMNS)
        tex.glyph(cols, cx + CELL_OFFSET_X, cy + 1, CELL_SCALE)
        _, n = glyph_span(cols)
        widths.append(n * CELL_SCALE if n else 4)
    cfg = "%d %d %d %d %d %d\n%s\n" % (tex.w, tex.h, CELL_W, CELL_H, CELL_OFFSET_X, 0,
                                         " ".join(str(w) for w in widths))
    return tex, cfg


# ---- atlas font ----

ATLAS_NAME = "L2DAtlas"
ATLAS_SCALE, ATLAS_HEIGHT, ATLAS_TEX = 3, 24, (512, 128)
TOKEN = {32: "space", 35: "hash"}


def atlas_font():
    tex = Canvas(*ATLAS_TEX)
    rows = []
    x, y = 0, 0
    for k, cols in enumerate(GLYPHS):
        code = 32 + k
        _, n = glyph_span(cols)
        w = n * ATLAS_SCALE + 2 if n else 9
        if x + w > tex.w:
            x, y = 0, y + ATLAS_HEIGHT
        tex.glyph(cols, x + 1, y + 1, ATLAS_SCALE)
        rows.append("\t(%d %s %d %d %d %d)" % (code, TOKEN.get(code, chr(code)), x, y, w, ATLAS_HEIGHT))
        x += w
    desc = ("# Atlas font of the 2D toolkit, written by tools/gen_legacy2d.py\n"
            "[%s]\nheight = %d\t# pixels, every glyph\n"
            "# code, glyph, then x y width height on the texture (y down from its top)\n"
            "chars = (\n%s\n)\n" % (ATLAS_NAME, ATLAS_HEIGHT, "\n".join(rows)))
    assert "#" not in "".join(rows)
    return tex, desc


# ---- control looks ----

CONTROLS_TEX = (512, 512)
BUTTON = (140, 52)
BLUE, GREEN, ORANGE, GREY = (70, 120, 220, 255), (60, 170, 90, 255), (230, 140, 40, 255), (120, 120, 120, 255)
BRIGHT = {BLUE: (140, 185, 255, 255), GREEN: (130, 230, 150, 255), ORANGE: (255, 205, 110, 255)}

# name -> (x, y, w, h) on L2DControls.png
LOOKS = {}


def rounded(r):
    def inside(u, v):
        w, h = BUTTON
        x, y = u * w, v * h
        cx, cy = min(max(x, r), w - r), min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ring(inner, outer):
    return lambda u, v: inner * inner <= (u - 0.5) ** 2 + (v - 0.5) ** 2 <= outer * outer


def disc(radius):
    return lambda u, v: (u - 0.5) ** 2 + (v - 0.5) ** 2 <= radius * radius


def dial(u, v):
    d2 = (u - 0.5) ** 2 + (v - 0.5) ** 2
    notch = u > 0.62 and abs(v - 0.5) < 0.07  # the direction it points, +x when unturned
    return d2 <= 0.24 and (d2 >= 0.13 or notch)


def star(u, v):
    a = math.atan2(v - 0.5, u - 0.5)
    r = math.hypot(u - 0.5, v - 0.5)
    return r <= 0.26 + 0.2 * max(0.0, math.cos(5 * a))


def controls():
    tex = Canvas(*CONTROLS_TEX)
    y = 0
    for kind, color in (("click", BLUE), ("push", GREEN), ("select", ORANGE)):
        for i, (state, c) in enumerate((("normal", color), ("pressed", BRIGHT[color]), ("disabled", GREY))):
            LOOKS["%s_%s" % (kind, state)] = (i * BUTTON[0], y, BUTTON[0], BUTTON[1])
            tex.shape(LOOKS["%s_%s" % (kind, state)], rounded(14), c)
        y += BUTTON[1]
    LOOKS["stick_base"] = (0, 156, 160, 160)
    tex.shape(LOOKS["stick_base"], ring(0.40, 0.49), (200, 200, 210, 255))
    tex.shape(LOOKS["stick_base"], disc(0.40), (60, 60, 80, 160))
    for i, (state, c) in enumerate((("normal", BLUE), ("pressed", BRIGHT[BLUE]))):
        LOOKS["knob_" + state] = (160 + 64 * i, 156, 64, 64)
        tex.shape(LOOKS["knob_" + state], disc(0.48), c)
    LOOKS["knob_disabled"] = (416, 412, 64, 64)
    tex.shape(LOOKS["knob_disabled"], disc(0.48), GREY)
    for i, (state, c) in enumerate((("normal", ORANGE), ("pressed", BRIGHT[ORANGE]), ("disabled", GREY))):
        LOOKS["wheel_" + state] = (128 * i, 316, 128, 128)
        tex.shape(LOOKS["wheel_" + state], dial, c)
    LOOKS["picture"] = (384, 316, 96, 96)
    tex.shape(LOOKS["picture"], disc(0.49), (250, 230, 120, 255))
    tex.shape(LOOKS["picture"], star, (220, 60, 60, 255))
    LOOKS["hover"] = (384, 412, 24, 24)
    tex.shape(LOOKS["hover"], disc(0.45), (255, 255, 255, 255))
    return tex


def panel():
    tex = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            tex.set(x, y, [255, 255, 255, 255])
    return tex


def material(texture):
    return {"shader": "VertexColor2D", "mainTexture": texture}


# ---- demo scene ----

SCREEN = (1280, 720)
UI_LAYER = 8


def look(kind, states=("normal", "pressed", "disabled")):
    return [list(LOOKS["%s_%s" % (kind, s)]) for s in states]


def entry(kind, ident, rect, caption="", looks=None, color=(1, 1, 1, 1), **extra):
    e = {"kind": kind, "id": ident, "rect": list(rect), "caption": caption, "color": list(color)}
    if looks:
        e["looks"] = looks
    e.update(extra)
    return e


def demo_controls():
    # Rectangles are screen pixels from the bottom left at 1280 x 720.
    area = (0.25, 0.3, 0.45, 1)
    return [
        # One pixel wider: the pixel camera sits half a pixel right, so the last column's centre
        # falls on world x = 1280.
        entry("backdrop", 0, (0, 0, 1281, 720), color=(0.12, 0.13, 0.17, 1)),
        entry("backdrop", 0, (860, 20, 400, 600), color=(0.2, 0.21, 0.27, 1)),
        entry("click", 1, (40, 540, 140, 52), "Click", look("click"), hover=list(LOOKS["hover"])),
        entry("push", 2, (220, 540, 140, 52), "Push", look("push")),
        entry("select", 3, (400, 540, 140, 52), "Select", look("select")),
        entry("image", 4, (600, 500, 96, 96), "Image", [list(LOOKS["picture"])]),
        entry("click", 5, (40, 420, 140, 52), "Disabled", look("click"), enable=False),
        entry("click", 6, (220, 420, 140, 52), "Blocked", look("click")),
        entry("blocker", 7, (208, 412, 164, 66), "", color=(0.9, 0.2, 0.2, 0.35)),
        entry("wheel", 8, (420, 380, 128, 128), "Wheel", look("wheel")),
        entry("joystick", 9, (40, 60, 160, 160), "Joystick", look("knob"),
              base=list(LOOKS["stick_base"]), minDistance=0, maxDistance=60),
        entry("drag", 10, (240, 60, 180, 160), "Drag", color=area, minX=5, minY=5),
        entry("twist", 11, (440, 60, 180, 160), "Twist", color=area, minRotate=0.05),
        entry("pinch", 12, (640, 60, 180, 160), "Pinch", color=area),
    ]


def demo_scene():
    def text(name, top, size, words, color):
        return {"name": name, "layer": 5, "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [40, -top], "sizeDelta": [800, size + 12]},
            {"type": "Text", "text": words, "fontSize": size, "alignment": "MiddleLeft", "color": color}]}

    return {"objects": [
        # The heading in the game's own font (the toolkit's fonts draw Latin only), over the UI.
        {"name": "Canvas", "layer": 5, "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
         "children": [text("Title", 14, 30, "旧版二维界面工具演示", [1, 0.85, 0.4, 1]),
                      text("Hint", 58, 20, "", [0.85, 0.87, 0.92, 1])]},
        {"name": "UIRoot", "components": [
            {"type": "UIManager", "LAYER": UI_LAYER, "DEPTH": 1, "CLEAR": True},
            {"type": "DemoScreen", "controlsMaterial": "L2DControls", "panelMaterial": "L2DPanel",
             "cellFont": "L2DCellFont", "atlasFont": ATLAS_NAME, "atlasMaterial": "L2DAtlas",
             "atlasDescription": "L2DAtlas_desc",
             "label": [40, 250, 780, 26], "hintText": "Canvas/Hint",
             "hintMouse": "用鼠标点击、按住拖动各个控件，收到的事件列在右侧",
             "hintTouch": "点按、拖动各个控件，收到的事件列在右侧",
             "log": [880, 40, 360, 560], "logLines": 30,
             "controls": demo_controls()},
        ]},
    ]}


# ---- XML demo screen ----

XML_CLOCK = 20
XML_MUSIC = 4


def xml_screen():
    """The XML description: rectangles in screen pixels, y up; looks in texture pixels, y down."""
    def rect(r):
        return ",".join(str(int(v)) for v in r)

    def button(ident, kind, r, look, extra=""):
        states = "".join('<%s rect="%s" material="Controls"/>' % (tag, rect(LOOKS["%s_%s" % (look, s)]))
                         for tag, s in (("Normal", "normal"), ("Press", "pressed"), ("Disable", "disabled")))
        return '    <UIButton id="%d" type="%s" rect="%s"%s>%s</UIButton>\n' % (ident, kind, rect(r), extra, states)

    def image(ident, r):
        return ('    <UIImage id="%d" rect="%s"><Texture rect="%s" material="Controls"/></UIImage>\n'
                % (ident, rect(r), rect(LOOKS["picture"])))

    def text(ident, r, words, extra):
        return ('    <UIText id="%d" rect="%s" font="CellFont"%s>\n      %s\n    </UIText>\n'
                % (ident, rect(r), extra, words))

    w, h = BUTTON
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           "<!-- Written by tools/gen_legacy2d.py: the XML demo screen. -->\n", "<UIDesc>\n  <UIElem>\n"]
    out.append(button(1, "click", (80, 440, w, h), "click"))
    out.append(button(2, "push", (80, 350, w, h), "push"))
    out.append(button(3, "click", (80, 260, w, h), "select"))
    out.append(button(XML_MUSIC, "click", (80, 170, w, h), "click"))
    # One character values count: this one shows its disabled look.
    out.append(button(5, "click", (80, 80, w, h), "push", ' enable="0"'))
    out.append(image(10, (420, 430, 96, 96)))
    out.append(image(11, (420, 250, 96, 96)))
    out.append(text(XML_CLOCK, (420, 600, 200, 32), "0", ' chargap="2" align="center" color="255,220,120,255"'))
    out.append(text(21, (900, 600, 300, 32), "XML", ' chargap="4" align="left" color="160,200,255,255"'))
    out.append("  </UIElem>\n  <UIAnimation>\n")
    # 1: over and back once; 2: a half turn that snaps back; 3: swings until the scene ends.
    out.append('    <Animation id="1" control_id="1, 10">'
               '<Translate time="1.5" offset="300,0" restore="true" reverse="true"/></Animation>\n')
    out.append('    <Animation id="2" control_id="2, 11">'
               '<Rotate time="1" angle="180" restore="true"/></Animation>\n')
    out.append('    <Animation id="3" control_id="11">'
               '<Translate time="0.8" offset="240,0" loop="true" reverse="true"/>'
               '<Rotate time="0.8" angle="30" loop="true" reverse="true"/></Animation>\n')
    out.append("  </UIAnimation>\n</UIDesc>\n")
    return "".join(out)


def xml_demo_scene():
    def text(name, left, top, width, size, words, color):
        return {"name": name, "layer": 5, "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [left, -top], "sizeDelta": [width, size + 12]},
            {"type": "Text", "text": words, "fontSize": size, "alignment": "MiddleLeft", "color": color}]}

    h = BUTTON[1]
    captions = [("Cap1", 440, "平移往返"), ("Cap2", 350, "旋转复位"), ("Cap3", 260, "循环摆动"),
                ("Cap4", 170, "音乐开关"), ("Cap5", 80, "已禁用")]
    grey = [0.85, 0.87, 0.92, 1]
    return {"objects": [
        {"name": "Canvas", "layer": 5, "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}],
         "children": [text("Title", 40, 14, 800, 30, "旧版二维界面 XML 演示", [1, 0.85, 0.4, 1]),
                      text("Hint", 40, 58, 1200, 20, "", grey),
                      text("ClockCaption", 420, 128, 400, 20, "上方数字每秒加一（定时任务）", grey)]
         + [text(n, 236, SCREEN[1] - y - h + 8, 200, 20, words, grey) for n, y, words in captions]},
        {"name": "UIRoot", "components": [
            {"type": "UIManager", "LAYER": UI_LAYER, "DEPTH": 1, "CLEAR": True},
            {"type": "UIHelper", "m_ui_cfgxml": "L2DXmlScreen", "m_ui_material_path": "L2D",
             "m_font_path": "L2D", "m_UIManagerRef": "UIRoot"},
            {"type": "AudioManager"},
            {"type": "XmlDemo", "hintText": "Canvas/Hint",
             "hintMouse": "点击按钮播放编号相同的动画并响一声；音乐开关播放或停止循环音乐",
             "hintTouch": "点按按钮播放编号相同的动画并响一声；音乐开关播放或停止循环音乐",
             "musicClip": "L2DLoop", "soundClip": "L2DBeep", "musicButton": XML_MUSIC,
             "clockText": XML_CLOCK},
        ]},
    ]}


def audio_clips():
    """Two clips made the way tools/make_sounds.py makes its sounds: a 1 s loop, a 0.25 s beep."""
    loop = make_sounds.normalise(make_sounds.arpeggio([262, 330, 392, 523], 1.0, 0.25), 0.6)
    beep = make_sounds.normalise(make_sounds.blip(880, 0.25, "square", 660), 0.7)
    return {"L2DLoop": loop, "L2DBeep": beep}


def write_bytes(path, data, mode="wb"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8", "newline": "\n"})) as f:
        f.write(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    tex_dir = os.path.join(out, "textures", "legacy2d")
    mat_dir = os.path.join(out, "materials", "legacy2d")
    font_dir = os.path.join(out, "fonts", "legacy2d")

    tex, cfg = cell_font()
    write_bytes(os.path.join(tex_dir, "L2DCellFont.png"), tex.png())
    write_json(os.path.join(mat_dir, "L2DCellFont_M.json"), material("L2DCellFont"))
    write_bytes(os.path.join(font_dir, "L2DCellFont_cfg.txt"), cfg, "w")

    tex, desc = atlas_font()
    write_bytes(os.path.join(tex_dir, "L2DAtlas.png"), tex.png())
    write_json(os.path.join(mat_dir, "L2DAtlas.json"), material("L2DAtlas"))
    write_bytes(os.path.join(font_dir, "L2DAtlas_desc.txt"), desc, "w")

    write_bytes(os.path.join(tex_dir, "L2DControls.png"), controls().png())
    write_json(os.path.join(mat_dir, "L2DControls.json"), material("L2DControls"))
    write_bytes(os.path.join(tex_dir, "L2DPanel.png"), panel().png())
    write_json(os.path.join(mat_dir, "L2DPanel.json"), material("L2DPanel"))

    audio_dir = os.path.join(out, "audio", "legacy2d")
    os.makedirs(audio_dir, exist_ok=True)
    for name, samples in audio_clips().items():
        make_sounds.write_wav(os.path.join(audio_dir, name + ".wav"), samples)

    write_json(os.path.join(out, "scenes", "Legacy2DDemo.json"), demo_scene())
    write_json(os.path.join(mat_dir, "L2DControls_M.json"), material("L2DControls"))
    write_bytes(os.path.join(out, "config", "legacy2d", "L2DXmlScreen.xml"), xml_screen(), "w")
    write_json(os.path.join(out, "scenes", "Legacy2DXmlDemo.json"), xml_demo_scene())
    subprocess.run([sys.executable, os.path.join(here, "gen_build_list.py"), "--out", out], check=True)


if __name__ == "__main__":
    main()
