#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset.h"
#include "platform/engine/color.h"
#include "platform/engine/type_info.h"
#include "platform/render/sprite.h"

namespace tamsolo {

/// The data asset of one sub-menu (assets/SubMenus/<id>.json): its title and picture, and per button a
/// caption, a picture and the activity template it starts (folderPath + activity[i]).
class SubMenuInfoContainer : public Asset {
public:
    static void describe(Type<SubMenuInfoContainer>& t);

    std::string mainTitle;
    std::shared_ptr<Sprite> mainImg;
    bool mainSetNative = false;
    /// Read the buttons' completion ticks from the key-value store.
    bool savePrefs = true;
    /// One caption per button; its length is the number of buttons.
    std::vector<std::string> btnTitle;
    bool imgSetNative = false;
    /// Tint of the button pictures, one per grid row.
    std::vector<Color> imgColor{Color::White(), Color::White(), Color::White()};
    std::vector<std::shared_ptr<Sprite>> btnImg;
    /// Prefix of the activity template paths; ends with "/" when they lie in a folder.
    std::string folderPath;
    std::vector<std::string> activity;
    /// The title spoken when the sub-menu opens (a child cannot read it).
    std::shared_ptr<AudioClip> mainTitleVoice;
    /// Each button's caption spoken, same indexing as btnTitle.
    std::vector<std::shared_ptr<AudioClip>> btnVoice;
    /// The activity kind of its buttons: the first sub-menu of a kind shows that kind's tip.
    std::string tutorialKind;
};

}  // namespace tamsolo
