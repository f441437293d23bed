#pragma once
// A sprite of the 2D world that plays named frame animations as it is stepped.
#include <string>
#include <unordered_map>
#include <vector>

#include "legacy2d/Sprite2DStatic.h"

namespace legacy2d {

class Sprite2DAnimated : public Sprite2DStatic {
public:
    struct Animation {
        std::vector<Frame> Frames;
        int FrameRate = 0;  // frames per second
        bool Loop = false;
    };

    // Stores the animation under the name, replacing one of the same name.
    void AddAnimation(const std::string& name, Animation animation);
    // Starts the named animation from its first frame, shown at once; an unknown name changes
    // nothing. An animation without frames has nothing to show: the sprite is left undrawn (no
    // material) while it plays.
    void PlayAnimation(const std::string& name);
    // The last frame shown stays.
    void StopAnimation();
    void Update(float deltaTime) override;

    const Animation* CurrentAnimation() const { return m_CurrentAnimation; }
    float AnimationTime() const { return m_AnimationTime; }

private:
    void ShowFrame(size_t index);

    std::unordered_map<std::string, Animation> m_Animations;
    const Animation* m_CurrentAnimation = nullptr;  // points into m_Animations (nodes stay put)
    float m_AnimationTime = 0;
};

}  // namespace legacy2d
