#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;
class Transform;

/// Sort into two baskets: one picture at a time is shown and named; the child presses the basket it goes
/// in. Right: it flies into that basket, where it stays shown small, and the next picture is named. Wrong:
/// a fail line, and the picture waits for another press. Once the round's pictures (4, 6 or 8 by the
/// kind's level, half for each basket) are sorted: the sticker, the praise and the next button (a new
/// round).
///
/// A round ends in the kind's level record: clean, with mistakes (a wrong basket was pressed), or failed
/// (the child left after a mistake without finishing).
class SortingActivity : public Component {
public:
    static void describe(Type<SortingActivity>& t);

    static constexpr const char* kKind = "Sort";
    /// How long a sorted picture flies to its basket.
    static constexpr float kFlySeconds = 0.35f;
    /// The pictures of a round at a level (1..3).
    static int RoundFor(int level);

    Ref<Image> bgImage;
    Ref<GameObject> nextBtn;
    Ref<Image> item;
    std::vector<Ref<Image>> baskets;
    /// Where sorted pictures are shown: the first basket's, then the second's.
    std::vector<Ref<Image>> places;
    std::vector<std::shared_ptr<Sprite>> content;
    /// The basket (0, 1) each picture of `content` belongs in.
    std::vector<int32_t> groupOf;
    std::vector<std::shared_ptr<AudioClip>> names;
    std::vector<std::shared_ptr<AudioClip>> basketNames;
    float titleSoundDelay = 1;
    float successSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    std::shared_ptr<AudioClip> successSound;

    void Start() override;

    void OnPress_Basket(Transform* basket);
    /// Says the picture's name again.
    void OnPress_Item();
    /// A new round at the kind's level as it stands now.
    void RestartActivity();
    void EndActivity();
    void PlayTitleSound();

    /// The pictures of this round (indices of `content`) in their order, and how many are sorted.
    const std::vector<int>& round() const { return round_; }
    int sorted() const { return sorted_; }
    /// The picture shown now (-1 once all are sorted).
    int current() const { return sorted_ < static_cast<int>(round_.size()) ? round_[sorted_] : -1; }
    bool flying() const { return flying_; }
    bool mistakes() const { return mistakes_; }
    bool solved() const { return solved_; }

private:
    void NewRound();
    void ShowCurrent();
    Routine FlyTo(int basket);
    int PlacesPerBasket() const { return static_cast<int>(places.size()) / 2; }

    std::vector<int> round_;
    int sorted_ = 0;
    int inBasket_[2] = {0, 0};
    glm::vec3 itemRest_{0, 0, 0};
    bool flying_ = false;
    bool mistakes_ = false;
    bool solved_ = false;
    bool recorded_ = false;
};

}  // namespace tamsolo
