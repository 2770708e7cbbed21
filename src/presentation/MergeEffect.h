#pragma once

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace blendrix {

class Block;

// The pop played where a block was absorbed: a tile-shaped flash swelling and fading
// in the survivor's new colour, and a few chips flying off. Runs on game time, so it
// freezes with the board, and hands itself back to the pool when done.
class MergeEffect : public engine::Component {
public:
    static constexpr float LIFETIME = 0.6f;  // seconds of game time

    engine::SpriteRenderer* pop = nullptr;
    engine::ParticleSystem* burst = nullptr;

    void Init(Block* block, int offset);
    void OnEnable() override;
    void Update() override;

private:
    float elapsed = 0;
    bool running = false;
};

}  // namespace blendrix
