// The spawners on the game's own enemy templates and pools: the wave spawner's delays, breaks,
// extra spawns of special enemies, recycle laps, pause and resume and its one end report; records
// that cannot be spawned; walk-in paths; the start trigger; the dormant enemies of a level.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/DamageProperty.h"
#include "core/GameApp.h"
#include "core/WeaponType.h"
#include "enemies/Boomer.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawnCollider.h"
#include "enemies/EnemySpawnTrigger.h"
#include "enemies/EnemyTrigger.h"
#include "enemies/LevelCtrl.h"
#include "enemies/SceneEnemySpawnScript.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "enemies/Zombie_2.h"
#include "enemies/Zombie_Boomer.h"
#include "enemies/Zombie_Throw.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EnemySupport.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

// Drives the battle once per frame, as the level's entry script does.
class SpawnerTestLoop : public engine::Component {
    ENGINE_COMPONENT(SpawnerTestLoop)
public:
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }
    void Update() override { GameApp::GetInstance().Loop(engine::Time::deltaTime()); }
};
ENGINE_REGISTER_COMPONENT(SpawnerTestLoop)

constexpr float kFloor = 10000.1f;

// Base for the spawner tests. Waves built by MakeWave write into reports and deaths through
// callbacks that capture the fixture, and gtest builds a new fixture for each test, so both start
// empty. A failed ASSERT in SetUp keeps the test body from running, which is why the bodies use
// battle without checking it.
class SpawnerTest : public testsupport::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        testsupport::MakeFloor(kFloor);
        // Every level has its objective; the spawners read its target.
        testsupport::AddConfigured<LevelCtrl>("LevelCtrl", nullptr);
        battle = MakeScene();
        ASSERT_NE(battle, nullptr);
        ASSERT_NE(battle->GetPlayer(), nullptr);
        engine::GameObject::Create("Loop")->AddComponent<SpawnerTestLoop>();
        // Read last, so errors logged while the level is set up are not charged to the test; the
        // tests compare against this number instead of zero.
        baseErrors = ErrorCount();
    }

    // Takes a position relative to the floor and lifts it by kFloor. The running number gives each
    // point a name of its own and, through Record, a place of its own.
    engine::Transform* Point(engine::vec3 p) {
        engine::GameObject* o = engine::GameObject::Create("Point_" + std::to_string(points++));
        o->transform()->SetPosition(p + engine::vec3(0, kFloor, 0));
        return o->transform();
    }
    WaveEnemySpawnInfo Record(EnemyType type, float delay = 0, bool isBreak = false) {
        WaveEnemySpawnInfo r;
        // points is read before Point raises it, and a braced list is evaluated left to right, so
        // the first three records of a fresh test stand at x = 0, 2 and 4.
        r.trans = Point({static_cast<float>(points) * 2.f, 0, 10});
        r.type = type;
        // With 1 the enemy rises at the record's point. The walk-in tests overwrite it with 4,
        // which also needs pathPoints.
        r.startAniID = 1;
        r.delay = delay;
        r.isBreak = isBreak;
        return r;
    }
    WaveEnemySpawnScript* MakeWave(std::vector<WaveEnemySpawnInfo> infos, bool recycle = false,
                                   const std::string& name = "Wave") {
        // The lambda moves infos out through a reference, so AddConfigured has to run it before
        // MakeWave returns. The callbacks are attached afterwards, which is early enough because
        // the tests call CreateEnemy later still.
        auto* w = testsupport::AddConfigured<WaveEnemySpawnScript>(name, [&](WaveEnemySpawnScript& s) {
            s.infos = std::move(infos);
            s.recycleSpawn = recycle;
        });
        // The report carries the name of the spawner's object, so a test with several waves can
        // tell which one ended and in what order.
        w->allEnemyDie = [this](engine::GameObject* o) { reports.push_back(o ? o->name() : "?"); };
        w->OnEnemyDie = [this] { ++deaths; };
        return w;
    }
    // Every tracked enemy of the spawner, in spawn order (names are "E_<id>").
    static std::vector<std::shared_ptr<Enemy>> Tracked(const WaveEnemySpawnScript* w) {
        std::map<int, std::shared_ptr<Enemy>> byId;
        // Sorted as text, "E_10" would come before "E_2"; the number after the two-character
        // prefix gives the true spawn order. std::stoi throws on a name without digits there.
        for (const auto& [name, e] : w->enemys) byId[std::stoi(name.substr(2))] = e;
        std::vector<std::shared_ptr<Enemy>> out;
        for (auto& [id, e] : byId) out.push_back(e);
        return out;
    }
    // Deals one point more than the enemy has left, then runs two frames so that the spawner has
    // handled the death before the caller checks anything. Tests that count single frames call
    // OnHit themselves.
    void Kill(const std::shared_ptr<Enemy>& e) {
        DamageProperty dp;
        dp.damage = e->HP() + 1.f;
        e->OnHit(dp, WeaponType::NoGun);
        RunFrames(2);
    }
    void KillAll(WaveEnemySpawnScript* w) {
        // Tracked returns its own list of shared pointers, so the loop is not disturbed when a
        // death takes an entry out of w->enemys.
        for (const auto& e : Tracked(w)) Kill(e);
    }
    static std::string Errors() {
        std::string out;
        for (const auto& e : engine::Debug::Captured())
            if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }
    // Counts the scene's registry, not a spawner's list: it includes enemies that no spawner
    // tracks and, for a while, dead ones.
    int Registered() const { return static_cast<int>(battle->GetEnemies().size()); }
    bool Listed(WaveEnemySpawnScript* w) const {
        for (const auto& r : battle->GetSpawnedWaves())
            if (r.get() == w) return true;
        return false;
    }

    GameScene* battle = nullptr;
    int points = 0;
    int baseErrors = 0;
    int deaths = 0;
    std::vector<std::string> reports;
};

