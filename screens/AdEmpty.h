#pragma once
// The advert manager: one component, kept across scene loads, that asks the host activity for
// adverts by name, reads the host's store channel once, shows a confirmation dialog before a
// rewarded video, runs the reward when the host reports success and stops game time while a
// video is asked for.
//
// The host addresses its two messages (ReceiveRewardFromAndroid, SetAdTagToTrue) to the object
// named kObjectName. The menu scene holds the manager; a level entered directly gets one from
// the template kTemplateName the first time a screen asks for it.
//
// Game time stands still from a confirmed request until the host answers, and never longer than
// the host can be expected to take: it goes on when the window gets the focus back (the video
// activity has closed), after kAnswerWaitSeconds of real time in which the window had the focus,
// or when a scene loads. The answer puts back the time scale that was in force before the request.
// A late "Reward" still pays, unless the scene it was asked in has gone.
#include <string>

#include "core/Delegates.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Rotmarch {

class AdEmpty : public engine::Component {
    ENGINE_COMPONENT(AdEmpty)
public:
    static void Describe(engine::Describer& d);

    enum class platformName { VIVO = 0, MI = 1, OPPO = 2 };

    static constexpr const char* kObjectName = "AdManager";
    static constexpr const char* kTemplateName = "AdEmpty";
    // Real seconds with the window focused that an unanswered video request may stop time.
    static constexpr float kAnswerWaitSeconds = 30.f;
    static constexpr float kLoadingSeconds = 4.f;

    // The live manager, or null.
    static AdEmpty* Instance();
    // The live manager, made from its template when there is none yet; null (one log line) when
    // the template is missing.
    static AdEmpty* Get();
    // The store channel, read from the host when the first manager woke (VIVO until then).
    static platformName platform;
    static platformName CurrentPlatform() { return platform; }
    // Whether a reward dialog is open or a rewarded video is waiting for its answer: play stands
    // still (the battle lets go of the mouse, the revive countdown waits).
    static bool RewardPending();
    static bool PlayStopped();

    bool AdTag = false;  // the host serves adverts; only the host sets it
    NoneParamDelegate onReward;
    engine::Ref<engine::GameObject> rewardDialog, loopDialog, canvas;
    engine::Ref<engine::GameObject> Loading1, Loading2;
    int delayShowTime = 300;
    int loopShowTime = 30;

    // The rewarded-video request: with an empty dialog text the video is asked for at once;
    // otherwise the confirmation dialog shows the text first.
    void ShowRewardPanel(const std::string& dialog, NoneParamDelegate action);
    // Shows the dialog and asks for a video whose reward does nothing.
    void ShowRewardPanel(const std::string& dialog);
    void ShowLoopDialog();
    // Shows the panel for kLoadingSeconds of real time, then hides it.
    void Loading(engine::GameObject* panel);
    // The manager's canvas, else the object tagged "CustomCanvas".
    engine::GameObject* GetCanvas();

    // Host to game.
    void ReceiveRewardFromAndroid(const std::string& text);
    void SetAdTagToTrue();

    // Dialog buttons.
    void Btn_Yes();
    void Btn_No();
    void Btn_YesLoop();
    void Btn_NoLoop();

    // Host calls bound to buttons.
    void SignoutOnlyAccount();
    void Btn_DisableShowBanner();
    void Btn_EnableShowBanner();
    void Btn_CloseNativeAd();

    // Game to host: the instance forms (three apply the rules below) and the plain static forms.
    void ADShowKaiPing();
    void ADShowBanner();
    // Asks the host for the video while it serves adverts; otherwise answers "award" at once.
    void ADShowReward(const std::string& award);
    // Only on MI unless forced.
    void ADShowNative(bool apply = false);
    void ADShowNative_IntervalTime();
    void ADShowNative_IntervalNumber();
    // On OPPO a native advert instead.
    void ADShowChaPing();
    void ADShowQuit();
    void ADShowMoreExciting();
    void ADShowMobileType();
    void YinSiZhengCe();
    static void ADShowKaiPing_Static();
    static void ADShowBanner_Static();
    static void ADShowNative_Static();
    static void ADShowNative_IntervalTime_Static();
    static void ADShowNative_IntervalNumber_Static();
    static void ADShowChaPing_Static();
    static void ADShowQuit_Static();
    static void ADShowMoreExciting_Static();
    static void ADShowMobileType_Static();
    static void YinSiZhengCe_Static();

    bool videoRequested() const { return videoRequested_; }
    bool dialogShowing() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* RewardDialog();
    engine::GameObject* LoopDialog();
    engine::GameObject* FindDialog(const char* path, void (AdEmpty::*yes)(), void (AdEmpty::*no)());
    // Stops time and asks for a video answered with "Reward".
    void RequestVideo();
    // The request is over: the time scale in force before it comes back.
    void EndVideoWait(float timeScale);
    void OnSceneLoaded(engine::Scene* scene);
    engine::Routine ShowForAWhile(engine::Ref<engine::GameObject> panel);

    bool duplicate_ = false;
    bool videoRequested_ = false;
    float timeScaleBefore_ = 1.f;
    double waitedSeconds_ = 0;
    double lastRealtime_ = 0;
    bool hadFocus_ = true;
};

}  // namespace Rotmarch
