#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/options.h"
#include "app/renderer_choice.h"

int main(int argc, char** argv) {
    // The short process that finds out which GL this machine has, so the app never loads it for nothing.
    if (argc == 2 && std::string(argv[1]) == "--probe-gl") return tamsolo::RunGlProbe();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = tamsolo::ParseAppOptions(args, error);
    if (!options) {
        std::cerr << "tamsolo-academy: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << tamsolo::AppUsage();
        return 0;
    }
    if (options->version) {
        std::cout << "tamsolo-academy " TAMSOLO_VERSION "\n";
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page's frame loop outlives main: the app lives on the heap for as long as the page.
    static auto* app = new tamsolo::App(*options);
    return app->Run();
#else
    tamsolo::App app(*options);
    return app.Run();
#endif
}
