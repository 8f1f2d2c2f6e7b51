#include "core/activity_completion.h"

#include <map>

#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/world.h"
#include "platform/services/key_value_store.h"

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
    Keys()[templatePath] = tickKey;
}

bool ActivityCompletion::Completed(const std::string& templatePath) {
    auto& keys = Keys();
    auto it = keys.find(templatePath);
    if (it == keys.end()) return false;
    KeyValueStore::SetInt(it->second, 1);
    KeyValueStore::Save();
    // The sub-menu underneath shows its tick at once.
    if (DB* db = Toolbox::DB()) db->recordChanges.Touch();
    return true;
}

}  // namespace tamsolo
