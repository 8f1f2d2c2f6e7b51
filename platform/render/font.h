#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/asset.h"

typedef struct _TTF_Font TTF_Font;

namespace tamsolo {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A TrueType or OpenType font file; each point size (and style) is opened once, on first use.
class Font : public Asset {
public:
    /// Loads the file (it must open at some size); nullptr with an error line naming it otherwise.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& file);
    /// The children's font of the system (Comic Neue Bold), else DejaVu Sans; one error line and nullptr
    /// when neither is installed.
    static std::shared_ptr<Font> Default();

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    /// The font opened at `pointSize` (clamped to 1..1000); nullptr when the file cannot be opened.
    TTF_Font* At(int pointSize, FontStyle style = FontStyle::Normal);
    /// Distance between baselines at this size, in pixels.
    int LineHeight(int pointSize, FontStyle style = FontStyle::Normal);

private:
    explicit Font(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path file_;
    std::map<std::pair<int, FontStyle>, TTF_Font*> opened_;
};

}  // namespace tamsolo
