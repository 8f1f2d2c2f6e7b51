/*
 * Runs one multiple-choice question at a time. Ask stores the right index, the name clip and the
 * callback, fills the option images, and says the prompt with the name queued behind it.
 * OnPress_Option then either counts a mistake and repeats the question through SayQuestion, or
 * closes the panel and runs the callback. The asking_ flag ties them together: while it is false,
 * presses and repeats do nothing. Draw stands apart from that state and picks the indices a caller
 * may show.
 */
#include "activities/picture_question.h"

#include <algorithm>
#include <string>

#include "activities/activity_frame.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "core/toolbox.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"

namespace tamsolo {

void PictureQuestion::describe(Type<PictureQuestion>& t) {
    t.field("options", &PictureQuestion::options)
        .field("prompt", &PictureQuestion::prompt)
        .field("hideWhileAsking", &PictureQuestion::hideWhileAsking)
        .method<&PictureQuestion::OnPress_Option>("OnPress_Option")
        .method<&PictureQuestion::SayQuestion>("SayQuestion");
}

// The right index goes in first, so it is in the result whatever the count; the rest come from a
// list without it, and each one taken is erased so that none comes twice. With right 2, count 3
// and pool 5, two are drawn from 0, 1, 3 and 4.
std::vector<int> PictureQuestion::Draw(int right, int count, int pool) {
    std::vector<int> others;
    for (int i = 0; i < pool; ++i) {
        if (i != right) others.push_back(i);
    }
    std::vector<int> chosen{right};
    while (static_cast<int>(chosen.size()) < count && !others.empty()) {
        const int k = Random::Range(0, static_cast<int>(others.size()));
        chosen.push_back(others[static_cast<size_t>(k)]);
        others.erase(others.begin() + k);
    }
    // Where the right one stands is drawn too, so that its place gives nothing away.
    for (int i = static_cast<int>(chosen.size()) - 1; i > 0; --i)
        std::swap(chosen[static_cast<size_t>(i)], chosen[static_cast<size_t>(Random::Range(0, i + 1))]);
    return chosen;
}

void PictureQuestion::Ask(const std::vector<std::shared_ptr<Sprite>>& pictures, int right, Clip asked,
                          std::function<void()> onRight) {
    // This comes before any member changes, so a refused call leaves a question already open as it
    // was.
    if (pictures.size() > options.size() || right < 0 || right >= static_cast<int>(pictures.size())) {
        if (GameManager* gm = Toolbox::GameManager())
            gm->Log_ImplementationError("PictureQuestion: " + std::to_string(pictures.size()) +
                                        " pictures for " + std::to_string(options.size()) +
                                        " options, right one " + std::to_string(right));
        if (onRight) onRight();
        return;
    }
    shown_ = static_cast<int>(pictures.size());
    right_ = right;
    name_ = std::move(asked);
    onRight_ = std::move(onRight);
    for (size_t k = 0; k < options.size(); ++k) {
        Image* img = options[k].get();
        if (!img) continue;
        if (k < pictures.size()) img->SetSprite(pictures[k]);
        img->gameObject()->SetActive(k < pictures.size());
        // A press tweens its option, so the scale is put back to 1 for the new picture.
        img->transform()->SetLocalScale(glm::vec3(1));
    }
    asking_ = true;
    tally_.NewTask();
    for (auto& o : hideWhileAsking) {
        if (GameObject* g = o.get()) g->SetActive(false);
    }
    gameObject()->SetActive(true);
    SayQuestion();
}

void PictureQuestion::SayQuestion() {
    if (!asking_) return;
    SoundManager* sound = Toolbox::Soundmanager();
    if (!sound) return;
    sound->PlayVoiceover(prompt);
    sound->QueueVoiceover(name_, gameObject());
}

void PictureQuestion::OnPress_Option(int k) {
    // Ask lets shown_ be at most options.size(), so this bound keeps options[k] in range and also
    // refuses the options hidden for this question.
    if (!asking_ || k < 0 || k >= shown_) return;
    SoundManager* sound = Toolbox::Soundmanager();
    if (Image* img = options[static_cast<size_t>(k)].get()) ActivityFrame::Tween(img->gameObject(), 0.3f);
    if (k != right_) {
        tally_.Wrong();
        if (sound) sound->PlaySound(sound->buttonPressNo);
        SayQuestion();
        return;
    }
    // Cleared before the rest so that another press stops at the guard above.
    asking_ = false;
    if (sound) {
        sound->PlaySound(sound->ding);
        sound->PlayVoiceover(sound->Get_RandomSuccessSound());
    }
    gameObject()->SetActive(false);
    for (auto& o : hideWhileAsking) {
        if (GameObject* g = o.get()) g->SetActive(true);
    }
    // Taken out first: what it runs may ask the next question.
    auto done = std::move(onRight_);
    onRight_ = nullptr;
    if (done) done();
}

}  // namespace tamsolo
