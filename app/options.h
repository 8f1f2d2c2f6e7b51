#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamsolo {

/// The app's command line.
struct AppOptions {
    std::string dataDir;      ///< --data-dir: where the save file, settings and log live
    bool fullscreen = false;  ///< --fullscreen
    int width = 1280;         ///< --windowed WxH
    int height = 720;
    bool headless = false;          ///< --headless: no window, no sound device
    int frames = -1;                ///< --frames N: stop after N frames (-1: run until closed)
    std::optional<uint32_t> seed;   ///< --seed N: repeatable random draws
    std::string script;             ///< --script FILE: steps to carry out, then exit
    std::string scene;              ///< --scene NAME: open this scene file instead of the boot scene
    std::string assetDir;           ///< --assets DIR: another asset folder (development)
    std::string configUrl;          ///< --config-url URL: where the online configuration is fetched
    std::string renderer = "auto";  ///< --renderer auto|gl|software
    bool help = false;
    bool version = false;  ///< --version
};

/// Parses argv; on a bad flag returns nullopt and sets `error` to a one-line message.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);

/// The --help text.
std::string AppUsage();

}  // namespace tamsolo
