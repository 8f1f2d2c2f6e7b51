#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace tamsolo {

class Image;
class PlayHistory;
class ProgressGlance;
class Text;

/// The grown-ups' picture of the child's progress over time (opened from the grown-ups screen, so behind
/// the gate): stickers won and time played per day over four weeks as bars, done out of all per
/// subject, each traced letter and number as a tile coloured by how well it was traced, and the daily
/// time limit's choice. Shown again on the frame the record changes.
class ProgressHistoryListner : public Component {
public:
    static void describe(Type<ProgressHistoryListner>& t);

    std::shared_ptr<ProgressGlance> glance;
    /// The height of a chart's tallest bar.
    float chartHeight = 150;
    /// One bar per day, oldest first, today last.
    std::vector<Ref<Image>> stickerBars;
    std::vector<Ref<Image>> timeBars;
    Ref<Text> stickerTotal, timeTotal, stickerTop, timeTop;
    std::vector<Ref<Text>> subjectTxt;
    std::vector<Ref<Image>> tiles;
    Ref<Text> limitTxt;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Refresh();
    /// The daily time limit's next choice.
    void OnPress_Limit();
    void OnPress_Close();

    /// The bars' heights for these values, the tallest `height`.
    static std::vector<float> BarHeights(const std::vector<double>& values, float height);
};

}  // namespace tamsolo
