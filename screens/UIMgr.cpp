/*
 * Opens screens from templates, tracks the open ones and closes them. A page value picks the
 * template, the copy is placed under the scene's canvas, filled with its parameters and registered
 * unless its page already has a live screen. The registry is a map from page to screen, used for
 * lookups and closing, and a list in opening order, used for the back key and the play-stop test;
 * the two must change together. Both hold references that turn empty when a screen is destroyed,
 * so readers test them and Prune drops the dead ones.
 */
#include "screens/UIMgr.h"

#include "screens/AdEmpty.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/BaseUI.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIGetReward.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIMgr)

namespace {
// Least time between two back presses that reach a screen, compared with differences of
// Time::time().
constexpr float kBackKeyInterval = 0.5f;
}

void UIMgr::Describe(engine::Describer& d) {
    Singleton<UIMgr>::Describe(d);
    d.Field("uiTemplates", &UIMgr::uiTemplates);
}

// Hands back a placed but still unfilled screen, or null; ShowUI and ShowUIGetReward fill it and
// then make sure it is registered.
BaseUI* UIMgr::Create(UIPage to) {
    const int index = static_cast<int>(to);
    // UINone (-1) fails the lower bound. Page value 21 lies inside the range and is caught by the
    // last test, as its slot has no template.
    if (index < 0 || index >= static_cast<int>(uiTemplates.size()) || !uiTemplates[index]) {
        engine::Debug::LogError(
            engine::Str("UIMgr: page ", UIPageName(to), " (", index, ") has no screen template"));
        return nullptr;
    }
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        engine::Debug::LogError(engine::Str("UIMgr: cannot open ", UIPageName(to), ": the scene \"",
                                            engine::SceneManager::activeSceneName(),
                                            "\" has no object \"Canvas\""));
        return nullptr;
    }
    // Enabling the screen while it is created registers it and plays its sound.
    engine::GameObject* obj = engine::Instantiate(uiTemplates[index]);
    if (!obj) return nullptr;
    BaseUI* ui = obj->GetComponent<BaseUI>();
    if (!ui) {
        engine::Debug::LogError(engine::Str("UIMgr: template \"", uiTemplates[index].name(), "\" for page ",
                                            UIPageName(to), " has no screen component"));
        // Without a screen component nothing could register or close this copy, so it must not
        // stay in the scene.
        engine::DestroyImmediate(obj);
        return nullptr;
    }
    engine::Transform* t = obj->transform();
    t->SetParent(canvas->transform());
    // Centres the screen on the canvas but keeps its own depth.
    t->SetLocalPosition({0.f, 0.f, t->localPosition().z});
    t->SetLocalScale({1.f, 1.f, 1.f});
    if (auto* rect = obj->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.f, 0.f});
        // With anchors stretched to the parent, a zero size delta makes the screen exactly as
        // large as the canvas.
        rect->SetSizeDelta({0.f, 0.f});
    }
    return ui;
}

BaseUI* UIMgr::ShowUI(UIPage to, const std::vector<int>& param) {
    BaseUI* ui = Create(to);
    if (!ui) return nullptr;
    // Turns empty if the refresh destroys the screen. The raw pointer alone would then dangle, and
    // it would be registered and returned.
    engine::Ref<BaseUI> keep(ui);
    ui->RefreshPage(param);
    // The refresh may have closed the screen again.
    if (!keep) return nullptr;
    // Does nothing if the screen was already registered while it was being created.
    CheckUIInDic(ui);
    return ui;
}

void UIMgr::ShowUIGetReward(int cashNum, int diaNum, const std::string& gunName) {
    BaseUI* ui = Create(UIPage::UIGetReward);
    if (!ui) return;
    engine::Ref<BaseUI> keep(ui);
    // A screen of another type is logged but stays open, unfilled.
    if (auto* reward = dynamic_cast<UIGetReward*>(ui))
        reward->Init(cashNum, diaNum, gunName);
    else
        engine::Debug::LogError("UIMgr: the screen of page UIGetReward is not a UIGetReward");
    if (keep) CheckUIInDic(ui);
}

