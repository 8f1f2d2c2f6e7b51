/*
 * Checks how the drawing mode is picked from a setting, a remembered result in renderer.txt and a
 * probe for the GL renderer's name. Most tests pass a fake probe and a temporary folder to
 * ChooseDrawing, so that they can count how often the probe is asked. The last test runs real
 * child processes through ProbeGlInChild and needs neither.
 */
#include "app/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace tamsolo {
namespace {

using Drawing = Window::Options::Drawing;

class RendererChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before SDL starts its video, which is when the driver is picked; the dummy driver
        // needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so TearDown must empty it for the next.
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

// A probe that says what it is told and counts how often it was asked.
struct FakeProbe {
    // nullopt stands for a probe that could not run, which is different from one that ran and
    // found no GL.
    std::optional<std::string> answer;
    int asked = 0;
    // The returned probe points back at this object, so the FakeProbe must outlive it; in return,
    // asked counts across repeated calls.
    GlProbe probe() {
        return [this] {
            ++asked;
            return answer;
        };
    }
};

TEST_F(RendererChoiceTest, AutoProbesOnceThenUsesWhatWasFoundAndAFlagOverrides) {
    FakeProbe none{std::nullopt};
    EXPECT_EQ(ChooseDrawing("auto", dir, none.probe()), Drawing::Probe) << "nothing known and no probe ran";
    // True remembers software drawing, false GL.
    RememberDrawing(dir, true);
    EXPECT_EQ(ChooseDrawing("auto", dir, none.probe()), Drawing::Software);
    EXPECT_EQ(ChooseDrawing("gl", dir, none.probe()), Drawing::Gl);
    RememberDrawing(dir, false);
    EXPECT_EQ(ChooseDrawing("auto", dir, none.probe()), Drawing::Gl);
    EXPECT_EQ(ChooseDrawing("software", dir, none.probe()), Drawing::Software);
    // Only the first call asked. Later "auto" calls used the remembered result, and "gl" and
    // "software" need no probe.
    EXPECT_EQ(none.asked, 1);
    // What another kind of display found, an older file without the drivers' stamp, or a damaged file,
    // says nothing about this one.
    for (const char* text : {"software wayland\n", "software dummy\n", "\x01garbage"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // ChooseDrawing reads it.
        std::ofstream(dir / "renderer.txt", std::ios::trunc) << text;
        EXPECT_EQ(ChooseDrawing("auto", dir, none.probe()), Drawing::Probe) << text;
    }
}

TEST_F(RendererChoiceTest, AProbeDecidesBeforeTheWindowAndIsKeptUntilTheGlDriversChange) {
    struct Case {
        std::optional<std::string> found;
        Drawing drawing;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Drawing::Software},
        {"softpipe", Drawing::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Drawing::Gl},
        {"", Drawing::Software},  // no GL at all
    };
    for (const Case& c : cases) {
        // Each case starts with nothing remembered, or the previous case's result would answer for
        // it.
        std::filesystem::remove(dir / "renderer.txt");
        FakeProbe fake{c.found};
        EXPECT_EQ(ChooseDrawing("auto", dir, fake.probe()), c.drawing) << *c.found;
        // The second call must give the same answer from the file, leaving the count at 1.
        EXPECT_EQ(ChooseDrawing("auto", dir, fake.probe()), c.drawing) << *c.found;
        EXPECT_EQ(fake.asked, 1) << "what a probe found is kept: " << *c.found;
    }
    // Another GL vendor chosen at run time is another GL: found out anew.
    FakeProbe gpu{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    // The last case left Software remembered, so getting Gl, with one question asked, shows that
    // the old result was dropped.
    setenv("__GLX_VENDOR_LIBRARY_NAME", "nvidia", 1);
    EXPECT_EQ(ChooseDrawing("auto", dir, gpu.probe()), Drawing::Gl);
    // The environment belongs to the whole process, so the variable is cleared for the tests that
    // follow.
    unsetenv("__GLX_VENDOR_LIBRARY_NAME");
    EXPECT_EQ(gpu.asked, 1);
}

TEST(GlProbeProcessTest, ReadsTheFirstLineAndTakesAFailureOrAHangAsNoGl) {
    struct Case {
        std::vector<std::string> command;
        std::optional<std::string> found;
    };
    // A name counts only if its line is complete and the command succeeds: "half" is lost to exit
    // 1, and the printf text to its missing newline. With exec, sleep takes over the shell's own
    // process, so killing the child ends the sleep too.
    const Case cases[] = {
        {{"/bin/sh", "-c", "echo 'llvmpipe (LLVM 15)'; echo more"}, "llvmpipe (LLVM 15)"},
        {{"/bin/sh", "-c", "echo half; exit 1"}, ""},
        {{"/bin/sh", "-c", "printf 'no end of line'"}, ""},
        {{"/bin/sh", "-c", "exec sleep 30"}, ""},
        {{"/nonexistent/probe"}, std::nullopt},  // no probe ran: the window tries GL itself
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ProbeGlInChild(c.command, 0.5), c.found) << c.command.back();
        // Ten seconds leaves a slow machine ample room over the 0.5 second limit, yet is well
        // short of the 30 second sleep.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
            << "a hung probe is killed";
    }
}

}  // namespace
}  // namespace tamsolo
