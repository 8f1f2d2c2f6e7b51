#pragma once

#include <filesystem>
#include <fstream>

#include "platform/engine/reflection.h"

namespace tamsolo::test {

/// The content catalogue as the assets hold it: what the menus and activities are built from.
inline Json Catalogue() {
    std::ifstream in(std::filesystem::path(TAMSOLO_ASSET_DIR) / "Content" / "catalogue.json");
    return Json::parse(in);
}

}  // namespace tamsolo::test
