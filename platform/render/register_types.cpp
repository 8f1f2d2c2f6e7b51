/*
 * Ties the render components, the camera's clear-flag names and the picture and font files to the
 * engine's reflection and resource tables, in one call.
 */
#include "platform/render/register_types.h"

#include "platform/engine/reflection.h"
#include "platform/engine/resources.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace tamsolo {

void RegisterRenderTypes() {
    RegisterEnum<CameraClearFlags>(
        {{"SolidColor", CameraClearFlags::SolidColor}, {"Nothing", CameraClearFlags::Nothing}});
    RegisterType<SpriteRenderer>("SpriteRenderer");
    RegisterType<Camera>("Camera");
    // Both extensions share one loader. It hands the resource path on to Sprite::LoadFile beside
    // the file, while the font loader below ignores that path.
    Resources::RegisterLoader<Sprite>({".png", ".jpg"},
                                      [](const std::filesystem::path& file, const std::string& path) {
                                          return Sprite::LoadFile(file, path);
                                      });
    Resources::RegisterLoader<Font>(
        {".ttf", ".otf"},
        [](const std::filesystem::path& file, const std::string&) { return Font::LoadFile(file); });
}

}  // namespace tamsolo
