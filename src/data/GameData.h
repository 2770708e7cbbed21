#pragma once

#include <cstddef>
#include <string>

#include "engine/Component.h"

namespace blendrix {

class GameDataListener;
class PreferenceStore;

// The one gateway to the stored preferences. Every value lives in the store and is
// written at once; only the tutorial flag is cached.
class GameData : public engine::Component {
public:
    // A run document is a few kilobytes; one this large is not one (save files and remote
    // documents have the same cap).
    static constexpr std::size_t MAX_RUN_BYTES = 1 << 20;

    // The store the static operations use; the app sets it before the scene is built.
    // Without one, an in-memory store stands in.
    static void UseStore(PreferenceStore* store);
    static PreferenceStore& Store();
    // Hears the unlock, session and ad-click counts (analytics); set by the app, may be null.
    static void UseListener(GameDataListener* listener);

    void Awake() override;

    static bool& isFinishTutorial();

    static int GetMode();
    static void SetMode(int value);
    static int GetHighScore();
    static bool SetHighScore(int value);
    static double GetHighScoreClassic();

    static void SaveGameData(const std::string& gameData);
    // The current mode's stored run; one over MAX_RUN_BYTES reads as none and is dropped.
    static std::string GetGameData();

    static void SetFinishTutorial();
    static bool IsFinishTutorialFromPlayerPref();
    static bool IsFinishTutorial() { return isFinishTutorial(); }

    // The stored balance, read as every stored count is; the wallet (data/Wallet.h) is the
    // one that changes it.
    static int GetDiamond();
    static int GetHammer();
    static int GetSpanner();
    static void IncreaseHammer(int amount);
    static void IncreaseSpanner(int amount);

    // The skin every player starts with: always owned, whatever its price.
    static constexpr const char* START_SKIN = "Default";

    static std::string GetCurrentSkin();
    static void SetCurrentSkin(const std::string& value);
    static bool IsSkinUnlocked(const std::string& skinID);
    static void UnlockSkin(const std::string& skinID);
    static void MarkSkinAsNew(const std::string& skinID);
    static void UnMarkSkinAsNew(const std::string& skinID);
    static bool IsNewUnlock(const std::string& skinID);
    static int GetSkinsUnlocked();
    static void OnSkinUnlock();
    static void IncreaseWatchedVideo(const std::string& skinID);
    static int CurrentWatchedVideo(const std::string& skinID);

    static void SetIsMute(bool isMute);
    static bool GetIsMute();
    static void SetIsViBrate(bool isVibrate);
    static bool GetIsVibrate();

    static bool IsLoginedLB();
    static void LoginLB();
    static void NotLoginLB();
    static void Rate();
    static bool isRated();
    static void EnableNoti();
    static bool IsEnableNoti() { return true; }

    static int GetSessions();
    static void IncreaseSession();
    static int GetBannerClicks();
    static int GetIntersClicks();
    static int GetVidClicks();
    static void OnBannerClicks();
    static void OnIntersClicks();
    static void OnVidClicks();
    static int TotalAdclick();

    static void SaveBigBlock(int num);
    static int GetBigBlock(int num);

    static bool ShouldShowPauseRedCircle();
    static void ResetShouldShowRedCircle();
    static void DonePauseRedCircle();
    static void InfUpdate();
    static bool NotInfUpdate();
    static void UnlockTimeMode();
    static bool IsTimeModeUnlocked();
};

}  // namespace blendrix
