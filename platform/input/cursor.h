#pragma once

namespace tamsolo {

/// The pointer's arrow over the window. Without a window only the wish is kept.
class Cursor {
public:
    static bool visible();
    static void SetVisible(bool value);
};

}  // namespace tamsolo
