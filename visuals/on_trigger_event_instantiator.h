#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// A one-shot event: InitEvent completes the level (LEVEL_COMPLETE) or spawns `obj` at `init_point`
/// (INSTANTIATE_OBJECT), then removes its own object.
class OnTrigger_EventInstantiator : public Component {
public:
    static void describe(Type<OnTrigger_EventInstantiator>& t);
    enum class EventType { INSTANTIATE_OBJECT, LEVEL_COMPLETE };

    EventType type = EventType::INSTANTIATE_OBJECT;
    std::shared_ptr<Template> obj;
    Ref<Transform> init_point;

    void InitEvent();
};

}  // namespace tamsolo
