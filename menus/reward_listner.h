#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace tamsolo {

class Image;
class Text;
struct Rect;

/// The sticker reward: it shows the sticker the activity granted (Granted), or, spawned without one,
/// grants one of a random kind when it first runs, and tells the main menu to refresh. The sticker pops up
/// beside the work just finished (FlyFrom), where neither it nor its flight covers that work (over it when
/// there is no such place on the screen), and flies into the popup's counter, which counts it with a
/// sparkle only as it lands.
/// It leaves the screen by itself after lifeTime seconds.
///
/// When the child's level of a kind has just risen (Levels::TakeRise), it celebrates: once the praise is
/// under way a big star pops up with a burst of stars around it, and the level-up line follows the praise.
class RewardListner : public Component {
public:
    static void describe(Type<RewardListner>& t);

    Ref<Image> img;
    Ref<Image> indicatorImg;
    Ref<Text> valTxt;
    Ref<GameObject> rewardBtn;
    /// The kind won; not authored.
    int typeVal = 0;
    /// Seconds on screen; 0 keeps it until something else removes it.
    float lifeTime = 3;
    /// An inactive star cloned around the counter when the sticker lands (it removes itself).
    Ref<GameObject> sparkle;
    int sparkleCount = 8;
    float sparkleDistance = 120;
    std::shared_ptr<AudioClip> landSound;
    /// The sticker grows where it starts for popSeconds, waits, then flies for flySeconds.
    float popSeconds = 0.4f;
    float holdSeconds = 0.35f;
    float flySeconds = 0.55f;
    /// The level-up celebration: the object shown (inactive in the template), its line, and the burst.
    Ref<GameObject> levelUp;
    std::shared_ptr<AudioClip> levelUpVoice;
    int burstCount = 12;
    float burstDistance = 360;
    /// The longest the celebration waits for the activity's praise to begin.
    float praiseWaitSeconds = 2.5f;

    void Start() override;
    void Press_Reward();
    /// The sticker starts at `_from` (the answer just given) instead of the popup's middle.
    void FlyFrom(GameObject* _from);
    /// The sticker of `_kind` was granted when the work was finished (-1: none could be).
    void Granted(int _kind);
    /// The kind whose rise this popup celebrates ("" for none).
    const std::string& celebrated() const { return celebrated_; }

    /// Where the sticker pops up for work lying at `work` (world space), flying to `target` with the
    /// sticker's half size `half` shrinking by `endScale`: the first place beside the work, on the screen
    /// `screen`, from which its flight never overlaps the work; the work's centre when there is none.
    static glm::vec3 StartBeside(const Rect& work, const Rect& screen, glm::vec2 half, glm::vec3 target,
                                 float endScale);

private:
    Routine Fly(int count);
    void Sparkle(glm::vec3 at);
    void CelebrateRise();
    Routine Celebrate();

    Ref<GameObject> from_;
    bool granted_ = false;
    std::string celebrated_;
};

}  // namespace tamsolo
