#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "activities/activity_frame.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

namespace tamsolo::test {

/// The things a child presses on one screen, each by name with its box in screen pixels: added one by one,
/// then checked to be big enough, on the screen, and clear of each other.
class TargetBoxes {
public:
    /// `t`: a target of a UI rect; `least`: its smallest side in canvas units.
    void Add(const std::string& name, Transform* t, float least = 120) {
        const float scale = ActivityFrame::CanvasScale(t);
        const glm::vec2 size = static_cast<RectTransform*>(t)->size() * scale;
        const glm::vec2 centre(t->position());
        EXPECT_GE(std::min(size.x, size.y) / scale, least) << name;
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

}  // namespace tamsolo::test
