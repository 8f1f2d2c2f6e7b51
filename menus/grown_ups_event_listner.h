#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace tamsolo {

class Image;
class SubMenuInfoContainer;
class Text;

/// The parents' screen, reached only through the parental gate: sound and music switches, the child's
/// name, sharing, rating, the privacy policy, starting the completion ticks over, and the child's
/// progress at a glance (stickers per kind, activities done per sub-menu, games unlocked), shown again
/// on the frame the record changes.
class GrownUpsEventListner : public Component {
public:
    static void describe(Type<GrownUpsEventListner>& t);

    std::shared_ptr<Sprite> soundOnImg, soundOffImg, musicOnImg, musicOffImg;
    Ref<Image> soundImg;
    Ref<Image> musicImg;
    Ref<Text> soundTxt;
    Ref<Text> musicTxt;
    Ref<Text> nameTxt;
    /// The switch access button's label.
    Ref<Text> switchTxt;
    /// Label i shows the count of sticker kind i.
    std::vector<Ref<Text>> rewardTxt;
    /// Label i shows how many activities of subMenus[i] are done.
    std::vector<Ref<Text>> progressTxt;
    std::vector<std::shared_ptr<SubMenuInfoContainer>> subMenus;
    Ref<Text> unlockedTxt;
    std::shared_ptr<AudioClip> voice;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Refresh();
    void OnPress_Sound();
    void OnPress_Music();
    void OnPress_Name();
    void OnPress_Rate();
    void OnPress_Privacy();
    /// Switch access in turn: off, one switch stepping every 1 to 5 seconds, two switches.
    void OnPress_SwitchAccess();
    /// Opens the captions dialog over this screen.
    void OnPress_Captions();
    void OnPress_StartOver();
    /// The children's list (add, rename, remove), past the gate already.
    void OnPress_Children();
    /// Each kind's level, to see or hold.
    void OnPress_Levels();
    /// The progress over time and the daily time limit, in a dialog over this screen.
    void OnPress_History();
    void OnPress_Close();

    /// "Big Letters: 3 of 26 done" for the ticks of one sub-menu.
    static std::string ProgressLine(const SubMenuInfoContainer& info);
};

}  // namespace tamsolo