TEST_F(SpawnerTest, DelaysAndABreakThenOneEndReport) {
    engine::GameObject* door = engine::GameObject::Create("Door");
    WaveEnemySpawnScript* w =
        MakeWave({Record(EnemyType::E_NORMAL_1, 0.5f), Record(EnemyType::E_NORMAL_2, 0, true),
                  Record(EnemyType::E_NV, 1.f)});
    w->waveEnd.push_back({door, SetMode::ActiveMode, "", nullptr});
    w->CreateEnemy(0);
    // The wave is listed as soon as it is started, while its first delay is still running and no
    // enemy exists.
    EXPECT_TRUE(Listed(w));
    RunSeconds(0.45f);
    EXPECT_EQ(w->enemys.size(), 0u);
    RunSeconds(0.1f);
    // At 0.55 s the first record is out. The second has no delay and may already have followed,
    // hence "at least one" here and an exact count two frames later.
    ASSERT_GE(w->enemys.size(), 1u);
    {
        auto e = Tracked(w)[0];
        EXPECT_EQ(e->EnemyType(), EnemyType::E_NORMAL_1);
        EXPECT_EQ(e->GetState(), Enemy::COMEOUT_STATE);  // it rises where the record stands
        EXPECT_NEAR(e->GetPosition().x, w->infos[0].trans->position().x, 1e-3);
    }
    RunFrames(2);  // the second has no delay, and breaks after it
    ASSERT_EQ(w->enemys.size(), 2u);
    EXPECT_TRUE(w->isBreak);
    // Three seconds is well past the third record's delay of 1 s, so the break alone is holding it
    // back.
    RunSeconds(3.f);
    EXPECT_EQ(w->enemys.size(), 2u);

    auto first = Tracked(w);
    // Killing one of the two enemies must not end the break; it lasts until no tracked enemy is
    // left.
    Kill(first[0]);
    RunSeconds(2.f);
    EXPECT_EQ(w->enemys.size(), 1u);  // still in the break
    Kill(first[1]);
    EXPECT_FALSE(w->isBreak);
    RunSeconds(0.8f);  // the third's delay starts with the end of the break
    EXPECT_EQ(w->enemys.size(), 0u);
    // 0.8 s after the break the third is still missing, after 1.2 s it is there. Had its delay of
    // 1 s run during the break, it would have come at once.
    RunSeconds(0.4f);
    ASSERT_EQ(w->enemys.size(), 1u);
    EXPECT_TRUE(w->allSpawned);
    // Having spawned everything is not the end of the wave: the report also waits for the last
    // tracked enemy to die.
    EXPECT_TRUE(reports.empty());

    KillAll(w);
    EXPECT_EQ(reports, std::vector<std::string>{"Wave"});
    EXPECT_EQ(deaths, 3);
    EXPECT_FALSE(Listed(w));
    EXPECT_FALSE(door->activeSelf());  // the end list toggled it
    RunSeconds(4.f);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(ErrorCount(), baseErrors) << Errors();
}

