#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class SubMenuInfoContainer;
class Text;
class Transform;

/// The sub-menu screen: rebuilt from a SubMenuInfoContainer at every PopulateMenu, shown in place of the
/// main menu. Its buttons are filled row by row, three rows high; back returns to the main menu and asks
/// for a review at most once per visit of the main scene.
class SubMenuEventListner : public Component {
public:
    static void describe(Type<SubMenuEventListner>& t);

    /// Its first child is a fixed part of the template (the inactive column) and is never removed.
    Ref<Transform> scrollContent;
    /// The main menu. A separate root of the scene, so when left empty the scene's main menu is used.
    Ref<GameObject> mainMenu;
    Ref<Text> mainTitle;
    Ref<Image> mainImg;
    /// Label i shows the count of sticker kind i.
    std::vector<Ref<Text>> rewardTxt;
    /// One column: children 0, 1 and 2 carry the cells of grid rows 0, 1 and 2.
    Ref<GameObject> column;
    bool reviewShowed = false;
    /// The tip of each activity kind (same indexing), typed by the tutorial the first time a sub-menu of
    /// that kind opens.
    std::vector<std::string> tutorialKinds;
    std::vector<std::string> tutorialTexts;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PopulateMenu(std::shared_ptr<SubMenuInfoContainer> container);
    void UpdateRewardTxt();
    /// Shows the ticks of activities completed since the grid was filled.
    void UpdateTicks();
    void Enable_MainMenu();
    void ClearContent();
    void Enable_SubMenu();

    /// The settings key that remembers a kind's tip was shown.
    static std::string TutorialKey(const std::string& kind) { return "Tutorial_" + kind; }

private:
    GameObject* MainMenuObject();
    void ShowTutorialOnce(const std::string& kind);
    void ShowListStart();
};

}  // namespace tamsolo
