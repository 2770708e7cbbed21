#include "platform/TokenSeal.h"

#include "platform/PlatformModule.h"

// In the platform module; linked straight in where there is no module (then these are set).
extern "C" __attribute__((weak)) void blendrix_TokenSeal(std::string_view secret,
                                                         std::string_view deviceId,
                                                         std::string& out);
extern "C" __attribute__((weak)) bool blendrix_TokenOpen(std::string_view sealed,
                                                         std::string_view deviceId,
                                                         std::string& out);
extern "C" __attribute__((weak)) void blendrix_TokenTag(std::string_view text, std::string& out);

namespace blendrix {

namespace {
template <class Entry>
Entry Find(Entry linked, const char* name) {
    if (linked != nullptr)
        return linked;
    return reinterpret_cast<Entry>(PlatformModule::Entry(name));
}
}  // namespace

std::string TokenSeal::Seal(std::string_view secret, std::string_view deviceId) {
    auto seal = Find(&blendrix_TokenSeal, "blendrix_TokenSeal");
    std::string out;
    if (seal != nullptr)
        seal(secret, deviceId, out);
    return out;
}

std::optional<std::string> TokenSeal::Open(std::string_view sealed, std::string_view deviceId) {
    auto open = Find(&blendrix_TokenOpen, "blendrix_TokenOpen");
    std::string out;
    if (open == nullptr || !open(sealed, deviceId, out))
        return std::nullopt;
    return out;
}

std::string TokenSeal::Tag(std::string_view text) {
    auto tag = Find(&blendrix_TokenTag, "blendrix_TokenTag");
    std::string out;
    if (tag != nullptr)
        tag(text, out);
    return out;
}

}  // namespace blendrix
