#pragma once

#include "engine/Random.h"
#include "sim/Bot.h"

namespace blendrix {

// Shoots into any column that takes the block, each as likely, with dice of its own.
class RandomBot : public Bot {
public:
    RandomBot(uint64_t seed, bool boosters);

protected:
    int ChooseColumn(const BoardRun& run) override;

private:
    engine::Random dice;
};

}  // namespace blendrix
