#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}

namespace blendrix {

// The booster tools' clips, made of tweens on the tool's turning part: "HammerSmash"
// (wind up, strike, settle) and "SpannerSpan" (two turns of the bolt and back).
// The default clip holds the part still.
class ToolAnimation : public engine::Component {
public:
    static constexpr const char* DEFAULT_CLIP = "Idle";
    engine::Transform* part = nullptr;  // the turning part
    // Where the tool's picture is centred, from its object's origin (world units).
    engine::Vec3 centreOffset;

    void Play(const std::string& clip);
    void PlayDefault() { Play(DEFAULT_CLIP); }
    // Stops the running clip where it is.
    void Stop();
    const std::string& CurrentClip() const { return current; }
    bool IsPlaying() const;

private:
    std::string current = DEFAULT_CLIP;
};

}  // namespace blendrix