// The extra records hang on the special enemy and are released by its death. They join the scene's
// registry but not w->enemys, so they neither delay the end report nor add to the death count.
TEST_F(SpawnerTest, SpecialEnemyReleasesUntrackedExtraSpawns) {
    WaveEnemySpawnInfo special = Record(EnemyType::E_PAPA);
    special.IsSpecial = true;
    for (int i = 0; i < 2; ++i) {
        BaseEnemySpawnInfo extra;
        extra.trans = Point({-4.f - 2.f * i, 0, 4});
        extra.type = EnemyType::E_NORMAL_3;
        extra.startAniID = 1;
        special.addSpawn.push_back(extra);
    }
    WaveEnemySpawnScript* w = MakeWave({special});
    w->CreateEnemy(0);
    RunFrames(2);
    ASSERT_EQ(w->enemys.size(), 1u);
    // One entry for the special enemy, not one for each of its two extra records.
    EXPECT_EQ(w->addtionEnemySpawn.size(), 1u);
    const int before = Registered();

    DamageProperty dp;
    dp.damage = 1e6f;
    // Hit directly and not through Kill, whose two frames would hide how the extras are spread
    // over the frames that follow.
    Tracked(w)[0]->OnHit(dp, WeaponType::NoGun);
    RunFrames(1);
    // The wave ended with its last tracked enemy; the extras come one per frame after a frame.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_LE(Registered(), before + 1);
    RunFrames(3);
    // before already counts the special enemy, which is dead by now but still registered, so both
    // extras together make before + 2.
    EXPECT_EQ(Registered(), before + 2);
    EXPECT_TRUE(w->enemys.empty());
    EXPECT_TRUE(w->addtionEnemySpawn.empty());
    // Killing the extras reports nothing more.
    for (const auto& [name, e] : std::map<std::string, std::shared_ptr<Enemy>>(battle->GetEnemies().begin(),
                                                                               battle->GetEnemies().end()))
        if (e->GetState() != Enemy::DEAD_STATE) {
            // The loop runs over a copy of the registry, because Kill runs frames in which the
            // registry can change. The state check passes over the special enemy, which is already
            // dead.
            Kill(e);
        }
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(deaths, 1);
}

