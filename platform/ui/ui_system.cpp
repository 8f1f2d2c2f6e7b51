#include "platform/ui/ui_system.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_tree.h"

namespace tamsolo {

UiSystem::UiSystem(World& world, RenderSystem* render)
    : world_(world), render_(render), events_(world), focus_(world), slot_(world.services(), this) {
    inputStep_ = world_.AddSystem(FramePhase::Input, [this] {
        events_.Process();
        focus_.Process();
    });
    layoutStep_ = world_.AddSystem(FramePhase::Layout, [this] { UpdateLayout(); });
    if (render_) {
        pass_ = render_->AddPass(kUiPassOrder, [this](DrawList& list, glm::ivec2 size) {
            // The output is the screen that counts: fit to it before painting.
            if (size != laidOutScreen_) UpdateLayout(true);
            DrawCanvases(list, size);
        });
        focusPass_ = render_->AddPass(kFocusPassOrder,
                                      [this](DrawList& list, glm::ivec2 size) { focus_.Draw(list, size); });
    }
}

UiSystem::~UiSystem() {
    world_.RemoveSystem(inputStep_);
    world_.RemoveSystem(layoutStep_);
    if (render_) {
        render_->RemovePass(pass_);
        render_->RemovePass(focusPass_);
    }
}

UiSystem* UiSystem::Current() {
    return World::FindCurrent<UiSystem>();
}

void UiSystem::LayoutAll(glm::ivec2 screen) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        canvas->UpdateForScreen(screen);
        LayoutRebuilder::Rebuild(*canvas->gameObject());
    }
}

void UiSystem::UpdateLayout(bool force) {
    // What is drawn into is the screen that counts; the pass fits to the same size.
    const glm::ivec2 screen = render_ ? render_->renderer().OutputSize() : Screen::size();
    if (!force && world_.changeVersion() == laidOutVersion_ && screen == laidOutScreen_) return;
    LayoutAll(screen);
    // Layout's own moves are part of this pass; only later changes call for another one.
    laidOutVersion_ = world_.changeVersion();
    laidOutScreen_ = screen;
}

void UiSystem::ForceUpdateCanvases() {
    if (UiSystem* current = Current())
        current->UpdateLayout(true);
    else
        LayoutAll(Screen::size());
}

void UiSystem::DrawCanvases(DrawList& list, glm::ivec2 outputSize) {
    UiPainter painter(list, outputSize, TextCache::Shared());
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UiTree::Walk(*canvas, [&painter](const UiTree::Visit& v) {
            if (!v.drawn) return;
            painter.Begin(v.localToScreen, v.clip);
            v.graphic.Populate(painter);
        });
    }
}

}  // namespace tamsolo
