// The weapon screen as a player uses it, through clicks and drags on the menu scene: buying in
// cash, in diamonds and for nothing, and the shortfall prompt; equipping into the battle slots;
// the kind tabs and the arrows; the upgrade rows along their bars up to each track's maximum;
// the turntable; the sign-in screen that opens by itself; how the screen reads its parameters and
// leaves. What a purchase, an upgrade or an equip changes is read back from the disk.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/DynamicData.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Sprite.h"
#include "screens/UIGunInfo.h"
#include "tests/screens/WeaponScreenFixture.h"

namespace {

using namespace Rotmarch;
using weaponscreen::ErrorLines;

// Fixture shared by all the suites here. A test first prepares the game state (balances,
// ownership, private config records), then opens the screen, acts on it by object path, and checks
// three places: the live state, what the screen shows, and the save read back through ReadSave.
// Preparation mostly comes before Open, so that the screen builds itself from the prepared values.
class UISelectGunTest : public weaponscreen::WeaponScreenTest {
protected:
    // Reaches an exact balance through the game's own change calls by passing the difference,
    // which may be negative: from 500 to 60 it passes -440. The save at the end puts the start
    // values on disk, because BuyTest reads the balances from there even when a purchase is
    // refused. A failed ASSERT here leaves this helper, not the calling test.
    static void SetBalances(int cash, int diamonds) {
        ASSERT_TRUE(State().Alert_cash(cash - State().Cash()));
        ASSERT_TRUE(State().Alert_diamond(diamonds - State().Diamond()));
        GameApp::GetInstance().Save();
    }
    // Changes ownership in memory and nothing else: the gun goes into no slot, nothing is saved
    // and an open screen is not told. Call it before Open.
    static void Own(const std::string& name) { Gun(name)->Exist = WeaponExistState::Owned; }
    // A configuration record of the gun's own, changed by the test.
    WeaponConfig& OwnRecord(const std::string& name) {
        auto wp = Gun(name);
        // The copy keeps a test's edits out of the record the gun pointed to before. Each copy
        // sits behind its own unique_ptr, so the raw pointer stored in WConf and the returned
        // reference stay valid when the vector grows.
        records_.push_back(std::make_unique<WeaponConfig>(*wp->WConf));
        wp->WConf = records_.back().get();
        return *records_.back();
    }
    // The index of the gun in battle slot i, or -1 for an empty slot. Compare it with
    // IndexOf(name).
    int Slot(int i) const { return State().GetRectToWeaponMap()[i]; }
    // The highlight of the edited slot.
    int Highlighted() const {
        // Gives a slot only when exactly one highlight is on. None or both yield -1, so expecting
        // 0 or 1 also proves that the other highlight is off.
        const bool a = Shown("Slots/Slot0/Effect"), b = Shown("Slots/Slot1/Effect");
        return a && !b ? 0 : b && !a ? 1 : -1;
    }

    // Owns the records that WConf points to after OwnRecord. They have to stay alive while the
    // guns and the screen still read them, so do not clear this in the middle of a test.
    std::vector<std::unique_ptr<WeaponConfig>> records_;
};

// ---- buying ----

struct BuyCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* label;
    const char* gun;
    int price;  // the gun's price; INT_MIN keeps the configured one
    // Balances before the click. cashAfter and diamondsAfter are the full balances expected
    // afterwards, not the amounts paid.
    int cash, diamonds;
    bool bought;
    int cashAfter, diamondsAfter;
    int prompt;  // the shortfall prompt's TipType, -1 for none
};

