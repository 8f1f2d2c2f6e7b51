#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "activities/next_activity_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/activities/tracing/tracing_steps.h"

namespace tamsolo::test {
namespace {

std::string PathOf(const std::shared_ptr<Asset>& a) {
    return a ? a->ResourcePath() : std::string();
}

// Every tracing activity of the catalogue: its template loads, lays its points where its content file
// says, with targets a child can hit, chains to the catalogue's next activity, and can be traced to the end.
TEST_F(TracingTest, EveryTracingTemplateFollowsItsContentAndCanBeTracedToTheEnd) {
    const Json catalogue = Catalogue();
    int figures = 0;
    for (const auto& [path, entry] : catalogue["activities"].items()) {
        if (entry["kind"] != "Trace") continue;
        SCOPED_TRACE(path);
        ++figures;
        ctx.log().Clear();
        GameObject* o = ctx.host().Spawn(path);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(ctx.log().Count(Log::Level::Error), 0u);
        UiSystem::ForceUpdateCanvases();
        auto* a = o->GetComponent<TracingActivity>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->templatePath, path);
        EXPECT_EQ(PathOf(a->titleSound), entry["titleSound"].get<std::string>());
        EXPECT_EQ(a->successSound, nullptr);
        EXPECT_EQ(PathOf(a->finalLetter->sprite()), entry["finalLetter"].get<std::string>());
        EXPECT_FALSE(a->nextBtn->activeSelf());
        auto* next = o->GetComponent<NextActivityHandler>();
        if (entry["nextActivity"].is_null()) {
            EXPECT_EQ(next, nullptr);
        } else {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->nextActivityPath(), entry["nextActivity"].get<std::string>());
            EXPECT_EQ(PathOf(next->NextActivity()), entry["nextActivity"].get<std::string>());
        }
        for (const char* control : {"BackBtn", "TitleBtn", "NextBtn"}) {
            glm::vec2 size = static_cast<RectTransform*>(o->Find(control)->transform())->size();
            EXPECT_GE(std::min(size.x, size.y), 120.0f) << control;
        }

        const Figure f = Figure::Load(entry["points"].get<std::string>());
        const int n = a->pointsParent->childCount();
        ASSERT_EQ(n, static_cast<int>(f.points.size()));
        for (int i = 0; i < n; ++i) {
            auto* rt = static_cast<RectTransform*>(Point(a, i));
            EXPECT_GE(std::min(rt->size().x, rt->size().y), 120.0f);
            const glm::vec3 p = rt->position();
            EXPECT_NEAR(p.x, f.points[i].x, 0.01f) << "point " << i;
            EXPECT_NEAR(1080.0f - p.y, f.points[i].y, 0.01f) << "point " << i;
        }
        for (int i = 0; i < n; ++i) {
            ASSERT_FALSE(a->complete) << "completed before point " << i;
            a->Check(Point(a, i)->position());
            EXPECT_EQ(a->curIndex, std::min(i + 1, n - 1));
        }
        EXPECT_TRUE(a->complete);
        Destroy(o);
    }
    EXPECT_EQ(figures, 70);
}

// The points' extent on the canvas: x from the left, y from the top.
glm::vec2 Extent(const Figure& f) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& p : f.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return hi - lo;
}

// A small letter is drawn as tall as its capital (never smaller than before), its points spread with it
// at the usual spacing, and its picture grows with them; the targets keep their size (checked above).
TEST_F(TracingTest, SmallLettersAreAsTallAsTheirCapitalsWithThePointsSpreadWithThem) {
    for (const char letter : std::string("esaomwbgj")) {
        const std::string small(1, letter), capital(1, static_cast<char>(letter - 'a' + 'A'));
        SCOPED_TRACE(small);
        const Figure lower = Figure::Load("Content/Tracing/lower_" + small);
        const Figure upper = Figure::Load("Content/Tracing/upper_" + capital);
        // Sampled points need not fall on every corner of the stroke.
        EXPECT_GE(Extent(lower).y, 0.95f * Extent(upper).y);
        EXPECT_LE(Extent(lower).x, 1100.0f);  // clear of the corner buttons
        for (const auto& stroke : lower.strokes) {
            for (size_t i = 1; i < stroke.size(); ++i) {
                const float gap = glm::length(stroke[i] - stroke[i - 1]);
                EXPECT_GE(gap, 45.0f - 0.1f) << "point " << i;
                EXPECT_LE(gap, 60.0f + 0.1f) << "point " << i;
            }
        }
        GameObject* o = ctx.host().Spawn("Activities/Trace_lower_" + small);
        GameObject* big = ctx.host().Spawn("Activities/Trace_upper_" + capital);
        ASSERT_TRUE(o && big);
        UiSystem::ForceUpdateCanvases();
        const float height = static_cast<RectTransform*>(o->Find("Letter")->transform())->size().y;
        const float capitalHeight = static_cast<RectTransform*>(big->Find("Letter")->transform())->size().y;
        EXPECT_GE(height, capitalHeight - 2.0f);
        Destroy(o);
        Destroy(big);
    }
}

}  // namespace
}  // namespace tamsolo::test
