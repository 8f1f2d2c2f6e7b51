#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "activities/mistake_tally.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;
class Sprite;

/// A "which one is the …?" panel over an activity: two or three pictures, one of them right, the question
/// said (the prompt, then the right picture's name). A press on the right picture closes the panel and
/// runs what the asker gave; a press on another one is a mistake and the question is said again. The
/// component sits on the panel's object, which is hidden until asked; each option is a button whose picture
/// is an entry of `options` and which calls OnPress_Option with its index.
class PictureQuestion : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;
    static void describe(Type<PictureQuestion>& t);

    std::vector<Ref<Image>> options;
    /// Said before the right picture's name ("Which one is the").
    Clip prompt;
    /// Put away while a question is asked (the pictures asked about, a say-again button this panel's own
    /// stands for), and back once it is answered.
    std::vector<Ref<GameObject>> hideWhileAsking;

    /// Shows the panel with `pictures` (the right one at `right`), one option each, the other options
    /// hidden, and says the question; `onRight` runs once the right picture is pressed. Refused (one log
    /// line, `onRight` run at once, so the activity goes on) when there are more pictures than options or
    /// `right` names none of them.
    void Ask(const std::vector<std::shared_ptr<Sprite>>& pictures, int right, Clip asked,
             std::function<void()> onRight);
    void OnPress_Option(int k);
    /// Says the question again (the panel's say-again button).
    void SayQuestion();
    bool asking() const { return asking_; }
    /// Wrong presses since the component was made.
    int mistakes() const { return tally_.total(); }
    /// How the questions went, for the activity's level.
    Levels::Outcome outcome() const { return tally_.outcome(); }
    int shownOptions() const { return shown_; }
    int rightOption() const { return right_; }

    /// `count` distinct indices below `pool` in a random order, `right` among them (fewer when the pool is
    /// smaller): the pictures of one question, drawn from the activity's own.
    static std::vector<int> Draw(int right, int count, int pool);

private:
    bool asking_ = false;
    int right_ = -1;
    int shown_ = 0;
    MistakeTally tally_;
    Clip name_;
    std::function<void()> onRight_;
};

}  // namespace tamsolo
