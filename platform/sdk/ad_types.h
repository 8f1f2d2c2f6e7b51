#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/type_info.h"

namespace tamsolo {

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    /// The standard 320 × 50 banner.
    static constexpr AdSize Banner() { return {320, 50}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
    static void describe(Type<AdSize>& t);
};

/// Where a banner sits on screen; the values are the positions' indices.
enum class AdPosition : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

/// How the screen is held; passed with app-open requests so the ad fits it.
enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

/// Whether the app is in front of the user.
enum class AppState : int32_t { Background = 0, Foreground = 1 };

/// "Background" or "Foreground".
const char* AppStateName(AppState state);
const char* AdPositionName(AdPosition position);

/// The formats a network serves.
enum class AdFormat : int32_t { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

/// What one ad earned: an amount in micros of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

/// Why a show failed.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    /// "<message> (code <code>, <domain>)", for log lines.
    std::string ToString() const;
};

/// Why a load failed.
struct LoadAdError : AdError {};

/// Where an ad came from.
struct ResponseInfo {
    std::string responseId;
    std::string adSource;
    /// "{ responseId: ..., adSource: ... }", for log lines.
    std::string ToString() const;
};

/// What a rewarded format grants once watched.
struct Reward {
    std::string type;
    double amount = 0;
};

/// Options of one ad request. A default request carries nothing: no keywords, extras or consent flags.
struct AdRequest {
    std::vector<std::string> keywords;
};

/// What the network reports when initialisation completes.
struct InitializationStatus {
    bool ready = true;
};

/// Names for templates ("pos": "Bottom" as well as "pos": 1).
void RegisterAdEnums();

}  // namespace tamsolo
