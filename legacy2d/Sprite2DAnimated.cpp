/*
 * Plays named frame lists by choosing a frame from the accumulated time. PlayAnimation restarts
 * the clock and shows the first frame, and Update then advances it. StopAnimation leaves the last
 * shown image in place.
 */
#include "legacy2d/Sprite2DAnimated.h"

#include <cmath>

namespace legacy2d {

void Sprite2DAnimated::AddAnimation(const std::string& name, Animation animation) {
    m_Animations[name] = std::move(animation);
}

void Sprite2DAnimated::PlayAnimation(const std::string& name) {
    auto it = m_Animations.find(name);
    if (it == m_Animations.end()) return;
    // Points into m_Animations, so the entry must stay there while it plays.
    m_CurrentAnimation = &it->second;
    m_AnimationTime = 0;
    ShowFrame(0);
}

void Sprite2DAnimated::StopAnimation() {
    m_CurrentAnimation = nullptr;
    m_AnimationTime = 0;
}

void Sprite2DAnimated::ShowFrame(size_t index) {
    // Needs a current animation and, unless the list is empty, an index below its length.
    const auto& frames = m_CurrentAnimation->Frames;
    if (frames.empty()) {
        SetMaterial(nullptr);
        return;
    }
    SetImageFrame(frames[index]);
}

void Sprite2DAnimated::Update(float deltaTime) {
    Sprite2DStatic::Update(deltaTime);
    if (!m_CurrentAnimation) return;
    m_AnimationTime += deltaTime;
    const auto n = static_cast<long long>(m_CurrentAnimation->Frames.size());
    if (n == 0) return;  // nothing to show, and no frame count to wrap by
    // Time 0.25 at rate 10 gives 2.5, which is frame 2.
    long long index =
        static_cast<long long>(std::trunc(double(m_AnimationTime) * m_CurrentAnimation->FrameRate));
    if (index < 0) index = 0;  // a negative rate or step would index before the first frame
    // With 4 frames, index 5 wraps to 1 when looping and otherwise holds at 3.
    if (index >= n) index = m_CurrentAnimation->Loop ? index % n : n - 1;
    ShowFrame(size_t(index));
}

}  // namespace legacy2d
