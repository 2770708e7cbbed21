#pragma once

#include <string>
#include <vector>

namespace blendrix {

class PreferenceStore;

// Where the desktop window opens: the size and position the player left it at,
// kept in the preferences on close and checked on the way back in, since the
// displays may have changed in between.
struct WindowPlacement {
    static constexpr int MIN_SIDE = 200;
    static constexpr int MAX_SIDE = 16384;
    // At least this much of the window has to lie on a display to be reachable.
    static constexpr int MIN_VISIBLE = 64;

    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };

    int width = 540;
    int height = 960;
    bool hasPosition = false;  // false: centred
    int x = 0, y = 0;
    bool fullscreen = false;

    // The stored placement, or `defaults` for what is missing or no longer fits
    // (logged as a warning). An empty `displays` skips the position check.
    static WindowPlacement Read(PreferenceStore& store, const std::vector<Area>& displays,
                                const WindowPlacement& defaults);
    void Store(PreferenceStore& store) const;
};

}  // namespace blendrix
