#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tamsolo {

/// What a world keeps for the layers above the engine (input, UI, audio, resources, the SDKs ...): one
/// slot per type, keyed by the type itself, so the engine names none of them. A slot either owns its
/// service (made on first use or put in) or points at one that its maker owns and takes out again.
/// Owned services go newest first, after the world's objects and before the world.
class Services {
public:
    Services() = default;
    ~Services() { Clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The service in T's slot, or nullptr.
    template <class T>
    T* Find() const {
        const size_t slot = SlotOf<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    /// The service in T's slot, made with T's default constructor when the slot is empty.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        return Emplace<T>();
    }

    /// A new service owned by T's slot; the one there before goes first.
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        Drop(SlotOf<T>());
        auto owned = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T* raw = &owned->value;
        Own(SlotOf<T>(), raw, std::move(owned));
        return *raw;
    }

    /// Points T's slot at a service owned elsewhere (nullptr empties it); an owned one there goes.
    template <class T>
    void Attach(T* service) {
        Drop(SlotOf<T>());
        Point(SlotOf<T>(), service);
    }

    /// Empties T's slot, destroying what it owns.
    template <class T>
    void Remove() {
        Drop(SlotOf<T>());
    }

    /// Destroys every owned service, the newest first, and empties every slot. A service that asks for
    /// another while it goes gets a fresh one, which goes too.
    void Clear();

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Holder final : Base {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };

    // Slot numbers are handed out once per type for the process; they are type facts, not state.
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    void Own(size_t slot, void* raw, std::unique_ptr<Base> owned);
    void Point(size_t slot, void* raw);
    void Drop(size_t slot);

    std::vector<void*> slots_;
    std::vector<std::pair<size_t, std::unique_ptr<Base>>> owned_;  // in the order they were made
};

/// Puts `service` in T's slot while it lives and gives the slot back to the one there before, for a
/// service that its maker owns (a host's UI system, a window's renderer).
template <class T>
class ScopedService {
public:
    ScopedService(Services& services, T* service)
        : services_(services), service_(service), previous_(services.Find<T>()) {
        services_.Attach<T>(service_);
    }
    ~ScopedService() {
        if (services_.Find<T>() == service_) services_.Attach<T>(previous_);
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Services& services_;
    T* service_;
    T* previous_;
};

}  // namespace tamsolo
