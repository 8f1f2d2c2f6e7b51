/*
 * Notes the time in Start, then compares the clock with it in each fixed step and runs the action
 * chosen by state when the delay is over. The methodCalled flag keeps the action from running
 * twice, and the spawning case clears it to go round again.
 */
#include "core/call_after_time.h"

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace tamsolo {

void CallAfterTime::describe(Type<CallAfterTime>& type) {
    type.field("state", &CallAfterTime::state)
        .field("DelayTime", &CallAfterTime::DelayTime)
        .field("sceneName", &CallAfterTime::sceneName)
        .field("objToInstantiate", &CallAfterTime::objToInstantiate);
}

void CallAfterTime::Start() {
    t = Time::time();
}

void CallAfterTime::FixedUpdate() {
    if (methodCalled || Time::time() < t + DelayTime) return;
    // Set before Act, because the spawning case clears it in there; setting it afterwards would
    // end the repetition after one spawn.
    methodCalled = true;
    Act();
}

void CallAfterTime::Act() {
    switch (state) {
        case State::CALLSCENE:
            if (sceneName.empty())
                Log::Error("Please Enter the Scene Name to be loaded In SCENENAME string");
            else if (!SceneManager::LoadScene(sceneName))
                Log::Error("CallAfterTime: no scene named \"" + sceneName + "\"");
            break;
        case State::DESTROY:
            Destroy(gameObject());
            break;
        case State::INSTANTIATE_OBJ_NonStop:
            if (objToInstantiate)
                Instantiate(objToInstantiate, transform()->position(), glm::quat(1, 0, 0, 0));
            // The next delay counts from this step, not from the moment it was due: with a delay
            // of 1, a spawn at 1.02 makes the next due at 2.02.
            t = Time::time();
            methodCalled = false;
            break;
        default:
            Log::Error("None of the cases ran in CallAfterTime Script");
            break;
    }
}

}  // namespace tamsolo
