#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// One kids-world level: puts its objective on the head-up display, counts the items collected and
/// completes the level when enough are in.
class LevelHandler : public Component {
public:
    enum class Type { COLLECTALLITEMS = 0, COLLECTONEBYONE = 1, MATCHONEBYONE = 2 };

    static void describe(::tamsolo::Type<LevelHandler>& t);

    Type type = Type::COLLECTALLITEMS;
    std::string levelObjective;
    std::vector<Ref<GameObject>> items;
    int cur = 0;
    int score = 0;
    int requiredScoreToComlete = 0;
    /// Which level this is (0-based); completing it opens the next one.
    int levelNumber = 0;
    /// Speaks the objective when the level starts (nothing in the kids world needs reading).
    std::shared_ptr<AudioClip> objectiveVoice;

    void Start() override;
    void Update() override;

    void IncrementScore(int _val);
    void CompleteCheck();
    void CompleteHandling();
    void DisableAllItems();

private:
    void ShowCurrentItem();
    /// Puts the number still needed, with the picture of an item not yet picked up, on the head-up display.
    void ShowItemsLeft();

    /// Pick-ups past the requirement must not complete the level again.
    bool completed = false;
    /// The items take their tint in their own Start: the count's picture is set once they have.
    bool itemsLeftShown = false;
};

}  // namespace tamsolo
