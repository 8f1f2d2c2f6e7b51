/*
 * Shows a popup advertising one entry of the configuration's cpData list. Start takes the index
 * kept in this app's own GameData, steps past an entry that is this app itself, fills in picture
 * and name, and closes again when there is no picture. A press on the picture leads through the
 * parental gate to OnClickLink, which opens the link and closes. Closing moves the index on, so
 * the next popup starts at another entry.
 */
#include "menus/cross_promotion_listner.h"

#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/world.h"
#include "platform/services/application.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void CrossPromotionListner::describe(Type<CrossPromotionListner>& t) {
    t.field("promotionTexture", &CrossPromotionListner::promotionTexture)
        .field("appNameTxt", &CrossPromotionListner::appNameTxt)
        .method<&CrossPromotionListner::IncreaseCpIndex>("IncreaseCpIndex")
        .method<&CrossPromotionListner::OnPress_Close>("OnPress_Close")
        .method<&CrossPromotionListner::OnPress_Promotion>("OnPress_Promotion")
        .method<&CrossPromotionListner::OnClickLink>("OnClickLink");
}

const CrossPromotionData* CrossPromotionListner::Entry() const {
    DB* db = Toolbox::DB();
    if (!db || cpIndex < 0 || cpIndex >= static_cast<int>(db->serverPrefs.cpData.size())) return nullptr;
    return &db->serverPrefs.cpData[static_cast<size_t>(cpIndex)];
}

void CrossPromotionListner::Start() {
    World::Current().DontDestroyOnLoad(gameObject());
    DB* db = Toolbox::DB();
    GameData* mine = db ? db->GetMyAppGameData() : nullptr;
    if (!mine || db->serverPrefs.cpData.empty()) {
        Log::Error("CrossPromotionListner: the configuration has no entry for " + Application::Identifier() +
                   " or nothing to promote");
        Destroy(gameObject());
        return;
    }
    cpIndex = mine->cpIndex;
    // An index the document got wrong starts at the first entry rather than reading past the list.
    if (cpIndex < 0 || cpIndex >= static_cast<int>(db->serverPrefs.cpData.size())) cpIndex = 0;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
    // Entry() needs no null check from here on: the list is not empty, cpIndex was just brought
    // into range, and IncreaseCpIndex keeps it there.
    if (Entry()->appBundle == Application::Identifier()) IncreaseCpIndex();

    const CrossPromotionData* entry = Entry();
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("CP_Show " + entry->appBundle);
    Image* picture = promotionTexture.get();
    if (picture) {
        picture->SetSprite(entry->tex);
        picture->SetPreserveAspect(true);
    }
    if (Text* label = appNameTxt.get()) label->SetText(entry->appName);
    // This close also steps the index, so an entry without a picture does not hold up the popups
    // after it.
    if (!picture || !picture->sprite()) OnPress_Close();
}

void CrossPromotionListner::IncreaseCpIndex() {
    DB* db = Toolbox::DB();
    if (!db) return;
    const auto& entries = db->serverPrefs.cpData;
    const int n = static_cast<int>(entries.size());
    if (n < 2) return;
    // Past the end the walk starts again at 1, not 0: entry 0 is shown on the first pass only.
    auto step = [&] { cpIndex = cpIndex + 1 < n ? cpIndex + 1 : 1; };
    auto own = [&] {
        return cpIndex >= 0 && cpIndex < n &&
               entries[static_cast<size_t>(cpIndex)].appBundle == Application::Identifier();
    };
    // One step in any case, then more while the entry is this app's own. With 3 entries and the
    // own one at 2, index 1 goes to 2 and then wraps to 1. The limit of n repeats ends the walk
    // when every entry is the own one.
    step();
    for (int repeats = 0; own() && repeats < n; ++repeats)
        step();
    // In memory only: the next popup of this process starts here.
    if (GameData* mine = db->GetMyAppGameData()) mine->cpIndex = cpIndex;
}

void CrossPromotionListner::OnPress_Close() {
    // A second close would step the index again and pass over an app, so closed_ lets only the
    // first through.
    if (closed_) return;
    closed_ = true;
    IncreaseCpIndex();
    Destroy(gameObject());
}

void CrossPromotionListner::OnPress_Promotion() {
    GameManager* gm = Toolbox::GameManager();
    if (!gm || closed_) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // A store page is for grown-ups: the link opens only once the gate is passed.
    gm->InstantiatePopup_ParentCheck([self = Ref<CrossPromotionListner>(this)] {
        // The gate may be answered after this popup is gone; the callback then does nothing.
        if (self) self->OnClickLink();
    });
}

void CrossPromotionListner::OnClickLink() {
    if (closed_) return;
    if (const CrossPromotionData* entry = Entry()) {
        if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design("CP_Open " + entry->appBundle);
        Application::OpenURL(entry->appLink);
    }
    OnPress_Close();
}

}  // namespace tamsolo
