#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Component.h"

namespace engine {
class UIImage;
}

namespace blendrix {

// A UI image that shows a picture from the network. It stays transparent until a
// picture has arrived, passed the checks below and been decoded. The download runs on
// a worker thread; the worker only posts its answer to the main thread, where the
// picture is decoded and put in place.
class WWWImage : public engine::Component {
public:
    using ImageLoaded = std::function<void()>;

    // A picture larger than this, or whose header claims more pixels, is refused.
    static constexpr size_t MAX_BYTES = 1024 * 1024;
    static constexpr int MAX_SIDE = 1024;
    static constexpr long CONNECT_TIMEOUT_MS = 3000;
    static constexpr long TOTAL_TIMEOUT_MS = 8000;

    std::string url;
    ImageLoaded delegateImageLoaded;

    WWWImage();
    ~WWWImage() override;

    void Awake() override;
    void OnDestroy() override;

    // Downloads `url` and shows it. Only http and https are fetched; without a picture
    // decoder (headless runs) nothing is fetched at all. A new call replaces a load
    // still running.
    void LoadUrl();

    bool HasPicture() const { return !textureName.empty(); }
    // Loads started and not yet answered on the main thread, over every image.
    static int PendingLoads();

private:
    struct Answer;
    void TakeImage();
    void StopWorker();
    void OnAnswer(uint64_t load, const Answer& answer);
    void ShowPicture(const std::string& bytes);

    engine::UIImage* image = nullptr;
    std::string textureName;
    // Cleared when the component goes, so an answer still queued finds nobody.
    std::shared_ptr<WWWImage*> self;
    std::thread worker;
    std::atomic<bool> cancel{false};
    uint64_t loads = 0;
};

}  // namespace blendrix
