#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Button;
class Image;
class Text;

/// The unlock popup: shows the two sticker kinds and quantities a locked activity costs, the child's own
/// counts, and spends the stickers when they cover the cost.
class UnlockActivityListner : public Component {
public:
    static void describe(Type<UnlockActivityListner>& t);

    int activityVal = 0;
    Ref<Image> reqResource1;
    Ref<Text> reqResourceTxt1;
    Ref<Image> reqResource2;
    Ref<Text> reqResourceTxt2;
    int type1 = 0, type2 = 0;
    int val1 = 0, val2 = 0;
    /// Label i shows the count of sticker kind i owned.
    std::vector<Ref<Text>> rewardTxt;
    /// The popup's line spoken when it opens.
    std::shared_ptr<AudioClip> voice;
    /// Said after the line for each kind of the cost: the quantity (clip n says n), then the kind's name
    /// (one clip per sticker kind).
    std::vector<std::shared_ptr<AudioClip>> numberVoices;
    std::vector<std::shared_ptr<AudioClip>> stickerVoices;
    /// Pressable only while the child's stickers cover the cost; greyed otherwise.
    Ref<Button> unlockBtn;

    void Awake() override;
    void UpdateMsg(int _activity);
    void Setvalues();
    void UpdateRewardTxt();
    void OnPress_Unlock();
    void OnPress_Close();
    /// The cost is known and the stickers owned cover it.
    bool Affordable() const;

    static constexpr const char* NotEnoughMessage =
        "You don't have enough stickers. Play more to collect them and try again.";

private:
    void SayCost();
    void UpdateUnlockBtn();

    /// False when the activity has no usable cost record; such an activity is never unlocked here.
    bool costKnown_ = false;
};

}  // namespace tamsolo
