// A clip file (animators/<name>.anim) read through the asset loader and its JSON file reader,
// then sampled at times around and beyond its length and played by a controller that names it,
// on bones the usual tracks name.
#include <cmath>
#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

fs::path ClipFile() {
    return fuzzsupport::scratchAssets() / "animators" / "FuzzClip.anim";
}

// Results are discarded: the point is that no time, however large, infinite or NaN, breaks the
// time mapping or the key lookup. Keys are sampled at the time ClipTime returns, not at the raw
// one, and empty key lists are skipped.
void Sample(const AnimationClip& clip) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double t : {-1.0, 0.0, 0.5, 1.0, 1e9, -1e9, inf, -inf, std::nan("")}) {
        const float ct = clip.ClipTime(t);
        for (const TransformTrack& track : clip.tracks)
            for (const auto* keys : {&track.position, &track.rotation, &track.scale})
                if (!keys->empty()) (void)AnimationClip::Sample(*keys, ct);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    // The clip name here must match the stem of ClipFile(), or the controller would not play the
    // input's clip.
    const std::string player = R"({"layers": [{"states": [{"name": "A", "clip": "FuzzClip"}]}]})";
    fuzzsupport::WriteFile(fuzzsupport::scratchAssets() / "animators" / "FuzzClipPlayer.json",
                           reinterpret_cast<const uint8_t*>(player.data()), player.size());
    const uint8_t empty[] = "{}";
    // A placeholder until the first input replaces it; the minus one drops the string's
    // terminating zero, leaving 2 bytes.
    fuzzsupport::WriteFile(ClipFile(), empty, sizeof empty - 1);
    Resources::SetRoot(fuzzsupport::scratchAssets());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    // Returning -1 tells libFuzzer to keep the input out of its corpus.
    if (size > 16 * 1024) return -1;
    fuzzsupport::WriteFile(ClipFile(), data, size);
    // Must come after the write and before the load, otherwise a clip cached from an earlier input
    // could come back.
    Resources::ClearCache();
    const auto clip = Resources::Load<AnimationClip>("FuzzClip");
    if (!clip) return 0;
    Sample(*clip);
    const auto player = Resources::Load<AnimatorController>("FuzzClipPlayer");
    // This controller's text is fixed, so failing to load is an error whatever the input holds.
    if (!player) fuzzsupport::Fail("the controller that plays the clip did not load");
    GameObject* root = GameObject::Create("FuzzAnimated");
    GameObject* bone = GameObject::Create("Bip001", root->transform());
    GameObject::Create("Bip001 Spine", bone->transform());
    root->AddComponent<Animator>()->SetController(player);
    // A zero step, a usual frame, a long one and a 5 second jump.
    for (float dt : {0.f, 1.f / 60.f, 0.3f, 5.f}) Engine::RunFrame(dt);
    DestroyImmediate(root);
    World::EndOfFrame();
    return 0;
}
