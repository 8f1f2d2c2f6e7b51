#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "activities/activity_frame.h"
#include "core/levels.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"
#include "tests/activities/activity_steps.h"
#include "tests/support/app_context.h"
#include "tests/support/catalogue.h"

namespace tamsolo::test {

/// The things a child presses on one screen, each by name with its box in screen pixels: added one by one,
/// then checked to be big enough, on the screen, and clear of each other.
class TargetBoxes {
public:
    /// `t`: a target of a UI rect; `least`: its smallest side in canvas units; `leastPixels`: on the
    /// screen, in pixels.
    void Add(const std::string& name, Transform* t, float least = 120, float leastPixels = 0) {
        const float scale = ActivityFrame::CanvasScale(t);
        const glm::vec2 size = static_cast<RectTransform*>(t)->size() * scale;
        const glm::vec2 centre(t->position());
        EXPECT_GE(std::min(size.x, size.y) / scale, least) << name;
        EXPECT_GE(std::min(size.x, size.y), leastPixels) << name << " in pixels";
        boxes_.push_back({name, centre - size / 2.0f, centre + size / 2.0f});
    }
    void ExpectOnScreenAndApart(glm::vec2 screen) const {
        for (size_t i = 0; i < boxes_.size(); ++i) {
            const Box& a = boxes_[i];
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= screen.x && a.max.y <= screen.y)
                << a.name << " is off the screen";
            for (size_t j = i + 1; j < boxes_.size(); ++j) {
                const Box& b = boxes_[j];
                const bool apart =
                    a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
            }
        }
    }

private:
    struct Box {
        std::string name;
        glm::vec2 min, max;
    };
    std::vector<Box> boxes_;
};

/// A suite on one activity of a kind `T` (its `kKind`), opened with nothing in front of it: `Open` holds
/// the kind at a level when given one, starts the activity and waits past its title.
template <class T>
class KindTest : public UncoveredActivityTest {
protected:
    KindTest(std::string path, glm::ivec2 screen) : UncoveredActivityTest(screen), path_(std::move(path)) {}
    void Open(int heldLevel = 0) {
        if (heldLevel) Levels::Hold(T::kKind, heldLevel);
        GameObject* o = StartUncovered(ctx, path_);
        ASSERT_NE(o, nullptr);
        a = o->GetComponent<T>();
        ASSERT_NE(a, nullptr);
        root = "/" + o->name;
        ctx.WaitSeconds(2.0f);
    }

    T* a = nullptr;
    /// The activity's absolute path.
    std::string root;

private:
    std::string path_;
};

/// The screens a kind's layout is tried on: the smallest, a wide phone, the design.
inline const std::vector<glm::ivec2> kKindScreens = {{1024, 768}, {2340, 1080}, {1920, 1080}};

/// Spawns the template of every catalogue entry of `kind` (there must be some), each without a logged
/// error, and hands its component `T` and its entry to `check`.
template <class T>
void ForEachEntryOfKind(AppContext& ctx, const std::string& kind,
                        const std::function<void(T&, const Json&)>& check) {
    const Json catalogue = Catalogue();
    bool any = false;
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != kind) continue;
        SCOPED_TRACE(path);
        any = true;
        ctx.log().Clear();
        GameObject* o = ctx.host().Spawn(path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        T* component = o->GetComponent<T>();
        ASSERT_NE(component, nullptr);
        check(*component, entry);
        Destroy(o);
    }
    EXPECT_TRUE(any) << "no catalogue entry of kind " << kind;
}

}  // namespace tamsolo::test
