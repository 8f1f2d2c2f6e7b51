#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/template.h"
#include "platform/engine/world_static.h"

namespace tamsolo {

/// The activity runner of a scene: starts an activity from its template, counts starts, ends activities,
/// keeps the coin balance, hands out decoration colours and shows or hides the head-up display.
class GameplayScript : public Component {
public:
    static void describe(Type<GameplayScript>& t);

    int highscore = 0;
    Ref<Component> curLevelHandler;
    /// The scene's main menu (a MainMenuEventListner), asked to refresh after an unlock or a reward.
    Ref<Component> mainMenu;
    bool canShowReviewMenu = true;
    std::vector<Color> randomColors;
    static inline WorldStatic<bool, struct GameplayPausedSlot> isPaused{false};

    void Awake() override;
    /// While an activity runs, the back key leaves it as its back button would.
    void Update() override;

    void StartActivity(std::shared_ptr<Template> obj);
    void EndActivity(GameObject* obj);
    void IncrementGoldCoins(int cost);
    void DeductGoldCoins(int cost);
    void InitEffectOnpoint(std::shared_ptr<Template> effect, const glm::vec3& pos);
    void EnableHud();
    void DisableHud();
    Color Get_RandomColor();

    /// The activity spawned last, while it is still there (not being removed).
    GameObject* RunningActivity() const;
    bool IsActivityRunning() const { return RunningActivity() != nullptr; }
    /// Starts the running activity again from its template (nothing when none runs).
    void RestartActivity();

private:
    /// The start itself, once the interruptions have had their say.
    void Spawn(std::shared_ptr<Template> obj);

    Ref<GameObject> running_;
    std::shared_ptr<Template> runningTemplate_;
};

}  // namespace tamsolo
