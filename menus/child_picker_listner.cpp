/*
 * Lets a child choose whose record is in play. ChildrenStart runs on the main scene: when Profiles
 * asks for a picker, it adds the avatar button to the top bar and opens the picker if it has not
 * been opened yet. The picker fills its slots from Profiles, and a press says the animal's word,
 * switches the profile and loads the main scene again. Dress ties a picture to its word, and the
 * clip it sets is both what a press plays and what the focus says.
 */
#include "menus/child_picker_listner.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "persistence/profiles.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamsolo {

namespace {
// The word is heard before the menu comes back on the chosen child's record.
constexpr float kWordSeconds = 1.0f;

// Once per run the picker opens by itself, at the first main menu.
struct PickerShown {
    bool shown = false;
};

// Leaves the screen up while the word is heard, for a choice that loads no scene.
Routine CloseAfter(GameObject* screen) {
    co_await WaitForSeconds{kWordSeconds};
    Destroy(screen);
}
}  // namespace

void ChildAvatar::describe(Type<ChildAvatar>& t) {
    t.field("clip", &ChildAvatar::clip);
}

void ChildPickerListner::describe(Type<ChildPickerListner>& t) {
    t.field("slots", &ChildPickerListner::slots)
        .field("avatars", &ChildPickerListner::avatars)
        .field("names", &ChildPickerListner::names)
        .method<&ChildPickerListner::OnPress_Child>("OnPress_Child");
}

GameObject* ChildPickerListner::Open() {
    // Set before the template is loaded, so an opening from the avatar button counts too, and a
    // missing template is not tried again by ChildrenStart.
    World::Current().services().Get<PickerShown>().shown = true;
    auto screen = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "ChildPicker");
    return screen ? Instantiate(screen) : nullptr;
}

// Can be called again on the same button when its animal changes. The picture keeps its old sprite
// if the new one cannot be loaded, while the clip is replaced either way.
void ChildPickerListner::Dress(GameObject& button, Image* picture, const std::string& animal) {
    if (picture) {
        if (auto sprite = Resources::Load<Sprite>(Profiles::PicturePath(animal))) picture->SetSprite(sprite);
    }
    ChildAvatar* avatar = button.GetComponent<ChildAvatar>();
    // An avatar already there is reused, so dressing a button again does not pile up components
    // with old words.
    if (!avatar) avatar = button.AddComponent<ChildAvatar>();
    avatar->clip = Resources::Load<AudioClip>(Profiles::WordClipPath(animal));
}

// Children beyond the number of slots are not shown, and slots beyond the number of children are
// switched off.
void ChildPickerListner::Awake() {
    const std::vector<ChildProfile> children = Profiles::Children();
    const size_t shown = std::min(children.size(), slots.size());
    // The slots in use are centred: the row's step apart, around the middle.
    constexpr float kStep = 380;
    for (size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i].get();
        if (!slot) continue;
        slot->SetActive(i < shown);
        if (i >= shown) continue;
        ids_.push_back(children[i].id);
        if (auto* rt = slot->GetComponent<RectTransform>()) {
            // Two children stand at -190 and 190, three at -380, 0 and 380, and a single one at 0.
            // The height set in the template is kept.
            const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2.0f) * kStep;
            rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        }
        Image* picture = i < avatars.size() ? avatars[i].get() : nullptr;
        // The avatar goes on the picture's own object, because OnPress_Child looks for it there.
        if (picture) Dress(*picture->gameObject(), picture, children[i].animal);
        if (i < names.size() && names[i]) names[i]->SetText(children[i].name);
    }
}

void ChildPickerListner::OnEnable() {
    BackKey::Push(this);
}

void ChildPickerListner::OnDisable() {
    BackKey::Remove(this);
}

void ChildPickerListner::Update() {
    // Back stays with the child who was playing.
    if (BackKey::PressedFor(this) && !chosen_) Destroy(gameObject());
}

void ChildPickerListner::OnPress_Child(int slot) {
    // The first choice holds: further presses are ignored while the word plays and the scene
    // change waits.
    if (chosen_ || slot < 0 || slot >= static_cast<int>(ids_.size())) return;
    chosen_ = true;
    Image* picture =
        static_cast<size_t>(slot) < avatars.size() ? avatars[static_cast<size_t>(slot)].get() : nullptr;
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        if (auto* avatar = picture ? picture->GetComponent<ChildAvatar>() : nullptr; avatar && avatar->clip)
            sound->PlayVoiceover(avatar->clip);
    }
    const int id = ids_[static_cast<size_t>(slot)];
    // The child already playing, or a switch that failed, needs no new scene, so the picker just
    // closes after the word. Switch is not called at all for the current child.
    if (id == Profiles::Current() || !Profiles::Switch(id)) {
        StartCoroutine(CloseAfter(gameObject()));
        return;
    }
    // Every screen reads the chosen child's record and settings afresh.
    if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::main_SceneID, false, kWordSeconds);
}

void ChildButtonListner::describe(Type<ChildButtonListner>& t) {
    t.field("button", &ChildButtonListner::button)
        .field("avatar", &ChildButtonListner::avatar)
        .method<&ChildButtonListner::OnPress_Picker>("OnPress_Picker");
}

void ChildButtonListner::Start() {
    // Here the avatar sits on the button rather than on the picture, so the focus finds the name
    // on the object it lands on.
    if (GameObject* b = button.get())
        ChildPickerListner::Dress(*b, avatar.get(), Profiles::CurrentChild().animal);
    // Room at the left of the top bar: the counters move over and take a little less space.
    GameObject* bar = gameObject()->parent();
    // The counters are looked up from this object's parent, so it has to sit directly under the
    // bar; without a bar or counters nothing is moved.
    GameObject* stickers = bar ? bar->Find("Stickers") : nullptr;
    if (auto* rt = stickers ? stickers->GetComponent<RectTransform>() : nullptr) {
        constexpr float kRoom = 150;
        constexpr float kScale = 0.85f;
        // Scaled from the bar's left end, so that the row keeps clear of the grown-ups' buttons at 4:3.
        rt->SetPivot({0, 0.5f});
        rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(kRoom, 0));
        // A row 1000 wide now takes 850, shrinking towards the pivot at its left end.
        stickers->transform()->SetLocalScale({kScale, kScale, 1});
    }
}

void ChildButtonListner::OnPress_Picker() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    ChildPickerListner::Open();
}

void ChildrenStart::describe(Type<ChildrenStart>&) {}

void ChildrenStart::Start() {
    // When Profiles wants no picker, the menu gets neither the button nor the opening.
    if (!Profiles::ShowPicker()) return;
    GameObject* menu = World::Current().FindByPath("MainMenu");
    GameObject* bar = menu ? menu->Find("TopBar") : nullptr;
    auto button = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "ChildButton");
    if (bar && button) Instantiate(button, bar);
    // Does not depend on the button above: the picker opens even if the bar or the button's
    // template is missing.
    if (!World::Current().services().Get<PickerShown>().shown) ChildPickerListner::Open();
}

}  // namespace tamsolo
