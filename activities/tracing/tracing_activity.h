#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;

/// The tracing activity: the child slides a finger over the children of `pointsParent` in order. Each
/// point reached turns green with a pop and the next one grows; reaching the last colours `finalLetter`,
/// dings, and brings the praise, a sticker and the next button. Touches are read from the first finger
/// (or the held mouse) and compared with the points on the canvas, in canvas units.
class TracingActivity : public Component {
public:
    static void describe(Type<TracingActivity>& t);

    /// A touch counts when it is strictly nearer than this to the point to reach (canvas units).
    static constexpr float kReachDistance = 50;

    Ref<Image> bgImage;
    Ref<Image> finalLetter;
    Ref<GameObject> nextBtn;
    Ref<Transform> pointsParent;
    int32_t curIndex = 0;
    bool complete = false;
    float successSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    std::shared_ptr<AudioClip> successSound;
    float titleSoundDelay = 1;  ///< carried like the other activities' but never read here
    /// The template's own resource path ("Activities/Trace_upper_A"): the key of its completion tick.
    std::string templatePath;

    void Start() override;
    void Update() override;

    /// Says the title at once, as an effect.
    void PlayTitleSound();
    /// The back button: completes once the next button shows, else leaves through the runner.
    void EndActivity();
    void CompleteActivity();
    /// Starts ResetScreen(0), which puts nothing back: the tracing keeps its progress.
    void RestartActivity();

    /// The tracing step for one touch position (screen pixels, depth 0).
    void Check(glm::vec3 position);
    void PlaySuccessSound();

private:
    Routine ResetScreen(float sec);
};

}  // namespace tamsolo
