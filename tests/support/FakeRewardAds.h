#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"

// The ads facade as a network would be: a video is offered while `available`, and its
// answer comes when the test gives it.
struct FakeRewardAds : blendrix::AdsManager {
    bool available = true;
    bool failed = false;  // an unpaid video broke off rather than being closed
    std::vector<std::string> placements;
    std::function<void(bool)> pending;

    bool IsRewardAvailable() const override { return available; }
    bool LastVideoFailed() const override { return failed; }
    void ShowRewardVideo(std::function<void(bool)> callback,
                         const std::string& placement) override {
        placements.push_back(placement);
        pending = std::move(callback);
    }
    void Answer(bool watched) {
        auto callback = std::move(pending);
        pending = nullptr;
        callback(watched);
    }
};
