#include "platform/ShareSheet.h"

#include "engine/Log.h"
#include "platform/LinkOpener.h"

namespace blendrix {

namespace {
std::unique_ptr<ShareSheet>& Slot() {
    static std::unique_ptr<ShareSheet> sheet = std::make_unique<LoggingShareSheet>();
    return sheet;
}

std::string Describe(const ShareRequest& request) {
    return "Share to " + request.targetApp + ": " +
           (request.filePath.empty() ? std::string("(no picture)") : request.filePath);
}
}  // namespace

void ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) {
    Slot() = sheet ? std::move(sheet) : std::make_unique<LoggingShareSheet>();
}

ShareSheet& ShareSheet::Current() {
    return *Slot();
}

std::string ShareSheet::FileUrl(const std::string& path) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' ||
                           c == '/';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

void LoggingShareSheet::Show(const ShareRequest& request) {
    engine::Log::Info(Describe(request));
}

void LocalShareSheet::Show(const ShareRequest& request) {
    engine::Log::Info(Describe(request));
    if (request.filePath.empty())
        return;
    if (!LinkOpener::Current().Open(FileUrl(request.filePath)))
        engine::Log::Warning("The share picture could not be opened: " + request.filePath);
}

}  // namespace blendrix
