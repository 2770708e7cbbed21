#include "platform/PictureHeader.h"

#include <cstdint>

namespace blendrix {

namespace {
uint32_t Byte(std::string_view b, size_t at) {
    return static_cast<unsigned char>(b[at]);
}
uint32_t BigEndian16(std::string_view b, size_t at) {
    return Byte(b, at) << 8 | Byte(b, at + 1);
}
uint32_t BigEndian32(std::string_view b, size_t at) {
    return BigEndian16(b, at) << 16 | BigEndian16(b, at + 2);
}
uint32_t LittleEndian16(std::string_view b, size_t at) {
    return Byte(b, at + 1) << 8 | Byte(b, at);
}

std::optional<PictureHeader> Make(PictureHeader::Format format, uint32_t w, uint32_t h) {
    // Anything beyond this is not a picture anyone means to show; it also keeps the
    // numbers inside an int.
    constexpr uint32_t LIMIT = 1u << 24;
    if (w == 0 || h == 0 || w > LIMIT || h > LIMIT)
        return std::nullopt;
    return PictureHeader{format, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PictureHeader> ReadPng(std::string_view b) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    return Make(PictureHeader::Format::Png, BigEndian32(b, 16), BigEndian32(b, 20));
}

std::optional<PictureHeader> ReadGif(std::string_view b) {
    if (b.size() < 10)
        return std::nullopt;
    return Make(PictureHeader::Format::Gif, LittleEndian16(b, 6), LittleEndian16(b, 8));
}

bool IsStartOfFrame(uint32_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PictureHeader> ReadJpeg(std::string_view b) {
    size_t at = 2;  // past SOI
    while (at + 4 <= b.size()) {
        if (Byte(b, at) != 0xFF)
            return std::nullopt;
        const uint32_t marker = Byte(b, at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // image data or the end before any frame header
        const uint32_t length = BigEndian16(b, at + 2);
        if (length < 2)
            return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // length, precision, height, width
            if (at + 9 > b.size())
                return std::nullopt;
            return Make(PictureHeader::Format::Jpeg, BigEndian16(b, at + 7),
                        BigEndian16(b, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

std::optional<PictureHeader> PictureHeader::Read(std::string_view bytes) {
    static constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
    if (bytes.substr(0, 8) == PNG_SIGNATURE)
        return ReadPng(bytes);
    if (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a")
        return ReadGif(bytes);
    if (bytes.size() >= 3 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8 &&
        Byte(bytes, 2) == 0xFF)
        return ReadJpeg(bytes);
    return std::nullopt;
}

}  // namespace blendrix
