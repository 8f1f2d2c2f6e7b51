#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/mistake_tally.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace tamsolo {

class Image;
class Transform;

/// A colouring page: the child picks a swatch of the palette (it grows, rises and wears its ring, a pick
/// sound plays and its name is said) and presses regions of the picture (the page's background is one too),
/// each of which takes the picked colour with the colouring sound. The camera button saves the screen as
/// "Screen.jpg" (a JPEG) in the data folder, with a shutter sound and a short white flash. ResetScreen paints
/// every region white again; the template puts it behind a held press (HoldToConfirm), so a stray tap never
/// wipes a page. The page is done once every region has taken a picked colour: praise, a sticker and the
/// sub-menu's tick, once per opening. The painting itself is not kept when the activity ends.
class ColorPictureActivity : public Component {
public:
    static void describe(Type<ColorPictureActivity>& t);

    static constexpr const char* kCaptureFileName = "Screen.jpg";
    static constexpr float kPickedScale = 1.1f;
    /// How far the picked swatch rises, in canvas units; its child of this name is its ring.
    static constexpr float kPickedLift = 12.0f;
    static constexpr const char* kPickedRing = "Ring";

    Ref<Transform> lastColorSelected;
    Color curColor = Color::White();
    float titleSoundDelay = 1;
    std::shared_ptr<AudioClip> titleSound;
    /// The picture's regions (each child an Image); ResetScreen paints them white.
    Ref<Transform> regionsParent;
    /// The page's background around the regions' pictures: painted as they are and counted with them;
    /// may be empty.
    Ref<Image> backgroundRegion;
    /// Shown for a moment after a capture, over everything; may be empty.
    Ref<Image> flash;
    float flashSeconds = 0.35f;
    std::shared_ptr<AudioClip> cameraSound;
    /// The template's resource path: the key of the sub-menu's tick.
    std::string templatePath;

    /// 1: the big regions, any colour (the small ones start painted in their own colour); 2: every region;
    /// 3: spoken requests ("colour the roof red"), each checked. Read from the child's level of the kind
    /// when the page opens.
    int level = 1;
    static constexpr const char* kKind = "Colour";
    /// A region narrower than this (canvas units, either way) is small: too fiddly at level 1.
    static constexpr float kSmallRegion = 100;
    static constexpr int kRequests = 3;
    /// Per region, in the order of regionsParent's children (a missing entry: white, no name).
    std::vector<Color> regionColours;
    std::vector<std::string> regionNames;
    std::vector<std::shared_ptr<AudioClip>> regionNameSounds;
    /// The palette's colours and their spoken names, for the requests.
    std::vector<Color> paletteColours;
    std::vector<std::shared_ptr<AudioClip>> paletteSounds;
    /// Said before a request's region and colour ("Colour the").
    std::shared_ptr<AudioClip> requestSound;

    /// Says the page's title, as every activity does (a child cannot read it), and sets the page up for
    /// its level.
    void Start() override;

    /// A swatch: its colour becomes the paint and it grows, rises and shows its ring; the previous one goes
    /// back.
    void OnPressColor(Image* img);
    /// A region: takes the paint, with the colouring sound.
    void OnPressImg(Image* img);
    /// Says a swatch's colour name (bound beside OnPressColor on each swatch).
    void SayColorName(std::shared_ptr<AudioClip> clip);
    void OnPress_TakeScreenshot();
    void PlayTitleSound();
    void EndActivity();
    /// Paints every region white again; the paint and the picked swatch stay.
    void ResetScreen();
    bool done() const { return done_; }
    /// Regions that take presses at this level (at level 1 the small ones are painted already).
    bool Open(int region) const;
    bool SmallRegion(int region) const;
    /// The open request (-1: none): which region name and which palette colour it asks for.
    int requestedRegion() const { return requestRegion_; }
    int requestedColour() const { return requestColour_; }
    int requestsDone() const { return requestsDone_; }
    /// Says the open request again.
    void SayRequest();
    const MistakeTally& tally() const { return tally_; }

private:
    Routine Flash();
    /// Marks `img`'s region painted and, when it was the last one unpainted, finishes the page.
    void CountPainted(const Image* img);
    static void ShowPicked(Transform* swatch, bool picked);

    /// Paints the small regions in their own colours and marks them painted (level 1).
    void PrefillSmall();
    /// Picks the next request among the named regions not asked for yet; none left finishes the page.
    void NextRequest();
    /// Judges a press on `region` against the open request: true when it fulfils it.
    bool Fulfils(int region) const;
    void Finish();
    int RegionIndex(const Image* img) const;

    /// One flag per region: painted with a picked colour (white from the palette counts) since the last wipe.
    std::vector<bool> painted_;
    bool backgroundPainted_ = false;
    bool done_ = false;
    int requestRegion_ = -1;
    int requestColour_ = -1;
    int requestsDone_ = 0;
    std::vector<bool> asked_;
    MistakeTally tally_;
};

}  // namespace tamsolo
