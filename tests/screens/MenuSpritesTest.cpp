// The menus' pictures and the registry's references to them: every name the menu screens use
// loads a real picture (not the magenta stand-in), the registry's tables have one entry per gun,
// gun kind, rank and mode in their order, and every label fits its own picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "core/WeaponType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace Rotmarch;
using SpritePtr = std::shared_ptr<engine::Sprite>;

constexpr float kLabelMargin = 6.f;  // as the screens' text-fit check asks of a picture's label

class MenuSpritesTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GameApp::GetInstance().Init();
        registry = ResourceConfigScript::Instance();
        ASSERT_NE(registry, nullptr);
        canvas = engine::FindObjectOfType<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(engine::Font::Default()->valid()) << "the CJK font is needed (fonts-wqy-microhei)";
    }

    // Why a sprite is not a usable picture, or "".
    static std::string Unusable(const SpritePtr& s) {
        if (!s) return "not set";
        if (s->isFallback()) return "missing (the magenta stand-in)";
        return "";
    }

    // Whether the sprite's label keeps its margin to the picture's sides, drawn at its native size
    // and at half of it (the label and its margin scale with the picture, up to the label's
    // largest size): a message when it does not.
    std::string LabelMisfit(const SpritePtr& s) {
        if (!s || s->label.empty()) return "";
        std::string out;
        for (float scale : {1.f, 0.5f}) {
            engine::RectTransform* rt =
                testsupport::MakeRect(canvas->transform(), "Probe", {0, 0}, s->nativeSize() * scale);
            auto* image = rt->gameObject()->AddComponent<engine::Image>();
            image->sprite = s;
            const engine::Rect pic = image->drawnRect(), label = image->labelRect();
            engine::DestroyImmediate(rt->gameObject());
            const float margin = kLabelMargin * scale;
            if (label.x - pic.x < margin || (pic.x + pic.width) - (label.x + label.width) < margin ||
                label.y < pic.y || label.y + label.height > pic.y + pic.height)
                out += engine::Str("label \"", s->label, "\" ", label.width, "x", label.height, " in ",
                                   pic.width, "x", pic.height, "; ");
        }
        return out;
    }

    ResourceConfigScript* registry = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(MenuSpritesTest, EveryMenuPictureLoadsAndItsLabelFits) {
    std::vector<std::string> names = {"menu/coin",   "menu/diamond", "menu/point_on",   "menu/point_off",
                                      "menu/tab_on", "menu/tab_off", "menu/title_logo", "menu/loading",
                                      "Loading_1",   "Loading_2",    "Loading_3"};
    for (int i = 0; i < 5; ++i) names.push_back("menu/rank_" + std::to_string(i));
    for (int i = 0; i < 3; ++i) names.push_back("menu/mode_" + std::to_string(i));
    for (int i = 0; i < 4; ++i)
        for (const char* state : {"_on", "_off"})
            names.push_back("menu/mode_btn_" + std::to_string(i) + state);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SpritePtr s = engine::Resources::Load<engine::Sprite>(name);
        EXPECT_EQ(Unusable(s), "");
        EXPECT_EQ(LabelMisfit(s), "");
    }
    EXPECT_EQ(ErrorCount(), 0);

    // Prices read at a glance: the coin and the diamond are drawn pictures, gold and blue.
    for (auto [name, gold] : {std::pair{"menu/coin", true}, std::pair{"menu/diamond", false}}) {
        SCOPED_TRACE(name);
        const SpritePtr s = engine::Resources::Load<engine::Sprite>(name);
        ASSERT_TRUE(s && s->texture());
        const engine::Color middle =
            s->texture()->GetPixel(s->texture()->width() / 2, s->texture()->height() / 2);
        const engine::Color corner = s->texture()->GetPixel(0, 0);
        EXPECT_GT(middle.a, 0.9f);
        EXPECT_LT(corner.a, 0.1f) << "a shape, not a square";
        if (gold) {
            EXPECT_GT(middle.r, middle.b + 0.3f);
        } else {
            EXPECT_GT(middle.b, middle.r + 0.3f);
        }
    }
    // The loading pictures speak Chinese.
    for (const char* name : {"menu/loading", "Loading_1", "Loading_2", "Loading_3"})
        EXPECT_EQ(engine::Resources::Load<engine::Sprite>(name)->label, "加载中...") << name;
}

TEST_F(MenuSpritesTest, TheRegistryNamesOnePictureForEachGunKindRankAndMode) {
    EXPECT_EQ(Unusable(registry->coinIcon), "");
    EXPECT_EQ(Unusable(registry->diamondIcon), "");
    EXPECT_NE(registry->coinIcon, registry->diamondIcon);

    // The icons follow the gun pictures' order: the same gun at the same index.
    for (size_t i = 0; i < registry->gunIcon.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Unusable(registry->gunIcon[i]), "");
        ASSERT_EQ(Unusable(registry->gunSprite[i]), "");
        if (!registry->gunIcon[i]) continue;
        EXPECT_NE(registry->gunIcon[i], registry->gunSprite[i]) << "an icon of its own";
        EXPECT_EQ(registry->gunIcon[i]->label, registry->gunSprite[i]->label);
        EXPECT_EQ(LabelMisfit(registry->gunIcon[i]), "");
    }
    struct Kind {
        WeaponType type;
        const char* label;
    } kinds[] = {{WeaponType::AssaultRifle, "步枪"},
                 {WeaponType::ShotGun, "霰弹枪"},
                 {WeaponType::HandGun, "手枪"},
                 {WeaponType::Sniper, "狙击枪"}};
    ASSERT_EQ(registry->gunTypeSprite.size(), 11u);
    for (const SpritePtr& s : registry->gunTypeSprite) {
        EXPECT_EQ(Unusable(s), "");
        EXPECT_EQ(LabelMisfit(s), "");
    }
    for (const Kind& k : kinds) {
        const SpritePtr& s = registry->gunTypeSprite[static_cast<size_t>(k.type)];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->label, k.label);
    }

    ASSERT_EQ(registry->arenaRankIcon.size(), 5u) << "one badge per 20 waves";
    ASSERT_EQ(registry->modelIcon.size(), 3u) << "REWARD, DEFEND, ENDLESS";
    for (const auto* table : {&registry->arenaRankIcon, &registry->modelIcon})
        for (const SpritePtr& s : *table) {
            EXPECT_EQ(Unusable(s), "");
            EXPECT_EQ(LabelMisfit(s), "");
        }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(MenuSpritesTest, TheLuckyBoxIsATriggerBox) {
    ASSERT_TRUE(registry->itemLuckyBox) << "itemLuckyBox";
    engine::GameObject* box = engine::Instantiate(registry->itemLuckyBox);
    ASSERT_NE(box, nullptr);
    auto* trigger = box->GetComponent<engine::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_NE(box->transform()->Find("Box"), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
