#pragma once

#include <memory>
#include <vector>

#include "core/spoken_name.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class Text;

/// What an avatar is called when the keys' focus lands on it: its animal's word.
class ChildAvatar : public Component, public SpokenName {
public:
    static void describe(Type<ChildAvatar>& t);
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioClip> spokenName() const override { return clip; }
};

/// Who is playing: one big animal per child, its word said and its typed name shown under it (a child
/// who cannot read knows the animal). A touch says the word, makes that child current and opens the
/// main menu again on that child's record.
class ChildPickerListner : public Component {
public:
    static void describe(Type<ChildPickerListner>& t);

    std::vector<Ref<GameObject>> slots;
    std::vector<Ref<Image>> avatars;
    std::vector<Ref<Text>> names;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPress_Child(int slot);

    /// Opens the picker over the main menu.
    static GameObject* Open();
    /// The avatar's picture and word, and the SpokenName that says it, on `button`.
    static void Dress(GameObject& button, Image* picture, const std::string& animal);

private:
    std::vector<int> ids_;
    bool chosen_ = false;
};

/// The main menu's small avatar of the current child, shown when there is more than one: back to the
/// picker. It makes room for itself at the left of the top bar.
class ChildButtonListner : public Component {
public:
    static void describe(Type<ChildButtonListner>& t);
    Ref<GameObject> button;
    Ref<Image> avatar;
    void Start() override;
    void OnPress_Picker();
};

/// On the main scene: puts the avatar button on the main menu when there are several children, and
/// opens the picker once per run, at the first main menu.
class ChildrenStart : public Component {
public:
    static void describe(Type<ChildrenStart>& t);
    void Start() override;
};

}  // namespace tamsolo
