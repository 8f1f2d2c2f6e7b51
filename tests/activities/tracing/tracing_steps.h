#pragma once

#include "activities/tracing/tracing_activity.h"
#include "tests/activities/activity_steps.h"

namespace tamsolo::test {

/// One traced figure as its content file gives it: points in canvas pixels from the top left.
struct Figure {
    std::vector<glm::vec2> points;
    std::vector<std::vector<glm::vec2>> strokes;

    static Figure Load(const std::string& pointsPath) {
        std::ifstream in(std::filesystem::path(TAMSOLO_ASSET_DIR) / (pointsPath + ".json"));
        Json j = Json::parse(in);
        Figure f;
        for (const auto& p : j["points"])
            f.points.emplace_back(p[0].get<float>(), p[1].get<float>());
        for (const auto& s : j["strokes"]) {
            f.strokes.emplace_back();
            for (const auto& p : s)
                f.strokes.back().emplace_back(p[0].get<float>(), p[1].get<float>());
        }
        return f;
    }
};

using TracingTest = ActivityTest;

inline Transform* Point(TracingActivity* a, int i) {
    return a->pointsParent->GetChild(i);
}
inline Color PointColour(TracingActivity* a, int i) {
    return Point(a, i)->GetComponent<Image>()->color();
}

/// Touches each point of the figure once, in order, lifting the finger between them.
inline void TraceAll(AppContext& ctx, const Figure& f) {
    for (glm::vec2 p : f.points) {
        ctx.TouchDown(p);
        ctx.TouchUp(p);
    }
}

}  // namespace tamsolo::test
