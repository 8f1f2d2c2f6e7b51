/*
 * Fills one menu cell and starts its activity when pressed. SetValues stores the activity's
 * resource path, and the template is loaded from it at the press, not when the cell is filled. For
 * the completion tick, PrefsCheck must come first to give the key; RefreshTick can then be called
 * again at will.
 */
#include "menus/sub_menu_button_listner.h"

#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tamsolo {

void SubMenuButtonListner::describe(Type<SubMenuButtonListner>& t) {
    t.field("title", &SubMenuButtonListner::title)
        .field("img", &SubMenuButtonListner::img)
        .field("button", &SubMenuButtonListner::button)
        .field("line", &SubMenuButtonListner::line)
        .field("prefsTick", &SubMenuButtonListner::prefsTick)
        .method<&SubMenuButtonListner::OnClick_StartActivity>("OnClick_StartActivity")
        .method<&SubMenuButtonListner::DisableLine>("DisableLine")
        .method<&SubMenuButtonListner::PrefsCheck>("PrefsCheck")
        .method<&SubMenuButtonListner::Set_PrefsOpenStatus>("Set_PrefsOpenStatus");
}

void SubMenuButtonListner::SetValues(std::string _titleName, std::shared_ptr<Sprite> _img, bool setNative,
                                     Color imgColor, std::string _activity) {
    if (Text* caption = title.get()) caption->SetText(std::move(_titleName));
    if (Image* picture = img.get()) {
        picture->SetSprite(std::move(_img));
        picture->SetColor(imgColor);
        // The native size comes from the sprite, so the new one must be set first.
        if (setNative) picture->SetNativeSize();
    }
    activityPath = std::move(_activity);
    // Activated last, so the cell appears with its values already in place.
    gameObject()->SetActive(true);
}

void SubMenuButtonListner::OnClick_StartActivity() {
    auto activity = Resources::Load<Template>(activityPath);
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->StartActivity(activity);
}

void SubMenuButtonListner::DisableLine() {
    if (GameObject* o = line.get()) o->SetActive(false);
}

void SubMenuButtonListner::PrefsCheck(std::string _prefName) {
    prefName = std::move(_prefName);
    // Key and flag are kept even when the store has no such key yet, so a later RefreshTick finds
    // a completion written in the meantime.
    hasPrefs = true;
    if (!KeyValueStore::HasKey(prefName)) return;
    if (GameManager* gm = Toolbox::GameManager()) gm->Log("Has Key = " + prefName);
    RefreshTick();
}

void SubMenuButtonListner::RefreshTick() {
    // A missing key reads as 0. This only turns the tick on: any value but 1 leaves it as it was.
    if (!hasPrefs || KeyValueStore::GetInt(prefName, 0) != 1) return;
    if (GameObject* tick = prefsTick.get()) tick->SetActive(true);
}

void SubMenuButtonListner::Set_PrefsOpenStatus() {}

}  // namespace tamsolo
