#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// One kids-world level: puts its objective on the head-up display, counts the items collected and
/// completes the level when enough are in. COLLECTALLITEMS takes the items in any order; COLLECTONEBYONE
/// shows one item at a time, the next once it is in; MATCHONEBYONE shows them all and takes only the one the
/// display shows next (`cur`). Touching an obstacle ends the try: the level-fail screen.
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
    /// Whether a pick-up of `item` counts now (MATCHONEBYONE: only the current item).
    bool Accepts(const GameObject* item) const;
    /// An obstacle touched: the plane stops and the level-fail screen follows, once.
    void HitObstacle();
    void CompleteCheck();
    void CompleteHandling();
    void DisableAllItems();

private:
    void ShowCurrentItem();
    /// Puts the number still needed, with the picture of an item not yet picked up, on the head-up display.
    void ShowItemsLeft();

    /// Pick-ups past the requirement must not complete the level again.
    bool completed = false;
    bool failed = false;
    /// The items take their tint in their own Start: the count's picture is set once they have.
    bool itemsLeftShown = false;
};

}  // namespace tamsolo