// A recycling wave starts again when its enemies are dead. Health grows with the lap as (lap + 1)
// times the first lap's value: for a base of 100 that would be 100, 200 and 300.
TEST_F(SpawnerTest, RecycleLapsGetTougherAndNeverReport) {
    WaveEnemySpawnScript* w = MakeWave({Record(EnemyType::E_NORMAL_1)}, true);
    w->CreateEnemy(0);
    std::vector<float> hp;
    for (int lap = 0; lap < 3; ++lap) {
        RunFrames(2);
        ASSERT_EQ(w->enemys.size(), 1u) << lap;
        auto e = Tracked(w)[0];
        // The lap's factor must reach current health as well as the maximum, or a tougher enemy
        // would appear already wounded.
        EXPECT_FLOAT_EQ(e->MaxHp, e->HP());
        hp.push_back(e->MaxHp);
        EXPECT_EQ(w->recycleLap, lap);
        Kill(e);
    }
    EXPECT_FLOAT_EQ(hp[1], 2.f * hp[0]);
    EXPECT_FLOAT_EQ(hp[2], 3.f * hp[0]);
    EXPECT_TRUE(reports.empty());
    // The wave has been emptied three times by now, and it still counts as running.
    EXPECT_TRUE(Listed(w));
}

TEST_F(SpawnerTest, PauseHoldsOnlyTheNextStepAndResumeStartsOneChain) {
    struct Case {
        const char* name;
        float pauseAt;      // seconds after the start
        float resumeAfter;  // seconds after the pause
        int spawnedAtResume;
    };
    // Three records: 0.5 s, 0.5 s, 0.5 s apart.
    const Case cases[] = {
        {"paused while the first step waits", 0.2f, 2.f, 1},  // the waiting step still spawns
        {"paused and resumed while a step waits", 0.2f, 0.1f, 0},
        {"paused between steps", 0.6f, 2.f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveEnemySpawnScript* w =
            MakeWave({Record(EnemyType::E_NORMAL_1, 0.5f), Record(EnemyType::E_NORMAL_2, 0.5f),
                      Record(EnemyType::E_NORMAL_3, 0.5f)},
                     false, c.name);
        w->CreateEnemy(0);
        RunSeconds(c.pauseAt);
        battle->PauseAllSpawned();
        EXPECT_TRUE(w->isPause);
        RunSeconds(c.resumeAfter);
        EXPECT_EQ(static_cast<int>(w->enemys.size()), c.spawnedAtResume);
        // In the second case the resume comes at about 0.3 s, while the first step is still
        // waiting. That step must carry on as the only chain; a second one started here would use
        // up records alongside it.
        battle->ResumeAllSpawned();
        RunSeconds(3.f);
        EXPECT_EQ(w->enemys.size(), 3u);
        EXPECT_EQ(w->spawnIndex, 3);
        EXPECT_TRUE(w->allSpawned);
        battle->ResumeAllSpawned();  // a resume with everything spawned starts nothing
        RunSeconds(1.f);
        EXPECT_EQ(w->enemys.size(), 3u);
        // Ending this wave takes it off the scene's list, so the next case's PauseAllSpawned and
        // ResumeAllSpawned act on the new wave alone. It also gives the one report per case that
        // is counted below.
        KillAll(w);
    }
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(ErrorCount(), baseErrors) << Errors();
}

TEST_F(SpawnerTest, PauseKeepsABreakAndABreakEndedDuringThePauseWaitsForTheResume) {
    WaveEnemySpawnScript* w = MakeWave({Record(EnemyType::E_NORMAL_1, 0, true), Record(EnemyType::E_NORMAL_2),
                                        Record(EnemyType::E_NORMAL_3)});
    w->CreateEnemy(0);
    RunFrames(2);
    ASSERT_EQ(w->enemys.size(), 1u);
    // Paused and resumed in the break: the break stays.
    w->DoPause();
    RunSeconds(0.5f);
    w->DoResume();
    RunSeconds(1.f);
    EXPECT_EQ(w->enemys.size(), 1u);
    // spawnIndex names the next record to spawn. It stays at 1 through the pause and the resume,
    // because a resume must not step over a break.
    EXPECT_EQ(w->spawnIndex, 1);

    // The break ends by a death while paused: nothing spawns until the resume.
    w->DoPause();
    Kill(Tracked(w)[0]);
    RunSeconds(1.f);
    EXPECT_TRUE(w->enemys.empty());
    EXPECT_EQ(w->spawnIndex, 1);
    // The end of the break made a step due. The spawner remembers that it is owed, and the resume
    // starts it; without this the wave would stand still, as no enemy is left whose death could
    // move it on.
    EXPECT_TRUE(w->stepHeldBack());
    w->DoResume();
    RunSeconds(0.5f);
    EXPECT_EQ(w->enemys.size(), 2u);
    EXPECT_TRUE(w->allSpawned);
    EXPECT_TRUE(LogContains("DoPause"));
    EXPECT_TRUE(LogContains("DoResume"));

    // A spawner that never started stays idle on a resume.
    WaveEnemySpawnScript* idle = MakeWave({Record(EnemyType::E_NORMAL_1)}, false, "Idle");
    idle->DoPause();
    idle->DoResume();
    RunSeconds(0.5f);
    EXPECT_TRUE(idle->enemys.empty());
}

// A record that fails logs one error and the wave goes on to the next. Its break flag has to be
// ignored: with no enemy alive, no death would ever end that break.
TEST_F(SpawnerTest, RecordsThatCannotSpawnAreLoggedAndSkipped) {
    WaveEnemySpawnInfo walkerWithoutPath = Record(EnemyType::E_NORMAL_1);
    // A walk-in start with an empty pathPoints: there is no first point to place the enemy on.
    walkerWithoutPath.startAniID = 4;
    WaveEnemySpawnInfo noTransform = Record(EnemyType::E_NORMAL_1);
    noTransform.trans = nullptr;
    WaveEnemySpawnScript* w = MakeWave({Record(EnemyType::E_ZOMBIE, 0, true),  // no kind
                                        Record(EnemyType::ZOMBIE_1, 0, true),  // a kind, but no pool
                                        walkerWithoutPath, noTransform,        //
                                        Record(EnemyType::E_NORMAL_1, 0.2f),   //
                                        Record(EnemyType::ZOMBIE_NUM)});       // the last one fails too
    w->CreateEnemy(0);
    RunSeconds(1.f);
    // The single enemy comes from the fifth record, which proves that the four failures before it
    // did not stop the chain.
    EXPECT_EQ(w->enemys.size(), 1u);
    EXPECT_TRUE(w->allSpawned);
    // One error each for records 1, 2, 3, 4 and 6. The failing last record must still set
    // allSpawned, or the wave could never end.
    EXPECT_EQ(ErrorCount() - baseErrors, 5) << Errors();
    EXPECT_TRUE(LogContains("Enemy spawner 'Wave': spawn record of type 0 skipped"));
    EXPECT_TRUE(LogContains("type 6 skipped: the level has no enemy pool for it"));
    KillAll(w);
    EXPECT_EQ(reports.size(), 1u);

    // A wave none of whose records can spawn still ends, once.
    WaveEnemySpawnScript* none =
        MakeWave({Record(EnemyType::E_TANK), Record(EnemyType::E_NONE, 0, true)}, false, "None");
    none->CreateEnemy(0);
    RunSeconds(0.5f);
    // No enemy was ever tracked, so no death can set off this report; it has to come from the
    // spawn chain itself when the last record fails.
    EXPECT_EQ(reports, (std::vector<std::string>{"Wave", "None"}));
    EXPECT_FALSE(Listed(none));
}

TEST_F(SpawnerTest, WalkInPathIsSetBeforeTheWalkStarts) {
    WaveEnemySpawnInfo r = Record(EnemyType::E_NORMAL_2);
    r.startAniID = 4;
    // The record's own point is at z = 10, yet the enemy is expected at (-6, 12): a walk-in starts
    // on the first path point and not on record.trans.
    r.pathPoints = {Point({-6, 0, 12}), Point({-6, 0, 6}), Point({-2, 0, 2})};
    WaveEnemySpawnScript* w = MakeWave({r});
    w->CreateEnemy(0);
    RunFrames(1);
    ASSERT_EQ(w->enemys.size(), 1u);
    auto e = Tracked(w)[0];
    EXPECT_EQ(e->GetState(), Enemy::PATHWALK_STATE);
    EXPECT_EQ(e->leadPath.size(), 3u);
    EXPECT_EQ(e->pathPointIndex, 1);  // arrived at the first point, where it stands
    ASSERT_NE(e->PATHEND_STATE, nullptr);
    const engine::vec3 start = e->GetPosition();
    EXPECT_NEAR(start.x, -6.f, 0.05f);
    EXPECT_NEAR(start.z, 12.f, 0.05f);
    RunSeconds(0.5f);
    // From z = 12 to z = 6 the way leads towards smaller z, so a drop of more than 0.2 m in half a
    // second shows that it walks and does not just stand in the walk state.
    EXPECT_LT(e->GetPosition().z, start.z - 0.2f);  // on its way to the second point
}

TEST_F(SpawnerTest, NormalRecordPicksOneOfTheFiveNormalKinds) {
    // The fixed seed makes the picks the same on each run, so the bounds on the counts below
    // cannot fail by chance.
    engine::Random::Seed(7);
    auto* spawner = testsupport::AddConfigured<BaseEnemySpawn>("Spawner", nullptr);
    BaseEnemySpawnInfo r;
    r.trans = Point({0, 0, 20});
    r.type = EnemyType::E_NORMAL;
    r.startAniID = 1;
    std::map<EnemyType, int> seen;
    for (int i = 0; i < 150; ++i) {
        auto e = spawner->SpawnEnemy(r, Enemy::WAIT_STATE, 0);
        ASSERT_NE(e, nullptr);
        ++seen[e->EnemyType()];
        if (i == 0) {
            EXPECT_EQ(e->Name(), "E_1");
        }
        // A reused pool object must come back under a fresh name and be registered under it.
        EXPECT_EQ(battle->GetEnemies().count(e->Name()), 1u);
        e->GetObject()->SetActive(false);  // back to the pool
    }
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [type, n] : seen) {
        EXPECT_GE(static_cast<int>(type), 14);
        EXPECT_LE(static_cast<int>(type), 18);
        // 150 picks over five kinds give 30 each on average; 16 to 44 is accepted, wide enough for
        // an even draw and narrow enough to catch a kind that is favoured or nearly left out.
        EXPECT_GT(n, 15);
        EXPECT_LT(n, 45);
    }
}

