#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The format and length of a PCM WAV file, read from its header alone.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t dataOffset = 0;  // where the samples start in the file
    uint32_t dataBytes = 0;

    float Seconds() const;
    // Nothing for a file that is not a readable PCM WAV, or has implausible fields.
    static std::optional<WavInfo> Read(const std::string& path);
};

}  // namespace engine
