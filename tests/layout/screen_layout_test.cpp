// Every screen at every window shape: no two buttons overlap, no button covers a label of another,
// nothing lies partly off screen or outside the view that clips it, no label is cut or hugs the window's
// edge or a close button, stacked dialogs show one close button, a cell wears one corner badge and a lock
// takes its picture's shape. The frames are kept under the build tree (layout-shots/<size>/<screen>.png)
// for a look.

#include <gtest/gtest.h>
#include "activities/introduction/simple_introduction.h"
#include "activities/one_by_one/one_by_one_animation.h"
#include "activities/one_by_one/picture_order.h"
#include "activities/picture_question.h"
#include "activities/scroll_introduction/scroll_introduction_activity.h"
#include "core/levels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/collectable_handler.h"
#include "core/game_manager.h"
#include "core/gameplay_script.h"
#include "core/hud_event_listner.h"
#include "core/level_progress.h"
#include "core/levels.h"
#include "core/play_history_keeper.h"
#include "core/toolbox.h"
#include "menus/children_event_listner.h"
#include "menus/levels_event_listner.h"
#include "menus/main_menu_event_listner.h"
#include "menus/menu_handler.h"
#include "menus/sub_menu_event_listner.h"
#include "menus/sub_menu_info_container.h"
#include "persistence/db.h"
#include "persistence/profiles.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/render/image_file.h"
#include "platform/render/sprite.h"
#include "platform/services/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/image.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "tests/menus/menu_steps.h"
#include "tests/support/app_context.h"
#include "tests/support/case_name.h"
#include "tests/support/full_redraw.h"

namespace tamsolo::test {
namespace {

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1024, 768}, {1280, 800}, {1920, 1080}, {2340, 1080}, {2560, 1080}};

/// Opens one screen on the booted main scene; returns its root object (the one whose canvas is checked).
using Opener = std::function<GameObject*(AppContext&)>;

struct ScreenCase {
    std::string name;
    Opener open;
    /// Other roots drawn with the screen whose buttons share its space (the head-up display).
    std::vector<std::string> with;
    /// Seconds for openings, pulses and typed texts to settle before the look.
    float settle = 1.0f;
};

GameManager& Game() {
    return *Toolbox::GameManager();
}

std::vector<ScreenCase> AllScreens();

GameObject* OpenSubMenu(AppContext& ctx, const std::string& asset) {
    auto info = Resources::Load<SubMenuInfoContainer>(asset);
    if (!info) return nullptr;
    MainMenu(ctx)->_Init_SubMenu(info);
    return ctx.Find("SubMenu");
}

struct Param {
    ScreenCase screen;
    Size size;
    friend void PrintTo(const Param& p, std::ostream* os) {
        *os << p.screen.name << " at " << p.size.width << "x" << p.size.height;
    }
};

class Screens : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        ctx.BootToMain();
        MarkTipsSeen(ctx);
    }

    AppContext ctx{{.prefix = "tamsolo-layout",
                    .screen = {GetParam().size.width, GetParam().size.height},
                    .returningPlayer = true,
                    .online = false}};
};

// --- What the checks look at ---------------------------------------------------------------------------

struct Element {
    GameObject* object;
    Rect rect;     ///< on screen, pixels
    Rect allowed;  ///< where it must lie: the screen, narrowed by the views that clip it across their
                   ///< scrolling
    bool isButton;
    Text* label;  ///< a label with text, or null
    Rect ink;     ///< a label's text on screen, laid out with nothing cut off
};

RectTransform* RT(GameObject* o) {
    return dynamic_cast<RectTransform*>(o->transform());
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Whether a graphic of the object shows (active, enabled and not near clear); its text only if `countText`.
bool Drawn(GameObject* o, bool countText) {
    for (auto* g : o->GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled() && g->color().a > 0.02f && (countText || !ComponentCast<Text>(g)))
            return true;
    }
    return false;
}

