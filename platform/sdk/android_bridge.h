#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace tamsolo {

class AndroidBridge;

/// A handle to an object on the other side of the bridge; empty when a call gave no object. The
/// object lives while a handle to it does.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(const AndroidBridge* owner, std::shared_ptr<void> state)
        : owner_(owner), state_(std::move(state)) {}

    explicit operator bool() const { return state_ != nullptr; }
    /// The bridge's own state behind the handle, or nullptr for a handle from another bridge.
    template <class T>
    T* As(const AndroidBridge* bridge) const {
        return bridge == owner_ ? static_cast<T*>(state_.get()) : nullptr;
    }
    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.state_ == b.state_; }

private:
    const AndroidBridge* owner_ = nullptr;
    std::shared_ptr<void> state_;
};

/// An argument or result of a bridged call.
using JavaValue = std::variant<std::monostate, bool, int, std::string, JavaObject>;

/// The engine's reach into Android classes by name: construct, read static fields, call methods.
/// No result is checked by the callers; a bridge that cannot do a call returns an empty value.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    virtual JavaObject NewObject(const std::string& className, const std::vector<JavaValue>& args) = 0;
    virtual JavaValue GetStaticField(const std::string& className, const std::string& field) = 0;
    virtual JavaValue CallMethod(const JavaObject& target, const std::string& method,
                                 const std::vector<JavaValue>& args) = 0;
    virtual JavaValue CallStaticMethod(const std::string& className, const std::string& method,
                                       const std::vector<JavaValue>& args) = 0;
    /// The app's current Android activity.
    virtual JavaObject CurrentActivity() = 0;
    /// Whether the app runs inside the engine's editor, where no Android call is to be made.
    virtual bool IsEditor() const = 0;

    /// The current world's bridge; nullptr before the app installs one (no call can be made).
    static std::shared_ptr<AndroidBridge> Current();
    /// Replaces the current world's bridge (app start-up, tests); nullptr removes it.
    static void Install(std::shared_ptr<AndroidBridge> bridge);
};

}  // namespace tamsolo
