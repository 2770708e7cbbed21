/*
 * Borrows the recording backend's fixed text measure, so layouts come out the same with either
 * headless backend.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/RecordingRenderBackend.h"

namespace engine {

Vec2 NullRenderBackend::MeasureText(const std::vector<TextRun>& runs, float fontSize,
                                    bool /*bold*/) {
    return RecordingRenderBackend::ApproximateTextSize(runs, fontSize);
}

}  // namespace engine
