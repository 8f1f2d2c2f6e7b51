#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class Text;
struct CrossPromotionData;

/// The cross-promotion popup: one of the maker's other apps, its picture and name. A tap on the picture
/// opens the app's store page once a grown-up has passed the parental gate; every close steps the
/// configuration's shared index on to the next app.
class CrossPromotionListner : public Component {
public:
    static void describe(Type<CrossPromotionListner>& t);

    /// Shows the current entry's picture.
    Ref<Image> promotionTexture;
    /// Shows the current entry's name, when the configuration gives one (optional).
    Ref<Text> appNameTxt;
    /// Index into the configuration's cpData of the entry shown.
    int cpIndex = 0;

    void Start() override;

    void IncreaseCpIndex();
    void OnPress_Close();
    /// The picture's press: the parental gate first, then OnClickLink.
    void OnPress_Promotion();
    void OnClickLink();

private:
    /// The entry at cpIndex, or null when there is none.
    const CrossPromotionData* Entry() const;
    bool closed_ = false;
};

}  // namespace tamsolo
