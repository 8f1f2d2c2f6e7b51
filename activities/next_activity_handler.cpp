/*
 * Holds the path of the following activity's template and keeps the template once loaded, whether
 * Preload or an earlier NextActivity() call fetched it.
 */
#include "activities/next_activity_handler.h"

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"

namespace tamsolo {

void NextActivityHandler::describe(Type<NextActivityHandler>& t) {
    t.property("nextActivity", &NextActivityHandler::nextActivityPath,
               &NextActivityHandler::SetNextActivityPath);
}

void NextActivityHandler::SetNextActivityPath(std::string path) {
    // Setting the same path again keeps a template that is already loaded.
    if (path == nextActivityPath_) return;
    nextActivityPath_ = std::move(path);
    // The old template belongs to the old path; kept, it would be returned by NextActivity() in
    // place of the new one.
    nextActivity.reset();
    if (!nextActivityPath_.empty() && !Resources::Exists<Template>(nextActivityPath_))
        Log::Error("NextActivityHandler: no activity template at \"" + nextActivityPath_ + "\"");
}

std::shared_ptr<Template> NextActivityHandler::NextActivity() {
    if (!nextActivity && !nextActivityPath_.empty())
        nextActivity = Resources::Load<Template>(nextActivityPath_);
    return nextActivity;
}

void NextActivityHandler::Start() {
    StartCoroutine(Preload());
}

Routine NextActivityHandler::Preload() {
    // While the title is said and nothing moves yet, so that leaving later spawns at once.
    co_await WaitForSeconds{1};
    // Called only for its effect of filling nextActivity.
    NextActivity();
}

}  // namespace tamsolo
