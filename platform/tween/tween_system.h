#pragma once

#include <memory>
#include <vector>

#include "platform/tween/tween_state.h"

namespace tamsolo {

class World;

/// Advances a world's tweens once a frame, in FramePhase::Tweens. The world owns it among its services and
/// it goes with the world.
class TweenSystem {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// The world's tween system, added to its frame on the first call. Best called at boot: adding a
    /// frame step from inside another system's step is not safe.
    static TweenSystem& Install(World& world);
    /// The world's tween system if it has one.
    static TweenSystem* Find(const World& world);

    void Add(std::shared_ptr<TweenState> tween);
    /// Ends every tween of `object` where it stands, without its completion call.
    void Cancel(const GameObject* object);
    bool IsTweening(const GameObject* object) const;
    /// Tweens waiting or running.
    int activeCount() const;

    /// One frame's advance, by the world's scaled (or unscaled) frame time.
    void Step();

private:
    World& world_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool stepping_ = false;
};

}  // namespace tamsolo
