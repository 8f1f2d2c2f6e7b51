#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class Text;

/// The sticker reward: when it first runs it grants one sticker of a random kind, shows it with the new
/// count and tells the main menu to refresh. It leaves the screen by itself after lifeTime seconds.
class RewardListner : public Component {
public:
    static void describe(Type<RewardListner>& t);

    Ref<Image> img;
    Ref<Image> indicatorImg;
    Ref<Text> valTxt;
    Ref<GameObject> rewardBtn;
    /// The kind won; not authored.
    int typeVal = 0;
    /// Seconds on screen; 0 keeps it until something else removes it.
    float lifeTime = 3;

    void Start() override;
    void Press_Reward();
};

}  // namespace tamsolo
