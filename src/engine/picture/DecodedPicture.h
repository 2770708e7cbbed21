#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: rows top to bottom, four bytes per pixel (R, G, B, A).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
