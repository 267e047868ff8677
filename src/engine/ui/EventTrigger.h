#pragma once
// Pointer events of an object as callbacks the game binds in code, for touch
// areas that are not buttons (the ride's full-screen swipe image):
//   trigger->onPointerDown.AddListener([this](const engine::PointerEventData&) { OnTouchBegin();
//   });

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler {
    VONDREL_CLASS(EventTrigger)
public:
    UiEvent<const PointerEventData&> onPointerDown;
    UiEvent<const PointerEventData&> onPointerUp;
    UiEvent<const PointerEventData&> onPointerClick;
    UiEvent<const PointerEventData&> onBeginDrag;
    UiEvent<const PointerEventData&> onDrag;
    UiEvent<const PointerEventData&> onEndDrag;

    void OnPointerDown(const PointerEventData& d) override { onPointerDown.Invoke(d); }
    void OnPointerUp(const PointerEventData& d) override { onPointerUp.Invoke(d); }
    void OnPointerClick(const PointerEventData& d) override { onPointerClick.Invoke(d); }
    void OnBeginDrag(const PointerEventData& d) override { onBeginDrag.Invoke(d); }
    void OnDrag(const PointerEventData& d) override { onDrag.Invoke(d); }
    void OnEndDrag(const PointerEventData& d) override { onEndDrag.Invoke(d); }
};

}  // namespace engine
