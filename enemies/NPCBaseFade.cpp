// A person's fade-out. Apart from NPCBase.cpp: the material and animation headers each declare an
// engine::WrapMode, so one file cannot include both.
#include <algorithm>

#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

void NPCBase::CollectRenders() {
    renders.clear();
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renders.emplace_back(r);
}

void NPCBase::DoDisappear() {
    renderAlpha = glm::mix(renderAlpha, 0.f, std::min(1.f, 2.f * engine::Time::deltaTime()));
    for (const auto& r : renders) {
        if (!r) continue;
        std::vector<std::shared_ptr<engine::Material>> mats = r->materials();
        if (mats.empty()) mats.push_back(r->material());
        for (const auto& m : mats)
            if (m) m->SetColor(engine::Color{1.f, 1.f, 1.f, renderAlpha});
    }
    if (renderAlpha >= kFadeEnd) return;
    SetState(NPCSTATE::Idle);
    // The mission this person belongs to; a person bound to none reports nothing.
    const int mission = bindMissionId != -1 ? bindMissionId : relatedMissionId;
    if (mission != -1)
        if (MissionMgr* missions = MissionMgr::Instance()) missions->SetConvoyNpcOver(mission);
}

}  // namespace Rotmarch
