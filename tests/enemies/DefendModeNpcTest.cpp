// The defended person: whole hit points per hit, one cry per hit chosen by the thresholds it
// crosses, hits that count only in play and after its set-up, the loss at 0, the revive, and a
// person placed without hit points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/SoundManager.h"
#include "enemies/DefendModeNpc.h"
#include "enemies/LevelCtrl.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "screens/UIMgr.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;
using testsupport::CountScreens;

// Each test builds its person with MakePerson, runs the clock past the person's set-up, then calls
// OnHit directly and reads the result from three places: the person's fields, the scene's playing
// state and the clips that Cries finds playing.
class DefendModeNpcTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The death test counts UIRevive screens, so a UIMgr has to exist before any hit can end
        // the level.
        testsupport::MakeCanvas("Canvas");
        ASSERT_NE(UIMgr::Instance(), nullptr);
        scene = testsupport::MakeBareBattle();
        ctrl = testsupport::AddConfigured<LevelCtrl>("LevelCtrl", [](LevelCtrl& c) {
            c.target = LevelTarget::DEFEND;
            c.targetNum = 60;
        });
        sound = SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
    }

    // The hp given here becomes the full hit points. Tests later overwrite npc->hp, yet healing
    // and the revive still stop at this first value. The clips have distinct names so that Cries
    // can tell a groan from each of the three screeches.
    DefendModeNpc* MakePerson(float hp) {
        return testsupport::AddConfigured<DefendModeNpc>("DefendModeTarget", [&](DefendModeNpc& n) {
            n.hp = hp;
            n.collider = n.gameObject()->AddComponent<engine::CapsuleCollider>();
            n.hurt = {Clip("hurt1"), Clip("hurt2")};
            n.screech = {Clip("screech1"), Clip("screech2"), Clip("screech3")};
        });
    }
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
        return engine::AudioClip::Create(name, 0.5f);
    }

    // The cries started since the last call, by clip name; the pool is stopped so that the next
    // cry shows as a new start.
    std::vector<std::string> Cries() {
        std::vector<std::string> out;
        for (const auto& ref : sound->allAudios())
            if (engine::AudioSource* s = ref.get(); s && s->isPlaying()) {
                // A playing source without a clip is kept as an empty name, so it still counts as
                // a sound in the checks on the number of cries.
                out.push_back(s->clip ? s->clip->name : std::string());
                s->Stop();
            }
        return out;
    }

    GameScene* scene = nullptr;
    LevelCtrl* ctrl = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(DefendModeNpcTest, EachHitTakesWholeHitPointsAndCriesOnceByTheThresholdItCrosses) {
    struct Case {
        float from, damage, to;
        const char* cry;  // "hurt" for either groan
        const char* what;
    };
    // A threshold counts as crossed when the fraction before the hit was at or above it and the
    // fraction after is below it. From 75 to 65, the old 0.75 is not below 75 %, so screech1
    // plays; from 20 to 15 nothing new is crossed and a groan plays. A hit across several
    // thresholds plays only the highest one's screech.
    const Case cases[] = {
        {100, 30, 70, "screech1", "1.0 to 0.7 crosses 75 %"},
        {80, 5, 75, "hurt", "0.75 is not below 75 %"},
        {80, 60, 20, "screech1", "80 % to 20 % screeches only the first"},
        {60, 15, 45, "screech2", "below half"},
        {75, 10, 65, "screech1", "from exactly 75 % the next hit crosses it"},
        {90, 2.5f, 87, "hurt", "87.5 is cut to 87"},
        {50, 2.5f, 47, "screech2", "from exactly half: 47.5 is cut to 47, below half"},
        {51, 1, 50, "hurt", "down to exactly half is not below it"},
        {30, 6, 24, "screech3", "below a quarter"},
        {20, 5, 15, "hurt", "already below every threshold"},
        {40, -5, 45, "hurt", "a negative hit heals, up to the full hit points"},
        {90, -50, 100, "hurt", "never above the full hit points"},
    };
    DefendModeNpc* npc = MakePerson(100);
    RunSeconds(0.6f);
    ASSERT_TRUE(npc->isSetUp());
    // Drops whatever is already playing, so the first case counts only its own cry.
    Cries();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting hp directly makes each row independent of the one before; preHp must then come
        // from OnHit itself.
        npc->hp = c.from;
        npc->OnHit(c.damage);
        EXPECT_FLOAT_EQ(npc->hp, c.to);
        EXPECT_FLOAT_EQ(npc->preHp, c.from);
        const std::vector<std::string> cries = Cries();
        ASSERT_EQ(cries.size(), 1u) << "exactly one sound per hit";
        if (std::string(c.cry) == "hurt")
            EXPECT_TRUE(cries[0] == "hurt1" || cries[0] == "hurt2") << cries[0];
        else
            EXPECT_EQ(cries[0], c.cry);
    }
    // Strictly between the fraction after the last hit and the one before it.
    npc->hp = 80;
    // The hit moves the fraction from 0.8 to 0.2. Only 0.5 lies between them, and both ends are
    // excluded.
    npc->OnHit(60);
    EXPECT_TRUE(npc->IsHpPass(0.5f));
    EXPECT_FALSE(npc->IsHpPass(0.8f));
    EXPECT_FALSE(npc->IsHpPass(0.2f));
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
}

