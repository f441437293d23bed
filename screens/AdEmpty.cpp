/*
 * Carries a rewarded video from request to payout and passes the remaining advert requests to the
 * host by method name. ShowRewardPanel stores the action in onReward; RequestVideo then freezes
 * game time and ADShowReward asks the host, or answers itself while AdTag is false.
 * ReceiveRewardFromAndroid ends the wait and runs the stored action. Update and OnSceneLoaded end
 * the wait when no answer comes, so videoRequested_ and timeScaleBefore_ are shared by all these
 * paths. Because the answer can arrive inside the request call itself, state is set before asking
 * and cleared before paying.
 */
#include "screens/AdEmpty.h"

#include "core/Singleton.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/detail/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/AdvertisingSystem.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AdEmpty)

AdEmpty::platformName AdEmpty::platform = AdEmpty::platformName::VIVO;

namespace {

constexpr const char* kRewardDialogPath = "CustomCanvas/Panel/RewardDialog";
constexpr const char* kLoopDialogPath = "CustomCanvas/Panel/LoopDialog";
constexpr const char* kReward = "Reward";

// Holds the one registered manager, which Awake sets and OnDestroy clears. The Ref is allocated on
// first use and never deleted, so no destructor runs on it at program exit; the initialiser runs
// once, so the reset callback is registered once too.
engine::Ref<AdEmpty>& LiveInstance() {
    static engine::Ref<AdEmpty>* live = [] {
        auto* r = new engine::Ref<AdEmpty>();
        // A new run of the engine in the same process starts as a fresh program would.
        SingletonRegistry::Register([r] {
            *r = nullptr;
            // The channel is static and outlives any manager, so it has to be reset here along
            // with the reference; otherwise a channel read in one run would remain when the next
            // run's host gives none.
            AdEmpty::platform = AdEmpty::platformName::VIVO;
        });
        return r;
    }();
    return *live;
}

// Accepts null and skips SetActive when the object is already in the wanted state, so callers can
// hide a dialog without checking whether it exists or is open.
void Show(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

}  // namespace

// The strings are separate from the C++ identifiers: renaming a member here does not rename what
// it is registered as, and the host's two messages are addressed by these names.
void AdEmpty::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("Loading1", &AdEmpty::Loading1);
    d.Field("Loading2", &AdEmpty::Loading2);
    d.Method("ReceiveRewardFromAndroid", &AdEmpty::ReceiveRewardFromAndroid);
    d.Method("SetAdTagToTrue", &AdEmpty::SetAdTagToTrue);
    d.Method("Btn_Yes", &AdEmpty::Btn_Yes);
    d.Method("Btn_No", &AdEmpty::Btn_No);
    d.Method("Btn_YesLoop", &AdEmpty::Btn_YesLoop);
    d.Method("Btn_NoLoop", &AdEmpty::Btn_NoLoop);
    d.Method("SignoutOnlyAccount", &AdEmpty::SignoutOnlyAccount);
    d.Method("Btn_DisableShowBanner", &AdEmpty::Btn_DisableShowBanner);
    d.Method("Btn_EnableShowBanner", &AdEmpty::Btn_EnableShowBanner);
    d.Method("Btn_CloseNativeAd", &AdEmpty::Btn_CloseNativeAd);
    d.Method("ADShowKaiPing", &AdEmpty::ADShowKaiPing);
    d.Method("ADShowBanner", &AdEmpty::ADShowBanner);
    d.Method("ADShowChaPing", &AdEmpty::ADShowChaPing);
    d.Method("ADShowMoreExciting", &AdEmpty::ADShowMoreExciting);
    d.Method("YinSiZhengCe", &AdEmpty::YinSiZhengCe);
}

AdEmpty* AdEmpty::Instance() {
    return LiveInstance().get();
}