// Runs one purchase per BuyCase, each in a new fixture, so an owned gun or a changed price does
// not carry over to the next case.
class BuyTest : public UISelectGunTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, BuyButtonPaysOwnsEquipsAndSavesOrPromptsForTheShortfall) {
    const BuyCase& c = GetParam();
    // The sentinel is INT_MIN rather than 0 because 0 is a real price, used by the free case. The
    // price must change before Open, and in a private record.
    if (c.price != std::numeric_limits<int>::min()) OwnRecord(c.gun).price = c.price;
    SetBalances(c.cash, c.diamonds);
    Open();
    SwitchTo(c.gun);
    ASSERT_TRUE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("EquipButton"));
    // The label shows the size of the price without its sign; the currency is told apart by other
    // means, so the comparison takes the absolute value.
    EXPECT_EQ(TextOf("BuyButton/Price"), std::to_string(std::abs(Gun(c.gun)->WConf->price)));
    Click("BuyButton");

    EXPECT_EQ(State().Cash(), c.cashAfter);
    EXPECT_EQ(State().Diamond(), c.diamondsAfter);
    const auto saved = ReadSave();
    EXPECT_EQ(saved->Cash(), c.cashAfter);
    EXPECT_EQ(saved->Diamond(), c.diamondsAfter);
    // The stored counter counts completed purchases. A free gun counts as one, and a refused
    // purchase leaves it at 0.
    EXPECT_EQ(StoredInt("BUY_GUNTimes"), c.bought ? 1 : 0);
    if (c.bought) {
        EXPECT_EQ(saved.Gun(c.gun).Exist, WeaponExistState::Owned);
        // Bought and equipped at once: the first extra gun fills the empty second slot.
        EXPECT_EQ(saved->GetRectToWeaponMap()[1], IndexOf(c.gun));
        // The starting pistol keeps its slot: equipping a bought gun must use the free slot before
        // it replaces anything.
        EXPECT_EQ(saved->GetRectToWeaponMap()[0], IndexOf("M1911"));
        EXPECT_EQ(Highlighted(), 1);
        // An owned gun that is already in a slot has nothing to buy and nothing to equip, so both
        // buttons go and the Equipped mark takes their place.
        EXPECT_FALSE(Shown("BuyButton"));
        EXPECT_FALSE(Shown("EquipButton"));
        EXPECT_TRUE(Shown("Equipped"));
        EXPECT_TRUE(Shown("Slots/Slot1/Name"));
        EXPECT_FALSE(Shown("Slots/Slot1/Add"));
        EXPECT_EQ(OpenedWith(UIPage::UINeedBuy), nullptr);
    } else {
        // A refusal must leave no trace: the gun is still locked on disk, the slot is still empty,
        // and the buy button stays so the player can try again.
        EXPECT_EQ(saved.Gun(c.gun).Exist, WeaponExistState::Locked);
        EXPECT_EQ(Slot(1), -1);
        EXPECT_TRUE(Shown("BuyButton"));
        const std::vector<int>* prompt = OpenedWith(UIPage::UINeedBuy);
        ASSERT_NE(prompt, nullptr) << "the shortfall prompt";
        // The prompt gets a single parameter, the kind of shortfall. In the cases below 0 stands
        // for missing cash and 1 for missing diamonds.
        EXPECT_EQ(*prompt, std::vector<int>{c.prompt});
    }
    EXPECT_EQ(ErrorLines(), "");
}

constexpr int kConfigured = std::numeric_limits<int>::min();
// The amounts sit on the boundary of each price. M9 costs 1500 cash: 2000 leaves 500, while 1499
// is one short. Desert Eagle costs 60 diamonds: exactly 60 is enough and leaves 0, while 59 is
// refused. The free gun is bought with both balances at zero. In every case the other currency
// must stay as it was.
INSTANTIATE_TEST_SUITE_P(
    Prices, BuyTest,
    ::testing::Values(BuyCase{"CashCovered", "M9", kConfigured, 2000, 20, true, 500, 20, -1},
                      BuyCase{"CashShort", "M9", kConfigured, 1499, 20, false, 1499, 20, 0},
                      BuyCase{"DiamondsCovered", "Desert Eagle", kConfigured, 500, 60, true, 500, 0, -1},
                      BuyCase{"DiamondsShort", "Desert Eagle", kConfigured, 500, 59, false, 500, 59, 1},
                      BuyCase{"Free", "P99", 0, 0, 0, true, 0, 0, -1}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.label); });

// ---- equipping ----

