/*
 * Runs the task of putting shuffled pictures back in order. Ask deals them onto cards, lays out
 * both rows and opens the task; taps and drops then both end in Place, which compares the card
 * with next_, the one slot open at that moment. Slot s holds picture s, and card k belongs in slot
 * orderOfCard_[k]. Once next_ reaches the number of shown cards, Place hides the panel and runs
 * the stored callback. While asking_ is false, presses and new drags are ignored.
 */
#include "activities/one_by_one/picture_order.h"

#include <string>

#include <glm/geometric.hpp>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"

namespace tamsolo {

void PictureOrder::describe(Type<PictureOrder>& t) {
    t.field("slots", &PictureOrder::slots)
        .field("cards", &PictureOrder::cards)
        .field("prompt", &PictureOrder::prompt)
        .field("dropDistance", &PictureOrder::dropDistance)
        .field("step", &PictureOrder::step)
        .method<&PictureOrder::OnPress_Card>("OnPress_Card")
        .method<&PictureOrder::OnBeginDrag_Card>("OnBeginDrag_Card")
        .method<&PictureOrder::OnEndDrag_Card>("OnEndDrag_Card")
        .method<&PictureOrder::SayRequest>("SayRequest");
}

// Gives null for an index out of range, which OnEndDrag_Card relies on when no card is held (-1).
Transform* PictureOrder::Card(int k) const {
    if (k < 0 || k >= static_cast<int>(cards.size())) return nullptr;
    const Image* img = cards[static_cast<size_t>(k)].get();
    return img && img->transform()->parent() ? img->transform()->parent() : nullptr;
}

int PictureOrder::OrderOfCard(int k) const {
    return k >= 0 && k < shownCards() ? orderOfCard_[static_cast<size_t>(k)] : -1;
}

void PictureOrder::Ask(const std::vector<std::shared_ptr<Sprite>>& inOrder, std::function<void()> onDone) {
    const size_t n = inOrder.size();
    // The lower limit also protects the shuffle: a single picture is always in order, so the loop
    // below would never end, and with none n - 1 would wrap around.
    if (n < 2 || n > slots.size() || n > cards.size()) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("PictureOrder: " + std::to_string(n) + " pictures for " +
                                        std::to_string(slots.size()) + " slots");
        // The asker still gets its callback, so a refused task doesn't leave it waiting.
        if (onDone) onDone();
        return;
    }
    // Mixed up, but never already in order: there would be nothing to do.
    orderOfCard_.resize(n);
    for (size_t i = 0; i < n; ++i)
        orderOfCard_[i] = static_cast<int>(i);
    // Shuffles again until at least one card is out of place. With two pictures only {1,0} passes.
    while (true) {
        for (size_t i = n - 1; i > 0; --i)
            std::swap(orderOfCard_[i],
                      orderOfCard_[static_cast<size_t>(Random::Range(0, static_cast<int>(i) + 1))]);
        bool sorted = true;
        for (size_t i = 0; i < n; ++i)
            sorted = sorted && orderOfCard_[i] == static_cast<int>(i);
        if (!sorted) break;
    }
    gameObject()->SetActive(true);
    // Spreads n items evenly around x = 0 and leaves y and z alone. With a step of 420, three
    // stand at -420, 0 and 420, and two at -210 and 210.
    auto centred = [&](Transform* t, size_t i) {
        glm::vec3 p = t->localPosition();
        p.x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step;
        t->SetLocalPosition(p);
    };
    cardRest_.assign(cards.size(), glm::vec3(0));
    for (size_t k = 0; k < cards.size(); ++k) {
        Transform* card = Card(static_cast<int>(k));
        if (!card) continue;
        // Place hides each card it accepts, so a later task has to show them again here.
        card->gameObject()->SetActive(k < n);
        if (k >= n) continue;
        cards[k]->SetSprite(inOrder[static_cast<size_t>(orderOfCard_[k])]);
        centred(card, k);
        // Taken after centring, as this is where OnEndDrag_Card puts the card back.
        cardRest_[k] = card->localPosition();
    }
    for (size_t s = 0; s < slots.size(); ++s) {
        Image* slot = slots[s].get();
        Transform* frame = slot ? slot->transform()->parent() : nullptr;
        if (!frame) continue;
        // The slot's frame shows for the places to fill; its picture only once placed.
        frame->gameObject()->SetActive(s < n);
        slot->gameObject()->SetActive(false);
        if (s >= n) continue;
        slot->SetSprite(inOrder[s]);
        centred(frame, s);
    }
    next_ = 0;
    held_ = -1;
    tally_.NewTask();
    onDone_ = std::move(onDone);
    asking_ = true;
    // Comes after asking_ is set, since SayRequest is silent without it.
    SayRequest();
}

