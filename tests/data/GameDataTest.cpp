/*
 * Checks the game's stored preferences through the static GameData and Wallet calls, once over an
 * in-memory store and once over a SQLite file. The fixture owns the store and lends it to
 * GameData, so a test can write raw values behind its back, make a call, and compare both the
 * answer and the keys left in the store. The main table covers single reads and writes; the later
 * tests cover warnings, saved runs, skins, counts, the cached tutorial flag and the listener.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "data/GameDataListener.h"
#include "data/Wallet.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/EngineFixture.h"

using blendrix::DiamondReason;
using blendrix::GameData;
using blendrix::Wallet;

namespace {

// The test parameter: each TEST_P body runs once for each value, with a new fixture and store.
enum class StoreKind { Memory, Sqlite };

// GoogleTest finds this function through the enum's namespace and uses it to name the parameter in
// failure messages instead of printing a raw value.
void PrintTo(StoreKind kind, std::ostream* os) {
    *os << (kind == StoreKind::Memory ? "memory store" : "SQLite store");
}

// The S overloads turn answers of different types into text, so that one table can hold them all
// behind a single function pointer type.
std::string S(int v) {
    return std::to_string(v);
}
// Without this overload a bool would be promoted to int and read "1" instead of "true".
std::string S(bool v) {
    return v ? "true" : "false";
}
// A stream drops trailing zeros, so 0.0 becomes "0" as the table expects; std::to_string would
// give "0.000000".
std::string S(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// An int or a text value as the store holds it.
struct Stored {
    std::string key;
    // The type held here matters as much as the value: a balance stored as the text "999" is not
    // read as 999 but gives the default of 150.
    std::variant<int, std::string> value;
};

// GameData over each kind of store the game uses: the same rules must hold on both.
class GameDataTest : public EngineFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Memory) {
            store = std::make_unique<blendrix::MemoryPreferenceStore>();
        } else {
            // mkdtemp replaces the six X characters in place, so the pattern must be a writable
            // array and not a pointer to a literal. Each test gets its own folder and cannot meet
            // another one's database.
            char pattern[] = "/tmp/blendrix-gamedata-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder = pattern;
            std::string error;
            store = blendrix::SqlitePreferenceStore::Open(folder + "/prefs.sqlite3", error);
            ASSERT_NE(store, nullptr) << error;
        }
        // GameData gets only a borrowed pointer. This has to come before a test body makes its
        // first call, since those calls are static and carry no store of their own.
        GameData::UseStore(store.get());
    }
    void TearDown() override {
        // The store goes before its folder, so the SQLite store is destroyed while its files still
        // exist.
        store.reset();
        // The folder stays empty for the memory store, and also when mkdtemp failed: GoogleTest
        // still calls TearDown after a fatal failure in SetUp.
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    // The scene component: it reads the tutorial flag when created.
    void CreateGameData() { Make("GameData")->AddComponent<GameData>(); }

    // The variant's type picks the setter, so the value reaches the store as a number or as text
    // exactly as the table wrote it, with none of GameData's own rules applied.
    void Put(const Stored& s) {
        if (const int* i = std::get_if<int>(&s.value))
            store->SetInt(s.key, *i);
        else
            store->SetString(s.key, std::get<std::string>(s.value));
    }
    void ExpectStored(const Stored& s) {
        // Presence is checked first because a getter with a default cannot tell an absent key from
        // a stored value. The defaults that follow appear nowhere in the tables, so a key held
        // with the wrong type shows up as a mismatch.
        ASSERT_TRUE(store->HasKey(s.key)) << s.key;
        if (const int* i = std::get_if<int>(&s.value))
            EXPECT_EQ(store->GetInt(s.key, -12345), *i) << s.key;
        else
            EXPECT_EQ(store->GetString(s.key, "<absent>"), std::get<std::string>(s.value)) << s.key;
    }
    // One fixture serves all rows of a table, so each row has to wipe what the row before it left
    // behind.
    void Clear() {
        for (const auto& [key, value] : store->List())
            store->DeleteKey(key);
    }

    std::unique_ptr<blendrix::PreferenceStore> store;
    std::string folder;
};

// One row of the main table. The functions are plain pointers, which only lambdas without captures
// convert to, so a row's input has to come through the stored values or constants.
struct Case {
    const char* name;
    std::vector<Stored> before;  // written straight into the store first
    void (*act)();               // nullptr: a read only
    std::string (*read)();
    // Compared as text after S has converted the answer, for example "150" for the balance of a
    // fresh install.
    std::string expected;
    std::vector<Stored> after;  // every key the store holds afterwards
};

// clang-format off
const Case CASES[] = {
    // A fresh install.
    {"diamonds", {}, nullptr, [] { return S(Wallet::Balance()); }, "150", {}},
    {"hammers", {}, nullptr, [] { return S(GameData::GetHammer()); }, "0", {}},
    {"spanners", {}, nullptr, [] { return S(GameData::GetSpanner()); }, "0", {}},
    {"best Classic", {}, nullptr, [] { return S(GameData::GetHighScore()); }, "0", {}},
    {"best Classic as double", {}, nullptr, [] { return S(GameData::GetHighScoreClassic()); }, "0", {}},
    {"mode", {}, nullptr, [] { return S(GameData::GetMode()); }, "0", {}},
    {"skin", {}, nullptr, [] { return GameData::GetCurrentSkin(); }, "Default", {}},
    {"sound on", {}, nullptr, [] { return S(GameData::GetIsMute()); }, "false", {}},
    {"haptics on", {}, nullptr, [] { return S(GameData::GetIsVibrate()); }, "true", {}},
    {"tutorial", {}, nullptr, [] { return S(GameData::IsFinishTutorial()); }, "false", {}},
    {"stored tutorial", {}, nullptr, [] { return S(GameData::IsFinishTutorialFromPlayerPref()); }, "false", {}},
    {"no run", {}, nullptr, [] { return GameData::GetGameData(); }, "", {}},
    {"notifications", {}, nullptr, [] { return S(GameData::IsEnableNoti()); }, "true", {}},
    {"rated", {}, nullptr, [] { return S(GameData::isRated()); }, "false", {}},
    {"leaderboard", {}, nullptr, [] { return S(GameData::IsLoginedLB()); }, "false", {}},
    {"red circle", {}, nullptr, [] { return S(GameData::ShouldShowPauseRedCircle()); }, "false", {}},
    {"no Classic yet", {}, nullptr, [] { return S(GameData::NotInfUpdate()); }, "true", {}},
    {"Time locked", {}, nullptr, [] { return S(GameData::IsTimeModeUnlocked()); }, "false", {}},
    {"sessions", {}, nullptr, [] { return S(GameData::GetSessions()); }, "0", {}},
    {"ad clicks", {}, nullptr, [] { return S(GameData::TotalAdclick()); }, "0", {}},
    {"rainbow count", {}, nullptr, [] { return S(GameData::GetBigBlock(11)); }, "0", {}},
    {"skin locked", {}, nullptr, [] { return S(GameData::IsSkinUnlocked("Neon")); }, "false", {}},
    {"skin not new", {}, nullptr, [] { return S(GameData::IsNewUnlock("Neon")); }, "false", {}},
    {"skins unlocked", {}, nullptr, [] { return S(GameData::GetSkinsUnlocked()); }, "0", {}},
    {"videos", {}, nullptr, [] { return S(GameData::CurrentWatchedVideo("Neon")); }, "0", {}},

    // Writes and what reads them back.
    {"spend diamonds", {}, [] { Wallet::Spend(50, DiamondReason::BoosterUse); },
     [] { return S(Wallet::Balance()); }, "100", {{"diamond", 100}}},
    {"gain diamonds", {{"diamond", 10}}, [] { Wallet::Credit(25, DiamondReason::VideoReward); },
     [] { return S(Wallet::Balance()); }, "35", {{"diamond", 35}}},
    {"a spend above the balance takes nothing", {}, [] { Wallet::Spend(200, DiamondReason::SkinPurchase); },
     [] { return S(Wallet::Balance()); }, "150", {}},
    {"a negative credit is refused", {{"diamond", 10}}, [] { Wallet::Credit(-5, DiamondReason::ShareReward); },
     [] { return S(Wallet::Balance()); }, "10", {{"diamond", 10}}},
    {"spend a hammer", {{"Hammer", 2}}, [] { GameData::IncreaseHammer(-1); },
     [] { return S(GameData::GetHammer()); }, "1", {{"Hammer", 1}}},
    {"charge a spanner", {}, [] { GameData::IncreaseSpanner(1); GameData::IncreaseSpanner(1); },
     [] { return S(GameData::GetSpanner()); }, "2", {{"Spanner", 2}}},
    {"Time mode", {}, [] { GameData::SetMode(1); },
     [] { return S(GameData::GetMode()); }, "1", {{"mode", 1}}},
    {"choose skin", {}, [] { GameData::SetCurrentSkin("Neon"); },
     [] { return GameData::GetCurrentSkin(); }, "Neon", {{"currentSkin", "Neon"}}},
    {"mute", {}, [] { GameData::SetIsMute(true); },
     [] { return S(GameData::GetIsMute()); }, "true", {{"mute", 1}}},
    {"unmute", {{"mute", 1}}, [] { GameData::SetIsMute(false); },
     [] { return S(GameData::GetIsMute()); }, "false", {{"mute", 0}}},
    {"haptics off", {}, [] { GameData::SetIsViBrate(false); },
     [] { return S(GameData::GetIsVibrate()); }, "false", {{"vibrate", 0}}},
    {"sign in", {}, [] { GameData::LoginLB(); },
     [] { return S(GameData::IsLoginedLB()); }, "true", {{"isLoginLB", 1}}},
    {"sign out", {{"isLoginLB", 1}}, [] { GameData::NotLoginLB(); },
     [] { return S(GameData::IsLoginedLB()); }, "false", {{"isLoginLB", 0}}},
    {"rate", {}, [] { GameData::Rate(); },
     [] { return S(GameData::isRated()); }, "true", {{"rate", 1}}},
    {"accept notifications", {}, [] { GameData::EnableNoti(); },
     [] { return S(GameData::IsEnableNoti()); }, "true", {{"activeNoti", 1}}},
    {"session", {{"session", 4}}, [] { GameData::IncreaseSession(); },
     [] { return S(GameData::GetSessions()); }, "5", {{"session", 5}}},
    {"ad clicks add up", {},
     [] { GameData::OnBannerClicks(); GameData::OnIntersClicks(); GameData::OnIntersClicks(); GameData::OnVidClicks(); },
     [] { return S(GameData::TotalAdclick()); }, "4",
     {{"bannerClicks", 1}, {"intersClicks", 2}, {"vidClicks", 1}}},
    {"mark new", {}, [] { GameData::MarkSkinAsNew("Neon"); },
     [] { return S(GameData::IsNewUnlock("Neon")); }, "true", {{"newUnlockedSkinNeon", 1}}},
    {"unmark new", {{"newUnlockedSkinNeon", 1}}, [] { GameData::UnMarkSkinAsNew("Neon"); },
     [] { return S(GameData::IsNewUnlock("Neon")); }, "false", {{"newUnlockedSkinNeon", 0}}},
    {"watch a video", {}, [] { GameData::IncreaseWatchedVideo("Neon"); },
     [] { return S(GameData::CurrentWatchedVideo("Neon")); }, "1", {{"watchedVideoNeon", 1}}},
    {"red circle on", {}, [] { GameData::ResetShouldShowRedCircle(); },
     [] { return S(GameData::ShouldShowPauseRedCircle()); }, "true", {{"ShouldShowPauseRedCircle", 1}}},
    {"red circle off", {{"ShouldShowPauseRedCircle", 1}}, [] { GameData::DonePauseRedCircle(); },
     [] { return S(GameData::ShouldShowPauseRedCircle()); }, "false", {{"ShouldShowPauseRedCircle", 0}}},
    {"Classic started", {}, [] { GameData::InfUpdate(); },
     [] { return S(GameData::NotInfUpdate()); }, "false", {{"infUpdate", 1}}},
    {"unlock Time", {}, [] { GameData::UnlockTimeMode(); },
     [] { return S(GameData::IsTimeModeUnlocked()); }, "true", {{"timeModeUnlocked", 1}}},
    {"finish tutorial", {}, [] { GameData::SetFinishTutorial(); },
     [] { return S(GameData::IsFinishTutorial()); }, "true", {{"finishTutorial", 1}}},

    // Stored values the game did not write itself.
    {"tutorial read at creation", {{"finishTutorial", 1}}, nullptr,
     [] { return S(GameData::IsFinishTutorial()); }, "true", {{"finishTutorial", 1}}},
    {"tutorial flag 2", {{"finishTutorial", 2}}, nullptr,
     [] { return S(GameData::IsFinishTutorial()); }, "false", {{"finishTutorial", 2}}},
    {"mode 7 is Time", {{"mode", 7}, {"highscoreTime", 40}, {"highscoreClassic", 10}}, nullptr,
     [] { return S(GameData::GetHighScore()); }, "40",
     {{"mode", 7}, {"highscoreTime", 40}, {"highscoreClassic", 10}}},
    {"mute flag 2", {{"mute", 2}}, nullptr, [] { return S(GameData::GetIsMute()); }, "false", {{"mute", 2}}},
    {"vibrate flag 2", {{"vibrate", 2}}, nullptr, [] { return S(GameData::GetIsVibrate()); }, "false", {{"vibrate", 2}}},
    {"rate flag 2", {{"rate", 2}}, nullptr, [] { return S(GameData::isRated()); }, "false", {{"rate", 2}}},
    {"infUpdate 2", {{"infUpdate", 2}}, nullptr, [] { return S(GameData::NotInfUpdate()); }, "false", {{"infUpdate", 2}}},
    {"diamonds stop at the top", {{"diamond", INT_MAX - 10}}, [] { Wallet::Credit(25, DiamondReason::ShareReward); },
     [] { return S(Wallet::Balance()); }, S(INT_MAX), {{"diamond", INT_MAX}}},
    {"hammers stop at the top", {{"Hammer", INT_MAX}}, [] { GameData::IncreaseHammer(1); },
     [] { return S(GameData::GetHammer()); }, S(INT_MAX), {{"Hammer", INT_MAX}}},
    {"ad clicks stop at the top", {{"bannerClicks", INT_MAX}}, [] { GameData::OnBannerClicks(); },
     [] { return S(GameData::GetBannerClicks()); }, S(INT_MAX), {{"bannerClicks", INT_MAX}}},
    {"diamonds as text", {{"diamond", "999"}}, nullptr,
     [] { return S(Wallet::Balance()); }, "150", {{"diamond", "999"}}},
    {"sessions stop at the top", {{"session", INT_MAX}}, [] { GameData::IncreaseSession(); },
     [] { return S(GameData::GetSessions()); }, S(INT_MAX), {{"session", INT_MAX}}},
    {"unlocked skins stop at the top", {{"skinsUnlocked", INT_MAX}}, [] { GameData::OnSkinUnlock(); },
     [] { return S(GameData::GetSkinsUnlocked()); }, S(INT_MAX), {{"skinsUnlocked", INT_MAX}}},
    {"videos stop at the top", {{"watchedVideoNeon", INT_MAX}}, [] { GameData::IncreaseWatchedVideo("Neon"); },
     [] { return S(GameData::CurrentWatchedVideo("Neon")); }, S(INT_MAX), {{"watchedVideoNeon", INT_MAX}}},
    {"block counts stop at the top", {{"11", INT_MAX}}, [] { GameData::SaveBigBlock(11); },
     [] { return S(GameData::GetBigBlock(11)); }, S(INT_MAX), {{"11", INT_MAX}}},
    {"ad click total stops at the top", {{"bannerClicks", INT_MAX}, {"intersClicks", INT_MAX}}, nullptr,
     [] { return S(GameData::TotalAdclick()); }, S(INT_MAX), {{"bannerClicks", INT_MAX}, {"intersClicks", INT_MAX}}},
    // Hand-edited values outside their range read as its nearest end; nothing is written.
    {"negative diamonds", {{"diamond", -5}}, nullptr,
     [] { return S(Wallet::Balance()); }, "0", {{"diamond", -5}}},
    {"gain on negative diamonds", {{"diamond", -5}}, [] { Wallet::Credit(10, DiamondReason::ShareReward); },
     [] { return S(Wallet::Balance()); }, "10", {{"diamond", 10}}},
    {"negative best", {{"highscoreClassic", -1}}, nullptr,
     [] { return S(GameData::GetHighScore()); }, "0", {{"highscoreClassic", -1}}},
    {"negative hammers", {{"Hammer", INT_MIN}}, nullptr,
     [] { return S(GameData::GetHammer()); }, "0", {{"Hammer", INT_MIN}}},
    {"negative block count", {{"5", -7}}, nullptr,
     [] { return S(GameData::GetBigBlock(5)); }, "0", {{"5", -7}}},
};
// clang-format on

TEST_P(GameDataTest, ReadsAndWritesFollowTheKeyTable) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        Clear();
        // The raw values must be in place before GameData is created, because the tutorial flag is
        // read only at that moment. The row with flag 2 expects false although the row before it
        // left the flag true, so it depends on a new read.
        for (const Stored& s : c.before)
            Put(s);
        CreateGameData();
        if (c.act != nullptr)
            c.act();
        // The read comes before the store is counted, so a getter that wrote its default back
        // would be caught. The fresh balance reads 150 and must still leave 0 keys.
        EXPECT_EQ(c.read(), c.expected);
        // Equal counts together with each listed key being present mean that the store holds
        // exactly the listed keys. A refused spend of 200 from the default 150, for instance, must
        // leave the store empty.
        EXPECT_EQ(store->List().size(), c.after.size()) << "a read wrote, or a write strayed";
        for (const Stored& s : c.after)
            ExpectStored(s);
    }
}

// What a hand-edited value looks like is said once per key, text included.
TEST_P(GameDataTest, OddStoredValuesAreReportedOnce) {
    // Each row pairs a value with the getter that meets it and the full text of the warning, which
    // names the key, the problem and the value used instead.
    const struct {
        Stored stored;
        int (*read)();
        const char* warning;
    } cases[] = {
        {{"diamond", -5},
         GameData::GetDiamond,
         "Preference 'diamond' holds -5, outside 0..2147483647; it reads as 0"},
        {{"highscoreClassic", "lots"},
         GameData::GetHighScore,
         "Preference 'highscoreClassic' holds no whole number; it reads as 0"},
        {{"mode", "Time"},
         GameData::GetMode,
         "Preference 'mode' holds no whole number; it reads as 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.key);
        Clear();
        Put(c.stored);
        // Emptied after the value is written, so that only messages from the two reads are
        // compared.
        logged.clear();
        c.read();
        // The second read must add nothing: the log is expected to hold one warning, not two.
        c.read();
        EXPECT_EQ(logged, std::vector<std::string>{c.warning});
    }
    Clear();
    store->SetInt("diamond", 40);
    store->SetString("gameDataClassic", "");
    logged.clear();
    GameData::GetDiamond();
    GameData::GetMode();
    EXPECT_TRUE(logged.empty()) << "values in range and absent keys are no news";
}

// A stored run is refused unread past the cap, as save files and remote documents are.
TEST_P(GameDataTest, AHugeStoredRunIsRefused) {
    // Exactly at the cap, 1048576 bytes, a run is still returned whole; the limit itself is
    // allowed.
    const std::string fits(GameData::MAX_RUN_BYTES, 'x');
    GameData::SaveGameData(fits);
    EXPECT_EQ(GameData::GetGameData().size(), fits.size());
    // One byte more is still written to the store. The size is judged when the run is read, which
    // is where the single warning with 1048577 bytes comes from.
    GameData::SaveGameData(fits + "x");
    logged.clear();
    EXPECT_EQ(GameData::GetGameData(), "");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("is 1048577 bytes"), std::string::npos) << logged[0];
    // The default "absent" tells the two outcomes apart: the key is still there and holds empty
    // text, so the refused run was overwritten and not deleted.
    EXPECT_EQ(store->GetString("gameDataClassic", "absent"), "") << "dropped as a lost run is";
}

TEST_P(GameDataTest, NewBestScoreWritesOnlyTheCurrentModesKey) {
    struct ModeCase {
        int mode;
        const char* key;
        const char* otherKey;
    };
    for (const ModeCase m : {ModeCase{0, "highscoreClassic", "highscoreTime"},
                             ModeCase{1, "highscoreTime", "highscoreClassic"}}) {
        SCOPED_TRACE(m.key);
        Clear();
        // The mode is itself a stored preference, so it has to be set after Clear, which would
        // otherwise put it back to the default, Classic.
        GameData::SetMode(m.mode);
        // The old best is written past SetHighScore, so the calls that follow are judged against a
        // known 100: a tie and 99 are refused without a write, and 101 replaces it.
        store->SetInt(m.key, 100);
        EXPECT_FALSE(GameData::SetHighScore(100)) << "a tie is no new best";
        EXPECT_FALSE(GameData::SetHighScore(99));
        EXPECT_EQ(store->GetInt(m.key, 0), 100);
        EXPECT_TRUE(GameData::SetHighScore(101));
        EXPECT_EQ(store->GetInt(m.key, 0), 101);
        EXPECT_EQ(GameData::GetHighScore(), 101);
        EXPECT_FALSE(store->HasKey(m.otherKey));
    }
    EXPECT_EQ(GameData::GetHighScoreClassic(), 0.0) << "Classic's key was cleared last";
}

TEST_P(GameDataTest, RunSaveFollowsTheMode) {
    // The two modes keep their runs under separate keys, and the calls take the key from the
    // current mode. Switching back and forth shows that neither mode reads, overwrites or discards
    // the other's run.
    GameData::SetMode(1);
    GameData::SaveGameData("time-run");
    EXPECT_EQ(store->GetString("gameDataTime", ""), "time-run");
    EXPECT_EQ(GameData::GetGameData(), "time-run");
    EXPECT_FALSE(store->HasKey("gameDataClassic"));

    GameData::SetMode(0);
    EXPECT_EQ(GameData::GetGameData(), "") << "never the Time run";
    GameData::SaveGameData("classic-run");
    EXPECT_EQ(GameData::GetGameData(), "classic-run");

    GameData::SetMode(1);
    EXPECT_EQ(GameData::GetGameData(), "time-run");
    GameData::SaveGameData("");  // the controller discards the run this way
    EXPECT_EQ(GameData::GetGameData(), "");
    // Discarding the Time run leaves the Classic run as it was.
    EXPECT_EQ(store->GetString("gameDataClassic", ""), "classic-run");
}

TEST_P(GameDataTest, RetiredSkinsReadAsDefaultWithoutChangingTheStore) {
    // The two retired names are matched with their exact case: "cat lover" in small letters comes
    // back unchanged, as any other name does.
    for (const std::string skin : {"Cat Lover", "Dog Lover", "cat lover", "Neon"}) {
        SCOPED_TRACE(skin);
        GameData::SetCurrentSkin(skin);
        const bool retired = skin == "Cat Lover" || skin == "Dog Lover";
        EXPECT_EQ(GameData::GetCurrentSkin(), retired ? "Default" : skin);
        // The replacement happens on reading only; the store keeps the name that was set.
        EXPECT_EQ(store->GetString("currentSkin", ""), skin);
    }
}

TEST_P(GameDataTest, UnlockSkinOwnsMarksAndCounts) {
    // Starting from 2 shows that the counter is raised to 3 and not simply set to 1.
    store->SetInt("skinsUnlocked", 2);
    GameData::UnlockSkin("Neon");
    EXPECT_EQ(store->GetInt("unlockedSkinNeon", -1), 1);
    EXPECT_EQ(store->GetInt("newUnlockedSkinNeon", 0), 1);
    EXPECT_EQ(GameData::GetSkinsUnlocked(), 3);
    EXPECT_TRUE(GameData::IsSkinUnlocked("Neon"));
    EXPECT_TRUE(GameData::IsNewUnlock("Neon"));
    EXPECT_FALSE(GameData::IsSkinUnlocked("Neo")) << "the identifier is the whole suffix";
    // One unlock touches three keys: the ownership mark, the new mark and the counter that was
    // there before.
    EXPECT_EQ(store->List().size(), 3u);
}

TEST_P(GameDataTest, OnlyMinusOneOrAbsenceMeansLocked) {
    struct OwnCase {
        std::vector<Stored> stored;
        bool unlocked;
    };
    // A skin counts as locked only when its key reads as -1, which is also the default for an
    // absent key. So 0 and even -2 mean unlocked, while the text "1" is not converted and falls
    // back to -1.
    const OwnCase cases[] = {
        {{}, false},
        {{{"unlockedSkinNeon", -1}}, false},
        {{{"unlockedSkinNeon", 0}}, true},
        {{{"unlockedSkinNeon", 1}}, true},
        {{{"unlockedSkinNeon", -2}}, true},
        {{{"unlockedSkinNeon", "1"}}, false},  // text reads as the default -1
    };
    for (const OwnCase& c : cases) {
        Clear();
        for (const Stored& s : c.stored)
            Put(s);
        EXPECT_EQ(GameData::IsSkinUnlocked("Neon"), c.unlocked)
            << (c.stored.empty() ? "absent" : c.stored[0].key);
    }
}

TEST_P(GameDataTest, BigBlockCountsUnderTheDecimalKey) {
    // The block's number is the whole key, without a prefix: 11 is counted under "11" and 0 under
    // "0". The two counts stay apart, which leaves two keys in the end.
    GameData::SaveBigBlock(11);
    EXPECT_EQ(GameData::GetBigBlock(11), 1) << "the merge step sees a first creation";
    GameData::SaveBigBlock(11);
    EXPECT_EQ(GameData::GetBigBlock(11), 2);
    GameData::SaveBigBlock(0);
    EXPECT_EQ(store->GetInt("11", 0), 2);
    EXPECT_EQ(store->GetInt("0", 0), 1);
    EXPECT_EQ(store->List().size(), 2u);
}

TEST_P(GameDataTest, TutorialFlagIsCachedAtCreation) {
    // Created while the key is absent, so the cached answer is false and stays false when the
    // store changes underneath. Only IsFinishTutorialFromPlayerPref looks at the store again.
    CreateGameData();
    store->SetInt("finishTutorial", 1);  // e.g. the prefs command while the game runs
    EXPECT_FALSE(GameData::IsFinishTutorial());
    EXPECT_TRUE(GameData::IsFinishTutorialFromPlayerPref());
    store->SetInt("diamond", 777);
    EXPECT_EQ(Wallet::Balance(), 777) << "everything else is read again";
}

// Records each report with what the store held at that moment: a count is stored first.
struct RecordingListener final : blendrix::GameDataListener {
    // Borrowed from the fixture, and it must be set before the first report, because the callbacks
    // read through it.
    blendrix::PreferenceStore* store = nullptr;
    std::vector<std::string> heard;
    void OnSkinUnlocked(int n) override {
        // The store is read inside the callback, so the line shows what was held at the moment of
        // the report. Had the report come before the write, the two numbers would differ.
        heard.push_back("skins " + S(n) + " stored " + S(store->GetInt("skinsUnlocked", 0)));
    }
    void OnSessionCounted(int n) override {
        heard.push_back("session " + S(n) + " stored " + S(store->GetInt("session", 0)));
    }
    // This report carries no number, so the total over the three click keys is read instead: one
    // click of each kind gives 1, 2 and 3.
    void OnAdClicked() override { heard.push_back("ad " + S(GameData::TotalAdclick())); }
};

TEST_P(GameDataTest, CountsReachTheListenerOnceStored) {
    RecordingListener listener;
    listener.store = store.get();
    GameData::UseListener(&listener);
    // Four earlier sessions make the reported number 5, which shows that the running total is
    // passed on and not the increase.
    store->SetInt("session", 4);
    GameData::OnSkinUnlock();
    GameData::IncreaseSession();
    GameData::OnBannerClicks();
    GameData::OnIntersClicks();
    GameData::OnVidClicks();
    // The listener is a local object that GameData knows only by pointer, so it is taken out
    // before the test ends. The unlock that follows raises the count to 2 but adds no line to
    // heard.
    GameData::UseListener(nullptr);
    GameData::OnSkinUnlock();  // without a listener the count is only stored
    const std::vector<std::string> expected = {"skins 1 stored 1", "session 5 stored 5", "ad 1",
                                               "ad 2", "ad 3"};
    EXPECT_EQ(listener.heard, expected);
    EXPECT_EQ(GameData::GetSkinsUnlocked(), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, GameDataTest,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text from PrintTo, which contains a space, could not
                             // be used here.
                             return info.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
