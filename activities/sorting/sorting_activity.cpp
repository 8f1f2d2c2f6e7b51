/*
 * Plays a round of sorting pictures into two baskets. NewRound draws the round and ShowCurrent
 * presents one picture; a press on the right basket starts FlyTo, which moves the picture to a
 * place, counts it and shows the next, or closes the round with the level record and the praise.
 * The methods rely on current(), read as an index into content and as negative once nothing is
 * left, and on flying_, which blocks presses during a flight. NewRound resets the round's state
 * for the start and for a restart alike.
 */
#include "activities/sorting/sorting_activity.h"

#include <algorithm>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

namespace tamsolo {

void SortingActivity::describe(Type<SortingActivity>& t) {
    t.field("bgImage", &SortingActivity::bgImage)
        .field("nextBtn", &SortingActivity::nextBtn)
        .field("item", &SortingActivity::item)
        .field("baskets", &SortingActivity::baskets)
        .field("places", &SortingActivity::places)
        .field("content", &SortingActivity::content)
        .field("groupOf", &SortingActivity::groupOf)
        .field("names", &SortingActivity::names)
        .field("basketNames", &SortingActivity::basketNames)
        .field("titleSoundDelay", &SortingActivity::titleSoundDelay)
        .field("successSoundDelay", &SortingActivity::successSoundDelay)
        .field("titleSound", &SortingActivity::titleSound)
        .field("successSound", &SortingActivity::successSound)
        .method<&SortingActivity::OnPress_Basket>("OnPress_Basket")
        .method<&SortingActivity::OnPress_Item>("OnPress_Item")
        .method<&SortingActivity::RestartActivity>("RestartActivity")
        .method<&SortingActivity::EndActivity>("EndActivity")
        .method<&SortingActivity::PlayTitleSound>("PlayTitleSound");
}

namespace {

void DesignEvent(const char* name) {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design(name);
}

}  // namespace

// The result is even, so both baskets get the same share: level 2 gives 2 + 2 * 2 = 6, three for
// each.
int SortingActivity::RoundFor(int level) {
    return 2 + 2 * std::clamp(level, Levels::kFirst, Levels::kLast);
}

void SortingActivity::Start() {
    // Checked against the largest round, so content that passes is enough for the smaller ones
    // too.
    const int half = RoundFor(Levels::kLast) / 2;
    const auto inGroup = [this](int g) { return std::count(groupOf.begin(), groupOf.end(), g); };
    if (baskets.size() != 2 || static_cast<int>(places.size()) < 2 * half ||
        groupOf.size() != content.size() || names.size() != content.size() || inGroup(0) < half ||
        inGroup(1) < half) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("SortingActivity: needs two baskets and enough pictures for each");
    }
    // Taken before the first flight; ShowCurrent brings the picture back here for each turn.
    if (Image* picture = item.get()) itemRest_ = picture->transform()->localPosition();
    ActivityFrame::SetRandomBackground(bgImage.get());
    PlayTitleSound();
    NewRound();
}

void SortingActivity::NewRound() {
    // flying_ has to be cleared here: a restart can stop FlyTo midway, before it clears the flag
    // itself, and the baskets would then go on ignoring presses.
    solved_ = mistakes_ = recorded_ = flying_ = false;
    sorted_ = 0;
    inBasket_[0] = inBasket_[1] = 0;
    // Half for each basket, drawn from its pictures, then all in a random order.
    const int half = std::min(RoundFor(Levels::Of(kKind)) / 2, PlacesPerBasket());
    round_.clear();
    for (int g = 0; g < 2; ++g) {
        std::vector<int> pool;
        for (size_t i = 0; i < groupOf.size() && i < content.size(); ++i) {
            if (groupOf[i] == g) pool.push_back(static_cast<int>(i));
        }
        // Each drawn picture leaves the pool, so none comes twice in a round; a group with fewer
        // than half pictures gives what it has.
        for (int k = 0; k < half && !pool.empty(); ++k) {
            const int j = Random::Range(0, static_cast<int>(pool.size()));
            round_.push_back(pool[j]);
            pool.erase(pool.begin() + j);
        }
    }
    for (int i = static_cast<int>(round_.size()) - 1; i > 0; --i)
        std::swap(round_[i], round_[Random::Range(0, i + 1)]);
    for (const Ref<Image>& place : places) {
        if (Image* p = place.get()) p->gameObject()->SetActive(false);
    }
    if (GameObject* next = nextBtn.get()) next->SetActive(false);
    ShowCurrent();
}

