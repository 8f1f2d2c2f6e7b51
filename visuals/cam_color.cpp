/*
 * Shows one of a list of background colours on a camera and keeps the choice in the player's
 * progress. Start applies the index held in the progress record, while ChangeColor steps through
 * the list with its own index and writes the following one back. Both get their camera through
 * Target and do nothing when the list is empty.
 */
#include "visuals/cam_color.h"

#include <string>

#include "core/toolbox.h"
#include "persistence/db.h"
#include "persistence/progress.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/render/camera.h"

namespace tamsolo {

void CamColor::describe(Type<CamColor>& t) {
    t.field("cam", &CamColor::cam).field("col", &CamColor::col).method<&CamColor::ChangeColor>("ChangeColor");
}

// Looks the camera up on the same object at first need and keeps it; the result can still be null.
Camera* CamColor::Target() {
    if (!cam) cam = GetComponent<Camera>();
    return cam.get();
}

void CamColor::Start() {
    Camera* camera = Target();
    if (!camera || col.empty()) return;
    int stored = Progress::Current().record().lastSelectedBgColor;
    if (stored < 0 || stored >= static_cast<int>(col.size())) {
        // A record from a build with more colours: start from the first rather than read past the list.
        Log::Error("CamColor: stored colour " + std::to_string(stored) + " is not one of the " +
                   std::to_string(col.size()) + " colours; showing the first");
        stored = 0;
    }
    camera->SetBackgroundColor(col[static_cast<size_t>(stored)]);
}

// Shows the current entry, then advances and stores the next index. With three colours and
// curColor 2, the third is shown and 0 is stored. The index moves on even when there is no camera.
void CamColor::ChangeColor() {
    Camera* camera = Target();
    if (col.empty()) return;
    if (curColor < 0 || curColor >= static_cast<int>(col.size())) curColor = 0;
    if (camera) camera->SetBackgroundColor(col[static_cast<size_t>(curColor)]);
    if (++curColor >= static_cast<int>(col.size())) curColor = 0;
    Progress::Current().SetBackgroundColour(curColor);
}

}  // namespace tamsolo
