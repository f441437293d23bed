#pragma once
// Base of every screen. A screen lives on an object made from its page's template under the
// scene's "Canvas"; opening it hands it an array of integer parameters, closing it destroys it.
// It registers with the screen manager when enabled and unregisters when destroyed, then runs
// its close callback.
#include <memory>
#include <vector>

#include "core/Delegates.h"
#include "engine/core/Component.h"
#include "screens/UIPage.h"

namespace engine {
class AudioClip;
class Camera;
}  // namespace engine

namespace Rotmarch {

class BaseUI : public engine::Component {
public:
    static void Describe(engine::Describer& d);

    UIPage page = UIPage::UINone;
    bool isBasePage = false;                  // opening it also starts the menu music
    bool acceptBackKey = true;                // the back key may be delivered to it
    std::shared_ptr<engine::AudioClip> clip;  // played once when it opens
    NoneParamDelegate OnCloseCallBack;

    // Fills the screen from its parameters and the game state; called once, right after creation.
    virtual void RefreshPage(const std::vector<int>& param) = 0;
    // What the back key does on this screen.
    virtual void OnKeyBackPressed() = 0;
    // Whether play stands still while this screen is open (the battle then lets go of the mouse).
    virtual bool StopsPlay() const { return false; }

    // Replaces the close callback; returns the screen, so open-and-attach is one expression.
    BaseUI* SetOnCloseCallBack(NoneParamDelegate cb);

    // The camera on the child "UICamera" of the screen's parent (the canvas), or null.
    engine::Camera* UICamera() const;

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Rotmarch
