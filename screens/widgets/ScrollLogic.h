#pragma once
// A paged horizontal scroll view: a drag that moved the view by at least 0.05 of its range turns
// one page in its direction, any shorter drag falls back, and the view then glides to the page.
// Sits on the scroll view's object (it gets the view's own pointer presses); buttons inside the
// pages forward theirs through ScrollBtn.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class ScrollRect;
}

namespace Rotmarch {

class ScrollLogic : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
    ENGINE_COMPONENT(ScrollLogic)
public:
    static void Describe(engine::Describer& d);

    // How far the position must move between press and release to turn a page.
    static constexpr float kPageTurn = 0.05f;
    // Closer than this to its page the view stops gliding.
    static constexpr float kSnapped = 0.0001f;

    engine::Ref<engine::ScrollRect> scroll;
    float smooth = 1.f;  // gliding speed

    const std::array<float, 3>& Pages() const { return PageIndex; }
    int CurIndex() const { return curIndex; }
    bool IsLerping() const { return canLerp; }
    float LerpTarget() const { return lerpTarget; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override { (void)e; }

    void DoDrag(engine::PointerEventData& e);
    void BeginDrag(engine::PointerEventData& e);
    void EndDrag(engine::PointerEventData& e);

    // The arrow buttons: one page back (-1) or on (+1), when there is one.
    void OnSwitchChapter(int dir);
    void LerpToPage(int index);
    // Jumps to the page at once.
    void SetPageIndex(int index);
    // After a release: turn a page when the drag was long enough, then glide to the page.
    void DoLerp();

    void Update() override;

private:
    float Position() const;
    void SetPosition(float p);
    static int LastPage() { return static_cast<int>(PageIndex.size()) - 1; }

    // The horizontal normalised positions of the pages.
    static constexpr std::array<float, 3> PageIndex = {0.f, 0.5f, 1.f};
    int curIndex = 0;
    bool canLerp = false;
    float lerpTarget = 0.f;
    float PreHorizontalNormalizedPosition = 0.f;
};

}  // namespace Rotmarch
