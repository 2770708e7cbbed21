#pragma once

namespace engine {
class Random;
}

namespace blendrix {

// The number queue: which value indices the player is handed, as a plain value that
// draws from the random source it is given (the game's own, so a seed replays a run).
// After the tutorial it runs one step ahead of the screen: the next block shows
// currentNum and nextNum is the hidden one after it.
class ShootManager {
public:
    static constexpr int DEFAULT_BOT_LIMIT = 1;
    static constexpr int DEFAULT_TOP_LIMIT = 5;

    int CurrentNum() const { return currentNum; }
    int NextNum() const { return nextNum; }
    int BotLimit() const { return botLimit; }
    int TopLimit() const { return topLimit; }

    // A new run: two draws, both 1..4 (upper bounds exclusive).
    void OnReset(engine::Random& random);
    // One step: the next value moves up and one draw gives the one after it.
    void UpdateNum(engine::Random& random);
    void Restore(int num, int next);

    // The draw behind UpdateNum: botLimit + k for a uniform v in [0, 1].
    static int StepFor(float v);

private:
    int currentNum = 1;
    int nextNum = 1;
    int botLimit = DEFAULT_BOT_LIMIT;
    int topLimit = DEFAULT_TOP_LIMIT;
};

}  // namespace blendrix
