/*
 * Reads and writes the player's stored progress, settings and counters through static calls on one
 * shared preference store. Whole numbers pass through a few helpers: Get replaces unusable values
 * with a default and pulls counts into their range, Added works out a new count within that range,
 * and Set writes it. The mode is itself a stored value, read afresh to choose between the classic
 * and time keys, so it must be set before a score or run is read or saved. Skin unlocks, sessions
 * and ad clicks are stored first and then reported to the listener, if there is one.
 */
#include "data/GameData.h"

#include <algorithm>
#include <memory>
#include <set>

#include "data/GameDataListener.h"
#include "data/PreferenceKeys.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Saturating.h"
#include "platform/MemoryPreferenceStore.h"

namespace blendrix {

namespace {
// One instance hangs on the engine's globals and is shared by all the static calls. The store and
// listener are plain pointers, so whoever sets them must keep them alive while they are set; only
// the fallback is owned here.
struct GameDataStatics {
    PreferenceStore* store = nullptr;
    GameDataListener* listener = nullptr;
    std::unique_ptr<MemoryPreferenceStore> fallback;
    bool isFinishTutorial = false;
    std::set<std::string> warned;  // keys whose odd value was reported already
};

GameDataStatics& Statics() {
    return engine::Engine::Get().Globals<GameDataStatics>();
}

// Said once per key and launch: the value is read again on every frame that shows it.
void WarnOnce(const std::string& key, const std::string& what) {
    // insert reports true only when the key was not in the set yet, so a second odd reading of the
    // same key stays silent, even if its value is odd in another way.
    if (Statics().warned.insert(key).second)
        engine::Log::Warning("Preference '" + key + "' " + what);
}

// Hand-edited or damaged values: text where a number belongs reads as the default, a
// number outside its key's range as the nearest end of it. Nothing is written back.
int Get(const std::string& key, int def) {
    bool heldOther = false;
    const std::optional<int> stored = GameData::Store().FindInt(key, heldOther);
    if (!stored) {
        // A missing key is normal and gives the default quietly; only a value of another kind is
        // worth a warning.
        if (heldOther)
            WarnOnce(key, "holds no whole number; it reads as " + std::to_string(def));
        // The default skips the range check below, so callers can pass a value no stored entry
        // would have, as IsSkinUnlocked does with -1.
        return def;
    }
    const std::optional<PreferenceKeys::Range> range = PreferenceKeys::RangeOf(key);
    // Keys without a range, such as the mode or the switches, come back exactly as stored.
    if (!range || (*stored >= range->min && *stored <= range->max))
        return *stored;
    const int clamped = std::clamp(*stored, range->min, range->max);
    WarnOnce(key, "holds " + std::to_string(*stored) + ", outside " + std::to_string(range->min) +
                      ".." + std::to_string(range->max) + "; it reads as " +
                      std::to_string(clamped));
    return clamped;
}
// Writes the value unchecked; a count has to go through Added first to stay in its range.
void Set(const std::string& key, int value) {
    GameData::Store().SetInt(key, value);
}
// A count stops at the ends of its range rather than wrapping round.
int Added(const std::string& key, int value, int amount) {
    // The sum must saturate before the clamp: a plain int addition of 1 to 2147483647 would
    // overflow before the range could be applied.
    const int sum = Saturating::Add(value, amount);
    const std::optional<PreferenceKeys::Range> range = PreferenceKeys::RangeOf(key);
    return range ? std::clamp(sum, range->min, range->max) : sum;
}
// Starts from the checked reading, so a damaged count is replaced on its next change: text under
// the key reads as 0, and adding 1 stores 1.
void Add(const std::string& key, int amount) {
    Set(key, Added(key, Get(key, 0), amount));
}
bool IsOne(const std::string& key) {
    return Get(key, 0) == 1;
}
GameDataListener* Listener() {
    return Statics().listener;
}
bool InTimeMode() {
    // Any mode other than 0 counts as Time mode, not just 1.
    return GameData::GetMode() != 0;
}
}  // namespace

void GameData::UseStore(PreferenceStore* store) {
    Statics().store = store;
}

void GameData::UseListener(GameDataListener* listener) {
    Statics().listener = listener;
}

// The fallback is made on first use and then kept, so values written without a real store can be
// read back during the launch. Once a store is set it takes over, and nothing here copies the
// fallback's values into it.
PreferenceStore& GameData::Store() {
    GameDataStatics& s = Statics();
    if (s.store != nullptr)
        return *s.store;
    if (!s.fallback)
        s.fallback = std::make_unique<MemoryPreferenceStore>();
    return *s.fallback;
}

void GameData::Awake() {
    // Fills the cached flag from the store; before this, IsFinishTutorial answers false unless the
    // flag was set by hand.
    isFinishTutorial() = IsFinishTutorialFromPlayerPref();
}

// Hands out the cached flag itself: assigning through the reference changes this launch only,
// while SetFinishTutorial also stores it.
bool& GameData::isFinishTutorial() {
    return Statics().isFinishTutorial;
}

int GameData::GetMode() {
    return Get("mode", 0);
}
void GameData::SetMode(int value) {
    Set("mode", value);
}

int GameData::GetHighScore() {
    return Get(InTimeMode() ? "highscoreTime" : "highscoreClassic", 0);
}

bool GameData::SetHighScore(int value) {
    // Only a strictly higher score is stored. With 500 kept, another 500 returns false and 501
    // returns true, so the result tells the caller whether a record fell.
    if (GetHighScore() >= value)
        return false;
    Set(InTimeMode() ? "highscoreTime" : "highscoreClassic", value);
    return true;
}

double GameData::GetHighScoreClassic() {
    // Names the classic key directly, so the answer does not depend on the current mode.
    return Get("highscoreClassic", 0);
}

void GameData::SaveGameData(const std::string& gameData) {
    Store().SetString(InTimeMode() ? "gameDataTime" : "gameDataClassic", gameData);
}

std::string GameData::GetGameData() {
    const char* key = InTimeMode() ? "gameDataTime" : "gameDataClassic";
    // Measured first: a huge value is refused without being read. It is no run the game
    // wrote, and it is dropped as a lost run is: kept, it would slow every later read of
    // the store (SQLite reads a key's whole row while it looks up the keys beside it).
    if (const std::size_t bytes = Store().TextBytes(key); bytes > MAX_RUN_BYTES) {
        // The cap itself is still allowed: 1048576 bytes are read, 1048577 are dropped.
        engine::Log::Warning("The stored run under '" + std::string(key) + "' is " +
                             std::to_string(bytes) + " bytes, over the " +
                             std::to_string(MAX_RUN_BYTES) + " a run can take; a new run starts");
        Store().SetString(key, "");
        return {};
    }
    return Store().GetString(key, "");
}

void GameData::SetFinishTutorial() {
    Set("finishTutorial", 1);
    isFinishTutorial() = true;
}
bool GameData::IsFinishTutorialFromPlayerPref() {
    return IsOne("finishTutorial");
}

// Read here, with the checks every stored count gets; only the wallet changes it.
int GameData::GetDiamond() {
    // With no stored balance this reads as the wallet's start balance, where the other counts read
    // as 0.
    return Get("diamond", Wallet::START_BALANCE);
}
int GameData::GetHammer() {
    return Get("Hammer", 0);
}
int GameData::GetSpanner() {
    return Get("Spanner", 0);
}
void GameData::IncreaseHammer(int amount) {
    Add("Hammer", amount);
}
void GameData::IncreaseSpanner(int amount) {
    Add("Spanner", amount);
}

std::string GameData::GetCurrentSkin() {
    std::string skin = Store().GetString("currentSkin", START_SKIN);
    // Retired skins fall back without touching what is stored.
    if (skin == "Cat Lover" || skin == "Dog Lover")
        return START_SKIN;
    return skin;
}
void GameData::SetCurrentSkin(const std::string& value) {
    Store().SetString("currentSkin", value);
}
bool GameData::IsSkinUnlocked(const std::string& skinID) {
    if (skinID == START_SKIN)
        return true;
    // -1 stands for no entry, so any other stored number, even 0, means unlocked.
    return Get("unlockedSkin" + skinID, -1) != -1;
}

void GameData::UnlockSkin(const std::string& skinID) {
    Set("unlockedSkin" + skinID, 1);
    MarkSkinAsNew(skinID);
    // Comes last, so the skin's own entries are already stored when the listener hears of the
    // unlock.
    OnSkinUnlock();
}

void GameData::MarkSkinAsNew(const std::string& skinID) {
    Set("newUnlockedSkin" + skinID, 1);
}
void GameData::UnMarkSkinAsNew(const std::string& skinID) {
    Set("newUnlockedSkin" + skinID, 0);
}
bool GameData::IsNewUnlock(const std::string& skinID) {
    return IsOne("newUnlockedSkin" + skinID);
}
int GameData::GetSkinsUnlocked() {
    return Get("skinsUnlocked", 0);
}

void GameData::OnSkinUnlock() {
    // The listener gets the same limited number that is stored, not a raw sum.
    const int n = Added("skinsUnlocked", GetSkinsUnlocked(), 1);
    Set("skinsUnlocked", n);
    if (GameDataListener* l = Listener())
        l->OnSkinUnlocked(n);
}

void GameData::IncreaseWatchedVideo(const std::string& skinID) {
    Add("watchedVideo" + skinID, 1);
}
int GameData::CurrentWatchedVideo(const std::string& skinID) {
    return Get("watchedVideo" + skinID, 0);
}

void GameData::SetIsMute(bool isMute) {
    Set("mute", isMute ? 1 : 0);
}
bool GameData::GetIsMute() {
    return IsOne("mute");
}
void GameData::SetIsViBrate(bool isVibrate) {
    Set("vibrate", isVibrate ? 1 : 0);
}
bool GameData::GetIsVibrate() {
    // Vibration is on until switched off, unlike mute, which needs a stored 1.
    return Get("vibrate", 1) == 1;
}

bool GameData::IsLoginedLB() {
    return IsOne("isLoginLB");
}
void GameData::LoginLB() {
    Set("isLoginLB", 1);
}
void GameData::NotLoginLB() {
    Set("isLoginLB", 0);
}
void GameData::Rate() {
    Set("rate", 1);
}
bool GameData::isRated() {
    return IsOne("rate");
}
void GameData::EnableNoti() {
    Set("activeNoti", 1);
}

int GameData::GetSessions() {
    return Get("session", 0);
}
void GameData::IncreaseSession() {
    const int n = Added("session", GetSessions(), 1);
    Set("session", n);
    if (GameDataListener* l = Listener())
        l->OnSessionCounted(n);
}

int GameData::GetBannerClicks() {
    return Get("bannerClicks", 0);
}
int GameData::GetIntersClicks() {
    return Get("intersClicks", 0);
}
int GameData::GetVidClicks() {
    return Get("vidClicks", 0);
}
void GameData::OnBannerClicks() {
    Add("bannerClicks", 1);
    if (GameDataListener* l = Listener())
        l->OnAdClicked();
}
void GameData::OnIntersClicks() {
    Add("intersClicks", 1);
    if (GameDataListener* l = Listener())
        l->OnAdClicked();
}
void GameData::OnVidClicks() {
    Add("vidClicks", 1);
    if (GameDataListener* l = Listener())
        l->OnAdClicked();
}
int GameData::TotalAdclick() {
    // Each count may be near the int limit by itself, so both additions saturate.
    return Saturating::Add(Saturating::Add(GetBannerClicks(), GetIntersClicks()), GetVidClicks());
}

void GameData::SaveBigBlock(int num) {
    // The key is the bare number, \"10\" for value 10; PreferenceKeys recognises such keys by
    // their digits.
    Add(std::to_string(num), 1);
}
int GameData::GetBigBlock(int num) {
    return Get(std::to_string(num), 0);
}

bool GameData::ShouldShowPauseRedCircle() {
    return IsOne("ShouldShowPauseRedCircle");
}
void GameData::ResetShouldShowRedCircle() {
    // Despite the name, this turns the flag on; DonePauseRedCircle turns it off.
    Set("ShouldShowPauseRedCircle", 1);
}
void GameData::DonePauseRedCircle() {
    Set("ShouldShowPauseRedCircle", 0);
}
void GameData::InfUpdate() {
    Set("infUpdate", 1);
}
bool GameData::NotInfUpdate() {
    return Get("infUpdate", 0) == 0;
}
void GameData::UnlockTimeMode() {
    Set("timeModeUnlocked", 1);
}
bool GameData::IsTimeModeUnlocked() {
    return IsOne("timeModeUnlocked");
}

}  // namespace blendrix
