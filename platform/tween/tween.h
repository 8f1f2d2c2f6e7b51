#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/tween/ease.h"

namespace tamsolo {

class GameObject;
struct TweenState;

/// A handle to a tween of the current world. Tweens start from the value the object has when they
/// begin to move (after their delay), run in scaled game time unless told otherwise, and end with
/// their object: a tween whose object is destroyed stops without its completion call. A handle to a
/// finished or cancelled tween is inert.
///
///     Tween::Scale(button, glm::vec3(1.2f), 1.0f).SetEase(Ease::InOutExpo).SetLoopPingPong(1);
class Tween {
public:
    Tween() = default;

    /// The object's local scale to `to` over `seconds`.
    static Tween Scale(GameObject* object, const glm::vec3& to, float seconds);
    /// The object's local position (relative to its parent) to `to` over `seconds`.
    static Tween MoveLocal(GameObject* object, const glm::vec3& to, float seconds);
    /// The object's world position to `to` over `seconds`.
    static Tween Move(GameObject* object, const glm::vec3& to, float seconds);
    /// The object's local z angle to `degrees` over `seconds`, the shorter way or not: 0 → 360 is a
    /// full turn. The x and y angles are kept.
    static Tween RotateZ(GameObject* object, float degrees, float seconds);
    /// Calls `onUpdate` each frame with a value going from `from` to `to`. With an `owner` the tween
    /// dies with it; with none it runs until it ends or its handle cancels it.
    static Tween Value(GameObject* owner, float from, float to, float seconds,
                       std::function<void(float)> onUpdate);

    /// Stops every tween of `object` where it stands, without completion calls.
    static void Cancel(GameObject* object);
    /// True while a tween of `object` waits for its delay or runs.
    static bool IsTweening(const GameObject* object);

    Tween SetEase(Ease ease) const;
    /// Seconds to wait before moving; the start value is taken when the wait ends.
    Tween SetDelay(float seconds) const;
    /// Goes there and back `count` times (negative: for ever) and ends where it began; 0 goes one way.
    Tween SetLoopPingPong(int count = -1) const;
    /// Runs in real time, so a time scale of 0 (a pause menu) does not hold it.
    Tween SetIgnoreTimeScale(bool ignore = true) const;
    /// Called once when the tween ends by itself; never after a cancel or its object's destruction.
    Tween OnComplete(std::function<void()> done) const;

    /// Stops this tween where it stands, without its completion call.
    void Cancel() const;
    /// True while it waits for its delay or runs.
    bool isActive() const;

private:
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    static Tween Start(GameObject* object, std::shared_ptr<TweenState> state, const char* what);

    std::weak_ptr<TweenState> state_;
};

}  // namespace tamsolo