// Walks the drawn part of a tree. A mask narrows what its children may take up, except along the axes its
// scroll view scrolls (there a child may sit partly or wholly out of view and be scrolled to); a child
// wholly outside a mask is not seen and not checked.
void Collect(GameObject* o, Rect allowed, std::optional<Rect> visible, std::vector<Element>& out) {
    if (!o->activeInHierarchy()) return;
    RectTransform* rt = RT(o);
    if (!rt) return;
    const Rect r = rt->WorldRect();
    if (visible && OverlapArea(r, *visible) <= 0 && r.width > 0 && r.height > 0) return;
    if (auto* canvas = o->GetComponent<Canvas>(); canvas && !canvas->isActiveAndEnabled()) return;

    auto* button = o->GetComponent<Button>();
    auto* text = o->GetComponent<Text>();
    const bool isButton = button && button->isActiveAndEnabled();
    Text* label = text && text->isActiveAndEnabled() && !text->text().empty() ? text : nullptr;
    const bool shown = Drawn(o, true);
    Rect ink;
    if (label) {
        // The canvas is unrotated: local units map to pixels by one scale and an offset.
        const Rect local = rt->rect();
        const float scale = r.width / std::max(local.width, 1e-3f);
        const Rect box = label->TextBox({scale, scale});
        ink = {r.x + (box.x - local.x) * scale, r.y + (box.y - local.y) * scale, box.width * scale,
               box.height * scale};
    }
    if (isButton || label || shown) out.push_back({o, r, allowed, isButton, label, ink});

    if (auto* mask = o->GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) {
        bool scrollsX = false, scrollsY = false;
        for (GameObject* p = o; p; p = p->parent()) {
            if (auto* scroll = p->GetComponent<ScrollRect>();
                scroll && (scroll->viewport.get() == rt || (!scroll->viewport && p == o))) {
                scrollsX = scroll->horizontal;
                scrollsY = scroll->vertical;
                break;
            }
        }
        // Along a scrolling axis the content may reach anywhere: the view itself is what must be on screen.
        constexpr float kFar = 1e7f;
        const Rect a = allowed;
        const float x0 = scrollsX ? -kFar : std::max(a.x, r.x),
                    x1 = scrollsX ? kFar : std::min(a.xMax(), r.xMax());
        const float y0 = scrollsY ? -kFar : std::max(a.y, r.y),
                    y1 = scrollsY ? kFar : std::min(a.yMax(), r.yMax());
        allowed = Rect::MinMax({x0, y0}, {x1, y1});
        visible =
            visible ? Rect::MinMax(glm::max(visible->min(), r.min()), glm::min(visible->max(), r.max())) : r;
    }
    for (const auto& child : o->children())
        Collect(child.get(), allowed, visible, out);
}

// A picture file's pixels, read once; none for a picture made in code.
const PixelBuffer* PicturePixels(const Sprite& sprite) {
    static std::map<std::string, std::optional<PixelBuffer>> read;
    const std::string& path = sprite.ResourcePath();
    if (path.empty()) return nullptr;
    auto [it, fresh] = read.try_emplace(path);
    if (fresh) it->second = DecodeImageFile(Resources::Root() / (path + ".png"));
    return it->second ? &*it->second : nullptr;
}

// Its opacity at a point given as a fraction of its width and height from the top left.
float Alpha(const PixelBuffer& p, glm::vec2 at) {
    const Color c = p.At(static_cast<int>(at.x * static_cast<float>(p.width)),
                         static_cast<int>(at.y * static_cast<float>(p.height)));
    return c.a;
}

std::string Name(GameObject* o) {
    return o->Path();
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
    return s.str();
}

