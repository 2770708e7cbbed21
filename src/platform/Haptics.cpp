/*
 * LightTick raises and TickCount reads one counter, kept with the engine's globals instead of in a
 * static here.
 */
#include "platform/Haptics.h"

#include "engine/Engine.h"

namespace blendrix {

namespace {
struct HapticsStatics {
    int ticks = 0;
};
}  // namespace

void Haptics::LightTick() {
    ++engine::Engine::Get().Globals<HapticsStatics>().ticks;
}
int Haptics::TickCount() {
    return engine::Engine::Get().Globals<HapticsStatics>().ticks;
}

}  // namespace blendrix
