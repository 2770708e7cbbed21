/*
 * Records where an object has been and draws the path as a tapering polyline. LateUpdate first
 * removes expired points, then may add one at the current position; Draw derives width and colour
 * from each point's age. Both use scaled game time.
 */
#include "engine/graphics/TrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/graphics/WorldView.h"

namespace engine {

namespace {
int64_t Now() {
    return Engine::Get().time.scaledMicros;
}
}  // namespace

int64_t TrailRenderer::LifeMicros() const {
    return time > 0 ? SecondsToMicros(time) : 0;
}

void TrailRenderer::LateUpdate() {
    const int64_t now = Now();
    const int64_t life = LifeMicros();
    // Points are stored oldest first, so the first one still young enough marks the end of the
    // expired stretch.
    const auto expired = std::find_if(points.begin(), points.end(),
                                      [&](const Point& p) { return now - p.bornMicros < life; });
    points.erase(points.begin(), expired);

    if (!emitting_ || life == 0)
        return;
    const Vec3 here = transform().position();
    // An object at rest adds no points, so its trail shrinks away as the old ones expire.
    if (!points.empty() && Vec3::Distance(points.back().position, here) < minVertexDistance)
        return;
    points.push_back({here, now});
}

void TrailRenderer::Draw(const WorldView& view, RenderBackend& backend) {
    const int64_t now = Now();
    const int64_t life = LifeMicros();
    command.points.clear();
    command.widths.clear();
    command.colors.clear();
    // Skips what has aged out since the last update (a disabled trail keeps its points).
    for (const Point& p : points) {
        const int64_t age = now - p.bornMicros;
        if (age >= life)
            continue;
        // At 0.1 s of a 0.25 s life t is 0.4, so a width going from 0.2 to 0 is 0.12.
        const float t = float(age) / float(life);
        command.points.push_back(view.ToScreen(p.position));
        command.widths.push_back(view.ToPixels(mathf::LerpUnclamped(widthStart, widthEnd, t)));
        command.colors.push_back(TintByColor(mathf::LerpUnclamped(startColor, endColor, t)));
    }
    if (command.points.size() >= 2)
        backend.DrawPolyline(command);
}

}  // namespace engine
