#pragma once

namespace engine {

// The engine's global sound pause: while set, every playing sound holds and new ones
// start held. Separate from the game's own mute switch; the ads hold sound with it.
class AudioListener {
public:
    static void SetPause(bool paused);
    static bool IsPaused();
};

}  // namespace engine
