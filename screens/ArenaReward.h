#pragma once
// One row of the arena's wave-reward ladder: the wave, then either its cash and diamonds or the
// gun it gives, on a background that tells collected waves from those still to come, with a mark
// on the player's best wave.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Rotmarch {

class ArenaReward : public engine::Component {
    ENGINE_COMPONENT(ArenaReward)
public:
    static void Describe(engine::Describer& d);

    // The wave's name on the row, "第23波".
    static std::string WaveText(int lv);

    engine::Ref<engine::Text> lv;
    engine::Ref<engine::Text> cash;  // its parent is the cash group
    engine::Ref<engine::Text> dia;   // its parent is the diamond group
    engine::Ref<engine::Text> gunName;
    engine::Ref<engine::Image> gunSprite;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::GameObject> cover;  // the best-wave mark
    // Shown on a wave the reward table has no record for.
    engine::Ref<engine::GameObject> none;

    // A cash-and-diamond row.
    void Init(int lv, int cash, int dia, std::shared_ptr<engine::Sprite> bg, bool isCover);
    // A gun row; a null picture leaves the gun's place empty.
    void Init(int lv, const std::string& gunName, std::shared_ptr<engine::Sprite> gunSp,
              std::shared_ptr<engine::Sprite> bg, bool isCover);
    // A wave past the end of the reward table: it gives nothing.
    void InitNoReward(int lv, std::shared_ptr<engine::Sprite> bg, bool isCover);

private:
    void ShowCommon(int wave, std::shared_ptr<engine::Sprite> background, bool isCover);
    void ShowParts(bool currency, bool gun, bool nothing);
};

}  // namespace Rotmarch
