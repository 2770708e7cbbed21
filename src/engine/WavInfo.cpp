/*
 * Finds the sample format and the extent of the samples by stepping through a file's RIFF chunks.
 * Read checks the container tags, then hops from chunk header to chunk header, at most 64 times,
 * until a data chunk turns up after a format chunk. Seconds works from the fields Read filled in.
 * Numbers are put together from single bytes, lowest first, so the host's byte order does not
 * matter.
 */
#include "engine/WavInfo.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace engine {

namespace {
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

float WavInfo::Seconds() const {
    // One frame holds a sample for each channel: 16-bit stereo gives 2 * 2 = 4 bytes. A
    // default-made WavInfo gives 0, which must be caught before the division.
    const uint32_t frameBytes = uint32_t(channels) * uint32_t(bitsPerSample / 8);
    if (frameBytes == 0 || sampleRate <= 0)
        return 0;
    return static_cast<float>(double(dataBytes / frameBytes) / sampleRate);
}

std::optional<WavInfo> WavInfo::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()))
        return std::nullopt;
    if (std::string(riff.begin(), riff.begin() + 4) != "RIFF" ||
        std::string(riff.begin() + 8, riff.end()) != "WAVE")
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    uint64_t pos = 12;
    WavInfo info;
    bool haveFormat = false;
    // Chunks are walked by their sizes; a size past the end of the file ends the walk.
    for (int chunks = 0; chunks < 64 && pos + 8 <= fileSize; ++chunks) {
        std::array<unsigned char, 8> head{};
        in.seekg(static_cast<std::streamoff>(pos));
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
            return std::nullopt;
        const std::string id(head.begin(), head.begin() + 4);
        const uint32_t size = U32(head.data() + 4);
        const uint64_t body = pos + 8;
        // A longer format chunk is accepted: only its first 16 bytes are read, and the step to the
        // next chunk uses the declared size.
        if (id == "fmt " && size >= 16 && body + 16 <= fileSize) {
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
                return std::nullopt;
            if (U16(fmt.data()) != 1)
                return std::nullopt;  // PCM only
            info.channels = U16(fmt.data() + 2);
            info.sampleRate = static_cast<int>(U32(fmt.data() + 4));
            info.bitsPerSample = U16(fmt.data() + 14);
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            info.dataOffset = static_cast<uint32_t>(body);
            // A declared size beyond the end of the file is cut to what is there: with the body at
            // 44 in a 1000-byte file, at most 956 bytes count.
            info.dataBytes = static_cast<uint32_t>(std::min<uint64_t>(size, fileSize - body));
            const bool plausible = info.channels >= 1 && info.channels <= 8 &&
                                   info.sampleRate >= 8000 && info.sampleRate <= 192000 &&
                                   (info.bitsPerSample == 8 || info.bitsPerSample == 16 ||
                                    info.bitsPerSample == 24 || info.bitsPerSample == 32);
            if (!plausible)
                return std::nullopt;
            return info;
        }
        // Chunks start on even offsets, so an odd size has a pad byte after it: body 20 and size 5
        // lead to 26. The 64-bit sum cannot wrap on a huge size.
        pos = body + size + (size & 1u);
    }
    return std::nullopt;
}

}  // namespace engine
