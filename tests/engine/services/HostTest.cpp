/*
 * Checks messages from the host to the game and calls from the game to the host. A message names
 * an object, a method and sometimes a text; it waits in a queue until a frame delivers it through
 * the methods that HostListener registers. The listener records what arrives, so the tests run
 * frames and then compare its list. Calls go the other way, to whichever host is installed: a
 * scripted one that can answer with messages, or the desktop one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "tests/engine/services/ServicesFixture.h"
#include "tests/support/ScriptedHost.h"

using namespace engine;

namespace {

// What an advert manager registers for the host's two messages.
class HostListener : public Component {
    ENGINE_COMPONENT(HostListener)
public:
    static void Describe(Describer& d);
    std::vector<std::string> received;
    long frameOfLast = -1;
    void ReceiveRewardFromAndroid(std::string text) {
        received.push_back("reward:" + text);
        frameOfLast = Time::frameCount();
    }
    void SetAdTagToTrue() {
        received.push_back("adtag");
        frameOfLast = Time::frameCount();
    }
};
ENGINE_REGISTER_COMPONENT(HostListener)
void HostListener::Describe(Describer& d) {
    Component::Describe(d);
    // Messages find a method by the text given here, so these strings must stay equal to the names
    // that the tests send.
    d.Method("ReceiveRewardFromAndroid", &HostListener::ReceiveRewardFromAndroid);
    d.Method("SetAdTagToTrue", &HostListener::SetAdTagToTrue);
}

class HostTest : public servicestest::ServicesTest {
protected:
    // The object's name is the address that messages use, so the default has to match the target
    // in the tests.
    HostListener* MakeListener(const char* name = "AdManager") {
        return GameObject::Create(name)->AddComponent<HostListener>();
    }
};

TEST_F(HostTest, MessagesReachTheNamedObjectAtTheStartOfTheNextFrame) {
    HostListener* l = MakeListener();
    RunFrames(1);
    // Sent from the host's own thread, as a phone's activity does.
    std::thread([] { Host::SendMessage("AdManager", "ReceiveRewardFromAndroid", "Reward"); }).join();
    // The join above completes the first send before this one, so the queue order is fixed and the
    // list can be compared exactly.
    Host::SendMessage("AdManager", "SetAdTagToTrue");
    EXPECT_TRUE(l->received.empty());
    // Read before the frame runs: if the count is 7 here, the methods must see 8.
    const long next = Time::frameCount() + 1;
    RunFrames(1);
    EXPECT_EQ(l->received, (std::vector<std::string>{"reward:Reward", "adtag"}));
    EXPECT_EQ(l->frameOfLast, next);
    EXPECT_EQ(Host::pendingMessages(), 0u);
}

TEST_F(HostTest, UndeliverableMessagesAreLoggedAndDropped) {
    HostListener* l = MakeListener();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<HostListener>();
    hidden->SetActive(false);
    Host::SendMessage("Nobody", "SetAdTagToTrue");
    Host::SendMessage("Hidden", "SetAdTagToTrue");  // inactive objects are not found
    // The object is found this time but the method is not, so the log shows the call with its
    // argument.
    Host::SendMessage("AdManager", "NoSuchMethod", "x");
    RunFrames(2);
    EXPECT_TRUE(l->received.empty());
    EXPECT_TRUE(LogContains("no active object 'Nobody'"));
    EXPECT_TRUE(LogContains("no active object 'Hidden'"));
    EXPECT_TRUE(LogContains("NoSuchMethod(\"x\")"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(HostTest, ScriptedHostAnswersRewardedVideos) {
    HostListener* l = MakeListener();
    auto& host = testsupport::ScriptedHost::Install();
    host.SetStaticText("platformName", "OPPO");
    host.AnswerRewardedVideos("AdManager", "Reward");
    EXPECT_EQ(Host::GetStaticText("platformName"), "OPPO");
    EXPECT_TRUE(Host::Call("ADShowReward", "Reward"));
    EXPECT_TRUE(Host::Call("ADShowBanner"));
    RunFrames(1);
    // Replaces the answer for later calls; the first reply was already delivered by the frame
    // above.
    host.AnswerRewardedVideos("AdManager", "fail");
    Host::Call("ADShowReward", "Reward");
    host.SendAdTagToTrue("AdManager");
    RunFrames(1);
    EXPECT_EQ(l->received, (std::vector<std::string>{"reward:Reward", "reward:fail", "adtag"}));
    // Reward, banner and reward again make three; reading a static text and sending the ad tag are
    // not recorded as calls.
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls()[0].arg, std::optional<std::string>("Reward"));
    EXPECT_EQ(host.calls()[1].method, "ADShowBanner");
    EXPECT_FALSE(host.calls()[1].arg);
    EXPECT_EQ(host.CallCount("ADShowReward"), 2);
}

TEST_F(HostTest, FailuresInsideTheHostAreSwallowedAndLogged) {
    auto& host = testsupport::ScriptedHost::Install();
    host.FailCallsTo("DestroyNativeAd");
    EXPECT_FALSE(Host::Call("DestroyNativeAd"));
    EXPECT_TRUE(LogContains("DestroyNativeAd() failed"));
    // This host was given no platformName, so the read yields no value and logs the field's name.
    EXPECT_FALSE(Host::GetStaticText("platformName"));
    EXPECT_TRUE(LogContains("platformName"));
}

TEST_F(HostTest, DesktopStandInLogsCallsAndServesTheChannel) {
    HostListener* l = MakeListener();
    Host::Install(std::make_unique<DesktopHost>("MI"));
    EXPECT_EQ(Host::GetStaticText("platformName"), "MI");
    EXPECT_TRUE(Host::Call("ADShowReward", "Reward"));
    EXPECT_TRUE(LogContains("ADShowReward(\"Reward\")"));
    RunFrames(3);
    EXPECT_TRUE(l->received.empty());  // no advert service: nothing ever comes back
    Host::Install(std::make_unique<DesktopHost>());
    // An unnamed desktop host still has the field, as an empty text, while an unknown field gives
    // no value at all.
    EXPECT_EQ(Host::GetStaticText("platformName"), "");
    EXPECT_FALSE(Host::GetStaticText("otherField"));
}

TEST_F(HostTest, ShutdownRestoresTheStandInAndDropsPendingMessages) {
    testsupport::ScriptedHost::Install();
    Host::SendMessage("AdManager", "SetAdTagToTrue");
    // The test runs no frame after sending, so the zero count below comes from the restart and not
    // from a delivery.
    Restart();
    EXPECT_STREQ(Host::activity().name(), "desktop");
    EXPECT_EQ(Host::pendingMessages(), 0u);
}

}  // namespace
