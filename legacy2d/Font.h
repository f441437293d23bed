#pragma once
// A cell font: glyphs in a grid of equal cells on one texture, in character order from the space
// (code 32), each with its own advance width.
#include <string_view>
#include <vector>

#include "legacy2d/Sprite.h"

namespace legacy2d {

// Scale of the fonts' pixel sizes.
struct ResolutionConstant {
    static inline float R = 1;
};

class Font {
public:
    int TextureWidth() const { return _texWidth; }
    void SetTextureWidth(int v) { _texWidth = v; }
    int TextureHeight() const { return _texHeight; }
    void SetTextureHeight(int v) { _texHeight = v; }
    int CellWidth() const { return _cellWidth; }
    void SetCellWidth(int v) { _cellWidth = v; }
    int CellHeight() const { return _cellHeight; }
    void SetCellHeight(int v) { _cellHeight = v; }
    int OffsetX() const { return _cellxOffset; }
    void SetOffsetX(int v) { _cellxOffset = v; }
    // Stored, not used in layout.
    int OffsetY() const { return _cellyOffset; }
    void SetOffsetY(int v) { _cellyOffset = v; }
    const MaterialRef& getTexture() const { return _Material; }
    void SetMaterial(MaterialRef m) { _Material = std::move(m); }
    std::vector<float>& widths() { return _widths; }
    const std::vector<float>& widths() const { return _widths; }

    // Throws std::out_of_range for a character without a width entry.
    float getCharWidth(char c) const;
    float GetTextWidth(std::string_view text) const;
    float GetTextWidth(std::string_view text, float CharacterSpacing) const;

private:
    MaterialRef _Material;
    int _texWidth = 0, _texHeight = 0;
    int _cellWidth = 0, _cellHeight = 0;
    int _cellxOffset = 0, _cellyOffset = 0;
    std::vector<float> _widths;
};

}  // namespace legacy2d
