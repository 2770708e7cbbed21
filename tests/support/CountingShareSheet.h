#pragma once

#include "platform/ShareSheet.h"

// A sheet that comes up over the game's window (a picture viewer on the desktop) and counts
// how often it is asked.
class CountingShareSheet final : public blendrix::ShareSheet {
public:
    explicit CountingShareSheet(int* shown) : shown(shown) {}
    bool Show(const blendrix::ShareRequest&) override {
        ++*shown;
        return true;
    }
    bool LeavesApp() const override { return false; }

private:
    int* shown;
};
