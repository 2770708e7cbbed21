/*
 * Restores the window's size, position and fullscreen flag from the preference store, and writes
 * them back. Read starts from the defaults and takes over stored values in stages: fullscreen,
 * size, then position. It returns at the first missing or unusable stage, so a position is
 * accepted only together with a valid size.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"
#include "platform/PreferenceStore.h"

namespace blendrix {

namespace {
constexpr const char* KEY_WIDTH = "windowWidth";
constexpr const char* KEY_HEIGHT = "windowHeight";
constexpr const char* KEY_X = "windowX";
constexpr const char* KEY_Y = "windowY";
constexpr const char* KEY_FULLSCREEN = "fullscreen";

// Coordinates beyond this are no desktop's.
constexpr int MAX_COORDINATE = 1 << 20;

bool SideOk(int v) {
    return v >= WindowPlacement::MIN_SIDE && v <= WindowPlacement::MAX_SIDE;
}

// Length shared by two ranges; disjoint ranges give a negative difference, clamped to 0. A window
// from -100 to 700 on a display from 0 to 1920 shares 700.
long long Overlap(long long a0, long long a1, long long b0, long long b1) {
    return std::max(0LL, std::min(a1, b1) - std::max(a0, b0));
}
}  // namespace

WindowPlacement WindowPlacement::Read(PreferenceStore& store, const std::vector<Area>& displays,
                                      const WindowPlacement& defaults) {
    WindowPlacement out = defaults;
    out.fullscreen = store.GetInt(KEY_FULLSCREEN, defaults.fullscreen ? 1 : 0) == 1;
    // One stored side is enough to go on; the other then falls back to its default.
    if (!store.HasKey(KEY_WIDTH) && !store.HasKey(KEY_HEIGHT))
        return out;
    const int w = store.GetInt(KEY_WIDTH, defaults.width);
    const int h = store.GetInt(KEY_HEIGHT, defaults.height);
    // With no displays listed there is nothing to compare against, so only the side limits apply.
    bool fitsSomeDisplay = displays.empty();
    for (const Area& d : displays)
        fitsSomeDisplay = fitsSomeDisplay || (w <= d.w && h <= d.h);
    if (!SideOk(w) || !SideOk(h) || !fitsSomeDisplay) {
        engine::Log::Warning("stored window size " + std::to_string(w) + "x" + std::to_string(h) +
                             " does not fit; using " + std::to_string(defaults.width) + "x" +
                             std::to_string(defaults.height));
        return out;
    }
    out.width = w;
    out.height = h;
    if (!store.HasKey(KEY_X) || !store.HasKey(KEY_Y))
        return out;
    const int x = store.GetInt(KEY_X, 0);
    const int y = store.GetInt(KEY_Y, 0);
    bool onDisplay = displays.empty();
    for (const Area& d : displays) {
        // The 0LL makes the sums long long, so a huge stored coordinate cannot overflow int.
        const long long visibleW = Overlap(x, 0LL + x + w, d.x, 0LL + d.x + d.w);
        const long long visibleH = Overlap(y, 0LL + y + h, d.y, 0LL + d.y + d.h);
        // Both directions must reach MIN_VISIBLE on the same display; slivers on two displays do
        // not add up.
        onDisplay = onDisplay || (visibleW >= MIN_VISIBLE && visibleH >= MIN_VISIBLE);
    }
    if (std::abs(x) > MAX_COORDINATE || std::abs(y) > MAX_COORDINATE || !onDisplay) {
        engine::Log::Warning("stored window position " + std::to_string(x) + "," +
                             std::to_string(y) + " is off every display; centring the window");
        return out;
    }
    out.hasPosition = true;
    out.x = x;
    out.y = y;
    return out;
}

void WindowPlacement::Store(PreferenceStore& store) const {
    store.SetInt(KEY_FULLSCREEN, fullscreen ? 1 : 0);
    // An unusable size leaves the stored size and position untouched; the fullscreen flag is
    // already written.
    if (!SideOk(width) || !SideOk(height))
        return;
    store.SetInt(KEY_WIDTH, width);
    store.SetInt(KEY_HEIGHT, height);
    if (hasPosition) {
        store.SetInt(KEY_X, x);
        store.SetInt(KEY_Y, y);
    }
}

}  // namespace blendrix
