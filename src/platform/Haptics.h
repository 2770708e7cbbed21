#pragma once

namespace blendrix {

// Haptic feedback. Desktops have none; the stand-in counts the ticks asked for.
class Haptics {
public:
    static void LightTick();
    static int TickCount();
};

}  // namespace blendrix
