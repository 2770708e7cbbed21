#include "ads/AdsManager.h"

#include "ads/AdNetwork.h"
#include "engine/Engine.h"

namespace blendrix {

namespace {
struct AdsStatics {
    AdNetwork* network = nullptr;
};

AdNetwork* Network() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<AdsStatics>().network : nullptr;
}
}  // namespace

void AdsManager::UseNetwork(AdNetwork* network) {
    engine::Engine::Get().Globals<AdsStatics>().network = network;
}

bool AdsManager::IsRewardAvailable() const {
    AdNetwork* n = Network();
    return n != nullptr && n->IsRewardAvailable();
}

bool AdsManager::IsInterstitialAvailabie() const {
    AdNetwork* n = Network();
    return n != nullptr && n->IsInterstitialAvailable();
}

void AdsManager::ShowInterstitial(std::function<void(bool)> callback,
                                  const std::string& placement) {
    if (AdNetwork* n = Network()) {
        n->ShowInterstitial(std::move(callback), placement);
    } else if (callback) {
        callback(false);
    }
}

void AdsManager::ShowRewardVideo(std::function<void(bool)> callback, const std::string& placement) {
    if (AdNetwork* n = Network()) {
        n->ShowRewardVideo(std::move(callback), placement);
    } else if (callback) {
        callback(false);
    }
}

}  // namespace blendrix
