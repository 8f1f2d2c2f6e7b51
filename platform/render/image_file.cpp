#include "platform/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace tamsolo {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        SetError(error, IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * row],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (out.empty()) {
        SetError(error, "the picture is empty");
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<PixelBuffer> DecodeImageFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        SetError(error, "no such file");
        return std::nullopt;
    }
    return FromSurface(IMG_Load(file.c_str()), error);
}

std::optional<PixelBuffer> DecodeImageBytes(std::span<const uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "no data");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, /*freesrc=*/1), error);
}

bool SaveImageFile(const PixelBuffer& pixels, const std::filesystem::path& file, ImageFormat format,
                   std::string* error, int jpegQuality) {
    if (pixels.empty()) {
        SetError(error, "nothing to save");
        return false;
    }
    // The pixels are only read; SDL's surface type wants a non-const pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                           pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, SDL_GetError());
        return false;
    }
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(getpid());
    const int result = format == ImageFormat::Jpeg ? IMG_SaveJPG(surface, temp.c_str(), jpegQuality)
                                                   : IMG_SavePNG(surface, temp.c_str());
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (result != 0) {
        SetError(error, IMG_GetError());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        SetError(error, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tamsolo
