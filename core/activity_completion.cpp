#include "core/activity_completion.h"

#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/services/key_value_store.h"

namespace tamsolo {

bool ActivityCompletion::Completed(const std::string& templatePath) {
    auto it = Keys().find(templatePath);
    if (it == Keys().end()) return false;
    KeyValueStore::SetInt(it->second, 1);
    KeyValueStore::Save();
    // The sub-menu underneath shows its tick at once.
    if (DB* db = Toolbox::DB()) db->recordChanges.Touch();
    return true;
}

}  // namespace tamsolo
