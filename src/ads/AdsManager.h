#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/AdsTypes.h"
#include "ads/IronSourceAdapterConfig.h"
#include "ads/Multicast.h"
#include "data/ISaveData.h"
#include "engine/Time.h"
#include "framework/SingletonMono.h"

namespace blendrix {

class AdsHost;
class IronSourceAdapter;

// The one door to advertising: screens and the game controller ask it for interstitials
// and rewarded videos with a placement name and a callback; it owns the adapter, pauses
// the game's sound and holds game time while an ad runs (the player cannot act behind
// it), reports every view and keeps the ads save record.
class AdsManager : public SingletonMono<AdsManager>, public ISaveData {
public:
    // The save record: rewarded videos watched to the reward.
    struct SaveData {
        int RewardAdsViewed = 0;
    };

    static Multicast<bool>& EventOnBannerAdsChanged();
    static Multicast<bool>& EventOnInterstitialAdsChanged();
    static Multicast<bool>& EventOnRewardAdsChanged();

    // Set by the app before the scene is built; may be null.
    static void UseHost(AdsHost* host);
    static AdsHost* Host();

    IronSourceAdapterConfig _Config;
    BannerPosition _DefaultBannerPosition = BannerPosition::Bottom;

    virtual IronSourceAdapterConfig& CurrentConfig() { return _Config; }

    // The save record, in the save manager's slot order.
    // GetData: the record as one JSON object, {"RewardAdsViewed":N}.
    nlohmann::ordered_json GetData() override;
    // Empty text: a fresh record. Then the adapter is made and background loading starts.
    void SetData(const std::string& data) override;
    // Kept in the mandatory save file under "ads".
    void RegisterSaveData() override;
    bool DataChanged() const override { return dataChanged; }
    void SetDataChanged(bool value) override { dataChanged = value; }

    // Runs once: makes the adapter under this object and starts the network.
    void Init();

    // False, after calling `callback(false)`, when no interstitial is ready.
    // `showLoading` has no effect.
    virtual bool ShowInterstitial(std::function<void(bool)> callback, const std::string& reason,
                                  bool showLoading = false);
    // Without a video ready nothing happens and the callback is never called: ask
    // IsRewardAvailable() before offering one. Otherwise the callback hears once whether
    // the reward was earned.
    virtual void ShowRewardVideo(std::function<void(bool)> callback, const std::string& reason);
    virtual bool IsInterstitialAvailabie() const;
    virtual bool IsRewardAvailable() const;
    // For a rewarded video that paid nothing: it broke off (or never played) rather than
    // being closed before its end. The screens tell the player which.
    virtual bool LastVideoFailed() const;
    void ShowBanner();
    void HideBanner();
    void SetBannerPosition(BannerPosition position);

    void OnRewardAdsViewed(bool result);
    int GetRewardAdsViewNumber() const { return mSaveData.RewardAdsViewed; }

    IronSourceAdapter* Adapter() const { return _Adapter; }
    // From a show that started until its callback has been told how it ended.
    bool IsAdOnScreen() const { return adOnScreen.has_value(); }

    void OnDestroy() override;

private:
    IronSourceAdapter* _Adapter = nullptr;
    bool mInited = false;
    SaveData mSaveData;
    bool dataChanged = false;
    int interstitialToken = 0;
    int rewardToken = 0;
    std::optional<engine::GameTimeHold> adOnScreen;
};

}  // namespace blendrix