TEST_F(SpawnerTest, KindTable) {
    // The range goes one past both ends of the table. Valid are 6 to 12 and 14 to 24; the hole at
    // 13 and the values below 6 must give null, not some default enemy.
    for (int t = -1; t <= 25; ++t) {
        const bool expected = (t >= 6 && t <= 12) || (t >= 14 && t <= 24);
        EXPECT_EQ(BaseEnemySpawn::GetEnemy(static_cast<EnemyType>(t)) != nullptr, expected) << t;
    }
    EXPECT_NE(dynamic_cast<Zombie_Throw*>(BaseEnemySpawn::GetEnemy(EnemyType::E_THROW).get()), nullptr);
    EXPECT_NE(dynamic_cast<Zombie_Boomer*>(BaseEnemySpawn::GetEnemy(EnemyType::E_ZIBAO).get()), nullptr);
    EXPECT_NE(dynamic_cast<Boomer*>(BaseEnemySpawn::GetEnemy(EnemyType::ZOMBIE_BOOMER).get()), nullptr);
    EXPECT_NE(dynamic_cast<Zombie_2*>(BaseEnemySpawn::GetEnemy(EnemyType::ZOMBIE_3).get()), nullptr);
    // dynamic_cast also accepts derived classes, so the checks above prove a family and not the
    // exact class. This one shows that the table does not simply return Zombie_2 for everything.
    EXPECT_EQ(dynamic_cast<Zombie_2*>(BaseEnemySpawn::GetEnemy(EnemyType::E_DOG).get()), nullptr);
}

