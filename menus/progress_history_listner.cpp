/*
 * Draws the child's play history as bars, totals, subject lines and coloured tiles, and lets the
 * daily limit be changed. Refresh does all the drawing from a fresh copy of the history, so
 * nothing shown is kept between calls. It runs on enable, on a change of the record while the
 * screen is active, and after a press on the limit. BarHeights does the scaling for both charts
 * and touches no widgets.
 */
#include "menus/progress_history_listner.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "core/back_key.h"
#include "core/daily_limit.h"
#include "core/play_history_keeper.h"
#include "core/progress_glance.h"
#include "core/toolbox.h"
#include "persistence/progress.h"
#include "persistence/record/play_history.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tamsolo {

void ProgressHistoryListner::describe(Type<ProgressHistoryListner>& t) {
    t.field("glance", &ProgressHistoryListner::glance)
        .field("chartHeight", &ProgressHistoryListner::chartHeight)
        .field("stickerBars", &ProgressHistoryListner::stickerBars)
        .field("timeBars", &ProgressHistoryListner::timeBars)
        .field("stickerTotal", &ProgressHistoryListner::stickerTotal)
        .field("timeTotal", &ProgressHistoryListner::timeTotal)
        .field("stickerTop", &ProgressHistoryListner::stickerTop)
        .field("timeTop", &ProgressHistoryListner::timeTop)
        .field("subjectTxt", &ProgressHistoryListner::subjectTxt)
        .field("tiles", &ProgressHistoryListner::tiles)
        .field("limitTxt", &ProgressHistoryListner::limitTxt)
        .method<&ProgressHistoryListner::OnPress_Limit>("OnPress_Limit")
        .method<&ProgressHistoryListner::OnPress_Close>("OnPress_Close");
}

// Scales against the largest value, so the bars are relative to their own chart. With height 150
// the values 2, 4, 1 give 75, 150 and 37.5. An empty list gives an empty result, and when nothing
// is above zero the test avoids a division by zero and all bars get height 0.
std::vector<float> ProgressHistoryListner::BarHeights(const std::vector<double>& values, float height) {
    const double top = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
    std::vector<float> out;
    for (const double v : values)
        out.push_back(top > 0 ? static_cast<float>(v / top * height) : 0.0f);
    return out;
}

void ProgressHistoryListner::Awake() {
    Progress::Current().Listen(*this, [this](unsigned) {
        // Changes that arrive while the screen is hidden are skipped; OnEnable refreshes anyway
        // and catches up.
        if (gameObject()->activeInHierarchy()) Refresh();
    });
}

void ProgressHistoryListner::OnEnable() {
    BackKey::Push(this);
    Refresh();
}

void ProgressHistoryListner::OnDisable() {
    BackKey::Remove(this);
}

void ProgressHistoryListner::Update() {
    if (BackKey::PressedFor(this)) OnPress_Close();
}

namespace {
// Sets the height of each bar and keeps its width. Surplus bars or values are ignored, and a
// missing bar is skipped without shifting the others, so index and day stay matched.
void ShowBars(const std::vector<Ref<Image>>& bars, const std::vector<double>& values, float height) {
    const std::vector<float> heights = ProgressHistoryListner::BarHeights(values, height);
    for (size_t i = 0; i < bars.size() && i < heights.size(); ++i) {
        Image* bar = bars[i].get();
        if (!bar) continue;
        if (auto* r = bar->gameObject()->GetComponent<RectTransform>())
            r->SetSizeDelta({r->sizeDelta().x, heights[i]});
    }
}
void Say(const Ref<Text>& label, const std::string& value) {
    if (Text* t = label.get()) t->SetText(value);
}
}  // namespace

void ProgressHistoryListner::Refresh() {
    PlayHistory history;
    const int today = PlayHistoryKeeper::Today();
    // Without a keeper the history stays default-constructed, and the screen is drawn from that.
    if (const PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current()) history = keeper->history();
    const Progress& progress = Progress::Current();
    // The glance needs the child's record, which is read only when the progress is bound to one.
    if (glance && progress.bound()) glance->Fill(progress.record(), history);

    // The newest bar is today's, the oldest four weeks back, as many as the chart has.
    const int days = static_cast<int>(std::max(stickerBars.size(), timeBars.size()));
    std::vector<double> stickers, minutes;
    int stickerSum = 0;
    double secondSum = 0, topSeconds = 0;
    for (const PlayHistory::Day& d : history.Last(today, days)) {
        stickers.push_back(d.stickers);
        // Seconds go in unconverted despite the list's name. BarHeights uses only ratios, so the
        // unit does not alter the bars.
        minutes.push_back(d.seconds);
        stickerSum += d.stickers;
        secondSum += d.seconds;
        topSeconds = std::max(topSeconds, d.seconds);
    }
    ShowBars(stickerBars, stickers, chartHeight);
    ShowBars(timeBars, minutes, chartHeight);
    const int topStickers =
        stickers.empty() ? 0 : static_cast<int>(*std::max_element(stickers.begin(), stickers.end()));
    Say(stickerTotal, std::to_string(stickerSum) + " in four weeks, " +
                          std::to_string(history.Get(today).stickers) + " today");
    Say(timeTotal, PlayHistory::Duration(secondSum) + " in four weeks, " +
                       PlayHistory::Duration(history.Get(today).seconds) + " today");
    // A chart without any sticker gets no top label, as its bars are all flat.
    Say(stickerTop, topStickers > 0 ? std::to_string(topStickers) : "");
    // Minutes only: the label stands in the chart's narrow margin.
    Say(timeTop, topSeconds > 0 ? std::to_string(std::lround(topSeconds / 60)) + " min" : "");
    // Goes over the labels, not the subjects, so that a label without a subject is emptied. A
    // subject with 3 done out of 10 reads as its name followed by ": 3 of 10 done".
    for (size_t i = 0; i < subjectTxt.size(); ++i) {
        Say(subjectTxt[i], i < history.subjects.size()
                               ? history.subjects[i].name + ": " + std::to_string(history.subjects[i].done) +
                                     " of " + std::to_string(history.subjects[i].all) + " done"
                               : "");
    }
    // Tiles and history entries are paired by index, so the template's tile order has to match the
    // history's.
    for (size_t i = 0; i < tiles.size() && i < history.tiles.size(); ++i) {
        Image* tile = tiles[i].get();
        if (!tile) continue;
        const int grade = history.tiles[i].Grade();
        // A colour string that does not parse falls back to white.
        tile->SetColor(Color::FromHex(PlayHistory::GradeColour(grade)).value_or(Color::White()));
        // White letters on the deepest green, ink on the others.
        if (Text* label = tile->gameObject()->GetComponentInChildren<Text>(true))
            label->SetColor(grade == 3 ? Color::White() : Color::FromHex("#3A2E5C").value_or(Color::Black()));
    }
    Say(limitTxt, DailyLimit::Describe(DailyLimit::Minutes()));
}

void ProgressHistoryListner::OnPress_Limit() {
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressYes);
    // Steps on from the stored choice, so repeated presses walk through the choices; Refresh then
    // shows the new one in limitTxt.
    DailyLimit::SetMinutes(DailyLimit::NextChoice(DailyLimit::Minutes()));
    Refresh();
}

void ProgressHistoryListner::OnPress_Close() {
    if (gameObject()->IsDestroyPending()) return;
    if (SoundManager* sound = Toolbox::Soundmanager()) sound->PlaySound(sound->buttonPressNo);
    Destroy(gameObject());
}

}  // namespace tamsolo
