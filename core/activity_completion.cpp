/*
 * Links finished activities to the progress record through a map, held per world, from template
 * path to tick key. SetTickKey has to run before Completed for the same path, otherwise Completed
 * finds no key and changes nothing. GrantSticker does not use that map; it needs only the game
 * manager's images and the record's counts.
 */
#include "core/activity_completion.h"

#include <map>

#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/progress.h"
#include "persistence/record/prefs.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace tamsolo {

namespace {
// The current world's tick key of each activity template.
struct TickKeys {
    std::map<std::string, std::string, std::less<>> byTemplate;
};

std::map<std::string, std::string, std::less<>>& Keys() {
    return World::Current().services().Get<TickKeys>().byTemplate;
}
}  // namespace

void ActivityCompletion::SetTickKey(const std::string& templatePath, const std::string& tickKey) {
    // A second call for the same template replaces its earlier key.
    Keys()[templatePath] = tickKey;
}

bool ActivityCompletion::Completed(const std::string& templatePath) {
    auto& keys = Keys();
    auto it = keys.find(templatePath);
    if (it == keys.end()) return false;
    // The sub-menu underneath shows its tick at once.
    return Progress::Current().MarkItemDone(it->second);
}

int ActivityCompletion::GrantSticker(GameObject* from) {
    GameManager* gm = Toolbox::GameManager();
    const int kinds = gm ? static_cast<int>(gm->rewardImages.size()) : 0;
    const auto& counts = Progress::Current().record().rewardVal;
    // A missing manager gives zero kinds and fails here too. More counts than kinds is accepted;
    // fewer, such as 5 counts for 6 kinds, is refused before any draw.
    if (kinds == 0 || !counts || static_cast<int>(counts->size()) < kinds) {
        Log::Error("reward: the sticker kinds and the record's counts do not match");
        return -1;
    }
    const int kind = Random::Range(0, kinds);
    return Progress::Current().GrantSticker(kind, Ref<GameObject>(from)) ? kind : -1;
}

}  // namespace tamsolo
