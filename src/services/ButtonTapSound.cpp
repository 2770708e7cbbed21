/*
 * Plays a button's press feedback and attaches itself to buttons, either singly or across a whole
 * scene.
 */
#include "services/ButtonTapSound.h"

#include <vector>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "framework/SoundName.h"
#include "platform/Haptics.h"
#include "services/AudioSystem.h"

namespace blendrix {

void ButtonTapSound::OnPointerDown(const engine::PointerEventData& /*data*/) {
    if (const auto* button = GetComponent<engine::Button>();
        button != nullptr && !button->IsInteractable())
        return;
    // Sound and haptics are decided separately, so a button with its sound turned off can still
    // tick.
    if (playSoundByDefault)
        AudioSystem::playEffect(SoundName::BUTTON_2, 1);
    if (GameData::GetIsVibrate() && vibrateByDefault)
        Haptics::LightTick();
}

ButtonTapSound* ButtonTapSound::Of(engine::Button& button) {
    if (auto* tap = button.GetComponent<ButtonTapSound>())
        return tap;
    return button.gameObject().AddComponent<ButtonTapSound>();
}

void ButtonTapSound::GiveEveryButton(engine::Scene& scene) {
    std::vector<engine::Button*> buttons;
    scene.FindObjectsOfType(buttons, true);
    // Of returns an existing component untouched, so settings made earlier survive and a repeated
    // call adds no second sound.
    for (engine::Button* b : buttons)
        Of(*b);
}

}  // namespace blendrix
