#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;
class Transform;

/// A colouring page: the child picks a swatch of the palette (it grows, a pick sound plays and its name is
/// said) and presses regions of the picture, each of which takes the picked colour with the colouring
/// sound. The camera button saves the screen as "Screen.jpg" (a JPEG) in the data folder, with a
/// shutter sound and a short white flash. ResetScreen paints every region white again; the template puts
/// it behind a held press (HoldToConfirm), so a stray tap never wipes a page. The page is done once every
/// region has taken a picked colour: praise, a sticker and the sub-menu's tick, once per opening. The
/// painting itself is not kept when the activity ends.
class ColorPictureActivity : public Component {
public:
    static void describe(Type<ColorPictureActivity>& t);

    static constexpr const char* kCaptureFileName = "Screen.jpg";
    static constexpr float kPickedScale = 1.1f;

    Ref<Transform> lastColorSelected;
    Color curColor = Color::White();
    float titleSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    /// The picture's regions (each child an Image); ResetScreen paints them white.
    Ref<Transform> regionsParent;
    /// Shown for a moment after a capture, over everything; may be empty.
    Ref<Image> flash;
    float flashSeconds = 0.35f;
    std::shared_ptr<AudioClip> cameraSound;
    /// The template's resource path: the key of the sub-menu's tick.
    std::string templatePath;

    /// A swatch: its colour becomes the paint and it grows; the previous one shrinks back.
    void OnPressColor(Image* img);
    /// A region: takes the paint, with the colouring sound.
    void OnPressImg(Image* img);
    /// Says a swatch's colour name (bound beside OnPressColor on each swatch).
    void SayColorName(std::shared_ptr<AudioClip> clip);
    void OnPress_TakeScreenshot();
    void PlayTitleSound();
    /// The page says its title as it opens, as every activity does: a child cannot read it.
    void Start() override;
    void EndActivity();
    /// Paints every region white again; the paint and the picked swatch stay.
    void ResetScreen();
    bool done() const { return done_; }

private:
    Routine Flash();
    /// Marks `img`'s region painted and, when it was the last one unpainted, finishes the page.
    void CountPainted(const Image* img);

    /// One flag per region: painted with a picked colour (white from the palette counts) since the last wipe.
    std::vector<bool> painted_;
    bool done_ = false;
};

}  // namespace tamsolo