// The faults of one drawn screen, one line each.
std::vector<std::string> Faults(const std::vector<GameObject*>& roots, glm::ivec2 screen) {
    const Rect screenRect{0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    std::vector<Element> elements;
    for (GameObject* root : roots)
        Collect(root, screenRect, std::nullopt, elements);
    std::vector<std::string> faults;
    // A button over the whole screen is a backdrop (a tap beside the panel), not a control beside others.
    std::erase_if(elements, [&](Element& e) {
        if (e.isButton && Inside(screenRect, e.rect, 0.5f)) e.isButton = false;
        return false;
    });
    // Half a pixel of rounding, and a pixel's sliver of touching edges.
    constexpr float kSlack = 0.5f;
    for (const Element& e : elements) {
        if (!Inside(e.rect, e.allowed, kSlack))
            faults.push_back(
                Name(e.object) + " " + Describe(e.rect) + " leaves " +
                (e.allowed == screenRect ? std::string("the screen") : "its view " + Describe(e.allowed)));
        if (e.label && e.label->verticalOverflow() == VerticalWrapMode::Truncate &&
            !Inside(e.ink, e.rect, 1.5f))
            faults.push_back(Name(e.object) + " \"" + e.label->text() + "\" is cut: its text takes " +
                             Describe(e.ink) + " of " + Describe(e.rect));
    }
    // A label keeps this far from the window's edges, where a finger or a rounded corner would hide it;
    // along an axis its view scrolls it is brought in, so only the other axis counts.
    constexpr float kEdge = 16;
    for (const Element& e : elements) {
        if (!e.label) continue;
        const bool clipsX = e.allowed.x > -1e6f, clipsY = e.allowed.y > -1e6f;
        const bool near = (clipsX && (e.ink.x < kEdge || e.ink.xMax() > screenRect.xMax() - kEdge)) ||
                          (clipsY && (e.ink.y < kEdge || e.ink.yMax() > screenRect.yMax() - kEdge));
        if (near && OverlapArea(e.ink, screenRect) > 0)
            faults.push_back(Name(e.object) + " \"" + e.label->text() + "\" " + Describe(e.ink) +
                             " lies within " + std::to_string(static_cast<int>(kEdge)) +
                             " px of the window's edge");
    }
    // A close button keeps clear of every word beside it: a title that runs into the cross reads as one.
    const float gap = 12 * std::min(screenRect.width, screenRect.height) / 1080;
    for (const Element& close : elements) {
        if (!close.isButton || close.object->name != "Close") continue;
        for (const Element& e : elements) {
            if (!e.label || e.object->IsChildOf(close.object)) continue;
            const Rect around{e.ink.x - gap, e.ink.y - gap, e.ink.width + 2 * gap, e.ink.height + 2 * gap};
            if (OverlapArea(around, close.rect) > 1)
                faults.push_back(Name(e.object) + " \"" + e.label->text() + "\" " + Describe(e.ink) +
                                 " runs into " + Name(close.object) + " " + Describe(close.rect));
        }
    }
    // Dialogs stacked on one another show one close button: a lower one's is hidden under the panel of one
    // above it (a shade over the whole screen only dims it).
    const auto order = [&](GameObject* o) {
        for (GameObject* root : roots) {
            if (o == root || o->IsChildOf(root)) {
                auto* canvas = root->GetComponent<Canvas>();
                return canvas ? canvas->sortingOrder() : 0;
            }
        }
        return 0;
    };
    std::vector<bool> hidden(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        hidden[i] = std::any_of(elements.begin(), elements.end(), [&](const Element& e) {
            return order(e.object) > order(elements[i].object) && Drawn(e.object, false) &&
                   !Inside(screenRect, e.rect, 0.5f) &&
                   Inside(elements[i].label && !elements[i].isButton ? elements[i].ink : elements[i].rect,
                          e.rect, 0.5f);
        });
    }
    std::vector<const Element*> closes;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].isButton && elements[i].object->name == "Close" && !hidden[i])
            closes.push_back(&elements[i]);
    }
    if (closes.size() > 1)
        faults.push_back("two close buttons show: " + Name(closes[0]->object) + " " +
                         Describe(closes[0]->rect) + " and " + Name(closes[1]->object) + " " +
                         Describe(closes[1]->rect));
    // A cell wears one corner badge at a time: a picture of its own (not its label, not an overlay over all
    // of it) whose centre lies in one of its corners.
    std::map<GameObject*, std::vector<const Element*>> badges;
    for (const Element& e : elements) {
        Button* cell = e.object->parent() ? e.object->parent()->GetComponentInParent<Button>() : nullptr;
        if (!cell || e.label || e.isButton || !Drawn(e.object, false)) continue;
        const Rect c = RT(cell->gameObject())->WorldRect();
        const glm::vec2 at = e.rect.center();
        const float dx = std::min(at.x - c.x, c.xMax() - at.x), dy = std::min(at.y - c.y, c.yMax() - at.y);
        if (dx < 0.3f * c.width && dy < 0.3f * c.height) badges[cell->gameObject()].push_back(&e);
    }
    for (const auto& [cell, marks] : badges) {
        if (marks.size() > 1)
            faults.push_back(Name(cell) + " wears two corner badges: " + Name(marks[0]->object) + " " +
                             Describe(marks[0]->rect) + " and " + Name(marks[1]->object) + " " +
                             Describe(marks[1]->rect));
    }
    // An overlay over a whole picture (a lock) takes the picture's shape: nothing of it shows where the
    // picture is clear, as past the rim of a round button.
    for (const Element& e : elements) {
        GameObject* under = e.object->parent();
        auto* cover = e.object->GetComponent<Image>();
        auto* base = under ? under->GetComponent<Image>() : nullptr;
        if (!cover || !base || !cover->sprite() || !base->sprite() || !Drawn(under, false) ||
            !Inside(e.rect, RT(under)->WorldRect(), 1) ||
            OverlapArea(e.rect, RT(under)->WorldRect()) < 0.95f * e.rect.width * e.rect.height)
            continue;
        const auto coverPixels = PicturePixels(*cover->sprite());
        const auto basePixels = PicturePixels(*base->sprite());
        if (!coverPixels || !basePixels) continue;
        // Near each corner, where a round picture and a square one differ.
        for (const glm::vec2 at : {glm::vec2{0.12f, 0.12f}, {0.88f, 0.12f}, {0.12f, 0.88f}, {0.88f, 0.88f}}) {
            if (Alpha(*coverPixels, at) > 0.1f && Alpha(*basePixels, at) < 0.1f) {
                faults.push_back(Name(e.object) + " shows past the shape of " + Name(under) + " near (" +
                                 std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
                break;
            }
        }
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        for (size_t j = i + 1; j < elements.size(); ++j) {
            const Element& a = elements[i];
            const Element& b = elements[j];
            // Two buttons, or a button over a label that is not its own.
            const bool pair =
                (a.isButton && b.isButton) || (a.isButton && b.label) || (a.label && b.isButton);
            if (!pair || a.object->IsChildOf(b.object) || b.object->IsChildOf(a.object)) continue;
            // What a dialog above covers is out of sight and out of reach.
            if (hidden[i] || hidden[j]) continue;
            // A label inside a button is the button's, whatever the button's graphic.
            if ((a.label && !a.isButton && a.object->GetComponentInParent<Button>()) ||
                (b.label && !b.isButton && b.object->GetComponentInParent<Button>()))
                continue;
            const Rect& ra = a.isButton ? a.rect : a.ink;
            const Rect& rb = b.isButton ? b.rect : b.ink;
            if (OverlapArea(ra, rb) > 1)
                faults.push_back(Name(a.object) + " " + Describe(ra) + " overlaps " + Name(b.object) + " " +
                                 Describe(rb));
        }
    }
    return faults;
}

