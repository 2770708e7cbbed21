/*
 * Keeps a queue of two values: OnReset draws both, UpdateNum moves the second forward and draws
 * its successor, and Restore overwrites the pair.
 */
#include "game/ShootManager.h"

#include "engine/Random.h"
#include "game/Constant.h"

namespace blendrix {

void ShootManager::OnReset() {
    botLimit = Constant::DEFAULT_BOT_LIMIT;
    topLimit = Constant::DEFAULT_TOP_LIMIT;
    // Upper bounds are exclusive: both first values are 1..4.
    currentNum = engine::Random::RangeInt(1, 5);
    nextNum = engine::Random::RangeInt(botLimit, topLimit);
}

// The bands narrow from 0.22 to 0.18, so lower steps are slightly likelier. With botLimit 1, v =
// 0.5 gives step 2 and value 3.
int ShootManager::StepFor(float v) {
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

void ShootManager::UpdateNum() {
    currentNum = nextNum;
    nextNum = botLimit + StepFor(engine::Random::value());
}

void ShootManager::Restore(int num, int next) {
    currentNum = num;
    nextNum = next;
}

}  // namespace blendrix
