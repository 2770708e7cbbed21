#include "platform/LinkOpener.h"

#include "engine/Log.h"

namespace blendrix {

namespace {
std::unique_ptr<LinkOpener>& Slot() {
    static std::unique_ptr<LinkOpener> opener = std::make_unique<LoggingLinkOpener>();
    return opener;
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
}  // namespace

void LinkOpener::Install(std::unique_ptr<LinkOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_unique<LoggingLinkOpener>();
}

LinkOpener& LinkOpener::Current() {
    return *Slot();
}

std::string LinkOpener::FormEscape(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

bool LoggingLinkOpener::Open(const std::string& url) {
    engine::Log::Info("Open link: " + url);
    return false;
}

}  // namespace blendrix
