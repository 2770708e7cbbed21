/*
 * Passes ad requests to one adapter and adds what surrounds a show: paused sound, held game time,
 * a reported view and the count of earned rewards. SetData fills the record, then has Init build
 * the adapter and listen to its signals, and then starts the request loops. Before Init the
 * adapter pointer is null, and shows and availability queries answer as if no ad were ready. The
 * event lists and the host pointer sit in the engine's globals, apart from the manager's own
 * state.
 */
#include "ads/AdsManager.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "ads/AdsHost.h"
#include "ads/IronSourceAdapter.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/JsonReader.h"

namespace blendrix {

namespace {
// Kept with the engine and not in the manager, so the host and the listeners can be set before a
// manager exists.
struct AdsStatics {
    AdsHost* host = nullptr;
    Multicast<bool> banner, interstitial, reward;
};

AdsStatics& Statics() {
    return engine::Engine::Get().Globals<AdsStatics>();
}

void TrackView(AdsType type, const std::string& reason) {
    if (AdsHost* host = AdsManager::Host())
        host->TrackAdsView(type, reason);
}
}  // namespace

Multicast<bool>& AdsManager::EventOnBannerAdsChanged() {
    return Statics().banner;
}
Multicast<bool>& AdsManager::EventOnInterstitialAdsChanged() {
    return Statics().interstitial;
}
Multicast<bool>& AdsManager::EventOnRewardAdsChanged() {
    return Statics().reward;
}

void AdsManager::UseHost(AdsHost* host) {
    Statics().host = host;
}

// Without an engine the answer is null, and TrackView then reports nothing.
AdsHost* AdsManager::Host() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<AdsStatics>().host : nullptr;
}

nlohmann::ordered_json AdsManager::GetData() {
    nlohmann::ordered_json j;
    j["RewardAdsViewed"] = mSaveData.RewardAdsViewed;
    return j;
}

// A usable record holds a whole number from 0 to INT32_MAX: {"RewardAdsViewed":7} restores 7,
// while -1, 2.5 or a missing key gives 0 and a warning. Both ways of starting afresh set
// dataChanged, so the new record counts as needing a save. The adapter is started whatever the
// text held.
void AdsManager::SetData(const std::string& data) {
    if (data.empty()) {
        mSaveData = SaveData{};
        dataChanged = true;
    } else {
        mSaveData = SaveData{};
        const nlohmann::json j = JsonReader::Parse(data, "the ads record");
        const auto it = j.is_object() ? j.find("RewardAdsViewed") : j.end();
        if (it != j.end() && it->is_number_integer() && it->get<int64_t>() >= 0 &&
            it->get<int64_t>() <= INT32_MAX) {
            mSaveData.RewardAdsViewed = static_cast<int>(it->get<int64_t>());
        } else {
            engine::Log::Warning("The ads record is unreadable; it starts again from 0");
            dataChanged = true;
        }
    }
    Init();
    if (_Adapter != nullptr)
        _Adapter->StartAdsThread({true, true, true});
}

void AdsManager::RegisterSaveData() {
    if (auto* save = SaveGameManager::instance())
        save->RegisterMandatoryData("ads", this);
}

void AdsManager::Init() {
    if (mInited)
        return;
    mInited = true;
    engine::GameObject* holder = gameObject().scene().CreateObject("AdsAdapter", &transform());
    _Adapter = holder->AddComponent<IronSourceAdapter>();
    _Adapter->Init({&CurrentConfig()});
    _Adapter->SetBannerPosition(_DefaultBannerPosition);
    // The adapter's signal carries no value, so the state is asked for here and passed on as a
    // bool. The token is kept because the lambda captures this object and has to be removed in
    // OnDestroy.
    interstitialToken = BaseAdsAdapter::InternalEventOnInterstitialAdsChanged().Add([this] {
        if (!EventOnInterstitialAdsChanged().Empty())
            EventOnInterstitialAdsChanged().Raise(_Adapter->IsInterstitialAvailable());
    });
    rewardToken = BaseAdsAdapter::InternalEventOnRewardAdsChanged().Add([this] {
        if (!EventOnRewardAdsChanged().Empty())
            EventOnRewardAdsChanged().Raise(_Adapter->IsRewardedVideoAvailable());
    });
}

// The signal lists belong to the engine and can outlive this object; a lambda left in them would
// run on a destroyed manager. The tokens mean something only after Init, hence the test of
// mInited.
void AdsManager::OnDestroy() {
    if (engine::Engine* eng = engine::Engine::TryGet(); eng != nullptr && mInited) {
        BaseAdsAdapter::InternalEventOnInterstitialAdsChanged().Remove(interstitialToken);
        BaseAdsAdapter::InternalEventOnRewardAdsChanged().Remove(rewardToken);
    }
}

bool AdsManager::ShowInterstitial(std::function<void(bool)> callback, const std::string& reason,
                                  bool /*showLoading*/) {
    // Held before the show, so an answer that came at once would still let go of it. The
    // adapter, a child of this object, never answers once this is gone.
    adOnScreen.emplace();
    // The hold is released before the callback runs. If the callback started another interstitial,
    // a release afterwards would drop the new show's hold.
    auto ended = [this, callback](bool result) {
        adOnScreen.reset();
        if (callback)
            callback(result);
    };
    if (_Adapter == nullptr || !_Adapter->ShowAdsInterstitial(ended)) {
        adOnScreen.reset();
        if (callback)
            callback(false);
        return false;
    }
    engine::Engine::Get().SetSoundPaused(true);
    TrackView(AdsType::Interstitial, reason);
    return true;
}

void AdsManager::ShowRewardVideo(std::function<void(bool)> callback, const std::string& reason) {
    engine::Engine::Get().SetSoundPaused(true);
    // A refused show leaves no trace: the sound comes back on, no hold is taken and no view is
    // reported.
    if (_Adapter == nullptr || !_Adapter->ShowAdsReward(std::move(callback))) {
        engine::Engine::Get().SetSoundPaused(false);
        return;
    }
    adOnScreen.emplace();
    // Added only after the show was accepted, because the base ShowAdsReward clears the list
    // before storing the caller's callback; one added earlier would be lost.
    _Adapter->AddRewardCallback([this](bool result) {
        OnRewardAdsViewed(result);
        adOnScreen.reset();
    });
    TrackView(AdsType::RewardedVideo, reason);
}

bool AdsManager::IsInterstitialAvailabie() const {
    return _Adapter != nullptr && _Adapter->IsInterstitialAvailable();
}

bool AdsManager::IsRewardAvailable() const {
    return _Adapter != nullptr && _Adapter->IsRewardedVideoAvailable();
}

// Having no adapter counts as a failure, not as a video the player closed early.
bool AdsManager::LastVideoFailed() const {
    return _Adapter == nullptr || _Adapter->LastVideoFailed();
}

void AdsManager::ShowBanner() {
    if (_Adapter != nullptr)
        _Adapter->ShowAdsBanner();
}

void AdsManager::HideBanner() {
    if (_Adapter != nullptr)
        _Adapter->HideAdsBanner();
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    if (_Adapter != nullptr)
        _Adapter->SetBannerPosition(position);
}

// Only a video watched to its reward counts. At INT32_MAX the count stays put instead of
// overflowing, and dataChanged is left alone.
void AdsManager::OnRewardAdsViewed(bool result) {
    if (!result || mSaveData.RewardAdsViewed == INT32_MAX)
        return;
    ++mSaveData.RewardAdsViewed;
    dataChanged = true;
}

}  // namespace blendrix
