/*
 * Deals pairs of pictures onto face-down cards and judges the cards turned two at a time. Deal
 * fills pictureOf_, faceUp_ and seen_, all indexed by card, and their size is the number of cards
 * in play. OnPress_Card keeps the first card in first_ and passes the second to Judge, which
 * leaves a pair open or starts TurnBack. waiting_ and solved_ shut out presses while a mismatch
 * shows and after the last pair. A deal is recorded at most once: by Judge when solved, or by
 * EndActivity when left after a mistake.
 */
#include "activities/pairs/pairs_activity.h"

#include <algorithm>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo {

void PairsActivity::describe(Type<PairsActivity>& t) {
    t.field("bgImage", &PairsActivity::bgImage)
        .field("nextBtn", &PairsActivity::nextBtn)
        .field("cards", &PairsActivity::cards)
        .field("faces", &PairsActivity::faces)
        .field("content", &PairsActivity::content)
        .field("names", &PairsActivity::names)
        .field("titleSoundDelay", &PairsActivity::titleSoundDelay)
        .field("successSoundDelay", &PairsActivity::successSoundDelay)
        .field("titleSound", &PairsActivity::titleSound)
        .field("successSound", &PairsActivity::successSound)
        .method<&PairsActivity::OnPress_Card>("OnPress_Card")
        .method<&PairsActivity::RestartActivity>("RestartActivity")
        .method<&PairsActivity::EndActivity>("EndActivity")
        .method<&PairsActivity::PlayTitleSound>("PlayTitleSound");
}

namespace {

void DesignEvent(const char* name) {
    if (GameManager* gm = Toolbox::GameManager()) gm->Analytics_Design(name);
}

}  // namespace

// Clamping keeps a level outside the range playable: level 0 deals 4 cards, as level 1 does.
int PairsActivity::CardsFor(int level) {
    return 4 * std::clamp(level, Levels::kFirst, Levels::kLast);
}

void PairsActivity::Start() {
    const int most = CardsFor(Levels::kLast);
    // Checked against the largest deal, so a short template is reported at any level. Half as many
    // pictures as cards are enough, since each lies twice. It is only logged; Deal then limits
    // itself to what is there.
    if (static_cast<int>(cards.size()) < most || faces.size() != cards.size() ||
        static_cast<int>(content.size()) < most / 2 || names.size() != content.size()) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError(
                "PairsActivity: too few cards or pictures, or a picture without its name");
    }
    // The template's colour and sizes are kept before the first deal changes them. Layout scales
    // from these stored sizes, so bigger cards don't grow further with every deal. The first card
    // stands for all.
    if (!cards.empty() && cards[0]) {
        back_ = cards[0]->color();
        if (auto* rect = dynamic_cast<RectTransform*>(cards[0]->transform())) cardSize_ = rect->sizeDelta();
    }
    if (!faces.empty() && faces[0]) {
        if (auto* rect = dynamic_cast<RectTransform*>(faces[0]->transform())) faceSize_ = rect->sizeDelta();
    }
    ActivityFrame::SetRandomBackground(bgImage.get());
    PlayTitleSound();
    Deal();
}

void PairsActivity::Deal() {
    // Only the old deal's turning back goes: the title may still be waiting to be said.
    if (waiting_) StopCoroutine(turnBack_);
    first_ = -1;
    waiting_ = solved_ = mistakes_ = recorded_ = false;
    found_ = 0;
    // The scarcest supply sets the number of pairs, and the division drops an odd card. At level 3
    // with only 5 pictures, the smallest of 12 cards and 2 * 5 = 10 gives 5 pairs.
    const int pairs = std::min({CardsFor(Levels::Of(kKind)), static_cast<int>(cards.size()),
                                static_cast<int>(faces.size()), 2 * static_cast<int>(content.size())}) /
                      2;
    // Which pictures, then where each of the two copies lies.
    std::vector<int> pictures(content.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = static_cast<int>(i);
    pictureOf_.clear();
    for (int p = 0; p < pairs; ++p) {
        // Draws from position p onwards only, so a picture already chosen can't come up again and
        // each is on exactly two cards.
        const int j = Random::Range(p, static_cast<int>(pictures.size()));
        std::swap(pictures[p], pictures[j]);
        pictureOf_.insert(pictureOf_.end(), {pictures[p], pictures[p]});
    }
    // Until this shuffle the two copies of a picture lie side by side.
    for (int i = static_cast<int>(pictureOf_.size()) - 1; i > 0; --i)
        std::swap(pictureOf_[i], pictureOf_[Random::Range(0, i + 1)]);
    // Sized before the loop below, because Turn writes to faceUp_.
    faceUp_.assign(pictureOf_.size(), false);
    seen_.assign(pictureOf_.size(), false);
    // Goes over all the cards, not just the dealt ones, to hide those left over from a larger
    // deal.
    for (size_t i = 0; i < cards.size(); ++i) {
        if (Image* card = cards[i].get()) card->gameObject()->SetActive(i < pictureOf_.size());
        if (i < pictureOf_.size()) {
            if (Image* face = faces[i].get()) face->SetSprite(content[pictureOf_[i]]);
            Turn(static_cast<int>(i), false);
        }
    }
    Layout();
    if (GameObject* next = nextBtn.get()) next->SetActive(false);
}

void PairsActivity::Layout() {
    // Four to a row (two for the smallest deal), rows centred.
    const int n = dealt();
    const int perRow = n <= 4 ? 2 : 4;
    // Rounds up, so a part-filled row still counts: 10 cards at four to a row make 3 rows.
    const int rows = (n + perRow - 1) / perRow;
    // The smallest deal has room for bigger cards.
    const float scale = n <= 4 ? kFewScale : 1.0f;
    const float dx = n <= 4 ? 370.0f : 260.0f, dy = n <= 4 ? 340.0f : 290.0f;
    for (int i = 0; i < n; ++i) {
        Image* card = cards[i].get();
        if (!card) continue;
        const int row = i / perRow, column = i % perRow;
        // Twelve cards stand at x = -390, -130, 130 and 390, with rows at y = 270, -20 and -310.
        // Four cards stand at x = -185 and 185, y = 150 and -190.
        const float x = (static_cast<float>(column) - static_cast<float>(perRow - 1) / 2) * dx;
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * dy - 20;
        card->transform()->SetLocalPosition({x, y, 0});
        // Sized, not scaled: the press pulse scales the card itself.
        if (auto* rect = dynamic_cast<RectTransform*>(card->transform()))
            rect->SetSizeDelta(cardSize_ * scale);
        if (Image* face = faces[i].get()) {
            if (auto* rect = dynamic_cast<RectTransform*>(face->transform()))
                rect->SetSizeDelta(faceSize_ * scale);
        }
    }
}

// Changes the flag, the card's colour and the face together. Setting faceUp_ elsewhere would let
// the picture on screen and the press check disagree.
void PairsActivity::Turn(int card, bool up) {
    faceUp_[card] = up;
    if (Image* c = cards[card].get()) c->SetColor(up ? Color::White() : back_);
    if (Image* face = faces[card].get()) face->gameObject()->SetActive(up);
}

// Searches only the dealt cards, so a hidden card or a null transform gives -1 and the press is
// ignored.
int PairsActivity::IndexOf(const Transform* t) const {
    for (int i = 0; i < dealt(); ++i) {
        if (t && cards[i] && cards[i]->transform() == t) return i;
    }
    return -1;
}

int PairsActivity::PartnerOf(int card) const {
    for (int i = 0; i < dealt(); ++i) {
        if (i != card && pictureOf_[i] == pictureOf_[card]) return i;
    }
    return -1;
}

void PairsActivity::OnPress_Card(Transform* card) {
    const int i = IndexOf(card);
    // An open card, or a press while two different ones are still showing, does nothing.
    if (i < 0 || faceUp_[i] || waiting_ || solved_) return;
    Turn(i, true);
    ActivityFrame::Tween(card->gameObject(), 0.15f);
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->pick);
    if (first_ < 0) {
        first_ = i;
        return;
    }
    Judge(i);
}