TEST_F(UISelectGunTest, EquipFillsTheEmptySlotFirstThenReplacesTheEditedSlot) {
    // Two spare guns are needed: one to fill the empty slot and another to force a replacement
    // once both slots are taken.
    Own("M9");
    Own("P99");
    Open();
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_TRUE(Shown("Equipped")) << "M1911 is in a battle slot";
    EXPECT_FALSE(Shown("EquipButton"));
    EXPECT_TRUE(Shown("Slots/Slot1/Add"));

    // Showing a gun does not equip it, so the slots are still as they were until the click on
    // EquipButton.
    SwitchTo("M9");
    EXPECT_TRUE(Shown("EquipButton")) << "owned, in no slot";
    EXPECT_FALSE(Shown("Equipped"));
    Click("EquipButton");
    EXPECT_EQ(Slot(0), IndexOf("M1911"));
    EXPECT_EQ(Slot(1), IndexOf("M9"));
    EXPECT_EQ(Highlighted(), 1) << "the edit moves to the slot just filled";
    EXPECT_EQ(TextOf("Slots/Slot1/Name"), "M9");
    EXPECT_TRUE(Gun("M9")->IsSelectedForBattle);

    // Both slots filled: the edited slot is replaced.
    SwitchTo("P99");
    Click("EquipButton");
    // The slot not being edited must survive the replacement. Since the previous equip moved the
    // edit to slot 1, P99 pushes out M9 and not M1911.
    EXPECT_EQ(Slot(0), IndexOf("M1911"));
    EXPECT_EQ(Slot(1), IndexOf("P99"));
    EXPECT_EQ(Highlighted(), 1);

    // Editing the first slot shows its gun; equipping then replaces it.
    Click("Slots/Slot0");
    EXPECT_EQ(Highlighted(), 0);
    EXPECT_EQ(ShownGun(), "M1911");
    // The edited slot is also kept outside the screen, in the shared DynamicData, so a click on a
    // slot has to update both.
    EXPECT_EQ(DynamicData::Instance()->playerEquiGunIndex, 0);
    // P99 pushed M9 out of its slot above, so M9 is free again and its equip button is back.
    SwitchTo("M9");
    Click("EquipButton");
    EXPECT_EQ(Slot(0), IndexOf("M9"));
    EXPECT_EQ(Slot(1), IndexOf("P99"));
    EXPECT_EQ(TextOf("Slots/Slot0/Name"), "M9");

    // The disk is read once, after the last equip, so it has to hold the result of the whole
    // sequence: M9 in slot 0 and P99 in slot 1.
    const auto saved = ReadSave();
    EXPECT_EQ(saved->GetRectToWeaponMap()[0], IndexOf("M9"));
    EXPECT_EQ(saved->GetRectToWeaponMap()[1], IndexOf("P99"));
    EXPECT_EQ(ErrorLines(), "");
}

// ---- tabs and arrows ----

TEST_F(UISelectGunTest, TabsListTheirKindInOrderAndTheArrowsWrapRound) {
    Open();
    // Two looks of a dot that cannot be mistaken for each other.
    screen->selectPoint = engine::Sprite::FromColor({1, 1, 1, 1}, {16, 16}, "on");
    screen->unselectPoint = engine::Sprite::FromColor({0.3f, 0.3f, 0.3f, 1}, {16, 16}, "off");
    EXPECT_EQ(ShownGun(), "M1911");
    EXPECT_FALSE(At("Tabs/pistol")->GetComponent<engine::Button>()->interactable) << "the shown kind's tab";

    // Changing the kind redraws the dots, which is when they pick up the two sprites put in above.
    Click("Tabs/rifle");
    EXPECT_EQ(ShownGun(), "MP5");
    EXPECT_FALSE(At("Tabs/rifle")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(At("Tabs/pistol")->GetComponent<engine::Button>()->interactable);
    const size_t rifles = screen->selectWeapons.size();
    // An ASSERT, because the wrap check below takes dot 10 as the last one. The count depends on
    // the configured guns, so adding a rifle means changing both numbers.
    ASSERT_EQ(rifles, 11u);
    for (size_t i = 0; i < screen->points.size(); ++i)
        EXPECT_EQ(screen->points[i]->gameObject()->activeSelf(), i < rifles) << "dot " << i;
    EXPECT_EQ(screen->points[0]->sprite, screen->selectPoint);
    EXPECT_EQ(screen->points[1]->sprite, screen->unselectPoint);

    // From index 0 one step back lands on index 10, the last of 11. Both dots are checked, as the
    // old one has to be switched off as well.
    Click("PrevButton");
    EXPECT_EQ(ShownGun(), "GHOST") << "before the first comes the last";
    EXPECT_EQ(screen->points[10]->sprite, screen->selectPoint);
    EXPECT_EQ(screen->points[0]->sprite, screen->unselectPoint);
    // The displayed name can differ from the name used as the gun's key: GHOST is the key, and the
    // label is what the player reads.
    EXPECT_EQ(TextOf("GunName"), "幽灵");
    // Won in the endless mode, not sold here.
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("EquipButton"));
    EXPECT_FALSE(Shown("Equipped"));
    Click("NextButton");
    EXPECT_EQ(ShownGun(), "MP5") << "after the last comes the first";

    Click("Tabs/shotgun");
    EXPECT_EQ(ShownGun(), "XMAS1300");
    EXPECT_EQ(TextOf("GunName"), "西马斯1300");
    // The same wrap on a list of another length, which shows that the arrows go by the current
    // kind's list.
    Click("PrevButton");
    EXPECT_EQ(ShownGun(), "CAKRA");
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_EQ(ErrorLines(), "");
}

