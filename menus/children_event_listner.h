#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class InputField;
class Text;

/// The grown-ups' list of children, opened from their screen (behind the gate): add a child (up to four),
/// rename one, change a child's animal by touching it, and remove one after a second question; a removed
/// child's folder is kept aside. The main menu is built again on closing when anything changed.
class ChildrenEventListner : public Component {
public:
    static void describe(Type<ChildrenEventListner>& t);

    std::vector<Ref<GameObject>> rows;
    std::vector<Ref<Image>> animals;
    std::vector<Ref<Text>> names;
    std::vector<Ref<GameObject>> removeBtns;
    Ref<GameObject> addBtn;
    /// The list's panel, hidden while the name entry or the question before a removal is open.
    Ref<GameObject> list;
    /// The name entry and the question before a removal.
    Ref<GameObject> entry;
    Ref<InputField> field;
    Ref<GameObject> sure;
    Ref<Text> sureTxt;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Refresh();
    void OnPress_Add();
    void OnPress_Rename(int row);
    void OnPress_Animal(int row);
    void OnPress_Remove(int row);
    void OnPress_SaveName();
    void OnPress_CloseEntry();
    void OnPress_RemoveChild();
    void OnPress_KeepChild();
    void OnPress_Close();

    static GameObject* Open();

private:
    int ChildAt(int row) const;
    void OpenEntry(int id);
    /// Shows `over` (the entry or the question) in the list's place, or the list again when null.
    void Show(GameObject* over);
    int editing_ = 0;   // the child the entry names; -1: a new child
    int removing_ = 0;  // the child the question is about
    bool changed_ = false;
};

}  // namespace tamsolo
