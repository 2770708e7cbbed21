/*
 * Answers a press with a sound and a tick, each with its own switch; the vibration setting gates
 * only the tick, and playEffect handles muting.
 */
#include "services/ButtonTapSound.h"

#include "data/GameData.h"
#include "platform/Haptics.h"
#include "services/AudioSystem.h"

namespace blendrix {

void ButtonTapSound::OnPointerDown(const engine::PointerEventData& /*data*/) {
    if (playSoundByDefault)
        AudioSystem::playEffect("Button2", 1);
    if (GameData::GetIsVibrate() && vibrateByDefault)
        Haptics::LightTick();
}

}  // namespace blendrix
