#pragma once

#include <string>

namespace tamsolo {

/// Scene numbers, resource folders and the app's links.
struct Constants {
    static constexpr const char* menuFolderPath = "Menues/";
    static constexpr const char* imagesFolderPath = "Assets/Images/";
    static constexpr int main_SceneID = 1;
    static constexpr int kidsWorld_SceneID = 2;

    // Links (settings: changed here, in one place).
    static inline std::string appLink = "https://tamsolo.example/store/academy";
    static inline std::string privacyPolicy = "https://tamsolo.example/privacy";
    static inline std::string fb = "https://tamsolo.example/social";
    static inline std::string serverPrefsLink =
        "https://config.tamsolo.example/gamesdata/games_server_data.json";
};

}  // namespace tamsolo
