/*
 * Plays one effect through an AudioSource added at start, ages it on game time, and takes it out
 * of AudioSystem and the scene when its time is up.
 */
#include "services/sfxCtrl.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "services/AudioSystem.h"

namespace blendrix {

void sfxCtrl::Start() {
    if (!sfx) {
        Discard();
        return;
    }
    AS = gameObject().AddComponent<engine::AudioSource>();
    AS->clip = *sfx;
    // A 1.5 s clip gives 3 s, counted only while not paused.
    totalTime = 2 * sfx->length;
    AS->volume = volume;
    AS->Play();
}

void sfxCtrl::Update() {
    if (!sfx || gameObject().IsDestroyed())
        return;
    if (!isPause)
        curTime += engine::Time::deltaTime();
    if (curTime >= totalTime)
        Discard();
}

void sfxCtrl::Pause() {
    if (isPause || AS == nullptr)
        return;
    AS->Pause();
    isPause = true;
}

void sfxCtrl::Resume() {
    if (!isPause || AS == nullptr)
        return;
    AS->UnPause();
    isPause = false;
}

void sfxCtrl::OnDestroy() {
    AudioSystem::RemoveEffect(&gameObject());
}

// OnDestroy makes the same RemoveEffect call, which covers an object destroyed from elsewhere.
void sfxCtrl::Discard() {
    AudioSystem::RemoveEffect(&gameObject());
    gameObject().scene().Destroy(&gameObject());
}

}  // namespace blendrix
