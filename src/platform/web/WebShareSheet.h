#pragma once

#include "platform/ShareSheet.h"

namespace blendrix {

// The browser's share sheet (the Web Share API) with the picture as a file; where the
// browser cannot share files, the picture is downloaded instead. The target app is logged.
class WebShareSheet final : public ShareSheet {
public:
    bool Show(const ShareRequest& request) override;
    // The sheet or the download comes up over the page, which stays where it was.
    bool LeavesApp() const override { return false; }
};

}  // namespace blendrix
