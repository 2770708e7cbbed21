/*
 * Holds the one process-wide share sheet and the two desktop drivers for it. Both log the request;
 * the local one then passes the picture as a file URL to the link opener and reports whether that
 * worked.
 */
#include "platform/ShareSheet.h"

#include "engine/Log.h"
#include "platform/LinkOpener.h"
#include "platform/PercentEncoding.h"

namespace blendrix {

namespace {
std::unique_ptr<ShareSheet>& Slot() {
    // Built on first use, so Current has a sheet to return even before Install is called.
    static std::unique_ptr<ShareSheet> sheet = std::make_unique<LoggingShareSheet>();
    return sheet;
}

std::string Describe(const ShareRequest& request) {
    return "Share to " + request.targetApp + ": " +
           (request.filePath.empty() ? std::string("(no picture)") : request.filePath);
}
}  // namespace

void ShareSheet::Install(std::unique_ptr<ShareSheet> sheet) {
    // The former sheet is destroyed here, so a reference from Current must not be held across
    // Install.
    Slot() = sheet ? std::move(sheet) : std::make_unique<LoggingShareSheet>();
}

ShareSheet& ShareSheet::Current() {
    return *Slot();
}

std::string ShareSheet::FileUrl(const std::string& path) {
    return "file://" + PercentEncoding::Encode(path, "/");
}

bool LoggingShareSheet::Show(const ShareRequest& request) {
    engine::Log::Info(Describe(request));
    return false;
}

bool LocalShareSheet::Show(const ShareRequest& request) {
    engine::Log::Info(Describe(request));
    if (request.filePath.empty())
        return false;
    if (!LinkOpener::Current().Open(FileUrl(request.filePath))) {
        engine::Log::Warning("The share picture could not be opened: " + request.filePath);
        return false;
    }
    return true;
}

}  // namespace blendrix
