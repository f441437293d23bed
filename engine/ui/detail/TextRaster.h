#pragma once
// String textures for texts: each laid-out line rendered with SDL_ttf (white, blended) into one
// RGBA image, lines aligned left, centre or right. Colour comes from the vertices.
#include <memory>
#include <string_view>

#include "engine/ui/Font.h"

namespace engine {
class Texture;
}

namespace engine::detail {

// layout is in the font's pixels at pixelSize; alignment 0 left, 1 centre, 2 right. Null when
// nothing can be drawn (empty text, no font).
std::shared_ptr<Texture> RasterizeText(const Font& font, int pixelSize, std::string_view text,
                                       const TextLayout& layout, int alignment);
// Counts rasterisations (tests check that unchanged texts are not redrawn).
int TextRasterCount();

}  // namespace engine::detail