// A press resizes the tabs to their sprite and a shown price resizes its icon: laid out at those
// sizes, nothing on the screen moves or covers the price.
TEST_F(UISelectGunTest, TabPressesAndShownPricesMoveNothing) {
    Open();
    auto rectOf = [this](const std::string& path) { return At(path)->GetComponent<engine::RectTransform>(); };
    // Packs a horizontal extent into a vec2: x is the left edge and y the right edge, from two
    // opposite corners. Measuring everything in the screen's own space makes objects under
    // different parents comparable.
    auto leftRight = [this, &rectOf](const std::string& path) {
        engine::vec2 c[4];
        rectOf(path)->GetCornersIn(screen->transform(), c);
        return engine::vec2(c[0].x, c[2].x);
    };
    // Sizes as laid out, before any press. The inner loop below walks the tabs in the same order,
    // so index i refers to the same tab in both places.
    std::vector<engine::vec2> sizes;
    for (const char* tab : {"Tabs/rifle", "Tabs/pistol", "Tabs/shotgun"})
        sizes.push_back(rectOf(tab)->sizeDelta());
    // The pistol tab is the one shown at the start, so pressing it last makes each tab go through
    // both the pressed and the released look.
    for (const char* pressed : {"Tabs/rifle", "Tabs/shotgun", "Tabs/pistol"}) {
        Click(pressed);
        int i = 0;
        for (const char* tab : {"Tabs/rifle", "Tabs/pistol", "Tabs/shotgun"})
            EXPECT_EQ(rectOf(tab)->sizeDelta(), sizes[static_cast<size_t>(i++)])
                << tab << " after " << pressed;
    }

    // A cash price (the next pistol) and a diamond price (the fifth).
    for (const char* gun : {"M9", "Desert Eagle"}) {
        SwitchTo(gun);
        ASSERT_TRUE(Shown("BuyButton")) << gun;
        // The expected order from left to right is button edge, icon, price, label, button edge.
        // The checks below compare the right end of each part with the left end of the next;
        // touching edges are allowed.
        const engine::vec2 button = leftRight("BuyButton"), icon = leftRight("BuyButton/PriceIcon"),
                           price = leftRight("BuyButton/Price"), label = leftRight("BuyButton/Label");
        EXPECT_GE(icon.x, button.x) << gun;
        EXPECT_LE(icon.y, price.x) << gun << ": the icon covers the price";
        EXPECT_LE(price.y, label.x) << gun << ": the price runs into the label";
        EXPECT_LE(label.y, button.y) << gun;
    }
}

// ---- upgrade rows ----