// The banner is drawn over the screen: the screen's own panels (what its root holds, beside the backdrops
// that cover the banner whole) keep out of it, so the ad hides no part of a panel.
std::vector<std::string> UnderTheBanner(GameObject* root, const Rect& banner) {
    std::vector<std::string> faults;
    for (const auto& child : root->children()) {
        GameObject* o = child.get();
        RectTransform* rt = RT(o);
        if (!o->activeInHierarchy() || !rt) continue;
        // A label's box may reach under it: its text is checked against the banner's button by its ink.
        const bool shown = Drawn(o, false);
        const Rect r = rt->WorldRect();
        if (shown && OverlapArea(r, banner) > 1 && !Inside(banner, r, 0.5f))
            faults.push_back(Name(o) + " " + Describe(r) + " lies partly under the banner " +
                             Describe(banner));
    }
    return faults;
}

std::string Label(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST_P(Screens, NothingOverlapsLeavesTheScreenOrIsCut) {
    const Param& p = GetParam();
    GameObject* root = p.screen.open(ctx);
    ASSERT_NE(root, nullptr) << p.screen.name << " did not open";
    // Openings and pulses settle.
    ctx.engine().Advance(p.screen.settle);
    ASSERT_TRUE(root->activeInHierarchy()) << p.screen.name << " closed by itself";
    // The banner ad is drawn over every screen: nothing of the screen may lie under it.
    std::vector<GameObject*> roots{root};
    std::vector<std::string> others = p.screen.with;
    others.push_back("HouseAdsCanvas");
    for (const std::string& other : others) {
        if (GameObject* o = ctx.Find(other); o && o->activeInHierarchy()) roots.push_back(o);
    }
    ctx.host().Step();
    const auto folder = std::filesystem::path(TAMSOLO_BINARY_DIR) / "layout-shots" / Label(p.size);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ctx.host().render().SaveScreenshot(folder / (p.screen.name + ".png")));

    for (const std::string& fault : Faults(roots, {p.size.width, p.size.height}))
        ADD_FAILURE() << p.screen.name << " at " << Label(p.size) << ": " << fault;
    if (GameObject* banner = ctx.Find("HouseAdsCanvas/Banner"); banner && banner->activeInHierarchy()) {
        for (const std::string& fault : UnderTheBanner(root, RT(banner)->WorldRect()))
            ADD_FAILURE() << p.screen.name << " at " << Label(p.size) << ": " << fault;
    }
}

// A frame that redraws only what changed shows what a whole redraw shows: mid-opening, while tweens
// move things, and once the screen has settled. One shape is enough: the drawing does not depend on it.
class RedrawOfScreens : public Screens {};

TEST_P(RedrawOfScreens, DrawingOnlyWhatChangedGivesTheSamePixelsAsAWholeRedraw) {
    const Param& p = GetParam();
    RenderSystem& system = ctx.host().render().renderSystem();
    ASSERT_TRUE(system.renderer().KeepsDrawn());
    GameObject* root = p.screen.open(ctx);
    ASSERT_NE(root, nullptr) << p.screen.name << " did not open";
    ctx.engine().Advance(0.15f);
    EXPECT_TRUE(SameAsFullRedraw(system)) << p.screen.name << " while opening";
    ctx.engine().Advance(p.screen.settle);
    EXPECT_TRUE(SameAsFullRedraw(system)) << p.screen.name << " settled";
}

