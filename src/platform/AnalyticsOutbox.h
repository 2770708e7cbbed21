#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace blendrix {

// The analytics files as an outbox: the oldest lines first (the older file, then the
// current one), cut into batches, and a batch's lines leave the file only once the server
// took them. The batch being sent is noted in "<file>.sending" (its id, file and length),
// so a batch whose answer was lost, even across a restart, goes again with the same id and
// the same lines, and the server takes it once. Not thread-safe: the owner serialises it
// with the appends. Files that are links or pipes are not read.
class AnalyticsOutbox {
public:
    static constexpr std::size_t MAX_BATCH_LINES = 200;
    static constexpr std::size_t MAX_BATCH_BYTES = 128 * 1024;
    // Longer lines are no line of the game's: they are left out with their batch.
    static constexpr std::size_t MAX_LINE_BYTES = 8 * 1024;

    struct Batch {
        std::string id;  // 32 hex digits
        std::string path;
        uint64_t device = 0;
        uint64_t inode = 0;
        uint64_t bytes = 0;  // the length of the file's head the batch covers
        std::vector<std::string> lines;
        std::size_t leftOut = 0;
        bool Empty() const { return bytes == 0; }
    };

    // `path` is the current file (FileAnalytics::FilePath).
    explicit AnalyticsOutbox(std::string path);

    // The oldest lines not yet taken; an empty batch when there are none.
    Batch Next();
    // The server took `batch`: its bytes leave the head of the file they came from.
    void Taken(const Batch& batch);

private:
    bool ReadHead(const std::string& file, bool whole, uint64_t limit, Batch& batch);
    bool ReadMarker(Batch& batch) const;
    void WriteMarker(const Batch& batch) const;
    void Warn(const std::string& message);

    std::string path;
    std::string olderPath;
    std::string markerPath;
    bool warned = false;
};

}  // namespace blendrix
