/*
 * Downloads a promotion picture on a worker thread and shows it on a UI image from the main
 * thread. LoadUrl starts the worker, which fetches and checks the bytes and then enqueues a
 * closure; that closure runs OnAnswer, which drops superseded loads and hands a good answer to
 * ShowPicture for decoding. The worker uses the component itself only for `cancel` and copies the
 * rest into its closure, so it must be joined before the component goes. The texture registered
 * here belongs to this component, which removes it on replacement and on destruction.
 */
#include "services/WWWImage.h"

#include <optional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/picture/DecodedPicture.h"
#include "engine/picture/PictureDecoder.h"
#include "engine/picture/RuntimeTextures.h"
#include "engine/ui/UIImage.h"
#include "framework/MainThreadDispatcher.h"
#include "platform/HttpClient.h"
#include "platform/PictureHeader.h"
#include "platform/PromotionSettings.h"

namespace blendrix {

namespace {
// Raised in LoadUrl, and lowered by the queued closure or, when the queue refuses it, by the
// worker.
std::atomic<int> pendingLoads{0};

void Warn(const std::string& url, const std::string& why) {
    engine::Log::Warning("Promotion picture " + url + " not shown: " + why);
}

// What the worker may say about a download, before anything decodes it.
std::optional<std::string> CheckDownload(const std::string& bytes) {
    if (bytes.size() > WWWImage::MAX_BYTES)
        return "larger than " + std::to_string(WWWImage::MAX_BYTES) + " bytes";
    // Only the header is read here, so a small file that claims huge dimensions is refused before
    // a decoder would have to make room for its pixels.
    const std::optional<PictureHeader> header = PictureHeader::Read(bytes);
    if (!header)
        return std::string("not a PNG, JPEG or GIF picture");
    if (header->width > WWWImage::MAX_SIDE || header->height > WWWImage::MAX_SIDE)
        return "claims " + std::to_string(header->width) + " x " + std::to_string(header->height) +
               " pixels, more than " + std::to_string(WWWImage::MAX_SIDE) + " a side";
    return std::nullopt;
}
}  // namespace

struct WWWImage::Answer {
    bool ok = false;
    std::string bytes;
    std::string error;
};

// The shared cell points back at this object. Queued closures hold it weakly, so they can tell
// whether the component still exists without keeping it alive.
WWWImage::WWWImage() : self(std::make_shared<WWWImage*>(this)) {}

// Repeats the cleanup for a component that goes without OnDestroy; after OnDestroy both steps find
// nothing left to do.
WWWImage::~WWWImage() {
    StopWorker();
    if (!textureName.empty())
        engine::RuntimeTextures::Remove(textureName);
}

void WWWImage::Awake() {
    TakeImage();
}

// The cell is nulled before the join, so an answer enqueued while the worker winds down finds no
// component.
void WWWImage::OnDestroy() {
    *self = nullptr;
    StopWorker();
    if (!textureName.empty()) {
        engine::RuntimeTextures::Remove(textureName);
        textureName.clear();
    }
}

int WWWImage::PendingLoads() {
    return pendingLoads.load(std::memory_order_acquire);
}

// Looks the image up once and hides it with zero alpha while there is no texture. LoadUrl calls it
// too, so a load begun before Awake still has its image.
void WWWImage::TakeImage() {
    if (image != nullptr)
        return;
    image = GetComponent<engine::UIImage>();
    if (image != nullptr && textureName.empty())
        image->color = engine::Color(1, 1, 1, 0);
}

// Blocks until the worker has ended. The flag is lowered only after the join, because the next
// worker shares it and would otherwise start out cancelled.
void WWWImage::StopWorker() {
    if (!worker.joinable())
        return;
    cancel.store(true);
    worker.join();
    cancel.store(false);
}

void WWWImage::LoadUrl() {
    TakeImage();
    if (!PromotionSettings::IsWebAddress(url)) {
        Warn(url, "only http and https addresses are fetched");
        return;
    }
    if (engine::PictureDecoder::Current() == nullptr) {
        engine::Log::Info("Promotion picture " + url + " not fetched: nothing here shows pictures");
        return;
    }
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance();
    if (dispatcher == nullptr)
        return;
    // Assigning to a std::thread that is still joinable ends the program, so the previous worker
    // is joined first.
    StopWorker();
    HttpClient::GlobalInit();  // here, on the main thread, before the worker uses libcurl
    // An older answer may already be queued; it carries a lower number, by which OnAnswer
    // recognises it.
    const uint64_t load = ++loads;
    pendingLoads.fetch_add(1, std::memory_order_acq_rel);
    std::weak_ptr<WWWImage*> owner = self;
    worker = std::thread([this, load, owner, address = url, queue = dispatcher->Queue()] {
        HttpClient::Limits limits;
        limits.connectTimeoutMs = CONNECT_TIMEOUT_MS;
        limits.totalTimeoutMs = TOTAL_TIMEOUT_MS;
        limits.maxBodyBytes = MAX_BYTES;
        // `cancel` outlives this thread: the component joins it before it goes.
        HttpClient::Response response = HttpClient(limits).Get(address, &cancel);
        // Shared, so that copies of the queued closure point at one set of picture bytes.
        auto answer = std::make_shared<Answer>();
        if (response.outcome != HttpClient::Outcome::Ok) {
            answer->error = response.error;
        } else if (std::optional<std::string> why = CheckDownload(response.body)) {
            answer->error = *why;
        } else {
            answer->ok = true;
            answer->bytes = std::move(response.body);
        }
        const bool posted = queue->Enqueue([owner, load, answer] {
            // Counted down even when the component is gone, or PendingLoads would never return to
            // zero.
            pendingLoads.fetch_sub(1, std::memory_order_acq_rel);
            if (std::shared_ptr<WWWImage*> alive = owner.lock(); alive && *alive != nullptr)
                (*alive)->OnAnswer(load, *answer);
        });
        if (!posted)
            pendingLoads.fetch_sub(1, std::memory_order_acq_rel);
    });
}

void WWWImage::OnAnswer(uint64_t load, const Answer& answer) {
    if (load != loads)
        return;  // a newer load replaced this one
    if (!answer.ok) {
        Warn(url, answer.error);
        return;
    }
    ShowPicture(answer.bytes);
}

void WWWImage::ShowPicture(const std::string& bytes) {
    engine::PictureDecoder* decoder = engine::PictureDecoder::Current();
    engine::DecodedPicture picture;
    if (decoder == nullptr || !decoder->Decode(bytes, picture)) {
        Warn(url, "it does not decode");
        return;
    }
    // Four bytes a pixel: 100 x 50 needs 20000. The casts come before the multiplication to keep
    // it out of int; a negative side wraps here, but the next test refuses it before comparing
    // sizes.
    const size_t expected =
        static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > MAX_SIDE ||
        picture.height > MAX_SIDE || picture.rgba.size() != expected) {
        Warn(url, "it decodes to an unexpected size");
        return;
    }
    if (image == nullptr) {
        Warn(url, "there is no image to show it on");
        return;
    }
    // The old texture is dropped only once the new picture has passed each check, so a failed
    // reload leaves the earlier picture showing.
    if (!textureName.empty())
        engine::RuntimeTextures::Remove(textureName);
    textureName = engine::RuntimeTextures::Add(std::move(picture));
    image->texture = textureName;
    image->color = engine::Color::White();
    if (delegateImageLoaded)
        delegateImageLoaded();
}

}  // namespace blendrix
