#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace tamsolo {

/// Base of scene objects and components: a name and a lifetime token that `Ref` watches.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::string name;

private:
    template <class T>
    friend class Ref;
    // Expires when the object is freed, so every Ref to it reads as empty from then on.
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

namespace detail {
/// Ends the program with a line saying a Ref was dereferenced after its object was destroyed.
[[noreturn]] void DeadRefDereferenced();
}  // namespace detail

/// A non-owning reference that reads as empty once its object or component has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}           // NOLINT(google-explicit-constructor)
    Ref(T* object) : ptr_(object) {  // NOLINT(google-explicit-constructor)
        if (object) life_ = static_cast<const Object*>(object)->life_;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT(google-explicit-constructor)

    /// The object, or nullptr once it is gone.
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    /// The object itself; it must still be there (check with `if (ref)` or use get()): a gone one stops
    /// the program at this line in every build rather than reading freed memory.
    T& operator*() const {
        // An expired token also stands for a reference that never had an object (ptr_ null).
        if (life_.expired()) [[unlikely]]
            detail::DeadRefDereferenced();
        return *ptr_;
    }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace tamsolo
