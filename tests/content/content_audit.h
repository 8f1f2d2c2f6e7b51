#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tamsolo {

/// What a decoded clip holds: length in seconds, peak and RMS of its samples (full scale = 1).
struct ClipStats {
    double seconds = 0.0;
    double peak = 0.0;
    double rms = 0.0;
};

/// Checks the catalogue against the files under an asset root. Every method returns the problems it
/// found, one readable line each naming the offending resource path; an empty list means all is well.
class ContentAudit {
public:
    /// `strictTemplates`: a template ("Activities/..", "SubMenus/..") must exist as a file; otherwise
    /// a template is checked only when its file is there.
    ContentAudit(std::filesystem::path assetRoot, bool strictTemplates);

    /// Every resource the catalogue names (and the data files it names, in turn) exists and loads,
    /// and the menu, sub-menu, cost and sticker tables hang together.
    std::vector<std::string> AuditCatalogue(const nlohmann::json& catalogue);

    /// One tracing file: chained points, each stroke's gaps within its spacing, all on the canvas and
    /// on the opaque part of the traced picture.
    std::vector<std::string> AuditTracing(const std::string& resource, const nlohmann::json& tracing);

    /// A clip of `file` decodes and lasts between minSeconds and maxSeconds and is not silent.
    static std::vector<std::string> AuditClip(const std::filesystem::path& file, double minSeconds,
                                              double maxSeconds);

    /// The catalogue kinds that have a built activity: those named by `KINDS = (...)` in the generator of
    /// a kind's folder (<activitiesDir>/<kind>/templates.py).
    static std::set<std::string> GeneratedKinds(const std::filesystem::path& activitiesDir);

    /// Decodes an audio file; false when it cannot be read.
    static bool DecodeClip(const std::filesystem::path& file, ClipStats& stats);

    /// Decodes a picture; false when it cannot be read. Fills the size when asked.
    static bool LoadPicture(const std::filesystem::path& file, int* width = nullptr, int* height = nullptr);

    /// Resource paths of every item of this kind the audit has seen, for callers that want to go further.
    const std::vector<std::string>& TracingSeen() const { return tracingSeen; }

private:
    void Walk(const nlohmann::json& node, const std::string& where, std::vector<std::string>& out);
    void CheckResource(const std::string& resource, const std::string& where, std::vector<std::string>& out);
    void CheckTemplate(const std::string& resource, const std::string& where, std::vector<std::string>& out);
    void CheckStructure(const nlohmann::json& catalogue, std::vector<std::string>& out);
    std::filesystem::path File(const std::string& resource, const char* extension) const;

    std::filesystem::path root;
    bool strict;
    const nlohmann::json* current = nullptr;
    std::vector<std::string> checked;
    std::vector<std::string> tracingSeen;
};

}  // namespace tamsolo
