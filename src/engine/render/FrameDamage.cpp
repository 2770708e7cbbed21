/*
 * Turns two command lists into a small set of rectangles to redraw. Commands are compared through
 * the hash, offset and size that point into their frame's byte buffer, so each list has to travel
 * with its own buffer. Match marks the commands that found a partner, and the boxes of those left
 * unmarked are what Cover is meant to reduce. The functions are static and keep nothing between
 * calls.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// How far a mismatch looks ahead on each side for the next equal pair.
constexpr size_t LOOKAHEAD = 24;
// Boxes this close to overlapping (the area their union adds) merge anyway: one pass
// fewer is worth more than a little more fill.
constexpr float MERGE_SLACK = 48.0f * 48.0f;
// Past this many boxes, working out a tight cover costs more than it saves.
constexpr size_t MANY_BOXES = 32;
}  // namespace

uint64_t FrameDamage::Hash(const unsigned char* bytes, size_t size, uint64_t seed) {
    uint64_t h = seed;  // FNV-1a
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool FrameDamage::Same(const Command& a, const std::vector<unsigned char>& aBytes, const Command& b,
                       const std::vector<unsigned char>& bBytes) {
    // Hash and size are cheap and rule out nearly every mismatch; the bytes then decide, so a hash
    // collision cannot pass for equality. Size 0 skips memcmp, because an empty vector's data()
    // may be null.
    return a.hash == b.hash && a.size == b.size &&
           (a.size == 0 ||
            std::memcmp(aBytes.data() + a.offset, bBytes.data() + b.offset, a.size) == 0);
}

void FrameDamage::Match(const std::vector<Command>& before,
                        const std::vector<unsigned char>& beforeBytes,
                        const std::vector<Command>& after,
                        const std::vector<unsigned char>& afterBytes,
                        std::vector<bool>& beforeMatched, std::vector<bool>& afterMatched) {
    beforeMatched.assign(before.size(), false);
    afterMatched.assign(after.size(), false);
    auto same = [&](size_t i, size_t j) {
        return Same(before[i], beforeBytes, after[j], afterBytes);
    };
    auto pair = [&](size_t i, size_t j) { beforeMatched[i] = afterMatched[j] = true; };
    size_t i = 0, j = 0;
    size_t iEnd = before.size(), jEnd = after.size();
    while (i < iEnd && j < jEnd && same(i, j))
        pair(i++, j++);
    // The tail stops at i and j, where the head ended, so no command pairs twice: with A A before
    // and A after, the head takes the only A and the tail finds nothing left.
    while (iEnd > i && jEnd > j && same(iEnd - 1, jEnd - 1))
        pair(--iEnd, --jEnd);
    while (i < iEnd && j < jEnd) {
        if (same(i, j)) {
            pair(i++, j++);
            continue;
        }
        // The nearest pair ahead: fewest commands skipped on both sides together.
        bool found = false;
        for (size_t d = 1; d <= 2 * LOOKAHEAD && !found; ++d) {
            // d is the total skipped, and the bounds keep both di and dj within LOOKAHEAD: for d =
            // 30, di runs from 6 to 24 while dj runs from 24 to 6. On equal totals the smaller
            // skip in `before` wins.
            for (size_t di = d > LOOKAHEAD ? d - LOOKAHEAD : 0; di <= std::min(d, LOOKAHEAD);
                 ++di) {
                const size_t dj = d - di;
                if (i + di < iEnd && j + dj < jEnd && same(i + di, j + dj)) {
                    i += di;
                    j += dj;
                    found = true;
                    break;
                }
            }
        }
        // Giving up on both commands leaves them unmatched, which can only enlarge the redrawn
        // area, and it moves the loop on.
        if (!found) {
            ++i;
            ++j;
        }
    }
}

Rect FrameDamage::Union(const Rect& a, const Rect& b) {
    // An empty rectangle still has a position, and counting it would stretch the union to that
    // point. Cover relies on this when it starts from a zero Rect.
    if (Area(a) <= 0)
        return b;
    if (Area(b) <= 0)
        return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect FrameDamage::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<Rect> FrameDamage::Cover(std::vector<Rect> boxes, size_t maxBoxes) {
    std::erase_if(boxes, [](const Rect& r) { return !(Area(r) > 0); });
    // A limit of 0 is treated as 1, so boxes with area are still covered.
    if (boxes.size() > MANY_BOXES || maxBoxes <= 1) {
        Rect all{};
        for (const Rect& r : boxes)
            all = Union(all, r);
        return Area(all) > 0 ? std::vector<Rect>{all} : std::vector<Rect>{};
    }
    for (;;) {
        // The pair whose union adds the least area that neither covered.
        size_t bestA = 0, bestB = 0;
        float bestCost = 0;
        bool any = false;
        for (size_t a = 0; a < boxes.size(); ++a) {
            for (size_t b = a + 1; b < boxes.size(); ++b) {
                // Union minus both areas, with the overlap added back since it was subtracted
                // twice. Two 10 x 10 boxes at x 0 and 20 cost 300 - 100 - 100 + 0 = 100; at x 0
                // and 5 they cost 150 - 200 + 50 = 0.
                const float cost = Area(Union(boxes[a], boxes[b])) - Area(boxes[a]) -
                                   Area(boxes[b]) + Area(Intersect(boxes[a], boxes[b]));
                if (!any || cost < bestCost) {
                    bestA = a;
                    bestB = b;
                    bestCost = cost;
                    any = true;
                }
            }
        }
        // Above the limit the cheapest pair merges at any cost; within it, only up to the slack.
        // Each round removes one box, so the loop ends, at the latest when no pair is left.
        if (!any || (boxes.size() <= maxBoxes && bestCost > MERGE_SLACK))
            return boxes;
        boxes[bestA] = Union(boxes[bestA], boxes[bestB]);
        // bestB is always greater than bestA, so erasing it does not shift the merged box.
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace engine