TEST_F(UISelectGunTest, UpgradesFillEveryBarUpToItsMaximumAndAreSaved) {
    // Enough cash to pay for every step of every track, so that no upgrade in the loop is refused
    // for money.
    SetBalances(1000000, 20);
    Open();
    const char* tracks[] = {"Damage", "Frequency", "Accuracy", "Reload", "Charger"};
    int paid = 0, upgrades = 0;
    for (const char* track : tracks) {
        GunUpgradeItem* row = Row(track);
        ASSERT_NE(row, nullptr) << track;
        EXPECT_EQ(row->curSlider->value(), 0.f) << track << " at its base";
        // For these two tracks a smaller number is the better one. The value must fall with each
        // upgrade while the bar still moves to the right, so the bar checks are the same for all
        // tracks and only the value check depends on the direction.
        const bool falling =
            row->bindType == GunAttributeType::Frequency || row->bindType == GunAttributeType::Reload;
        // Starting below zero lets the first comparison pass for a bar that is at 0.
        float lastFraction = -1.f, lastValue = row->curValue;
        while (Shown(std::string("Upgrades/") + track + "/UpgradeButton")) {
            // The limit covers all tracks together, since the counter is not reset between them.
            // It ends the loop if the button never disappears; raise it if the configured levels
            // add up to 60 or more.
            ASSERT_LT(upgrades, 60) << track << " never reaches its maximum";
            const float cur = row->curSlider->value(), next = row->nextSlider->value();
            EXPECT_GT(cur, lastFraction) << track;
            EXPECT_GT(next, cur) << track << ": the next step is further along";
            EXPECT_TRUE(Shown(std::string("Upgrades/") + track + "/UpgradeButton/RedPoint")) << track;
            EXPECT_EQ(TextOf(std::string("Upgrades/") + track + "/Value"),
                      GunUpgradeItem::FormatValue(row->curValue) + "/" +
                          GunUpgradeItem::FormatValue(row->maxValue));
            lastFraction = cur;
            // The price has to be read before the click, because afterwards the button shows the
            // price of the next level or is gone. The sum is later compared with the cash really
            // taken.
            paid += std::stoi(TextOf(std::string("Upgrades/") + track + "/UpgradeButton/Price"));
            const int level = row->curlevel;
            Click(std::string("Upgrades/") + track + "/UpgradeButton");
            ++upgrades;
            // Stops at the first click that did not raise the level by exactly one; the checks
            // after it would otherwise compare against a wrong base.
            ASSERT_EQ(row->curlevel, level + 1) << track;
            if (falling)
                EXPECT_LT(row->curValue, lastValue) << track << " falls";
            else
                EXPECT_GT(row->curValue, lastValue) << track << " rises";
            lastValue = row->curValue;
        }
        EXPECT_TRUE(row->isMax) << track;
        EXPECT_FLOAT_EQ(row->curSlider->value(), 1.f) << track << " full at its maximum";
        EXPECT_EQ(row->nextSlider->value(), 0.f) << track << ": no next step";
        EXPECT_EQ(row->curValue, row->maxValue) << track;
    }
    const WeaponConfig& c = *Gun("M1911")->WConf;
    // The number of clicks must match the configured levels of the five tracks, so a button that
    // disappears too early fails here even though each bar looked right.
    EXPECT_EQ(upgrades,
              static_cast<int>(c.damageConf.maxLevel + c.attackRateConf.maxLevel + c.accuracyConf.maxLevel +
                               c.reloadConf.maxLevel + c.chargerConf.maxLevel));
    EXPECT_EQ(State().Cash(), 1000000 - paid);
    EXPECT_EQ(TextOf("FirePowerRow/FirePower"), std::to_string(Gun("M1911")->FirePower()));

    const auto saved = ReadSave();
    const Weapon& m1911 = saved.Gun("M1911");
    EXPECT_EQ(m1911.DamageLevel, static_cast<int>(c.damageConf.maxLevel));
    EXPECT_EQ(m1911.FrequencyLevel, static_cast<int>(c.attackRateConf.maxLevel));
    EXPECT_EQ(m1911.ChargerLevel, static_cast<int>(c.chargerConf.maxLevel));
    EXPECT_EQ(saved->Cash(), 1000000 - paid);
    EXPECT_EQ(StoredInt("UPGRADE_GUNTimes"), upgrades);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(UISelectGunTest, RedDotFollowsTheCashAndAnUnpaidUpgradePromptsForCash) {
    Open();
    GunUpgradeItem* row = Row("Damage");
    ASSERT_NE(row, nullptr);
    const std::string dot = "Upgrades/Damage/UpgradeButton/RedPoint";
    // One coin above the price, then two coins fewer, gives price + 1 and then price - 1: the dot
    // is checked on both sides of the limit. Nothing is clicked in between, so the row has to
    // react to the balance change itself.
    SetBalances(row->price + 1, 20);
    EXPECT_TRUE(Shown(dot));
    ASSERT_TRUE(State().Alert_cash(-2));
    EXPECT_FALSE(Shown(dot)) << "the price is above the cash now";

    Click("Upgrades/Damage/UpgradeButton");
    // The refused upgrade costs nothing and raises nothing; the cash is still one below the price.
    EXPECT_EQ(row->curlevel, 0);
    EXPECT_EQ(State().Cash(), row->price - 1);
    const std::vector<int>* prompt = OpenedWith(UIPage::UINeedBuy);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(*prompt, std::vector<int>{static_cast<int>(TipType::CASH)});
    EXPECT_EQ(StoredInt("UPGRADE_GUNTimes"), 0);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(UISelectGunTest, GunNotOwnedOffersToBuyFirstAndThePurchaseIsKept) {
    SetBalances(100000, 20);
    Open();
    SwitchTo("M9");
    GunUpgradeItem* row = Row("Damage");
    EXPECT_FALSE(row->btn->interactable) << "rows of a gun not owned are greyed";
    EXPECT_FALSE(Shown("Upgrades/Damage/UpgradeButton/RedPoint")) << "not owned: nothing to upgrade yet";
    // The greyed row still answers a click. Ownership is checked before money: with 100000 cash
    // the prompt is about buying the gun, not about a shortfall.
    Click("Upgrades/Damage/UpgradeButton");
    const std::vector<int>* prompt = OpenedWith(UIPage::UINeedBuy);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(*prompt, std::vector<int>{static_cast<int>(TipType::BUYGUN)});
    EXPECT_EQ(row->curlevel, 0);
    // Closed here because a prompt is looked for again further down, and that one must be newly
    // opened.
    Mgr()->HideUI(UIPage::UINeedBuy);

    // The prompt's buy button.
    row->BuyBoundWeapon();
    EXPECT_EQ(State().Cash(), 100000 - Gun("M9")->WConf->price);
    EXPECT_EQ(ReadSave().Gun("M9").Exist, WeaponExistState::Owned);
    EXPECT_FALSE(Shown("BuyButton")) << "what is owned is not offered again";
    // Buying through the prompt does not equip, unlike BuyButton, so the equip button is offered
    // even though the second slot is empty.
    EXPECT_TRUE(Shown("EquipButton"));
    EXPECT_TRUE(row->btn->interactable);
    EXPECT_TRUE(Shown("Upgrades/Damage/UpgradeButton/RedPoint"));

    // Without the diamonds for a diamond gun the prompt for diamonds opens instead.
    SwitchTo("Desert Eagle");
    // The cash stays high while the diamonds go to zero, so the prompt shows that the gun's own
    // currency is the one checked.
    SetBalances(100000, 0);
    Row("Damage")->BuyBoundWeapon();
    prompt = OpenedWith(UIPage::UINeedBuy);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(*prompt, std::vector<int>{static_cast<int>(TipType::DIAMOND)});
    EXPECT_EQ(Gun("Desert Eagle")->Exist, WeaponExistState::Locked);
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(UISelectGunTest, TrackWhoseMaximumIsItsBaseShowsAFullBar) {
    // Both edits must come before Open, which computes the rows from this record.
    WeaponConfig& c = OwnRecord("M1911");
    c.damageConf.maxLevel = 0;      // at its maximum from the start
    c.accuracyConf.upFactor = 0.f;  // steps that change nothing
    Open();
    GunUpgradeItem* damage = Row("Damage");
    EXPECT_TRUE(damage->isMax);
    EXPECT_EQ(damage->curSlider->value(), 1.f);
    EXPECT_EQ(damage->nextSlider->value(), 0.f);
    EXPECT_FALSE(Shown("Upgrades/Damage/UpgradeButton"));
    GunUpgradeItem* accuracy = Row("Accuracy");
    // Accuracy still has levels left, so it is not at its maximum, yet its base and maximum values
    // are equal. A fraction of that zero range would be 0/0, and the bar is expected to show full
    // instead.
    EXPECT_FALSE(accuracy->isMax);
    EXPECT_EQ(accuracy->curSlider->value(), 1.f);
    EXPECT_EQ(accuracy->nextSlider->value(), 1.f);
    EXPECT_EQ(TextOf("Upgrades/Accuracy/Value"), GunUpgradeItem::FormatValue(c.accuracyConf.baseData) + "/" +
                                                     GunUpgradeItem::FormatValue(c.accuracyConf.baseData));
}

// ---- turntable ----

class TurntableTest : public UISelectGunTest {
protected:
    // Where the model is seen on the window.
    engine::vec2 ModelOnScreen() const {
        // The ray hits the collider, so the aim is the middle of its bounds rather than the
        // model's origin, which may lie at an edge.
        auto* box = screen->gunModel->GetComponent<engine::BoxCollider>();
        EXPECT_NE(box, nullptr) << "the model is hit by the turntable's ray";
        const engine::vec3 p = screen->UICamera()->WorldToScreenPoint(box->bounds().center);
        return {p.x, p.y};
    }
    // The parent is what turns, so its forward vector gives the angle whatever pose the model
    // itself has.
    engine::vec3 Facing() const { return screen->gunModelParent->forward(); }
};

TEST_F(TurntableTest, DragThatStartsOffTheModelDoesNotTurnIt) {
    Open();
    const engine::vec3 before = Facing();
    const engine::vec2 model = ModelOnScreen();
    // Below the kind tabs, on the screen's background, and across below the model.
    ASSERT_GT(model.y, 200.f);
    // A drag of 300 pixels would turn the model by 150 degrees if it counted, so even a small part
    // of it reaching the turntable would show. It runs at height 60, well below the model's
    // centre, which is above 200.
    Drag({165.f, 60.f}, {465.f, 60.f}, 10);
    // Turning continues after a release, so some frames have to pass before an unchanged angle
    // proves anything.
    RunFrames(30);
    EXPECT_FALSE(screen->isTouchGunModel);
    EXPECT_EQ(screen->deltaX, 0.f);
    EXPECT_LT(engine::Vec3::Angle(before, Facing()), 0.01f);
}

TEST_F(TurntableTest, DragOnTheModelTurnsItAndItSlowsDownToAStop) {
    Open();
    const engine::vec3 before = Facing();
    const engine::vec2 model = ModelOnScreen();
    // 200 pixels make 100 degrees. The angle between two directions is at most 180, so a longer
    // drag could not be measured this way.
    Drag(model, model + engine::vec2(200.f, 0.f), 10);
    EXPECT_FALSE(screen->isTouchGunModel) << "released";
    ASSERT_GT(screen->deltaX, 0.f) << "still turning after the release";
    const engine::vec3 released = Facing();
    // Each frame turns by less than the one before, until the step is too small to matter.
    float lastStep = 1e9f, left = screen->deltaX;
    int frames = 0;
    // deltaX holds the degrees still to turn and must reach exactly zero. The frame limit ends the
    // loop if it never does.
    while (screen->deltaX != 0.f && frames < 600) {
        RunFrames(1);
        ++frames;
        if (screen->deltaX == 0.f) break;  // the last step, below 0.01 degrees, and the rest is dropped
        // The amount used up in this frame. If 50 degrees were left and now 45 are, the step is 5,
        // and the next one must be smaller than 5.
        const float step = left - screen->deltaX;
        EXPECT_GT(step, 0.f) << "frame " << frames;
        EXPECT_LT(step, lastStep) << "frame " << frames;
        lastStep = step;
        left = screen->deltaX;
    }
    EXPECT_EQ(screen->deltaX, 0.f) << "it stops";
    EXPECT_GT(frames, 20) << "it slows down rather than stopping at once";
    EXPECT_GT(engine::Vec3::Angle(released, Facing()), 5.f) << "it kept turning after the release";
    const engine::vec3 stopped = Facing();
    RunFrames(5);
    // Compared exactly, without a tolerance: once deltaX is zero nothing may touch the rotation
    // any more.
    EXPECT_EQ(Facing(), stopped);
    // Half a degree per pixel dragged, all of it turned in the end.
    EXPECT_NEAR(engine::Vec3::Angle(before, Facing()), 100.f, 1.f);
    // A new gun faces the player again.
    Click("NextButton");
    EXPECT_LT(engine::Vec3::Angle(before, Facing()), 0.01f);
    EXPECT_EQ(ErrorLines(), "");
}

// ---- the sign-in screen ----

struct SignCase {
    const char* label;
    // Opening needs both conditions: today's reward is not yet claimed and nextDay is no later
    // than the seventh. opens is the expected outcome.
    bool claimedToday;
    int nextDay;
    bool opens;
};

class SignInTest : public UISelectGunTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(SignInTest, SignInOpensByItselfHalfASecondLaterWhileADayIsOpen) {
    const SignCase& c = GetParam();
    // The sign-in state is set before Open, so the screen finds it in place when it decides.
    SignManager::Instance().SetbIsLoginRewardGotten(c.claimedToday);
    SignManager::Instance().SetnAlreadyLoginDayNum(c.nextDay);
    Open();
    // Checked at 0.4, 0.6 and 1.6 seconds: too early in every case, just after the half second,
    // and much later, to catch a screen that opens late or closes again.
    RunSeconds(0.4f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISign), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISign) != nullptr, c.opens);
    RunSeconds(1.f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISign) != nullptr, c.opens);
}

