#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace tamsolo {

class Text;

/// The grown-ups' captions switch, off by default, kept in the key-value store.
namespace Captions {
inline constexpr const char* kKey = "Captions";
bool On();
void Set(bool on);
}  // namespace Captions

/// Shows the words of the line the voice channel plays, while it plays, when captions are on: for a
/// child who cannot hear, or a noisy room. A clip without words on record shows nothing.
class CaptionStrip : public Component {
public:
    static void describe(Type<CaptionStrip>& t);

    Ref<GameObject> panel;
    Ref<Text> caption;
    /// Each voice clip's resource path and its words, in the same order.
    std::vector<std::string> clips;
    std::vector<std::string> texts;

    void Awake() override;
    void LateUpdate() override;

    /// The words of a clip ("" when none are on record).
    const std::string& WordsOf(const std::string& clip) const;

private:
    std::unordered_map<std::string, size_t> index_;
    std::string shown_;
};

}  // namespace tamsolo
