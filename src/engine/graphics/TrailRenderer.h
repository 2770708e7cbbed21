#pragma once

#include <cstdint>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/graphics/WorldRenderer.h"

namespace engine {

// A fading streak behind a moving object. While emitting it records the
// object's world position each frame; every point lives `time` seconds of game
// time and runs from the start width/colour (new) to the end ones (old).
// When emission stops, the points already laid down age out as usual.
class TrailRenderer : public WorldRenderer {
public:
    float time = 0.25f;  // seconds a point lives
    float widthStart = 0.2f;
    float widthEnd = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.01f;  // world units between recorded points

    bool emitting() const { return emitting_; }
    void SetEmitting(bool value) { emitting_ = value; }
    void Clear() { points.clear(); }
    size_t PointCount() const { return points.size(); }

    // After tweens have moved the object, so the head is where it is drawn.
    void LateUpdate() override;
    // Laid points age out frame by frame.
    int64_t WakeInMicros(const TimeState&) const override { return points.empty() ? NO_WAKE : 0; }
    void Draw(const WorldView& view, RenderBackend& backend) override;

private:
    struct Point {
        Vec3 position;
        int64_t bornMicros;
    };
    int64_t LifeMicros() const;

    std::vector<Point> points;  // oldest first
    bool emitting_ = true;
    PolylineCommand command;
};

}  // namespace engine
