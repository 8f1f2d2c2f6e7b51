#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// The kids world's level-select screen: back to the main menu, or closed once a level starts.
class WorldLevelSelectEventListner : public Component {
public:
    static void describe(Type<WorldLevelSelectEventListner>& t);

    /// Shows the child's coins (ours).
    Ref<class Text> coinsTxt;

    void Awake() override;
    void OnEnable() override;

    void OnPress_Back();
    void CloseMenu();
    /// Opens the plane shop over the screen; the coins shown follow as they change.
    void OnPress_Shop();
    void RefreshCoins();
};

/// A level button of the kids world: spawns its level, starts the countdown and closes the screen.
class WorldScrollButtonListner : public Component {
public:
    static void describe(Type<WorldScrollButtonListner>& t);

    std::shared_ptr<Template> levelObject;

    void OnPressButton();
    void CloseMenu();
};

/// Pages of level buttons, one a week, turned with two buttons (and the back key).
class LevelSelectionMenuEventListner : public Component {
public:
    static void describe(Type<LevelSelectionMenuEventListner>& t);

    std::vector<Ref<GameObject>> weeksObj;
    int curWeek = 0;

    void Update() override;

    void Press_BackButton();
    void Press_ForwardButton();
};

/// A level button's lock: shown while its level is not yet open.
class LevelSelectionLevelBtnHandler : public Component {
public:
    static void describe(Type<LevelSelectionLevelBtnHandler>& t);

    Ref<LevelSelectionMenuEventListner> levelsEventListner;
    Ref<GameObject> lockObj;
    bool isLocked = false;
    /// The level this button starts (0-based); it is locked until the one before is completed.
    int levelNumber = 0;

    void Start() override;

    void Press_LevelButton();
    void EnableLock();
    void DisableLock();
    /// A press on the lock: says no and shows the locked-level notice.
    void Press_Locked();
};

}  // namespace tamsolo