// Relies on Awake running inside Instantiate: nothing here assigns the instance, so the second
// Instance() check is what shows that the new object really carried an AdEmpty.
AdEmpty* AdEmpty::Get() {
    if (AdEmpty* live = Instance()) return live;
    const engine::Template tpl = engine::Resources::LoadTemplate(kTemplateName);
    if (!tpl) {
        engine::Debug::LogError(engine::Str("AdEmpty: no advert manager, and its template \"", kTemplateName,
                                            "\" is missing; adverts and rewarded videos are off"));
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(tpl);
    if (!obj) return nullptr;
    obj->SetName(kObjectName);
    if (!Instance()) {
        engine::Debug::LogError(
            engine::Str("AdEmpty: template \"", kTemplateName, "\" has no AdEmpty on its root object"));
        // Without a registered manager the object is useless, and leaving it would add one more
        // copy at every later call to Get.
        engine::DestroyImmediate(obj);
    }
    return Instance();
}

// Covers the reward dialog and the video wait but not the loop dialog. With only the loop dialog
// open this returns false while PlayStopped returns true.
bool AdEmpty::RewardPending() {
    const AdEmpty* live = Instance();
    return live && (live->videoRequested_ || (live->rewardDialog && live->rewardDialog->activeSelf()));
}

bool AdEmpty::PlayStopped() {
    const AdEmpty* live = Instance();
    return live && (live->videoRequested_ || live->dialogShowing());
}

bool AdEmpty::dialogShowing() const {
    return (rewardDialog && rewardDialog->activeSelf()) || (loopDialog && loopDialog->activeSelf());
}

void AdEmpty::Awake() {
    engine::Debug::Log("awake()...");
    // The first manager to wake stays. Loading a scene that holds its own copy makes that copy
    // destroy itself, and the survivor keeps its pending action and AdTag.
    if (AdEmpty* live = Instance(); live && live != this) {
        engine::Debug::Log("销毁自身");
        // Start and Update test this flag, so a copy that still gets called after Destroy neither
        // subscribes to scene loads nor touches the time scale.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    engine::Debug::Log("赋值自身instance");
    // From here on Instance() finds this object. Get depends on this happening in Awake and not in
    // Start.
    LiveInstance() = this;
    engine::DontDestroyOnLoad(gameObject());
    // The bridge logs a host that cannot be reached; an empty or unknown channel changes nothing.
    if (const auto channel = engine::Host::GetStaticText("platformName")) {
        if (*channel == "MI")
            platform = platformName::MI;
        else if (*channel == "VIVO")
            platform = platformName::VIVO;
        else if (*channel == "OPPO")
            platform = platformName::OPPO;
    }
}

void AdEmpty::Start() {
    if (duplicate_) return;
    // The log goes quiet only in a phone build; the desktop program and the tests keep it.
    if (engine::Host::activity().phoneBuild()) engine::Debug::SetEnabled(false);
    // Registered with this as the owner, which is the key OnDestroy uses to remove it; the lambda
    // holds a raw this and must not outlive the component.
    engine::SceneManager::sceneLoaded().Add([this](engine::Scene* scene) { OnSceneLoaded(scene); }, this);
    // Gives Update a starting point. Left at 0, the first step would be the whole time since
    // startup: 40 s of loading would pass the 30 s limit at once for a video requested before that
    // frame.
    lastRealtime_ = engine::Time::realtimeSinceStartupAsDouble();
    hadFocus_ = engine::detail::InputFocused();
}

void AdEmpty::OnDestroy() {
    engine::SceneManager::sceneLoaded().RemoveOwner(this);
    // A duplicate is destroyed while the real manager lives on, so only the registered object may
    // clear the reference.
    if (Instance() == this) LiveInstance() = nullptr;
}

// Watches an open video request. It measures real time because the request has set the time scale
// to 0, so scaled time would not advance.
void AdEmpty::Update() {
    if (duplicate_) return;
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    const double step = now - lastRealtime_;
    // Clock and focus are recorded every frame, even with no request open. A later request then
    // counts only from the latest frame, and a focus change from before it is not mistaken for the
    // video closing.
    lastRealtime_ = now;
    const bool focused = engine::detail::InputFocused();
    const bool regained = focused && !hadFocus_;
    hadFocus_ = focused;
    // Nothing below applies without an open request, so a focus change at any other time leaves
    // the time scale alone.
    if (!videoRequested_) return;
    if (regained) {
        // The video's activity has closed without an answer (yet): a late "Reward" still pays.
        engine::Debug::Log("AdEmpty: the window has the focus again; game time goes on");
        EndVideoWait(timeScaleBefore_);
        return;
    }
    // While the video covers the game the window has no focus: that time is the video's own.
    if (focused) waitedSeconds_ += step;
    if (waitedSeconds_ >= kAnswerWaitSeconds) {
        engine::Debug::LogWarning(engine::Str("AdEmpty: the host has not answered the rewarded video in ",
                                              kAnswerWaitSeconds, " s; game time goes on"));
        EndVideoWait(timeScaleBefore_);
    }
}

void AdEmpty::OnSceneLoaded(engine::Scene* scene) {
    (void)scene;
    // Nothing asked for in the scene that has gone may run in the new one.
    onReward = nullptr;
    // Reads the fields directly instead of calling RewardDialog(), so a scene load never searches
    // for a dialog that has not been used yet.
    Show(rewardDialog, false);
    Show(loopDialog, false);
    // A new scene starts with time running, whatever the old one had stopped it for.
    if (videoRequested_) EndVideoWait(1.f);
}

// --- dialogs ---

engine::GameObject* AdEmpty::FindDialog(const char* path, void (AdEmpty::*yes)(), void (AdEmpty::*no)()) {
    // Looks up a dialog below the manager and wires its two buttons. Each call adds listeners, so
    // it must run once per dialog object; RewardDialog and LoopDialog ensure that by keeping the
    // result.
    engine::Transform* t = transform()->Find(path);
    if (!t) {
        engine::Debug::LogError(
            engine::Str("AdEmpty: '", gameObject()->name(), "' has no dialog \"", path, "\""));
        return nullptr;
    }
    // The listeners capture a Ref and test it at click time, since a button may be clicked when
    // the manager can no longer be used.
    engine::Ref<AdEmpty> self(this);
    auto bind = [&](const char* button, void (AdEmpty::*handler)()) {
        engine::Transform* b = t->Find(button);
        auto* widget = b ? b->gameObject()->GetComponent<engine::Button>() : nullptr;
        // A missing button is logged and skipped; the dialog is still returned and can be shown
        // with the other button working.
        if (!widget) {
            engine::Debug::LogError(
                engine::Str("AdEmpty: dialog \"", path, "\" has no button \"", button, "\""));
            return;
        }
        widget->onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind("Button_Yes", yes);
    bind("Button_No", no);
    return t->gameObject();
}

engine::GameObject* AdEmpty::RewardDialog() {
    // A failed search leaves the field null, so the next call searches and logs again.
    if (!rewardDialog) rewardDialog = FindDialog(kRewardDialogPath, &AdEmpty::Btn_Yes, &AdEmpty::Btn_No);
    return rewardDialog;
}

engine::GameObject* AdEmpty::LoopDialog() {
    if (!loopDialog) loopDialog = FindDialog(kLoopDialogPath, &AdEmpty::Btn_YesLoop, &AdEmpty::Btn_NoLoop);
    return loopDialog;
}

engine::GameObject* AdEmpty::GetCanvas() {
    if (!canvas) {
        engine::Transform* t = transform()->Find("CustomCanvas");
        canvas = t ? t->gameObject() : engine::GameObject::FindWithTag("CustomCanvas");
    }
    return canvas;
}

void AdEmpty::ShowRewardPanel(const std::string& dialog, NoneParamDelegate action) {
    // Stored before anything else because RequestVideo may pay within this same call when AdTag is
    // false. It also replaces the action of an earlier unanswered request.
    onReward = std::move(action);
    engine::GameObject* panel = dialog.empty() ? nullptr : RewardDialog();
    if (!panel) {
        // No text (or a template without the dialog, already logged): straight to the video.
        RequestVideo();
        return;
    }
    if (engine::Transform* t = panel->transform()->Find("Text_Dialog"))
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = dialog;
    Show(panel, true);
}

void AdEmpty::ShowRewardPanel(const std::string& dialog) {
    // The empty action displaces one left by an earlier request, so the answer to this video
    // cannot pay that older reward.
    onReward = [] {};
    if (engine::GameObject* panel = RewardDialog()) {
        if (engine::Transform* t = panel->transform()->Find("Text_Dialog"))
            if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = dialog;
        Show(panel, true);
    }
    // Asked for in the same call, with or without the dialog; it does not wait for Btn_Yes.
    RequestVideo();
}

void AdEmpty::Btn_Yes() {
    // Hidden before the request: with AdTag false the reward runs inside RequestVideo and may open
    // this dialog again, which a later hide would close.
    Show(RewardDialog(), false);
    RequestVideo();
}

void AdEmpty::Btn_No() {
    Show(RewardDialog(), false);
    // Declined: nothing asked for here may be paid by a later answer.
    onReward = nullptr;
}

void AdEmpty::ShowLoopDialog() {
    // Does nothing in the scene with build index 0.
    if (engine::SceneManager::activeSceneBuildIndex() == 0) return;
    // Passing true gets past the MI-only rule in ADShowNative, so the native advert accompanies
    // this dialog on every channel.
    ADShowNative(true);
    Show(LoopDialog(), true);
}

void AdEmpty::Btn_YesLoop() {
    Show(LoopDialog(), false);
    // The loop video pays nothing itself; the empty action also drops any reward still waiting.
    onReward = [] {};
    RequestVideo();
}

void AdEmpty::Btn_NoLoop() {
    Show(LoopDialog(), false);
    // Declining the video leads to an interstitial request, which becomes a native advert on OPPO.
    ADShowChaPing();
}

void AdEmpty::Loading(engine::GameObject* panel) {
    if (!panel) return;
    StartRoutine(ShowForAWhile(panel));
}

engine::Routine AdEmpty::ShowForAWhile(engine::Ref<engine::GameObject> panel) {
    Show(panel, true);
    // Waits in real time, so the panel is hidden after 4 s even while a video request holds the
    // time scale at 0.
    co_await engine::WaitForSecondsRealtime(kLoadingSeconds);
    Show(panel, false);
}

// --- rewarded video ---

void AdEmpty::RequestVideo() {
    // A second request while one waits keeps the time scale from before the first.
    if (!videoRequested_) {
        // Example: at scale 1 the first request saves 1 and sets 0. Reading the scale again on a
        // second request would save 0, and the answer would leave the game frozen.
        timeScaleBefore_ = engine::Time::timeScale();
        videoRequested_ = true;
    }
    // Each request, a repeated one included, gets the full answer time.
    waitedSeconds_ = 0;
    engine::Time::SetTimeScale(0.f);
    // Must come last. With AdTag false the answer arrives inside this call, and EndVideoWait would
    // ignore it if videoRequested_ were not yet set, leaving time stopped by the lines above.
    ADShowReward(kReward);
}

void AdEmpty::EndVideoWait(float timeScale) {
    // Only the first end of a request sets the time scale. If regained focus has already restored
    // it, a late answer leaves alone whatever scale the game has set since.
    if (!videoRequested_) return;
    videoRequested_ = false;
    waitedSeconds_ = 0;
    engine::Time::SetTimeScale(timeScale);
}

void AdEmpty::ADShowReward(const std::string& award) {
    if (AdTag) {
        AdvertisingSystem::ADShowReward(award);
        return;
    }
    // A phone without an advert service: the reward is granted without a video.
    engine::Debug::Log("ADShowReward:" + award);
    // Uses the same entry point as the host, so the wait ends and the action runs before
    // RequestVideo returns.
    ReceiveRewardFromAndroid(award);
}

void AdEmpty::ReceiveRewardFromAndroid(const std::string& text) {
    // Time first, so a reward that asks for another video stops it again.
    EndVideoWait(timeScaleBefore_);
    if (text != kReward) return;  // not watched: nothing paid, the action stays for a new answer
    NoneParamDelegate reward = std::move(onReward);
    // Cleared before the call, so the action may store a new one through ShowRewardPanel without
    // losing it, and a second "Reward" cannot pay the same action twice.
    onReward = nullptr;
    InvokeCallback(reward);
}

void AdEmpty::SetAdTagToTrue() {
    // From now on ADShowReward goes to the host instead of paying at once; nothing in this class
    // sets it back.
    AdTag = true;
}

// --- host calls ---

namespace {
// A null logText means the call is made without a log line, as for SignoutOnlyAccount.
void CallLogged(const char* logText, const char* method) {
    if (logText) engine::Debug::Log(logText);
    engine::Host::Call(method);
}
}  // namespace

void AdEmpty::SignoutOnlyAccount() {
    CallLogged(nullptr, "SignOutOnlyAccount");
}
void AdEmpty::Btn_DisableShowBanner() {
    CallLogged("DisableShowBanner", "DisableShowBanner");
}
void AdEmpty::Btn_EnableShowBanner() {
    CallLogged("EnableShowBanner", "EnableShowBanner");
}
void AdEmpty::Btn_CloseNativeAd() {
    // The host's method has a different name from the one logged.
    CallLogged("CloseNativeAd", "DestroyNativeAd");
}

void AdEmpty::ADShowKaiPing() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner() {
    AdvertisingSystem::ADShowBanner();
}

void AdEmpty::ADShowNative(bool apply) {
    // On VIVO and OPPO the request goes out only with apply set; otherwise it ends in a log line.
    if (platform == platformName::MI || apply) {
        AdvertisingSystem::ADShowNative();
        return;
    }
    engine::Debug::Log("非小米平台，原生已禁用");
}

void AdEmpty::ADShowNative_IntervalTime() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}

void AdEmpty::ADShowChaPing() {
    if (platform == platformName::OPPO) {
        // Calls AdvertisingSystem directly, because this class's own ADShowNative would refuse
        // OPPO without apply.
        AdvertisingSystem::ADShowNative();
        engine::Debug::Log("OPPO平台插屏自动转化为原生");
        return;
    }
    AdvertisingSystem::ADShowChaPing();
}

void AdEmpty::ADShowQuit() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe() {
    AdvertisingSystem::YinSiZhengCe();
}

// The static forms need no manager and skip the channel rules: ADShowChaPing_Static asks for an
// interstitial on OPPO too, and ADShowNative_Static works on every channel.
void AdEmpty::ADShowKaiPing_Static() {
    AdvertisingSystem::ADShowKaiPing();
}
void AdEmpty::ADShowBanner_Static() {
    AdvertisingSystem::ADShowBanner();
}
void AdEmpty::ADShowNative_Static() {
    AdvertisingSystem::ADShowNative();
}
void AdEmpty::ADShowNative_IntervalTime_Static() {
    AdvertisingSystem::ADShowNative_IntervalTime();
}
void AdEmpty::ADShowNative_IntervalNumber_Static() {
    AdvertisingSystem::ADShowNative_IntervalNumber();
}
void AdEmpty::ADShowChaPing_Static() {
    AdvertisingSystem::ADShowChaPing();
}
void AdEmpty::ADShowQuit_Static() {
    AdvertisingSystem::ADShowQuit();
}
void AdEmpty::ADShowMoreExciting_Static() {
    AdvertisingSystem::ADShowMoreExciting();
}
void AdEmpty::ADShowMobileType_Static() {
    AdvertisingSystem::ADShowMobileType();
}
void AdEmpty::YinSiZhengCe_Static() {
    AdvertisingSystem::YinSiZhengCe();
}

}  // namespace Rotmarch
