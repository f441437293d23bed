#pragma once
// The quad of the touch UI: a sprite that can be cut to a clip rectangle in screen pixels. The
// cut assumes one texture pixel per screen pixel; it always stays on layer 0.
#include "legacy2d/Sprite.h"

namespace legacy2d {

class UISprite : public Sprite {
public:
    int Layer() const { return m_Layer; }
    void SetSize(vec2 size) override;
    void SetPosition(vec2 position) override;

    void SetClip(const Rect& clipRect);
    void ClearClip();
    bool Clip() const { return m_Clip; }
    const Rect& ClipRect() const { return m_ClipRect; }

    void UpdateVertices() override;
    void UpdateUV() override;
    void UpdateClipVertices();
    void UpdateClipUV();

private:
    using Sprite::SetLayer;
    // The clip lies wholly beside the footprint (touching edges overlap).
    bool ClipMisses(const Rect& r) const;

    bool m_Clip = false;
    Rect m_ClipRect{};
};

}  // namespace legacy2d
