/*
 * Turns a sprite's placement and texture rectangle into four corners and four texture coordinates.
 * The setters store a value and raise one of two flags, one for the corners and one for the
 * texture coordinates, so several changes cost a single rebuild. Vertices and UV do that rebuild
 * on reading, and the Update functions lower the flag.
 */
#include "legacy2d/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace legacy2d {

void Sprite::SetSize(vec2 size) {
    m_Size = size;
    m_UpdateVertices = true;
}

void Sprite::SetPosition(vec2 position) {
    m_Position = position;
    m_UpdateVertices = true;
}

void Sprite::SetRotation(float radians) {
    m_Rotation = radians;
    m_UpdateVertices = true;
}

void Sprite::SetLayer(int layer) {
    if (layer < MinLayer || layer > MaxLayer) return;
    m_Layer = layer;
    m_UpdateVertices = true;
}

void Sprite::SetMaterial(MaterialRef material) {
    m_Material = std::move(material);
    m_UpdateUV = true;
}

void Sprite::SetTextureRect(const Rect& rect) {
    m_TextureRect = rect;
    m_UpdateUV = true;
}

void Sprite::SetFlipX(bool flip) {
    m_FlipX = flip;
    m_UpdateUV = true;
}

void Sprite::SetFlipY(bool flip) {
    m_FlipY = flip;
    m_UpdateUV = true;
}

const std::array<vec3, 4>& Sprite::Vertices() {
    if (m_UpdateVertices) UpdateVertices();
    return m_Vertices;
}

const std::array<vec3, 4>& Sprite::UV() {
    if (m_UpdateUV) UpdateUV();
    return m_UV;
}

const std::array<int, 6>& Sprite::Triangles() {
    // Two triangles share the diagonal from bottom-left to top-right, and both run
    // counter-clockwise with y up.
    static const std::array<int, 6> triangles{0, 3, 1, 3, 2, 1};
    return triangles;
}

Rect Sprite::Footprint() const {
    // With centre x 10 and width 5, the left edge 7.5 becomes 7 and the right edge is 12.
    return {std::trunc(m_Position.x - m_Size.x / 2), std::trunc(m_Position.y - m_Size.y / 2), m_Size.x,
            m_Size.y};
}

void Sprite::UpdateVertices() {
    // A rotated quad is built from exact offsets around the centre, without the truncation that
    // Footprint applies to an unrotated one. Positive angles turn counter-clockwise.
    if (m_Rotation != 0) {
        const float hx = m_Size.x / 2, hy = m_Size.y / 2;
        const float s = std::sin(m_Rotation), c = std::cos(m_Rotation);
        const vec2 local[4] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
        for (int i = 0; i < 4; ++i)
            m_Vertices[i] = {m_Position.x + local[i].x * c - local[i].y * s,
                             m_Position.y + local[i].x * s + local[i].y * c, 0};
    } else {
        const Rect r = Footprint();
        m_Vertices = {vec3{r.xMin(), r.yMax(), 0}, vec3{r.xMax(), r.yMax(), 0}, vec3{r.xMax(), r.yMin(), 0},
                      vec3{r.xMin(), r.yMin(), 0}};
    }
    m_UpdateVertices = false;
}

void Sprite::FillUV(const Rect& t) {
    // Throwing before anything is written leaves the flag raised, so a later read tries again once
    // a material is set.
    if (!m_Material || !m_Material->mainTexture())
        throw std::logic_error("legacy2d::Sprite: texture coordinates need a material with a main texture");
    const float w = float(m_Material->mainTexture()->width());
    const float h = float(m_Material->mainTexture()->height());
    float uL = t.xMin() / w, uR = t.xMax() / w;
    // The rectangle's y runs down while v runs up, hence the subtraction. In a texture 256 high,
    // rows 0 to 64 give vT 1 and vB 0.75.
    float vT = 1 - t.yMin() / h, vB = 1 - t.yMax() / h;
    // Flipping swaps the edge coordinates; corner order and the stored rectangle stay the same.
    if (m_FlipX) std::swap(uL, uR);
    if (m_FlipY) std::swap(vT, vB);
    m_UV = {vec3{uL, vT, 0}, vec3{uR, vT, 0}, vec3{uR, vB, 0}, vec3{uL, vB, 0}};
    m_UpdateUV = false;
}

void Sprite::UpdateUV() {
    FillUV(m_TextureRect);
}

}  // namespace legacy2d
