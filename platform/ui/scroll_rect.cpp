/*
 * Scrolls a content rectangle behind a view by changing the content's anchoredPosition. Drag
 * events place the content under the finger, and LateUpdate measures its speed meanwhile; after
 * release LateUpdate carries on from that speed, gliding or springing back to the ends. Bounds and
 * CalculateOffset are the shared ground: they express the content in the view's local space and
 * say how far it must move to lie within its ends. Those offsets are added to anchoredPosition as
 * they are, which fits while the content's parent has the view's scale and rotation.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

namespace {

// A critically damped spring towards `target` (the usual game smoothing step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A floor on the time keeps the division below finite when it is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then stops there with
    // no speed.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// How far an overstretched content follows the finger: less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never reaches it: in a view of 400, a pull of 200 shows
    // as about 86.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::describe(Type<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("movementType", &ScrollRect::movementType)
        .field("elasticity", &ScrollRect::elasticity)
        .field("inertia", &ScrollRect::inertia)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

// With no view or no content, contentBounds comes back empty; callers still get the view's
// rectangle if there is one.
void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    view = v ? v->rect() : Rect{};
    contentBounds = Rect{};
    if (!v || !c) return;
    // Content to view: through the local steps between them when the content lies inside the view (no
    // large screen offsets to lose precision in), else through world space.
    glm::mat4 toView(1);
    bool inside = false;
    // Multiplies in each transform's matrix up to, but not including, the view's own. A walk that
    // ends at the root without meeting the view leaves a product that is replaced below.
    for (Transform* t = c; t; t = t->parent()) {
        if (t == v) {
            inside = true;
            break;
        }
        toView = t->LocalMatrix() * toView;
    }
    if (!inside) toView = v->worldToLocalMatrix() * c->localToWorldMatrix();
    glm::vec3 corners[4];
    c->GetLocalCorners(corners);
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : corners) {
        glm::vec2 p(toView * glm::vec4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    contentBounds = Rect::MinMax(lo, hi);
}

// Returns the correction to add once the content has moved by delta, zero when it is within its
// ends. A content from 0 to 1000 in a view from 0 to 400, moved by 50, starts at 50 and gets -50.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Rect view, bounds;
    Bounds(view, bounds);
    const bool axes[2] = {horizontal, vertical};
    const glm::vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        float lo = bounds.min()[axis] + delta[axis], hi = bounds.max()[axis] + delta[axis];
        const float size = hi - lo, viewSize = view.size()[axis];
        // Content smaller than the view rests where its pivot puts it.
        if (size < viewSize) {
            lo -= (viewSize - size) * pivot[axis];
            hi += (viewSize - size) * (1 - pivot[axis]);
        }
        // Rounding noise is not an overstretch.
        constexpr float kEpsilon = 1e-3f;
        if (lo > view.min()[axis] + kEpsilon)
            offset[axis] = view.min()[axis] - lo;
        else if (hi < view.max()[axis] - kEpsilon)
            offset[axis] = view.max()[axis] - hi;
    }
    return offset;
}

glm::vec2 ScrollRect::ScreenToView(glm::vec2 screen) const {
    RectTransform* v = viewRect();
    if (!v) return screen;
    return glm::vec2(v->worldToLocalMatrix() * glm::vec4(screen, 0, 1));
}

// An axis that is switched off keeps its present position, whatever the caller asks for.
void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::ScrollToShow(const Rect& screenRect) {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return;
    const glm::vec2 lo = ScreenToView(screenRect.min()), hi = ScreenToView(screenRect.max());
    const Rect view = v->rect();
    glm::vec2 shift{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float a = std::min(lo[axis], hi[axis]), b = std::max(lo[axis], hi[axis]);
        const float room = view.size()[axis] - (b - a);
        // Leaves a quarter of the target's length beside it, at most half the spare room, and
        // nothing if it is larger than the view. In a view from 0 to 400, a target at 450 to 550
        // gets a margin of 25 and a shift of -175, ending at 275 to 375.
        const float margin = std::max(0.0f, std::min(room / 2, (b - a) / 4));
        if (a < view.min()[axis] + margin)
            shift[axis] = view.min()[axis] + margin - a;
        else if (b > view.max()[axis] - margin)
            shift[axis] = view.max()[axis] - margin - b;
    }
    // Within the content's ends, as a drag that let go would settle.
    shift += CalculateOffset(shift);
    // Leftover speed would carry the content away from the place just chosen.
    velocity_ = {0, 0};
    SetContentPosition(c->anchoredPosition() + shift);
}

unsigned ScrollRect::HandledPointerEvents() const {
    return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag;
}

// Comes with the press, so touching a gliding content stops it even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    pointerStart_ = ScreenToView(data.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not added up frame by frame, so the limits applied
    // below leave no error behind and the content meets the finger again on the way back.
    glm::vec2 position = contentStart_ + (ScreenToView(data.position) - pointerStart_);
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Rect view, bounds;
        Bounds(view, bounds);
        for (int axis = 0; axis < 2; ++axis) {
            // The position now sits at the content's end; this gives back a damped part of the
            // overshoot. The offset points inwards, hence the minus.
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view.size()[axis]);
        }
    }
    SetContentPosition(position);
}

// The speed is kept, as LateUpdate glides on from it.
void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::Awake() {
    if (gameObject()) RectTransform::Ensure(*gameObject());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    World* world = World::CurrentOrNull();
    // Unscaled time keeps scrolling independent of the game's time scale. A zero step is turned
    // away because the speed below divides by it.
    const float dt = world ? world->time().unscaledDeltaTime : 0;
    if (dt <= 0) return;
    const glm::vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over from the glide as soon as the content is past an end, and
            // starts with the glide's speed.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                const float target = position[axis] + offset[axis];
                position[axis] = SmoothDamp(position[axis], target, speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                // The spring never quite arrives; the last sliver of a unit is not worth another frame.
                if (speed == 0 && std::abs(target - position[axis]) < 0.01f) position[axis] = target;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second: 0.25 leaves half after
                // half a second, at any frame rate.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    const glm::vec2 now = c->anchoredPosition();
    if (dragging_ && inertia && hasPrevious_) {
        // Blends in the newest speed, a fifth of it at a dt of 0.02 and all of it from 0.1 up, so
        // that one uneven frame does not decide the throw.
        const glm::vec2 fresh = (now - previousPosition_) / dt;
        velocity_ += (fresh - velocity_) * std::min(1.0f, dt * 10);
    }
    if (hasPrevious_ && now != previousPosition_) onValueChanged.Invoke();
    // Holds the position read before the event ran; if a handler moves the content, the next frame
    // reports that as a change.
    previousPosition_ = now;
    hasPrevious_ = true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect view, bounds;
    Bounds(view, bounds);
    glm::vec2 out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        // The length that does not fit in the view. With the view at 0 to 400 and the content at
        // -150 to 850 it is 600, and the position is 150 / 600 = 0.25.
        const float hidden = bounds.size()[axis] - view.size()[axis];
        if (hidden <= 0)
            out[axis] = view.min()[axis] > bounds.min()[axis] ? 1.0f : 0.0f;
        else
            out[axis] = (view.min()[axis] - bounds.min()[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

// The inverse of normalizedPosition: 0.25 with 600 hidden puts the content's minimum 150 below the
// view's. The value is not clamped, and the axis moves even if dragging along it is switched off,
// since SetContentPosition is not used.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view, bounds;
    Bounds(view, bounds);
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // Content smaller than the view has no way to go: it rests where its pivot puts it, as when released.
    const float wantedMin =
        hidden > 0 ? view.min()[axis] - value * hidden : view.min()[axis] - hidden * c->pivot()[axis];
    glm::vec2 position = c->anchoredPosition();
    position[axis] += wantedMin - bounds.min()[axis];
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
    velocity_[axis] = 0;
}

}  // namespace tamsolo
