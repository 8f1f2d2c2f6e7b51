/*
 * Checks how ChooseDrawing weighs the renderer flag against what RememberDrawing left in a folder.
 * The single test is one sequence on one folder, so each step starts from what the step before it
 * wrote.
 */
#include "app/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace tamsolo {
namespace {

using Drawing = Window::Options::Drawing;

class RendererChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the video subsystem starts, because SDL reads the variable then. The
        // dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dir = std::filesystem::temp_directory_path() /
              ("renderer-choice-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::filesystem::path dir;
};

TEST_F(RendererChoiceTest, AutoProbesOnceThenUsesWhatWasFoundAndAFlagOverrides) {
    EXPECT_EQ(ChooseDrawing("auto", dir), Drawing::Probe) << "nothing known yet";
    RememberDrawing(dir, true);
    EXPECT_EQ(ChooseDrawing("auto", dir), Drawing::Software);
    EXPECT_EQ(ChooseDrawing("gl", dir), Drawing::Gl);
    RememberDrawing(dir, false);
    EXPECT_EQ(ChooseDrawing("auto", dir), Drawing::Gl);
    EXPECT_EQ(ChooseDrawing("software", dir), Drawing::Software);
    // What another kind of display found, or a damaged file, says nothing about this one.
    for (const char* text : {"software wayland\n", "\x01garbage"}) {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before ChooseDrawing reads it.
        std::ofstream(dir / "renderer.txt", std::ios::trunc) << text;
        EXPECT_EQ(ChooseDrawing("auto", dir), Drawing::Probe) << text;
    }
}

}  // namespace
}  // namespace tamsolo
