#pragma once

#include "sim/Bot.h"

namespace blendrix {

// The shot that merges most now: the most merges, then the most points, then the
// shortest column (then the leftmost).
class GreedyBot : public Bot {
public:
    explicit GreedyBot(bool boosters) : Bot(boosters) {}

protected:
    int ChooseColumn(const BoardRun& run) override;
};

}  // namespace blendrix
