#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

namespace blendrix {

class GemEffectManager;

// One gem flying to the diamond counter: either one of the burst's gems, which sits
// in a fixed layout and comes back to it every time, or a single pooled gem that
// flies from the board. On arrival the counter pops and a sparkle plays.
class GemEffect : public engine::Component {
public:
    // Burst flight: grows, waits, then flies; the chime sounds just before it lands.
    static constexpr float GROW_SECONDS = 0.3f;
    static constexpr float GROW_SCALE = 1.3f;
    static constexpr float FLY_DELAY = 0.7f;
    static constexpr float FLY_SECONDS = 0.3f;
    static constexpr float CHIME_AT = 0.9f;
    // Single flight.
    static constexpr float SINGLE_START_SCALE = 0.44f;
    static constexpr float SINGLE_GROW_SECONDS = 0.3f;
    static constexpr float SINGLE_FLY_SECONDS = 0.5f;
    // The counter's pop.
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float POP_UP_SECONDS = 0.01f, POP_DOWN_SECONDS = 0.2f;

    engine::RectTransform* _rect = nullptr;
    // The gem's pictures, turned together with the gem (each keeps its own turn on top).
    std::vector<engine::UIImage*> pieces;
    engine::Vec2 originPos;
    float originRotation = 0;  // degrees
    bool isSingle = true;
    GemEffectManager* manager = nullptr;  // where sparkles come from; set by the manager

    void Awake() override;
    void OnEnable() override;

    void InitAndDoAnim(engine::RectTransform* target);
    void InitAndDoAnim01(engine::RectTransform* target);

    float Rotation() const { return rotation; }
    void SetRotation(float degrees);
    // The anchored position that puts `rect`'s middle on `screen` (reference pixels).
    static engine::Vec2 AnchoredPositionAt(const engine::RectTransform& rect, engine::Vec2 screen);

private:
    engine::Routine C_Fly(engine::RectTransform* target);
    void Arrive(engine::RectTransform* target);
    void PopTarget(engine::RectTransform* target);
    void CaptureOrigin();

    std::vector<float> pieceRotation;
    float rotation = 0;
    bool originCaptured = false;
    bool starting = false;
};

}  // namespace blendrix
