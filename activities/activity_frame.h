#pragma once

#include <functional>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Button;
class Image;
class SoundManager;
class Transform;

/// The pieces every activity component repeats: the random background, the spoken title and praise, the
/// timed routines, the press pulse, leaving by the back button and completing. Activities share no base
/// class; each calls these from its own entry points. The routines belong to the component that starts
/// them (`StartCoroutine(ActivityFrame::PlayVoiceoverAfterTime(clip, 1))`), so they die with the activity
/// and wait in scaled game time (a paused game holds them).
class ActivityFrame {
public:
    using Clip = std::shared_ptr<AudioClip>;

    /// After `sec`, says `clip` as a voice-over (which cuts off the one speaking).
    static Routine PlayVoiceoverAfterTime(Clip clip, float sec);
    /// After `sec`, queues `clip` as `owner`'s line (see SoundManager::QueueVoiceover).
    static Routine QueueVoiceoverAfterTime(Clip clip, float sec, Ref<GameObject> owner);
    /// After `sec`, runs `beforeShowing` (when given) and shows `obj`.
    static Routine EnableObjAfterDelay(Ref<GameObject> obj, float sec,
                                       std::function<void()> beforeShowing = {});
    /// After `sec`, makes `button` react to presses again.
    static Routine EnableButtonAfterDelay(Ref<Button> button, float sec);
    /// Grants one sticker and spawns the reward that shows it; its sticker starts over `from` when given
    /// (the work just finished) and flies from there to its counter.
    static void ShowReward(GameObject* from);
    /// Grants the sticker at once and shows it after `sec`: a child who leaves before keeps it.
    static Routine ShowRewardAfterTime(float sec, Ref<GameObject> from = {});
    /// Spawns the reward for a sticker of `kind` already granted (-1: none could be).
    static void ShowGrantedReward(int kind, GameObject* from);

    /// `bgImage` takes a background drawn from the background folder (kept when there is none).
    static void SetRandomBackground(Image* bgImage);
    /// The title as a voice-over after `titleSoundDelay`, started on `owner`; it waits for the line
    /// speaking then (and for a full-screen ad to close) instead of cutting it off.
    static void PlayTitleSound(Component& owner, Clip titleSound, float titleSoundDelay);
    /// The praise after `successSoundDelay` (plus `extraDelay`): `successSound`, or a random generic success
    /// clip when it is empty.
    static void PlaySuccessSound(Component& owner, Clip successSound, float successSoundDelay,
                                 float extraDelay = 0);
    /// The press pulse: scale 1 → 1.2 → 1 over `duration` seconds each way, restarted by a new press.
    static void Tween(GameObject* obj, float duration);

    /// Screen pixels per canvas unit where `onCanvas` is drawn (1 on a 1080-pixel-tall screen): touch
    /// distances are judged in canvas units, so that a reach means the same at every window size.
    static float CanvasScale(const Transform* onCanvas);

    /// The back button: `pressSound` (a clip of the sound manager) and the runner ends the activity (the
    /// voice-over stops, the activity is destroyed).
    static void EndActivity(GameObject* activity, Clip SoundManager::*pressSound);
    /// Leaves after success: press sound, voice-over stopped, the following activity started when the root
    /// carries a NextActivityHandler, and the activity destroyed (the next one is spawned first).
    static void CompleteActivity(GameObject* activity);
};

}  // namespace tamsolo
