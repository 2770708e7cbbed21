/*
 * Builds the alpha values of quarter-disc textures and picks which size to use for a wanted corner
 * radius. SizeFor compares the radius with the disc radius of each entry in Sizes, and Alpha
 * rasterises a disc of the chosen size. Both take the radius from RadiusTexels, so the choice and
 * the pixels agree. Nothing is kept between calls except the constant size list.
 */
#include "platform/sdl/CoverageMap.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::vector<int>& CoverageMap::Sizes() {
    static const std::vector<int> sizes{4,  6,  8,   12,  16,  24,  32, 48,
                                        64, 96, 128, 192, 256, 384, 512};
    return sizes;
}

int CoverageMap::SizeFor(float radiusPixels) {
    const auto& sizes = Sizes();
    // Written as a negated test so that NaN, zero and negative radii all end here, before the
    // logarithm.
    if (!(radiusPixels > RadiusTexels(sizes.front())))
        return sizes.front();
    int best = sizes.front();
    float bestError = INFINITY;
    for (int size : sizes) {
        // The log makes twice too big as bad as twice too small. For 20 pixels, size 24 (radius
        // 21.5) gives 0.07 and size 16 (radius 13.5) gives 0.39, so 24 wins.
        const float error = std::fabs(std::log(radiusPixels / RadiusTexels(size)));
        if (error < bestError) {
            bestError = error;
            best = size;
        }
    }
    return best;
}

std::vector<uint8_t> CoverageMap::Alpha(int size) {
    std::vector<uint8_t> alpha(static_cast<size_t>(size) * static_cast<size_t>(size));
    // The middle of the last texel. For size 4 this is 3.5 with radius 1.5, and the last row comes
    // out as 0, 0, 255, 255.
    const float centre = static_cast<float>(size) - 0.5f;
    const float radius = RadiusTexels(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = centre - (static_cast<float>(x) + 0.5f);
            const float dy = centre - (static_cast<float>(y) + 0.5f);
            // Signed distance to the rim is a good stand-in for area coverage
            // once the ramp is a texel wide.
            const float cover =
                std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            alpha[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(cover * 255.0f));
        }
    }
    return alpha;
}

}  // namespace engine
