#pragma once

#include <string>

namespace tamsolo {

class GameObject;

/// Connects a sub-menu's completion ticks to the activities it starts: the sub-menu says which tick key
/// belongs to which activity template, and an activity that completes marks its key done (value 1). The
/// keys are the current world's.
class ActivityCompletion {
public:
    /// `templatePath` is the activity's resource path ("Activities/Trace_upper_A").
    static void SetTickKey(const std::string& templatePath, const std::string& tickKey);
    /// Stores 1 under the tick key of this activity, if a sub-menu named one, and tells the screens
    /// that listen to the record; true when it did.
    static bool Completed(const std::string& templatePath);
    /// Grants the sticker a finished piece of work earns, of a random kind, flying from `from`: at once,
    /// so that leaving before the reward shows loses nothing. Returns the kind, or -1 when none was.
    static int GrantSticker(GameObject* from);
};

}  // namespace tamsolo
