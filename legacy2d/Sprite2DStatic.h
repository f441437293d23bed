#pragma once
// A sprite of the 2D world showing one frame: a material and a rectangle of its texture.
#include "legacy2d/Sprite2D.h"

namespace legacy2d {

class Sprite2DStatic : public Sprite2D {
public:
    struct Frame {
        MaterialRef Material;
        Rect TextureRect{};
    };

    void SetImageFrame(const Frame& frame);
};

}  // namespace legacy2d
