#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/template.h"

namespace tamsolo {

/// Sits on the root of an activity template beside the activity component and names the activity that
/// follows it; completing the activity starts that one (ActivityFrame::CompleteActivity).
///
/// Templates write `nextActivity` as a resource path, like any asset, but it is loaded a second after the
/// activity starts rather than with this template: loading a template with its assets takes milliseconds,
/// and a series of 26 letters loaded as one chain would stall the first press of the series.
class NextActivityHandler : public Component {
public:
    static void describe(Type<NextActivityHandler>& t);

    /// The template of the following activity, once loaded (NextActivity() loads it when needed).
    std::shared_ptr<Template> nextActivity;

    const std::string& nextActivityPath() const { return nextActivityPath_; }
    /// Names the following activity; an error line when no template is there.
    void SetNextActivityPath(std::string path);
    /// The following activity's template, loaded now if it was not yet; null when there is none.
    std::shared_ptr<Template> NextActivity();

    void Start() override;

private:
    Routine Preload();

    std::string nextActivityPath_;
};

}  // namespace tamsolo
