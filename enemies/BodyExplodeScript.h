#pragma once
// The pieces of a burst body fly apart: the object and its first six descendants each move one
// metre per second along one of seven directions spread evenly round the up axis.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Rotmarch {

class BodyExplodeScript : public engine::Component {
    ENGINE_COMPONENT(BodyExplodeScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kPieces = 7;

    std::array<glm::vec3, kPieces> dir{};
    // The object's transforms: its own first, then its descendants in hierarchy order.
    std::vector<engine::Ref<engine::Transform>> trans;

    void Start() override;
    void Update() override;
};

}  // namespace Rotmarch