// Day 7 is the last that opens and day 8 the first that does not. Day 3 would open, but today's
// claim prevents it.
INSTANTIATE_TEST_SUITE_P(
    Days, SignInTest,
    ::testing::Values(SignCase{"FirstDay", false, 1, true}, SignCase{"SeventhDay", false, 7, true},
                      SignCase{"AfterTheSeventh", false, 8, false}, SignCase{"ClaimedToday", true, 3, false}),
    [](const ::testing::TestParamInfo<SignCase>& info) { return std::string(info.param.label); });

// ---- parameters and leaving ----

struct ParamCase {
    const char* label;
    // The first number is the battle slot to edit, the second the page that the back button leads
    // to. Either may be missing or out of range.
    std::vector<int> param;
    int edited;
    UIPage back;
};

class ParamTest : public UISelectGunTest, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ParamTest, ParametersChooseTheSlotAndWhereBackLeadsWithDefaultsForTheRest) {
    const ParamCase& c = GetParam();
    Open(c.param);
    EXPECT_EQ(screen->selectEquipedWeaponIndex, c.edited);
    EXPECT_EQ(Highlighted(), c.edited);
    // Holds even for the case that edits the empty second slot: with no gun there, the screen
    // shows the first slot's gun.
    EXPECT_EQ(ShownGun(), "M1911");
    Click("BackButton");
    EXPECT_FALSE(engine::EventSystem::current()) << "input is off during the fade";
    // Long enough for the fade to finish, since the change of screen and the return of input both
    // come after it.
    RunSeconds(0.8f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISelectGun), nullptr);
    EXPECT_NE(Mgr()->GetUI(c.back), nullptr) << UIPageName(c.back);
    EXPECT_NE(engine::EventSystem::current(), nullptr) << "input is on again";
    EXPECT_EQ(ErrorLines(), "");
}

