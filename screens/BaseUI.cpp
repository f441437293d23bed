/*
 * Connects a screen's enable and destroy events to the screen manager, the sound and the close
 * callback. A derived screen that overrides OnEnable or OnDestroy has to call these versions to
 * keep that.
 */
#include "screens/BaseUI.h"

#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTraits.h"
#include "engine/render/Camera.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

void BaseUI::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("page", &BaseUI::page);
    d.Field("isBasePage", &BaseUI::isBasePage);
    d.Field("acceptBackKey", &BaseUI::acceptBackKey);
    d.Field("clip", &BaseUI::clip);
}

BaseUI* BaseUI::SetOnCloseCallBack(NoneParamDelegate cb) {
    OnCloseCallBack = std::move(cb);
    return this;
}

// Any missing link, be it the parent, the child or its camera component, gives null, so callers
// must check the result.
engine::Camera* BaseUI::UICamera() const {
    engine::Transform* parent = transform()->parent();
    engine::Transform* cam = parent ? parent->Find("UICamera") : nullptr;
    return cam ? cam->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

void BaseUI::OnEnable() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->CheckUIInDic(this);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayEffect(clip);
        if (isBasePage) sound->PlayMusic();
    }
}

void BaseUI::OnDestroy() {
    // Unregistered before the callback runs, so a screen opened from the callback finds this one
    // already removed.
    if (UIMgr* mgr = UIMgr::Existing()) mgr->RemoveUIInDic(this);
    // Moved out first: the callback may open a screen that sets a callback of its own.
    NoneParamDelegate cb = std::move(OnCloseCallBack);
    OnCloseCallBack = nullptr;
    InvokeCallback(cb);
}

}  // namespace Rotmarch
