// The sound manager's growing source pool, its switches and looping effects, and a character's
// named sounds with their no-restart rule on game time. All on the null audio backend, where a
// source stops playing once its clip has run its length.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AudioPlayer.h"
#include "core/EffectHandle.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"

namespace soundtest {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using Rotmarch::AudioPlayer;
using Rotmarch::EffectHandle;
using Rotmarch::SoundManager;

// Whatever holds a looping effect: here a component, as the lottery reel or a result screen.
class LoopHolderProbe : public engine::Component {
    ENGINE_COMPONENT(LoopHolderProbe)
public:
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }
    EffectHandle loop;
};
ENGINE_REGISTER_COMPONENT(LoopHolderProbe)

// Steps of a quarter second: exact in binary, below the longest frame the loop accepts.
constexpr float kStep = 0.25f;

class SoundTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sound = SoundManager::Instance();  // from the game's own template
        ASSERT_NE(sound, nullptr);
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        return AudioClip::Create(name, seconds);
    }

    // The pool source now playing this clip, by name; "" when none is.
    std::string PlayingSourceOf(const std::shared_ptr<AudioClip>& clip) const {
        for (const auto& ref : sound->allAudios())
            if (AudioSource* s = ref.get(); s && s->clip == clip && s->isPlaying())
                return s->gameObject()->name();
        return "";
    }

    void Run(float seconds) { RunSeconds(seconds, kStep); }

    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, PoolReusesFinishedSourcesInCreationOrderAndGrowsOnlyWhenAllPlay) {
    struct Step {
        float runBefore;  // seconds of play before this effect starts
        float seconds;    // its clip length
        bool loop;
        const char* source;  // the source it plays on
        int sourcesAfter;
    };
    const std::vector<Step> steps = {
        {0, 1, false, "Audio_1", 1},
        {0, 1, false, "Audio_2", 2},
        {0, 1, false, "Audio_3", 3},
        {1.5f, 0.5f, false, "Audio_1", 3},  // all three ended: the first is reused
        {0, 0.5f, true, "Audio_2", 3},
        {0, 0.5f, false, "Audio_3", 3},
        {1, 0.5f, false, "Audio_1", 3},  // the loop keeps its source
        {0, 0.5f, false, "Audio_3", 3},
        {0, 0.5f, false, "Audio_4", 4},
    };
    std::vector<EffectHandle> loops;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        Run(s.runBefore);
        auto clip = Clip("effect" + std::to_string(i), s.seconds);
        if (s.loop)
            loops.push_back(sound->PlayEffect(clip, false));
        else
            sound->PlayEffect(clip);
        EXPECT_EQ(PlayingSourceOf(clip), s.source) << "step " << i;
        EXPECT_EQ(sound->sourcesNum(), s.sourcesAfter) << "step " << i;
    }
    ASSERT_EQ(sound->allAudios().size(), 4u);
    for (int n = 0; n < 4; ++n) {
        AudioSource* s = sound->allAudios()[static_cast<size_t>(n)].get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->gameObject()->name(), "Audio_" + std::to_string(n + 1));
        EXPECT_EQ(s->transform()->parent(), sound->transform());
        EXPECT_FALSE(s->playOnAwake);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SoundTest, EffectsSwitchAndMissingClipsStartNothing) {
    struct Case {
        const char* what;
        bool effectsOn;
        bool withClip;
        bool plays;
    };
    const std::vector<Case> cases = {
        {"effects on", true, true, true},
        {"effects off", false, true, false},
        {"no clip", true, false, false},
    };
    for (const Case& c : cases) {
        sound->SetEffectOn(c.effectsOn);
        EXPECT_EQ(sound->EffectOn(), c.effectsOn);
        const int before = sound->sourcesNum();
        auto clip = c.withClip ? Clip("blip", 5) : nullptr;
        sound->PlayEffect(clip);
        EffectHandle loop = sound->PlayEffect(clip, true);
        EXPECT_EQ(static_cast<bool>(loop), c.plays) << c.what;
        EXPECT_EQ(sound->sourcesNum(), before + (c.plays ? 2 : 0)) << c.what;
        int playing = 0;
        for (const auto& ref : sound->allAudios()) playing += ref->isPlaying() ? 1 : 0;
        EXPECT_EQ(playing, c.plays ? 2 : 0) << c.what;
        for (const auto& ref : sound->allAudios()) ref->Stop();
    }
}

