/*
 * Runs a countdown and performs one step each time it runs out; the step chooses by state what
 * happens to the object under the cursor. The cursor, colour index and ping-pong count carry over
 * between steps and hold all the progress made. Start loads a full interval, so nothing changes
 * before the first wait is over.
 */
#include "visuals/timely_enable_objects.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"

namespace tamsolo {

namespace {
void Toggle(GameObject* object) {
    if (object) object->SetActive(!object->activeSelf());
}
}  // namespace

void TimelyEnableObjects::describe(Type<TimelyEnableObjects>& t) {
    t.field("state", &TimelyEnableObjects::state)
        .field("objects", &TimelyEnableObjects::objects)
        .field("timeToNextStep", &TimelyEnableObjects::timeToNextStep)
        .field("myColors", &TimelyEnableObjects::myColors);
}

void TimelyEnableObjects::Start() {
    time = timeToNextStep;
}

void TimelyEnableObjects::Update() {
    time -= Time::deltaTime();
    if (time > 0) return;
    NextStep();
    // The wait restarts from the full interval, so any overshoot is dropped: with a 1 second
    // interval and 0.3 second frames, steps come every 1.2 seconds.
    time = timeToNextStep;
}

// Must run before the cursor is used as an index. With no colours the index falls back to 0 and
// Tint leaves the sprite alone.
void TimelyEnableObjects::WrapCursor() {
    if (cursor < static_cast<int>(objects.size())) return;
    cursor = 0;
    if (++colorCur >= static_cast<int>(myColors.size())) colorCur = 0;
}

void TimelyEnableObjects::Tint(GameObject& object) const {
    if (colorCur >= static_cast<int>(myColors.size())) return;
    if (auto* sprite = object.GetComponent<SpriteRenderer>())
        sprite->SetColor(myColors[static_cast<size_t>(colorCur)]);
}

void TimelyEnableObjects::NextStep() {
    const int count = static_cast<int>(objects.size());
    if (count == 0) return;  // a set-up fault: nothing to step through
    switch (state) {
        case State::ONETIME:
            // Once the cursor equals count, later steps do nothing. An empty entry still uses up
            // its step.
            if (cursor < count) Toggle(objects[static_cast<size_t>(cursor++)].get());
            break;
        case State::PINGPONG:
            if (cursor >= count) cursor = 0;
            Toggle(objects[static_cast<size_t>(cursor)].get());
            // The count starts at 1, so odd steps keep the cursor and even steps advance it: two
            // objects are toggled in the order 0, 0, 1, 1.
            if (pingpongCount % 2 == 0) ++cursor;
            ++pingpongCount;
            break;
        case State::LOOP_ON_OFF:
            WrapCursor();
            if (GameObject* o = objects[static_cast<size_t>(cursor)].get()) {
                Tint(*o);
                Toggle(o);
            }
            ++cursor;
            break;
        case State::LOOP_CHANGECOLOR:
            WrapCursor();
            if (GameObject* o = objects[static_cast<size_t>(cursor)].get()) {
                Tint(*o);
                // Sets rather than toggles, so a second pass leaves the objects shown and only
                // recolours them.
                o->SetActive(true);
            }
            ++cursor;
            break;
    }
}

}  // namespace tamsolo
