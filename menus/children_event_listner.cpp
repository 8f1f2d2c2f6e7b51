/*
 * Runs the grown-ups' screen for adding, renaming and removing children and changing their
 * animals. Profiles holds the children; the screen reads them afresh for each action and calls
 * Refresh after a change to redraw the rows. A row number is turned into a child's id by ChildAt,
 * and the id is kept in editing_ or removing_ while the name entry or the question is open. Show
 * keeps the list, the entry and the question from being up together. Successful changes set
 * changed_, which decides on closing whether the main scene is loaded again.
 */
#include "menus/children_event_listner.h"

#include <algorithm>
#include <string>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/constants.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "menus/child_picker_listner.h"
#include "persistence/profiles.h"
#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/world.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace tamsolo {

void ChildrenEventListner::describe(Type<ChildrenEventListner>& t) {
    t.field("rows", &ChildrenEventListner::rows)
        .field("animals", &ChildrenEventListner::animals)
        .field("names", &ChildrenEventListner::names)
        .field("removeBtns", &ChildrenEventListner::removeBtns)
        .field("addBtn", &ChildrenEventListner::addBtn)
        .field("list", &ChildrenEventListner::list)
        .field("entry", &ChildrenEventListner::entry)
        .field("field", &ChildrenEventListner::field)
        .field("sure", &ChildrenEventListner::sure)
        .field("sureTxt", &ChildrenEventListner::sureTxt)
        .method<&ChildrenEventListner::OnPress_Add>("OnPress_Add")
        .method<&ChildrenEventListner::OnPress_Rename>("OnPress_Rename")
        .method<&ChildrenEventListner::OnPress_Animal>("OnPress_Animal")
        .method<&ChildrenEventListner::OnPress_Remove>("OnPress_Remove")
        .method<&ChildrenEventListner::OnPress_SaveName>("OnPress_SaveName")
        .method<&ChildrenEventListner::OnPress_CloseEntry>("OnPress_CloseEntry")
        .method<&ChildrenEventListner::OnPress_RemoveChild>("OnPress_RemoveChild")
        .method<&ChildrenEventListner::OnPress_KeepChild>("OnPress_KeepChild")
        .method<&ChildrenEventListner::OnPress_Close>("OnPress_Close");
}

GameObject* ChildrenEventListner::Open() {
    auto screen = Resources::Load<Template>(std::string(Constants::menuFolderPath) + "Children");
    return screen ? Instantiate(screen) : nullptr;
}

namespace {
// The yes sound also stands for success and the no sound for failure, where a caller passes the
// result of its action.
void Press(bool yes) {
    if (SoundManager* sound = Toolbox::Soundmanager())
        sound->PlaySound(yes ? sound->buttonPressYes : sound->buttonPressNo);
}
}  // namespace

void ChildrenEventListner::OnEnable() {
    BackKey::Push(this);
}

void ChildrenEventListner::OnDisable() {
    BackKey::Remove(this);
}

void ChildrenEventListner::Start() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->popup);
    Refresh();
}

// The entry is checked before the question, and the screen itself closes only when neither is up.
// Each branch goes through the matching button's handler, so sounds and state are the same as for
// a press.
void ChildrenEventListner::Update() {
    if (!BackKey::PressedFor(this)) return;
    // Back closes what lies on top first.
    if (GameObject* e = entry.get(); e && e->activeSelf())
        OnPress_CloseEntry();
    else if (GameObject* s = sure.get(); s && s->activeSelf())
        OnPress_KeepChild();
    else
        OnPress_Close();
}

// Gives 0 for a row without a child, which the callers take as nothing to do. Rows follow the
// order of Profiles::Children, the same order Refresh draws them in.
int ChildrenEventListner::ChildAt(int row) const {
    const std::vector<ChildProfile> children = Profiles::Children();
    return row >= 0 && row < static_cast<int>(children.size()) ? children[static_cast<size_t>(row)].id : 0;
}

// Rows past the last child are hidden. The lists of pictures, names and remove buttons may be
// shorter than the rows, so each is checked against its own length.
void ChildrenEventListner::Refresh() {
    const std::vector<ChildProfile> children = Profiles::Children();
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i].get();
        if (!row) continue;
        row->SetActive(i < children.size());
        if (i >= children.size()) continue;
        if (Image* picture = i < animals.size() ? animals[i].get() : nullptr)
            ChildPickerListner::Dress(*picture->gameObject(), picture, children[i].animal);
        if (i < names.size() && names[i]) names[i]->SetText(children[i].name);
        // The last child stays.
        if (i < removeBtns.size() && removeBtns[i]) removeBtns[i]->SetActive(children.size() > 1);
    }
    if (GameObject* add = addBtn.get())
        add->SetActive(static_cast<int>(children.size()) < Profiles::kMaxChildren);
}

