#pragma once

#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class Text;

/// The grown-ups' view of how hard each activity kind is for the child: per kind its level now, and
/// Automatic / 1 / 2 / 3 to let it follow the child or hold it (Levels::Hold). Opened from the grown-ups
/// screen, so the gate was passed on the way in.
class LevelsEventListner : public Component {
public:
    static void describe(Type<LevelsEventListner>& t);

    /// The catalogue's kinds, one row each.
    std::vector<std::string> kinds;
    /// Row i's "Level 2, automatic".
    std::vector<Ref<Text>> levelTxt;
    /// Row i's four choices, Automatic, 1, 2, 3, one after the other (4 × kinds).
    std::vector<Ref<Image>> choiceImg;
    Color chosenColour = Color(1, 0.82f, 0.35f, 1);
    Color otherColour = Color(1, 1, 1, 0.8f);

    /// Spawns the dialog; nullptr when its template is missing (the loader has said why).
    static GameObject* Open();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void Refresh();
    /// "Trace=2": holds the kind at that level; "Trace=0" lets it follow the child again.
    void OnPress_Hold(const std::string& _choice);
    void OnPress_Close();

    /// "Level 2, automatic" / "Level 3, held".
    static std::string LevelLine(const std::string& kind);
};

}  // namespace tamsolo
