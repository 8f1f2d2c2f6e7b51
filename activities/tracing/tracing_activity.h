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
///
/// Without a pointer, Return or Space held moves a pen from the point reached along the path at a
/// child's pace (kPenSpeed), judged as a finger there would be; letting go stops it. With switch access
/// the figure is among what the scan steps through: the switch on it starts the pen, and the switch
/// again stops it.
class TracingActivity : public Component {
public:
    static void describe(Type<TracingActivity>& t);

    /// A touch counts when it is strictly nearer than this to the point to reach (canvas units).
    static constexpr float kReachDistance = 50;
    /// How fast the keys' pen goes, in canvas units a second.
    static constexpr float kPenSpeed = 350;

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
    void OnEnable() override;
    void OnDisable() override;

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
    void MovePen(float seconds);
    void ReleaseKeys();
    void ClaimKeys();
    void OfferFigureToTheScan();

    bool keysClaimed_ = false;
    bool penOn_ = false;
    int startFrame_ = -1;
    int penFrame_ = -1;
    bool penDown_ = false;
    glm::vec3 pen_{0, 0, 0};
};

}  // namespace tamsolo
