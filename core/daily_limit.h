#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace tamsolo {

/// The grown-ups' daily time limit, on the app object (off unless set): five minutes before the day's
/// time played reaches it the owl says so once; once it is reached the activity playing may finish, then
/// the rest screen stays until the next day or until a grown-up passes its gate. The day's time and marks
/// are the history's, so they survive restarts and kills.
class DailyLimit : public Component {
public:
    static void describe(Type<DailyLimit>& t);

    /// The choices, in minutes a day; 0 is off.
    static constexpr std::array<int, 6> Choices{0, 10, 20, 30, 45, 60};
    static constexpr int WarnBeforeMinutes = 5;

    std::shared_ptr<AudioClip> warningVoice;
    /// The rest screen's template.
    std::string restScreen = "Menues/Rest";

    /// The limit set, in minutes (0: off); a stored value that is no choice reads as off.
    static int Minutes();
    /// Refused, with one log line, for a value that is no choice.
    static bool SetMinutes(int minutes);
    /// The choice after `minutes`, round to off.
    static int NextChoice(int minutes);
    /// "Daily time: off", "Daily time: 20 min".
    static std::string Describe(int minutes);

    static DailyLimit* Current();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Today's time has reached the limit and no grown-up lifted it.
    bool over() const;
    /// The rest screen is up.
    bool resting() const { return rest_.get() != nullptr; }
    /// Puts the rest screen up (at once, whatever runs).
    void Rest();
    /// A grown-up passed the rest screen's gate: no limit for the rest of the day.
    void Lift();

private:
    Ref<GameObject> rest_;
};

}  // namespace tamsolo
