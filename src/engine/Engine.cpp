#include "engine/Engine.h"

#include <cassert>

#include "engine/AudioBackend.h"
#include "engine/Clock.h"
#include "engine/Scene.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock, uint64_t seed)
    : random(seed),
      looksRandom(seed ^ 0x9E3779B97F4A7C15ull),
      clock_(std::move(clock)),
      audio_(std::make_unique<RecordingAudio>()) {
    assert(gCurrent == nullptr && "only one engine runs at a time");
    gCurrent = this;
    scene_ = std::make_unique<Scene>("Empty");
}

Engine::~Engine() {
    scene_.reset();
    pendingScene.reset();
    globals.clear();
    gCurrent = nullptr;
}

Engine& Engine::Get() {
    assert(gCurrent != nullptr && "no engine is running");
    return *gCurrent;
}

Engine* Engine::TryGet() {
    return gCurrent;
}

Scene& Engine::SetScene(std::unique_ptr<Scene> scene) {
    scene_.reset();  // tear down first: the old scene's singletons must not see the new one
    scene_ = std::move(scene);
    return *scene_;
}

void Engine::LoadSceneDeferred(std::unique_ptr<Scene> scene) {
    pendingScene = std::move(scene);
}

void Engine::RunFrame() {
    const int64_t now = clock_->NextFrameMicros();
    if (appPaused) {
        // In the background nothing runs and no time passes, in a window or a script
        // alike: the run was stored when the pause began, and the first frame back starts
        // from here, the gap skipped.
        lastFrameMicros = now;
        return;
    }
    time.Advance(now - lastFrameMicros);
    lastFrameMicros = now;
    input.BeginFrame();
    scene_->Frame(time, input);
    if (pendingScene)
        SetScene(std::move(pendingScene));
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void Engine::RunFor(double seconds) {
    const int64_t until = time.unscaledMicros + SecondsToMicros(seconds);
    // No time passes in the background: there is nothing to run until the app returns.
    while (time.unscaledMicros < until && !appPaused)
        RunFrame();
}

int64_t Engine::NextWakeMicros() const {
    // The pending scene goes in at the end of the next frame, so that frame is due at once.
    if (pendingScene)
        return 0;
    return scene_->NextWakeMicros(time);
}

void Engine::SetAppPaused(bool paused) {
    if (appPaused == paused)
        return;
    appPaused = paused;
    scene_->BroadcastApplicationPause(paused);
}

void Engine::SetAppFocused(bool focused) {
    scene_->BroadcastApplicationFocus(focused);
}

bool Engine::SoundPaused() const {
    return audio_->GlobalPaused();
}

void Engine::SetSoundPaused(bool paused) {
    audio_->SetGlobalPause(paused);
}

void Engine::SetAudio(std::unique_ptr<AudioBackend> audio) {
    // Null falls back to the recording backend, which keeps audio() valid to dereference.
    audio_ = audio ? std::move(audio) : std::make_unique<RecordingAudio>();
}

}  // namespace engine