TEST_F(SpawnerTest, StartTriggerFiresOnceAndOnlyForThePlayer) {
    engine::GameObject* volume = engine::GameObject::Create("Trigger");
    volume->transform()->SetPosition({0, kFloor + 1, -20});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Centred on the volume, the box covers x from -2 to 2 and z from -22 to -18. Both bodies
    // start at z = -30, clearly outside.
    box->SetSize({4, 2, 4});
    auto* trigger = volume->AddComponent<EnemySpawnCollider>();
    WaveEnemySpawnScript* w = MakeWave({Record(EnemyType::E_NORMAL_1)});
    // The spawner hands itself to its trigger when it wakes.
    auto* w2 = testsupport::AddConfigured<WaveEnemySpawnScript>("Wave2", [&](WaveEnemySpawnScript& s) {
        s._colliderScript = trigger;
        s.infos = {Record(EnemyType::E_NORMAL_1)};
    });
    EXPECT_EQ(trigger->_scrpt.get(), w2);
    (void)w;

    // Both bodies are built alike and differ in name and starting place, so what the trigger makes
    // of them depends on the name. Being kinematic, they stay where the test puts them and do not
    // fall.
    auto body = [](const std::string& name, engine::vec3 at) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform()->SetPosition(at);
        o->AddComponent<engine::SphereCollider>();
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return o;
    };
    engine::GameObject* stranger = body("E_99", {0, kFloor + 1, -30});
    engine::GameObject* player = body("Player", {8, kFloor + 1, -30});
    // Lets the physics see both bodies outside first, so that the later moves count as entering.
    RunFrames(2);
    stranger->transform()->SetPosition({0, kFloor + 1, -20});
    RunFrames(3);
    EXPECT_FALSE(Listed(w2));
    EXPECT_TRUE(box->enabled());
    player->transform()->SetPosition({0.5f, kFloor + 1, -20});
    RunFrames(3);
    EXPECT_TRUE(Listed(w2));
    EXPECT_FALSE(box->enabled());
    EXPECT_EQ(w2->enemys.size(), 1u);
    player->transform()->SetPosition({8, kFloor + 1, -30});
    RunFrames(2);
    player->transform()->SetPosition({0, kFloor + 1, -20});
    RunFrames(3);
    // The player left and came back. The disabled box no longer reports the entry, so the wave is
    // not started a second time.
    EXPECT_EQ(w2->enemys.size(), 1u);
}

