#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tamsolo {

/// One child of the family: a number that names its folder (children/<id> in the data folder), the name a
/// grown-up typed and the animal that stands for the child where reading is not expected.
struct ChildProfile {
    int id = 0;
    std::string name;
    std::string animal;
    bool operator==(const ChildProfile&) const = default;
};

/// Up to four children on one device, each with its own data folder (save file, settings store and
/// whatever else a screen keeps there), listed in "children.json" at the root of the data folder.
/// A data folder without that file is today's single child, at the root: nothing moves until a grown-up
/// adds a second child, when the root's files are copied into child one's folder (ProfileMigration).
/// A world service; main thread only.
class Profiles {
public:
    static constexpr int kMaxChildren = 4;
    static constexpr int kMaxNameLength = 24;  // code points, as the record's name
    static constexpr const char* kFileName = "children.json";
    static constexpr const char* kFolder = "children";

    /// The avatar animals: a picture under Pictures/Animals and a word clip under Audio/Voice/Words each.
    static const std::vector<std::string>& Animals();
    static std::string PicturePath(const std::string& animal);
    static std::string WordClipPath(const std::string& animal);

    /// Reads the profiles at the data folder's root and points the data folder at the current child. A
    /// migration a kill cut short is finished or undone first; a damaged profiles file is set aside and
    /// the list made again from the children's folders (one log line). Without profiles nothing changes.
    static void Open();
    /// True once the family has more than the root's one child (the profiles file exists).
    static bool InUse();
    /// The children in order; the root's single child (id 1) when profiles are not in use.
    static std::vector<ChildProfile> Children();
    static int Current();
    static ChildProfile CurrentChild();
    /// True when a child is to be chosen at the start: more than one.
    static bool ShowPicker();

    /// Makes `id` the current child: saves the settings store and the record, points the data folder at
    /// the child's folder and loads its record and settings. Refused (false, one log line) for an unknown
    /// child, or when what was changed could not be saved (nothing is lost then).
    static bool Switch(int id);
    /// Adds a child with this name (trimmed; empty gives "Child N") and animal (empty: the first one no
    /// child has); migrates the root's child first. Returns the new id, or 0 when refused (one log line).
    static int Add(const std::string& name, const std::string& animal = "");
    static bool Rename(int id, const std::string& name);
    static bool SetAnimal(int id, const std::string& animal);
    /// Takes a child off the list and moves its folder aside (children/removed-<id>-<time>), never
    /// deleting it; the last child cannot be removed. The current child's removal makes the first
    /// one left current.
    static bool Remove(int id);

    /// A child's folder, relative to the root.
    static std::filesystem::path FolderOf(int id);
};

/// Today's single data folder into child one's folder, in steps that a kill at any point leaves
/// readable and that a later run finishes: copy the root's own files into children/.incoming-1, rename
/// that to children/1, then write the profiles file (the mark). Until the mark the root is what the app
/// reads; the root's files are never removed.
namespace ProfileMigration {
enum Step { Copied = 1, Renamed = 2, Marked = 3 };
/// Called after each step (tests stop or kill the process there).
using Hook = std::function<void(Step)>;
/// The files of the root that every child shares and that stay where they are.
bool IsShared(const std::string& name);
/// Runs the steps not done yet; false (with `error`) when one failed, the root being as it was.
bool Run(const std::filesystem::path& root, const ChildProfile& first, std::string& error,
         const Hook& after = {});
}  // namespace ProfileMigration

}  // namespace tamsolo
