#pragma once

#include <string>

namespace blendrix {

// The one way to play a sound effect by name; silent while muted.
class AudioSystem {
public:
    static void Init();
    static void playEffect(const std::string& name, float volume = 1.0f);
};

}  // namespace blendrix
