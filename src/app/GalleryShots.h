#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace blendrix {

// One picture of the gallery: how to reach a moment of the game from a fresh data folder.
// A new screen is one more row.
struct GalleryShot {
    std::string name;     // file name without ".png"; letters, digits, '-' and '_'
    std::string caption;  // one line under the picture on the index page
    std::vector<std::pair<std::string, std::string>> prefs;  // stored before the game starts
    std::string script;  // driver commands, one a line, played before the picture; empty:
                         // none, and the launch keeps its splash and its hold
    int frames = 1;      // frames run after the script; the last one is the picture
    std::string ads;     // the local ad network's settings, as --ads takes them
    uint64_t seed = 1;
    std::string remoteConfig{};  // a JSON object of remote values; empty: the built-in ones
    // A picture the game itself writes into its data folder, taken instead of the screen.
    std::string picture{};
};

// Every shot, in the order of the index page: the screens, the skins on the board
// (one per skin in `skinsFolder`), then the effects.
std::vector<GalleryShot> GalleryShots(const std::string& skinsFolder);

}  // namespace blendrix
