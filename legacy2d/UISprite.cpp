/*
 * Cuts a sprite's quad to the clip rectangle by shrinking both its corners and its texture
 * rectangle. Changing the clip only marks vertices and texture coordinates as stale; the two
 * update methods do the work and choose between the clipped path and the one of Sprite. Both
 * clipped methods start from the same Footprint and ClipMisses test, so a change to the cut in one
 * needs its match in the other.
 */
#include "legacy2d/UISprite.h"

#include <cmath>

namespace legacy2d {

void UISprite::SetSize(vec2 size) {
    Sprite::SetSize(size);
    // Under a clip the visible part of the texture depends on where the footprint lies, so its
    // coordinates go stale too.
    if (m_Clip) m_UpdateUV = true;
}

void UISprite::SetPosition(vec2 position) {
    Sprite::SetPosition(position);
    if (m_Clip) m_UpdateUV = true;
}

void UISprite::SetClip(const Rect& clipRect) {
    m_ClipRect = clipRect;
    m_Clip = true;
    m_UpdateVertices = m_UpdateUV = true;
}

void UISprite::ClearClip() {
    m_Clip = false;
    m_UpdateVertices = m_UpdateUV = true;
}

void UISprite::UpdateVertices() {
    if (m_Clip)
        UpdateClipVertices();
    else
        Sprite::UpdateVertices();
}

void UISprite::UpdateUV() {
    if (m_Clip)
        UpdateClipUV();
    else
        Sprite::UpdateUV();
}

bool UISprite::ClipMisses(const Rect& r) const {
    const Rect& c = m_ClipRect;
    return c.xMin() > r.xMax() || c.xMax() < r.xMin() || c.yMin() > r.yMax() || c.yMax() < r.yMin();
}

void UISprite::UpdateClipVertices() {
    const Rect r = Footprint();
    if (ClipMisses(r)) {
        // All four corners on one point give a quad without area, which draws nothing.
        m_Vertices.fill(vec3{-1, -1, 0});
        m_UpdateVertices = false;
        return;
    }
    const Rect& c = m_ClipRect;
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    if (c.xMin() > x0) x0 = c.xMin();
    if (c.xMax() < x1) x1 = c.xMax();
    if (c.yMin() > y0) y0 = c.yMin();
    if (c.yMax() < y1) y1 = c.yMax();
    const vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    if (m_Rotation == 0) {
        for (int i = 0; i < 4; ++i) m_Vertices[i] = {corners[i].x, corners[i].y, 0};
    } else {
        const float s = std::sin(m_Rotation), co = std::cos(m_Rotation);
        const float px = m_Position.x, py = m_Position.y;
        // The cut is made before the rotation; the remaining corners are then turned about
        // m_Position.
        for (int i = 0; i < 4; ++i) {
            const float dx = corners[i].x - px, dy = corners[i].y - py;
            m_Vertices[i] = {px + dx * co - dy * s, py + dx * s + dy * co, 0};
        }
    }
    m_UpdateVertices = false;
}

void UISprite::UpdateClipUV() {
    const Rect r = Footprint();
    if (ClipMisses(r)) {
        m_UV.fill(vec3{0, 0, 0});
        m_UpdateUV = false;
        return;
    }
    const Rect& c = m_ClipRect;
    float tx0 = m_TextureRect.xMin(), tx1 = m_TextureRect.xMax();
    float ty0 = m_TextureRect.yMin(), ty1 = m_TextureRect.yMax();
    // Footprint from x 0 to 100 and clip from 10 to 80: the left edge moves in by 10 and the right
    // by 20 texture pixels.
    if (const float cut = c.xMin() - r.xMin(); cut > 0) tx0 += cut;
    if (const float cut = r.xMax() - c.xMax(); cut > 0) tx1 -= cut;
    // Screen y grows up and texture y down: a cut at the bottom of the quad moves the texture's
    // lower edge (its larger y).
    if (const float cut = c.yMin() - r.yMin(); cut > 0) ty1 -= cut;
    if (const float cut = r.yMax() - c.yMax(); cut > 0) ty0 += cut;
    FillUV({tx0, ty0, tx1 - tx0, ty1 - ty0});
}

}  // namespace legacy2d
