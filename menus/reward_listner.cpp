/*
 * Shows a won sticker, flies it to its counter and celebrates a level rise. FlyFrom and Granted
 * leave their values in from_, typeVal and granted_, which Start reads, so they must be called
 * before it. Start grants a sticker if none was granted yet, then sets Fly going; Celebrate runs
 * beside it when a rise was waiting. On landing, Fly hides the sticker, writes the new count and
 * calls Sparkle.
 */
#include "menus/reward_listner.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "core/activity_completion.h"
#include "core/game_manager.h"
#include "core/levels.h"
#include "core/toolbox.h"
#include "menus/main_menu_event_listner.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "persistence/record/prefs.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamsolo {

void RewardListner::describe(Type<RewardListner>& t) {
    t.field("img", &RewardListner::img)
        .field("indicatorImg", &RewardListner::indicatorImg)
        .field("valTxt", &RewardListner::valTxt)
        .field("rewardBtn", &RewardListner::rewardBtn)
        .field("lifeTime", &RewardListner::lifeTime)
        .field("sparkle", &RewardListner::sparkle)
        .field("sparkleCount", &RewardListner::sparkleCount)
        .field("sparkleDistance", &RewardListner::sparkleDistance)
        .field("landSound", &RewardListner::landSound)
        .field("popSeconds", &RewardListner::popSeconds)
        .field("holdSeconds", &RewardListner::holdSeconds)
        .field("flySeconds", &RewardListner::flySeconds)
        .field("levelUp", &RewardListner::levelUp)
        .field("levelUpVoice", &RewardListner::levelUpVoice)
        .field("burstCount", &RewardListner::burstCount)
        .field("burstDistance", &RewardListner::burstDistance)
        .field("praiseWaitSeconds", &RewardListner::praiseWaitSeconds)
        .method<&RewardListner::Press_Reward>("Press_Reward")
        .method<&RewardListner::FlyFrom>("FlyFrom")
        .method<&RewardListner::Granted>("Granted");
}

void RewardListner::Start() {
    // A lifeTime of zero or less sets no timer.
    if (lifeTime > 0) Destroy(gameObject(), lifeTime);
    // Comes before the checks below, so a level rise is celebrated even when there is no sticker
    // to show.
    CelebrateRise();
    Image* picture = img.get();
    // Every sticker is shown at the size of the one the template holds.
    if (picture) picture->SetNativeSize();
    // Granting here a second time would give the child two stickers for one win, so a kind set
    // through Granted is taken as it is.
    if (!granted_) typeVal = ActivityCompletion::GrantSticker(from_.get());
    GameManager* gm = Toolbox::GameManager();
    const auto& counts = Progress::Current().record().rewardVal;
    // The kind must index both the pictures and the counts. If it fits either one badly, Start
    // ends here and no flight begins.
    if (!gm || typeVal < 0 || typeVal >= static_cast<int>(gm->rewardImages.size()) || !counts ||
        typeVal >= static_cast<int>(counts->size()))
        return;  // the grant said why
    const auto kind = static_cast<size_t>(typeVal);
    if (picture) picture->SetSprite(gm->rewardImages[kind]);
    if (Image* small = indicatorImg.get()) small->SetSprite(gm->rewardImages[kind]);
    // Read after the grant, so the new sticker is already in it. With a count of 5 the label shows
    // 4 now and 5 after landing; max keeps a count of 0 from showing as -1.
    const int count = UsableCount((*counts)[kind]);
    // The counter counts the sticker when it lands.
    if (Text* label = valTxt.get()) label->SetText(std::to_string(std::max(0, count - 1)));
    if (MainMenuEventListner* menu = MainMenuEventListner::Current()) menu->RefreshState();
    // No voice-over here: the activity that spawned the reward is speaking its praise.
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && !sound->genericRewardSoundEffects.empty())
        sound->PlaySound(sound->Get_RandomRewardSound());
    StartCoroutine(Fly(count));
}

void RewardListner::FlyFrom(GameObject* _from) {
    from_ = _from;
}

// Tells Start that the sticker has already been granted and which kind it is.
void RewardListner::Granted(int _kind) {
    granted_ = true;
    typeVal = _kind;
}