// Play without a pointer: Tab reaches every thing a tap could press, each in turn and each on the screen
// once focused (a scroll view brings it in), and the ring is drawn around it.
// Two shapes are enough for the order: the smallest and the widest a phone has.
class KeysOnScreens : public Screens {};

TEST_P(KeysOnScreens, TheKeysReachEveryPressableThingOnTheScreenWithTheRingAroundIt) {
    const Param& p = GetParam();
    GameObject* root = p.screen.open(ctx);
    ASSERT_NE(root, nullptr) << p.screen.name << " did not open";
    ctx.engine().Advance(p.screen.settle);
    ctx.host().Step();
    FocusNavigator& focus = ctx.host().ui().focus();
    const std::vector<GameObject*> targets = focus.Targets();
    if (targets.empty()) GTEST_SKIP() << p.screen.name << " has nothing to press";
    const Rect screen{0, 0, static_cast<float>(p.size.width), static_cast<float>(p.size.height)};
    std::set<GameObject*> reached;
    for (size_t i = 0; i <= targets.size(); ++i) {
        ASSERT_TRUE(focus.MoveFocus(FocusNavigator::Move::Next));
        UiSystem::ForceUpdateCanvases();
        GameObject* on = focus.focused();
        ASSERT_NE(on, nullptr);
        reached.insert(on);
        const Rect r = focus.FocusedRect();
        EXPECT_TRUE(screen.Contains(r.center()) && OverlapArea(r, screen) >= 0.9f * r.width * r.height)
            << p.screen.name << ": " << Name(on) << " " << Describe(r) << " is focused off the screen";
    }
    for (GameObject* t : targets)
        EXPECT_TRUE(reached.count(t)) << p.screen.name << ": Tab never reaches " << Name(t);

    // The ring: just outside the focused thing's left edge, half way up, in the ring's yellow.
    ctx.engine().Advance(focus.pulseSeconds + 0.1f);
    ctx.host().Step();
    const Rect r = focus.FocusedRect();
    const float unit = static_cast<float>(std::min(p.size.width, p.size.height)) / 1080.0f;
    const int x = static_cast<int>(r.x - unit * 6 - unit * 8),
              y = p.size.height - static_cast<int>(r.center().y);
    if (x >= 0) {
        const Color ring = ctx.host().render().Pixel(x, y);
        EXPECT_TRUE(ring.r > 0.8f && ring.g > 0.6f && ring.b < 0.35f)
            << p.screen.name << ": no ring beside " << Name(focus.focused()) << " at " << x << "," << y;
    }
}

// A level's first view, the plane waiting at the start while the drifting items settle: nothing to collect
// lies under the head-up display's buttons or its count, at every shape.
class LevelStart : public Screens {};

TEST_P(LevelStart, NothingToCollectLiesUnderTheHudsButtonsOrItsCount) {
    const Param& p = GetParam();
    GameObject* hud = p.screen.open(ctx);
    ASSERT_NE(hud, nullptr) << p.screen.name << " did not start";
    ctx.engine().Advance(p.screen.settle);
    // The steering buttons too, as Play shows them, with the plane still held at the start.
    hud->GetComponent<HUDEventListner>()->Press_Play();
    HUDEventListner::runCar = false;
    ctx.host().Step();
    UiSystem::ForceUpdateCanvases();
    for (const char* part : {"HUD/ItemsLeft", "HUD/GameButtons/Settings", "HUD/Controls/Left"})
        ASSERT_TRUE(ctx.Find(part) && ctx.Find(part)->activeInHierarchy()) << part;
    GameObject* level = ctx.Find(p.screen.name + "(Clone)");
    ASSERT_NE(level, nullptr);
    const auto& keepClear = hud->GetComponent<HUDEventListner>()->keepClear;
    for (auto* c : level->GetComponentsInChildren<CollectableHandler>()) {
        const Rect at = c->ScreenRect(c->transform()->position());
        for (const auto& part : keepClear) {
            if (OverlapArea(at, part->WorldRect()) > 1)
                ADD_FAILURE() << p.screen.name << " at " << Label(p.size) << ": " << Name(c->gameObject())
                              << " " << Describe(at) << " lies under " << Name(part->gameObject()) << " "
                              << Describe(part->WorldRect());
        }
    }
}

