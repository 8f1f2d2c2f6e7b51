#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/main_menu_button.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class MainMenuButtonListner;
struct CrossPromotionData;
class SubMenuEventListner;
class SubMenuInfoContainer;
class Text;
class Transform;

/// The main activity menu: a horizontally scrolling grid of three rows of activity buttons, built once
/// from the authored rows, with the sticker counts, the music switch and the links for grown-ups. Every
/// link out of the app goes through the parental gate first.
class MainMenuEventListner : public Component {
public:
    static void describe(Type<MainMenuEventListner>& t);

    std::vector<MainMenuButton> row1, row2, row3;
    /// Found on subMenu at the first run; not authored.
    Ref<SubMenuEventListner> subMenuListner;
    /// Receives the spawned columns; its layout places them left to right.
    Ref<Transform> scrollContent;
    /// The sub-menu screen. A separate root of the scene, so when left empty the scene's sub-menu is used.
    Ref<GameObject> subMenu;
    Ref<GameObject> musicOffIndicator;
    /// Label i shows the count of sticker kind i.
    std::vector<Ref<Text>> rewardTxt;
    /// One column: children 0, 1 and 2 carry the cells of rows 1, 2 and 3.
    Ref<GameObject> column;
    /// Store pages of the maker's other apps, for OnPress_CP(0) and OnPress_CP(1) when the online
    /// configuration names fewer than two.
    std::vector<std::string> crossPromotionLinks;
    /// The two cross-promotion buttons' pictures and names, filled from the configuration's first two
    /// apps other than this one (the template's own stay when it has none).
    std::vector<Ref<Image>> crossPromotionImages;
    std::vector<Ref<Text>> crossPromotionNames;

    /// The main menu of the running scene: the activity runner's mainMenu when that one is live, else the
    /// first in the scene (nullptr when there is none, as in the boot scene).
    static MainMenuEventListner* Current();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void RefreshState();
    void UpdateRewardTxt();
    void RefreshButtons();
    void OnPress_Music();
    void OnPress_Rate();
    void OnPress_Fb();
    void OnPress_CP(int _index);
    void _StartActivity(std::string path);
    void _Init_SubMenu(std::shared_ptr<SubMenuInfoContainer> info);

    int Get_MaxRowSize() const;
    /// Spawns one column per entry of the longest row under scrollContent and fills the cells from the
    /// rows; the first run does it once.
    void BuildGrid();
    /// The cells of each row, in column order, as the grid was built.
    const std::vector<MainMenuButtonListner*>& Cells(int row) const {
        return cells_[static_cast<size_t>(row)];
    }

    /// The music indicator shows the record's music switch.
    void ShowMusicState();
    /// Behind the parental gate: the parents' screen.
    void OnPress_GrownUps();

private:
    /// The configuration's first two promoted apps (other than this one) on the two buttons.
    void ShowCrossPromotion();
    /// The configuration's entry behind OnPress_CP(_index); null when it names too few.
    const CrossPromotionData* PromotedApp(int _index) const;
    /// Runs `action` once a grown-up has passed the gate.
    void Gated(std::function<void()> action);

    std::vector<MainMenuButtonListner*> cells_[3];
    // The frame in which the menu came back: the back key that brought it back must not also open the
    // quit dialog.
    int shownFrame_ = -1;
    // The configuration version the cross-promotion buttons show.
    int shownConfiguration_ = -1;
};

}  // namespace tamsolo
