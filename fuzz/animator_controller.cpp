// An animator controller file read from its text as the asset loader does, then played: an
// animator on a small bone tree takes it, every parameter is set, every state is jumped to and a
// few frames run its transitions, clips, events and behaviours.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
using namespace engine;

void Play(const std::shared_ptr<AnimatorController>& controller) {
    GameObject* root = GameObject::Create("FuzzAnimated");
    GameObject* bone = GameObject::Create("Bip001", root->transform());
    GameObject::Create("Bip001 Spine", bone->transform());
    Animator* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    Engine::RunFrame(1.f / 60.f);
    for (const AnimatorParameter& p : controller->parameters) {
        switch (p.type) {
            case AnimatorParameterType::Float:
                animator->SetFloat(p.name, 0.75f);
                break;
            case AnimatorParameterType::Int:
                animator->SetInteger(p.name, 1);
                break;
            case AnimatorParameterType::Bool:
                animator->SetBool(p.name, !animator->GetBool(p.name));
                break;
            case AnimatorParameterType::Trigger:
                animator->SetTrigger(p.name);
                break;
        }
        Engine::RunFrame(0.1f);
    }
    for (int layer = 0; layer < static_cast<int>(controller->layers.size()); ++layer)
        for (const AnimatorState& s : controller->layers[static_cast<size_t>(layer)].states) {
            animator->Play(s.name, layer, 0.5f);
            Engine::RunFrame(0.25f);
        }
    Engine::RunFrame(2.f);
    DestroyImmediate(root);
    World::EndOfFrame();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    // Controllers with thousands of states would only make each input slow.
    if (size > 16 * 1024) return -1;
    const auto controller = AnimatorController::FromText(fuzzsupport::Text(data, size), "FuzzController",
                                                         "animators/FuzzController.json");
    if (controller) Play(controller);
    return 0;
}
