#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace tamsolo {

class Button;

/// The level-complete screen: a jingle, and a button back to the kids world's levels.
class LevelCompleteEventListner : public Component {
public:
    static void describe(Type<LevelCompleteEventListner>& t);

    void OnEnable() override;
    void Press_Restart();
};

/// The level-fail screen: restart (also the back key), a new best score noticed, two buttons that only
/// sound.
class LevelFailEventListner : public Component {
public:
    static void describe(Type<LevelFailEventListner>& t);

    /// Restart, social, leaderboard.
    std::vector<Ref<Button>> buttons;
    Ref<GameObject> highscoreNotice;

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void AddButtonListners();
    void Press_Restart();
    void OnPress_Twitter();
    void Press_LeaderBoard();
};

/// The notice that a level is still locked.
class LevelLockedEventListner : public Component {
public:
    static void describe(Type<LevelLockedEventListner>& t);

    void Start() override;
    void Press_CloseButton();
};

}  // namespace tamsolo
