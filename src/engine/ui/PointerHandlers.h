#pragma once
// Interfaces for components that want the pointer. A press goes to the topmost
// raycast target under the pointer and then up its ancestors to the first
// object with a component that handles it (engine/ui/EventSystem.h).
//
//   class SwipeArea : public engine::Component, public engine::IPointerDownHandler,
//                     public engine::IPointerUpHandler { ... };

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Sent to the object that took the press when the pointer is released (or
/// when a drag of an object above it takes the press away).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// A press and release on the same object, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// Moves of a press once it has gone past the drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine
