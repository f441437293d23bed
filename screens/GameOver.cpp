/*
 * The request sits in OnEnable, so it is repeated at each enabling; without an AdEmpty only the
 * log line is written.
 */
#include "screens/GameOver.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "screens/AdEmpty.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(GameOver)

void GameOver::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void GameOver::OnEnable() {
    engine::Debug::Log("游戏结束");
    if (AdEmpty* ads = AdEmpty::Get()) ads->ADShowChaPing();
}

}  // namespace Rotmarch
