// The sound player's child objects: looping music until stopped, one-shot sounds gone after their
// clip, both obeying the option switches; a missing clip makes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "legacy2d/AudioManager.h"
#include "legacy2d/OptionsInterface.h"
#include "tests/support/EngineTest.h"

using legacy2d::AudioManager;
using legacy2d::OptionsInterface;

namespace {

// Puts one AudioManager on a fresh object for each test and judges it by that object's children:
// their names in order and the AudioSource on some of them. Requests go in through PlayMusic,
// PlaySound and StopMusic, then frames are run, and only then is the child list read. The option
// switches are static state shared between tests, so they are reset both before and after each
// one.
class AudioManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OptionsInterface::Reset();
        engine::GameObject* o = engine::GameObject::Create("Audio");
        // Off the origin on purpose: the first test's check for position zero would otherwise pass
        // even if the component moved nothing.
        o->transform()->SetPosition({3, 4, 5});
        audio = o->AddComponent<AudioManager>();
    }
    void TearDown() override {
        OptionsInterface::Reset();
        EngineTest::TearDown();
    }
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (int i = 0; i < audio->gameObject()->childCount(); ++i)
            names.push_back(audio->gameObject()->childObject(i)->name());
        return names;
    }
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, MusicLoopsUntilStoppedSoundsGoAfterTheirClip) {
    EXPECT_EQ(audio->transform()->position(), engine::vec3(0)) << "moved to the origin";
    audio->PlayMusic("L2DLoop");
    // The same clip again yields a second child; a repeat neither replaces nor merges with the
    // music already playing.
    audio->PlayMusic("L2DLoop");
    audio->PlaySound("L2DBeep");
    RunFrames(1);
    EXPECT_EQ(Children(), (std::vector<std::string>{"AudioMusic::L2DLoop", "AudioMusic::L2DLoop",
                                                    "AudioSound::L2DBeep"}));
    auto* music = audio->gameObject()->childObject(0)->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    auto* beep = audio->gameObject()->childObject(2)->GetComponent<engine::AudioSource>();
    ASSERT_NE(beep, nullptr);
    EXPECT_FALSE(beep->loop);
    EXPECT_TRUE(beep->isPlaying());
    // Copied to a local because the beep's object, and the source with it, is gone after the next
    // run of frames.
    const float length = beep->clip->length();
    EXPECT_NEAR(length, 0.25f, 0.01f);

    RunSeconds(length + 0.1f);
    EXPECT_EQ(Children(), (std::vector<std::string>{"AudioMusic::L2DLoop", "AudioMusic::L2DLoop"}))
        << "the sound's object went once its clip had played";

    // Started before StopMusic, so that a live sound is there to survive it.
    audio->PlaySound("L2DBeep");
    audio->StopMusic();
    RunFrames(1);
    EXPECT_EQ(Children(), (std::vector<std::string>{"AudioSound::L2DBeep"})) << "sounds are left alone";
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AudioManagerTest, SwitchesOffAndMissingClipsMakeNothing) {
    OptionsInterface::SetMusic(false);
    OptionsInterface::SetSound(false);
    audio->PlayMusic("L2DLoop");
    audio->PlaySound("L2DBeep");
    RunFrames(1);
    // A request made while the switch was off must be dropped, not held back until it is on again.
    OptionsInterface::SetMusic(true);
    RunFrames(1);
    EXPECT_TRUE(Children().empty()) << "switching on later starts nothing";

    OptionsInterface::SetSound(true);
    // Both switches are on by now, so only the unknown clip name can keep the list empty.
    audio->PlayMusic("NoSuchClip");
    audio->PlaySound("NoSuchClip");
    RunFrames(1);
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(LogContains("AudioManager: no audio clip \"NoSuchClip\""));
}

}  // namespace
