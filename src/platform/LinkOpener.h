#pragma once

#include <memory>
#include <string>

namespace blendrix {

// Hands an address (web page, store page, mailto:) to the platform. The app installs the
// real opener at start; until then, and in tests, a stand-in logs the address and reports
// that nothing was opened.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // True when the platform took the address.
    virtual bool Open(const std::string& url) = 0;

    // Replaces the process-wide opener; nullptr puts the logging stand-in back.
    static void Install(std::unique_ptr<LinkOpener> opener);
    static LinkOpener& Current();

    // Form encoding: every byte outside A-Z a-z 0-9 - _ . ~ becomes %XX (upper-case hex),
    // except the space, which becomes '+'.
    static std::string FormEscape(const std::string& text);
};

// The stand-in: writes the address to the log.
class LoggingLinkOpener final : public LinkOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace blendrix