void UIMgr::HideUI(UIPage page, bool destroy) {
    (void)destroy;
    // Toasts are not in the registry, so there is nothing to look up.
    if (page == UIPage::UIShowTip) return;
    BaseUI* ui = GetUI(page);
    if (!ui) return;
    // Both entries go before the destruction, so code that runs while the screen is being
    // destroyed already finds the page closed.
    allUI.erase(page);
    std::erase_if(allPage, [ui](const engine::Ref<BaseUI>& r) { return r.get() == ui; });
    // At once, so a page opened right after by the same handler is the only one of its kind.
    engine::DestroyImmediate(ui->gameObject());
}

BaseUI* UIMgr::GetUI(UIPage page) const {
    auto it = allUI.find(page);
    return it == allUI.end() ? nullptr : it->second.get();
}

// The first live screen of a page keeps its place. A second copy is left out of both the map and
// the list, so HideUI, the back key and PlayStopped don't see it.
void UIMgr::CheckUIInDic(BaseUI* ui) {
    if (!ui || ui->page == UIPage::UIShowTip) return;
    // Dead entries go first, so the list doesn't keep a destroyed screen of this page beside the
    // new one.
    Prune();
    if (GetUI(ui->page)) return;
    allUI[ui->page] = ui;
    allPage.emplace_back(ui);
}

void UIMgr::RemoveUIInDic(BaseUI* ui) {
    if (!ui || ui->page == UIPage::UIShowTip) return;
    // By instance: closing a second copy of a page must not orphan the registered one.
    auto it = allUI.find(ui->page);
    // An entry whose screen is already gone is dropped too, whichever instance asked.
    if (it != allUI.end() && (it->second.get() == ui || !it->second)) allUI.erase(it);
    std::erase_if(allPage, [ui](const engine::Ref<BaseUI>& r) { return !r || r.get() == ui; });
}

// Only forgets the screens; it destroys none of them.
void UIMgr::DoChangeScene() {
    allUI.clear();
    allPage.clear();
}

void UIMgr::SetUIEnable(bool enable) {
    // The event system is looked up by name once and kept. The search is repeated when the
    // reference is empty, as after the object was destroyed with its scene.
    if (!evnt) {
        engine::GameObject* obj = engine::GameObject::Find("EventSystem");
        evnt = obj ? obj->GetComponent<engine::EventSystem>() : nullptr;
    }
    if (!evnt) {
        engine::Debug::LogError(engine::Str("UIMgr: the scene \"", engine::SceneManager::activeSceneName(),
                                            "\" has no object \"EventSystem\" with an event system"));
        return;
    }
    evnt->SetEnabled(enable);
}

std::vector<BaseUI*> UIMgr::registeredScreens() const {
    std::vector<BaseUI*> out;
    // Dead entries are skipped rather than removed, because a const method can't prune.
    for (const auto& r : allPage)
        if (r) out.push_back(r.get());
    return out;
}

bool UIMgr::PlayStopped() const {
    return std::any_of(allPage.begin(), allPage.end(),
                       [](const engine::Ref<BaseUI>& r) { return r && r->StopsPlay(); });
}

void UIMgr::Prune() {
    std::erase_if(allPage, [](const engine::Ref<BaseUI>& r) { return !r; });
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    for (auto it = allUI.begin(); it != allUI.end();) it = it->second ? std::next(it) : allUI.erase(it);
}

void UIMgr::Update() {
    if (!engine::Input::backKeyDown()) return;
    // The advert manager's dialog sits over every screen: the back key answers it (as its No), and
    // while a video is asked for nothing below may act.
    if (AdEmpty* ads = AdEmpty::Instance()) {
        if (ads->dialogShowing()) {
            ads->Btn_No();
            return;
        }
        if (ads->videoRequested()) return;
    }
    Prune();
    if (allPage.empty()) return;
    // A press that comes too early is dropped and doesn't restart the wait: after one handled at
    // 10.0, a press at 10.3 is ignored and one at 10.5 passes.
    if (engine::Time::time() - lastPressBackTime < kBackKeyInterval) return;
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    // A press during a fade is ignored and leaves the interval unused, since the time is stored
    // only below.
    if (!fader || fader->enableAlphaAnimation) return;
    lastPressBackTime = engine::Time::time();
    // A copy, because the handler may open or close screens and so change allPage.
    const std::vector<engine::Ref<BaseUI>> pages = allPage;
    // Newest first. A screen that doesn't accept the key is passed over, so the key can reach one
    // beneath it; only one screen gets each press.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        BaseUI* ui = it->get();
        if (ui && ui->acceptBackKey) {
            ui->OnKeyBackPressed();
            return;
        }
    }
}

}  // namespace Rotmarch
