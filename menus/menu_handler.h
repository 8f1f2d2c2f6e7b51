#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// Steps through a fixed list of menu templates, one shown at a time as a child of its own object, and
/// loads the main scene after the last. Its own background (`graphics`) can be hidden while another
/// screen (the options menu) stands in front.
class MenuHandler : public Component {
public:
    static void describe(Type<MenuHandler>& t);

    int currentMenuNum = 0;
    Ref<GameObject> clone;
    std::vector<std::shared_ptr<Template>> menuList;
    Ref<GameObject> graphics;

    void Awake() override;

    void StartMainMenu();
    void ForwardButton();
    void BackButton();
    void ToggleGraphics();
    /// Puts the shown menu and the background away behind the options menu (which brings them back).
    void ShowOptions();
    /// Leaves the sequence where it is, without going on.
    void Close();

    /// The first sequence in the running scene, or nullptr.
    static MenuHandler* Find();

private:
    /// Shows menuList[index] in place of the menu shown; false when there is nothing to show.
    bool ShowMenu(int index);
};

/// The buttons of a menu shown by a sequence: each reaches the sequence that shows the menu.
class MenuSequencePage : public Component {
public:
    static void describe(Type<MenuSequencePage>& t);

    void Forward();
    void Back();
    void Options();
    void Close();
    /// Asks before going on (the confirmation dialog moves the sequence on).
    void AskSure();

private:
    MenuHandler* Handler() const;
};

}  // namespace tamsolo
