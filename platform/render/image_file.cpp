/*
 * Reads pictures from files or memory into RGBA pixels and writes them back as PNG or JPEG. Asset
 * reading splits by file extension: a PNG goes through libpng directly, by way of ReadPng and
 * RunPng, and anything else through SDL_image and FromSurface. The libpng route can stop after the
 * header or decode straight into a padded buffer. Failures come back as an empty result or false,
 * with a text in the optional error string.
 */
#include "platform/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace tamsolo {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Takes over the loaded surface and frees it whether or not the conversion works. A null surface
// is accepted and reported as the load failure it stands for, so callers can pass a loader's
// result straight in.
std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        SetError(error, IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any byte order of the
    // machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because a surface may pad its rows: a picture 3 pixels wide has 12 bytes
    // of pixels per row, but its pitch can be larger.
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

// Larger sides are refused before anything is allocated for them.
constexpr png_uint_32 kMaxSide = 16384;

// One libpng read. Plain data only: libpng leaves a failing read by a long jump back into RunPng.
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool headerOnly = false;
    int padding = 0;
    int width = 0;
    int height = 0;
    uint8_t* pixels = nullptr;  // new[]; the caller owns it, also after a failure
    png_bytep* rows = nullptr;  // new[]; likewise
    // Empty means that no reason was recorded; ReadPng then reports a general one.
    char message[200] = "";
};

// libpng requires that an error handler does not return, so it jumps to the setjmp in RunPng. The
// text is copied first, cut to 199 characters, because the message need not outlive the jump.
void PngError(png_structp png, png_const_charp message) {
    auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

bool RunPng(PngRead& r) {
    // Returns zero when set and nonzero when PngError jumps back. The buffers hang on the struct
    // rather than on locals, so their pointers survive the jump and ReadPng can free them.
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, r.file);
    // Our own files: the checksums cost a pass over every byte, and a broken structure still fails.
    png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_crc_action(r.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_read_info(r.png, r.info);
    const png_uint_32 w = png_get_image_width(r.png, r.info), h = png_get_image_height(r.png, r.info);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        std::snprintf(r.message, sizeof r.message, "a picture of %ux%u pixels is not drawn", w, h);
        return false;
    }
    r.width = static_cast<int>(w);
    r.height = static_cast<int>(h);
    if (r.headerOnly) return true;
    // These steps bring every PNG colour type to 8-bit RGBA: palettes, low-bit greys and
    // transparency entries are expanded, 16-bit samples cut to 8, grey spread to three channels,
    // and an alpha of 255 added where there is none. The row layout below relies on 4 bytes per
    // pixel.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    // Must follow all the transformations above, since it fixes the row format that the read will
    // deliver.
    png_read_update_info(r.png, r.info);
    const size_t pitch = (static_cast<size_t>(w) + 2 * static_cast<size_t>(r.padding)) * 4;
    const size_t lines = static_cast<size_t>(h) + 2 * static_cast<size_t>(r.padding);
    r.pixels = new uint8_t[pitch * lines];  // not cleared: every byte is written before it is read
    r.rows = new png_bytep[h];
    // Each row pointer skips the frame. With width 10 and padding 2 the pitch is 56 bytes, so the
    // first row starts at 2 * 56 + 2 * 4 = 120. The frame's own bytes are left unset.
    for (png_uint_32 y = 0; y < h; ++y)
        r.rows[y] =
            r.pixels + (y + static_cast<size_t>(r.padding)) * pitch + static_cast<size_t>(r.padding) * 4;
    png_read_image(r.png, r.rows);
    return true;
}

// Judges by the name alone, in any letter case. A JPEG named .png is therefore refused by
// ReadPng's signature test and does not fall back to the other decoder.
bool IsPng(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Reads the header, and with `headerOnly` false the whole picture, of a PNG file.
bool ReadPng(const std::filesystem::path& file, PngRead& r, std::string* error) {
    r.file = std::fopen(file.c_str(), "rb");
    if (!r.file) {
        SetError(error, std::strerror(errno));
        return false;
    }
    unsigned char signature[8];
    bool ok = std::fread(signature, 1, 8, r.file) == 8 && png_sig_cmp(signature, 0, 8) == 0;
    if (!ok) std::snprintf(r.message, sizeof r.message, "not a PNG file");
    if (ok) {
        // The struct is handed over as the error pointer, which is how PngError finds it again.
        r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, PngError, PngWarning);
        r.info = r.png ? png_create_info_struct(r.png) : nullptr;
        ok = r.info != nullptr;
        if (ok) {
            // The signature has already been consumed from the file, so libpng must be told not to
            // expect it.
            png_set_sig_bytes(r.png, 8);
            ok = RunPng(r);
        }
    }
    if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
    std::fclose(r.file);
    delete[] r.rows;
    r.rows = nullptr;
    if (!ok) {
        // A failed decode may have allocated its pixels already. They are released here, so
        // callers of ReadPng receive a buffer to own only after a full read that succeeded.
        delete[] r.pixels;
        r.pixels = nullptr;
        SetError(error, r.message[0] ? r.message : "cannot be read");
    }
    return ok;
}

}  // namespace

std::optional<RectInt> ReadImageSize(const std::filesystem::path& file, std::string* error) {
    if (IsPng(file)) {
        PngRead read;
        read.headerOnly = true;
        if (!ReadPng(file, read, error)) return std::nullopt;
        return RectInt{0, 0, read.width, read.height};
    }
    std::optional<PixelBuffer> pixels = DecodeImageFile(file, error);
    if (!pixels) return std::nullopt;
    return RectInt{0, 0, pixels->width, pixels->height};
}

std::optional<FramedPixels> DecodeAssetImage(const std::filesystem::path& file, int padding,
                                             std::string* error) {
    padding = std::max(0, padding);
    FramedPixels out;
    out.padding = padding;
    if (IsPng(file)) {
        PngRead read;
        read.padding = padding;
        if (!ReadPng(file, read, error)) return std::nullopt;
        out.width = read.width;
        out.height = read.height;
        // The buffer came from new[], which matches the array form of unique_ptr that now owns it.
        out.bytes.reset(read.pixels);
        return out;
    }
    std::optional<PixelBuffer> pixels = DecodeImageFile(file, error);
    if (!pixels) return std::nullopt;
    out.width = pixels->width;
    out.height = pixels->height;
    // Same layout as the PNG route, so the result does not depend on the file's format.
    out.bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(out.pitch()) *
                                                          static_cast<size_t>(out.height + 2 * padding));
    const PixelView place = out.view();
    for (int y = 0; y < out.height; ++y)
        std::memcpy(const_cast<uint8_t*>(place.row(y)), pixels->view().row(y),
                    static_cast<size_t>(out.width) * 4);
    return out;
}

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
    // The stream reads the caller's bytes in place without a copy, and the loader closes it even
    // when decoding fails.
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
    // The temporary name stays in the target's folder because a rename cannot cross file systems.
    // The process id keeps two processes saving the same picture apart: a.png becomes
    // a.png.tmp-123 in process 123.
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(getpid());
    const int result = format == ImageFormat::Jpeg ? IMG_SaveJPG(surface, temp.c_str(), jpegQuality)
                                                   : IMG_SavePNG(surface, temp.c_str());
    // Frees the surface's own record; the pixels still belong to the caller's buffer.
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (result != 0) {
        SetError(error, IMG_GetError());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is taken before the removal below, which overwrites the error code.
        SetError(error, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tamsolo
