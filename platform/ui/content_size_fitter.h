#pragma once

#include "platform/engine/component.h"

namespace tamsolo {

/// Sizes its own rectangle to what its content needs: its layout group's preferred size (a scroll view's
/// content that grows with its cells), or its text's. MinSize is taken as the preferred size.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    static void describe(Type<ContentSizeFitter>& t);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Resizes the rectangle now (the layout pass calls it, children first).
    void Fit();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace tamsolo
