#pragma once
// One row of the leaderboard: place, name and score, highlighted when it is the player's own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Rotmarch {

class UIRankInfo : public engine::Component {
    ENGINE_COMPONENT(UIRankInfo)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> rank;
    engine::Ref<engine::Text> username;
    engine::Ref<engine::Text> score;
    engine::Ref<engine::GameObject> dian;
    engine::Ref<engine::GameObject> select1;
    engine::Ref<engine::GameObject> select2;

    void Init(int rankNum, const std::string& name, int scoreNum, bool isSelect);
};

}  // namespace Rotmarch
