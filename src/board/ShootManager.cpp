/*
 * Keeps a queue of two numbers: a reset draws both, and each update moves the second up and draws
 * its replacement.
 */
#include "board/ShootManager.h"

#include "engine/Random.h"

namespace blendrix {

void ShootManager::OnReset(engine::Random& random) {
    botLimit = DEFAULT_BOT_LIMIT;
    topLimit = DEFAULT_TOP_LIMIT;
    currentNum = random.Range(1, 5);
    nextNum = random.Range(botLimit, topLimit);
}

int ShootManager::StepFor(float v) {
    // The bands narrow as the step grows: 22, 21, 20, 19 and 18 percent.
    if (v <= 0.22f)
        return 0;
    if (v <= 0.43f)
        return 1;
    if (v <= 0.63f)
        return 2;
    if (v <= 0.82f)
        return 3;
    return 4;
}

void ShootManager::UpdateNum(engine::Random& random) {
    currentNum = nextNum;
    nextNum = botLimit + StepFor(random.Value());
}

void ShootManager::Restore(int num, int next) {
    currentNum = num;
    nextNum = next;
}

}  // namespace blendrix