std::vector<Param> LevelCases() {
    std::vector<Param> cases;
    constexpr int kLevels = 12, kPerPage = 6;  // the map's levels, six to a page
    for (int n = 1; n <= kLevels; ++n) {
        ScreenCase level{"Level_" + std::to_string(n),
                         [n](AppContext& ctx) -> GameObject* {
                             KeyValueStore::SetInt(LevelProgress::Key, kLevels);  // every level open
                             if (!ctx.engine().LoadScene(2)) return nullptr;
                             ctx.host().Step();
                             const int week = (n - 1) / kPerPage + 1;
                             if (week > 1 && !ctx.host().Click("LevelSelect/Forward")) return nullptr;
                             if (!ctx.host().Click("LevelSelect/Weeks/Week" + std::to_string(week) +
                                                   "/Level" + std::to_string(n)))
                                 return nullptr;
                             return ctx.Find("HUD");
                         },
                         {}};
        level.settle = 2.0f;  // under the countdown: a drift is over in about a second
        for (Size size : kSizes)
            cases.push_back({level, size});
    }
    return cases;
}

// A family of four with long names: the children's screens at their fullest.
void FourChildren(AppContext& ctx) {
    std::ofstream(ctx.dir() / Profiles::kFileName)
        << R"({"current": 1, "children": [{"id": 1, "name": "Maximilian-Alex", "animal": "lion"},)"
        << R"({"id": 2, "name": "Anastasia Rose", "animal": "penguin"}, {"id": 3, "name": "Bo", "animal": "zebra"},)"
        << R"({"id": 4, "name": "Guinevere Jo", "animal": "elephant"}]})";
    Profiles::Open();
}

GameObject* OpenChildren(AppContext& ctx, const std::function<void(ChildrenEventListner&)>& then) {
    FourChildren(ctx);
    GameObject* dialog = ctx.host().Spawn("Menues/Children");
    if (!dialog) return nullptr;
    ctx.host().Step();
    then(*dialog->GetComponent<ChildrenEventListner>());
    return dialog;
}

ScreenCase Popup(std::string name, std::function<GameObject*()> open) {
    return {std::move(name), [open](AppContext&) { return open(); }, {}};
}

