#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeNameHash.h"

namespace engine {

class Clock;
class Scene;
class AudioBackend;

// The running engine: clock, time, input, random source, the active scene and the
// class-wide fields of the game. One exists at a time; tests make a fresh one each,
// so nothing carries over between tests.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock, uint64_t seed = 0);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static Engine* TryGet();

    TimeState time;
    Input input;
    Random random;
    // Looks only (particles, shakes, twinkles): a stream of its own, so what an
    // effect draws never shifts the numbers a seed and a script replay.
    Random looksRandom;

    Clock& clock() { return *clock_; }
    Scene& scene() { return *scene_; }
    Scene* activeScene() { return scene_.get(); }
    // Replaces the active scene at once (the old one is torn down first).
    Scene& SetScene(std::unique_ptr<Scene> scene);
    // Replaces the active scene at the end of the current frame.
    void LoadSceneDeferred(std::unique_ptr<Scene> scene);

    // One frame: read the clock, advance time, apply input, run the scene. While the app
    // is paused it only reads the clock: nothing runs and no time passes.
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until `seconds` of real time have passed (manual clocks); at once while
    // the app is paused.
    void RunFor(double seconds);
    // Real microseconds until the next frame would change anything if no input came
    // (0: the next frame; NO_WAKE: nothing is due). Game time is not touched.
    int64_t NextWakeMicros() const;

    void SetAppPaused(bool paused);
    void SetAppFocused(bool focused);
    bool AppPaused() const { return appPaused; }

    AudioBackend& audio() { return *audio_; }
    // The global sound pause (an ad is on screen): effects stay silent until lifted.
    void SetSoundPaused(bool paused);
    bool SoundPaused() const;
    void SetAudio(std::unique_ptr<AudioBackend> audio);

    // Class-wide (static) fields of game classes live here, default-constructed on
    // first use and reset with the engine.
    template <class T>
    T& Globals() {
        auto it = globals.find(typeid(T));
        if (it == globals.end()) {
            it = globals.emplace(typeid(T), std::shared_ptr<void>(std::make_shared<T>())).first;
        }
        return *static_cast<T*>(it->second.get());
    }

private:
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> pendingScene;
    std::unordered_map<std::type_index, std::shared_ptr<void>, TypeNameHash> globals;
    int64_t lastFrameMicros = 0;
    bool appPaused = false;
};

}  // namespace engine
