#pragma once
// The minimap markers: an object with a MiniMapIcon gets a marker of its kind that follows it one
// metre below; the registry places them after the frame's work and points each from the player.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

enum class IconType {
    Role = 0,
    Enemy = 1,
    NPC_Mission = 2,
    NPC_Mission_Complete = 3,
    MissionTarget = 4,
    IconCount = 5
};
ENGINE_ENUM(IconType, {"Role", IconType::Role}, {"Enemy", IconType::Enemy},
            {"NPC_Mission", IconType::NPC_Mission}, {"NPC_Mission_Complete", IconType::NPC_Mission_Complete},
            {"MissionTarget", IconType::MissionTarget}, {"IconCount", IconType::IconCount})

class MiniMapIcon : public engine::Component {
    ENGINE_COMPONENT(MiniMapIcon)
public:
    static void Describe(engine::Describer& d);

    std::vector<IconType> iconTypes;  // the last entry is the current kind
    bool isStatic = false;            // not read
    engine::vec3 dir{0.f};            // from the player to the object
    engine::Ref<engine::GameObject> icon;

    // Valid only while iconTypes is not empty.
    IconType iconType() const { return iconTypes.back(); }
    void SetIconType(IconType kind);
    void RemoveIconType();
    void UpdatePosition();
    void CaculateOutTips(engine::Transform* player);

    void Start() override;
    void OnDestroy() override;

private:
    void MakeIcon();
};

class MiniMapSystem : public engine::Component {
    ENGINE_COMPONENT(MiniMapSystem)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kIconCount = static_cast<int>(IconType::IconCount);

    std::array<engine::Template, kIconCount> iconTemplates;
    std::vector<engine::Ref<MiniMapIcon>> icons;
    engine::Ref<engine::Transform> PlayerTrans;

    static MiniMapSystem* GetInstances();
    void RegisterIcon(MiniMapIcon* icon);
    void RemoveIcon(MiniMapIcon* icon);
    // A new copy of the kind's template at the top of the scene; null (one line) without one.
    engine::GameObject* CreateIcon(IconType kind);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Rotmarch
