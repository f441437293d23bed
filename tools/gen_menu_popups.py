#!/usr/bin/env python3
"""Generates the popups, the shop and the small message templates into assets/templates/screens/:

  UIShowTip.json      the toast: a small rising message that removes itself (no backdrop, no clicks)
  UIGetReward.json    the reward popup: cash, diamond and gun tiles side by side, and Get
  UINeedBuy.json      the shortfall and buy-first prompt
  UIShop.json         the shop (class UIShangCheng): three offers of 2 diamonds for a video
  UINotEnough.json    the older shortfall prompt
  UIGift.json         the older gift page: a gun panel and a video panel
  UITip.json          the older tip with its video and shop buttons
  FlagTextPanel.json  the floating message of GameApp::ShowTip
  UISideTip.json      the side box of aside dialogs

Laid out on the 1280x720 reference canvas with the shared menu builders. The output is
deterministic and committed; run the tool again after changing the layout:

    python3 tools/gen_menu_popups.py [--out ASSETS_DIR]

What the code relies on:
  * The toast's root has no picture and none of its pictures takes a click, so the buttons of the
    screen below stay clickable; the fade of its panel ends in OnActionOver, which removes it.
  * The reward tiles are hidden until the popup picks them; the popup sets their x and keeps their y.
  * A prompt's two buttons are "Panel/Button1" (first handler OnAdPressed) and "Panel/Button2"
    (OnShopPressed), their labels btnText1 and btnText2; the X calls OnClosePressed.
  * The floating message's move ends in OnMoveComplete, which removes it.
  * Object references in a template are paths from the template's root, so a money panel inside a
    screen names its counters and its shop button's target by their paths from the screen.

The texts are simplified Chinese; the shared texts ("请稍候, ", "取消", "购买", "免费", "商店") come
from the code where it writes them.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # leave no cache behind in tools/
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_menu_common import (BLUE, CARD, CARD_LIGHT, CASH_COLOR, COIN_SPRITE, DIAMOND_COLOR,  # noqa: E402
                             DIAMOND_SPRITE, GOLD, GREEN, GREY, MUTED, PANEL, WHITE, back_button, button,
                             close_button, image, label, menu_root, money_panel, panel, picture, popup_root,
                             rect, stretch, text, title, tween, ui, write_json)

TOAST_BG = [0.07, 0.08, 0.11, 0.88]


def call_with(method, arg):
    return [{"target": ".", "method": method, "arg": arg}]


def shop_money_panel():
    """The shared money panel without its shop button: the shop is open already."""
    node = money_panel()
    for child in node["children"]:
        if child["name"] == "ShopButton":
            child["active"] = False
    return node


# ---- the toast ----

def build_show_tip():
    screen = {"num": "Panel/Num", "icon": "Panel/Icon", "tip": "Panel/Tip", "videoCD": "Panel/VideoCD",
              "videoMax": "Panel/VideoMax", "tipMsg": "Panel/TipMsg"}
    # Pops in, rises, and fades out; the end of the fade removes the toast.
    motion = [
        {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False},
        tween("Scale", 0.2, replay=False, endValueV3=[0.6, 0.6, 1], isFrom=True, easeType="OutBack"),
        tween("LocalMove", 1.6, replay=False, endValueV3=[0, 70, 0], isRelative=True, easeType="OutQuad"),
        tween("Fade", 0.4, replay=False, endValueFloat=0, delay=1.4,
              onComplete=[{"target": ".", "method": "OnActionOver"}]),
    ]
    message = lambda name, value, size=30: label(name, rect((0.5, 0.5), (0, 0), (500, 80)), value, size,  # noqa: E731
                                                 active=False)
    comp = dict(screen, type="UIShowTip", page="UIShowTip", isBasePage=False)
    return ui("UIShowTip", stretch(), [comp], [
        ui("Panel", rect((0.5, 0.5), (0, 140), (520, 96)), [image(TOAST_BG)] + motion, [
            picture("Icon", rect((0.5, 0.5), (-50, 0), (56, 56)), COIN_SPRITE, active=False),
            label("Num", rect((0.5, 0.5), (90, 0), (200, 70)), "0", 40, "MiddleLeft", GOLD, active=False),
            message("Tip", "钻石不足"),
            message("VideoCD", "", 28),
            message("VideoMax", "今天的视频次数已用完"),
            message("TipMsg", "", 28),
        ]),
    ])


# ---- the reward popup ----

def reward_tile(name, picture_node, value_name, value_color, value_size=34):
    return ui(name, rect((0.5, 0.5), (0, 10), (170, 200)), [image(CARD_LIGHT)], [
        picture_node,
        label(value_name, rect((0.5, 0), (0, 40), (150, 50)), "0", value_size, color=value_color),
    ], active=False)


def build_get_reward():
    screen = {"cashItem": "Panel/CashItem", "diaItem": "Panel/DiaItem", "gunItem": "Panel/GunItem",
              "cashText": "Panel/CashItem/CashText", "diaText": "Panel/DiaItem/DiaText",
              "gunText": "Panel/GunItem/GunText", "gunSprite": "Panel/GunItem/GunSprite"}
    return popup_root("UIGetReward", screen, [
        panel((680, 460), [
            title("恭喜获得", 680),
            reward_tile("CashItem", picture("Icon", rect((0.5, 1), (0, -70), (96, 96)), COIN_SPRITE),
                        "CashText", CASH_COLOR),
            reward_tile("DiaItem", picture("Icon", rect((0.5, 1), (0, -70), (96, 96)), DIAMOND_SPRITE),
                        "DiaText", DIAMOND_COLOR),
            reward_tile("GunItem", ui("GunSprite", rect((0.5, 1), (0, -70), (160, 80)),
                                      [image(WHITE, "gun_M4", preserveAspect=True)]),
                        "GunText", WHITE, 22),
            button("GetButton", rect((0.5, 0), (0, 62), (240, 76)), "领取", "OnGetBtnPressed", GREEN, 32),
        ])])


# ---- the prompts ----

def prompt(name, messages, second_label, extra=None):
    screen = {"cashTip": "Panel/CashTip", "diamondTip": "Panel/DiamondTip", "buyGunTip": "Panel/BuyGunTip",
              "btnText1": "Panel/Button1/Label", "btnText2": "Panel/Button2/Label"}
    screen.update(extra or {})
    tips = [label(node, rect((0.5, 0.5), (0, 25), (560, 130)), value, 30, active=False)
            for node, value in messages]
    return popup_root(name, screen, [
        panel((620, 380), [title("提示", 620)] + tips + [
            button("Button1", rect((0.5, 0), (-140, 62), (220, 76)), "免费", "OnAdPressed", GREEN, 32),
            button("Button2", rect((0.5, 0), (140, 62), (220, 76)), second_label, "OnShopPressed", BLUE, 32),
            close_button(),
        ])])


SHORTFALL = [("CashTip", "现金不足\n看一段视频就能免费得到现金"),
             ("DiamondTip", "钻石不足\n看一段视频就能免费得到钻石"),
             ("BuyGunTip", "还没有这把枪\n先买下它才能使用")]


def build_need_buy():
    # The diamonds of one video, as one shop offer gives.
    return prompt("UINeedBuy", SHORTFALL, "取消", {"addDiaNum": 2})


def build_not_enough():
    return prompt("UINotEnough", SHORTFALL, "商店", {"addDiaNum": 2})


# ---- the shop ----

def offer(index, x):
    return ui("Offer%d" % index, rect((0.5, 0.5), (x, -40), (290, 360)), [image(CARD)], [
        picture("Icon", rect((0.5, 1), (0, -90), (120, 120)), DIAMOND_SPRITE),
        label("Amount", rect((0.5, 0.5), (0, -10), (250, 56)), "钻石 ×2", 36, color=DIAMOND_COLOR),
        ui("BuyButton", rect((0.5, 0), (0, 62), (240, 76)),
           [image(GREEN, raycast=True), {"type": "Button", "onClick": call_with("OnBuyPressed", index)}],
           [ui("Label", stretch(), [text("看视频领取", 30)])]),
    ])


def build_shop():
    return menu_root("UIShop", {"type": "UIShangCheng"}, [
        label("Title", rect((0.5, 1), (0, -50), (400, 70)), "商店", 44, color=GOLD),
        back_button(),
        shop_money_panel(),
        label("Hint", rect((0.5, 1), (0, -135), (900, 50)), "每看一段视频，就能免费得到 2 颗钻石", 28, color=MUTED),
        offer(0, -340), offer(1, 0), offer(2, 340),
    ])


# ---- the gift page ----

def build_gift():
    def gift_panel(name, heading, message, buttons, active):
        return ui(name, stretch(), children=[
            title(heading, 640),
            label("Message", rect((0.5, 0.5), (0, 25), (560, 90)), message, 30),
        ] + buttons, active=active)

    return popup_root("UIGift", {"panelGun": "Panel/PanelGun", "panelAD": "Panel/PanelAD"}, [
        panel((640, 400), [
            gift_panel("PanelGun", "新枪礼包", "限时礼包：马上买下新枪", [
                button("BuyButton", rect((0.5, 0), (-140, 62), (220, 76)), "购买", "OnGunBuyPressed", BLUE, 32),
                button("OutButton", rect((0.5, 0), (140, 62), (220, 76)), "以后再说", "OnGunOutPressed", GREY, 32),
            ], False),
            gift_panel("PanelAD", "视频礼包", "看一段视频就能领取礼包", [
                button("ADButton", rect((0.5, 0), (0, 62), (240, 76)), "看视频", "OnADPressed", GREEN, 32),
            ], True),
            close_button(),
        ])])


# ---- messages made by name ----

def build_tip():
    return ui("UITip", rect((0.5, 0.5), (0, 0), (600, 320)),
              [image(PANEL, raycast=True), {"type": "UITip", "content": "Content"}], [
                  label("Content", rect((0.5, 0.5), (0, 40), (540, 140)), "", 30),
                  button("VideoButton", rect((0.5, 0), (-140, 62), (220, 76)), "看视频", "OnVideoPressed", GREEN, 32),
                  button("ShopButton", rect((0.5, 0), (140, 62), (220, 76)), "去商店", "OnGoToShopPressed", BLUE, 32),
              ])


def build_flag_text():
    # Rises 30 units in 2 s and fades over its second half; the end of the rise removes it.
    return ui("FlagTextPanel", stretch(), [{"type": "FlagText", "content": "Panel/Text", "canvasGroup": "Panel"}], [
        ui("Panel", rect((0.5, 0.5), (0, 60), (900, 70)), [
            image([0, 0, 0, 0.6]),
            {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False},
            tween("LocalMove", 2, replay=False, endValueV3=[0, 30, 0], isRelative=True, easeType="Linear",
                  onComplete=[{"target": ".", "method": "OnMoveComplete"}]),
            tween("Fade", 1, replay=False, endValueFloat=0, delay=1, easeType="Linear"),
        ], [label("Text", rect((0.5, 0.5), (0, 0), (860, 60)), "", 30)]),
    ])


def build_side_tip():
    return ui("UISideTip", stretch(), [{"type": "SideTipPanel", "content": "Box/Content"}], [
        ui("Box", rect((0, 0.5), (270, 60), (480, 150)), [image([0, 0, 0, 0.6])], [
            ui("Content", rect((0, 0), (0, 0), (-36, -24), anchor_max=(1, 1)),
               [text("", 26, "MiddleLeft", horizontalOverflow="Wrap")]),
        ]),
    ])


BUILDS = (("UIShowTip", build_show_tip), ("UIGetReward", build_get_reward), ("UINeedBuy", build_need_buy),
          ("UIShop", build_shop), ("UINotEnough", build_not_enough), ("UIGift", build_gift), ("UITip", build_tip),
          ("FlagTextPanel", build_flag_text), ("UISideTip", build_side_tip))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"), help="the assets folder")
    out = os.path.normpath(parser.parse_args().out)
    screens = os.path.join(out, "templates", "screens")
    for name, build in BUILDS:
        write_json(os.path.join(screens, name + ".json"), build())


if __name__ == "__main__":
    main()