TEST_F(DefendModeNpcTest, HitsCountOnlyAfterTheSetUpAndWhileTheBattleIsPlaying) {
    DefendModeNpc* npc = MakePerson(100);
    // Set-up falls between 0.3 and 0.6 seconds: this hit comes too early, and the second 0.3
    // seconds carries the person past it.
    RunSeconds(0.3f);
    npc->OnHit(10);
    EXPECT_FLOAT_EQ(npc->hp, 100) << "before its set-up";
    RunSeconds(0.3f);
    for (PlayingState s : {PlayingState::GamePause, PlayingState::GameLose, PlayingState::GameWin}) {
        scene->SetPlayingState(s);
        npc->OnHit(10);
        EXPECT_FLOAT_EQ(npc->hp, 100) << static_cast<int>(s);
    }
    scene->SetPlayingState(PlayingState::GamePlaying);
    // Subtracting a NaN would turn hp into NaN, and every later comparison with it would be false.
    npc->OnHit(std::nanf(""));
    EXPECT_FLOAT_EQ(npc->hp, 100) << "a hit of no number";
    Cries();
    // An ordinary hit that does count shows that the earlier ones were refused for their moment or
    // value, not because the person had stopped reacting.
    npc->OnHit(10);
    EXPECT_FLOAT_EQ(npc->hp, 90);
    EXPECT_EQ(Cries().size(), 1u);
}

TEST_F(DefendModeNpcTest, DeathLosesTheLevelAndTheReviveRestoresThePersonAndTheCountdown) {
    DefendModeNpc* npc = MakePerson(100);
    RunSeconds(0.6f);
    ASSERT_EQ(scene->GetDefendModeEnemyTarget(), npc);
    npc->hp = 10;
    // The damage is far beyond the range of an int, yet hit points that are cut to whole numbers
    // must still end at exactly 0.
    npc->OnHit(1e30f);
    EXPECT_FLOAT_EQ(npc->hp, 0);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_FALSE(ctrl->canCountTime) << "the countdown waits";
    EXPECT_EQ(CountScreens(UIPage::UIRevive), 1);
    npc->OnHit(10);
    EXPECT_EQ(CountScreens(UIPage::UIRevive), 1) << "a dead person is not hit again";

    scene->DoRevive();
    // The revive goes back to the full 100, not to the 10 the person had before the last hit.
    EXPECT_FLOAT_EQ(npc->hp, 100);
    EXPECT_FLOAT_EQ(npc->Fraction(), 1.f);
    EXPECT_TRUE(ctrl->canCountTime);
}

TEST_F(DefendModeNpcTest, APersonPlacedWithoutHitPointsIsReportedAndNeverDividesByZero) {
    DefendModeNpc* npc = MakePerson(0);
    bool reported = false;
    // The log is searched before any time has run, so the report has to come while the person is
    // being placed. One single entry must have the level, the name and the field together.
    for (const auto& e : engine::Debug::Captured())
        reported = reported || (e.level >= engine::LogLevel::Error &&
                                e.text.find("DefendModeTarget") != std::string::npos &&
                                e.text.find("hp") != std::string::npos);
    EXPECT_TRUE(reported) << "the log names the object and its hit points";
    // With full hit points of 0 the plain division would be 0 / 0, a NaN; the fraction has to be 0
    // instead.
    EXPECT_FLOAT_EQ(npc->Fraction(), 0.f);
    RunSeconds(0.6f);
    npc->OnHit(5);
    EXPECT_FLOAT_EQ(npc->hp, 0);
    EXPECT_TRUE(std::isfinite(npc->Fraction()));
    EXPECT_FALSE(npc->IsHpPass(0.5f));
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose) << "it dies at its first hit";
    scene->DoRevive();
    // The revive restores full hit points, which are still 0 here, so the division by zero
    // threatens again.
    EXPECT_FLOAT_EQ(npc->Fraction(), 0.f);
}

}  // namespace
