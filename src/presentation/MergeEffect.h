#pragma once

#include "engine/Component.h"

namespace blendrix {

class Block;

// The pop played where a block was absorbed; hands itself back to the pool when done.
class MergeEffect : public engine::Component {
public:
    void Init(Block* block, int offset);
};

}  // namespace blendrix