// Finds a starting point from which the sticker can fly to the target without crossing the work.
// Four places around the work are tried in turn, and the first that lies wholly on the screen and
// has a clear path wins.
glm::vec3 RewardListner::StartBeside(const Rect& work, const Rect& screen, glm::vec2 half, glm::vec3 target,
                                     float endScale) {
    const glm::vec2 c = work.center();
    // Distance from the work's centre to the sticker's centre that leaves a gap of 24. A work of
    // 200 by 100 and a half size of 56 give 180 across and 130 up, so at the side the sticker's
    // edge lies at 124, with the work ending at 100.
    const glm::vec2 reach = work.size() / 2.0f + half + glm::vec2(24);
    // Towards the counter first, then the other side, then above and below.
    const float towards = target.x < c.x ? -1.0f : 1.0f;
    const glm::vec2 beside[] = {{c.x + towards * reach.x, c.y},
                                {c.x - towards * reach.x, c.y},
                                {c.x, c.y + reach.y},
                                {c.x, c.y - reach.y}};
    const auto box = [](glm::vec2 at, glm::vec2 h) { return Rect::MinMax(at - h, at + h); };
    for (const glm::vec2 start : beside) {
        const Rect first = box(start, half);
        if (first.x < screen.x || first.y < screen.y || first.xMax() > screen.xMax() ||
            first.yMax() > screen.yMax())
            continue;
        bool clear = true;
        // The flight is a straight line while the sticker shrinks: looked at in small steps.
        for (int i = 0; i <= 32 && clear; ++i) {
            const float f = static_cast<float>(i) / 32.0f;
            const glm::vec2 at = start + (glm::vec2(target) - start) * f;
            // The size shrinks in step with the path: with endScale 0.4, halfway along the box has
            // 0.7 of its size. An intersection without width or height means the two do not
            // overlap.
            const Rect r = box(at, half * (1.0f + (endScale - 1.0f) * f)).Intersect(work);
            clear = r.width <= 0 || r.height <= 0;
        }
        if (clear) return {start, target.z};
    }
    // No place fits, for instance when the work fills the screen, so the sticker starts over the
    // middle of the work.
    return {c, target.z};
}

// Pops the sticker up, holds it, flies it to the counter and lets the counter catch up. Without an
// icon the flight is left out, but the sticker is still hidden and the count still written.
Routine RewardListner::Fly(int count) {
    Image* picture = img.get();
    if (!picture) co_return;
    GameObject* sticker = picture->gameObject();
    Image* icon = indicatorImg.get();
    const auto* size = dynamic_cast<const RectTransform*>(sticker->transform());
    const auto* to = icon ? dynamic_cast<const RectTransform*>(icon->transform()) : nullptr;
    // The scale at which the sticker is as wide as the icon: a 60 wide icon and a 150 wide sticker
    // give 0.4. The test on the width avoids a division by zero, and 0.4 also stands in when a
    // size is not known.
    const float shrink = to && size && size->size().x > 0 ? to->size().x / size->size().x : 0.4f;
    if (GameObject* from = from_.get()) {
        glm::vec3 start = from->transform()->position();
        const auto* work = dynamic_cast<const RectTransform*>(from->transform());
        const auto* screen = dynamic_cast<const RectTransform*>(transform());
        // When one of the rectangles is missing, the sticker starts at the source object's own
        // position. The factor 0.56 is half the size plus 12 percent: a sticker 100 wide is given
        // 56 to each side instead of 50.
        if (work && screen && size && icon)
            // Room for the pop's overshoot too.
            start = StartBeside(work->WorldRect(), screen->WorldRect(), size->WorldRect().size() * 0.56f,
                                icon->transform()->position(), shrink);
        sticker->transform()->SetPosition(start);
    }
    sticker->transform()->SetLocalScale(glm::vec3(0.2f));
    Tween::Scale(sticker, glm::vec3(1), popSeconds).SetEase(Ease::OutBack);
    // Covers the pop as well as the hold, so the next scale tween does not start while the first
    // is still running.
    co_await WaitForSeconds{popSeconds + holdSeconds};

    if (icon) {
        Tween::Move(sticker, icon->transform()->position(), flySeconds).SetEase(Ease::InQuad);
        Tween::Scale(sticker, glm::vec3(shrink, shrink, 1), flySeconds).SetEase(Ease::InQuad);
        co_await WaitForSeconds{flySeconds};
    }
    sticker->SetActive(false);
    if (Text* label = valTxt.get()) label->SetText(std::to_string(count));
    if (icon) {
        GameObject* counter = icon->gameObject();
        // Swells the counter and brings it back, to draw the eye to the new number.
        Tween::Scale(counter, glm::vec3(1.35f, 1.35f, 1), 0.12f).SetEase(Ease::OutQuad).SetLoopPingPong(1);
        Sparkle(icon->transform()->position());
    }
    if (SoundManager* sound = Toolbox::Soundmanager(); sound && landSound) sound->PlaySound(landSound);
}

