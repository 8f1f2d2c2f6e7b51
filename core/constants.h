#pragma once

#include <string>

#include "platform/engine/world_static.h"

namespace tamsolo {

/// Scene numbers, resource folders and the app's links.
struct Constants {
    static constexpr const char* menuFolderPath = "Menues/";
    static constexpr const char* imagesFolderPath = "Assets/Images/";
    static constexpr int main_SceneID = 1;
    static constexpr int kidsWorld_SceneID = 2;

    // Links (settings: the defaults here, in one place; a world may set its own).
    static inline WorldStatic<std::string, struct AppLinkSlot> appLink{
        "https://tamsolo.example/store/academy"};
    static inline WorldStatic<std::string, struct PrivacyPolicySlot> privacyPolicy{
        "https://tamsolo.example/privacy"};
    static inline WorldStatic<std::string, struct SocialLinkSlot> fb{"https://tamsolo.example/social"};
    static inline WorldStatic<std::string, struct ServerPrefsLinkSlot> serverPrefsLink{
        "https://config.tamsolo.example/gamesdata/games_server_data.json"};
};

}  // namespace tamsolo
