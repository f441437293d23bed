#pragma once
// Pointer events the EventSystem delivers, and the interfaces a component implements to receive
// them. The EventSystem finds the topmost raycast target under the pointer and walks up from its
// object to the first object with a component implementing the event's interface, so a button
// inside a scroll view gets the press and click while the scroll view gets the drag.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;  // -1 mouse, else the finger id
    vec2 position{0};    // window pixels, bottom-left origin
    vec2 delta{0};       // since the last event, in pixels
    vec2 pressPosition{0};
    GameObject* pointerEnter = nullptr;     // the raycast target under the pointer
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* pointerDrag = nullptr;      // the object being dragged
    GameObject* rawPointerPress = nullptr;  // the raycast target the press went down on
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
