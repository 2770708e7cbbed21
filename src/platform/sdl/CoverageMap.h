#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Anti-aliased quarter discs, one texture per size, white with coverage in alpha.
// The disc's centre is the centre of the last texel, so the last row and column
// hold the profile of a straight edge and a rectangle can be nine-sliced from it.
// Sizes step by about 1.4 so a corner is drawn at 0.8 to 1.2 texels per pixel:
// the edge ramp stays about one pixel wide at any radius.
class CoverageMap {
public:
    static constexpr float PAD = 2;  // texels outside the disc, room for the ramp

    static const std::vector<int>& Sizes();
    // The size whose disc radius is closest to `radiusPixels` (on a log scale).
    static int SizeFor(float radiusPixels);
    static float RadiusTexels(int size) { return static_cast<float>(size) - PAD - 0.5f; }
    // Row-major size x size alpha values.
    static std::vector<uint8_t> Alpha(int size);
};

}  // namespace engine
