/*
 * Gives a sprite a frame's material and texture rectangle together.
 */
#include "legacy2d/Sprite2DStatic.h"

namespace legacy2d {

void Sprite2DStatic::SetImageFrame(const Frame& frame) {
    SetMaterial(frame.Material);
    SetTextureRect(frame.TextureRect);
}

}  // namespace legacy2d