// Page 2 is the level select. A missing slot or one outside the range, like 5, becomes slot 0; a
// missing or unknown page, like 99 or -3, becomes the title.
INSTANTIATE_TEST_SUITE_P(Arrays, ParamTest,
                         ::testing::Values(ParamCase{"Empty", {}, 0, UIPage::UICover},
                                           ParamCase{"SlotOnly", {0}, 0, UIPage::UICover},
                                           ParamCase{"FromTheLevelSelect", {0, 2}, 0, UIPage::UILevel},
                                           ParamCase{"EmptySecondSlot", {1, 2}, 1, UIPage::UILevel},
                                           ParamCase{"NoSuchPage", {0, 99}, 0, UIPage::UICover},
                                           ParamCase{"NoSuchSlot", {5, -3}, 0, UIPage::UICover}),
                         [](const ::testing::TestParamInfo<ParamCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(UISelectGunTest, OpenedOnAnEmptySlotTheScreenActsOnTheFirstSlotsGun) {
    SetBalances(100000, 20);
    Own("M9");
    Open({1, 0});
    ASSERT_EQ(ShownGun(), "M1911");
    EXPECT_EQ(TextOf("GunName"), "M1911");
    Click("Upgrades/Damage/UpgradeButton");
    // The upgrade must reach the gun on display, although the edited slot itself holds none.
    EXPECT_EQ(Gun("M1911")->DamageLevel, 1);
    // The edited slot is the empty one: an equip fills it.
    SwitchTo("M9");
    Click("EquipButton");
    EXPECT_EQ(Slot(0), IndexOf("M1911"));
    EXPECT_EQ(Slot(1), IndexOf("M9"));
    EXPECT_EQ(ErrorLines(), "");
}

TEST_F(UISelectGunTest, ButtonsOpenTheirScreensAndStartAndTheBackKeyLeave) {
    Open({0, 2});
    Click("SignButton");
    EXPECT_NE(Mgr()->GetUI(UIPage::UISign), nullptr);
    // Each screen is closed before the next click, so that the following button is pressed with
    // the weapon screen on top.
    Mgr()->HideUI(UIPage::UISign);
    Click("FreeDiamondButton");
    EXPECT_NE(Mgr()->GetUI(UIPage::UIShop), nullptr);
    Mgr()->HideUI(UIPage::UIShop);
    Click("AchievementButton");
    BaseUI* achievements = Mgr()->GetUI(UIPage::UIAchievementPanel);
    ASSERT_NE(achievements, nullptr);
    EXPECT_TRUE(achievements->OnCloseCallBack) << "the red dot is refreshed when it closes";
    Mgr()->HideUI(UIPage::UIAchievementPanel);
    EXPECT_FALSE(Shown("AchievementButton/RedPoint")) << "no achievement is reached";
    EXPECT_NE(Mgr()->GetUI(UIPage::UISelectGun), nullptr);

    RunSeconds(0.6f);  // past the back key's interval
    engine::Input::TapKey(engine::Key::Escape);
    RunSeconds(0.8f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISelectGun), nullptr);
    EXPECT_NE(Mgr()->GetUI(UIPage::UILevel), nullptr) << "back returns to the level select it came from";

    // The level select is closed first, so that finding it again below proves that the start
    // button opened it.
    Mgr()->HideUI(UIPage::UILevel);
    Open();
    Click("StartButton");
    RunSeconds(0.8f);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISelectGun), nullptr);
    EXPECT_NE(Mgr()->GetUI(UIPage::UILevel), nullptr);
    EXPECT_EQ(ErrorLines(), "");
}

}  // namespace
