#include "platform/ui/ui_system.h"

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_tree.h"

#include <glm/common.hpp>
#include <limits>
#include <vector>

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

namespace {

struct Drawn {
    Graphic* graphic;
    glm::mat4 localToScreen;
    std::optional<Rect> clip;
};

// A picture wholly outside what shows (a menu's cells scrolled out of its view, or off the screen) is
// not drawn, and so not decoded, until it comes into sight.
bool OutOfSight(const Graphic& graphic, const glm::mat4& toScreen, const std::optional<Rect>& clip,
                glm::ivec2 outputSize) {
    if (!graphic.DrawsInsideItsRect()) return false;
    const RectTransform* rt = graphic.rectTransform();
    if (!rt) return false;
    const Rect r = rt->rect();
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec2 corner : {glm::vec2(r.x, r.y), glm::vec2(r.xMax(), r.y), glm::vec2(r.x, r.yMax()),
                                   glm::vec2(r.xMax(), r.yMax())}) {
        const glm::vec4 p = toScreen * glm::vec4(corner, 0, 1);
        low = glm::min(low, glm::vec2(p));
        high = glm::max(high, glm::vec2(p));
    }
    const Rect screen{0, 0, static_cast<float>(outputSize.x), static_cast<float>(outputSize.y)};
    const Rect view = clip ? clip->Intersect(screen) : screen;
    return high.x < view.x || low.x > view.xMax() || high.y < view.y || low.y > view.yMax();
}

}  // namespace

void UiSystem::DrawCanvases(DrawList& list, glm::ivec2 outputSize) {
    // The walk is kept so that the pictures drawn for the first time are decoded side by side before the
    // painting waits for each in turn.
    static std::vector<Drawn> drawn;  // its room kept between frames: the main thread's alone
    drawn.clear();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UiTree::Walk(*canvas, [outputSize](const UiTree::Visit& v) {
            if (v.drawn && !OutOfSight(v.graphic, v.localToScreen, v.clip, outputSize))
                drawn.push_back({&v.graphic, v.localToScreen, v.clip});
        });
    }
    for (const Drawn& d : drawn)
        d.graphic->RequestPictures();
    UiPainter painter(list, outputSize, TextCache::Shared());
    for (const Drawn& d : drawn) {
        painter.Begin(d.localToScreen, d.clip);
        d.graphic->Populate(painter);
    }
    drawn.clear();
}

}  // namespace tamsolo
