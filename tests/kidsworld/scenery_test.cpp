// The kids world's land under the sky: the meadow moves with the world, the hills and the clouds pass
// more slowly the farther they are, by their depth, as the camera follows the plane.
#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "tests/kidsworld/kids_world_steps.h"

namespace tamsolo::test {
namespace {

TEST_F(KidsWorldTest, TheSceneryScrollsWithDepthAsTheCameraFollowsThePlane) {
    StartLevel(ctx, 1);
    ctx.Frames();
    struct Layer {
        const char* path;
        float depth;  // 0: with the world; 1: with the camera
    };
    const Layer layers[] = {
        {"Scenery/Ground", 0.0f}, {"Scenery/HillsNear", 0.3f}, {"Sky", 0.35f}, {"Scenery/HillsFar", 0.6f}};
    GameObject* level = ctx.Find("Level_1(Clone)");
    ASSERT_NE(level, nullptr);
    const auto at = [&](const char* path) { return level->transform()->Find(path)->position(); };
    const auto eye = [] { return Camera::main()->transform()->position(); };
    std::vector<glm::vec3> before;
    for (const Layer& l : layers)
        before.push_back(at(l.path));
    const glm::vec3 eye0 = eye();
    ctx.WaitSeconds(8);  // the countdown, then the plane flies and the camera follows
    const glm::vec3 moved = eye() - eye0;
    ASSERT_GT(glm::length(glm::vec2(moved)), 1.0f) << "the camera did not move";
    for (size_t i = 0; i < std::size(layers); ++i) {
        SCOPED_TRACE(layers[i].path);
        const glm::vec3 shift = at(layers[i].path) - before[i];
        EXPECT_NEAR(shift.x, moved.x * layers[i].depth, 1e-3f);
        EXPECT_NEAR(shift.y, moved.y * layers[i].depth, 1e-3f);
    }
}

}  // namespace
}  // namespace tamsolo::test
