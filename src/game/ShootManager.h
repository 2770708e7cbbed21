#pragma once

#include "framework/MonoSingleton.h"

namespace blendrix {

// The number queue: which value indices the player is handed. After the tutorial
// it runs one step ahead of the screen: the next block shows currentNum and
// nextNum is the hidden one after it.
class ShootManager : public MonoSingleton<ShootManager> {
public:
    int CurrentNum() const { return currentNum; }
    int NextNum() const { return nextNum; }
    int BotLimit() const { return botLimit; }
    int TopLimit() const { return topLimit; }
    void SetCurrentNum(int v) { currentNum = v; }
    void SetNextNum(int v) { nextNum = v; }

    void OnReset();
    void UpdateNum();
    void Restore(int num, int next);

    // The draw behind UpdateNum: botLimit + k for a uniform v in [0, 1].
    static int StepFor(float v);

private:
    int currentNum = 1;
    int nextNum = 1;
    int botLimit = 1;
    int topLimit = 5;
};

}  // namespace blendrix