std::vector<ScreenCase> AllScreens() {
    std::vector<ScreenCase> s;
    s.push_back({"MainMenu", [](AppContext& ctx) { return ctx.Find("MainMenu"); }, {}});
    for (const char* sub : {"trace_upper", "trace_lower", "trace_digits", "trace_shapes", "colouring"})
        s.push_back({std::string("SubMenu_") + sub,
                     [sub](AppContext& ctx) { return OpenSubMenu(ctx, std::string("SubMenus/") + sub); },
                     {}});
    for (const char* activity : {"Trace_upper_A", "Trace_lower_g", "Intro_animals", "Scroll_farm",
                                 "Colour_rocket", "Missing_letters", "Reveal_planets"})
        s.push_back(
            {activity,
             [activity](AppContext& ctx) { return ctx.StartActivity(std::string("Activities/") + activity); },
             {"HUD"}});
    // The panels of the higher levels, over their screens: three pictures to pick from, three to order.
    s.push_back({"Intro_animals_question",
                 [](AppContext& ctx) -> GameObject* {
                     Levels::Hold(SimpleIntroduction::kKind, 3);
                     GameObject* o = ctx.StartActivity("Activities/Intro_animals");
                     if (o) o->GetComponent<SimpleIntroduction>()->GoNext();
                     return o;
                 },
                 {"HUD"}});
    s.push_back({"Scroll_farm_question",
                 [](AppContext& ctx) -> GameObject* {
                     Levels::Hold(ScrollIntroductionActivity::kKind, 3);
                     GameObject* o = ctx.StartActivity("Activities/Scroll_farm");
                     auto* strip = o ? o->GetComponent<ScrollIntroductionActivity>() : nullptr;
                     if (!strip) return nullptr;
                     for (int k = 0; k < ScrollIntroductionActivity::kAskEvery; ++k)
                         strip->OnPress_Img(
                             strip->scrollContent->GetChild(k + strip->extraElementsInScrollContent));
                     ctx.engine().Advance(8.0f);
                     return strip->question->asking() ? o : nullptr;
                 },
                 {"HUD"}});
    s.push_back({"Reveal_planets_order",
                 [](AppContext& ctx) -> GameObject* {
                     GameObject* o = ctx.StartActivity("Activities/Reveal_planets");
                     auto* reveal = o ? o->Find("PlayBtn")->GetComponent<OneByOneAnimation>() : nullptr;
                     if (!reveal || reveal->objectImg.size() < 3) return nullptr;
                     std::vector<std::shared_ptr<Sprite>> pictures;
                     for (size_t k = 0; k < 3; ++k)
                         pictures.push_back(reveal->objectImg[k]->sprite());
                     reveal->order->Ask(pictures, [] {});
                     return o;
                 },
                 {"HUD"}});
    s.push_back(Popup("Consent", [] { return Game().Instantiate_Consent(); }));
    s.push_back(Popup("Popup-Msg", [] {
        return Game().InstantiatePopup_Message("This link could not be opened on this device");
    }));
    s.push_back(Popup("Popup-UnlockActivity", [] { return Game().InstantiatePopup_UnlockActivity(12); }));
    s.push_back(Popup("ParentCheck", [] { return Game().InstantiatePopup_ParentCheck([] {}); }));
    ScreenCase tip = Popup("Tutorial_Msg", [] {
        return Game().InstantiatePopup_Tutorial(
            "Put your finger in the ring and follow the arrow along the dots.", 0);
    });
    tip.settle = 8;  // the tip is typed one character at a time: look at all of it
    s.push_back(tip);
    s.push_back(Popup("RewardEffect", [] { return Game().Instantiate_Reward(); }));
    s.push_back(Popup("Pause", [] { return Game().Instantiate_PauseMenu(); }));
    s.push_back(Popup("SettingsMenu", [] { return Game().InstantiateSettingsMenu(); }));
    s.push_back(Popup("QuitMenu", [] { return Game().InstantiateQuitMenu(); }));
    s.push_back(Popup("Review", [] { return Game().Instantiate_ReviewMenu(); }));
    s.push_back(Popup("SetName", [] { return Game().Instantiate_SetNameMenu(); }));
    s.push_back(Popup("CrossPromotion", [] { return Game().Instantiate_CrossPromotionListner(); }));
    s.push_back(Popup("SureMenu", [] { return Game().Instantiate_SureMenu(); }));
    s.push_back(Popup("Options", [] { return Game().Instantiate_OptionsMenu(); }));
    s.push_back(Popup("LevelComplete", [] { return Game().Instantiate_LevelCompleteMenu(); }));
    s.push_back(Popup("LevelFail", [] { return Game().instantiateLevelFailWithoutDelay(); }));
    s.push_back(Popup("TryAgain", [] { return Game().Instantiate_TryAgainMenu(); }));
    s.push_back(Popup("LowCoins", [] { return Game().Instantiate_LowCoins(); }));
    s.push_back(Popup("Leaderboard", [] { return Game().Instantiate_Leaderboard(); }));
    s.push_back(Popup("DailyReward", [] { return Game().Instantiate_DailyReward(); }));
    s.push_back({"GrownUps", [](AppContext& ctx) { return ctx.host().Spawn("Menues/GrownUps"); }, {}});
    // The name entry opened from the grown-ups screen, over it.
    s.push_back({"GrownUps_SetName",
                 [](AppContext& ctx) -> GameObject* {
                     if (!ctx.host().Spawn("Menues/GrownUps")) return nullptr;
                     ctx.host().Step();
                     return Game().Instantiate_SetNameMenu();
                 },
                 {"GrownUps(Clone)"}});
    // The levels, opened from the grown-ups screen, over it.
    s.push_back({"GrownUps_Levels",
                 [](AppContext& ctx) -> GameObject* {
                     if (!ctx.host().Spawn("Menues/GrownUps")) return nullptr;
                     ctx.host().Step();
                     return LevelsEventListner::Open();
                 },
                 {"GrownUps(Clone)"}});
    // The progress over four weeks with a few weeks of play, over the grown-ups screen.
    s.push_back(
        {"GrownUps_ProgressHistory",
         [](AppContext& ctx) -> GameObject* {
             if (PlayHistoryKeeper* keeper = PlayHistoryKeeper::Current()) {
                 const int today = PlayHistoryKeeper::Today();
                 for (int d = 0; d < 28; d += 1 + d % 3)
                     keeper->history().At(today - d) = {.stickers = (d * 7) % 9,
                                                        .seconds = 60.0 * ((d * 13) % 47)};
             }
             for (const char* tick : {"Big Letters_A", "Big Letters_B", "Small Letters_c", "Numbers_3"})
                 KeyValueStore::SetInt(tick, 1);
             Levels::SetStars("Trace_upper_C", 3);
             Levels::SetStars("Trace_upper_D", 2);
             if (!ctx.host().Spawn("Menues/GrownUps")) return nullptr;
             ctx.host().Step();
             return ctx.host().Spawn("Menues/ProgressHistory");
         },
         {"GrownUps(Clone)"}});
    s.push_back({"Rest", [](AppContext& ctx) { return ctx.host().Spawn("Menues/Rest"); }, {}});
    s.push_back({"Privacy", [](AppContext& ctx) { return ctx.host().Spawn("Menues/Privacy"); }, {}});
    s.push_back({"ChildPicker",
                 [](AppContext& ctx) {
                     FourChildren(ctx);
                     return ctx.host().Spawn("Menues/ChildPicker");
                 },
                 {}});
    // The main menu with the current child's avatar at the top bar's left.
    s.push_back({"MainMenu_Child",
                 [](AppContext& ctx) -> GameObject* {
                     FourChildren(ctx);
                     GameObject* bar = ctx.Find("MainMenu/TopBar");
                     auto button = Resources::Load<Template>("Menues/ChildButton");
                     if (!bar || !button) return nullptr;
                     Instantiate(button, bar);
                     return ctx.Find("MainMenu");
                 },
                 {}});
    s.push_back(
        {"Children", [](AppContext& ctx) { return OpenChildren(ctx, [](ChildrenEventListner&) {}); }, {}});
    s.push_back({"Children_Entry",
                 [](AppContext& ctx) {
                     return OpenChildren(ctx, [](ChildrenEventListner& d) { d.OnPress_Rename(0); });
                 },
                 {}});
    s.push_back({"Children_Sure",
                 [](AppContext& ctx) {
                     return OpenChildren(ctx, [](ChildrenEventListner& d) { d.OnPress_Remove(1); });
                 },
                 {}});
    s.push_back({"StartOver", [](AppContext& ctx) { return ctx.host().Spawn("Menues/StartOver"); }, {}});
    s.push_back({"Shop", [](AppContext& ctx) { return ctx.host().Spawn("Menues/Shop"); }, {}});
    s.push_back({"LevelLocked", [](AppContext& ctx) { return ctx.host().Spawn("Menues/LevelLocked"); }, {}});
    s.push_back(
        {"KidsWorldSelect", [](AppContext& ctx) { return ctx.host().Spawn("Screens/KidsWorldSelect"); }, {}});
    // A level of the kids world in flight: its head-up display (objective, arrows, settings and pause) over
    // the off-screen indicators, once the countdown has let the plane go.
    ScreenCase flight{"KidsWorldFlight",
                      [](AppContext& ctx) -> GameObject* {
                          if (!ctx.engine().LoadScene(2)) return nullptr;
                          ctx.host().Step();
                          if (!ctx.host().Click("LevelSelect/Weeks/Week1/Level1")) return nullptr;
                          return ctx.Find("HUD");
                      },
                      {"Indicators"}};
    flight.settle = 5.5f;
    s.push_back(flight);
    // The levels to pick, the later ones locked.
    s.push_back({"LevelSelect",
                 [](AppContext& ctx) -> GameObject* {
                     if (!ctx.engine().LoadScene(2)) return nullptr;
                     ctx.host().Step();
                     return ctx.Find("LevelSelect");
                 },
                 {}});
    ScreenCase loading = Popup("Loading", [] {
        Game().Instantiate_Loading();
        return World::Current().FindByPath("App/Loading");
    });
    loading.settle = 0.5f;  // it hides itself after 2 s
    s.push_back(loading);
    s.push_back({"StartOver_2",
                 [](AppContext& ctx) -> GameObject* {
                     GameObject* sequence = ctx.host().Spawn("Menues/StartOver");
                     if (!sequence) return nullptr;
                     ctx.host().Step();
                     sequence->GetComponent<MenuHandler>()->ForwardButton();
                     return sequence;
                 },
                 {}});
    s.push_back({"TestAds", [](AppContext& ctx) { return ctx.host().Spawn("Menues/TestAds"); }, {}});
    // The template table's placeholder screens: a titled panel with a close button each.
    s.push_back(Popup("Tutorial", [] { return Game().Instantiate_Tutorial(); }));
    s.push_back(Popup("MainMenuPanel", [] { return Game().Instantiate_MainMenu(); }));
    return s;
}

std::vector<Param> AllCases() {
    std::vector<Param> cases;
    for (const ScreenCase& screen : AllScreens()) {
        for (Size size : kSizes)
            cases.push_back({screen, size});
    }
    return cases;
}

std::string ParamName(const ::testing::TestParamInfo<Param>& param) {
    return CaseName(param.param.screen.name + "_" + Label(param.param.size));
}

INSTANTIATE_TEST_SUITE_P(EveryShape, Screens, ::testing::ValuesIn(AllCases()), ParamName);

std::vector<Param> KeyCases() {
    std::vector<Param> cases;
    for (const Param& c : AllCases())
        if (c.size.width == 1024 || c.size.width == 2340) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryShape, LevelStart, ::testing::ValuesIn(LevelCases()), ParamName);

std::vector<Param> RedrawCases() {
    std::vector<Param> cases;
    for (const Param& c : AllCases())
        if (c.size.width == 1280) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OneShape, RedrawOfScreens, ::testing::ValuesIn(RedrawCases()), ParamName);

INSTANTIATE_TEST_SUITE_P(TwoShapes, KeysOnScreens, ::testing::ValuesIn(KeyCases()), ParamName);

}  // namespace
}  // namespace tamsolo::test