TEST_F(SoundTest, SwitchesAreNotStoredAndEveryProcessStartsWithBothOn) {
    EXPECT_TRUE(sound->MusicOn());
    EXPECT_TRUE(sound->EffectOn());
    engine::Prefs::Save();
    sound->SetMusicOn(false);
    sound->SetEffectOn(false);
    EXPECT_FALSE(engine::Prefs::hasUnsavedChanges());
    RunFrames(1);
    RestartProcess();
    SoundManager* next = SoundManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->MusicOn());
    EXPECT_TRUE(next->EffectOn());
}

TEST_F(SoundTest, MusicOnTheInterfaceCameraFollowsTheSwitch) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* cam = GameObject::Create("UICamera", canvas->transform());
    auto* music = cam->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    music->clip = Clip("menu", 3);

    sound->PlayMusic();
    ASSERT_TRUE(music->isPlaying());
    Run(1);
    sound->PlayMusic();  // already playing: not restarted
    EXPECT_FLOAT_EQ(music->time(), 1.f);

    sound->SetMusicOn(false);  // the switch alone leaves playing music as it is
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume, 1.f);
    sound->SetMusic();
    EXPECT_EQ(music->volume, 0.f);
    music->Stop();
    sound->PlayMusic();
    EXPECT_FALSE(music->isPlaying());

    sound->SetMusicOn(true);
    sound->SetMusic();
    EXPECT_EQ(music->volume, 1.f);
    sound->PlayMusic();
    EXPECT_TRUE(music->isPlaying());

    engine::DestroyImmediate(canvas);  // no interface camera: nothing to do, no error
    sound->SetMusic();
    sound->PlayMusic();
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SoundTest, LoopingEffectLoopsUntilItsHandleStopsIt) {
    auto spin = Clip("spin", 0.5f);
    EffectHandle loop = sound->PlayEffect(spin, false);  // loops whatever isLoop says
    ASSERT_TRUE(loop);
    AudioSource* source = loop.source();
    Run(2);
    EXPECT_TRUE(loop.isPlaying());

    EffectHandle moved = std::move(loop);  // moving hands the loop on without stopping it
    EXPECT_FALSE(loop);
    EXPECT_TRUE(moved.isPlaying());

    moved.Stop();
    EXPECT_FALSE(moved);
    EXPECT_FALSE(source->isPlaying());

    auto other = Clip("other", 5);
    sound->PlayEffect(other);
    EXPECT_EQ(PlayingSourceOf(other), "Audio_1");  // the stopped source is free again
    moved.Stop();                                  // a handle that let go never touches it again
    { EffectHandle gone = std::move(moved); }
    EXPECT_EQ(PlayingSourceOf(other), "Audio_1");

    // Replacing a held loop stops the one it held.
    EffectHandle a = sound->PlayEffect(Clip("a", 1), false);
    AudioSource* first = a.source();
    a = sound->PlayEffect(Clip("b", 1), false);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(SoundTest, LoopingEffectStopsWhenItsHolderIsDestroyed) {
    struct Case {
        const char* what;
        void (*destroy)(GameObject*);
    };
    const std::vector<Case> cases = {
        {"Destroy", [](GameObject* o) { engine::Destroy(o); }},
        {"DestroyImmediate", [](GameObject* o) { engine::DestroyImmediate(o); }},
    };
    for (const Case& c : cases) {
        GameObject* screen = GameObject::Create("LotteryScreen");
        auto* holder = screen->AddComponent<LoopHolderProbe>();
        holder->loop = sound->PlayEffect(Clip("spin", 0.5f), false);
        ASSERT_TRUE(holder->loop) << c.what;
        engine::Ref<AudioSource> source = holder->loop.source();
        Run(1);
        c.destroy(screen);
        RunFrames(1, kStep);
        ASSERT_TRUE(source) << c.what;  // pool sources live on
        EXPECT_FALSE(source->isPlaying()) << c.what;
        EXPECT_EQ(sound->FindAudioSources(), source.get()) << c.what;
    }
    EXPECT_EQ(sound->sourcesNum(), 1);
}

class AudioPlayerTest : public SoundTest {
protected:
    // A character with its "Audio" child holding one source per named sound.
    GameObject* Character(const std::string& name, const std::vector<std::pair<std::string, float>>& sounds) {
        GameObject* root = GameObject::Create(name);
        GameObject* folder = GameObject::Create("Audio", root->transform());
        for (const auto& [sound, seconds] : sounds) {
            GameObject* child = GameObject::Create(sound, folder->transform());
            if (seconds <= 0) continue;  // a child without a source
            auto* s = child->AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = Clip(name + "_" + sound, seconds);
        }
        return root;
    }
    static AudioSource* SourceOf(GameObject* character, const std::string& sound) {
        return character->transform()->Find("Audio/" + sound)->gameObject()->GetComponent<AudioSource>();
    }
};

TEST_F(AudioPlayerTest, TableTakesTheNamedSourcesOfTheAudioChild) {
    GameObject* zombie = Character("Zombie", {{"Hurt", 0.4f}, {"Dead", 1}, {"Mute", 0}});
    GameObject* other = Character("Other", {{"Hurt", 0.7f}});
    engine::Transform* folder = zombie->transform()->Find("Audio");
    AudioPlayer player;
    player.AddAudio(folder, "Hurt");
    player.AddAudio(folder, "Dead");
    player.AddAudio(folder, "Angry");                            // no such child
    player.AddAudio(nullptr, "Attack");                          // no folder
    player.AddAudio(other->transform()->Find("Audio"), "Hurt");  // name taken: the first stays
    player.AddAudio(folder, "Mute");                             // a child without a source

    EXPECT_EQ(player.GetAudio("Hurt"), SourceOf(zombie, "Hurt")->clip);
    EXPECT_EQ(player.GetAudio("Dead"), SourceOf(zombie, "Dead")->clip);
    EXPECT_EQ(player.GetAudio("Angry"), nullptr);
    EXPECT_EQ(player.GetAudio("Attack"), nullptr);
    EXPECT_EQ(player.GetAudio("Mute"), nullptr);
    player.PlayAudio("Mute");
    player.PlayAudio("Angry");

    engine::DestroyImmediate(zombie->transform()->Find("Audio/Dead")->gameObject());
    EXPECT_EQ(player.GetAudio("Dead"), nullptr);
    player.PlayAudio("Dead");  // its source is gone: nothing
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AudioPlayerTest, NamedSoundIsNotRestartedBeforeItsClipHasRunOnGameTime) {
    GameObject* zombie = Character("Zombie", {{"Hurt", 2}});
    AudioPlayer player;
    player.AddAudio(zombie->transform()->Find("Audio"), "Hurt");
    AudioSource* source = SourceOf(zombie, "Hurt");

    struct Step {
        float timeScale;
        float runBefore;  // real seconds
        float gameTime;   // the game clock at the request
        bool plays;
    };
    const std::vector<Step> steps = {
        {1, 1, 1, false},  // the last start counts as time 0
        {1, 9, 10, true},     {1, 1, 11, false}, {1, 1.5f, 12.5f, true},
        {1, 2, 14.5f, false},                     // exactly the clip's length: still dropped
        {1, 0.5f, 15, true},  {0, 5, 15, false},  // the clip has ended in real time, but the game clock
                                                  // stands still
        {2, 1.5f, 18, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        engine::Time::SetTimeScale(s.timeScale);
        Run(s.runBefore);
        ASSERT_FLOAT_EQ(engine::Time::time(), s.gameTime) << "step " << i;
        const float before = source->time();
        player.PlayAudio("Hurt");
        const bool restarted = source->isPlaying() && source->time() == 0.f;
        EXPECT_EQ(restarted, s.plays) << "step " << i << " (clip at " << before << " s)";
    }
}

TEST_F(AudioPlayerTest, EffectsSwitchSilencesNamedSoundsAndShotSounds) {
    GameObject* player = Character("Player", {{"Walk", 0.5f}});
    AudioPlayer table;
    table.AddAudio(player->transform()->Find("Audio"), "Walk");
    AudioSource* walk = SourceOf(player, "Walk");
    GameObject* gun = GameObject::Create("Gun");
    auto* shot = gun->AddComponent<AudioSource>();
    shot->playOnAwake = false;
    shot->clip = Clip("shot", 0.2f);
    Run(1);

    sound->SetEffectOn(false);
    table.PlayAudio("Walk");
    AudioPlayer::PlayAudio(shot);
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_FALSE(shot->isPlaying());

    sound->SetEffectOn(true);
    table.PlayAudio("Walk");
    AudioPlayer::PlayAudio(shot);
    AudioPlayer::PlayAudio(static_cast<AudioSource*>(nullptr));
    EXPECT_TRUE(walk->isPlaying());
    EXPECT_TRUE(shot->isPlaying());
}

}  // namespace soundtest