// Also called with nothing left to sort, when current() is negative and the card is just hidden.
// The first picture's name is given titleSoundDelay, the same delay as the title; later ones get
// none.
void SortingActivity::ShowCurrent() {
    Image* picture = item.get();
    const int shown = current();
    if (picture) {
        picture->transform()->SetLocalPosition(itemRest_);
        // The card goes with its picture once all are sorted.
        Transform* card = picture->transform()->parent();
        (card ? card->gameObject() : picture->gameObject())->SetActive(shown >= 0);
        if (shown >= 0) picture->SetSprite(content[shown]);
    }
    // Named in line after what is being said (the title, the basket's name); queued as the picture's own
    // line, so that it never takes the title's place in the queue.
    if (shown >= 0 && shown < static_cast<int>(names.size()) && picture)
        StartCoroutine(ActivityFrame::QueueVoiceoverAfterTime(
            names[shown], sorted_ == 0 ? titleSoundDelay : 0, Ref<GameObject>(picture->gameObject())));
}

void SortingActivity::OnPress_Item() {
    const int shown = current();
    if (shown < 0 || flying_) return;
    if (SoundManager* sound = Toolbox::Soundmanager())
        sound->PlayVoiceover(shown < static_cast<int>(names.size()) ? names[shown] : nullptr);
    if (Image* picture = item.get()) ActivityFrame::Tween(picture->gameObject(), 0.2f);
}

// The basket is found by its transform, and its index is compared with the picture's group, so
// groupOf holds 0 for the first basket and 1 for the second.
void SortingActivity::OnPress_Basket(Transform* basket) {
    int b = -1;
    for (size_t i = 0; i < baskets.size(); ++i) {
        if (basket && baskets[i] && baskets[i]->transform() == basket) b = static_cast<int>(i);
    }
    const int shown = current();
    if (b < 0 || shown < 0 || flying_ || solved_) return;
    SoundManager* sound = Toolbox::Soundmanager();
    ActivityFrame::Tween(basket->gameObject(), 0.2f);
    if (groupOf[shown] != b) {
        // Stays set for the rest of the round, while the same picture can be tried again.
        mistakes_ = true;
        DesignEvent("Sort_WrongBasket");
        if (sound) sound->PlayVoiceover(sound->Get_RandomFailSound());
        return;
    }
    if (sound) {
        sound->PlaySound(sound->ding);
        if (b < static_cast<int>(basketNames.size())) sound->PlayVoiceover(basketNames[b]);
    }
    StartCoroutine(FlyTo(b));
}

Routine SortingActivity::FlyTo(int basket) {
    flying_ = true;
    // Each basket has its own run of places. With four per basket, the third picture for basket 1
    // goes to 1 * 4 + 2 = 6; a full basket reuses its last place.
    const int slot = basket * PlacesPerBasket() + std::min(inBasket_[basket], PlacesPerBasket() - 1);
    Image* place = slot >= 0 && slot < static_cast<int>(places.size()) ? places[slot].get() : nullptr;
    Image* picture = item.get();
    const glm::vec3 from = picture ? picture->transform()->position() : glm::vec3(0);
    for (float t = 0; t < kFlySeconds;) {
        co_await WaitForSeconds{0};
        t += Time::deltaTime();
        // Fetched again after the wait, since the picture may have gone in the meantime. Without a
        // picture or a place the flight ends early, and the counting below still runs.
        picture = item.get();
        if (!picture || !place) break;
        // Held at 1 so that a long last frame lands on the place and not beyond it.
        const float k = std::min(1.0f, t / kFlySeconds);
        picture->transform()->SetPosition(from + (place->transform()->position() - from) * k);
    }
    flying_ = false;
    if (place) {
        // Has to come before ++sorted_, after which current() stands for the next picture.
        place->SetSprite(content[current()]);
        place->gameObject()->SetActive(true);
    }
    ++inBasket_[basket];
    ++sorted_;
    if (current() >= 0) {
        ShowCurrent();
        co_return;
    }
    ShowCurrent();
    solved_ = true;
    DesignEvent("Sort_Solved");
    recorded_ = true;
    Levels::Record(kKind, mistakes_ ? Levels::Outcome::WithMistakes : Levels::Outcome::Clean);
    ActivityFrame::ShowReward(baskets[basket] ? baskets[basket]->gameObject() : nullptr);
    const auto& said = basket < static_cast<int>(basketNames.size()) ? basketNames[basket] : nullptr;
    ActivityFrame::PlaySuccessSound(*this, successSound, successSoundDelay, said ? said->length() : 0.0f);
    if (GameObject* next = nextBtn.get()) next->SetActive(true);
}

void SortingActivity::RestartActivity() {
    // The last round's praise, still to come, would cut off the new title.
    StopAllCoroutines();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    PlayTitleSound();
    NewRound();
}

void SortingActivity::EndActivity() {
    if (gameObject()->IsDestroyPending()) return;
    // Leaving counts as failed when a mistake was made and the round is unfinished; leaving an
    // unfinished round without a mistake records nothing.
    if (mistakes_ && !solved_ && !recorded_) {
        recorded_ = true;
        Levels::Record(kKind, Levels::Outcome::Failed);
    }
    DesignEvent("Sort_Back");
    ActivityFrame::EndActivity(gameObject(), &SoundManager::back);
}

void SortingActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

}  // namespace tamsolo
