#pragma once
// One mode button of the level screen: selecting it makes its mode the run's mode and switches
// the screen's view; the selected button is enlarged and ringed and shows the mode's name. On
// opening it also announces a mode that was just unlocked (a one-shot flag in the settings).
#include <memory>
#include <string>

#include "core/GameMode.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Rotmarch {

class UILevel;

class ModeSelect : public engine::Component {
    ENGINE_COMPONENT(ModeSelect)
public:
    static void Describe(engine::Describer& d);

    // The settings key of a mode's one-shot unlock flag: the mode's name ("DEFEND").
    static std::string UnlockKey(GameMode mode);

    // --- set on the template ---
    GameMode mode = GameMode::NORMAL;
    std::string modeDisplayName;
    engine::Ref<engine::Text> ModeName;
    engine::Ref<engine::Image> btnImage;
    std::shared_ptr<engine::Sprite> select;
    std::shared_ptr<engine::Sprite> unSelect;
    engine::Ref<engine::GameObject> quan;      // the selection ring
    engine::Ref<engine::GameObject> imageNew;  // the mark of a newly unlocked mode
    engine::Ref<engine::GameObject> redPoint;  // not driven here

    engine::Ref<UILevel> ui;

    bool IsSelect() const { return isSelect_; }

    void Init(UILevel* level);
    // A flag of 1 under the mode's key: the notice opens, the mark shows, the flag goes back to 0.
    void RefreshNew();
    void DoSelect(bool selected);
    void RefreshRedPoint() {}

    void OnDestroy() override;

private:
    bool isSelect_ = false;
    engine::TweenHandle scaleTween_;
};

}  // namespace Rotmarch
