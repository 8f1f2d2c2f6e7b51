#pragma once

#include <string>

namespace tamsolo {

/// Base of everything loaded by resource path (templates, sprites, clips, fonts, data assets).
/// Assets are shared (std::shared_ptr) and live as long as the cache keeps them (see
/// Resources::ReleaseUnused).
class Asset {
public:
    virtual ~Asset() = default;

    /// The resource path it was loaded from ("Stickers/star"), empty for assets made in code.
    const std::string& ResourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

private:
    std::string resourcePath_;
};

}  // namespace tamsolo