void ChildrenEventListner::Show(GameObject* over) {
    // With a null `over` no layer matches, so both are hidden and the list comes back.
    for (GameObject* layer : {entry.get(), sure.get()})
        if (layer) layer->SetActive(layer == over);
    if (GameObject* l = list.get()) l->SetActive(over == nullptr);
}

// The id is remembered for OnPress_SaveName, which chooses by its sign between adding and
// renaming.
void ChildrenEventListner::OpenEntry(int id) {
    editing_ = id;
    GameObject* e = entry.get();
    if (!e) return;
    Show(e);
    if (InputField* f = field.get()) {
        // Stays empty for a new child, as -1 is not the id of a listed one; a rename starts from
        // the present name.
        std::string current;
        for (const ChildProfile& c : Profiles::Children())
            if (c.id == id) current = c.name;
        f->SetText(current);
        f->ActivateInputField();
    }
}

void ChildrenEventListner::OnPress_Add() {
    Press(true);
    OpenEntry(-1);
}

void ChildrenEventListner::OnPress_Rename(int row) {
    Press(true);
    if (const int id = ChildAt(row)) OpenEntry(id);
}

void ChildrenEventListner::OnPress_Animal(int row) {
    const int id = ChildAt(row);
    if (!id) return;
    // The next animal no other child has.
    const std::vector<ChildProfile> children = Profiles::Children();
    const std::vector<std::string>& all = Profiles::Animals();
    // The row needs no further check here, since ChildAt gave an id for it.
    const std::string now = children[static_cast<size_t>(row)].animal;
    auto at = std::find(all.begin(), all.end(), now);
    size_t start = at == all.end() ? 0 : static_cast<size_t>(at - all.begin());
    // Walks on from the present animal and wraps round. With five animals, the child on index 3
    // and another on 4, step 1 gives 4, which is taken, and step 2 gives (3 + 2) % 5 = 0, which is
    // used if free. The walk ends before coming back to the start, so the animal stays when all
    // the others are taken.
    for (size_t step = 1; step < all.size(); ++step) {
        const std::string& next = all[(start + step) % all.size()];
        if (std::none_of(children.begin(), children.end(),
                         [&](const ChildProfile& c) { return c.animal == next; })) {
            if (Profiles::SetAnimal(id, next)) changed_ = true;
            break;
        }
    }
    // Has to come before the sound: Refresh dresses the picture again, and that puts the new
    // animal's clip on the avatar played below.
    Refresh();
    // The new animal's word, as the child will hear it.
    if (SoundManager* sound = Toolbox::Soundmanager()) {
        Image* picture =
            static_cast<size_t>(row) < animals.size() ? animals[static_cast<size_t>(row)].get() : nullptr;
        if (auto* avatar = picture ? picture->GetComponent<ChildAvatar>() : nullptr; avatar && avatar->clip)
            sound->PlayVoiceover(avatar->clip);
    }
}

void ChildrenEventListner::OnPress_SaveName() {
    const std::string typed = field ? field->text() : std::string();
    // Add reports failure as 0 and Rename as false; both are brought to one result, which picks
    // the sound and decides whether the entry closes.
    const bool ok = editing_ < 0 ? Profiles::Add(typed) != 0 : Profiles::Rename(editing_, typed);
    Press(ok);
    if (!ok) return;  // the entry stays open with what was typed
    changed_ = true;
    Show(nullptr);
    Refresh();
}

void ChildrenEventListner::OnPress_CloseEntry() {
    Press(false);
    Show(nullptr);
}

void ChildrenEventListner::OnPress_Remove(int row) {
    Press(true);
    // Kept until the question is answered, so that the answer acts on this child's id and not on a
    // row number.
    removing_ = ChildAt(row);
    if (!removing_) return;
    if (Text* t = sureTxt.get())
        t->SetText("Remove " + Profiles::Children()[static_cast<size_t>(row)].name + "?");
    Show(sure.get());
}

void ChildrenEventListner::OnPress_RemoveChild() {
    // Without a child in question Remove is not called, and the press counts as failed.
    const bool ok = removing_ && Profiles::Remove(removing_);
    Press(ok);
    // A failed removal must not wipe out an earlier change: after a rename, true || false still
    // loads the menu again on closing.
    changed_ = changed_ || ok;
    removing_ = 0;
    Show(nullptr);
    Refresh();
}

void ChildrenEventListner::OnPress_KeepChild() {
    Press(false);
    // Forgets the child, so a later confirmation cannot act on an old choice.
    removing_ = 0;
    Show(nullptr);
}

void ChildrenEventListner::OnPress_Close() {
    // A second close before the object is gone would otherwise play the sound and ask for the
    // scene again.
    if (gameObject()->IsDestroyPending()) return;
    Press(false);
    // The object is only marked for removal at this point, so changed_ can still be read below.
    Destroy(gameObject());
    // The main menu shows the children as they are now (the avatar, the current child's record).
    if (changed_)
        if (GameManager* gm = Toolbox::GameManager()) gm->LoadScene(Constants::main_SceneID, false, 0);
}

}  // namespace tamsolo
