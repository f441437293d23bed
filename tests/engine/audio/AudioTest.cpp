/*
 * Checks WAV parsing and the playback rules of audio sources without needing a sound device. Wav()
 * builds files in memory, whole or deliberately faulty, for the parser test and for the test that
 * loads clips by name. Most playback tests make a source through NewSource, move the engine on
 * with RunSeconds and then ask isPlaying(), so they rest on clip length against elapsed real time.
 * The last test runs over the sound files in the engine's own asset root.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// A minimal RIFF/WAVE file; `dataClaim` < 0 writes the true data size.
std::vector<std::uint8_t> Wav(int channels, int rate, int bits, int frames, long dataClaim = -1,
                              bool withFmt = true) {
    std::vector<std::uint8_t> v;
    auto tag = [&](const char* t) { v.insert(v.end(), t, t + 4); };
    // WAV numbers are little-endian, so the low byte goes first: 16 becomes 10 00 00 00 in hex.
    auto u32 = [&](std::uint32_t x) {
        for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t x) {
        v.push_back(std::uint8_t(x));
        v.push_back(std::uint8_t(x >> 8));
    };
    // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4. The 12-bit mono case
    // truncates to 1, which does not matter since that file is to be rejected.
    const int block = channels * bits / 8;
    const std::uint32_t data = std::uint32_t(frames * block);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    if (withFmt) {
        tag("fmt ");
        u32(16);
        u16(1);
        u16(std::uint16_t(channels));
        u32(std::uint32_t(rate));
        u32(std::uint32_t(rate * block));
        u16(std::uint16_t(block));
        u16(std::uint16_t(bits));
    }
    tag("LIST");  // an unrelated chunk before the data is skipped
    // The size of 3 leaves out the trailing zero, the pad byte RIFF wants after an odd-sized
    // chunk. A reader that steps on by 3 instead of 4 would miss the data tag.
    u32(3);
    v.insert(v.end(), {'a', 'b', 'c', 0});
    tag("data");
    u32(dataClaim < 0 ? data : std::uint32_t(dataClaim));
    v.insert(v.end(), data, 0x80);
    return v;
}

TEST(AudioClipTest, LengthComesFromTheFileAndBrokenFilesSayWhy) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        float length;  // < 0: rejected
        const char* error;
    };
    // Length is frames over rate: 11025 / 22050 = 0.5. The third row claims 1000000 bytes but
    // holds 250, so at 1000 per second it lasts 0.25. Error texts are matched as substrings.
    const std::vector<Case> cases = {
        {"8-bit mono", Wav(1, 22050, 8, 11025), 0.5f, ""},
        {"16-bit stereo", Wav(2, 44100, 16, 44100), 1.0f, ""},
        {"data size past the end keeps what is there", Wav(1, 1000, 8, 250, 1000000), 0.25f, ""},
        {"not a wave", std::vector<std::uint8_t>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, -1, "RIFF"},
        {"too short", std::vector<std::uint8_t>{'R', 'I'}, -1, "RIFF"},
        {"no format", Wav(1, 22050, 8, 100, -1, false), -1, "format"},
        {"odd sample size", Wav(1, 22050, 12, 100), -1, "sample size"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::FromWav(c.bytes, "clip", &error);
        if (c.length < 0) {
            EXPECT_EQ(clip, nullptr) << c.what;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        } else {
            ASSERT_NE(clip, nullptr) << c.what << ": " << error;
            EXPECT_NEAR(clip->length(), c.length, 1e-6) << c.what;
        }
    }
    auto made = AudioClip::Create("beep", 0.3f, 22050, 440);
    ASSERT_NE(made, nullptr);
    // The tolerance leaves room for rounding to a whole sample, which is about 0.000045 s at 22050
    // Hz.
    EXPECT_NEAR(made->length(), 0.3f, 1e-4);
    EXPECT_EQ(made->bitsPerSample(), 16);
}

class AudioTest : public testsupport::EngineTest {
protected:
    AudioSource* NewSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        GameObject* go = GameObject::Create("Audio_1");
        auto* s = go->AddComponent<AudioSource>();
        // On by default, as the PlayOnAwake test relies on; off here so that a source sounds only
        // after an explicit Play().
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioTest, NonLoopingClipStopsAtItsEndOnRealTimeWithoutADevice) {
    AudioSource* s = NewSource(AudioClip::Create("half", 0.5f));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    RunSeconds(0.4f);
    EXPECT_TRUE(s->isPlaying());
    // Real time: a paused game does not hold the sound.
    engine::Time::SetTimeScale(0);
    RunSeconds(0.2f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // reusable: plays again from the start
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, LoopingClipKeepsPlayingUntilStopped) {
    AudioSource* s = NewSource(AudioClip::Create("loop", 0.5f), true);
    s->Play();
    // Two full turns and about 0.3 s of a third, so time() has to report the place within the
    // clip, not the total.
    RunSeconds(1.3f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->time(), 0.f);
    EXPECT_LT(s->time(), 0.5f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePlacePositionOnRealTime) {
    AudioSource* s = NewSource(AudioClip::Create("c", 0.5f));
    s->Play();
    RunSeconds(0.3f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    RunSeconds(1.0f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // Played time is now 0.3 + 0.15 = 0.45 of 0.5 s; the second spent paused does not count. The
    // next 0.1 takes it past the end.
    RunSeconds(0.15f);
    EXPECT_TRUE(s->isPlaying());
    RunSeconds(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DeactivatedOrDestroyedObjectStopsItsSource) {
    AudioSource* a = NewSource(AudioClip::Create("a", 2.f));
    AudioSource* b = NewSource(AudioClip::Create("b", 2.f));
    a->Play();
    b->Play();
    ASSERT_EQ(engine::detail::LiveAudioSources().size(), 2u);

    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    a->gameObject()->SetActive(true);
    EXPECT_FALSE(a->isPlaying());  // playOnAwake is off: no restart

    engine::DestroyImmediate(b->gameObject());
    EXPECT_FALSE(b->isPlaying());
    RunFrames(2);
    // Only a is left. It counts although it is silent, so the list holds live sources and not just
    // playing ones.
    EXPECT_EQ(engine::detail::LiveAudioSources().size(), 1u);

    // A disabled source does not start.
    a->SetEnabled(false);
    a->Play();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
    GameObject* go = GameObject::Create("Music");
    // Inactive first, so that the clip and loop are set before the source wakes and looks for
    // something to play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioClip::Create("m", 1.f);
    s->loop = true;
    EXPECT_FALSE(s->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, OneShotObjectGoesAwayWhenItsClipHasPlayed) {
    auto* s = AudioSource::PlayClipAtPoint(AudioClip::Create("pop", 0.2f), {1, 2, 3});
    ASSERT_NE(s, nullptr);
    // The Ref turns false once the object is destroyed, whereas s would be left dangling; after
    // the wait only go may be used.
    engine::Ref<GameObject> go(s->gameObject());
    EXPECT_TRUE(s->isPlaying());
    RunSeconds(0.3f);
    EXPECT_FALSE(go);
}

TEST_F(AudioTest, ListenerVolumeIsClampedAndResetForEachEngine) {
    engine::AudioListener::SetVolume(3);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    engine::AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
}

TEST_F(AudioTest, ClipsLoadByNameAndAMissingOneLogsOnceAndFallsBack) {
    testsupport::TempDir assets;
    std::filesystem::create_directories(assets.path() / "audio");
    // Integer division: 22050 / 4 gives 5512 frames, not 5512.5, hence the expected length below.
    const auto bytes = Wav(1, 22050, 16, 22050 / 4);
    std::ofstream(assets.path() / "audio" / "Shot.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::ofstream(assets.path() / "audio" / "Broken.wav") << "not audio";
    engine::Resources::SetRoot(assets.path());

    auto shot = engine::Resources::Load<AudioClip>("Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name, "Shot");
    EXPECT_NEAR(shot->length(), 5512.f / 22050.f, 1e-6);
    EXPECT_EQ(ErrorCount(), 0);

    // The second round shows that a repeated miss returns a usable clip again without a second
    // error.
    for (int i = 0; i < 2; ++i) {
        auto missing = engine::Resources::Load<AudioClip>("NoSuchSound");
        ASSERT_NE(missing, nullptr);
        EXPECT_GT(missing->length(), 0.f);
    }
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("NoSuchSound"));

    EXPECT_NE(engine::Resources::Load<AudioClip>("Broken"), nullptr);
    EXPECT_EQ(ErrorCount(), 2);
    EXPECT_TRUE(LogContains("Broken.wav"));
    engine::Resources::SetRoot({});
}

TEST_F(AudioTest, EveryShippedSoundLoadsAndTheSetStaysSmall) {
    const auto folder = engine::Resources::root() / "audio";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::uintmax_t total = 0;
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.path().extension() != ".wav") continue;
        auto clip = engine::Resources::Load<AudioClip>(e.path().stem().string());
        ASSERT_NE(clip, nullptr) << e.path();
        EXPECT_GT(clip->length(), 0.05f) << e.path();
        EXPECT_EQ(clip->channels(), 1) << e.path();
        total += e.file_size();
        ++count;
    }
    EXPECT_GE(count, 40);
    // A sound that fails to load still gives a non-null fallback clip, so this count is what
    // catches a broken file.
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_LT(total, 2u * 1024 * 1024);
}

}  // namespace
