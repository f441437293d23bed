#pragma once
// The one place that creates screens: opening a page makes a fresh instance of the page's
// template under the scene's "Canvas" and hands it its parameters; closing destroys it at once.
// Keeps the registry of the open screens of the current scene (at most one per page; toasts are
// never registered), delivers the back key to the top screen that accepts it, and switches the
// scene's screen input on and off around transitions.
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "screens/UIPage.h"

namespace engine {
class EventSystem;
}

namespace Rotmarch {

class BaseUI;

class UIMgr : public Singleton<UIMgr> {
    ENGINE_COMPONENT(UIMgr)
public:
    static void Describe(engine::Describer& d);

    // One template per page value 0..28, in page order (21 has none).
    std::vector<engine::Template> uiTemplates;

    // Creates, places, refreshes and registers a screen; null (one log line) for a page without a
    // template or a scene without "Canvas".
    BaseUI* ShowUI(UIPage to, const std::vector<int>& param);
    // The reward popup (page 24), filled with the three values instead of RefreshPage.
    void ShowUIGetReward(int cashNum, int diaNum, const std::string& gunName);
    // Closes the registered screen of the page at once; destroy has no effect.
    void HideUI(UIPage page, bool destroy = true);
    BaseUI* GetUI(UIPage page) const;
    void CheckUIInDic(BaseUI* ui);
    // Unregisters this very screen; another instance of its page stays registered.
    void RemoveUIInDic(BaseUI* ui);
    // Empties the registry ahead of a scene change.
    void DoChangeScene();
    // Switches the scene's event system (the object "EventSystem") on or off.
    void SetUIEnable(bool enable);

    // The registered screens, oldest first (the last is the top screen).
    std::vector<BaseUI*> registeredScreens() const;
    // Whether a registered screen stops play (BaseUI::StopsPlay).
    bool PlayStopped() const;
    float lastPressBackTime = 0.f;

    void Update() override;

private:
    BaseUI* Create(UIPage to);
    void Prune();

    std::map<UIPage, engine::Ref<BaseUI>> allUI;
    std::vector<engine::Ref<BaseUI>> allPage;
    engine::Ref<engine::EventSystem> evnt;
};

}  // namespace Rotmarch
