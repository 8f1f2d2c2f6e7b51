/*
 * Moves running tweens forward once a frame and writes their values to transforms or callbacks.
 * Step adds the frame's time to each tween, waits out its delay, takes the start value, turns the
 * remaining time into an eased fraction and applies the mix. Tweens that finish or are cancelled
 * during a step are only marked done and are erased when the loop ends, so indices hold while
 * callbacks add or cancel. Install hooks Step into the world's frame.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {

// a·(1−f) + b·f lands exactly on a at 0 and on b at 1.
glm::vec3 Mix(const glm::vec3& a, const glm::vec3& b, float f) {
    // At f = 0.25, from 10 to 20 gives 7.5 + 5 = 12.5.
    return a * (1 - f) + b * f;
}

constexpr double kTimeSlack = 1e-6;  // frame times are floats; a step that ends a hair short still ends

// Reads the start from the transform when the delay ends, not at creation, so movement made during
// the delay is respected. Value tweens keep the start they were given.
void TakeStart(TweenState& s) {
    Transform* t = s.owner ? s.owner->transform() : nullptr;
    switch (s.kind) {
        case TweenState::Kind::Scale:
            if (t) s.from = t->localScale();
            break;
        case TweenState::Kind::LocalPosition:
            if (t) s.from = t->localPosition();
            break;
        case TweenState::Kind::Position:
            if (t) s.from = t->position();
            break;
        case TweenState::Kind::RotationZ:
            if (t) {
                s.baseRotation = t->localRotation();
                // Scalar kinds mix along x, so the z angle is stored there.
                s.from.x = t->localEulerAngles().z;
            }
            break;
        case TweenState::Kind::Value:
            break;
    }
}

void Apply(TweenState& s, float f) {
    Transform* t = s.owner ? s.owner->transform() : nullptr;
    switch (s.kind) {
        case TweenState::Kind::Scale:
            if (t) t->SetLocalScale(Mix(s.from, s.to, f));
            break;
        case TweenState::Kind::LocalPosition:
            if (t) t->SetLocalPosition(Mix(s.from, s.to, f));
            break;
        case TweenState::Kind::Position:
            if (t) t->SetPosition(Mix(s.from, s.to, f));
            break;
        case TweenState::Kind::RotationZ:
            if (t) {
                // Degrees turned since the start, because baseRotation already holds the start
                // angle: 30 to 90 at half way gives 60 - 30 = 30. The path is not shortened, so
                // 350 to 10 turns back by 340.
                float turn = Mix(s.from, s.to, f).x - s.from.x;
                // Turning about local z after the start rotation changes only the z angle of its
                // z-x-y Euler form.
                t->SetLocalRotation(s.baseRotation * glm::angleAxis(glm::radians(turn), glm::vec3(0, 0, 1)));
            }
            break;
        case TweenState::Kind::Value:
            if (s.onUpdate) s.onUpdate(Mix(s.from, s.to, f).x);
            break;
    }
}

}  // namespace

TweenSystem* TweenSystem::Find(const World& world) {
    return world.services().Find<TweenSystem>();
}

TweenSystem& TweenSystem::Install(World& world) {
    // A second call must not add a second frame step, or tweens would run at double speed.
    if (TweenSystem* existing = Find(world)) return *existing;
    TweenSystem& system = world.services().Emplace<TweenSystem>(world);
    World* w = &world;
    world.AddSystem(FramePhase::Tweens, [w] {
        if (TweenSystem* s = Find(*w)) s->Step();
    });
    return system;
}

void TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    // A tween added in frame 10 first advances in frame 11, whether it was added before or during
    // that frame's step.
    tween->firstFrame = world_.time().frameCount + 1;
    tweens_.push_back(std::move(tween));
}

void TweenSystem::Cancel(const GameObject* object) {
    // Null would otherwise match owned tweens whose object is already gone.
    if (!object) return;
    for (auto& s : tweens_) {
        if (s->hasOwner && s->owner.get() == object) s->done = true;
    }
    if (!stepping_) std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

bool TweenSystem::IsTweening(const GameObject* object) const {
    if (!object) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [object](const auto& s) {
        return !s->done && s->hasOwner && s->owner.get() == object;
    });
}

int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done; }));
}

void TweenSystem::Step() {
    const TimeState& time = world_.time();
    bool changed = false;
    stepping_ = true;
    // Callbacks may add tweens (they wait for the next frame) or cancel any, this one included.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holding a shared pointer keeps the state valid if a callback's Add makes the vector
        // reallocate.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->done || time.frameCount < s->firstFrame) continue;
        // The owner was destroyed: end without a final value or completion call.
        if (s->hasOwner && !s->owner) {
            s->done = true;
            continue;
        }
        const double dt = s->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        // With no time passing, even the delay stands still.
        if (dt <= 0) continue;
        s->elapsed += dt;
        if (s->elapsed + kTimeSlack < s->delay) continue;
        if (!s->started) {
            TakeStart(*s);
            s->started = true;
        }

        // Time past the delay counts: delay 0.5 and elapsed 0.52 give a run of 0.02.
        const double run = std::max(0.0, s->elapsed - s->delay);
        const double d = s->duration;
        bool finished = false;
        // Stays 1 for a finished one-way tween, so it lands on its target whatever the ease.
        float f = 1;
        if (s->pingPong == 0) {
            finished = d <= 0 || run + kTimeSlack >= d;
            if (!finished) f = EaseValue(s->ease, static_cast<float>(run / d));
        } else {
            // A trip is two legs: two trips of duration 0.5 last 2 * 0.5 * 2 = 2 seconds. A
            // negative count ends only when the duration is zero or less.
            finished = d <= 0 || (s->pingPong > 0 && run + kTimeSlack >= 2 * d * s->pingPong);
            if (finished) {
                f = 0;
            } else {
                // Odd legs run backwards. Duration 0.5 and run 0.8 give 1.6, so leg 1 at 0.6,
                // mirrored to 0.4 before easing; the way back retraces the way out.
                const double leg = std::floor(run / d);
                double p = run / d - leg;
                if (static_cast<long long>(leg) % 2 == 1) p = 1 - p;
                f = EaseValue(s->ease, static_cast<float>(p));
            }
        }
        Apply(*s, f);
        changed = true;
        if (s->done || !finished) continue;  // done here: cancelled from its own update
        s->done = true;
        // The owner is tested again because the update just applied may have destroyed it.
        if (s->onComplete && (!s->hasOwner || s->owner)) s->onComplete();
    }
    stepping_ = false;
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
    if (changed) world_.NoteChange();
}

}  // namespace tamsolo
