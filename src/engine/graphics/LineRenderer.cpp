/*
 * Turns the points into screen space and sends them to the backend as one polyline, reusing the
 * command's buffers.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/Transform.h"
#include "engine/graphics/WorldView.h"

namespace engine {

void LineRenderer::Draw(const WorldView& view, RenderBackend& backend) {
    if (points.size() < 2)
        return;
    const Transform& tr = transform();
    const size_t n = points.size();
    command.points.resize(n);
    // Only the view scales the width, so the transform's scale does not thicken local lines.
    command.widths.assign(n, view.ToPixels(width));
    command.colors.assign(n, color);
    for (size_t i = 0; i < n; ++i)
        command.points[i] = view.ToScreen(useWorldSpace ? points[i] : tr.TransformPoint(points[i]));
    backend.DrawPolyline(command);
}

}  // namespace engine
