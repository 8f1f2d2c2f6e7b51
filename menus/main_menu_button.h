#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/event.h"
#include "platform/render/sprite.h"

namespace tamsolo {

/// One authored entry of a main-menu row: caption, picture, the activity number it stands for in the
/// player record, and what a press does.
struct MainMenuButton {
    static void describe(Type<MainMenuButton>& t);

    std::string titleName;
    /// Index into the record's unlockedActivity and activityOpened.
    int activityNumber = 0;
    std::shared_ptr<Sprite> img;
    /// The title said aloud when the keys' focus lands on the cell.
    std::shared_ptr<AudioClip> titleVoice;
    /// In the content: one call of the menu's _StartActivity(path) or _Init_SubMenu(container).
    Event onClick;
};

}  // namespace tamsolo
