// The scene hazards and older drop tables: the thrown bomb, the fat zombie's shove, the burst
// body, the body generator and the loot tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/BodyExplodeScript.h"
#include "enemies/BodyGeneratorScript.h"
#include "enemies/CopBombScript.h"
#include "enemies/FatZombieControllerHitScript.h"
#include "enemies/LootManagerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using testsupport::PlayerBattleTest;

namespace {

// Sets up each hazard with real scripts and colliders, lets time or movement act on it, and
// measures health, velocity, positions or the number of objects left behind. Templates come from
// ResourceConfigScript, Block supplies floors, walls and crates, and CountNamed finds what a
// script has spawned. The timed tests stop shortly before and shortly after a delay, so their run
// times add up across a test. The loot tests use no clock: they pass in fixed draws, or tally many
// random ones against the expected shares.
constexpr float kFloor = 10000.1f;
// glm::quat takes w first, so this is the identity rotation.
const glm::quat kNone(1.f, 0.f, 0.f, 0.f);

// The box is centred on pos, so an object meant to stand on the floor needs pos half its height
// above it.
engine::GameObject* Block(const char* name, glm::vec3 pos, glm::vec3 size, int layer) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(pos);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

// Counts root objects only, so a child that shares the name is not taken for another instance. The
// match is exact and relies on an instance keeping its template's name.
int CountNamed(const std::string& name) {
    int n = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
        if (t->gameObject()->name() == name && !t->parent()) ++n;
    return n;
}

using CopBombTest = PlayerBattleTest;

TEST_F(CopBombTest, HurtsThePlayerOnlyWithinItsRadiusAndNotBehindAWall) {
    StartBattle({});
    ResourceConfigScript* rc = ResourceConfigScript::Instance();
    ASSERT_TRUE(rc && rc->copBomb);
    rc->rocketExlposion = rc->woodExplode;  // the level effects have no rocket blast of their own
    const std::string blast = rc->woodExplode.root()->name();
    const glm::vec3 feet = player->PlayerObject()->transform()->position();
    struct Case {
        const char* what;
        float distance;
        bool wall;
        bool hurts;
    };
    // 4 m and 6 m lie on either side of the blast radius, and the wall case repeats the harmful
    // distance so that only the wall can make the difference.
    const Case cases[] = {
        {"4 m away behind a wall", 4.f, true, false},
        {"6 m away in the open", 6.f, false, false},
        {"4 m away in the open", 4.f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Healed for every case, so that the loss is measured from full health and not from what
        // an earlier blast left.
        player->GetFullyHealed();
        // Stands halfway to the bomb and, being 3 m high and centred 1.5 m up, reaches from the
        // player's feet to well above the bomb.
        engine::GameObject* wall = c.wall ? Block("Wall", feet + glm::vec3(2.f, 1.5f, 0.f),
                                                  glm::vec3(0.4f, 3.f, 3.f), PhysicsLayer::WALL)
                                          : nullptr;
        engine::GameObject* bomb =
            engine::Instantiate(rc->copBomb, feet + glm::vec3(c.distance, 0.3f, 0.f), kNone);
        // The bomb destroys itself, so it is watched through a Ref, which turns false then; the
        // raw pointer would dangle.
        engine::Ref<engine::GameObject> alive(bomb);
        // A blast from an earlier case may still be in the scene, so the check is for one more
        // than before.
        const int blastsBefore = CountNamed(blast);
        // 3.9 s is just short of the 4 s fuse, and the 0.3 s below brings the total to 4.2 s.
        RunSeconds(3.9f);
        EXPECT_TRUE(alive) << "the fuse is 4 s";
        EXPECT_EQ(player->GetHp(), player->GetMaxHp());
        RunSeconds(0.3f);
        EXPECT_FALSE(alive) << "gone off";
        EXPECT_EQ(CountNamed(blast), blastsBefore + 1);
        EXPECT_EQ(player->GetMaxHp() - player->GetHp(), c.hurts ? 20.f : 0.f);
        // Removed at once, or it would still shield the player in the next case.
        if (wall) engine::DestroyImmediate(wall);
    }
}

TEST_F(CopBombTest, WithoutARocketBlastTemplateItSaysSoAndStillGoesOff) {
    StartBattle({});
    ResourceConfigScript* rc = ResourceConfigScript::Instance();
    // An empty template costs only the blast effect: the bomb must still run its fuse and be
    // destroyed.
    rc->rocketExlposion = {};
    engine::Ref<engine::GameObject> bomb(
        engine::Instantiate(rc->copBomb, glm::vec3(0.f, kFloor + 0.3f, 15.f), kNone));
    RunSeconds(4.2f);
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(LogContains("no rocketExlposion template"));
}

class SceneHazardsTest : public testsupport::GameTest {};

TEST_F(SceneHazardsTest, FatZombieShovesMovableSceneObjectsItWalksInto) {
    // Centred half a metre below kFloor and 1 m thick, which puts its top exactly at kFloor.
    Block("Floor", glm::vec3(0.f, kFloor - 0.5f, 0.f), glm::vec3(40.f, 1.f, 40.f), PhysicsLayer::FLOOR);
    struct Case {
        const char* what;
        int layer;
        bool body, kinematic;
        bool shoved;
    };
    const Case cases[] = {
        {"a crate on the scene-object layer", PhysicsLayer::SCENE_OBJECT, true, false, true},
        {"a crate on the wall layer", PhysicsLayer::WALL, true, false, false},
        {"a fixed scene object", PhysicsLayer::SCENE_OBJECT, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The near face is at z = 1.5 and the controller's front starts at 0.6, so at 0.1 per move
        // they meet after about nine of the 20 moves. By then x has drifted about 0.27, still
        // inside the crate's half width of 0.5.
        engine::GameObject* crate =
            Block("Crate", glm::vec3(0.f, kFloor + 0.5f, 2.f), glm::vec3(1.f), c.layer);
        engine::Rigidbody* body = c.body ? crate->AddComponent<engine::Rigidbody>() : nullptr;
        engine::GameObject* fatty = engine::GameObject::Create("E_PAPA");
        fatty->transform()->SetPosition(glm::vec3(0.f, kFloor + 0.01f, 0.f));
        auto* cc = fatty->AddComponent<engine::CharacterController>();
        cc->SetRadius(0.6f);
        cc->SetHeight(1.9f);
        cc->SetCenter(glm::vec3(0.f, 0.95f, 0.f));
        fatty->AddComponent<FatZombieControllerHitScript>();
        // Walking diagonally into the crate, pressed to the floor.
        const glm::vec3 step(0.03f, -0.02f, 0.1f);
        bool touched = false;
        // Stops at the first touch with no frame run in between, so the velocity read below is
        // what the hit script set, before physics can change it.
        for (int i = 0; i < 20 && !touched; ++i) {
            cc->Move(step);
            for (const auto& h : cc->hits()) touched = touched || h.gameObject() == crate;
        }
        ASSERT_TRUE(touched);
        if (body) {
            // The direction is normalised with its downward part, which is then dropped without
            // normalising again. The step gives about (0.28, -0.19, 0.94), so the crate gets about
            // (5.6, 0, 18.8), slightly under 20 in speed.
            const glm::vec3 d = glm::normalize(step);
            const glm::vec3 expected = c.shoved ? glm::vec3(d.x, 0.f, d.z) * 20.f : glm::vec3(0.f);
            EXPECT_NEAR(glm::distance(body->velocity(), expected), 0.f, 1e-3f);
        }
        engine::DestroyImmediate(crate);
        engine::DestroyImmediate(fatty);
    }
}

TEST_F(SceneHazardsTest, BurstBodyPiecesFlyApartAlongSevenEvenDirections) {
    // A body of eight pieces: the root, three limbs, and four bits on the first limb.
    engine::GameObject* root = engine::GameObject::Create("Body");
    root->transform()->SetPosition(glm::vec3(0.f, kFloor, 0.f));
    root->transform()->SetEulerAngles(glm::vec3(0.f, 30.f, 0.f));
    for (const char* n : {"Limb1", "Limb2", "Limb3"}) engine::GameObject::Create(n, root->transform());
    for (const char* n : {"Bit1", "Bit2", "Bit3", "Bit4"})
        engine::GameObject::Create(n, root->transform()->GetChild(0));
    auto* burst = root->AddComponent<BodyExplodeScript>();
    // Taken before the first frame, in which the script gathers the pieces and turns the root to
    // find its directions.
    const glm::quat start = root->transform()->rotation();
    RunFrames(1);
    ASSERT_EQ(burst->trans.size(), 8u);
    // Depth first: a limb's bits come straight after it, before the next limb. A piece's index
    // also picks its direction, so this order decides who flies where.
    const char* order[] = {"Body", "Limb1", "Bit1", "Bit2", "Bit3", "Bit4", "Limb2", "Limb3"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(burst->trans[i]->gameObject()->name(), order[i]);
    EXPECT_TRUE(LogContains("Bit4"));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::fabs(glm::dot(start, root->transform()->rotation())), 1.f, 1e-5f)
        << "a full turn in sevenths";
    for (int i = 0; i < 7; ++i) {
        const glm::vec3 d = burst->dir[static_cast<size_t>(i)];
        // The turn comes before each direction is read: the first is at 30 + 51.4 = 81.4 degrees
        // and the seventh at 390, which is the starting 30 again. Yaw is measured from +z, hence
        // sine for x and cosine for z.
        const float expected = glm::radians(30.f + 360.f / 7.f * static_cast<float>(i + 1));
        EXPECT_NEAR(d.x, std::sin(expected), 1e-3f) << i;
        EXPECT_NEAR(d.z, std::cos(expected), 1e-3f) << i;
        EXPECT_NEAR(d.y, 0.f, 1e-4f);
    }
    std::vector<glm::vec3> before;
    for (const auto& t : burst->trans) before.push_back(t->position());
    RunSeconds(1.f);
    // One metre per second along its own direction, carried along by the pieces above it.
    auto dir = [&](size_t i) { return burst->dir[i]; };
    struct Moved {
        size_t piece;
        glm::vec3 by;
    };
    // Bit1 is piece 2, under Limb1 (1), under Body (0), so it moves by all three directions added
    // together. Limb2 is piece 6 and hangs from the root, so it adds only its own to the root's.
    for (const Moved& m : {Moved{0, dir(0)}, Moved{1, dir(0) + dir(1)}, Moved{2, dir(0) + dir(1) + dir(2)},
                           Moved{6, dir(0) + dir(6)}, Moved{7, dir(0)}})
        EXPECT_NEAR(glm::distance(burst->trans[m.piece]->position(), before[m.piece] + m.by), 0.f, 0.05f)
            << m.piece << (m.piece == 7 ? ": the eighth piece has no direction of its own" : "");
}

TEST_F(SceneHazardsTest, BodyGeneratorLeavesABodyEveryFourSeconds) {
    ResourceConfigScript* rc = ResourceConfigScript::Instance();
    ASSERT_TRUE(rc && rc->deadbody[0] && rc->deadhead[0] && rc->deadBlood && rc->deadFoorblood &&
                rc->deadFoorblood2);
    const std::string body = rc->deadbody[0].root()->name(), head = rc->deadhead[0].root()->name();
    // Either stain may be laid under a body, so both names are needed and their counts are added
    // up below.
    const std::string stain = rc->deadFoorblood.root()->name(), stain2 = rc->deadFoorblood2.root()->name();
    engine::GameObject* gen = engine::GameObject::Create("Generator");
    gen->transform()->SetPosition(glm::vec3(3.f, kFloor, 4.f));
    gen->transform()->SetEulerAngles(glm::vec3(0.f, 90.f, 0.f));
    gen->AddComponent<BodyGeneratorScript>();
    RunSeconds(3.9f);
    EXPECT_EQ(CountNamed(body), 0) << "not at once";
    // 4.1 s in total, just past the first body.
    RunSeconds(0.2f);
    ASSERT_EQ(CountNamed(body), 1);
    EXPECT_EQ(CountNamed(head), 1);
    EXPECT_EQ(CountNamed(stain) + CountNamed(stain2), 1);
    // Gathers the roots the generator has made so they can be destroyed after the search; their
    // children go with them.
    std::vector<engine::GameObject*> made;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
        const std::string& n = t->gameObject()->name();
        if (t->parent() ||
            (n != body && n != head && n != stain && n != stain2 && n != rc->deadBlood.root()->name()))
            continue;
        made.push_back(t->gameObject());
        if (n == body || n == stain || n == stain2) {
            EXPECT_NEAR(t->position().x, 3.f, 1e-3f) << n;
            EXPECT_NEAR(t->position().z, 4.f, 1e-3f) << n;
        }
        if (n == stain || n == stain2) {
            // Floats near 10000 are about 0.001 apart, so this tolerance is roughly one step. The
            // two stain heights differ by almost 0.01 and are still told apart.
            EXPECT_NEAR(t->position().y, n == stain ? 10000.119f : 10000.109375f, 1e-3f);
            EXPECT_NEAR(glm::dot(t->up(), glm::vec3(0.f, 0.f, -1.f)), 1.f, 1e-3f) << "laid flat";
        }
    }
    // Cleared so that the next count starts from zero. The clock stands at 4.1 s; 3.8 s more makes
    // 7.9 s, before the second body is due, and another 0.4 s makes 8.3 s, after it.
    for (engine::GameObject* o : made) engine::DestroyImmediate(o);
    RunSeconds(3.8f);
    EXPECT_EQ(CountNamed(body), 0);
    RunSeconds(0.4f);
    EXPECT_EQ(CountNamed(body), 1) << "and again four seconds later";
    EXPECT_EQ(ErrorCount(), 0);
}

// The weights are summed in order and the first positive entry whose running sum reaches the draw
// wins. For 0.2, 0.3, 0.5 the sums are 0.2, 0.5 and 1, so a draw of 0.25 picks entry 1. For 0.5,
// -0.5, 0.3 the negative is skipped, the sums are 0.5 and 0.8, and 0.7 picks entry 2. If no sum
// reaches the draw the result is -1.
TEST_F(SceneHazardsTest, LootWeightsChooseTheFirstEntryWhoseShareReachesTheDraw) {
    struct Case {
        std::vector<float> weights;
        float r;
        int chosen;
    };
    const Case cases[] = {
        {{0.2f, 0.3f, 0.5f}, 0.1f, 0},
        {{0.2f, 0.3f, 0.5f}, 0.2f, 0},  // a draw on the edge belongs to the entry it closes
        {{0.2f, 0.3f, 0.5f}, 0.25f, 1},
        {{0.2f, 0.3f, 0.5f}, 1.f, 2},
        {{0.2f, 0.3f}, 0.9f, -1},  // the weights leave room for no drop
        {{0.f, 0.f, 0.f}, 0.f, -1},
        {{0.f, 0.5f}, 0.f, 1},           // a zero weight never wins, even on a zero draw
        {{-1.f, 0.5f}, 0.3f, 1},         // a negative weight does not drag the sum down
        {{0.5f, -0.5f, 0.3f}, 0.7f, 2},  // ... nor does it in the middle
        {{0.4f, 0.f, 0.3f}, 0.6f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
        EXPECT_EQ(LootManagerScript::ChooseByWeight(c.weights, c.r), c.chosen);
    }
    engine::GameObject* tank = engine::GameObject::Create("E_TANK");
    auto* loot = tank->AddComponent<LootManagerScript>();
    // The running sums are 0, 0, 0.6 and 1, so 0.5 falls to entry 2 and 0.7 to entry 3.
    loot->rateTables = {0.f, 0.f, 0.6f, 0.4f};
    EXPECT_EQ(loot->ChooseItemEntry(0.5f), 2);
    EXPECT_EQ(loot->ChooseItemEntry(0.7f), 3);
    loot->rateTables = {};
    EXPECT_EQ(loot->ChooseItemEntry(0.f), -1) << "all weights 0: no item kind";
    EXPECT_TRUE(tank->SendMessage("OnLoot")) << "the dying tank's message reaches it";

    loot->dropRate = 0.5f;
    GameState& state = GameApp::GetInstance().GetGameState();
    state.Avatar = AvatarType::Human;
    EXPECT_FLOAT_EQ(loot->DropChance(), 0.5f);
    // The Nerd's drop chance is 1.3 times the table's: 0.5 becomes 0.65.
    state.Avatar = AvatarType::Nerd;
    EXPECT_FLOAT_EQ(loot->DropChance(), 0.65f);
}

using LootBonusTest = PlayerBattleTest;

TEST_F(LootBonusTest, BonusGunsFollowTheLootRulesOfTheWave) {
    StartBattle({});
    GameApp& app = GameApp::GetInstance();
    ASSERT_TRUE(app.GetGameConfig().LoadFromText(
        R"(<Config><Weapon name="A" type="Rifle"><Loot fromWave="101" toWave="105" lootRate="0.2" increaseRate="0.1"/></Weapon>
           <Weapon name="B" type="Rifle"><Loot fromWave="103" toWave="109" lootRate="0.5" increaseRate="0"/></Weapon></Config>)",
        "loot.xml"))
        << app.GetGameConfig().loadError();
    auto* loot = engine::GameObject::Create("E_TANK")->AddComponent<LootManagerScript>();
    // The level's own guns drop no later than wave 55. Shares of 1000 draws at wave 103: A weighs
    // 0.2 + 0.1 x 2, B 0.5; the Nerd's count 1.3 times (together above 1, so he always gets one).
    struct Case {
        AvatarType avatar;
        int wave;
        float a, b;
    };
    // For the Nerd at wave 103, A weighs 0.4 x 1.3 = 0.52 and B 0.65. A comes first and keeps its
    // full share, and B gets only the 0.48 left below 1. At wave 101 B has not started yet, and
    // 110 is past the last wave of both.
    const Case cases[] = {
        {AvatarType::Human, 103, 0.4f, 0.5f},
        {AvatarType::Nerd, 103, 0.52f, 0.48f},
        {AvatarType::Human, 101, 0.2f, 0.f},
        {AvatarType::Human, 110, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << " avatar " << static_cast<int>(c.avatar));
        app.GetGameState().Avatar = c.avatar;
        int a = 0, b = 0;
        for (int i = 0; i < 1000; ++i) {
            const WeaponConfig* w = loot->BonusEquipment(c.wave);
            if (w && w->name == "A") ++a;
            if (w && w->name == "B") ++b;
        }
        // With 1000 draws a share near one half has a standard deviation of about 0.016, so 0.05
        // leaves roughly three of them for chance.
        EXPECT_NEAR(a / 1000.f, c.a, 0.05f);
        EXPECT_NEAR(b / 1000.f, c.b, 0.05f);
    }
    app.GetGameState().Avatar = AvatarType::Human;
    // At wave 103 a Human would get a gun in nine draws out of ten, so 50 empty draws in a row can
    // only come from the bonus weapon already being set.
    scene->BonusWeapon = player->GetWeaponList()[0];
    for (int i = 0; i < 50; ++i) EXPECT_EQ(loot->BonusEquipment(103), nullptr) << "one bonus gun per battle";
}

}  // namespace
