/*
 * Turns ad values into text and makes their names known to the engine's reflection. The name
 * functions and ToString methods depend only on the value they are given, while describe and
 * RegisterAdEnums pass field and enumerator names to the templates. Position names stand both in a
 * switch and in a registration table, so a new position needs an entry in each.
 */
#include "platform/sdk/ad_types.h"
#include "platform/engine/reflection.h"

namespace tamsolo {

void AdSize::describe(Type<AdSize>& t) {
    t.field("width", &AdSize::width).field("height", &AdSize::height);
}

const char* AppStateName(AppState state) {
    // Any value but Foreground reads as Background, even one cast from an unlisted integer.
    return state == AppState::Foreground ? "Foreground" : "Background";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached only by a value outside the enumeration, such as one cast from 7.
    return "Top";
}

std::string AdError::ToString() const {
    // Message "No fill", code 3 and domain "ads" give "No fill (code 3, ads)".
    return message + " (code " + std::to_string(code) + ", " + domain + ")";
}

std::string ResponseInfo::ToString() const {
    return "{ responseId: " + responseId + ", adSource: " + adSource + " }";
}

void RegisterAdEnums() {
    RegisterEnum<AdPosition>({{"Top", AdPosition::Top},
                              {"Bottom", AdPosition::Bottom},
                              {"TopLeft", AdPosition::TopLeft},
                              {"TopRight", AdPosition::TopRight},
                              {"BottomLeft", AdPosition::BottomLeft},
                              {"BottomRight", AdPosition::BottomRight},
                              {"Center", AdPosition::Center}});
    RegisterEnum<ScreenOrientation>({{"Portrait", ScreenOrientation::Portrait},
                                     {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
                                     {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
                                     {"LandscapeRight", ScreenOrientation::LandscapeRight},
                                     {"AutoRotation", ScreenOrientation::AutoRotation}});
}

}  // namespace tamsolo
