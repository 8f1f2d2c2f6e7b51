#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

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
///
/// The kind's level (Levels::Of("Trace")) sets what the child must do: at 1 every dot, the ring and the
/// arrow; at 2 every other dot of each stroke, the arrow only at the first; at 3 only the first dot shows
/// and the finger's way is measured against the figure's path, for 1 to 3 stars.
class TracingActivity : public Component {
public:
    static void describe(Type<TracingActivity>& t);

    /// A touch counts when it is strictly nearer than this to the point to reach (canvas units).
    static constexpr float kReachDistance = 50;
    /// How fast the keys' pen goes, in canvas units a second.
    static constexpr float kPenSpeed = 350;
    /// At level 3, a finger this near the path (canvas units) stays on it.
    static constexpr float kPathTolerance = 30;
    static constexpr const char* kKind = "Trace";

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
    /// Index of the first point of each stroke after the first (the path has no line between strokes).
    std::vector<int32_t> strokeStarts;
    /// Where the points a level leaves out are put (an inactive object).
    Ref<Transform> skippedPoints;
    /// Shown on the finish at level 3: its children are the stars, the ones earned lit.
    Ref<GameObject> starsShown;
    /// Wrong touches so far (a point other than the one to reach; the guide tells).
    int mistakes = 0;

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

    /// The level this figure is played at, read when it starts.
    int level() const { return level_; }
    /// At level 3, the stars the way so far earns (1..3); 0 at the other levels.
    int stars() const;
    /// The key its stars are kept under (Levels::Stars): the template's name, "Trace_upper_A".
    static std::string StarsId(const std::string& templatePath);

private:
    void ApplyLevel();
    /// Measures one finger position against the path near the point to reach (level 3).
    void Measure(glm::vec3 position);
    void Finish();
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
    int level_ = 1;
    // Finger positions measured at level 3, and how many of them lay on the path.
    int measured_ = 0;
    int onPath_ = 0;
};

}  // namespace tamsolo