// Sends copies of the star out in an even ring. With a sparkleCount of 8 they lie 45 degrees
// apart, the first to the right and the third straight up.
void RewardListner::Sparkle(glm::vec3 at) {
    GameObject* star = sparkle.get();
    if (!star) return;
    for (int i = 0; i < sparkleCount; ++i) {
        GameObject* copy = Instantiate(star, gameObject());
        if (!copy) return;
        copy->transform()->SetPosition(at);
        copy->SetActive(true);
        const float angle =
            6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, sparkleCount));
        // Taken after SetPosition, because the tween works in local coordinates and the ring must
        // be centred on where the copy now stands.
        const glm::vec3 out = copy->transform()->localPosition() +
                              glm::vec3(std::cos(angle), std::sin(angle), 0) * sparkleDistance;
        Tween::MoveLocal(copy, out, 0.5f).SetEase(Ease::OutQuad);
        Tween::Scale(copy, glm::vec3(0.2f, 0.2f, 1), 0.5f).SetEase(Ease::InQuad);
    }
}

void RewardListner::CelebrateRise() {
    // Kept in celebrated_, and an empty result means there is no rise to show.
    celebrated_ = Levels::TakeRise();
    if (!celebrated_.empty()) StartCoroutine(Celebrate());
}

Routine RewardListner::Celebrate() {
    // After the praise has begun, so that the praise does not cut the line off; the line waits its turn.
    SoundManager* sound = Toolbox::Soundmanager();
    // True while the voice-over is speaking one of the success clips. Other speech does not count,
    // and without a sound manager the answer is false, so the wait below runs its full length.
    auto praising = [sound] {
        if (!sound || !sound->voiceoverAudio || !sound->voiceoverAudio->isPlaying()) return false;
        const auto& praise = sound->genericSuccessSounds;
        return std::find(praise.begin(), praise.end(), sound->voiceoverAudio->clip()) != praise.end();
    };
    // Looks again on each pass and gives up after praiseWaitSeconds, so a praise that never comes
    // delays the celebration but does not cancel it.
    for (float waited = 0; waited < praiseWaitSeconds && !praising(); waited += Time::deltaTime())
        co_await WaitForSeconds{0};
    if (sound && levelUpVoice) sound->QueueVoiceover(levelUpVoice);

    // The line above is queued before this test, so it is spoken even when there is no picture to
    // show.
    GameObject* shown = levelUp.get();
    if (!shown) co_return;
    shown->SetActive(true);
    shown->transform()->SetLocalScale(glm::vec3(0.2f, 0.2f, 1));
    Tween::Scale(shown, glm::vec3(1), 0.45f).SetEase(Ease::OutBack);
    GameObject* star = sparkle.get();
    if (!star) co_return;
    const glm::vec3 at = shown->transform()->position();
    // Works like Sparkle's ring, but with larger stars that keep their size and fly for 0.6
    // seconds.
    for (int i = 0; i < burstCount; ++i) {
        GameObject* copy = Instantiate(star, gameObject());
        if (!copy) co_return;
        copy->transform()->SetPosition(at);
        copy->transform()->SetLocalScale(glm::vec3(1.6f, 1.6f, 1));
        copy->SetActive(true);
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, burstCount));
        const glm::vec3 out = copy->transform()->localPosition() +
                              glm::vec3(std::cos(angle), std::sin(angle), 0) * burstDistance;
        Tween::MoveLocal(copy, out, 0.6f).SetEase(Ease::OutQuad);
    }
}

// Hides the button and nothing more; the sticker was granted by the time Start had run, not by
// this press.
void RewardListner::Press_Reward() {
    if (GameObject* button = rewardBtn.get()) button->SetActive(false);
}

}  // namespace tamsolo
