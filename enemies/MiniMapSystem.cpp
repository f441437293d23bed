/*
 * Gives each icon's owner a separate marker object and moves it once per frame. MiniMapIcon
 * creates its marker through the shared MiniMapSystem in Start and registers itself; LateUpdate
 * then copies the positions and refreshes the direction from the player. Without a MiniMapSystem
 * no marker is made, and a later SetIconType tries again.
 */
#include "enemies/MiniMapSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(MiniMapIcon)
ENGINE_REGISTER_COMPONENT(MiniMapSystem)

namespace {
engine::Ref<MiniMapSystem> gInstance;
}

void MiniMapIcon::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("iconTypes", &MiniMapIcon::iconTypes);
    d.Field("isStatic", &MiniMapIcon::isStatic);
}

void MiniMapIcon::Start() {
    MakeIcon();
    if (MiniMapSystem* system = MiniMapSystem::GetInstances()) system->RegisterIcon(this);
}

void MiniMapIcon::OnDestroy() {
    if (MiniMapSystem* system = MiniMapSystem::GetInstances()) system->RemoveIcon(this);
    // The marker lies outside this object's tree and goes with it.
    if (icon) engine::Destroy(icon.get());
    icon = nullptr;
}

// Replaces the marker with one of the current kind. The old one is hidden first because Destroy
// leaves it in the scene until the end of the frame, and both would show.
void MiniMapIcon::MakeIcon() {
    if (iconTypes.empty()) {
        engine::Debug::LogError(gameObject()->name() + "没有设置图标类型");
        return;
    }
    if (icon) {
        icon->SetActive(false);
        engine::Destroy(icon.get());
        icon = nullptr;
    }
    MiniMapSystem* system = MiniMapSystem::GetInstances();
    if (!system) return;
    icon = system->CreateIcon(iconType());
    UpdatePosition();
}

void MiniMapIcon::UpdatePosition() {
    if (!icon) return;
    engine::Transform* self = gameObject()->transform();
    icon->transform()->SetRotation(self->rotation());
    icon->transform()->SetPosition(self->position() - engine::vec3(0.f, 1.f, 0.f));
}

void MiniMapIcon::CaculateOutTips(engine::Transform* player) {
    if (player) dir = gameObject()->transform()->position() - player->position();
}

void MiniMapIcon::SetIconType(IconType kind) {
    iconTypes.push_back(kind);
    MakeIcon();
}

void MiniMapIcon::RemoveIconType() {
    if (iconTypes.empty()) return;
    auto it = std::find(iconTypes.begin(), iconTypes.end(), iconType());
    iconTypes.erase(it);
    // MakeIcon returns early on an empty list without touching the marker, so the last one has to
    // be removed here.
    if (iconTypes.empty() && icon) {
        engine::Destroy(icon.get());
        icon = nullptr;
    }
    MakeIcon();
}

void MiniMapSystem::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("iconTemplates", &MiniMapSystem::iconTemplates);
}

MiniMapSystem* MiniMapSystem::GetInstances() {
    return gInstance.get();
}

// The object survives scene changes, so icons can hold references to objects of a scene that is
// gone; LateUpdate and RemoveIcon sweep these out.
void MiniMapSystem::Awake() {
    gInstance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MiniMapSystem::OnDestroy() {
    // A newer instance may have taken gInstance in its Awake; the older one's end must not clear
    // it.
    if (gInstance.get() == this) gInstance = nullptr;
}

void MiniMapSystem::RegisterIcon(MiniMapIcon* icon) {
    if (icon && std::none_of(icons.begin(), icons.end(), [icon](const auto& r) { return r.get() == icon; }))
        icons.emplace_back(icon);
}

void MiniMapSystem::RemoveIcon(MiniMapIcon* icon) {
    std::erase_if(icons, [icon](const engine::Ref<MiniMapIcon>& r) { return !r || r.get() == icon; });
}

engine::GameObject* MiniMapSystem::CreateIcon(IconType kind) {
    const int i = static_cast<int>(kind);
    // IconCount itself, 5, also fails the range test, since it would index one past the array.
    if (i < 0 || i >= kIconCount || !iconTemplates[static_cast<size_t>(i)]) {
        engine::Debug::LogError(gameObject()->name() + ": no minimap marker template for kind " +
                                std::to_string(i));
        return nullptr;
    }
    return engine::Instantiate(iconTemplates[static_cast<size_t>(i)]);
}

void MiniMapSystem::LateUpdate() {
    // Must come first: the loop below uses the references without testing them.
    std::erase_if(icons, [](const engine::Ref<MiniMapIcon>& r) { return !r; });
    for (const auto& icon : icons) {
        icon->UpdatePosition();
        // Without a player there is nothing to point from.
        if (PlayerTrans && !icon->iconTypes.empty() && icon->iconType() != IconType::Role)
            icon->CaculateOutTips(PlayerTrans.get());
    }
}

}  // namespace Rotmarch