TEST_F(SpawnerTest, EscortTriggerRunsItsEntriesButPlacesNoEnemy) {
    engine::GameObject* door = engine::GameObject::Create("Door");
    door->SetActive(false);
    engine::GameObject* gate = engine::GameObject::Create("Gate");
    auto* escort = testsupport::AddConfigured<EnemySpawnTrigger>("Escort", [&](EnemySpawnTrigger& t) {
        t.delay = 0.5f;
        t.enemySpawns = {{EnemyType::E_NORMAL_1, SpawnFromType::Grave, 2, 0.2f},
                         {EnemyType::E_DOG, SpawnFromType::Door, 1, 0.f}};
        t.waveStartTrigger = {door};
        t.waveEndTrigger = {gate};
    });
    // Hides the fixture's list of the same name: in this test reports is a plain counter for the
    // escort's callback.
    int reports = 0;
    escort->DoCreateEnemy([&] { ++reports; });
    EXPECT_TRUE(door->activeSelf());
    // The whole run takes 0.5 s start delay, 0.2 s for the first entry and 0.3 s for each of the 2
    // + 1 enemies, 1.6 s in all. So 0.6 s is too early and 2.1 s is enough.
    RunSeconds(0.6f);
    EXPECT_FALSE(escort->allSpawned);
    RunSeconds(1.5f);  // 0.5 + 0.2 + 3 x 0.3
    EXPECT_TRUE(escort->allSpawned);
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(reports, 0);
    // The report a tracked death would give, once all are spawned and none is left.
    escort->OnEnemyDieCallBack("E_1");
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(gate->activeSelf());

    // Its volume starts it for the player only, once, and forgets an earlier callback.
    engine::GameObject* volume = engine::GameObject::Create("EscortVolume");
    volume->transform()->SetPosition({20, kFloor + 1, -20});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    auto* trigger = volume->AddComponent<EnemyTrigger>();
    trigger->enemySpawn = escort;
    // Reset by hand, so that the check at the end can see the second run finish and does not read
    // the value left by the first.
    escort->allSpawned = false;
    engine::GameObject* walker = engine::GameObject::Create("Player");
    walker->transform()->SetPosition({30, kFloor + 1, -20});
    walker->AddComponent<engine::SphereCollider>();
    walker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    RunFrames(2);
    walker->transform()->SetPosition({20, kFloor + 1, -20});
    RunFrames(2);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(escort->enemyAllDie);
    RunSeconds(2.5f);
    EXPECT_TRUE(escort->allSpawned);
    EXPECT_EQ(reports, 1);
}

