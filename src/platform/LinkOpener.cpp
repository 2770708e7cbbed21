/*
 * Keeps one process-wide opener in a function-local static, made on first use, which Install swaps
 * and Current hands out by reference.
 */
#include "platform/LinkOpener.h"

#include "engine/Log.h"
#include "platform/PercentEncoding.h"

namespace blendrix {

namespace {
std::unique_ptr<LinkOpener>& Slot() {
    static std::unique_ptr<LinkOpener> opener = std::make_unique<LoggingLinkOpener>();
    return opener;
}

}  // namespace

void LinkOpener::Install(std::unique_ptr<LinkOpener> opener) {
    // The old opener is destroyed here, so a reference from Current must not be kept across an
    // Install.
    Slot() = opener ? std::move(opener) : std::make_unique<LoggingLinkOpener>();
}

LinkOpener& LinkOpener::Current() {
    return *Slot();
}

std::string LinkOpener::FormEscape(const std::string& text) {
    return PercentEncoding::Encode(text, {}, true);
}

bool LoggingLinkOpener::Open(const std::string& url) {
    engine::Log::Info("Open link: " + url);
    return false;
}

}  // namespace blendrix
