/*
 * Covers the ways a frame leaves the renderer as an image file, and how a window is set up and
 * drawn to. The screenshot tests step the fixture's host, capture into a data folder below the
 * fixture's own, then decode the file or read its first bytes to judge what was written. The
 * window tests need no fixture: one group feeds argument lists to the parser, and the last test
 * opens a window, draws to it and reads the pixels back.
 */
#include <fstream>

#include "platform/render/image_file.h"
#include "platform/render/screen_capture.h"
#include "platform/render/window.h"
#include "render_fixture.h"

namespace tamsolo::test {
namespace {

// Gives the first four bytes of a file, which tell its format whatever its extension. The array
// starts zeroed and the length is passed explicitly, so a missing or shorter file yields zero
// bytes in place of what could not be read, and the comparison simply fails.
std::string Magic(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char bytes[4] = {};
    in.read(bytes, 4);
    return std::string(bytes, 4);
}

TEST_F(RenderTest, ScreenshotIsWrittenAndReplacedWhole) {
    const std::filesystem::path data = Folder() / "data";
    AddSprite("S", Solid(40, 40, Color::Yellow()), {0, 0, 0});
    host->Step();
    // SetUp makes only the parent folder, so the capture has to create the data folder itself.
    ASSERT_TRUE(CaptureScreenshot(data, "Screenshot.png"));
    auto first = DecodeImageFile(data / "Screenshot.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 400);
    EXPECT_TRUE(ColorNear(first->At(200, 100), Color::Yellow()));
    EXPECT_TRUE(ColorNear(first->At(5, 5), kBackground));

    // Changed but not yet drawn: the capture draws the current screen first.
    camera->SetBackgroundColor(Color::Red());
    ASSERT_TRUE(CaptureScreenshot(data, "Screenshot.png"));
    auto second = DecodeImageFile(data / "Screenshot.png");
    ASSERT_TRUE(second);
    EXPECT_TRUE(ColorNear(second->At(5, 5), Color::Red()));
    // One entry after two captures means the second took the first one's place and left no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), std::filesystem::directory_iterator()),
              1);
}

TEST_F(RenderTest, ScreenshotFormatIsPngUnlessJpegIsAskedFor) {
    const std::filesystem::path data = Folder() / "data";
    host->Step();
    ASSERT_TRUE(CaptureScreenshot(data, "Screen.jpg"));
    // The format comes from the argument, not from the name: a .jpg name without a format still
    // gets PNG bytes.
    EXPECT_EQ(Magic(data / "Screen.jpg"), "\x89PNG");
    ASSERT_TRUE(CaptureScreenshot(data, "Screen.jpg", ImageFormat::Jpeg));
    EXPECT_EQ(Magic(data / "Screen.jpg").substr(0, 3), "\xFF\xD8\xFF");
    auto jpeg = DecodeImageFile(data / "Screen.jpg");
    ASSERT_TRUE(jpeg);
    // JPEG is lossy, so the flat background may come back slightly off; hence the wider tolerance.
    EXPECT_TRUE(ColorNear(jpeg->At(200, 100), kBackground, 0.05f));
}

TEST_F(RenderTest, ScreenshotNameCannotLeaveTheFolder) {
    const std::filesystem::path data = Folder() / "data";
    host->Step();
    for (const char* name : {"../escape.png", "sub/shot.png", "", ".."}) {
        // Clearing per name makes the count below mean exactly one error line for this name, not a
        // running total.
        host->log().Clear();
        EXPECT_FALSE(CaptureScreenshot(data, name)) << name;
        EXPECT_EQ(host->log().Count(Log::Level::Error), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder() / "escape.png"));
}

TEST_F(RenderTest, TestHostSavesItsFrame) {
    host->Step();
    ASSERT_TRUE(host->SaveScreenshot(Folder() / "frame.png"));
    auto saved = DecodeImageFile(Folder() / "frame.png");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(ColorNear(saved->At(0, 0), kBackground));
}

// The sizes and the fullscreen flag are compared only when ok is true; the failing cases fill them
// with zeros that are not looked at.
struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    int width, height;
    bool fullscreen;
};

class WindowArgsTest : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(WindowArgsTest, ReadsSizeAndFullscreen) {
    const ArgsCase& c = GetParam();
    Window::Options options;
    std::string error;
    // The options start from their defaults, so the None case also pins those at 1280×720.
    EXPECT_EQ(Window::ParseArgs(c.args, options, &error), c.ok) << error;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowArgsTest,
    ::testing::Values(ArgsCase{"None", {}, true, 1280, 720, false},
                      ArgsCase{"FullscreenAmongOthers", {"--fullscreen", "--other"}, true, 1280, 720, true},
                      ArgsCase{"SizeSeparate", {"--size", "800x600"}, true, 800, 600, false},
                      ArgsCase{"SizeTallTurnedLandscape", {"--size=600x800"}, true, 800, 600, false},
                      ArgsCase{"SizeMissingValue", {"--size"}, false, 0, 0, false},
                      ArgsCase{"SizeNoHeight", {"--size=800"}, false, 0, 0, false},
                      ArgsCase{"SizeNegative", {"--size=-5x100"}, false, 0, 0, false},
                      ArgsCase{"SizeTooLarge", {"--size=99999x100"}, false, 0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Window, OpensWithoutADisplayAndSaysVsyncIsNotReal) {
    // Tests run on SDL's dummy video driver: a window with a software renderer and no display to wait on.
    Window::Options options;
    options.width = 320;
    options.height = 200;
    std::unique_ptr<Window> window = Window::Create(options);
    ASSERT_TRUE(window);
    EXPECT_NE(window->sdlWindow(), nullptr);
    EXPECT_FALSE(window->vsync());
    EXPECT_GT(window->refreshRate(), 0);
    DrawList list;
    list.AddRect(nullptr, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::Green());
    window->renderer().Draw(list, Color::Black());
    // Read before Present, because SDL leaves the back buffer's content undefined once it has been
    // presented.
    PixelBuffer frame = window->renderer().ReadPixels();
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(ColorNear(frame.At(5, 5), Color::Green()));
    window->renderer().Present();
}

}  // namespace
}  // namespace tamsolo::test
