#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Where one frame's picture can differ from the last one's, worked out from their
// drawing commands. A pixel that no unmatched command covers sees the same commands
// in the same order in both frames, so it is unchanged: only the boxes of the
// commands that found no equal partner need drawing again.
class FrameDamage {
public:
    // One drawing command as compared: its bytes in a frame's signature buffer (what
    // it draws, the clip in force included) and their hash.
    struct Command {
        uint64_t hash = 0;
        size_t offset = 0;
        size_t size = 0;
    };

    static uint64_t Hash(const unsigned char* bytes, size_t size,
                         uint64_t seed = 14695981039346656037ull);

    // Pairs equal commands of `before` and `after` in order, each at most once and no
    // two pairs crossing, and marks which of each list found a partner. Equal runs at
    // both ends always pair; in between a mismatch looks a little ahead on both sides
    // for the nearest pair, so a command added, dropped or changed costs only itself.
    static void Match(const std::vector<Command>& before,
                      const std::vector<unsigned char>& beforeBytes,
                      const std::vector<Command>& after,
                      const std::vector<unsigned char>& afterBytes,
                      std::vector<bool>& beforeMatched, std::vector<bool>& afterMatched);

    // At most `maxBoxes` rectangles that hold every one of `boxes`: overlapping ones
    // merge, and while there are too many, the two whose union adds the least area.
    static std::vector<Rect> Cover(std::vector<Rect> boxes, size_t maxBoxes);

    static Rect Union(const Rect& a, const Rect& b);
    static Rect Intersect(const Rect& a, const Rect& b);  // w or h 0 when they miss
    static float Area(const Rect& r) { return r.w > 0 && r.h > 0 ? r.w * r.h : 0.0f; }

    // Whether two commands, each in its frame's bytes, draw the same.
    static bool Same(const Command& a, const std::vector<unsigned char>& aBytes, const Command& b,
                     const std::vector<unsigned char>& bBytes);
};

}  // namespace engine