class SceneSpawnerTest : public SpawnerTest {
protected:
    SceneEnemySpawnScript* MakeScene(int count) {
        auto* s = testsupport::AddConfigured<SceneEnemySpawnScript>(
            "SceneEnemySpawn", [&](SceneEnemySpawnScript& sp) {
                for (int i = 0; i < count; ++i) {
                    SceneEnemySpawnInfo info;
                    info.trans = Point({-10.f + 3.f * i, 0, 25});
                    info.type = EnemyType::E_NORMAL_4;
                    info.startAniID = 1;
                    // Radii of 6, 7 and 8 m, so the range read back from an enemy tells which
                    // record it came from.
                    info.wakeupRadius = 6.f + i;
                    sp.infos.push_back(info);
                }
            });
        s->allEnemyDie = [this](engine::GameObject* o) { reports.push_back(o->name()); };
        return s;
    }
};

TEST_F(SceneSpawnerTest, PlacesOnePerFrameAndReportsOnlyAfterEveryRecordIsPlaced) {
    SceneEnemySpawnScript* s = MakeScene(3);
    s->CreateEnemy();
    s->CreateEnemy();  // one placement pass only
    // CreateEnemy only starts the placement; the first enemy appears in the next frame.
    EXPECT_TRUE(s->enemys.empty());
    RunFrames(1);
    ASSERT_EQ(s->enemys.size(), 1u);
    auto first = s->enemys.begin()->second;
    EXPECT_EQ(first->GetState(), Enemy::WAIT_STATE);
    EXPECT_FLOAT_EQ(first->WakeUpRange(), 6.f);
    EXPECT_TRUE(LogContains("Create Enemy : 1"));
    // The only placed enemy dies before the others are placed: not all dead yet.
    Kill(first);
    EXPECT_TRUE(reports.empty());
    RunFrames(3);
    EXPECT_EQ(s->enemys.size(), 2u);
    EXPECT_TRUE(s->allPlaced());
    // The two enemies are copied out of the map first, because each Kill takes its entry away and
    // would upset a loop over the map itself.
    for (auto e :
         std::vector<std::shared_ptr<Enemy>>{s->enemys.begin()->second, std::next(s->enemys.begin())->second})
        Kill(e);
    EXPECT_EQ(reports, std::vector<std::string>{"SceneEnemySpawn"});
    EXPECT_TRUE(LogContains("Remove Enemy : 0"));
}

// Unlike a wave whose records all fail, which still reports its end, this spawner reports on a
// death alone, and without records nobody can die.
TEST_F(SceneSpawnerTest, WithoutRecordsItNeverReports) {
    SceneEnemySpawnScript* s = MakeScene(0);
    s->CreateEnemy();
    RunFrames(5);
    EXPECT_TRUE(s->allPlaced());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
