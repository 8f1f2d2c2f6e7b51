#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/type_info.h"

namespace tamsolo {

/// One authored call of an event: a bound method of a component on a target object, with a fixed
/// argument or, when none is written, the value the event passes.
struct PersistentCall {
    Ref<GameObject> target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    MethodArg arg;
    bool dynamic = false;
};

/// Calls the bound method `method` of the first component of the registered type `typeName` on `target`,
/// with `arg`; false with an error line when the object, component or method is missing. Lets one
/// subsystem hand data to another's screen without linking against it.
bool CallBoundMethod(GameObject* target, std::string_view typeName, std::string_view method,
                     const MethodArg& arg = {});

namespace detail {
/// Reads [{"target", "component", "method", "arg"}, ...]; `dynamicType` is the event's value type.
void LoadPersistentCalls(const Json& j, std::vector<PersistentCall>& calls, std::type_index dynamicType,
                         LoadContext& ctx);
void InvokePersistentCall(const PersistentCall& call, const MethodArg* dynamicValue);
Json SavePersistentCalls(const std::vector<PersistentCall>& calls);
}  // namespace detail

/// An authored event: its calls from the template run first, in order, then the listeners added at
/// run time, in the order added. Listeners are not copied when the object is cloned.
template <class... Args>
class EventOf {
    static_assert(sizeof...(Args) <= 1, "events pass at most one value");

public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    const std::vector<PersistentCall>& calls() const { return calls_; }
    std::vector<PersistentCall>& calls() { return calls_; }

    void Invoke(Args... args) {
        // Copies: a call may add listeners or destroy the event's owner.
        std::vector<PersistentCall> calls = calls_;
        std::vector<Listener> listeners = listeners_;
        for (const PersistentCall& call : calls) {
            if constexpr (sizeof...(Args) == 1) {
                MethodArg value = ToArg(args...);
                detail::InvokePersistentCall(call, &value);
            } else {
                detail::InvokePersistentCall(call, nullptr);
            }
        }
        for (auto& l : listeners)
            l(args...);
    }

private:
    template <class A>
    static MethodArg ToArg(const A& a) {
        if constexpr (std::is_enum_v<A>)
            return static_cast<int>(a);
        else
            return MethodArg(a);
    }
    template <class T, class E>
    friend struct Codec;

    std::vector<PersistentCall> calls_;
    std::vector<Listener> listeners_;
};

using Event = EventOf<>;

template <class... Args>
struct Codec<EventOf<Args...>> {
    static std::type_index DynamicType() {
        if constexpr (sizeof...(Args) == 0) {
            return typeid(void);
        } else {
            using First = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            return typeid(First);
        }
    }
    static void Load(const Json& j, EventOf<Args...>& v, LoadContext& ctx) {
        detail::LoadPersistentCalls(j, v.calls_, DynamicType(), ctx);
    }
    static void Copy(const EventOf<Args...>& from, EventOf<Args...>& to, const CloneContext& ctx) {
        to.calls_ = from.calls_;
        for (PersistentCall& call : to.calls_) {
            call.target = Ref<GameObject>(ctx.Remap(call.target.get()));
            if (auto* ref = std::get_if<Ref<Object>>(&call.arg)) *ref = Ref<Object>(ctx.Remap(ref->get()));
        }
    }
    // Deduced, so that only code that saves an event needs the full JSON type.
    static auto Save(const EventOf<Args...>& v) { return detail::SavePersistentCalls(v.calls_); }
};

}  // namespace tamsolo
