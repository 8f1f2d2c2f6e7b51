#pragma once

#include <memory>
#include <string>

#include "core/spoken_name.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Button;
class Image;
class Text;

/// One cell of a sub-menu's grid: caption, tinted picture, the line towards the next cell of its row and
/// the completion tick read from the key-value store.
class SubMenuButtonListner : public Component, public SpokenName {
public:
    static void describe(Type<SubMenuButtonListner>& t);

    Ref<Text> title;
    Ref<Image> img;
    /// Its press calls OnClick_StartActivity (bound in the template).
    Ref<Button> button;
    /// The caption said aloud when the keys' focus lands on the cell (set with its values).
    std::shared_ptr<AudioClip> titleVoice;
    std::shared_ptr<AudioClip> spokenName() const override { return titleVoice; }
    /// Resource path of the activity template; not authored.
    std::string activityPath;
    Ref<GameObject> line;
    bool hasPrefs = false;
    Ref<GameObject> prefsTick;
    /// The tick key; not authored.
    std::string prefName;

    void SetValues(std::string _titleName, std::shared_ptr<Sprite> _img, bool setNative, Color imgColor,
                   std::string _activity);
    void OnClick_StartActivity();
    void DisableLine();
    /// Keeps the tick key and shows the tick when the store holds 1 under it.
    void PrefsCheck(std::string _prefName);
    /// Shows the tick when the store now holds 1 under the key (no log line: the screen refreshes often).
    void RefreshTick();
    /// Completion is written by the activity through ActivityCompletion, not here.
    void Set_PrefsOpenStatus();
};

}  // namespace tamsolo
