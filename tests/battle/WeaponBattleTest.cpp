// The guns in a battle of the test level: the model on the hand mount, hidden until the change
// event, a full magazine, the muzzle flash and the widened reticle after a shot, the reload that an
// empty magazine starts by itself, and a gun kind without a model that stays inert.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Sniper.h"
#include "battle/Weapon.h"
#include "battle/WeaponFactory.h"
#include "core/BoneName.h"
#include "core/GunIndex.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlayerSupport.h"

namespace weaponbattletest {
namespace {

using namespace Rotmarch;

class WeaponBattleTest : public testsupport::PlayerBattleTest {
protected:
    void Start(const std::string& second = "SPAS12", int slot = 0) {
        Setup s;
        s.secondGun = second;
        s.equippedSlot = slot;
        StartBattle(s);
    }
    engine::Transform* Mount() const {
        return player->GetTransform()->Find(std::string("主角2/") + std::string(BoneName::WEAPON_PATH));
    }
};

TEST_F(WeaponBattleTest, EachBattleGunHangsOnTheHandHiddenUntilTheChangeEventWithAFullMagazine) {
    Start("SPAS12", 0);
    ASSERT_NE(Mount(), nullptr);
    const auto& guns = player->GetWeaponList();
    ASSERT_EQ(guns.size(), 2u);
    struct Expect {
        const char* name;
        const char* muzzle;
    };
    const Expect expect[] = {{"M1911", "ShouQiang_kaihuo"}, {"SPAS12", "SanDanQiang"}};
    for (size_t i = 0; i < guns.size(); ++i) {
        Weapon& w = *guns[i];
        SCOPED_TRACE(w.Name);
        EXPECT_EQ(w.Name, expect[i].name);
        ASSERT_NE(w.GunObject(), nullptr);
        engine::Transform* t = w.GunObject()->transform();
        EXPECT_EQ(t->parent(), Mount());
        EXPECT_EQ(t->localPosition(), engine::vec3(0.f));
        EXPECT_EQ(t->localScale(), engine::vec3(1.f));
        ASSERT_NE(w.GunFireObject(), nullptr);
        EXPECT_EQ(w.GunFireObject()->name(), expect[i].muzzle);
        EXPECT_NE(w.ShootAudio(), nullptr);
        EXPECT_EQ(w.BulletCount(), w.Charger());
    }
    // The gun in hand appears at the change event; the other stays hidden.
    EXPECT_TRUE(RunUntil([&] { return guns[0]->GunObject()->activeSelf(); }, 3.f));
    EXPECT_FALSE(guns[1]->GunObject()->activeSelf());

    guns[0]->GunOff();
    EXPECT_FALSE(guns[0]->GunObject()->activeSelf());
    guns[0]->GunOn();
    EXPECT_TRUE(guns[0]->GunObject()->activeSelf());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(WeaponBattleTest, TheMuzzleFlashLastsAMomentAndTheReticleWidensForTheCamerasShootTime) {
    Start("UMP45", 1);
    RunSeconds(0.5f);
    testsupport::ScriptedInput* input = Script();
    input->fire = false;
    Weapon* w = player->GetWeapon();
    EXPECT_FALSE(w->ExpandReticle());  // never fired
    player->Fire(0.f);
    EXPECT_TRUE(w->IsPlayGunFire());
    EXPECT_TRUE(w->ExpandReticle());
    RunSeconds(0.07f);
    EXPECT_FALSE(w->IsPlayGunFire());  // the flash is over after 0.05 s
    EXPECT_TRUE(w->ExpandReticle());   // the reticle stays wide for shoot_state_duration (0.1 s)
    RunSeconds(scene->GetCamera()->shoot_state_duration);
    EXPECT_FALSE(w->ExpandReticle());
}

TEST_F(WeaponBattleTest, AnEmptyMagazineNobodyReloadsStartsAReloadThatRefillsIt) {
    Start("UMP45", 1);
    RunSeconds(0.5f);
    Script()->fire = false;
    Weapon* inHand = player->GetWeapon();
    Weapon* other = player->GetWeaponList()[0].get();
    ASSERT_NE(inHand, other);
    other->SetBulletCount(0);  // the gun put away is not reloaded
    inHand->SetBulletCount(0);
    EXPECT_FALSE(inHand->HaveBullets());
    RunFrames(1);
    EXPECT_TRUE(inHand->IsReload);
    EXPECT_FALSE(inHand->HaveBullets());  // reloading
    EXPECT_FALSE(other->IsReload);
    EXPECT_TRUE(RunUntil([&] { return !inHand->IsReload; }, 5.f));
    EXPECT_EQ(inHand->BulletCount(), inHand->Charger());
    EXPECT_TRUE(inHand->HaveBullets());
    EXPECT_EQ(other->BulletCount(), 0);
}

TEST_F(WeaponBattleTest, AGunKindWithoutAModelIsLoggedAndStaysInert) {
    Start("UMP45", 0);
    auto sniper = WeaponFactory::GetInstance().CreateWeapon(WeaponType::Sniper);
    ASSERT_NE(sniper, nullptr);
    sniper->Name = "PGM";
    sniper->SetCharger(5);
    sniper->Init();
    EXPECT_TRUE(LogContains("Weapon \"PGM\" (kind 6) has no gun model"));
    EXPECT_EQ(sniper->GunObject(), nullptr);
    EXPECT_EQ(sniper->BulletCount(), 5);
    sniper->GunOn();
    sniper->Fire(0.f);
    sniper->DoLogic();
    sniper->GunOff();
    EXPECT_EQ(sniper->BulletCount(), 5);
}

// The factory's name table against the game's registry: every gun name gives its own model, with
// the muzzle its kind looks for.
class WeaponModelTest : public testsupport::GameTest {};

TEST_F(WeaponModelTest, EveryGunNameGivesItsOwnModelWithItsKindsMuzzle) {
    const engine::vec3 at{2.f, 3.f, 4.f};
    for (const IndexedGun& g : GunIndex::GUNS) {
        SCOPED_TRACE(std::string(g.name));
        engine::GameObject* model =
            WeaponFactory::GetInstance().CreateWeaponModel(g.name, at, engine::quat{1.f, 0.f, 0.f, 0.f});
        ASSERT_NE(model, nullptr);
        std::string field(g.name);
        std::erase_if(field, [](char ch) { return ch == ' ' || ch == '-'; });
        if (field == "SPAS12") field = "SAPS12";
        EXPECT_TRUE(model->name().starts_with(field)) << model->name();
        EXPECT_EQ(model->transform()->position(), at);
        const char* muzzle = g.kind == WeaponType::HandGun   ? "ShouQiang_kaihuo"
                             : g.kind == WeaponType::ShotGun ? "SanDanQiang"
                                                             : "gun_fire_new";
        EXPECT_NE(model->transform()->Find(muzzle), nullptr);
    }
}

}  // namespace
}  // namespace weaponbattletest
