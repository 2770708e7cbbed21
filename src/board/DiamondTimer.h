#pragma once

namespace blendrix {

enum class TimerState {
    NotStarted = 0,
    ReadyToSpawn = 1,
    Spawned = 2,
    DiamondCollected = 3,
    TimeOut = 4
};

// Paces the diamonds on the board, on plain values: the first one 15 s into play, each
// one lasts 30 s, and a pause (drawn once per launch by the owner) lies between one and
// the next. The owner steps it with the game time of each frame of play and carries out
// what the step asks for.
class DiamondTimer {
public:
    static constexpr float FIRST_DELAY = 15;
    static constexpr float LIFETIME = 30;
    // The range the pause between two diamonds is drawn from, once per launch.
    static constexpr float PAUSE_MIN = 10;
    static constexpr float PAUSE_MAX = 30;

    // What a step asks the owner to do.
    enum class Due { Nothing, TrySpawn, Vanish };

    // Starts counting from NotStarted; `pause` is the wait between two diamonds.
    void Start(float pause);
    // One frame of play, `dt` seconds of game time. TrySpawn: place a diamond now and
    // report success with OnSpawned; the timer asks again next frame otherwise.
    // Vanish: the diamond's 30 s are up, take it off the board.
    Due Step(float dt);
    void OnSpawned();
    void SetState(TimerState state);
    void OnDiamondCollected() { SetState(TimerState::DiamondCollected); }
    void OnSwap() { timer = 0; }
    void Reset();

    TimerState State() const { return state; }
    float Timer() const { return timer; }
    float Pause() const { return pause; }
    // Game seconds until the next step can change anything; 0 while it tries every frame.
    float SecondsToNextChange() const;

private:
    TimerState state = TimerState::NotStarted;
    float timer = 0;
    float pause = 0;
};

}  // namespace blendrix
