#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "activities/mistake_tally.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;
class Sprite;
class Transform;

/// "Put them in order": a row of numbered slots and, under it, the same pictures mixed up on cards. A tap
/// on a card puts it in the next empty slot, and so does dropping it there after a drag; the right card
/// stays, another one is a mistake: it goes back and the request is said again. Once every slot is filled
/// the panel closes and what the asker gave runs. The component sits on the panel's object, hidden until
/// asked; each card is a button calling OnPress_Card with its index, whose drag calls OnBeginDrag_Card and
/// OnEndDrag_Card.
class PictureOrder : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;
    static void describe(Type<PictureOrder>& t);

    /// Where a placed picture shows, first to last.
    std::vector<Ref<Image>> slots;
    /// The cards' pictures; the card is the picture's parent.
    std::vector<Ref<Image>> cards;
    Clip prompt;
    /// A drop counts when the card's centre is this close to the next slot's (canvas units).
    float dropDistance = 220;
    /// Between the centres of neighbouring slots, and of cards: the shown ones stand centred on their row.
    float step = 420;

    /// Shows `inOrder` mixed up on as many cards (the rest hidden) and says the request; `onDone` runs once
    /// all stand in order. Refused (one log line, `onDone` at once) for fewer than two pictures or more
    /// than there are slots or cards.
    void Ask(const std::vector<std::shared_ptr<Sprite>>& inOrder, std::function<void()> onDone);
    void OnPress_Card(int k);
    void OnBeginDrag_Card(int k);
    void OnEndDrag_Card();
    void SayRequest();
    void Update() override;

    bool asking() const { return asking_; }
    int placed() const { return next_; }
    int shownCards() const { return static_cast<int>(orderOfCard_.size()); }
    /// Which picture of the order card `k` shows (0: the first).
    int OrderOfCard(int k) const;
    int mistakes() const { return tally_.total(); }
    Levels::Outcome outcome() const { return tally_.outcome(); }

private:
    /// Puts card `k` in the next slot if it is the right one; otherwise a mistake and the card goes back.
    void Place(int k);
    Transform* Card(int k) const;

    bool asking_ = false;
    std::vector<int> orderOfCard_;
    std::vector<glm::vec3> cardRest_;
    int next_ = 0;
    int held_ = -1;
    MistakeTally tally_;
    std::function<void()> onDone_;
};

}  // namespace tamsolo
