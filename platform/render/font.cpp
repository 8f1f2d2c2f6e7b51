/*
 * Finds font files and hands out SDL_ttf handles for them, one per point size and style. Default
 * searches the system and passes each hit to LoadFile, which proves the file by opening one size
 * through At; LineHeight goes through At as well. At starts the library on demand and fills the
 * map of open handles. The destructor closes them, so a handle must not be used after its Font is
 * gone.
 */
#include "platform/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/log.h"

namespace tamsolo {

namespace {

// A running library is left as it is, and after a failed start the next call tries again.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}

int StyleFlags(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case FontStyle::Normal:
            break;
    }
    return TTF_STYLE_NORMAL;
}

// Known places first, then a walk of the system's font folders for the file name.
std::filesystem::path FindSystemFont(const std::string& fileName,
                                     const std::vector<std::filesystem::path>& known) {
    std::error_code ec;
    for (const auto& path : known) {
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        // A missing folder or a failed step ends the walk of this root, and the next root is
        // tried. The first file with the name wins.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName) return it->path();
        }
        ec.clear();
    }
    return {};
}

}  // namespace

Font::~Font() {
    // Handles cannot be closed once the library is shut down, which may already have happened when
    // the static default font is destroyed at exit.
    if (!TTF_WasInit()) return;
    for (auto& [key, font] : opened_) {
        if (font) TTF_CloseFont(font);
    }
}

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& file) {
    if (!EnsureTtf()) return nullptr;
    std::shared_ptr<Font> font(new Font(file));
    // The probe stays in the map, so a later request for size 16 in normal style reuses it.
    if (!font->At(16)) {
        Log::Error("font " + file.string() + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // The search runs once and its result is kept even when null, so a font installed later is not
    // noticed until a restart.
    static const std::shared_ptr<Font> font = [] {
        const std::array<std::pair<const char*, std::vector<std::filesystem::path>>, 3> choices{{
            {"ComicNeue-Bold.otf",
             {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
              "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"}},
            {"ComicNeue-Bold.ttf", {}},
            {"DejaVuSans.ttf", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
        }};
        for (const auto& [name, known] : choices) {
            std::filesystem::path path = FindSystemFont(name, known);
            if (path.empty()) continue;
            // A file that is found but does not open falls through to the next name.
            if (auto loaded = LoadFile(path)) return loaded;
        }
        Log::Error("text: no font found (install fonts-comic-neue or fonts-dejavu-core); texts stay empty");
        return std::shared_ptr<Font>();
    }();
    return font;
}

TTF_Font* Font::At(int pointSize, FontStyle style) {
    // Clamping before the key is built lets 0 and 1 share one entry, and 5000 use that of 1000.
    pointSize = std::clamp(pointSize, 1, 1000);
    auto key = std::make_pair(pointSize, style);
    if (auto it = opened_.find(key); it != opened_.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), pointSize);
    if (font) TTF_SetFontStyle(font, StyleFlags(style));
    // A failure is kept too, so a broken file is not reopened for every text.
    opened_[key] = font;
    return font;
}

int Font::LineHeight(int pointSize, FontStyle style) {
    TTF_Font* font = At(pointSize, style);
    return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace tamsolo
