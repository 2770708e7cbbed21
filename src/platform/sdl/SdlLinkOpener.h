#pragma once

#include <string>

#include "platform/LinkOpener.h"

namespace engine {

// Opens addresses with the desktop's handlers (browser, mail program) through SDL_OpenURL.
class SdlLinkOpener final : public blendrix::LinkOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace engine