void PairsActivity::Judge(int second) {
    const int first = first_;
    // Cleared for both results, so the next accepted press starts a new pair.
    first_ = -1;
    SoundManager* sound = Toolbox::Soundmanager();
    if (pictureOf_[first] == pictureOf_[second]) {
        seen_[first] = seen_[second] = true;
        ++found_;
        const int picture = pictureOf_[second];
        // A set with fewer names than pictures (logged at the start) still plays, a name short.
        const auto said = picture < static_cast<int>(names.size()) ? names[picture] : nullptr;
        if (sound) sound->PlayVoiceover(said);
        // With 8 cards dealt, the first three pairs return here and the fourth goes on to the
        // reward.
        if (found_ * 2 < dealt()) return;
        solved_ = true;
        DesignEvent("Pairs_Solved");
        recorded_ = true;
        Levels::Record(kKind, mistakes_ ? Levels::Outcome::WithMistakes : Levels::Outcome::Clean);
        ActivityFrame::ShowReward(cards[second] ? cards[second]->gameObject() : nullptr);
        ActivityFrame::PlaySuccessSound(*this, successSound, successSoundDelay, said ? said->length() : 0.0f);
        if (GameObject* next = nextBtn.get()) next->SetActive(true);
        return;
    }
    // Has to be decided before seen_ is updated below, or every mismatch would count as a mistake.
    // If cards 0 and 1 differ on first sight, there is none; turning card 2 and then a differing
    // card 0 later is one, as card 0 was seen.
    const int partner = PartnerOf(first);
    if ((partner >= 0 && seen_[partner]) || seen_[second]) mistakes_ = true;
    seen_[first] = seen_[second] = true;
    DesignEvent("Pairs_Mismatch");
    turnBack_ = StartCoroutine(TurnBack(first, second));
}

// While waiting_ is true no other card can be turned, so a and b are still the two open ones when
// the wait ends. Deal also reads the flag to know whether there is a turn back to stop.
Routine PairsActivity::TurnBack(int a, int b) {
    waiting_ = true;
    co_await WaitForSeconds{kShowSeconds};
    Turn(a, false);
    Turn(b, false);
    waiting_ = false;
}

void PairsActivity::RestartActivity() {
    // The last round's praise, still to come, would cut off the new title.
    StopAllCoroutines();
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // Stopping TurnBack midway leaves waiting_ true; Deal clears it, and without that no card
    // would react. It also reads the level again, so an outcome just recorded can change the
    // number of cards.
    Deal();
    // Said at once, without the titleSoundDelay that PlayTitleSound passes on.
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlayVoiceover(titleSound);
}

void PairsActivity::EndActivity() {
    // A second press before the object is gone would otherwise report the event and leave twice.
    if (gameObject()->IsDestroyPending()) return;
    // Leaving an unsolved deal without a mistake records nothing, so just looking in doesn't count
    // as a failure.
    if (mistakes_ && !solved_ && !recorded_) {
        recorded_ = true;
        Levels::Record(kKind, Levels::Outcome::Failed);
    }
    DesignEvent("Pairs_Back");
    ActivityFrame::EndActivity(gameObject(), &SoundManager::back);
}

void PairsActivity::PlayTitleSound() {
    ActivityFrame::PlayTitleSound(*this, titleSound, titleSoundDelay);
}

}  // namespace tamsolo
