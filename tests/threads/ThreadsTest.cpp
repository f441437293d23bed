// The parts of the game that other threads touch, with those threads really running alongside the
// frames (the thread sanitizer build runs this suite to find races between them). The engine's
// core runs alone here, without the other modules, so that build stays small.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/ThreadScript.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"

using namespace engine;
using Rotmarch::ThreadScript;

namespace {

// Records what reaches it and on which thread.
class ThreadedListener : public Component {
    ENGINE_COMPONENT(ThreadedListener)
public:
    static void Describe(Describer& d);
    std::vector<std::string> received;
    int rewards = 0;
    int offMainThread = 0;
    std::thread::id mainThread = std::this_thread::get_id();
    void Receive(std::string text) {
        offMainThread += std::this_thread::get_id() != mainThread;
        received.push_back(std::move(text));
    }
    void ReceiveRewardFromAndroid(std::string) {
        offMainThread += std::this_thread::get_id() != mainThread;
        ++rewards;
    }
};
ENGINE_REGISTER_COMPONENT(ThreadedListener)
void ThreadedListener::Describe(Describer& d) {
    Component::Describe(d);
    d.Method("Receive", &ThreadedListener::Receive);
    d.Method("ReceiveRewardFromAndroid", &ThreadedListener::ReceiveRewardFromAndroid);
}

class ThreadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataRoot_ = std::filesystem::temp_directory_path() /
                    ("rotmarch-threads-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataRoot_);
        Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
        Debug::SetForceEnabled(true);
        Debug::ClearCapture();
        EngineOptions options;
        options.headless = true;
        options.dataRoot = dataRoot_;
        Engine::Init(options);
    }
    void TearDown() override {
        Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataRoot_, ec);
    }
    static void RunFrames(int n) { Engine::RunFrames(n, 1.f / 60.f); }

private:
    std::filesystem::path dataRoot_;
};

TEST_F(ThreadsTest, HostMessagesFromSeveralThreadsArriveOnTheMainThreadInTheirOrder) {
    auto* l = GameObject::Create("AdManager")->AddComponent<ThreadedListener>();
    // The desktop stand-in answers a rewarded video from the main thread, into the same queue.
    Host::Install(std::make_unique<DesktopHost>("", "AdManager"));
    constexpr int kSenders = 4;
    constexpr int kEach = 250;
    constexpr int kPerFrame = 25;  // a sender waits for the next frame after this many
    std::atomic<long> frames{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < kSenders; ++t)
        senders.emplace_back([t, &frames, &stop] {
            for (int i = 0; i < kEach; ++i) {
                Host::SendMessage("AdManager", "Receive", std::to_string(t) + ":" + std::to_string(i));
                if (i % kPerFrame != kPerFrame - 1) continue;
                const long seen = frames;
                while (frames == seen && !stop) std::this_thread::yield();
            }
        });
    // The frames deliver while the senders are still sending, so the queue is filled and
    // emptied at the same time.
    int calls = 0;
    for (int frame = 0; frame < 20000 && l->received.size() < size_t(kSenders * kEach); ++frame) {
        RunFrames(1);
        ++frames;
        if (frame % 4 == 0 && Host::Call("ADShowReward", "Reward")) ++calls;
        (void)Host::pendingMessages();
    }
    stop = true;
    for (std::thread& s : senders) s.join();
    RunFrames(1);

    ASSERT_EQ(l->received.size(), size_t(kSenders * kEach));
    EXPECT_EQ(l->rewards, calls);
    EXPECT_EQ(l->offMainThread, 0);
    std::vector<int> next(kSenders, 0);
    for (const std::string& m : l->received) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(m.c_str(), "%d:%d", &t, &i), 2) << m;
        ASSERT_TRUE(t >= 0 && t < kSenders) << m;
        EXPECT_EQ(i, next[t]) << "sender " << t << " out of order";
        next[t] = i + 1;
    }
    EXPECT_EQ(Host::pendingMessages(), 0u);
}

// One line the worker logs after writing the shared vector: three values drawn from 0..10.
bool WorkerWrote() {
    for (const LogEntry& e : Debug::Captured()) {
        float x = -1, y = -1, z = -1;
        if (std::sscanf(e.text.c_str(), "(%f, %f, %f)", &x, &y, &z) == 3 && x >= 0 && x <= 10 && y >= 0 &&
            y <= 10 && z >= 0 && z <= 10)
            return true;
    }
    return false;
}

TEST_F(ThreadsTest, WorkerWritesTheSharedVectorWhileFramesOverwriteIt) {
    GameObject* obj = GameObject::Create("ThreadTest");
    auto* script = obj->AddComponent<ThreadScript>();
    // Frames at about their real pace until the worker has been through one round (3 s pause,
    // then its writes with a pause inside the lock), reading the vector between frames.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(ThreadScript::kPauseMs + 3 * ThreadScript::kInnerPauseMs + 3000);
    bool wrote = false;
    while (!wrote && std::chrono::steady_clock::now() < deadline) {
        RunFrames(1);
        (void)ThreadScript::Shared();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        wrote = WorkerWrote();
    }
    EXPECT_TRUE(wrote) << "the worker never wrote the shared vector";
    EXPECT_TRUE(script->running());
    RunFrames(1);
    EXPECT_EQ(ThreadScript::Shared(), vec3(800, 800, 800));
    // Disabling stops and joins it.
    obj->SetActive(false);
    EXPECT_FALSE(script->running());
}

}  // namespace
