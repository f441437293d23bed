#pragma once
// One textured, coloured quad in screen pixels (x right, y up). Corners and texture coordinates
// are kept and recomputed only when read after a change. Corner order everywhere: 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left. Texture rectangles are in texture pixels with y
// down from the top of the texture.
#include <array>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace legacy2d {

using engine::Color;
using engine::Rect;
using engine::vec2;
using engine::vec3;
using MaterialRef = std::shared_ptr<engine::Material>;

class Sprite {
public:
    static constexpr int MinLayer = 0;
    static constexpr int MaxLayer = 15;

    virtual ~Sprite() = default;

    vec2 Size() const { return m_Size; }
    virtual void SetSize(vec2 size);
    vec2 Position() const { return m_Position; }
    virtual void SetPosition(vec2 position);
    float Rotation() const { return m_Rotation; }
    void SetRotation(float radians);
    int Layer() const { return m_Layer; }
    // Outside MinLayer..MaxLayer the layer stays as it was.
    void SetLayer(int layer);
    const MaterialRef& Material() const { return m_Material; }
    void SetMaterial(MaterialRef material);
    const Rect& TextureRect() const { return m_TextureRect; }
    void SetTextureRect(const Rect& rect);
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip);
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip);
    // Read directly when batching: changing it recomputes nothing.
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    const std::array<vec3, 4>& Vertices();
    // Needs the material and its main texture.
    const std::array<vec3, 4>& UV();
    static const std::array<int, 6>& Triangles();

    virtual void UpdateVertices();
    virtual void UpdateUV();

    bool verticesMarked() const { return m_UpdateVertices; }
    bool uvMarked() const { return m_UpdateUV; }

protected:
    // The unrotated footprint: bottom-left corner truncated toward zero, size kept unrounded.
    Rect Footprint() const;
    // Texture coordinates of a texture rectangle, with the flips.
    void FillUV(const Rect& textureRect);

    vec2 m_Size{0};
    vec2 m_Position{0};
    float m_Rotation = 0;
    int m_Layer = 0;
    MaterialRef m_Material;
    Rect m_TextureRect{};
    bool m_FlipX = false;
    bool m_FlipY = false;
    Color m_Color{1, 1, 1, 1};
    std::array<vec3, 4> m_Vertices{};
    bool m_UpdateVertices = true;
    std::array<vec3, 4> m_UV{};
    bool m_UpdateUV = true;
};

}  // namespace legacy2d
