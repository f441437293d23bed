#pragma once
// Base of every control of the touch UI: an id, a rectangle in screen pixels, visible and enable
// flags and an optional clip rectangle. Controls raise their events through their parent.
#include "engine/core/Math.h"
#include "legacy2d/UIHandler.h"
#include "legacy2d/UITouchInner.h"

namespace legacy2d {

using engine::Rect;
using engine::vec2;

class UIControl {
public:
    virtual ~UIControl() = default;

    // Half-open: the left and bottom edges are inside, the right and top edges are not.
    virtual bool PtInRect(vec2 point) const;
    virtual void Draw() {}
    virtual void Update() {}
    // True when the touch is consumed.
    virtual bool HandleInput(UITouchInner touch);

    int Id() const { return m_Id; }
    void SetId(int id) { m_Id = id; }
    // Not virtual: kinds that place sprites on a new rectangle have their own SetRect.
    const Rect& GetRect() const { return m_Rect; }
    void SetRect(const Rect& rect) { m_Rect = rect; }
    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }
    bool Enable() const { return m_Enable; }
    void SetEnable(bool enable) { m_Enable = enable; }
    UIContainer* Parent() const { return m_Parent; }
    void SetParent(UIContainer* parent) { m_Parent = parent; }
    void SetClip(const Rect& clipRect);
    void ClearClip();
    bool Clip() const { return m_Clip; }
    const Rect& ClipRect() const { return m_ClipRect; }

protected:
    // Through the parent; nothing without one.
    void SendEvent(int command, float wparam = 0, float lparam = 0);

    UIContainer* m_Parent = nullptr;
    int m_Id = 0;
    Rect m_Rect{};
    bool m_Visible = true;
    bool m_Enable = true;
    bool m_Clip = false;
    Rect m_ClipRect{};
};

// The angle of a point about a centre, counter-clockwise from +x, in [0, 2pi).
float DirectionOf(vec2 center, vec2 point);

}  // namespace legacy2d
