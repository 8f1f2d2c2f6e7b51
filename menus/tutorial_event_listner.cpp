/*
 * Shows a tutorial message that types itself out under a greeting. The text has to be in the
 * message label before Start runs: Start connects the buttons, StartStateAction hides the head-up
 * display, and StartTypewriterEffect moves the text from the label into story, from which the
 * PlayText coroutine writes it back piece by piece. Close, next and the back key all bring the
 * display back and destroy the popup.
 */
#include "menus/tutorial_event_listner.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/gameplay_script.h"
#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace tamsolo {

void TutorialEventListner::describe(Type<TutorialEventListner>& t) {
    t.field("titleTxt", &TutorialEventListner::titleTxt)
        .field("msgTxt", &TutorialEventListner::msgTxt)
        .field("character", &TutorialEventListner::character)
        .field("closeBtn", &TutorialEventListner::closeBtn)
        .field("nextBtn", &TutorialEventListner::nextBtn)
        .field("handObj", &TutorialEventListner::handObj)
        .field("spokenTexts", &TutorialEventListner::spokenTexts)
        .field("spokenClips", &TutorialEventListner::spokenClips)
        .method<static_cast<void (TutorialEventListner::*)(std::string)>(&TutorialEventListner::UpdateMsg)>(
            "UpdateMsg")
        .method<&TutorialEventListner::NextButtonStatus>("NextButtonStatus")
        .method<&TutorialEventListner::OnPress_Close>("OnPress_Close")
        .method<&TutorialEventListner::OnPress_NextBtn>("OnPress_NextBtn");
}

std::string TutorialEventListner::Greeting() {
    const auto& name = Progress::Current().record().playerName;
    // A missing name and an empty one are treated alike, so the greeting never shows a gap.
    if (name && !name->empty()) return "Hello, " + *name + "!";
    return "Hello, friend!";
}

void TutorialEventListner::OnEnable() {
    BackKey::Push(this);
}
void TutorialEventListner::OnDisable() {
    BackKey::Remove(this);
}
void TutorialEventListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

void TutorialEventListner::UpdateMsg(std::string str) {
    if (Text* label = msgTxt.get()) label->SetText(std::move(str));
}

// The text is set whatever charNum is; an index outside the list only means that no character is
// switched on. Characters already visible are not hidden.
void TutorialEventListner::UpdateMsg(const std::string& str, int charNum) {
    UpdateMsg(str);
    if (charNum >= 0 && charNum < static_cast<int>(character.size())) {
        if (GameObject* c = character[static_cast<size_t>(charNum)].get()) c->SetActive(true);
    }
}

void TutorialEventListner::NextButtonStatus(bool val) {
    if (Button* b = nextBtn.get()) b->gameObject()->SetActive(val);
}

void TutorialEventListner::Start() {
    if (Button* b = closeBtn.get()) b->onClick.AddListener([this] { OnPress_Close(); });
    if (Button* b = nextBtn.get()) b->onClick.AddListener([this] { OnPress_NextBtn(); });
    StartStateAction();
}

void TutorialEventListner::StartStateAction() {
    if (Text* title = titleTxt.get()) {
        title->gameObject()->SetActive(true);
        title->SetText(Greeting());
    }
    if (!character.empty()) {
        if (GameObject* c = character[0].get()) c->SetActive(true);
    }
    // Each way of closing the popup must call EnableHud to undo this.
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->DisableHud();
    NextButtonStatus(true);
    StartTypewriterEffect();
}

void TutorialEventListner::StartTypewriterEffect() {
    Text* label = msgTxt.get();
    // From here on story holds the full message and the label only the part typed so far. Text put
    // into the label later is not typed, and the next typed character overwrites it.
    story = label ? label->text() : std::string();
    if (label) label->SetText("");
    for (size_t i = 0; i < spokenTexts.size() && i < spokenClips.size(); ++i) {
        // The clip is found by the message's exact text, so a changed wording needs the same
        // change in spokenTexts or the message stays silent.
        if (spokenTexts[i] == story && spokenClips[i]) {
            // The sub-menu says its title first; the hint follows it instead of cutting it off.
            if (SoundManager* sound = Toolbox::Soundmanager())
                sound->QueueVoiceover(spokenClips[i], gameObject());
        }
    }
    StartCoroutine(PlayText());
}

Routine TutorialEventListner::PlayText() {
    // One character at a time: a character written in several bytes (ë, an emoji) appears whole.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= story.size(); ++i) {
        // Collects the byte offsets at which characters end. In UTF-8 a byte of the form 10xxxxxx
        // continues a character, so no cut is made before it. "aë" takes three bytes, of which the
        // last is such a byte, and gives the ends 1 and 3.
        if (i == story.size() || (static_cast<unsigned char>(story[i]) & 0xC0) != 0x80) ends.push_back(i);
    }
    if (ends.empty()) co_return;
    // Paced by the clock rather than by frames, so a slow frame never slows the typing down.
    const double start = Time::timeAsDouble();
    size_t shown = 0;
    while (shown < ends.size()) {
        const double elapsed = Time::timeAsDouble() - start;
        // The first character is due at once and one more after each interval: after 0.12 seconds,
        // 0.12 / 0.05 is 2.4, so 3 are due. The small addition makes up for rounding: 0.1 divided
        // by the float 0.05 comes out just under 2 and would otherwise lose a character.
        const size_t due = std::min(ends.size(), 1 + static_cast<size_t>(elapsed / TypeInterval + 1e-6));
        // Several characters can fall due in one frame, and they appear together; when none is
        // due, the label is left alone.
        if (due != shown) {
            shown = due;
            if (Text* label = msgTxt.get()) label->SetText(story.substr(0, ends[shown - 1]));
        }
        if (shown < ends.size()) co_await WaitForFrame{};
    }
    co_await WaitForSeconds{TypeInterval};
}

void TutorialEventListner::OnPress_Close() {
    // Close and next can both be pressed before the destruction takes effect; only the first press
    // counts.
    if (gameObject()->IsDestroyPending()) return;
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->EnableHud();
    Destroy(gameObject());
}

void TutorialEventListner::OnPress_NextBtn() {
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // The display comes back here too: with one message there is nothing further that would show it.
    if (GameplayScript* runner = Toolbox::GameplayScript()) runner->EnableHud();
    Destroy(gameObject());
}

}  // namespace tamsolo