void PictureOrder::SayRequest() {
    if (!asking_) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(prompt);
}

void PictureOrder::Update() {
    // A card being dragged follows the finger, drawn over the others.
    if (held_ < 0 || Input::touchCount() == 0) return;
    if (Transform* card = Card(held_)) card->SetPosition(glm::vec3(Input::GetTouch(0).position, 0));
}

void PictureOrder::OnPress_Card(int k) {
    // The click that ends a drag of this card: its drop decides.
    if (!asking_ || k < 0 || k >= shownCards() || k == held_) return;
    Place(k);
}

void PictureOrder::OnBeginDrag_Card(int k) {
    if (!asking_ || k < 0 || k >= shownCards()) return;
    Transform* card = Card(k);
    if (!card) return;
    // Later siblings are drawn on top. Changing their order doesn't disturb the indexes, because
    // cards are found through `cards` and not by child position.
    card->SetAsLastSibling();
    held_ = k;
}

void PictureOrder::OnEndDrag_Card() {
    const int k = held_;
    // Cleared before any early return, so Update stops moving the card however the drag ends.
    held_ = -1;
    Transform* card = Card(k);
    if (!asking_ || !card) return;
    const Image* slot =
        next_ < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(next_)].get() : nullptr;
    const Transform* target = slot ? slot->transform() : nullptr;
    // Divided by the canvas scale to compare with dropDistance in canvas units: 330 apart at a
    // scale of 1.5 is 220, which still counts. Without a target the value is just too far.
    const float d =
        target ? glm::length(target->position() - card->position()) / ActivityFrame::CanvasScale(target)
               : dropDistance + 1;
    // The distance must be measured before this, since the card goes home whether the drop counts
    // or not.
    card->SetLocalPosition(cardRest_[static_cast<size_t>(k)]);
    // Dropped anywhere else, it just goes back: no mistake.
    if (d <= dropDistance) Place(k);
}

// Expects an open task and a shown card; both callers check this. If orderOfCard_ is {2,0,1}, the
// cards are accepted in the order 1, 2, 0, and a wrong one leaves next_ as it was.
void PictureOrder::Place(int k) {
    SoundManager* sound = Toolbox::Soundmanager();
    if (orderOfCard_[static_cast<size_t>(k)] != next_) {
        tally_.Wrong();
        if (sound) sound->PlaySound(sound->buttonPressNo);
        if (Transform* card = Card(k)) ActivityFrame::Tween(card->gameObject(), 0.3f);
        SayRequest();
        return;
    }
    if (Transform* card = Card(k)) card->gameObject()->SetActive(false);
    if (Image* slot = slots[static_cast<size_t>(next_)].get()) slot->gameObject()->SetActive(true);
    ++next_;
    if (sound) sound->PlaySound(sound->ding);
    if (next_ < shownCards()) return;
    asking_ = false;
    if (sound) sound->PlayVoiceover(sound->Get_RandomSuccessSound());
    gameObject()->SetActive(false);
    // Moved out and cleared before the call, so a callback that calls Ask again doesn't have its
    // new onDone_ wiped afterwards.
    auto done = std::move(onDone_);
    onDone_ = nullptr;
    if (done) done();
}

}  // namespace tamsolo
