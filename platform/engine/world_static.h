#pragma once

#include <type_traits>
#include <utility>

#include "platform/engine/services.h"

namespace tamsolo {

namespace detail {
/// The current world's services (World::CurrentServices), without all of world.h.
Services* WorldStaticServices();
}  // namespace detail

/// A value that a class names as one of its statics but that belongs to the current world: each world
/// starts from `initial`, and a world that goes takes its value with it. Without a world it reads as
/// `initial` and a write is dropped. `Tag` keys the world's slot (one per value).
template <class T, class Tag>
class WorldStatic {
public:
    constexpr explicit WorldStatic(T initial) : initial_(std::move(initial)) {}
    WorldStatic(const WorldStatic&) = delete;
    WorldStatic& operator=(const WorldStatic&) = delete;

    const T& get() const {
        Services* services = detail::WorldStaticServices();
        const Slot* slot = services ? services->Find<Slot>() : nullptr;
        return slot ? slot->value : initial_;
    }
    operator const T&() const { return get(); }
    T operator->() const requires std::is_pointer_v<T> { return get(); }

    WorldStatic& operator=(T value) {
        if (Services* services = detail::WorldStaticServices()) {
            if (Slot* slot = services->Find<Slot>())
                slot->value = std::move(value);
            else
                services->Emplace<Slot>(std::move(value));
        }
        return *this;
    }

private:
    struct Slot {
        explicit Slot(T v) : value(std::move(v)) {}
        T value;
    };
    const T initial_;
};

}  // namespace tamsolo
