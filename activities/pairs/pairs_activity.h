#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;
class Transform;

/// Find the pairs: as many cards as the kind's level deals (4, 8, 12) lie face down, each picture twice.
/// A tap turns a card; the second card turned is judged: a pair stays open and its name is said, two
/// different pictures turn back after kShowSeconds. Once every pair is found: the sticker, the praise and
/// the next button (a new deal).
///
/// A run ends in the kind's level record: clean, with mistakes, or failed (the child left after a mistake
/// without finishing). A mismatch is a mistake only when the child could have known better: the first
/// card's partner, or the second card itself, had been seen before; two cards never seen can't be helped.
class PairsActivity : public Component {
public:
    static void describe(Type<PairsActivity>& t);

    static constexpr const char* kKind = "Pairs";
    /// How long two different pictures stay face up.
    static constexpr float kShowSeconds = 1.2f;
    /// The four cards of the smallest deal are drawn this much bigger than the template's.
    static constexpr float kFewScale = 1.3f;
    /// The cards dealt at a level (1..3).
    static int CardsFor(int level);

    Ref<Image> bgImage;
    Ref<GameObject> nextBtn;
    std::vector<Ref<Image>> cards;
    std::vector<Ref<Image>> faces;
    /// The set's pictures and their spoken names; a deal draws on them.
    std::vector<std::shared_ptr<Sprite>> content;
    std::vector<std::shared_ptr<AudioClip>> names;
    float titleSoundDelay = 1;
    float successSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    std::shared_ptr<AudioClip> successSound;

    void Start() override;

    void OnPress_Card(Transform* card);
    /// A new deal at the kind's level as it stands now.
    void RestartActivity();
    void EndActivity();
    void PlayTitleSound();

    int dealt() const { return static_cast<int>(pictureOf_.size()); }
    /// The picture (an index of `content`) on card i, and whether it is face up.
    int pictureOf(int card) const { return pictureOf_[card]; }
    bool faceUp(int card) const { return faceUp_[card]; }
    int pairsFound() const { return found_; }
    bool mistakes() const { return mistakes_; }
    bool solved() const { return solved_; }

private:
    void Deal();
    void Layout();
    void Turn(int card, bool up);
    void Judge(int second);
    Routine TurnBack(int a, int b);
    int IndexOf(const Transform* t) const;
    int PartnerOf(int card) const;

    std::vector<int> pictureOf_;
    std::vector<bool> faceUp_;
    std::vector<bool> seen_;
    int first_ = -1;
    bool waiting_ = false;
    RoutineId turnBack_{};
    int found_ = 0;
    bool mistakes_ = false;
    bool solved_ = false;
    bool recorded_ = false;
    Color back_ = Color::White();
    // A card's and its face's size as the template draws them, for the full deals.
    glm::vec2 cardSize_{0, 0};
    glm::vec2 faceSize_{0, 0};
};

}  // namespace tamsolo
